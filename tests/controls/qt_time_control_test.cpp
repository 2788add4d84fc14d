// The time controls in a real (offscreen) Qt window: the same key sequences as the headless test,
// typed as Qt key events into the edit's widget, must give the same text, selection and values,
// in the layer and in the widget the user looks at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cctype>

#include "platform/qt/qt_presentation.h"
#include "platform/user_input.h"
#include "time_cases.h"

namespace {

// Borrowed pointer to the object on main's stack: set before the tests run and cleared before that
// object goes away.
QtPresentation* g_presentation = nullptr;

// The Qt key for one step of a script.
void SendKey(QWidget* w, const ScriptKey& k)
{
    int key = 0;
    QString text;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    // A nonzero vk is a named key; otherwise the step is the character in ch.
    if (k.vk) {
        switch (k.vk) {
        case VK_UP: key = Qt::Key_Up; break;
        case VK_DOWN: key = Qt::Key_Down; break;
        case VK_LEFT: key = Qt::Key_Left; break;
        case VK_RIGHT: key = Qt::Key_Right; break;
        case VK_DELETE: key = Qt::Key_Delete; break;
        case VK_BACK:
            key = Qt::Key_Backspace;
            text = QString(QChar(0x08));
            break;
        case VK_TAB:
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, and the Shift modifier is
            // still set below.
            key = k.shift ? Qt::Key_Backtab : Qt::Key_Tab;
            text = QString(QChar('\t'));
            break;
        // FAIL returns from SendKey only, so no event goes out for this step, but the caller's
        // loop carries on with the next one.
        default: FAIL() << "no Qt key for " << k.vk;
        }
        if (k.shift) mods |= Qt::ShiftModifier;
    } else {
        char c = k.ch;
        text = QString(QChar(c));
        // Qt's digit and letter codes run in sequence, so '7' gives Key_0 + 7 and 'b' gives Key_A
        // + 1. The letter's case survives only in the text.
        if (c >= '0' && c <= '9')
            key = Qt::Key_0 + (c - '0');
        else if (std::isalpha(static_cast<unsigned char>(c)))
            key = Qt::Key_A + (std::toupper(static_cast<unsigned char>(c)) - 'A');
        else if (c == '-')
            key = Qt::Key_Minus;
        else
            FAIL() << "no Qt key for '" << c << "'";
    }
    // sendEvent delivers at once and does not take ownership, so events on the stack are enough.
    // processEvents then handles what the key has posted before the next key is sent.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

}  // namespace

class QtTimeKeysTest : public ::testing::TestWithParam<KeysCase> {
protected:
    void SetUp() override
    {
        RegisterControlsTemplate();
        m_dlg = std::make_unique<ControlsDialog>();
        // If this fails, the test body is skipped but TearDown still runs, which is why it checks
        // both the pointer and the window handle.
        ASSERT_TRUE(m_dlg->Create(IDD_CONTROLS_TEST, nullptr));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (m_dlg && m_dlg->GetSafeHwnd()) m_dlg->DestroyWindow();
        m_dlg.reset();
        QApplication::processEvents();
    }
    std::unique_ptr<ControlsDialog> m_dlg;
};

TEST_P(QtTimeKeysTest, QtKeysGiveSameTextSelectionAndValues)
{
    const KeysCase& c = GetParam();
    CTimeCtrl* ctl = TimeControlOf(*m_dlg, c.control);
    ctl->SetTime(c.initial);
    // Must follow SetTime, because the field records exist only once a time has been loaded. With
    // a maximum of 23, typing 24 restarts the entry and leaves 4.
    if (c.frameMax) ctl->m_pFramesField->SetMax(c.frameMax);
    QWidget* widget = g_presentation->WidgetOf(ctl);
    ASSERT_NE(widget, nullptr);
    auto* line = qobject_cast<QLineEdit*>(widget);
    ASSERT_NE(line, nullptr);

    AfxUserSetFocus(ctl);
    QApplication::processEvents();
    for (const ScriptKey& k : ParseKeyScript(c.keys)) SendKey(widget, k);

    CString text;
    ctl->GetWindowText(text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(line->text().toStdString(), c.text);
    int s = 0, e = 0;
    ctl->GetSel(s, e);
    EXPECT_EQ(std::make_pair(s, e), c.sel);
    // QLineEdit gives a start and the selected text, so the end is start plus length: hours give 0
    // + 3, compared as {0, 3}. Without a selection the start is -1, which matches no expected
    // pair.
    EXPECT_EQ(
        std::make_pair(line->selectionStart(), line->selectionStart() + static_cast<int>(line->selectedText().size())),
        c.sel);
    EXPECT_EQ(ctl->m_hours, c.values.h);
    EXPECT_EQ(ctl->m_minutes, c.values.m);
    EXPECT_EQ(ctl->m_seconds, c.values.s);
    EXPECT_EQ(ctl->m_frames, c.values.f);
}

INSTANTIATE_TEST_SUITE_P(Sequences, QtTimeKeysTest, ::testing::ValuesIn(TimeKeyCases()),
                         [](const ::testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Qt reads this variable while QApplication is constructed, so it has to be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtPresentation presentation;
    // Installed before the tests create their windows and uninstalled while both the presentation
    // and the application still exist.
    presentation.Install();
    g_presentation = &presentation;
    int result = RUN_ALL_TESTS();
    g_presentation = nullptr;
    presentation.Uninstall();
    return result;
}
