// The editor's instrument work against a bare line client that replays the very lines the editor
// sent, to the same simulated instrument, in the same run, alternating editor and client pair by
// pair (see bench/support/pairs.h). The lines are taken from the instrument's log of a first,
// unmeasured editor run, so a row only says what the editor does. A side's time ends when the
// instrument has taken in every one of those lines: an Apply that only sends is done when its
// settings are in the instrument, not when the last line left the socket (a send that returns at
// once would otherwise be timed against a click and all the editor does for it).
//
// Adding a module window: append a Row to Rows(); `prepare` and `finish` run outside the
// measurement (open the window before an Apply, close it after), `run` is what is measured.
// The instruments hold the modules (kRigModules): a row names the one its module sits in.
//
// Usage: editor_bench [pairs [row]]      (default 31 pairs; only the rows whose name holds `row`)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/line_client.h"
#include "bench/support/pairs.h"
#include "editor/analog/KU9Doc.h"
#include "editor/analog/MWK9Doc.h"
#include "editor/analog/NXP9Doc.h"
#include "editor/analog/SKN9Doc.h"
#include "editor/analog/ZU9Doc.h"
#include "editor/digital/DigitalDoc.h"
#include "editor/hd/YKUZ9Doc.h"
#include "editor/hd/YWQZ9Doc.h"
#include "editor/shell/MainFrm.h"
#include "editor/timing/NAV9VideoDoc.h"
#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/timing/NAV9LtcGpiDoc.h"
#include "editor/timing/NAV9SetupDoc.h"
#include "platform/profile.h"
#include "platform/test_driver.h"
#include "simulator/simulator.h"

namespace {

// The instruments of the run: an address each and the modules in its slots 1 to 4.
struct RigSetup {
    const char* address;
    std::vector<rk950sim::ModuleInfo> modules;
};
const RigSetup kRigModules[] = {
    {"127.0.13.20", {{"KU9", 1, "", ""}, {"SKN9", 2, "", ""}, {"YWQZ9", 3, "", ""}, {"NAV9", 4, "1.3", "1.5"}}},
    {"127.0.13.21", {{"NXP9", 1, "", ""}, {"ZU9", 2, "", ""}, {"MWK9", 3, "", ""}, {"JQB9", 4, "", ""}}},
    {"127.0.26.200", {{"YKUZ9", 1, "", ""}}},
    {"127.0.13.22", {{"MZWK9", 1, "", ""}, {"YJQB9", 2, "", ""}}},
};

// One simulator, one started editor and one bare client for the whole run of its rows.
struct Rig {
    explicit Rig(const RigSetup& setup)
    {
        const char* address = setup.address;
        char tmpl[] = "/tmp/mirvane-bench-XXXXXX";
        profileDir = mkdtemp(tmpl);
        SetProfileFolder(profileDir);
        rk950sim::Config cfg;
        cfg.address = address;
        cfg.ftp = false;
        cfg.modules = setup.modules;
        inst = std::make_unique<rk950sim::Instrument>(cfg);
        if (!inst->Start()) return;
        ProfileWriteString("Corvane", "RK9 Setup", "Settings", "TargetHost", address);
        drv.OnModal(
            IDD_IPADDRESS, [this](CDialog& dlg) { drv.Click(&dlg, IDOK); }, false);
        drv.SetBoxHandler([](const MessageBoxRequest& r) {
            std::fprintf(stderr, "editor_bench: unexpected box \"%s\"\n", r.text.GetString());
            return IDOK;
        });
        frame = drv.StartApp(theApp) ? dynamic_cast<CMainFrame*>(theApp.m_pMainWnd) : nullptr;
        editorConnection = inst->ConnectionCount();
        bare = std::make_unique<pairs::LineClient>(address, 5000);
        started = frame && bare->ok();
    }
    ~Rig()
    {
        drv.EndApp(theApp);
        bare.reset();
        inst->Stop();
        SetProfileFolder("");
        std::error_code ec;
        std::filesystem::remove_all(profileDir, ec);
    }
    CTestDriver drv;
    std::unique_ptr<rk950sim::Instrument> inst;
    std::unique_ptr<pairs::LineClient> bare;
    CMainFrame* frame = nullptr;
    std::string profileDir;
    int editorConnection = 0;  // the instrument's number of the editor's link
    bool started = false;
};

// The view of the document open in a slot (1..4), or null.
CView* SlotView(Rig& rig, int slot)
{
    CDocument* doc = rig.frame->m_pSlotDoc[slot - 1];
    if (!doc) return nullptr;
    POSITION pos = doc->GetFirstViewPosition();
    return pos ? doc->GetNextView(pos) : nullptr;
}

bool OpenSlot(Rig& rig, int slot)
{
    rig.drv.Command(ID_OPEN_SLOT1 + slot - 1);
    return SlotView(rig, slot) != nullptr;
}

bool CloseSlot(Rig& rig, int slot)
{
    if (CView* view = SlotView(rig, slot)) rig.drv.CloseWindow(view->GetParentFrame());
    return SlotView(rig, slot) == nullptr;
}

// The NAV9 windows have entries of their own in the main frame.
CView* FixedView(CDocument* doc)
{
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    return pos ? doc->GetNextView(pos) : nullptr;
}

bool OpenFixed(Rig& rig, UINT command, CDocument* CMainFrame::*entry)
{
    rig.drv.Command(command);
    return FixedView(rig.frame->*entry) != nullptr;
}

bool CloseFixed(Rig& rig, CDocument* CMainFrame::*entry)
{
    if (CView* view = FixedView(rig.frame->*entry)) rig.drv.CloseWindow(view->GetParentFrame());
    return rig.frame->*entry == nullptr;
}

struct Row {
    const char* name;
    std::function<bool(Rig&)> prepare, run, finish;
    int rig = 0;  // index in kRigModules
};

// One Apply of a setting that `edit` changes in the document of a slot's window (opened before,
// closed after the measurement).
Row SlotApplyRow(const char* name, int slot, int rig, std::function<bool(CDocument*)> edit)
{
    return {name,
            [=](Rig& r) { return OpenSlot(r, slot) && edit(r.frame->m_pSlotDoc[slot - 1]); },
            [=](Rig& r) {
                r.drv.Click(SlotView(r, slot)->GetDlgItem(kModuleApplyId));
                return !r.frame->m_pSlotDoc[slot - 1]->IsModified();
            },
            [=](Rig& r) { return CloseSlot(r, slot); }, rig};
}

// The moving-picture period of an MWK9/MZWK9 or a JQB9/YJQB9 document flips between 2 and 3.
bool MovingPeriodFlip(CDocument* document)
{
    auto* doc = dynamic_cast<CMWK9FamilyDoc*>(document);
    if (doc) doc->SetMovingPeriod(doc->m_moving.period == 2 ? 3 : 2);
    return doc != nullptr;
}

bool MovePeriodFlip(CDocument* document)
{
    auto* doc = dynamic_cast<CDigitalGeneratorDoc*>(document);
    if (doc) doc->SetMovePeriod(doc->m_movePeriod == 2 ? 3 : 2);
    return doc != nullptr;
}

Row WindowOpenRow(const char* name, int slot, int rig)
{
    return {name, [](Rig&) { return true; }, [=](Rig& r) { return OpenSlot(r, slot); },
            [=](Rig& r) { return CloseSlot(r, slot); }, rig};
}

std::vector<Row> Rows()
{
    auto nothing = [](Rig&) { return true; };
    return {
        {"start-up discovery", nothing,
         [](Rig& rig) {
             return rig.frame->CheckFirmware() && rig.frame->ReadModuleCatalog() && rig.frame->ReadPresetCatalog();
         },
         nothing},
        {"KU9 window open", nothing, [](Rig& rig) { return OpenSlot(rig, 1); }, [](Rig& rig) { return CloseSlot(rig, 1); }},
        {"KU9 Apply of one setting",
         [](Rig& rig) {
             if (!OpenSlot(rig, 1)) return false;
             auto* doc = dynamic_cast<CKU9Doc*>(rig.frame->m_pSlotDoc[0]);
             if (!doc) return false;
             doc->SetAmplitude(1, doc->m_amplitude[0] == -20 ? -21 : -20);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(SlotView(rig, 1)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pSlotDoc[0]->IsModified();
         },
         [](Rig& rig) { return CloseSlot(rig, 1); }},
        {"SKN9 window open", nothing, [](Rig& rig) { return OpenSlot(rig, 2); },
         [](Rig& rig) { return CloseSlot(rig, 2); }},
        {"SKN9 Apply of one setting",
         [](Rig& rig) {
             if (!OpenSlot(rig, 2)) return false;
             auto* doc = dynamic_cast<CSKN9Doc*>(rig.frame->m_pSlotDoc[1]);
             if (!doc) return false;
             doc->SetOutputLines(0, doc->m_output[0].m_lines == 0 ? 1 : 0);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(SlotView(rig, 2)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pSlotDoc[1]->IsModified();
         },
         [](Rig& rig) { return CloseSlot(rig, 2); }},
        {"YWQZ9 window open", nothing, [](Rig& rig) { return OpenSlot(rig, 3); },
         [](Rig& rig) { return CloseSlot(rig, 3); }},
        {"YWQZ9 Apply of one setting",
         [](Rig& rig) {
             if (!OpenSlot(rig, 3)) return false;
             auto* doc = dynamic_cast<CYWQZ9Doc*>(rig.frame->m_pSlotDoc[2]);
             if (!doc) return false;
             doc->SetBlack(doc->m_black == 0 ? 1 : 0);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(SlotView(rig, 3)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pSlotDoc[2]->IsModified();
         },
         [](Rig& rig) { return CloseSlot(rig, 3); }},
        {"NAV9 status window open", nothing,
         [](Rig& rig) { return OpenFixed(rig, ID_OPEN_NAV9_STATUS, &CMainFrame::m_pNAV9Doc); },
         [](Rig& rig) { return CloseFixed(rig, &CMainFrame::m_pNAV9Doc); }},
        {"NAV9 Setup window open", nothing,
         [](Rig& rig) { return OpenFixed(rig, ID_OPEN_NAV9_SETUP, &CMainFrame::m_pNAV9SetupDoc); },
         [](Rig& rig) { return CloseFixed(rig, &CMainFrame::m_pNAV9SetupDoc); }},
        {"NAV9 Setup Apply of one setting",
         [](Rig& rig) {
             if (!OpenFixed(rig, ID_OPEN_NAV9_SETUP, &CMainFrame::m_pNAV9SetupDoc)) return false;
             auto* doc = dynamic_cast<CNAV9SetupDoc*>(rig.frame->m_pNAV9SetupDoc);
             if (!doc) return false;
             doc->SetAntennaPosition(doc->m_antennaPosition == 0 ? 1 : 0);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(FixedView(rig.frame->m_pNAV9SetupDoc)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pNAV9SetupDoc->IsModified();
         },
         [](Rig& rig) { return CloseFixed(rig, &CMainFrame::m_pNAV9SetupDoc); }},
        {"NAV9 GPI window open", nothing,
         [](Rig& rig) { return OpenFixed(rig, ID_OPEN_NAV9_GPI, &CMainFrame::m_pNAV9GpiDoc); },
         [](Rig& rig) { return CloseFixed(rig, &CMainFrame::m_pNAV9GpiDoc); }},
        {"NAV9 GPI Apply of one setting",
         [](Rig& rig) {
             if (!OpenFixed(rig, ID_OPEN_NAV9_GPI, &CMainFrame::m_pNAV9GpiDoc)) return false;
             auto* doc = dynamic_cast<CNAV9LtcGpiDoc*>(rig.frame->m_pNAV9GpiDoc);
             if (!doc) return false;
             doc->SetGpiOutput1(doc->m_gpiOutput1 == 0 ? 1 : 0);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(FixedView(rig.frame->m_pNAV9GpiDoc)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pNAV9GpiDoc->IsModified();
         },
         [](Rig& rig) { return CloseFixed(rig, &CMainFrame::m_pNAV9GpiDoc); }},
        {"NAV9 Video Output window open", nothing,
         [](Rig& rig) { return OpenFixed(rig, ID_OPEN_NAV9_VIDEO, &CMainFrame::m_pNAV9VideoDoc); },
         [](Rig& rig) { return CloseFixed(rig, &CMainFrame::m_pNAV9VideoDoc); }},
        {"NAV9 Video Output Apply of one setting",
         [](Rig& rig) {
             if (!OpenFixed(rig, ID_OPEN_NAV9_VIDEO, &CMainFrame::m_pNAV9VideoDoc)) return false;
             auto* doc = dynamic_cast<CNAV9VideoDoc*>(rig.frame->m_pNAV9VideoDoc);
             if (!doc) return false;
             doc->SetTimingLines(0, doc->m_timingLines[0] == 0 ? 1 : 0);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(FixedView(rig.frame->m_pNAV9VideoDoc)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pNAV9VideoDoc->IsModified();
         },
         [](Rig& rig) { return CloseFixed(rig, &CMainFrame::m_pNAV9VideoDoc); }},
        {"NXP9 window open", nothing, [](Rig& rig) { return OpenSlot(rig, 1); },
         [](Rig& rig) { return CloseSlot(rig, 1); }, 1},
        {"NXP9 Apply of one setting",
         [](Rig& rig) {
             if (!OpenSlot(rig, 1)) return false;
             auto* doc = dynamic_cast<CNXP9Doc*>(rig.frame->m_pSlotDoc[0]);
             if (!doc) return false;
             doc->SetIdX(kNXP9BarsOutput, doc->m_idX[kNXP9BarsOutput] == 10 ? 11 : 10);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(SlotView(rig, 1)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pSlotDoc[0]->IsModified();
         },
         [](Rig& rig) { return CloseSlot(rig, 1); }, 1},
        {"ZU9 window open", nothing, [](Rig& rig) { return OpenSlot(rig, 2); },
         [](Rig& rig) { return CloseSlot(rig, 2); }, 1},
        {"ZU9 Apply of one setting",
         [](Rig& rig) {
             if (!OpenSlot(rig, 2)) return false;
             auto* doc = dynamic_cast<CZU9Doc*>(rig.frame->m_pSlotDoc[1]);
             if (!doc) return false;
             doc->SetOutputLines(0, doc->m_lines[0] == 0 ? 1 : 0);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(SlotView(rig, 2)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pSlotDoc[1]->IsModified();
         },
         [](Rig& rig) { return CloseSlot(rig, 2); }, 1},
        {"YKUZ9 window open", nothing, [](Rig& rig) { return OpenSlot(rig, 1); },
         [](Rig& rig) { return CloseSlot(rig, 1); }, 2},
        {"YKUZ9 Apply of one setting",
         [](Rig& rig) {
             if (!OpenSlot(rig, 1)) return false;
             auto* doc = dynamic_cast<CYKUZ9Doc*>(rig.frame->m_pSlotDoc[0]);
             if (!doc) return false;
             doc->SetMoveRandom(doc->m_moveRandom ? 0 : 1);
             return true;
         },
         [](Rig& rig) {
             rig.drv.Click(SlotView(rig, 1)->GetDlgItem(kModuleApplyId));
             return !rig.frame->m_pSlotDoc[0]->IsModified();
         },
         [](Rig& rig) { return CloseSlot(rig, 1); }, 2},
        WindowOpenRow("MWK9 window open", 3, 1),
        SlotApplyRow("MWK9 Apply of one setting", 3, 1, MovingPeriodFlip),
        WindowOpenRow("MZWK9 window open", 1, 3),
        SlotApplyRow("MZWK9 Apply of one setting", 1, 3, MovingPeriodFlip),
        WindowOpenRow("JQB9 window open", 4, 1),
        SlotApplyRow("JQB9 Apply of one setting", 4, 1, MovePeriodFlip),
        WindowOpenRow("YJQB9 window open", 2, 3),
        SlotApplyRow("YJQB9 Apply of one setting", 2, 3, MovePeriodFlip),
    };
}

// The editor's run of a row, timed until the instrument has taken in `expected` lines (0: as soon
// as the run returns); the lines it sent are kept in `lines` when asked for.
double EditorSide(Rig& rig, const Row& row, std::vector<std::string>* lines, size_t expected = 0)
{
    if (!row.prepare(rig)) return -1;
    rig.inst->ClearLog();
    bool ok = true;
    const double s = pairs::Seconds([&] {
        ok = row.run(rig) && (expected == 0 || rig.inst->WaitForLog(expected, std::chrono::seconds(5)));
    });
    if (lines) {
        // A send without a closing query returns before the instrument has read its lines: take
        // them once the log has stopped growing.
        *lines = rig.inst->Log(rig.editorConnection);
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::vector<std::string> now = rig.inst->Log(rig.editorConnection);
            if (!now.empty() && now.size() == lines->size()) break;
            *lines = std::move(now);
        }
    }
    if (!row.finish(rig) || !ok) return -1;
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    pairs::HoldOnOneProcessor();
    const int count = argc > 1 ? std::atoi(argv[1]) : 31;
    const std::string only = argc > 2 ? argv[2] : "";
    int failed = 0;
    std::vector<Row> rows = Rows();
    std::erase_if(rows, [&](const Row& row) { return std::string(row.name).find(only) == std::string::npos; });
    for (size_t r = 0; r < std::size(kRigModules); ++r) {
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& row) { return row.rig == static_cast<int>(r); }))
            continue;
        // One editor at a time: the application object is the program's one.
        Rig rig(kRigModules[r]);
        if (!rig.started) {
            std::printf("editor_bench: the simulated instrument or the editor did not start\n");
            return 1;
        }
        for (const Row& row : rows) {
            if (row.rig != static_cast<int>(r)) continue;
            std::vector<std::string> lines;
            if (EditorSide(rig, row, &lines) < 0 || lines.empty()) {
                std::printf("%s: not measured: the editor's run failed or sent nothing\n", row.name);
                ++failed;
                continue;
            }
            const auto result = pairs::Compare(
                count, [&] { return EditorSide(rig, row, nullptr, lines.size()); },
                [&] {
                    rig.inst->ClearLog();
                    bool ok = true;
                    const double s = pairs::Seconds([&] {
                        ok = rig.bare->Replay(lines) && rig.inst->WaitForLog(lines.size(), std::chrono::seconds(5));
                    });
                    return ok ? s : -1.0;
                });
            pairs::Report(row.name, "editor", "bare client", result, pairs::Micro);
            failed += result.ok ? 0 : 1;
        }
    }
    return failed ? 1 : 0;
}
