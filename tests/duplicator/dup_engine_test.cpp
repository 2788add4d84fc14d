// The copy engine end to end: a worker copying one simulated instrument onto another, its
// notifications recorded in order by a stand-in for the main dialog.
#include <algorithm>
#include <functional>

#include "platform/framework.h"
#include "tests/duplicator/dup_fixture.h"
#include "utilities/duplicator/copy_engine.h"

namespace {

using namespace dup_test;

// Receives the worker's notifications: one letter each (B begin, F file, D file done,
// S status, P path, G progress, E end with its code).
class CRecorder : public CWnd {
public:
    std::string trace;
    std::vector<std::string> files, statuses, paths;
    std::int64_t lastProgress = -1, total = -1;
    int ends = 0;
    std::string endText;  // what the end notification says went wrong
    std::function<void(UINT)> onMessage;

    LRESULT OnBegin(WPARAM, LPARAM l)
    {
        total = l;
        return Add(WM_COPY_BEGIN, "B");
    }
    LRESULT OnFile(WPARAM, LPARAM l)
    {
        files.push_back(reinterpret_cast<const char*>(l));
        return Add(WM_COPY_FILE, "F");
    }
    LRESULT OnFileDone(WPARAM, LPARAM) { return Add(WM_COPY_FILE_DONE, "D"); }
    LRESULT OnEnd(WPARAM w, LPARAM l)
    {
        ++ends;
        endText = l != 0 ? reinterpret_cast<const char*>(l) : "";
        return Add(WM_COPY_END, "E" + std::to_string(w));
    }
    LRESULT OnStatus(WPARAM, LPARAM l)
    {
        statuses.push_back(reinterpret_cast<const char*>(l));
        return Add(WM_COPY_STATUS, "S");
    }
    LRESULT OnPath(WPARAM, LPARAM l)
    {
        paths.push_back(reinterpret_cast<const char*>(l));
        return Add(WM_COPY_PATH, "P");
    }
    LRESULT OnProgress(WPARAM, LPARAM l)
    {
        lastProgress = l;
        return Add(WM_COPY_PROGRESS, "G");
    }

private:
    LRESULT Add(UINT message, const std::string& tag)
    {
        trace += tag;
        if (onMessage) onMessage(message);
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecorder, CWnd)
    ON_MESSAGE(WM_COPY_BEGIN, &CRecorder::OnBegin)
    ON_MESSAGE(WM_COPY_FILE, &CRecorder::OnFile)
    ON_MESSAGE(WM_COPY_FILE_DONE, &CRecorder::OnFileDone)
    ON_MESSAGE(WM_COPY_END, &CRecorder::OnEnd)
    ON_MESSAGE(WM_COPY_STATUS, &CRecorder::OnStatus)
    ON_MESSAGE(WM_COPY_PATH, &CRecorder::OnPath)
    ON_MESSAGE(WM_COPY_PROGRESS, &CRecorder::OnProgress)
END_MESSAGE_MAP()

template <int Host>
class Engine : public DupFixture {
protected:
    Engine() : DupFixture(Host) {}

    void SetUp() override
    {
        DupFixture::SetUp();
        ASSERT_TRUE(m_recorder.Create(nullptr, "recorder", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        m_engine.WaitForEnd();
        m_recorder.DestroyWindow();
        DupFixture::TearDown();
    }

    // Runs one copy to its end (the worker's boxes are answered meanwhile).
    void RunCopy(std::int64_t total = 71043)
    {
        ASSERT_TRUE(m_engine.Start(&m_recorder, SourceAddress().c_str(), TargetAddress().c_str(), total));
        EXPECT_TRUE(m_driver.PumpUntil([&] { return m_recorder.ends > 0; }, 30000));
        m_engine.WaitForEnd();
        EXPECT_FALSE(m_engine.IsRunning());
    }

    CRecorder m_recorder;
    CCopyEngine m_engine;
};

using EngineTree = Engine<30>;
using EngineCancel = Engine<33>;
using EngineLogin = Engine<36>;
using EngineRetry = Engine<39>;

TEST_F(EngineTree, CopiesEveryFileByteExactWithNotificationsInOrder)
{
    // A folder already on the target is not made again, and its walk goes into it.
    fs::create_directories(m_dir / "dst/A");
    RunCopy();

    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
    EXPECT_TRUE(fs::is_directory(m_dir / "dst/EMPTY"));
    EXPECT_EQ(m_recorder.trace,
              "B"
              "SGG"  // root: "." and ".."
              "SGP"
              "SGG"  // A exists already
              "SSGP"
              "SGG"  // B made
              "FSDG"
              "FSDG"  // two.bin, with space.dat
              "FSDG"  // one.bin
              "SSGP"
              "SGG"   // EMPTY made, listed
              "FSDG"  // top.txt
              "E0");
    EXPECT_EQ(m_recorder.total, 71043);
    EXPECT_EQ(m_recorder.lastProgress, 71043 + 11 * 1024);
    EXPECT_EQ(m_recorder.files, (std::vector<std::string>{"two.bin", "with space.dat", "one.bin", "top.txt"}));
    EXPECT_EQ(m_recorder.paths,
              (std::vector<std::string>{"From 'A' to 'A'", "From 'A/B' to 'B'", "From 'EMPTY' to 'EMPTY'"}));
    EXPECT_EQ(m_recorder.statuses.front(), "Reading directory...");
    EXPECT_EQ(m_recorder.statuses[4], "Making directory...");

    // Source: listings over ports counting from 5002, then the copies that the target serves.
    std::vector<std::string> src = m_source->FtpLog();
    const std::string pasv = "PORT 127,0,6,31,";
    for (std::string& l : src)
        if (l.rfind(pasv, 0) == 0) l = "PORT <target>";
    EXPECT_EQ(src, (std::vector<std::string>{"USER nerval",
                                             "PASS ***",
                                             "TYPE A",
                                             "PORT 127,0,6,32,19,138",
                                             "LIST /F0:/",
                                             "TYPE A",
                                             "PORT 127,0,6,32,19,139",
                                             "LIST /F0:/A/",
                                             "TYPE A",
                                             "PORT 127,0,6,32,19,140",
                                             "LIST /F0:/A/B/",
                                             "PORT <target>",
                                             "TYPE I",
                                             "RETR /F0:/A/B/two.bin",
                                             "PORT <target>",
                                             "TYPE I",
                                             "RETR /F0:/A/B/with space.dat",
                                             "PORT <target>",
                                             "TYPE I",
                                             "RETR /F0:/A/one.bin",
                                             "TYPE A",
                                             "PORT 127,0,6,32,19,141",
                                             "LIST /F0:/EMPTY/",
                                             "PORT <target>",
                                             "TYPE I",
                                             "RETR /F0:/top.txt",
                                             "QUIT"}));
    std::vector<std::string> dst = m_target->FtpLog();
    EXPECT_EQ(dst.front(), "USER nerval");
    EXPECT_EQ(std::vector<std::string>(dst.begin() + 2, dst.begin() + 5),
              (std::vector<std::string>{"TYPE I", "PASV", "STOR /F0:/A/B/two.bin"}));
    EXPECT_EQ(dst.back(), "QUIT");
    // Folders are tested and made over SCPI; "A" existed.
    std::vector<std::string> scpi = m_target->Log();
    EXPECT_EQ(std::count(scpi.begin(), scpi.end(), "mmem:mdir \"A\""), 0);
    auto made = std::find(scpi.begin(), scpi.end(), "mmem:mdir \"B\"");
    ASSERT_NE(made, scpi.end());
    EXPECT_EQ(std::count(scpi.begin(), scpi.end(), "mmem:mdir \"B\""), 1);
    // The folder command has no reply: the folder is asked for again before files go into it.
    ASSERT_GE(scpi.end() - made, 3);
    EXPECT_EQ(*(made + 1), "mmem:cdir \"/F0:/A/\"");
    EXPECT_EQ(*(made + 2), "mmem:cat?");
    EXPECT_TRUE(m_driver.Boxes().empty());
}

TEST_F(EngineCancel, CancelLetsTheFileFinishAndEndsWithOneCancelledEnd)
{
    m_recorder.onMessage = [&](UINT message) {
        if (message == WM_COPY_FILE) m_engine.Cancel();
    };
    RunCopy();
    // The copy finishes within the grace a cancel leaves a moving transfer; were the machine too
    // slow for that, it would be given up and deleted. Never a part of it stays.
    const std::string head = "BSGGSSGPSGGSSGPSGGFS";
    EXPECT_TRUE(m_recorder.trace == head + "DGE1" || m_recorder.trace == head + "E1") << m_recorder.trace;
    const fs::path copied = m_dir / "dst/A/B/two.bin";
    EXPECT_TRUE(m_recorder.trace != head + "DGE1" || fs::exists(copied));
    EXPECT_TRUE(!fs::exists(copied) || ReadFile(copied) == ReadFile(m_dir / "src/A/B/two.bin"));
    EXPECT_FALSE(fs::exists(m_dir / "dst/A/B/with space.dat"));
    EXPECT_EQ(m_recorder.ends, 1);
}

TEST_F(EngineLogin, RefusedLoginEndsAsFailedWithItsBox)
{
    CFtpSession::SetAccount("nerval", "not-it");
    m_driver.ExpectBox("Error : 530 Login incorrect.", IDOK, MB_ICONERROR);
    RunCopy();
    EXPECT_EQ(m_recorder.trace, "E2");
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
    EXPECT_TRUE(m_target->FtpLog().empty());
}

TEST_F(EngineRetry, FailingFileIsTriedThreeTimesThenTheCopyFails)
{
    m_source->ScriptFtpReply(rk950sim::Match::Line("RETR /F0:/A/one.bin"), "550 Permission denied.");
    for (int i = 0; i < 3; ++i) m_driver.ExpectBox("Error : 550 Permission denied.", IDOK, MB_ICONERROR);
    RunCopy();
    std::vector<std::string> src = m_source->FtpLog();
    EXPECT_EQ(std::count(src.begin(), src.end(), "RETR /F0:/A/one.bin"), 3);
    // After each failed attempt the target is logged in again (its STOR waits for data that will
    // not come) and what the STOR may have left is deleted; each retry starts in step.
    std::vector<std::string> dst = m_target->FtpLog();
    EXPECT_EQ(std::count(dst.begin(), dst.end(), "USER nerval"), 4);
    EXPECT_EQ(std::count(dst.begin(), dst.end(), "DELE /F0:/A/one.bin"), 3);
    EXPECT_EQ(m_recorder.trace, "BSGGSSGPSGGSSGPSGGFSDGFSDGFSE2");
    EXPECT_EQ(m_recorder.endText, "Can not copy \"/F0:/A/one.bin\".");
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
    // What was copied before stays on the target.
    EXPECT_TRUE(ReadFile(m_dir / "dst/A/B/two.bin") == ReadFile(m_dir / "src/A/B/two.bin"));
}

// Names that FTP lines and quoted SCPI strings carry are copied; a name that would change a
// command is left out, named at the end, and the run goes on with the rest.
class EngineNames : public Engine<42> {
protected:
    void FillSource() override
    {
        WriteFile(m_dir / "src/it's here.txt", "apostrophe");
        WriteFile(m_dir / "src/#1 [a],b \"q\".txt", "marks");
        WriteFile(m_dir / "src/it's dir, too/inner.txt", "in a folder with an apostrophe and a comma");
        WriteFile(m_dir / "src/cr\rname.txt", "never sent");
        WriteFile(m_dir / "src/sub\"dir/lost.txt", "never sent");
        WriteFile(m_dir / "src/z last.txt", "after the skipped ones");
    }
};

TEST_F(EngineNames, OnlyNamesThatWouldChangeACommandAreLeftOutAndTheRunGoesOn)
{
    RunCopy(0);
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
    EXPECT_EQ(m_recorder.endText,
              "Can not copy \"/F0:/sub\"dir/\" : the name holds a character that can not be sent.\n"
              "Can not copy \"/F0:/cr?name.txt\" : the name holds a character that can not be sent.");
    std::map<std::string, std::string> expected = Tree(m_dir / "src");
    expected.erase("cr\rname.txt");
    expected.erase("sub\"dir/lost.txt");
    EXPECT_TRUE(Tree(m_dir / "dst") == expected);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// A transfer that fails leaves nothing under the file's name on the target that could pass for
// a copy; what cannot be deleted is named at the end.
class EngineAbort : public Engine<100> {};

TEST_F(EngineAbort, FileWhoseTransferIsAbortedIsDeletedFromTheTargetOrNamed)
{
    rk950sim::Rule cut;
    cut.match = rk950sim::Match::Line("RETR /F0:/A/one.bin");
    cut.action = rk950sim::Rule::Action::Model;
    cut.closeAfterBytes = 100;
    m_source->AddFtpRule(cut);
    for (int i = 0; i < 3; ++i)
        m_driver.ExpectBox("Error : 426 Connection closed; transfer aborted.", IDOK, MB_ICONERROR);
    RunCopy();
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
    EXPECT_EQ(m_recorder.endText, "Can not copy \"/F0:/A/one.bin\".");
    EXPECT_FALSE(fs::exists(m_dir / "dst/A/one.bin"));
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);

    // The target refuses to delete: the short file is named as left behind.
    m_target->ScriptFtpReply(rk950sim::Match::Line("DELE /F0:/A/one.bin"), "550 Permission denied.");
    for (int i = 0; i < 3; ++i)
        m_driver.ExpectBox("Error : 426 Connection closed; transfer aborted.", IDOK, MB_ICONERROR);
    m_recorder.ends = 0;
    RunCopy();
    EXPECT_EQ(m_recorder.endText, "Can not copy \"/F0:/A/one.bin\".\n"
                                  "Can not delete the incomplete copy \"/F0:/A/one.bin\" on the target.");
    EXPECT_EQ(fs::file_size(m_dir / "dst/A/one.bin"), 100u);
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

// The instrument lists a name with a leading blank without it: the file asked for does not
// exist, and the end says which file was not copied.
class EngineLeadingBlank : public Engine<103> {
protected:
    void FillSource() override
    {
        WriteLeadingBlankSource(m_dir / "src");
    }
};

TEST_F(EngineLeadingBlank, FileListedWithoutItsLeadingBlankIsNamedAsNotCopied)
{
    for (int i = 0; i < 3; ++i) m_driver.ExpectBox("Error : 550 File not found.", IDOK, MB_ICONERROR);
    RunCopy(0);
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
    EXPECT_EQ(m_recorder.endText, "Can not copy \"/F0:/lead.txt\".");
    EXPECT_FALSE(fs::exists(m_dir / "dst/lead.txt"));
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

// A folder listed without its leading blank: the listing asked for is refused, so none of the
// folder's files is copied. The end says which folder, the run does not end as a success, and
// the empty folder made under the wrong name is taken back; a folder the target had already is
// the user's and stays.
class EngineLeadingBlankFolder : public Engine<124> {
protected:
    void FillSource() override
    {
        WriteLeadingBlankFolderSource(m_dir / "src");
    }
};

TEST_F(EngineLeadingBlankFolder, UnreadableFolderIsNamedAndItsEmptyCopyTakenBack)
{
    const std::string unread = "Can not read folder \"/F0:/LEAD DIR/\".";
    const struct {
        const char* what;
        bool targetHasIt;
        bool removalRefused;
        std::string endText;
        bool folderLeft;
        long removals;
    } cases[] = {
        {"made by the copy", false, false, unread, false, 1},
        {"made, the target refuses to remove it", false, true,
         unread + "\nCan not remove the empty folder \"/F0:/LEAD DIR/\" made on the target.", true, 1},
        {"the target's own", true, false, unread, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_dir / "dst");
        fs::create_directories(m_dir / "dst");
        if (c.targetHasIt) fs::create_directories(m_dir / "dst/LEAD DIR");
        m_target->ClearRules();
        m_target->ClearFtpLog();
        if (c.removalRefused) m_target->ScriptFtpReply(rk950sim::Match::Line("RMD /F0:/LEAD DIR"), "550 Permission denied.");
        for (int i = 0; i < 3; ++i) m_driver.ExpectBox("Error : 550 No such folder.", IDOK, MB_ICONERROR);
        m_recorder.ends = 0;
        m_recorder.trace.clear();
        RunCopy(0);
        EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
        EXPECT_EQ(m_recorder.endText, c.endText);
        EXPECT_EQ(fs::is_directory(m_dir / "dst/LEAD DIR"), c.folderLeft);
        EXPECT_FALSE(fs::exists(m_dir / "dst/LEAD DIR/inside.txt"));
        std::vector<std::string> dst = m_target->FtpLog();
        EXPECT_EQ(std::count(dst.begin(), dst.end(), "RMD /F0:/LEAD DIR"), c.removals);
        EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
    }
}

// A source that stops answering: one account of it at the end instead of a box per attempt,
// and the user's cancel ends the wait within a second or two.
class EngineSilent : public Engine<106> {};

TEST_F(EngineSilent, SilenceEndsTheRunOnceAndCancelEndsTheWaitAtOnce)
{
    SilenceFirstFile();
    CFtpSession::SetTimeouts(1500, 10000);
    auto start = std::chrono::steady_clock::now();
    RunCopy();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
    EXPECT_EQ(m_recorder.endText, "No answer from " + SourceAddress() + " while copying \"/F0:/A/B/two.bin\".");
    EXPECT_TRUE(m_driver.Boxes().empty());
    std::vector<std::string> src = m_source->FtpLog();
    EXPECT_EQ(std::count(src.begin(), src.end(), "RETR /F0:/A/B/two.bin"), 1);
    std::vector<std::string> dst = m_target->FtpLog();
    EXPECT_EQ(std::count(dst.begin(), dst.end(), "DELE /F0:/A/B/two.bin"), 1);

    // Cancelled while the source says nothing, long before the bound.
    CFtpSession::SetTimeouts(30000, 30000);
    m_source->ClearFtpLog();
    m_recorder.ends = 0;
    m_recorder.trace.clear();
    ASSERT_TRUE(m_engine.Start(&m_recorder, SourceAddress().c_str(), TargetAddress().c_str(), 71043));
    ASSERT_TRUE(m_driver.PumpUntil(
        [&] {
            std::vector<std::string> log = m_source->FtpLog();
            return std::count(log.begin(), log.end(), "RETR /F0:/A/B/two.bin") == 1;
        },
        10000));
    start = std::chrono::steady_clock::now();
    m_engine.Cancel();
    EXPECT_TRUE(m_driver.PumpUntil([&] { return m_recorder.ends > 0; }, 10000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    m_engine.WaitForEnd();
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E1");
    EXPECT_EQ(m_recorder.endText, "");
    EXPECT_FALSE(fs::exists(m_dir / "dst/A/B/two.bin"));
    dst = m_target->FtpLog();
    EXPECT_EQ(std::count(dst.begin(), dst.end(), "DELE /F0:/A/B/two.bin"), 2);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// The target stops answering while a file goes to it, and the user cancels: the clean-up of that
// file waits on the target a moment only and shows no box; the end names the file that may be
// left incomplete there.
class EngineCancelSilentTarget : public Engine<133> {};

TEST_F(EngineCancelSilentTarget, CancelEndsWithinSecondsAndNamesTheFileThatMayBeIncomplete)
{
    CFtpSession::SetTimeouts(8000, 8000);
    WithholdFirstStore();
    ASSERT_TRUE(m_engine.Start(&m_recorder, SourceAddress().c_str(), TargetAddress().c_str(), 71043));
    ASSERT_TRUE(MuteTargetOnceStoring());

    const auto start = std::chrono::steady_clock::now();
    m_engine.Cancel();
    EXPECT_TRUE(m_driver.PumpUntil([&] { return m_recorder.ends > 0; }, 30000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    m_engine.WaitForEnd();
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E1");
    EXPECT_EQ(m_recorder.endText, "The copy of \"/F0:/A/B/two.bin\" on the target may be incomplete.");
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// A listing without the lines every instrument sends, even for an empty folder, is a listing
// that failed: the run fails naming the folder, and the folder made for it is taken back.
class EngineEmptyListing : public Engine<136> {};

TEST_F(EngineEmptyListing, ListingWithoutEntryLinesFailsTheRunNamingTheFolder)
{
    for (const char* listing : {"", " Directory of /F0:/EMPTY/\r\n      Size  Date        Time   Name\r\n"}) {
        SCOPED_TRACE(listing);
        fs::remove_all(m_dir / "dst");
        fs::create_directories(m_dir / "dst");
        m_source->ClearRules();
        rk950sim::Rule rule;
        rule.match = rk950sim::Match::Line("LIST /F0:/EMPTY/");
        rule.action = rk950sim::Rule::Action::Model;
        rule.data = listing;
        m_source->AddFtpRule(rule);
        m_recorder.ends = 0;
        m_recorder.trace.clear();
        RunCopy();
        EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
        EXPECT_EQ(m_recorder.endText, "Can not read folder \"/F0:/EMPTY/\".");
        EXPECT_FALSE(fs::exists(m_dir / "dst/EMPTY"));
        EXPECT_FALSE(fs::exists(m_dir / "dst/top.txt"));
        EXPECT_TRUE(m_driver.Boxes().empty());
    }
}

// A large file on a slow link takes longer than the bound of a small one, yet it moves: it is
// given time by its listed size and arrives whole.
class EngineSlowLink : public Engine<139> {};

TEST_F(EngineSlowLink, LargeFileOnASlowLinkIsGivenTimeByItsSize)
{
    CFtpSession::SetTimeouts(1500, 1000);
    rk950sim::Rule slow;
    slow.match = rk950sim::Match::Line("RETR /F0:/A/B/two.bin");
    slow.action = rk950sim::Rule::Action::Model;
    slow.dataRate = 35000;  // some two seconds for its 70000 bytes
    m_source->AddFtpRule(slow);
    RunCopy();
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E0") << m_recorder.endText;
    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
    EXPECT_TRUE(m_driver.Boxes().empty());
    // The bound of the largest sizes stays the longest it can be rather than wrapping round.
    EXPECT_EQ(CFtpSession::TransferTimeoutFor(std::int64_t{1} << 40), 0xFFFFFFFFu);
}

// Silence while a folder is listed is told the same way, once.
class EngineSilentListing : public Engine<121> {};

TEST_F(EngineSilentListing, SilenceWhileListingEndsTheRunOnce)
{
    rk950sim::Rule silent;
    silent.match = rk950sim::Match::Line("LIST /F0:/A/");
    silent.action = rk950sim::Rule::Action::Withhold;
    m_source->AddFtpRule(silent);
    CFtpSession::SetTimeouts(1500, 10000);
    RunCopy();
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
    EXPECT_EQ(m_recorder.endText, "No answer from " + SourceAddress() + " while reading \"/F0:/A/\".");
    std::vector<std::string> src = m_source->FtpLog();
    EXPECT_EQ(std::count(src.begin(), src.end(), "LIST /F0:/A/"), 1);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// A folder that the target does not show after it was made ends the run naming the folder.
class EngineFolder : public Engine<109> {};

TEST_F(EngineFolder, FolderThatCannotBeMadeIsNamed)
{
    rk950sim::Rule ignore;
    ignore.match = rk950sim::Match::Line("mmem:mdir \"B\"");
    ignore.action = rk950sim::Rule::Action::Ignore;
    m_target->AddRule(ignore);
    RunCopy();
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E2");
    EXPECT_EQ(m_recorder.endText, "Can not make folder \"/F0:/A/B/\" on the target.");
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// The kind of a listed entry is its line's last word: a file whose name holds "<DIR>" is copied
// as a file, a folder whose name holds it is walked as a folder.
class EngineDirInName : public Engine<156> {
protected:
    void FillSource() override
    {
        WriteFile(m_dir / "src/a<DIR>b.txt", "a file");
        WriteFile(m_dir / "src/old <DIR>", "a file too");
        WriteFile(m_dir / "src/D<DIR>/inside.txt", "in a folder");
    }
};

TEST_F(EngineDirInName, NameHoldingDirIsJudgedByTheLinesLastWord)
{
    RunCopy(0);
    EXPECT_EQ(m_recorder.trace.substr(m_recorder.trace.size() - 2), "E0") << m_recorder.endText;
    EXPECT_TRUE(Tree(m_dir / "dst") == Tree(m_dir / "src"));
    EXPECT_EQ(m_recorder.files, (std::vector<std::string>{"inside.txt", "a<DIR>b.txt", "old <DIR>"}));
    EXPECT_TRUE(m_driver.Boxes().empty());
}

class EngineDepth : public Engine<45> {
protected:
    void FillSource() override
    {
        fs::path p = m_dir / "src";
        for (int i = 0; i < kMaxFolderDepth + 2; ++i) p /= "d";
        fs::create_directories(p);
    }
};

TEST_F(EngineDepth, FoldersNestedBeyondTheBoundFailTheRun)
{
    m_driver.ExpectBoxContaining("Folder is nested too deeply", IDOK, MB_ICONERROR);
    RunCopy(0);
    EXPECT_EQ(m_recorder.trace.back(), '2');
    EXPECT_EQ(m_driver.PendingBoxExpectations(), 0u);
}

}  // namespace
