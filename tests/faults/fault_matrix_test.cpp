// The fault matrix: each way an instrument's side can fail (silence past the time-out, a late
// reply, a reset mid-reply, a refused connection, garbage, one-byte packets, CR and LF split
// apart, two replies in one packet) against each operation that talks to an instrument
// (start-up, the KU9 and mainframe windows' reads and sends, a preset recall, backup, restore,
// duplicate). The proxy in front of the simulated instrument spoils the operation's first reply
// (or, for a refusal, its connection). Every row checks: no crash, no wait past the bound,
// exactly the boxes of the table, and nothing lost: the instrument's settings and files and the
// last good backup are unchanged unless the operation completed, and nothing is half-written.
// Each row prints one line: operation, fault, outcome, time and boxes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "tests/faults/fault_ops.h"
#include "tests/faults/fault_proxy.h"
#include "tests/support/box_icons.h"
#include "tests/support/instrument_start.h"

namespace faulttest {
namespace {

using Clock = std::chrono::steady_clock;

// No operation may take longer than this in real time, whatever the fault: the programs' own
// time-outs run on the test's fake clock (the duplicator's on short real bounds).
constexpr auto kBound = std::chrono::seconds(20);
constexpr uint16_t kScpiPort = 5000;
constexpr uint16_t kFtpPort = 2121;
constexpr UINT kMainDialog = 102;     // the backup's and restore's main dialog
constexpr UINT kAddressDialog = 219;  // the editor's address dialog at start-up

struct Row {
    Op op;
    Fault fault;
    bool completes;                  // the operation ends as it does without a fault
    std::vector<std::string> boxes;  // every box shown, in order
    int skip = 0;                    // replies that pass untouched before the fault hits
};

// A test's own addresses, folders and settings, the simulated instrument and the proxy in front
// of it.
class FaultWorld : public ::testing::Test {
protected:
    void SetUpWorld(int index)
    {
        // Three addresses per row: the instrument, the proxy (the address the programs are given,
        // and this PC's side of every connection), the duplicator's target.
        // 84 rows fill 127.0.14; further rows go on in 127.0.16.
        const std::string net = index < 84 ? "127.0.14." : "127.0.16.";
        const int first = 3 * (index % 84);
        w_.instAddress = net + std::to_string(first + 1);
        w_.proxyAddress = net + std::to_string(first + 2);
        w_.pcAddress = w_.proxyAddress;
        w_.targetAddress = net + std::to_string(first + 3);
        w_.ftpPort = kFtpPort;
        w_.root = fs::temp_directory_path() / ("fault-matrix-" + std::to_string(::getpid()) + "-" + std::to_string(index));
        fs::remove_all(w_.root);
        fs::create_directories(w_.root / "config");
        fs::create_directories(w_.root / "home");
        fs::create_directories(w_.root / "store");
        oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", (w_.root / "home").c_str(), 1);
        SetProfileFolder((w_.root / "config").string());
        CInstanceLock::SetLockFolder((w_.root / "config").string());
        drv_.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
        // Questions are answered Yes, everything else OK; every box is kept for the row's check.
        drv_.SetBoxHandler([](const MessageBoxRequest& r) {
            const UINT buttons = r.type & 0x0F;
            return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
        });
        w_.drv = &drv_;
    }

    void TearDown() override
    {
        EndEditor(w_);
        if (proxy_) proxy_->Stop();
        if (inst_) inst_->Stop();
        if (w_.target) w_.target->Stop();
        SetProfileFolder("");
        CInstanceLock::SetLockFolder("");
        ::setenv("HOME", oldHome_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(w_.root, ec);
    }

    // The instrument (a KU9 in slot 1, a YJQB9 in slot 2) and the proxy in front of it; with
    // `ftp` the proxy stands before the FTP server instead of the command port.
    void StartInstrumentBehindProxy(bool ftp)
    {
        rk950sim::Config cfg;
        cfg.address = w_.instAddress;
        cfg.ftp = ftp;
        cfg.ftpPort = kFtpPort + 1;
        cfg.modules = {{"KU9", 1, "", ""}, {"YJQB9", 2, "", ""}};
        cfg.storeDir = w_.root / "store";
        cfg.seedStore = !ftp;
        cfg.storeCapacity = 64u * 1024u * 1024u;
        inst_ = std::make_unique<rk950sim::Instrument>(cfg);
        ASSERT_TRUE(StartWhenAddressFree(*inst_)) << inst_->StartError();
        w_.inst = inst_.get();
        // The duplicator takes a listing's data connection only from the instrument it lists, so
        // its proxy stands on the instrument's own address, on the FTP port the client uses.
        if (ftp) w_.proxyAddress = w_.instAddress;
        const uint16_t port = ftp ? kFtpPort : kScpiPort;
        proxy_ = std::make_unique<FaultProxy>(w_.proxyAddress, port, w_.instAddress, ftp ? kFtpPort + 1 : kScpiPort);
        ASSERT_TRUE(proxy_->Start());
        proxy_->SetLateMs(20000);  // released once the operation has ended
    }

    // The boxes shown since the `from`th.
    std::vector<std::string> BoxesSince(size_t from) const
    {
        std::vector<std::string> boxes;
        for (size_t i = from; i < drv_.Boxes().size(); ++i) boxes.push_back(drv_.Boxes()[i].request.text.str());
        return boxes;
    }

    World w_;
    CTestDriver drv_;
    std::unique_ptr<rk950sim::Instrument> inst_;
    std::unique_ptr<FaultProxy> proxy_;
    std::string oldHome_;
};

class FaultMatrix : public FaultWorld, public ::testing::WithParamInterface<std::pair<int, Row>> {
protected:
    void SetUp() override { SetUpWorld(GetParam().first); }
};

TEST_P(FaultMatrix, Row)
{
    const Row& row = GetParam().second;
    const bool ftp = row.op == Op::Duplicate;
    StartInstrumentBehindProxy(ftp);
    if (HasFatalFailure()) return;

    const bool editor = row.op != Op::Backup && row.op != Op::Restore && row.op != Op::Duplicate;
    if (editor)
        UseEditorIconRule(drv_);
    else
        UseUtilityIconRule(drv_);
    Operation op = editor ? PrepareEditorOp(row.op, w_) : PrepareUtilityOp(row.op, w_);
    ASSERT_TRUE(op.run);
    const size_t boxesBefore = drv_.Boxes().size();
    const size_t dialogsBefore = drv_.ModalLog().size();

    proxy_->Arm(row.fault, row.skip);
    const auto start = Clock::now();
    const bool completed = op.run();
    proxy_->ReleaseLate();
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();

    std::vector<std::string> boxes = BoxesSince(boxesBefore);
    // Dialogs other than the programs' own main and address dialogs count as boxes too.
    for (size_t i = dialogsBefore; i < drv_.ModalLog().size(); ++i)
        if (drv_.ModalLog()[i] != kMainDialog && drv_.ModalLog()[i] != kAddressDialog)
            boxes.push_back("dialog " + std::to_string(drv_.ModalLog()[i]));
    const std::string lost = op.lost(completed);
    std::string shown;
    for (auto& b : boxes) shown += (shown.empty() ? "" : " | ") + b;
    std::printf("row %-14s x %-30s %-9s %5lld ms  boxes: %s%s%s\n", OpName(row.op), FaultName(row.fault),
                completed ? "completed" : "failed", static_cast<long long>(tookMs), shown.empty() ? "(none)" : shown.c_str(),
                lost.empty() ? "" : "  LOST: ", lost.c_str());

    EXPECT_LT(tookMs, std::chrono::duration_cast<std::chrono::milliseconds>(kBound).count());
    EXPECT_EQ(completed, row.completes);
    std::vector<std::string> expected = row.boxes;
    for (auto& b : expected) {
        if (const size_t at = b.find("{address}"); at != std::string::npos) b.replace(at, 9, w_.proxyAddress);
        if (const size_t at = b.find("{home}"); at != std::string::npos) b.replace(at, 6, (w_.root / "home").string());
    }
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(lost, "");
}

// The boxes, as the programs show them.
const std::string kWaited = "Waited for 30 Seconds to receive response from RK950";
const std::string kSocket = "Socket error.";
const std::string kClosed = "Connection closed by foreign host.";
const std::string kTimedOut = "Connection timed out.";
const std::string kReset = "Connection reset by peer.";
const std::string kCannotConnect = "Cannot connect to \"{address}\"";  // the address the program was given
const std::string kRecall = "Recall 'SDI BARS 625' ?";
const std::string kBackedUp = "4 files are backed up.";
const std::string kNoModules = "Can not read installed modules.";
const std::string kRestored = "4 files are restored.";
const std::string kModulesDialog = "dialog 131";  // the restore's module comparison
// The restore's first file, when the instrument's answers for it fail.
const std::string kFirstNotSent = "Can not send file : \"{home}/backup/CPU/PRESET/MSTATE.P00\"\n\n";

std::vector<std::pair<int, Row>> Rows()
{
    using F = Fault;
    // A window that is already open holds its connection: a refusal to connect does not reach
    // it. A send whose lines need no reply is not touched by what happens to replies.
    const std::vector<Row> table = {
        {Op::Startup, F::None, true, {}},
        {Op::Startup, F::Silence, false, {kWaited, kSocket}},
        {Op::Startup, F::LateReply, false, {kWaited, kSocket}},
        {Op::Startup, F::ResetMidReply, false, {kClosed}},
        {Op::Startup, F::Refuse, false, {kCannotConnect}},
        {Op::Startup, F::Garbage, false, {}},  // an option reply without the CPU ends it quietly
        {Op::Startup, F::OneBytePackets, true, {}},
        {Op::Startup, F::SplitCrLf, true, {}},
        {Op::Startup, F::TwoRepliesInOnePacket, true, {}},

        {Op::KU9Read, F::None, true, {}},
        {Op::KU9Read, F::Silence, false, {kWaited, kSocket}},
        {Op::KU9Read, F::LateReply, false, {kWaited, kSocket}},
        {Op::KU9Read, F::ResetMidReply, false, {kClosed}},
        {Op::KU9Read, F::Refuse, true, {}},
        {Op::KU9Read, F::Garbage, false, {}},  // an unusable reply keeps the window closed
        {Op::KU9Read, F::OneBytePackets, true, {}},
        {Op::KU9Read, F::SplitCrLf, true, {}},
        {Op::KU9Read, F::TwoRepliesInOnePacket, true, {}},

        // The settings are sent before the two questions that confirm them; completed: confirmed,
        // and the window has none left to send.
        {Op::KU9Send, F::None, true, {}},
        // Neither question is answered: the window keeps its settings to send.
        {Op::KU9Send, F::Silence, false, {kWaited, kSocket, kWaited, kSocket}},
        // The late reply is the completion check's; the error query after it goes out on a new
        // connection and is answered.
        {Op::KU9Send, F::LateReply, true, {kWaited, kSocket}},
        // The settings went out on the connection the instrument reset: nothing vouches for
        // them, and the window keeps them to send.
        {Op::KU9Send, F::ResetMidReply, false, {kClosed}},
        {Op::KU9Send, F::Refuse, true, {}},
        {Op::KU9Send, F::Garbage, true, {}},
        {Op::KU9Send, F::OneBytePackets, true, {}},
        {Op::KU9Send, F::SplitCrLf, true, {}},
        {Op::KU9Send, F::TwoRepliesInOnePacket, true, {}},

        {Op::MainframeRead, F::None, true, {}},
        {Op::MainframeRead, F::Silence, false, {kWaited, kSocket}},
        {Op::MainframeRead, F::LateReply, false, {kWaited, kSocket}},
        {Op::MainframeRead, F::ResetMidReply, false, {kClosed}},
        {Op::MainframeRead, F::Refuse, true, {}},
        {Op::MainframeRead, F::Garbage, true, {}},  // the first reply is a free text shown as it is
        {Op::MainframeRead, F::OneBytePackets, true, {}},
        {Op::MainframeRead, F::SplitCrLf, true, {}},
        {Op::MainframeRead, F::TwoRepliesInOnePacket, true, {}},

        {Op::MainframeSend, F::None, true, {}},
        {Op::MainframeSend, F::Silence, true, {}},
        {Op::MainframeSend, F::LateReply, true, {}},
        {Op::MainframeSend, F::ResetMidReply, true, {}},
        {Op::MainframeSend, F::Refuse, true, {}},
        {Op::MainframeSend, F::Garbage, true, {}},
        {Op::MainframeSend, F::OneBytePackets, true, {}},
        {Op::MainframeSend, F::SplitCrLf, true, {}},
        {Op::MainframeSend, F::TwoRepliesInOnePacket, true, {}},

        {Op::PresetRecall, F::None, true, {kRecall}},
        // A recall whose check is lost reads the presets again, and that read meets the same
        // instrument: still silent, or answered on a new connection after a late reply or a
        // reset.
        {Op::PresetRecall, F::Silence, false, {kRecall, kWaited, kSocket, kWaited, kSocket}},
        {Op::PresetRecall, F::LateReply, false, {kRecall, kWaited, kSocket}},
        {Op::PresetRecall, F::ResetMidReply, false, {kRecall, kClosed}},
        {Op::PresetRecall, F::Refuse, true, {kRecall}},
        {Op::PresetRecall, F::Garbage, true, {kRecall}},
        {Op::PresetRecall, F::OneBytePackets, true, {kRecall}},
        {Op::PresetRecall, F::SplitCrLf, true, {kRecall}},
        {Op::PresetRecall, F::TwoRepliesInOnePacket, true, {kRecall}},

        {Op::Backup, F::None, true, {kBackedUp}},
        {Op::Backup, F::Silence, false, {kTimedOut}},
        {Op::Backup, F::LateReply, false, {kTimedOut}},
        {Op::Backup, F::ResetMidReply, false, {kReset}},
        {Op::Backup, F::Refuse, false, {kCannotConnect}},
        {Op::Backup, F::Garbage, false, {kNoModules}},  // no module catalogue
        {Op::Backup, F::OneBytePackets, true, {kBackedUp}},
        {Op::Backup, F::SplitCrLf, true, {kBackedUp}},
        {Op::Backup, F::TwoRepliesInOnePacket, true, {kBackedUp}},
        // After the module catalogue, the catalogue of the CPU's folder, read for its preset
        // folder: one that cannot be read is no empty one.
        {Op::Backup, F::Silence, false, {kTimedOut}, 1},
        {Op::Backup, F::LateReply, false, {kTimedOut}, 1},
        {Op::Backup, F::ResetMidReply, false, {kReset}, 1},

        {Op::Restore, F::None, true, {kRestored}},
        {Op::Restore, F::Silence, false, {kTimedOut}},
        {Op::Restore, F::LateReply, false, {kTimedOut}},
        {Op::Restore, F::ResetMidReply, false, {kReset}},
        {Op::Restore, F::Refuse, false, {kCannotConnect}},
        {Op::Restore, F::Garbage, false, {kModulesDialog}},  // the module lists differ
        {Op::Restore, F::OneBytePackets, true, {kRestored}},
        {Op::Restore, F::SplitCrLf, true, {kRestored}},
        {Op::Restore, F::TwoRepliesInOnePacket, true, {kRestored}},
        // After the module catalogue, the answers that confirm the first file ("*OPC?", then
        // "SYST:ERR?"): without them no file counts as restored.
        {Op::Restore, F::Silence, false, {kFirstNotSent + kTimedOut}, 1},
        {Op::Restore, F::LateReply, false, {kFirstNotSent + kTimedOut}, 1},
        {Op::Restore, F::ResetMidReply, false, {kFirstNotSent + kReset}, 1},
        {Op::Restore, F::Garbage, false, {kFirstNotSent + kNoise}, 2},

        // The duplicator's worker waits on real time: its bounds are short in this test.
        {Op::Duplicate, F::None, true, {}},
        // A time-out is told once, in the dialog's end box (the duplicator's own tests), not by
        // a box of the FTP client.
        {Op::Duplicate, F::Silence, false, {}},
        {Op::Duplicate, F::LateReply, false, {}},
        {Op::Duplicate, F::ResetMidReply, false, {kReset + " : Receive"}},
        {Op::Duplicate, F::Refuse, false, {"Connection refused. : Connect"}},
        {Op::Duplicate, F::Garbage, false, {std::string("Error : ") + kNoise}},
        {Op::Duplicate, F::OneBytePackets, true, {}},
        {Op::Duplicate, F::SplitCrLf, true, {}},
        {Op::Duplicate, F::TwoRepliesInOnePacket, true, {}},
    };
    std::vector<std::pair<int, Row>> rows;
    for (size_t i = 0; i < table.size(); ++i) rows.emplace_back(static_cast<int>(i), table[i]);
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<std::pair<int, Row>>& info)
{
    std::string s = std::string(OpName(info.param.second.op)) + "_" + FaultName(info.param.second.fault);
    if (info.param.second.skip > 0) s += "_after_" + std::to_string(info.param.second.skip) + "_replies";
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Table, FaultMatrix, ::testing::ValuesIn(Rows()), RowName);

// After replies that never came, the editor's link is back in step as soon as the instrument
// answers again: the KU9 window that two lost replies kept closed opens at the third try.
class LostRepliesTest : public FaultWorld {
protected:
    void SetUp() override { SetUpWorld(static_cast<int>(Rows().size())); }  // the addresses after the table's
};

TEST_F(LostRepliesTest, TheKU9WindowOpensOnceTheInstrumentAnswersAgain)
{
    StartInstrumentBehindProxy(false);
    if (HasFatalFailure()) return;
    UseEditorIconRule(drv_);
    Operation openKU9 = PrepareEditorOp(Op::KU9Read, w_);
    ASSERT_TRUE(openKU9.run);
    const size_t boxesBefore = drv_.Boxes().size();

    proxy_->Arm(Fault::LostReplies, 0, 2);
    EXPECT_FALSE(openKU9.run());
    EXPECT_FALSE(openKU9.run());
    EXPECT_EQ(BoxesSince(boxesBefore), (std::vector<std::string>{kWaited, kSocket, kWaited, kSocket}));
    EXPECT_EQ(proxy_->RepliesSeen(), 2);

    const auto start = Clock::now();
    EXPECT_TRUE(openKU9.run());
    EXPECT_LT(Clock::now() - start, kBound);
    EXPECT_EQ(BoxesSince(boxesBefore).size(), 4u);
}

}  // namespace
}  // namespace faulttest
