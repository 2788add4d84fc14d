// The KU9 window end to end: read, edits, Apply, range boxes, the sync list and its bounds,
// keys, closing, instrument errors and the frame-reset relay.
#include <algorithm>
#include <chrono>
#include <clocale>
#include <functional>
#include <string>
#include <thread>

#include "editor/shell/Mirvane.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/SharedHandlers.h"
#include "ku9_fixture.h"

namespace {
// Runs a test under a decimal-comma locale where one is installed: rates such as "14.985" from
// the instrument must still be read with a point.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() : m_old(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "de_DE.UTF-8"); }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, m_old.c_str()); }

private:
    std::string m_old;
};

rk950sim::StateValue Cpu(const char* header, const char* value)
{
    return {0, header, value};
}
rk950sim::StateValue Ku9(const char* header, const char* value)
{
    return {1, header, value};
}
constexpr const char* kFr1 = "SENS:ROSC:FRAME1:FREQ";
constexpr const char* kFr2 = "SENS:ROSC:FRAME2:FREQ";
}  // namespace

TEST(AudioFrequencyList, MapsListedValuesToTheirPositionAndOthersToMinusOne)
{
    EXPECT_EQ(AudioFrequencyToIndex(-1), 0);
    EXPECT_EQ(AudioFrequencyToIndex(0), 1);
    EXPECT_EQ(AudioFrequencyToIndex(20000), 31);
    EXPECT_EQ(AudioFrequencyToIndex(1100), -1);
}

TEST_F(KU9Test, ReadAsksExactlyTheModulesQueriesAndOpensClean)
{
    StartInstrument({Ku9("OUTP:AUD:CHAN1:AMPL", "-60"), Ku9("OUTP:AUD:CHAN1:FREQ", "1000.000"),
                     Ku9("OUTP:AUD:CHAN3:FREQ", "440"), Ku9("OUTP:AUD:CHAN4:CLIC", "3"), Ku9("OUTP:AUD:NBIT", "20"),
                     Ku9("OUTP:AUD:SYNC", "FRAME_ONE"), Ku9("SENS:CORR:MDEL", "-1234"), Cpu(kFr1, "15"),
                     Cpu(kFr2, "0")});
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);

    Lines expected = {"INST:SEL \"KU9:1\""};
    for (int n = 1; n <= 8; ++n) {
        expected.push_back(FormatC("OUTP:AUD:CHAN%d:AMPL?;:OUTP:AUD:CHAN%d:FREQ?;:OUTP:AUD:CHAN%d:CLIC?", n, n, n));
    }
    expected.push_back("OUTP:AUD:NBIT?;SYNC?");
    expected.push_back("SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?");
    EXPECT_EQ(inst->Log(), expected);

    CKU9Doc* doc = Doc();
    EXPECT_EQ(doc->m_amplitude[0], -60);
    EXPECT_EQ(doc->m_frequency[0], 1000);
    EXPECT_EQ(doc->m_frequency[2], 440);
    EXPECT_EQ(doc->m_click[3], 3);
    EXPECT_EQ(doc->m_resolution, 20);
    EXPECT_EQ(doc->m_syncMode, 1);
    EXPECT_EQ(doc->m_audioDelay, -1234);
    EXPECT_TRUE(doc->m_frameReset1Present);
    EXPECT_FALSE(doc->m_frameReset2Present);

    // Shown as read, and nothing pending: the window opens clean with "Apply" disabled.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
    EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), "-1234");
    EXPECT_EQ(Text(Ctl(IDC_KU9_SYNC)), "Frame Reset1");
    EXPECT_EQ(view->IsDlgButtonChecked(IDC_KU9_RES20), (UINT)BST_CHECKED);
    EXPECT_EQ(dynamic_cast<CComboBox*>(PageCtl(view->m_freqPage, IDC_KU9_FREQ_FIRST))->GetCurSel(), 13);
    EXPECT_EQ(dynamic_cast<CComboBox*>(PageCtl(view->m_freqPage, IDC_KU9_FREQ_FIRST + 2))->GetCurSel(), -1);
    EXPECT_EQ(Text(PageCtl(view->m_ampPage, IDC_KU9_AMP_EDIT_FIRST)), "-60");
    EXPECT_EQ(dynamic_cast<CComboBox*>(PageCtl(view->m_clickPage, KU9ClickListId(3)))->GetCurSel(), 3);
    EXPECT_TRUE(view->m_freqPage.IsWindowVisible());
    EXPECT_FALSE(view->m_ampPage.IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), Ctl(kModuleOkId));
    EXPECT_EQ(drv.WaitCursorDepth(), 0);
    // The window keeps the size of its form: no sizing border, no maximize box.
    EXPECT_EQ(view->GetParentFrame()->GetStyle() & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(KU9Test, AnUnknownSyncKeywordKeepsTheWindowClosed)
{
    StartInstrument({Ku9("OUTP:AUD:SYNC", "FREE")});
    ASSERT_NE(OpenKU9(), nullptr);  // the editor is up; now the module answers in lower case
    drv.CloseWindow(View()->GetParentFrame());
    inst->ScriptReply(rk950sim::Match::Line("OUTP:AUD:NBIT?;SYNC?"), "24;frame_one");
    EXPECT_EQ(OpenKU9(), nullptr);
    EXPECT_EQ(Frame()->m_pSlotDoc[0], nullptr);
    EXPECT_TRUE(drv.IsCommandEnabled(ID_OPEN_SLOT1));
}

// Each row: what the user does on a freshly opened window, and the lines "Apply" sends.
TEST_F(KU9Test, PageEditsAreSentByApplyAsTheirCommands)
{
    StartInstrument({Cpu(kFr1, "25"), Cpu(kFr2, "0")});
    struct Row {
        const char* what;
        std::function<void(KU9Test&, CKU9View&)> edit;
        Lines sent;
    };
    const std::vector<Row> rows = {
        {"a refused amplitude: the stored value is put back",
         [](KU9Test& t, CKU9View& v) {
             t.drv.ExpectBox("Amplitude must be within\n-60 to 0 [dBFS]", IDOK, MB_ICONWARNING);
             t.Retype(v.m_ampPage.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST), "1");
         },
         {"OUTP:AUD:CHAN1:AMPL -20"}},
        {"frequency 3 to 1.2 kHz",
         [](KU9Test& t, CKU9View& v) { t.Pick(v.m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST + 2), "1.2 kHz"); },
         {"OUTP:AUD:CHAN3:FREQ 1200"}},
        {"frequency 1 inactive, 8 silence",
         [](KU9Test& t, CKU9View& v) {
             t.Pick(v.m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST), "Inactive");
             t.Pick(v.m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST + 7), "Silence");
         },
         {"OUTP:AUD:CHAN1:FREQ -1", "OUTP:AUD:CHAN8:FREQ 0"}},
        {"amplitude 2 typed",
         [](KU9Test& t, CKU9View& v) { t.Retype(v.m_ampPage.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST + 1), "-35"); },
         {"OUTP:AUD:CHAN2:AMPL -35"}},
        {"amplitude 4 one step up",
         [](KU9Test& t, CKU9View& v) { t.drv.ClickSpin(v.m_ampPage.GetDlgItem(IDC_KU9_AMP_SPIN_FIRST + 3), true); },
         {"OUTP:AUD:CHAN4:AMPL -19"}},
        {"click 5 to 3 Sec",
         [](KU9Test& t, CKU9View& v) { t.Pick(v.m_clickPage.GetDlgItem(KU9ClickListId(4)), "3 Sec"); },
         {"OUTP:AUD:CHAN5:CLIC 3"}},
        {"20 bits", [](KU9Test& t, CKU9View& v) { t.drv.Click(&v, IDC_KU9_RES20); }, {"OUTP:AUD:NBIT 20"}},
        {"24 bits clicked again",
         [](KU9Test& t, CKU9View& v) { t.drv.Click(&v, IDC_KU9_RES24); },
         {"OUTP:AUD:NBIT 24"}},
        {"frame reset 1 with a delay",
         [](KU9Test& t, CKU9View& v) {
             t.Pick(v.GetDlgItem(IDC_KU9_SYNC), "Frame Reset1");
             t.Retype(v.GetDlgItem(IDC_KU9_DELAY), "1500");
         },
         {"OUTP:AUD:SYNC FRAME_ONE", "SENS:CORR:MDEL 1500"}},
        {"a delay, then free run: the delay is dropped",
         [](KU9Test& t, CKU9View& v) {
             t.Pick(v.GetDlgItem(IDC_KU9_SYNC), "Frame Reset1");
             t.Retype(v.GetDlgItem(IDC_KU9_DELAY), "-200");
             t.Pick(v.GetDlgItem(IDC_KU9_SYNC), "Free Run");
         },
         {"OUTP:AUD:SYNC FREE"}},
        {"channels in page order",
         [](KU9Test& t, CKU9View& v) {
             t.Pick(v.m_clickPage.GetDlgItem(KU9ClickListId(0)), "1 Sec");
             t.Pick(v.m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST), "50 Hz");
             t.Retype(v.m_ampPage.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST), "-6");
         },
         {"OUTP:AUD:CHAN1:AMPL -6", "OUTP:AUD:CHAN1:FREQ 50", "OUTP:AUD:CHAN1:CLIC 1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CKU9View* view = OpenKU9();
        ASSERT_NE(view, nullptr);
        row.edit(*this, *view);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Apply(), Framed(row.sent));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
        EXPECT_EQ(StatusText(), "Ready");
        drv.Click(view, kModuleOkId);  // clean: closes without a question
        EXPECT_EQ(Frame()->m_pSlotDoc[0], nullptr);
    }
}

TEST_F(KU9Test, LinkToCh1CopiesChannel1AndFollowsItOnEveryPage)
{
    StartInstrument();
    struct Row {
        const char* page;
        std::function<CDialog&(CKU9View&)> pick;
        std::function<void(KU9Test&, CDialog&, const char*)> setChannel1;
        int channel3Control;
        const char* copied;  // channel 1's value when the box is checked (channel 3 holds another)
        Lines copiedSent;
        const char* followed;  // a later value of channel 1
        Lines followedSent;
    };
    const std::vector<Row> rows = {
        {"Frequency",
         [](CKU9View& v) -> CDialog& { return v.m_freqPage; },
         [](KU9Test& t, CDialog& p, const char* v) { t.Pick(p.GetDlgItem(IDC_KU9_FREQ_FIRST), v); },
         IDC_KU9_FREQ_FIRST + 2,
         "2.4 kHz",
         {"OUTP:AUD:CHAN1:FREQ 2400", "OUTP:AUD:CHAN3:FREQ 2400"},
         "500 Hz",
         {"OUTP:AUD:CHAN1:FREQ 500", "OUTP:AUD:CHAN3:FREQ 500"}},
        {"Amplitude",
         [](CKU9View& v) -> CDialog& { return v.m_ampPage; },
         [](KU9Test& t, CDialog& p, const char* v) { t.Retype(p.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST), v); },
         IDC_KU9_AMP_EDIT_FIRST + 2,
         "-12",
         {"OUTP:AUD:CHAN1:AMPL -12", "OUTP:AUD:CHAN3:AMPL -12"},
         "-30",
         {"OUTP:AUD:CHAN1:AMPL -30", "OUTP:AUD:CHAN3:AMPL -30"}},
        {"Audio Click",
         [](CKU9View& v) -> CDialog& { return v.m_clickPage; },
         [](KU9Test& t, CDialog& p, const char* v) { t.Pick(p.GetDlgItem(KU9ClickListId(0)), v); },
         KU9ClickListId(2),
         "4 Sec",
         {"OUTP:AUD:CHAN1:CLIC 4", "OUTP:AUD:CHAN3:CLIC 4"},
         "2 Sec",
         {"OUTP:AUD:CHAN1:CLIC 2", "OUTP:AUD:CHAN3:CLIC 2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        CKU9View* view = OpenKU9();
        ASSERT_NE(view, nullptr);
        CDialog& page = row.pick(*view);
        CWnd* box = page.GetDlgItem(KU9LinkBoxId(2));
        ASSERT_NE(box, nullptr);
        for (int k = 1; k < 8; ++k) {
            EXPECT_EQ(page.IsDlgButtonChecked(KU9LinkBoxId(k)), (UINT)BST_UNCHECKED);
            EXPECT_EQ(Text(page.GetDlgItem(KU9LinkBoxId(k))), "Link to Ch1");
        }
        row.setChannel1(*this, page, row.copied);
        EXPECT_NE(Text(page.GetDlgItem(row.channel3Control)), row.copied);
        drv.Click(box);  // linking copies channel 1 at once
        EXPECT_FALSE(page.GetDlgItem(row.channel3Control)->IsWindowEnabled());
        EXPECT_EQ(Text(page.GetDlgItem(row.channel3Control)), row.copied);
        EXPECT_EQ(Apply(), Framed(row.copiedSent));
        row.setChannel1(*this, page, row.followed);  // and follows it from then on
        EXPECT_EQ(Text(page.GetDlgItem(row.channel3Control)), row.followed);
        EXPECT_EQ(Apply(), Framed(row.followedSent));
        drv.Click(box);  // unlinked: the channel is its own again
        EXPECT_TRUE(page.GetDlgItem(row.channel3Control)->IsWindowEnabled());
        drv.Click(view, kModuleOkId);
    }
}

// Channel 1 with a linked channel too: the linked channel's report must not read channel 1's
// refused text back over the value put back.
TEST_F(KU9Test, AmplitudeOutOfRangeShowsTheBoxAndPutsThePreviousValueBack)
{
    struct Row {
        int channel;
        int linked;  // channel linked to channel 1 first, -1 for none
    };
    StartInstrument();
    for (const Row row : {Row{1, -1}, Row{0, 2}}) {
        SCOPED_TRACE(row.channel);
        CKU9View* view = OpenKU9();
        ASSERT_NE(view, nullptr);
        CDialog& page = view->m_ampPage;
        if (row.linked >= 0) drv.Click(page.GetDlgItem(KU9LinkBoxId(row.linked)));
        drv.ExpectBox("Amplitude must be within\n-60 to 0 [dBFS]", IDOK, MB_ICONWARNING);
        CWnd* edit = page.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST + row.channel);
        Retype(edit, "-70");  // "-", "-7", then "-70" is refused
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Text(edit), "-7");
        EXPECT_EQ(Doc()->m_amplitude[row.channel], -7);
        if (row.linked >= 0) {
            EXPECT_EQ(Text(page.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST + row.linked)), "-7");
            EXPECT_EQ(Doc()->m_amplitude[row.linked], -7);
        }
        EXPECT_EQ(CWnd::GetFocus(), edit);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());
        drv.ExpectBox("Apply changes to KU9?", IDNO, MB_ICONWARNING);
        drv.Click(view, kModuleCancelId);
    }
}

// The bounds of the audio timing by the chosen frame reset's rate, and the box and clamp when
// a typed delay leaves them.
TEST_F(KU9Test, DelayBoundsFollowTheFrameResetRate)
{
    DecimalCommaLocale locale;
    struct Row {
        const char* rate;
        const char* typed;
        int min, max;
        const char* shown;
    };
    const std::vector<Row> rows = {
        {"15", "70000", -66666, 66666, "66666"},      {"14.985", "-70000", -66733, 66733, "-66733"},
        {"25", "66800", -66733, 66733, "66733"},      {"6.25", "159998", -159997, 159997, "159997"},
        {"5", "-160001", -160000, 160000, "-160000"},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rate);
        if (first) {
            StartInstrument({Cpu(kFr1, row.rate), Cpu(kFr2, "0"), Ku9("OUTP:AUD:SYNC", "FRAME_ONE")});
            first = false;
        } else {
            inst->SetState(0, kFr1, row.rate);
        }
        CKU9View* view = OpenKU9();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->m_delayMin, row.min);
        EXPECT_EQ(view->m_delayMax, row.max);
        drv.ExpectBox(FormatC("Audio delay must be within\n%d to %d [usec]", row.min, row.max).c_str(), IDOK,
                      MB_ICONWARNING);
        Retype(Ctl(IDC_KU9_DELAY), row.typed);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), row.shown);
        EXPECT_EQ(Doc()->m_audioDelay, std::atoi(row.shown));
        EXPECT_EQ(CWnd::GetFocus(), Ctl(IDC_KU9_DELAY));
        Doc()->SetModifiedFlag(FALSE);
        drv.Click(view, kModuleOkId);
    }
}

// The sync list holds "Free Run" and the frame resets present; a mode whose reset is absent
// shows as free run and is not sent; in free run the timing is disabled and never judged.
TEST_F(KU9Test, SyncListFollowsTheFrameResetsPresent)
{
    struct Row {
        const char* fr1;
        const char* fr2;
        const char* sync;
        Lines entries;
        const char* shown;
        bool timingEnabled;
        int docMode;
    };
    const std::vector<Row> rows = {
        {"0", "0", "FREE", {"Free Run"}, "Free Run", false, 0},
        {"15", "0", "FRAME_ONE", {"Free Run", "Frame Reset1"}, "Frame Reset1", true, 1},
        {"0", "6.25", "FRAME_TWO", {"Free Run", "Frame Reset2"}, "Frame Reset2", true, 2},
        {"29.97", "5", "FRAME_TWO", {"Free Run", "Frame Reset1", "Frame Reset2"}, "Frame Reset2", true, 2},
        {"0", "25", "FRAME_ONE", {"Free Run", "Frame Reset2"}, "Free Run", false, 1},
    };
    bool first = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fr1) + "/" + row.fr2 + " " + row.sync);
        std::vector<rk950sim::StateValue> state = {Cpu(kFr1, row.fr1), Cpu(kFr2, row.fr2),
                                                   Ku9("OUTP:AUD:SYNC", row.sync), Ku9("SENS:CORR:MDEL", "90000")};
        if (first) {
            StartInstrument(state);
            first = false;
        } else {
            for (const auto& v : state) inst->SetState(v.slot, v.header, v.value);
        }
        CKU9View* view = OpenKU9();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(ComboTexts(IDC_KU9_SYNC), row.entries);
        EXPECT_EQ(Text(Ctl(IDC_KU9_SYNC)), row.shown);
        for (int id : {IDC_KU9_DELAY, IDC_KU9_DELAY_LABEL, IDC_KU9_DELAY_UNIT}) {
            EXPECT_EQ(Ctl(id)->IsWindowEnabled() != FALSE, row.timingEnabled) << id;
        }
        // A delay beyond the shown reset's bounds (or in free run) does not open the window
        // modified, and brings no box.
        EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), "90000");
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(Doc()->m_syncMode, row.docMode);
        EXPECT_FALSE(Doc()->m_syncModeDirty);
        EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
        drv.Click(view, kModuleOkId);
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(KU9Test, SwitchingToANarrowerResetClampsTheShownDelay)
{
    StartInstrument(
        {Cpu(kFr1, "5"), Cpu(kFr2, "15"), Ku9("OUTP:AUD:SYNC", "FRAME_ONE"), Ku9("SENS:CORR:MDEL", "100000")});
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    Pick(Ctl(IDC_KU9_SYNC), "Free Run");
    EXPECT_FALSE(Ctl(IDC_KU9_DELAY)->IsWindowEnabled());
    EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), "100000");
    Pick(Ctl(IDC_KU9_SYNC), "Frame Reset2");
    EXPECT_TRUE(Ctl(IDC_KU9_DELAY)->IsWindowEnabled());
    EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), "66666");
    EXPECT_EQ(Apply(), Framed({"OUTP:AUD:SYNC FRAME_TWO", "SENS:CORR:MDEL 66666"}));
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(KU9Test, EnterAndEscapeOnTheViewAndOnThePages)
{
    StartInstrument({Cpu(kFr1, "25"), Ku9("OUTP:AUD:SYNC", "FRAME_ONE")});
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    CWnd* amp = view->m_ampPage.GetDlgItem(IDC_KU9_AMP_EDIT_FIRST);
    CWnd* freq = view->m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST);

    // On a page neither key ends the page nor reaches the view's buttons.
    drv.ChooseTab(&view->m_tab, 1);
    Retype(amp, "-3");
    drv.PressKey(VK_RETURN);
    drv.PressKey(VK_ESCAPE);
    EXPECT_TRUE(view->m_ampPage.IsWindowVisible());
    EXPECT_EQ(Text(amp), "-3");
    drv.ChooseTab(&view->m_tab, 0);
    drv.SetFocus(freq);
    drv.PressKey(VK_ESCAPE);
    drv.PressKey(VK_RETURN);
    EXPECT_TRUE(view->m_freqPage.IsWindowVisible());

    // Return in the audio timing, and Escape anywhere on the form, do nothing.
    Retype(Ctl(IDC_KU9_DELAY), "250");
    drv.PressKey(VK_RETURN);
    drv.SetFocus(Ctl(IDC_KU9_SYNC));
    drv.PressKey(VK_ESCAPE);
    EXPECT_EQ(Frame()->m_pSlotDoc[0], Doc());
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(drv.Boxes().empty());

    // Return on another control of the form presses the default button "OK".
    drv.ExpectBox("Apply changes to KU9?", IDNO, MB_ICONWARNING);
    drv.PressKey(VK_RETURN);
    EXPECT_EQ(Frame()->m_pSlotDoc[0], nullptr);
}

// Closing a modified window asks the module's question, from "OK", "Cancel" or the close box.
TEST_F(KU9Test, ClosingAModifiedWindowAsksWhetherToApply)
{
    StartInstrument();
    struct Row {
        const char* how;
        int answer;
        bool closed;
        Lines sent;
    };
    const Lines withChange = Framed({"OUTP:AUD:CHAN6:CLIC 2"});
    const std::vector<Row> rows = {
        {"ok", IDYES, true, withChange},        {"ok", IDNO, true, {}},        {"ok", IDCANCEL, false, {}},
        {"cancel", IDYES, true, withChange},    {"cancel", IDNO, true, {}},    {"cancel", IDCANCEL, false, {}},
        {"close box", IDYES, true, withChange}, {"close box", IDNO, true, {}}, {"close box", IDCANCEL, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.how) + " " + std::to_string(row.answer));
        inst->SetState(1, "OUTP:AUD:CHAN6:CLIC", "0");
        CKU9View* view = Doc() ? View() : OpenKU9();
        ASSERT_NE(view, nullptr);
        Pick(view->m_clickPage.GetDlgItem(KU9ClickListId(5)), "2 Sec");
        inst->ClearLog();
        drv.ExpectBox("Apply changes to KU9?", row.answer, MB_ICONWARNING, MB_YESNOCANCEL);
        if (std::string(row.how) == "ok") {
            drv.Click(view, kModuleOkId);
        } else if (std::string(row.how) == "cancel") {
            drv.Click(view, kModuleCancelId);
        } else {
            drv.CloseWindow(view->GetParentFrame());
        }
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(inst->Log(), row.sent);
        EXPECT_EQ(Frame()->m_pSlotDoc[0] == nullptr, row.closed);
        if (!row.closed) {
            EXPECT_TRUE(Doc()->IsModified());
            EXPECT_TRUE(Doc()->m_clickDirty[5]);
        }
    }
}

TEST_F(KU9Test, TheDiscardingCloseDropsChangesWithoutAsking)
{
    StartInstrument();
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    drv.Click(view, IDC_KU9_RES20);
    inst->ClearLog();
    DiscardAndCloseViewFrame(view);
    EXPECT_EQ(Frame()->m_pSlotDoc[0], nullptr);
    EXPECT_TRUE(inst->Log().empty());
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(KU9Test, AnInstrumentErrorAfterSendingIsShownAndTheWindowIsClean)
{
    StartInstrument();
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    drv.Click(view, IDC_KU9_RES20);
    inst->PushError("-222,\"Data out of range\"");
    drv.ExpectBox("Command send error!\n-222,\"Data out of range\"", IDOK, MB_ICONERROR, MB_OK);
    EXPECT_EQ(Apply(), Framed({"OUTP:AUD:NBIT 20"}));
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Doc()->m_resolutionDirty);
    EXPECT_EQ(StatusText(), "Ready");
}

// The link answers an empty line when a read fails; neither it nor any reply without an error
// number tells that the settings arrived.
TEST_F(KU9Test, AnErrorReplyWithoutANumberFailsTheSend)
{
    StartInstrument();
    for (const char* reply : {"", "busy"}) {
        SCOPED_TRACE(reply);
        CKU9View* view = Doc() ? View() : OpenKU9();
        ASSERT_NE(view, nullptr);
        drv.Click(view, IDC_KU9_RES20);
        const int rule = inst->ScriptReply(rk950sim::Match::Line("SYST:ERR?"), reply);
        EXPECT_EQ(Apply(), Framed({"OUTP:AUD:NBIT 20"}));
        inst->RemoveRule(rule);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_NE(StatusText(), "Ready");
        EXPECT_FALSE(Ctl(kModuleApplyId)->IsWindowEnabled());
    }
    EXPECT_TRUE(drv.Boxes().empty());
}

// Settings that went out on a connection the instrument then closed or reset (as a restart
// does) may never have been carried out: no error query on a new connection vouches for them.
// The send fails with the link's one box, the window keeps them to send, and they reach the
// instrument when the window is closed with Yes.
TEST_F(KU9Test, SettingsSentOnAConnectionTheInstrumentDroppedStayToBeSent)
{
    StartInstrument();
    // The instrument ends the connection when the completion query comes: in order, or by a reset.
    auto dropAtCompletion = [](bool reset) {
        return [reset](KU9Test& t) {
            rk950sim::Rule drop;
            drop.match = rk950sim::Match::Line("*OPC?");
            drop.action = rk950sim::Rule::Action::Close;
            drop.reset = reset;
            drop.times = 1;
            t.inst->AddRule(drop);
        };
    };
    const struct {
        const char* what;
        std::function<void(KU9Test&)> fault;
    } rows[] = {
        {"closed when the completion query comes", dropAtCompletion(false)},
        {"reset when the completion query comes", dropAtCompletion(true)},
        {"restarted before Apply",
         [](KU9Test& t) {
             t.inst->Stop();
             ASSERT_TRUE(t.inst->Start());
         }},
        // The rest of the send does not go on on a new connection, where its check would pass.
        {"the setting's own send fails", [](KU9Test&) { SetSendFailsForTest("OUTP:AUD:NBIT 20"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        inst->SetState(1, "OUTP:AUD:NBIT", "24");
        CKU9View* view = OpenKU9();
        ASSERT_NE(view, nullptr);
        drv.Click(view, IDC_KU9_RES20);
        row.fault(*this);
        drv.ExpectBox("Connection closed by foreign host.", IDOK, MB_ICONERROR);
        const Lines sent = Apply();
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "SYST:ERR?"), 0);
        EXPECT_FALSE(SendFaultPendingForTest());
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(Doc()->m_resolutionDirty);
        EXPECT_NE(StatusText(), "Ready");

        // Whatever went out on the dropped connection has been taken in once the instrument has
        // seen it end.
        for (int i = 0; i < 200 && inst->OpenConnections() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        inst->ClearLog();
        drv.ExpectBox("Apply changes to KU9?", IDYES, MB_ICONWARNING, MB_YESNOCANCEL);
        drv.CloseWindow(View()->GetParentFrame());
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(Frame()->m_pSlotDoc[0], nullptr);
        EXPECT_EQ(inst->Log(), Framed({"OUTP:AUD:NBIT 20"}));
        EXPECT_EQ(inst->State(1, "OUTP:AUD:NBIT"), "20");
    }
}

// A frame-reset change posted while a send waits for the instrument reaches the window only
// after that send has returned.
TEST_F(KU9Test, ARelayedFrameResetChangeWaitsForTheSendInProgress)
{
    StartInstrument({Cpu(kFr1, "25"), Cpu(kFr2, "0"), Ku9("OUTP:AUD:SYNC", "FRAME_ONE")});
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    drv.Click(view, IDC_KU9_RES20);
    inst->SetState(0, kFr2, "15");
    inst->DelayReply(rk950sim::Match::Line("*OPC?"), std::chrono::milliseconds(200));
    inst->ClearLog();

    // Another module's send would post this; here it arrives while "*OPC?" is unanswered.
    HWND frame = Frame()->GetSafeHwnd();
    std::thread poster([this, frame] {
        if (inst->WaitForLog(3, std::chrono::milliseconds(5000))) ::PostMessage(frame, WM_FRAME_RESET_CHANGED, 0, 0);
    });
    drv.Click(view, kModuleApplyId);
    poster.join();
    EXPECT_EQ(inst->Log(), Framed({"OUTP:AUD:NBIT 20"}));  // nothing of the re-read in between
    EXPECT_EQ(ComboTexts(IDC_KU9_SYNC), (Lines{"Free Run", "Frame Reset1"}));

    inst->ClearLog();
    drv.Pump();
    EXPECT_EQ(inst->Log(), (Lines{"INST:SEL \"KU9:1\"", "OUTP:AUD:SYNC?",
                                  "SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?"}));
    EXPECT_EQ(ComboTexts(IDC_KU9_SYNC), (Lines{"Free Run", "Frame Reset1", "Frame Reset2"}));
    EXPECT_FALSE(Doc()->IsModified());
}

// What the re-read after a frame-reset change does to the sync settings the window holds.
TEST_F(KU9Test, FrameResetChangeKeepsPendingChangesAndClampsTheShownDelay)
{
    StartInstrument(
        {Cpu(kFr1, "5"), Cpu(kFr2, "0"), Ku9("OUTP:AUD:SYNC", "FRAME_ONE"), Ku9("SENS:CORR:MDEL", "100000")});
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);

    // Unchanged settings: the rate moves to 15 Hz and the shown delay is pulled in.
    inst->SetState(0, kFr1, "15");
    view->SendMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    EXPECT_EQ(view->m_delayMax, 66666);
    EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), "66666");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Apply(), Framed({"SENS:CORR:MDEL 66666"}));

    // A pending mode and delay survive a re-read that brings other values.
    Pick(Ctl(IDC_KU9_SYNC), "Free Run");
    Pick(Ctl(IDC_KU9_SYNC), "Frame Reset1");
    Retype(Ctl(IDC_KU9_DELAY), "1500");
    inst->SetState(1, "SENS:CORR:MDEL", "-4000");
    inst->SetState(1, "OUTP:AUD:SYNC", "FREE");
    view->SendMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    EXPECT_EQ(Doc()->m_audioDelay, 1500);
    EXPECT_EQ(Doc()->m_syncMode, 1);
    EXPECT_EQ(Text(Ctl(IDC_KU9_SYNC)), "Frame Reset1");
    EXPECT_EQ(Apply(), Framed({"OUTP:AUD:SYNC FRAME_ONE", "SENS:CORR:MDEL 1500"}));

    // In free run nothing is judged: the delay stays as shown and the window clean.
    Pick(Ctl(IDC_KU9_SYNC), "Free Run");
    EXPECT_EQ(Apply(), Framed({"OUTP:AUD:SYNC FREE"}));
    inst->SetState(0, kFr1, "0");
    view->SendMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    EXPECT_EQ(ComboTexts(IDC_KU9_SYNC), (Lines{"Free Run"}));
    EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), "1500");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(KU9Test, ADocumentDeletedBeforeItsOpenReleasesNoSlot)
{
    StartInstrument();
    ASSERT_NE(OpenKU9(), nullptr);
    CDocument* open = Frame()->m_pSlotDoc[0];
    delete new CKU9Doc;  // never opened: it holds no slot
    EXPECT_EQ(Frame()->m_pSlotDoc[0], open);
    for (int i = 1; i < kSlotCount; ++i) EXPECT_EQ(Frame()->m_pSlotDoc[i], nullptr);
}

TEST_F(KU9Test, ASyncListThatCannotHoldItsEntriesIsReported)
{
    StartInstrument({Cpu(kFr1, "25"), Cpu(kFr2, "15")});
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    drv.ExpectBox("Insufficient memory!\nCan not continue.", IDOK, MB_ICONERROR);
    CComboBox::FailAllocationAfter(3);  // room reserved, "Free Run" added, then no more room
    view->SendMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    CComboBox::FailAllocationAfter(0);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
    EXPECT_EQ(ComboTexts(IDC_KU9_SYNC), (Lines{"Free Run"}));
}

// The setters judge their ranges themselves; the view shows what they report.
TEST_F(KU9Test, SetterRangeErrorsKeepTheStoredValueAndLeaveTheWindowModified)
{
    StartInstrument();
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    CKU9Doc* doc = Doc();

    drv.ExpectBox("Amplitude must be within\n-60 to 0 [dBFS]", IDOK, MB_ICONWARNING);
    doc->SetAmplitude(2, 1);
    EXPECT_EQ(doc->m_amplitude[2], -20);
    EXPECT_FALSE(doc->m_amplitudeDirty[2]);
    EXPECT_EQ(view->m_ampPage.m_text[2], CString("-20"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(Ctl(kModuleApplyId)->IsWindowEnabled());

    drv.ExpectBox("Audio delay must be within\n-160000 to 160000 [usec]", IDOK, MB_ICONWARNING);
    doc->SetAudioDelay(160001);
    EXPECT_EQ(doc->m_audioDelay, 0);
    EXPECT_FALSE(doc->m_audioDelayDirty);
    EXPECT_EQ(Text(Ctl(IDC_KU9_DELAY)), "0");
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);

    doc->SetAmplitude(2, -60);
    doc->SetAudioDelay(-160000);
    EXPECT_EQ(doc->m_amplitude[2], -60);
    EXPECT_EQ(doc->m_audioDelay, -160000);
    EXPECT_EQ(Apply(), Framed({"OUTP:AUD:CHAN3:AMPL -60", "SENS:CORR:MDEL -160000"}));
}

// Closing the main window asks each modified window first; Cancel keeps the program running.
TEST_F(KU9Test, ClosingTheMainWindowAsksTheModifiedKU9Window)
{
    StartInstrument();
    CKU9View* view = OpenKU9();
    ASSERT_NE(view, nullptr);
    drv.Click(view, IDC_KU9_RES20);
    inst->ClearLog();

    drv.ExpectBox("Apply changes to KU9?", IDCANCEL, MB_ICONWARNING);
    drv.CloseWindow(Frame());
    EXPECT_FALSE(drv.MainWindowGone(theApp));
    EXPECT_EQ(View(), view);

    drv.ExpectBox("Apply changes to KU9?", IDYES, MB_ICONWARNING);
    drv.CloseWindow(Frame());
    EXPECT_TRUE(drv.MainWindowGone(theApp));
    EXPECT_EQ(inst->Log(), Framed({"OUTP:AUD:NBIT 20"}));
}

// Apply disables itself once it has sent. Reached by Tab and pressed with Return, or clicked, it
// hands the focus on in Tab order (the first page's first list) and the default frame goes back
// to "OK": Tab and Shift+Tab go on moving, and Return presses the button that shows the frame.
class KU9KeysTest : public KU9Test {
public:
    KU9KeysTest() { subnet = "127.0.53."; }
};

TEST_F(KU9KeysTest, TabAndReturnActAfterApplyDisabledItself)
{
    StartInstrument();
    auto framed = [this] {
        std::string ids;
        for (int id : {kModuleOkId, kModuleCancelId, kModuleApplyId})
            if ((Ctl(id)->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                ids += (ids.empty() ? "" : " ") + std::to_string(id);
        return ids;
    };
    const struct Way {
        const char* how;
        const char* pick;
        const char* sent;
    } ways[] = {{"tab and return", "1.2 kHz", "OUTP:AUD:CHAN3:FREQ 1200"},
                {"click", "1.5 kHz", "OUTP:AUD:CHAN3:FREQ 1500"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        CKU9View* view = OpenKU9();
        ASSERT_NE(view, nullptr);
        CWnd* apply = Ctl(kModuleApplyId);
        CWnd* freq1 = view->m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST);
        Pick(view->m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST + 2), way.pick);
        inst->ClearLog();
        if (std::string(way.how) == "click")
            drv.Click(apply);
        else {
            drv.SetFocus(Ctl(kModuleCancelId));
            drv.PressKey(VK_TAB);
            ASSERT_EQ(CWnd::GetFocus(), apply);
            EXPECT_EQ(framed(), std::to_string(kModuleApplyId));
            drv.PressKey(VK_RETURN);
        }
        EXPECT_EQ(inst->Log(), Framed({way.sent}));
        EXPECT_FALSE(apply->IsWindowEnabled());
        EXPECT_EQ(CWnd::GetFocus(), freq1);
        EXPECT_EQ(framed(), std::to_string(kModuleOkId));

        drv.PressKey(VK_TAB);
        EXPECT_EQ(CWnd::GetFocus(), view->m_freqPage.GetDlgItem(IDC_KU9_FREQ_FIRST + 1));
        drv.PressKey(VK_TAB, true);
        drv.PressKey(VK_TAB, true);  // past the disabled Apply
        ASSERT_EQ(CWnd::GetFocus(), Ctl(kModuleCancelId));
        EXPECT_EQ(framed(), std::to_string(kModuleCancelId));
        drv.PressKey(VK_RETURN);
        EXPECT_EQ(Doc(), nullptr) << "Return on \"Cancel\" closes the window";
    }
}
