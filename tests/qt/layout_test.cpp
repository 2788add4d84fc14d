// The layout check as a user would look at a window: it names a label cut off in the font the
// presentation draws, controls lying over each other or outside their dialog, a caption on a
// group box's top line and a label against its side, and it passes every
// dialog and page template of the four programs as they register them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/qt/qt_presentation.h"
#include "tests/support/program_resources.h"
#include "tests/support/screenshot_check.h"
#include "utilities/duplicator/progress_dlg.h"

namespace {

constexpr UINT kSampleId = 7700;
constexpr UINT kHostId = 7701;

void Settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

std::string Shot(const std::string& name)
{
    std::filesystem::create_directories(RK_SCREENSHOT_DIR);
    return std::string(RK_SCREENSHOT_DIR) + "/" + name;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetResources();
        presentation = std::make_unique<QtPresentation>();
        presentation->Install();
    }
    void TearDown() override
    {
        windows.clear();
        presentation.reset();
        Settle();
        AfxResetResources();
    }

    // Shows template id as a user would meet it: a dialog on its own, a page or form inside a
    // window of its size. Returns the window whose layout counts.
    CWnd* Show(UINT id)
    {
        const DialogTemplate* t = AfxFindDialogTemplate(id);
        if (!t) return nullptr;
        CWnd* parent = nullptr;
        if (t->style & WS_CHILD) {
            DialogTemplate host;
            host.id = kHostId;
            host.caption = "Host";
            host.cx = t->x + t->cx;
            host.cy = t->y + t->cy;
            host.fontName = t->fontName;
            host.fontSize = t->fontSize;
            AfxRegisterDialogTemplate(host);
            windows.push_back(std::make_unique<CDialog>());
            if (!windows.back()->Create(kHostId, nullptr)) return nullptr;
            windows.back()->ShowWindow(SW_SHOW);
            parent = windows.back().get();
        }
        windows.push_back(std::make_unique<CDialog>());
        CDialog* dlg = windows.back().get();
        if (!dlg->Create(id, parent)) return nullptr;
        dlg->ShowWindow(SW_SHOW);
        Settle();
        return dlg;
    }

    // A small dialog in the size the programs' dialogs have, holding the controls under test.
    CWnd* ShowSample(std::vector<DlgItemTemplate> items)
    {
        DialogTemplate t;
        t.id = kSampleId;
        t.caption = "Sample";
        t.cx = 186;
        t.cy = 70;
        t.items = std::move(items);
        AfxRegisterDialogTemplate(t);
        return Show(kSampleId);
    }
    // The sample's layout is sound (expected "") or has one problem, which names `expected` and
    // the window it is in; the sample goes again.
    void ExpectProblem(CWnd* sample, const char* expected)
    {
        Settle();
        const std::vector<std::string> problems = AfxQtLayoutProblems(sample);
        if (*expected == '\0') {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        } else if (problems.size() != 1u) {
            ADD_FAILURE() << "expected one problem:\n" << Joined(problems);
        } else {
            EXPECT_NE(problems[0].find(expected), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find("\"Sample\""), std::string::npos) << problems[0];  // where it is
        }
        windows.clear();
        Settle();
    }

    std::unique_ptr<QtPresentation> presentation;
    std::vector<std::unique_ptr<CDialog>> windows;
};

DlgItemTemplate Hidden(DlgItemTemplate t)
{
    t.style &= ~WS_VISIBLE;
    return t;
}

DlgItemTemplate WithItems(DlgItemTemplate t, std::vector<std::string> items)
{
    t.items = std::move(items);
    return t;
}

// A sample dialog's controls and what the check finds in them.
struct Case {
    const char* what;
    std::vector<DlgItemTemplate> items;
    const char* expected;  // a part of the one problem reported; "" when the layout is sound
};

TEST_F(LayoutTest, NamesWhatAUserWouldSeeCutOffOrCovered)
{
    const DWORD label = SS_LEFT, push = WS_TABSTOP | BS_PUSHBUTTON;
    const std::vector<Case> cases = {
        {"controls in their own places, radios inside their group, hidden ones left out",
         {DlgItem(WC_STATIC, IDC_STATIC, "Name", 7, 9, 30, 8, label),
          DlgItem(WC_EDIT, 1001, "Studio 4", 40, 7, 60, 12, WS_BORDER | WS_TABSTOP),
          DlgItem(WC_BUTTON, IDC_STATIC, "Mode", 7, 24, 100, 36, BS_GROUPBOX),
          DlgItem(WC_BUTTON, 1002, "Normal", 14, 36, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP),
          DlgItem(WC_BUTTON, 1003, "Fast", 14, 47, 60, 10, BS_AUTORADIOBUTTON),
          WithItems(DlgItem(WC_COMBOBOX, 1004, "", 110, 24, 60, 60, CBS_DROPDOWNLIST), {"PAL", "NTSC"}),
          Hidden(DlgItem(WC_STATIC, 1005, "Under the combo, never shown", 110, 26, 60, 8, label))},
         ""},
        {"a combo item wider than the box",
         {WithItems(DlgItem(WC_COMBOBOX, 1009, "", 7, 7, 40, 60, CBS_DROPDOWNLIST), {"PAL", "Frame Reset 3"})},
         "needs"},
        {"a label too long for its width",
         {DlgItem(WC_STATIC, 1010, "A label far too long for this box", 7, 7, 40, 8, label)},
         "needs"},
        {"a label that wraps below its height", {DlgItem(WC_STATIC, 1010, "Two words", 7, 7, 30, 8, label)}, "needs"},
        {"a file name wider than its label",
         {DlgItem(WC_STATIC, 1010, "STUDIO_A_CAMERA_LINEUP_2026_SPARE_01.BMP", 7, 7, 120, 8, label)},
         "needs"},
        {"a button too narrow for its text",
         {DlgItem(WC_BUTTON, 1011, "Apply to every slot", 7, 7, 40, 14, push)},
         "needs"},
        {"a check box too narrow for its text",
         {DlgItem(WC_BUTTON, 1012, "Link to channel 1", 7, 7, 40, 10, BS_AUTOCHECKBOX)},
         "needs"},
        {"a group title wider than its box",
         {DlgItem(WC_BUTTON, 1013, "Audio-Video Synchronisation", 7, 7, 40, 30, BS_GROUPBOX)},
         "needs"},
        {"a number wider than its edit", {DlgItem(WC_EDIT, 1014, "-1234567890.125", 7, 7, 30, 12, WS_BORDER)}, "needs"},
        {"an address control too narrow for three digits a field, spaced",
         {DlgItem(WC_IPADDRESS, 1021, "", 7, 7, 68, 13, WS_TABSTOP)},
         "each address field needs"},
        {"an address control wide enough", {DlgItem(WC_IPADDRESS, 1021, "", 7, 7, 84, 13, WS_TABSTOP)}, ""},
        {"a label running under a button",
         {DlgItem(WC_STATIC, 1015, "Version 1.0", 7, 7, 80, 8, label),
          DlgItem(WC_BUTTON, IDOK, "OK", 60, 5, 40, 14, push)},
         "overlaps"},
        {"a control outside its dialog", {DlgItem(WC_BUTTON, 1016, "OK", 170, 7, 40, 14, push)}, "leaves its parent"},
        {"a label on the top line of its group box",
         {DlgItem(WC_BUTTON, IDC_STATIC, "SIGNAL", 7, 4, 120, 44, BS_GROUPBOX),
          DlgItem(WC_STATIC, 1017, "Vertical Lines", 16, 6, 64, 8, label)},
         "lies on the top line"},
        {"a field whose edge meets the top line of its group box",
         {DlgItem(WC_BUTTON, IDC_STATIC, "Timing", 7, 4, 120, 44, BS_GROUPBOX),
          DlgItem(WC_EDIT, 1020, "0", 60, 8, 40, 12, WS_BORDER | WS_TABSTOP)},
         "lies on the top line"},
        {"a unit label against the side of its group box",
         {DlgItem(WC_BUTTON, IDC_STATIC, "LTC4", 7, 4, 92, 40, BS_GROUPBOX),
          DlgItem(WC_STATIC, 1018, "ms", 87, 20, 10, 8, label)},
         "touches the side"},
        {"a caption and a unit label clear of their group box's frame",
         {DlgItem(WC_BUTTON, IDC_STATIC, "LTC4", 7, 4, 92, 40, BS_GROUPBOX),
          DlgItem(WC_STATIC, 1019, "Delay", 13, 18, 24, 8, label), DlgItem(WC_STATIC, 1018, "ms", 85, 18, 10, 8, label)},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd* wnd = ShowSample(c.items);
        ASSERT_NE(wnd, nullptr);
        ExpectProblem(wnd, c.expected);
    }
}

// A numeric field is tried at the ends of its range, not only with the text it holds now: the
// ends its owner declares in its display format, and those of a spin that writes its position.
TEST_F(LayoutTest, TriesEachNumberAtTheEndsOfItsRange)
{
    struct RangeCase {
        const char* what;
        int cx;              // the edit with its arrows, in dialog units
        DWORD spinStyle;     // 0: no spin
        int low, high;       // the spin's range
        const char* lowest;  // declared by the owner (nullptr: none)
        const char* highest;
        const char* expected;
    };
    const DWORD aligned = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
    const std::vector<RangeCase> cases = {
        {"a declared lowest value wider than the field", 36, aligned, 0, 1000, "-100.0", "0.0",
         "value \"-100.0\" needs"},
        {"a declared highest value wider than the field", 30, 0, 0, 0, "0", "20000.0", "value \"20000.0\" needs"},
        {"declared values that fit", 60, aligned, 0, 1000, "-100.0", "0.0", ""},
        {"the end of an integer spin's range wider than the field", 26, aligned | UDS_SETBUDDYINT, -32000, 32000,
         nullptr, nullptr, "value \"-32000\" needs"},
        {"an integer spin's range that fits", 60, aligned | UDS_SETBUDDYINT, -32000, 32000, nullptr, nullptr, ""},
        {"a spin that leaves its buddy's text alone says nothing of its values", 26, aligned, -32000, 32000, nullptr,
         nullptr, ""},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DlgItemTemplate> items = {
            DlgItem(WC_EDIT, 1001, "", 7, 7, c.cx, 12, ES_RIGHT | WS_BORDER | WS_TABSTOP)};
        if (c.spinStyle) items.push_back(DlgItem(WC_UPDOWN, 1002, "", 7 + c.cx, 7, 10, 12, c.spinStyle));
        CWnd* wnd = ShowSample(std::move(items));
        ASSERT_NE(wnd, nullptr);
        if (c.spinStyle) static_cast<CSpinButtonCtrl*>(wnd->GetDlgItem(1002))->SetRange32(c.low, c.high);
        auto* edit = static_cast<CEdit*>(wnd->GetDlgItem(1001));
        edit->SetWindowText("0");
        if (c.lowest) edit->SetValueExtremes(c.lowest, c.highest);
        ExpectProblem(wnd, c.expected);
    }
}

// The duplicator's progress window reads an instrument's long names (30 to 40 characters) in
// full: the folder line, which names the folder twice, and the file name. Longer ones show in
// part, and the check names the text left out.
TEST_F(LayoutTest, TheDuplicatorsProgressWindowHoldsLongNames)
{
    struct NamesCase {
        const char* what;
        const char* path;
        const char* file;
        std::vector<const char*> named;  // the statics whose text is left out in part
    };
    const char* const kLongName = "STUDIO_A_CAMERA_LINEUP_2026_SPARE_01.BMP";  // 40 characters
    const std::vector<NamesCase> cases = {
        {"a folder of 33 characters and a file of 40",
         "From '/F0:/STUDIO_A_CAMERA_LINEUP_2026_SPARE' to 'STUDIO_A_CAMERA_LINEUP_2026_SPARE'",
         kLongName,
         {}},
        {"a deep folder, shortened",
         "From 'SIGNALS/HD/ ... /STUDIO_B_CAMERA_LINEUP_2026_SPARE' to 'STUDIO_B_CAMERA_LINEUP_2026_SPARE'",
         kLongName,
         {}},
        {"folders named at length at every level",
         "From 'OUTSIDE_BROADCAST_VAN_2_SIGNALS/HD_1080I_SIGNALS_FOR_THE_VAN/ ... "
         "/STUDIO_A_CAMERA_LINEUP_2026_SPARE' to 'STUDIO_A_CAMERA_LINEUP_2026_SPARE'",
         kLongName,
         {"Static 1010"}},
        {"a file name of 68 characters",
         "From 'LOGOS' to 'LOGOS'",
         "STUDIO_A_CAMERA_LINEUP_2026_SPARE_FOR_THE_SECOND_OUTSIDE_VAN_01.BMP",
         {"Static 1009"}},
    };
    RegisterTessalyResources();
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd* wnd = Show(IDD_PROGRESS);
        ASSERT_NE(wnd, nullptr);
        wnd->SetDlgItemText(IDC_PROGRESS_PATH, c.path);
        wnd->SetDlgItemText(IDC_PROGRESS_FILE, c.file);
        Settle();
        const std::vector<std::string> problems = AfxQtLayoutProblems(wnd);
        EXPECT_EQ(problems.size(), c.named.size()) << Joined(problems);
        for (size_t i = 0; i < std::min(problems.size(), c.named.size()); ++i) {
            EXPECT_NE(problems[i].find(c.named[i]), std::string::npos) << problems[i];
            EXPECT_NE(problems[i].find("text needs"), std::string::npos) << problems[i];
        }
        windows.clear();
        Settle();
    }
}

// The address control is one control in the four sister programs: a user who meets it in one
// meets it in the others at the same width.
TEST(AddressControls, AreAsWideInEveryProgram)
{
    std::vector<std::string> seen;  // "<program> template <id>: <width>"
    int width = -1;
    bool same = true;
    for (const auto& [program, registerResources] : ProgramResources()) {
        AfxResetResources();
        registerResources();
        for (UINT id : AfxDialogTemplateIds()) {
            for (const DlgItemTemplate& item : AfxFindDialogTemplate(id)->items) {
                if (item.className != WC_IPADDRESS) continue;
                seen.push_back(std::string(program) + " template " + std::to_string(id) + ": " +
                               std::to_string(item.cx));
                if (width < 0) width = item.cx;
                same = same && item.cx == width;
            }
        }
    }
    AfxResetResources();
    EXPECT_GE(seen.size(), 4u) << Joined(seen);  // the editor's, the duplicator's two and the transfer dialogs'
    EXPECT_TRUE(same) << Joined(seen);
}

// Every dialog and page template each program registers, shown with its template texts (and
// saved as a picture for a person to look at).
TEST_F(LayoutTest, EveryTemplateOfEveryProgramIsSound)
{
    for (const auto& [program, registerResources] : ProgramResources()) {
        AfxResetResources();
        registerResources();
        const std::vector<UINT> ids = AfxDialogTemplateIds();
        EXPECT_FALSE(ids.empty()) << program;
        for (UINT id : ids) {
            SCOPED_TRACE(std::string(program) + " template " + std::to_string(id));
            CWnd* wnd = Show(id);
            ASSERT_NE(wnd, nullptr);
            EXPECT_TRUE(CheckedScreenshot(wnd, Shot(std::string(program) + "_" + std::to_string(id) + ".png")));
            windows.clear();
            Settle();
        }
    }
}

}  // namespace
