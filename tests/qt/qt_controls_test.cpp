// The Qt presentation, offscreen, with a dialog: every control kind gets its Qt widget, Qt key and
// mouse events reach the layer as user operations (with the layer's notifications, in order),
// changes made by code show in the widgets at once, and a control the keyboard reached is marked.
#include "tests/qt/presented_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextCursor>
#include <QToolButton>
#include <string>
#include <utility>

namespace presented {
namespace {

TEST_F(QtPresentationTest, EveryControlKindGetsItsWidget)
{
    OpenDialog();
    EXPECT_TRUE(presentation->WidgetOf(&dlg)->isWindow());
    EXPECT_EQ(presentation->WidgetOf(&dlg)->windowTitle(), QStringLiteral("Output Settings"));
    EXPECT_NE(As<QLineEdit>(IDC_NAME), nullptr);
    EXPECT_NE(As<QCheckBox>(IDC_ENABLED), nullptr);
    EXPECT_NE(As<QRadioButton>(IDC_FAST), nullptr);
    EXPECT_NE(As<QComboBox>(IDC_STANDARD), nullptr);
    EXPECT_NE(As<QProgressBar>(IDC_PROGRESS), nullptr);
    EXPECT_NE(As<QPushButton>(IDOK), nullptr);
    for (int id : {IDC_COUNT_SPIN, IDC_ADDRESS, IDC_PAGES, IDC_BUSY, IDC_LOGO, IDC_NOTES})
        EXPECT_NE(W(id), nullptr) << id;
    // Placed where the template puts them: dialog units by the template font's character cell.
    CRect r;
    dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    EXPECT_EQ(W(IDC_NAME)->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));
    EXPECT_TRUE(As<QPushButton>(IDOK)->isDefault());
    EXPECT_EQ(As<QComboBox>(IDC_STANDARD)->count(), 3);
    EXPECT_EQ(As<QProgressBar>(IDC_PROGRESS)->value(), 30);
    EXPECT_TRUE(As<QRadioButton>(IDC_NORMAL)->isChecked());
}

TEST_F(QtPresentationTest, TypedKeysGoThroughTheLayerOneAtATime)
{
    OpenDialog();
    QLineEdit* name = As<QLineEdit>(IDC_NAME);
    Click(name);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_NAME));
    Type(name, "ab");
    Key(name, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    CString text;
    dlg.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(std::string(text), "a");
    EXPECT_EQ(name->text(), QStringLiteral("a"));
    EXPECT_EQ(dlg.trace, "Sucucuc");

    // Digits only: the layer refuses the letter, and the Qt edit never shows it.
    QLineEdit* count = As<QLineEdit>(IDC_COUNT);
    Click(count);
    dlg.trace.clear();
    dlg.SetDlgItemText(IDC_COUNT, "");
    Type(count, "1x2");
    dlg.GetDlgItemText(IDC_COUNT, text);
    EXPECT_EQ(std::string(text), "12");
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    EXPECT_EQ(dlg.trace, "nnn");  // the clearing, then one change per accepted key
}

TEST_F(QtPresentationTest, TabMovesTheLayersFocusAndQtFollows)
{
    OpenDialog();
    Click(W(IDC_NAME));
    ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_NAME));
    dlg.trace.clear();
    Key(W(IDC_NAME), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_COUNT));
    EXPECT_TRUE(W(IDC_COUNT)->hasFocus());
    EXPECT_EQ(dlg.trace, "K");
    Key(W(IDC_COUNT), Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"));
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_NAME));
    EXPECT_TRUE(W(IDC_NAME)->hasFocus());
    EXPECT_EQ(dlg.trace, "KS");
    // Up/Down on the spin's buddy step the spin (its arrow-keys style) through the layer.
    Key(W(IDC_NAME), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    dlg.trace.clear();
    Key(W(IDC_COUNT), Qt::Key_Up);
    EXPECT_EQ(As<QLineEdit>(IDC_COUNT)->text(), QStringLiteral("6"));
}

// The default frame shows what Return presses: the push button the focus reached has it, alone,
// and the dialog's default gets it back when the focus leaves the buttons.
TEST_F(QtPresentationTest, TheDefaultFrameFollowsTheFocusedButton)
{
    OpenDialog();
    Click(W(IDC_NAME));
    auto framed = [&] {
        std::string ids;
        for (int id : {static_cast<int>(IDC_CHECK), IDOK, IDCANCEL})
            if (As<QPushButton>(id)->isDefault()) ids += (ids.empty() ? "" : " ") + std::to_string(id);
        return ids;
    };
    ASSERT_EQ(framed(), "1");
    const struct {
        int key;
        int focus;
        std::string framed, enter;
    } steps[] = {
        {Qt::Key_Backtab, IDCANCEL, "2", "X"},  // Shift+Tab from the first control wraps to Cancel
        {Qt::Key_Backtab, IDOK, "1", "O"},
        {Qt::Key_Backtab, IDC_CHECK, "1014", ""},  // opens its box, answered below
        {Qt::Key_Tab, IDOK, "1", "O"},
        {Qt::Key_Tab, IDCANCEL, "2", "X"},
        {Qt::Key_Tab, IDC_NAME, "1", "O"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.focus);
        Key(QApplication::focusWidget(), step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier,
            QStringLiteral("\t"));
        ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(step.focus));
        Settle();
        EXPECT_EQ(framed(), step.framed);
        if (step.focus == IDCANCEL) ASSERT_TRUE(CheckedScreenshot(&dlg, Shot("default_frame_on_cancel.png")));
        if (step.focus == IDC_CHECK) continue;
        dlg.trace.clear();
        Key(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(dlg.trace, step.enter);
    }
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
}

TEST_F(QtPresentationTest, ClicksBecomeTheLayersNotifications)
{
    OpenDialog();
    // Check box: the layer checks it and reports the click; Qt shows the layer's state.
    Click(W(IDC_ENABLED));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), 1u);
    EXPECT_TRUE(As<QCheckBox>(IDC_ENABLED)->isChecked());
    // Radio: the other one of the group is unchecked by the layer.
    Click(W(IDC_FAST));
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_NORMAL, IDC_FAST), IDC_FAST);
    EXPECT_FALSE(As<QRadioButton>(IDC_NORMAL)->isChecked());
    EXPECT_TRUE(As<QRadioButton>(IDC_FAST)->isChecked());
    // Clicking the checked radio again still reports a click.
    Click(W(IDC_FAST));
    EXPECT_EQ(dlg.trace, "BR2R2");

    // Spin arrow: delta, buddy text, thumb position, end of scroll.
    dlg.trace.clear();
    auto arrows = W(IDC_COUNT_SPIN)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    Click(up);
    EXPECT_EQ(dlg.trace, "DnVE");
    EXPECT_EQ(As<QLineEdit>(IDC_COUNT)->text(), QStringLiteral("6"));

    // Tab: the layer chooses, then Qt shows the choice.
    dlg.trace.clear();
    QTabBar* bar = W(IDC_PAGES)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    Click(bar, bar->tabRect(1).center());
    EXPECT_EQ(dlg.trace, "T");
    EXPECT_EQ(static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_PAGES))->GetCurSel(), 1);
    EXPECT_EQ(bar->currentIndex(), 1);

    // Combo: Down on the focused box selects the next item, a user selection.
    dlg.trace.clear();
    QComboBox* combo = As<QComboBox>(IDC_STANDARD);
    Click(combo);
    Settle();
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_STANDARD));
    Key(combo, Qt::Key_Down);
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_STANDARD))->GetCurSel(), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(dlg.trace, "L");

    // IP address: typed digits and dots fill the fields in the layer.
    dlg.trace.clear();
    auto* ip = static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_ADDRESS));
    ip->ClearAddress();
    Click(W(IDC_ADDRESS));
    ip->SetFieldFocus(0);
    Type(W(IDC_ADDRESS), "10.1.2.3");
    DWORD addr = 0;
    ip->GetAddress(addr);
    EXPECT_EQ(addr, static_cast<DWORD>(MAKEIPADDRESS(10, 1, 2, 3)));
    auto* field3 = W(IDC_ADDRESS)->findChild<QLabel*>(QStringLiteral("ipField3"));
    ASSERT_NE(field3, nullptr);
    EXPECT_EQ(field3->text(), QStringLiteral("3"));
    EXPECT_NE(dlg.trace.find('i'), std::string::npos);

    // A click in a multi-line edit puts the layer's caret before the character Qt draws under
    // the pointer ("Line two", 't' of "two": index 5 of the second line; CR LF counts two).
    auto* notes = qobject_cast<QTextEdit*>(W(IDC_NOTES));
    ASSERT_NE(notes, nullptr);
    QTextCursor at(notes->document());
    at.setPosition(9 + 5);
    const QRect caret = notes->cursorRect(at);
    Click(notes->viewport(), QPoint(caret.left() + 1, caret.center().y()));
    int start = -1, end = -1;
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_NOTES))->GetSel(start, end);
    EXPECT_EQ(start, 10 + 5);
    EXPECT_EQ(end, 10 + 5);
    EXPECT_EQ(notes->textCursor().position(), 9 + 5);
}

TEST_F(QtPresentationTest, ChangesMadeByCodeShowAtOnceAndRaiseNothing)
{
    OpenDialog();
    dlg.SetDlgItemText(IDC_NAME, "Studio 4");
    EXPECT_EQ(As<QLineEdit>(IDC_NAME)->text(), QStringLiteral("Studio 4"));
    // An edit without the focus keeps its selection out of sight (it shows with the focus, below).
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_NAME))->SetSel(0, 6);
    EXPECT_FALSE(As<QLineEdit>(IDC_NAME)->hasSelectedText());
    dlg.CheckDlgButton(IDC_ENABLED, BST_CHECKED);
    EXPECT_TRUE(As<QCheckBox>(IDC_ENABLED)->isChecked());
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_STANDARD))->SetCurSel(2);
    EXPECT_EQ(As<QComboBox>(IDC_STANDARD)->currentText(), QStringLiteral("SECAM"));
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_STANDARD))->AddString("PAL-M");
    EXPECT_EQ(As<QComboBox>(IDC_STANDARD)->itemText(3), QStringLiteral("PAL-M"));
    static_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_PROGRESS))->SetPos(75);
    EXPECT_EQ(As<QProgressBar>(IDC_PROGRESS)->value(), 75);
    static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_PAGES))->SetCurSel(1);
    EXPECT_EQ(W(IDC_PAGES)->findChild<QTabBar*>()->currentIndex(), 1);
    static_cast<CIPAddressCtrl*>(dlg.GetDlgItem(IDC_ADDRESS))->SetAddress(10, 0, 0, 7);
    EXPECT_EQ(W(IDC_ADDRESS)->findChild<QLabel*>(QStringLiteral("ipField3"))->text(), QStringLiteral("7"));
    dlg.GetDlgItem(IDC_COUNT)->EnableWindow(FALSE);
    EXPECT_FALSE(W(IDC_COUNT)->isEnabled());
    dlg.GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(W(IDC_PROGRESS)->isVisible());
    dlg.GetDlgItem(IDC_NAME)->SetFocus();
    EXPECT_TRUE(W(IDC_NAME)->hasFocus());
    EXPECT_EQ(As<QLineEdit>(IDC_NAME)->selectedText(), QStringLiteral("Studio"));
    // Only the edit's own notifications and its focus: no selection or click was reported.
    EXPECT_EQ(dlg.trace, "ucS");
    dlg.GetDlgItem(IDC_ENABLED)->SetFocus();
    EXPECT_FALSE(As<QLineEdit>(IDC_NAME)->hasSelectedText());
    int start = -1, end = -1;
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_NAME))->GetSel(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 6));

    // A disabled control takes no clicks.
    dlg.trace.clear();
    dlg.GetDlgItem(IDC_ENABLED)->EnableWindow(FALSE);
    Click(W(IDC_ENABLED));
    EXPECT_EQ(dlg.trace, "");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), 1u);
}

// A control the keyboard reached shows it: its picture with the focus differs from its picture
// without, for every kind that can hold the focus.
TEST_F(QtPresentationTest, KeyboardFocusIsMarkedOnEveryControlThatTakesIt)
{
    OpenDialog();
    Click(W(IDC_NAME));
    // Tab forward to each; Shift+Tab from the first one wraps to the last button.
    const struct {
        int id;
        bool back;
    } reached[] = {
        {IDC_ENABLED, false}, {IDC_NORMAL, false}, {IDC_STANDARD, false}, {IDC_PAGES, false}, {IDCANCEL, true}};
    for (auto [id, back] : reached) {
        SCOPED_TRACE(id);
        if (back) Click(W(IDC_NAME));
        for (int i = 0; i < 20 && CWnd::GetFocus() != dlg.GetDlgItem(id); ++i)
            Key(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ShiftModifier : Qt::NoModifier, QStringLiteral("\t"));
        ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(id));
        Settle();
        ASSERT_TRUE(W(id)->hasFocus());
        const QImage focused = W(id)->grab().toImage();
        Key(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        Settle();
        ASSERT_FALSE(W(id)->hasFocus());
        EXPECT_NE(focused, W(id)->grab().toImage());
    }
    // Space toggles the focused check box, and the mark stays.
    for (int i = 0; i < 20 && CWnd::GetFocus() != dlg.GetDlgItem(IDC_ENABLED); ++i)
        Key(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    Key(W(IDC_ENABLED), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLED), 1u);
    Settle();
    ASSERT_TRUE(CheckedScreenshot(dlg.GetDlgItem(IDC_ENABLED), Shot("focused_check_box.png")));
}

}  // namespace
}  // namespace presented
