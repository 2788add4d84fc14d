// Data exchange, message boxes, beeps, wait cursor and choosers.
#include <clocale>

#include "recorder.h"

namespace {
// Drives a small four-control dialog and the framework's box, beep, cursor and chooser calls
// against a scripted driver. The fixture registers the template, creates the dialog and empties
// the trace, so a test sees only the events it causes. Tests change a member or a control's text,
// call UpdateData in one direction and compare the other side. Expected boxes and chooser answers
// must be queued before the call that uses them, because the driver answers from that script. What
// was shown is then read back from its logs.
constexpr UINT kDlg = 5301;
enum : int { kText = 1001, kInt = 1002, kReal = 1003, kCombo = 1004 };

class CFormDlg : public CRecorderDlg {
public:
    using CRecorderDlg::CRecorderDlg;
    CString m_text = "abc";
    int m_int = 12;
    double m_real = 1.5;
    int m_index = 1;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kText, m_text);
        // Names no control, so it directly follows the DDX_Text whose control it checks. "abc"
        // passes the limit of 5, while "toolong" with 7 characters is refused.
        DDV_MaxChars(pDX, m_text, 5);
        DDX_Text(pDX, kInt, m_int);
        DDX_Text(pDX, kReal, m_real);
        DDX_CBIndex(pDX, kCombo, m_index);
    }
};

class ExchangeTest : public PlatformTest {
protected:
    ExchangeTest() : dlg(trace, kDlg)
    {
        // The list needs at least two entries, because m_index starts at 1.
        DlgItemTemplate combo = Ctl(WC_COMBOBOX, kCombo, CBS_DROPDOWNLIST | WS_TABSTOP);
        combo.items = {"a", "b", "c"};
        RegisterDialog(kDlg, {Ctl(WC_EDIT, kText, WS_TABSTOP), Ctl(WC_EDIT, kInt, WS_TABSTOP),
                              Ctl(WC_EDIT, kReal, WS_TABSTOP), combo});
        EXPECT_TRUE(dlg.Create(kDlg));  // OnInitDialog fills the controls
        trace.take();
    }
    // Must stay declared before dlg, which is constructed with it and records into it.
    Trace trace;
    CFormDlg dlg;
};

TEST_F(ExchangeTest, IdenticalRefreshRaisesNothingAndAChangedValueOneChange)
{
    EXPECT_EQ(dlg.TextOf(kReal), CString("1.5"));
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(trace.take(), "");
    dlg.m_int = -7;
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    // Only the integer differs from what its control shows (12 became -7), so the other three
    // controls stay silent. The update notification comes before the change.
    EXPECT_EQ(trace.take(), "U:1002=-7 C:1002=-7");
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(kCombo))->GetCurSel(), 1);
}

TEST_F(ExchangeTest, TextThatIsNotANumberBringsThePromptAndFails)
{
    struct Case {
        int id;
        const char* text;
        const char* prompt;
    };
    // An empty integer field is refused, not read as 0. "nan" is refused although strtod would
    // accept it, and "1,5" because the decimal sign is a point.
    const Case cases[] = {
        {kInt, "12x", "Please enter an integer."},
        {kInt, "", "Please enter an integer."},
        {kReal, "nan", "Please enter a number."},
        {kReal, "1,5", "Please enter a number."},
        {kText, "toolong", "Enter no more than 5 characters."},
    };
    for (const Case& c : cases) {
        // The good text is put back after each row. Fields are exchanged in DoDataExchange order,
        // so a leftover "12x" would raise the integer prompt ahead of the one a kReal row expects.
        CString before = dlg.TextOf(c.id);
        dlg.GetDlgItem(c.id)->SetWindowText(c.text);
        drv.ExpectBox(c.prompt, IDOK, MB_ICONEXCLAMATION, MB_OK);
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.text;
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(c.id));
        dlg.GetDlgItem(c.id)->SetWindowText(before);
    }
    // Blanks around an integer are accepted, unlike trailing letters.
    dlg.GetDlgItem(kInt)->SetWindowText(" 42 ");
    dlg.GetDlgItem(kReal)->SetWindowText("2.25");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_int, 42);
    EXPECT_DOUBLE_EQ(dlg.m_real, 2.25);
}

TEST_F(ExchangeTest, NumbersUseTheCLocaleWhateverTheProcessLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    std::string saved = old ? old : "C";
    // setlocale returns null for a locale that is not installed, so a second spelling is tried.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "de_DE");
    dlg.m_real = 0.125;
    dlg.UpdateData(FALSE);
    // German formatting would give "0,125".
    EXPECT_EQ(dlg.TextOf(kReal), CString("0.125"));
    dlg.GetDlgItem(kReal)->SetWindowText("3.75");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_DOUBLE_EQ(dlg.m_real, 3.75);
    // The locale belongs to the whole process, so it is restored for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(ExchangeTest, MessageBoxCaptionIconsAndUnexpectedBoxes)
{
    CWinApp app("RK9 Setup");
    app.InitApplication();
    AfxSetDefaultMessageBoxIcons(MB_ICONWARNING, MB_ICONQUESTION);
    // The line above sets what the program shows, this one what the driver demands. The first icon
    // is for plain OK boxes, the second for questions.
    drv.SetDefaultIconRule(MB_ICONWARNING, MB_ICONQUESTION);
    drv.ExpectBox("plain", IDOK);
    drv.ExpectBox("question", IDNO);
    drv.ExpectBox("named", IDOK, MB_ICONERROR);
    AfxMessageBox("plain");
    EXPECT_EQ(AfxMessageBox("question", MB_YESNOCANCEL), IDNO);
    AfxMessageBox("named", MB_ICONERROR);
    const auto& boxes = drv.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(std::string(boxes[0].request.caption), "RK9 Setup");
    // iconNamed holds only what the call passed, iconShown what appeared after the default was
    // applied.
    EXPECT_EQ(boxes[0].request.iconNamed, 0u);
    EXPECT_EQ(boxes[0].request.iconShown, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(boxes[1].request.iconShown, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(boxes[2].request.iconShown, static_cast<UINT>(MB_ICONERROR));

    // A box nobody expected is a failure the test can see, answered with the safest button.
    drv.SetFailureHandler(nullptr);
    // With the fixture's handler removed, failures are only collected and can be counted.
    EXPECT_EQ(AfxMessageBox("surprise", MB_YESNO), IDNO);
    drv.ExpectBox("expected text", IDOK);
    AfxMessageBox("other text");
    // One for the unannounced box, one for the text that differs from its expectation.
    EXPECT_EQ(drv.Failures().size(), 2u);

    // The icon is checked on every box: an expectation that leaves it out wants the call to
    // name none and the rule's icon shown; a program whose defaults break the rule fails even
    // where the test answers its boxes wholesale.
    struct IconCase {
        const char* what;
        UINT programOk, programYesNo;  // the program's configured defaults
        UINT type;                      // what the call passes
        UINT expectedIcon;              // what the test expects (kDefaultIcon: left out)
        size_t failures;
    };
    // In the fifth row the expectation matches the warning shown, so the single failure comes from
    // the rule, which wants a question icon. In the last row no icon appears, which fails both the
    // expectation and the rule.
    const IconCase cases[] = {
        {"default as the rule says", MB_ICONWARNING, MB_ICONQUESTION, MB_YESNO, CTestDriver::kDefaultIcon, 0},
        {"named where none is expected", MB_ICONWARNING, MB_ICONQUESTION, MB_OK | MB_ICONWARNING,
         CTestDriver::kDefaultIcon, 1},
        {"named as expected", MB_ICONWARNING, MB_ICONQUESTION, MB_YESNO | MB_ICONWARNING, MB_ICONWARNING, 0},
        {"wrong icon named", MB_ICONWARNING, MB_ICONQUESTION, MB_OK | MB_ICONINFORMATION, MB_ICONERROR, 1},
        {"program default breaks the rule", MB_ICONWARNING, MB_ICONWARNING, MB_YESNOCANCEL, MB_ICONWARNING, 1},
        {"program shows no default", 0, 0, MB_OK, CTestDriver::kDefaultIcon, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row counts only its own failures.
        drv.ClearFailures();
        AfxSetDefaultMessageBoxIcons(c.programOk, c.programYesNo);
        drv.ExpectBox("box", IDOK, c.expectedIcon);
        AfxMessageBox("box", c.type);
        EXPECT_EQ(drv.Failures().size(), c.failures);
    }
    drv.ClearFailures();
    AfxSetDefaultMessageBoxIcons(0, 0);
    drv.SetBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    AfxMessageBox("answered by the handler", MB_OKCANCEL);
    EXPECT_EQ(drv.Failures().size(), 1u);
}

TEST_F(ExchangeTest, BeepsAndWaitCursorsAreRecordedAndBalanced)
{
    MessageBeep(MB_ICONWARNING);
    MessageBeep(0xFFFFFFFF);
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
        }
        dlg.BeginWaitCursor();
        dlg.EndWaitCursor();
    }
    EXPECT_EQ(drv.Beeps(), (std::vector<UINT>{MB_ICONWARNING, 0xFFFFFFFF}));
    // Each entry is the depth after a change: outer 1, inner 2 and back to 1, the Begin/End pair 2
    // and 1, then 0 as outer ends.
    EXPECT_EQ(drv.CursorLog(), (std::vector<int>{1, 2, 1, 2, 1, 0}));
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
}

TEST_F(ExchangeTest, ChoosersAreAnsweredFromTheScript)
{
    drv.AnswerFileChooser("/tmp/udw.csv");
    // A null answer cancels the chooser, here the second one opened.
    drv.AnswerFileChooser(nullptr);
    drv.AnswerFolderChooser("/tmp/backup");
    CFileDialog save(FALSE, "csv", "udw", OFN_OVERWRITEPROMPT, "UDW Data Files (*.csv)|*.csv||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(std::string(save.GetPathName()), "/tmp/udw.csv");
    EXPECT_EQ(std::string(save.GetFileExt()), "csv");
    CFileDialog open(TRUE, "csv");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    CString folder = "unchanged";
    EXPECT_TRUE(AfxBrowseForFolder(nullptr, "Select backup folder", "/tmp", folder));
    EXPECT_EQ(std::string(folder), "/tmp/backup");
    ASSERT_EQ(drv.FileChoosers().size(), 2u);
    EXPECT_FALSE(drv.FileChoosers()[0].bOpen);
    EXPECT_EQ(std::string(drv.FileChoosers()[0].defaultExt), "csv");
    EXPECT_EQ(std::string(drv.FolderChoosers()[0].title), "Select backup folder");
}

class CMyEdit : public CEdit {
public:
    int chars = 0;
    // The base class is not called, so typed characters are counted but never reach the text.
    afx_msg void OnChar(UINT, UINT, UINT) { ++chars; }  // takes every character itself
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(ExchangeTest, DataExchangeBindsTheProgramsOwnControlObject)
{
    CMyEdit mine;
    CDataExchange dx(&dlg, FALSE);
    // Called directly with a hand-made exchange object. Afterwards the dialog returns this very
    // object for the id.
    DDX_Control(&dx, kText, mine);
    EXPECT_EQ(dlg.GetDlgItem(kText), &mine);
    drv.Type(&mine, "xy");
    EXPECT_EQ(mine.chars, 2);
    EXPECT_EQ(dlg.TextOf(kText), CString("abc"));
    mine.SetWindowText("set");  // the built-in behaviour still works for code
    EXPECT_EQ(dlg.TextOf(kText), CString("set"));
}
}  // namespace
