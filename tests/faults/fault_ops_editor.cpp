// The editor's operations of the fault matrix: start-up, the KU9 and mainframe windows' reads
// and sends, a preset recall.
#include <gtest/gtest.h>

#include "editor/analog/KU9Res.h"
#include "editor/analog/KU9View.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/RK950Resources.h"
#include "editor/shell/RK950View.h"
#include "platform/profile.h"
#include "tests/faults/fault_ops.h"

namespace faulttest {

namespace {

// Gives null while there is no main window or it is of another class, so callers test it before
// going further.
CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }

template <class View>
View* FirstView(CDocument* doc)
{
    // Only the document's first view is tried: a null document, one without views, or one whose
    // first view is of another class all give null.
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    return pos ? dynamic_cast<View*>(doc->GetNextView(pos)) : nullptr;
}

// Looked up afresh on each call, so null means that the first slot's window is not open now; the
// operations use this as their result.
CKU9View* KU9() { return FirstView<CKU9View>(Frame() ? Frame()->m_pSlotDoc[0] : nullptr); }
CRK950View* Mainframe() { return FirstView<CRK950View>(Frame() ? Frame()->m_pRK950Doc : nullptr); }

// The address must be in the profile before the application starts, and the handler accepts the
// address dialog as it stands. The flag is set before the start, so a start that fails under a
// fault is still ended by EndEditor.
bool StartEditor(World& w)
{
    ProfileWriteString("Corvane", "RK9 Setup", "Settings", "TargetHost", w.proxyAddress.c_str());
    w.drv->OnModal(IDD_IPADDRESS, [&w](CDialog& dlg) { w.drv->Click(&dlg, IDOK); });
    w.editorStarted = true;
    return w.drv->StartApp(theApp) != FALSE;
}

// The instrument's files and the settings the operations touch.
struct Snapshot {
    // Compared as a whole, so a changed, added or missing file, or another contrast, makes two
    // snapshots differ.
    std::map<std::string, std::string> files;
    std::optional<std::string> contrast;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const World& w) { return {Tree(w.inst->StoreDir()), w.inst->State(0, "DISP:CONT")}; }

}  // namespace

// Teardown calls this for every row, so it does nothing when no editor was started or it has
// already been ended.
void EndEditor(World& w)
{
    if (!w.editorStarted) return;
    w.editorStarted = false;
    w.drv->EndApp(theApp);
}

// The returned functions hold `w` by reference, so the world must outlive them; the snapshot is
// held by value, as it was before the fault.
Operation PrepareEditorOp(Op op, World& w)
{
    Operation o;
    // A known old value, set before the editor starts and before any snapshot; the mainframe send
    // later tells 27 (old) from 35 (new).
    w.inst->SetState(0, "DISP:CONT", "27");
    // Here the start itself is what the fault must hit, so it is left to `run`; the other
    // operations start the editor now, on the healthy link.
    if (op == Op::Startup) {
        const Snapshot before = Take(w);
        o.run = [&w] { return StartEditor(w); };
        o.lost = [&w, before](bool) { return Take(w) == before ? "" : "the instrument changed"; };
        return o;
    }
    if (!StartEditor(w)) {
        ADD_FAILURE() << "the editor did not start";
        return o;
    }
    switch (op) {
    case Op::KU9Read:
    case Op::MainframeRead:
    case Op::PresetRecall: {
        const Snapshot before = Take(w);
        o.run = [&w, op] {
            if (op == Op::PresetRecall) {
                // Completed: the question is the only box.
                const size_t boxes = w.drv->Boxes().size();
                // With no box before, a clean recall leaves 1 and passes; a silent instrument
                // leaves 5 (the question and four errors) and fails.
                w.drv->Command(ID_RECALL_PRESET_FIRST);
                return Frame() != nullptr && w.drv->Boxes().size() == boxes + 1;
            }
            w.drv->Command(op == Op::KU9Read ? ID_OPEN_SLOT1 : ID_OPEN_RK950);
            return op == Op::KU9Read ? KU9() != nullptr : Mainframe() != nullptr;
        };
        // A recall changes the settings by design, never the files.
        o.lost = [&w, before, op](bool) {
            const Snapshot now = Take(w);
            if (op == Op::PresetRecall) return now.files == before.files ? "" : "the instrument's files changed";
            return now == before ? "" : "the instrument changed";
        };
        break;
    }
    case Op::KU9Send: {
        w.drv->Command(ID_OPEN_SLOT1);
        CKU9View* view = KU9();
        auto* combo = view ? dynamic_cast<CComboBox*>(view->m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST + 2)) : nullptr;
        const int item = combo ? combo->FindStringExact(-1, "1.2 kHz") : -1;
        if (item < 0) {
            ADD_FAILURE() << "no KU9 window with frequency 3";
            return o;
        }
        // Gives the window a setting to send. The snapshot below holds only files and contrast, so
        // the new frequency does not count as a loss.
        w.drv->SelectComboItem(combo, item);
        const Snapshot before = Take(w);
        // Completed: the settings were confirmed, and the window has none left to send.
        o.run = [&w] {
            w.drv->Click(KU9()->GetDlgItem(kModuleApplyId));
            return KU9() && !KU9()->GetDlgItem(kModuleApplyId)->IsWindowEnabled() && !Frame()->m_pSlotDoc[0]->IsModified();
        };
        o.lost = [&w, before](bool) { return Take(w) == before ? "" : "the instrument's mainframe or files changed"; };
        break;
    }
    case Op::MainframeSend: {
        w.drv->Command(ID_OPEN_RK950);
        if (!Mainframe()) {
            ADD_FAILURE() << "no mainframe window";
            return o;
        }
        CWnd* edit = Mainframe()->GetDlgItem(IDC_RK950_CONTRAST);
        w.drv->SetFocus(edit);
        // Selects the whole text, so that the typed 35 replaces the old contrast instead of being
        // added to it.
        static_cast<CEdit*>(edit)->SetSel(0, -1);
        w.drv->TypeKeys("35");
        w.inst->ClearLog();
        o.run = [&w] {
            w.drv->Click(Mainframe(), kModuleApplyId);
            return Mainframe() && !Mainframe()->GetDlgItem(kModuleApplyId)->IsWindowEnabled();
        };
        // A completed send must end at 35, polled because it may still be arriving. After a failed
        // one 27 or 35 will do, but a value such as 3 is reported.
        o.lost = [&w](bool completed) {
            return Settled([&]() -> std::string {
                const auto v = w.inst->State(0, "DISP:CONT");
                if (completed) return v == "35" ? "" : "the contrast did not arrive";
                return v == "27" || v == "35" ? "" : "the contrast is neither old nor new: " + v.value_or("-");
            });
        };
        break;
    }
    // `run` stays empty here, which stops the test at its check.
    default: ADD_FAILURE() << "not an editor operation"; break;
    }
    return o;
}

}  // namespace faulttest
