// The YWQZ9 window's Status, Moving Picture and Video pages against the simulated instrument:
// what they show, what their edits make Apply send, and the commands their buttons send at once.
#include <functional>
#include <string>

#include "editor/hd/YWQZ9View.h"
#include "ywqz9_fixture.h"

namespace {
class YWQZ9PagesTest : public YWQZ9Test {
public:
    CYWQZ9View* OpenView(int slot = kSlot)
    {
        Open(slot);
        return dynamic_cast<CYWQZ9View*>(View(slot));
    }
    CYWQZ9View* V() const { return dynamic_cast<CYWQZ9View*>(View()); }
    CWnd* Status(int id) const { return V()->m_statusPage.GetDlgItem(id); }
    CWnd* Picture(int id) const { return V()->m_picturePage.GetDlgItem(id); }
    CWnd* Video(int id) const { return V()->m_videoPage.GetDlgItem(id); }
    CWnd* Signal(int id) const { return V()->m_signalPage.GetDlgItem(id); }
    Lines Apply()
    {
        inst->ClearLog();
        drv.Click(V()->GetDlgItem(kModuleApplyId));
        return Settled();
    }
    int SpinPos(CWnd* spin) const
    {
        auto* s = dynamic_cast<CSpinButtonCtrl*>(spin);
        return s ? s->GetPos32() : -9999;
    }
};

Lines Framed(Lines settings)
{
    settings.insert(settings.begin(), YWQZ9Test::Select());
    return settings;
}
}  // namespace

// ---- Status --------------------------------------------------------------------------------------

TEST_F(YWQZ9PagesTest, TheStatusPageShowsWhatTheModuleReports)
{
    StartInstrument({Set("DIAG:YCRC", "12"), Set("OUTP1:STAN", "HD1080_25P")});
    ASSERT_NE(OpenView(), nullptr);
    const std::pair<int, const char*> shown[] = {
        {IDC_YST_TEMPERATURE, "41.5 C"},
        {IDC_YST_FPGA, "FPGA Ver 2.10"},
        {IDC_YST_PLL, "PLL Lock Jitter Low"},
        {IDC_YST_DDS, "DDS Lock"},
        {IDC_YST_Y_CRC, "Y CRC 12    YANC 0"},
        {IDC_YST_C_CRC, "C CRC 1    CANC 0"},
        {IDC_YST_OPERATION, "Generator"},
        {IDC_YST_INPUT, "None"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(Text(Status(id)), text) << id;
    EXPECT_FALSE(Status(IDC_YST_INPUT)->IsWindowEnabled());
    EXPECT_FALSE(Status(IDC_YST_INPUT_LABEL)->IsWindowEnabled());
    EXPECT_FALSE(Text(Status(IDC_YST_OUTPUT)).empty());
    EXPECT_FALSE(Text(Status(IDC_YST_MON4)).empty());
}

TEST_F(YWQZ9PagesTest, UpdateReadsTheStatusAgainAndClearCrcZeroesTheCounters)
{
    StartInstrument({Set("DIAG:YCRC", "7")});
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(Text(Status(IDC_YST_Y_CRC)), "Y CRC 7    YANC 0");

    inst->ClearLog();
    drv.Click(Status(IDC_YST_CLEAR_CRC));
    EXPECT_EQ(Settled(), (Lines{Select(), "DIAG:CLEA"}));
    EXPECT_EQ(Text(Status(IDC_YST_Y_CRC)), "Y:    0     YANC:    0");
    EXPECT_EQ(Text(Status(IDC_YST_C_CRC)), "C:    0     CANC:    0");

    // The module counts again; "Update" shows what it reports now, converter operation included.
    inst->SetState(kSlot, "DIAG:YCRC", "2");
    inst->SetState(kSlot, "OUTP1:SYNT:STATE", "CONV");
    inst->ClearLog();
    drv.Click(Status(IDC_YST_UPDATE));
    EXPECT_EQ(Settled(), (Lines{Select(), "DIAG:DAT?", "OUTP1:SYNT:STATE?", "OUTP1:CONV:STAT?"}));
    EXPECT_EQ(Text(Status(IDC_YST_Y_CRC)), "Y CRC 2    YANC 0");
    EXPECT_EQ(Text(Status(IDC_YST_OPERATION)), "Converter");
    EXPECT_TRUE(Status(IDC_YST_INPUT)->IsWindowEnabled());
    EXPECT_EQ(Text(Status(IDC_YST_INPUT)), "No Input Signal");
    EXPECT_TRUE(drv.Boxes().empty());
}

TEST_F(YWQZ9PagesTest, ClearCrcThatCouldNotBeSentKeepsTheCounters)
{
    StartInstrument({Set("DIAG:YCRC", "7")});
    ASSERT_NE(OpenView(), nullptr);
    Frame()->Disconnect();
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    drv.ExpectBox("Failed INST:SEL", IDOK);
    drv.Click(Status(IDC_YST_CLEAR_CRC));
    EXPECT_EQ(Text(Status(IDC_YST_Y_CRC)), "Y CRC 7    YANC 0");
    EXPECT_EQ(Text(Status(IDC_YST_C_CRC)), "C CRC 1    CANC 0");
}

// ---- Moving Picture ------------------------------------------------------------------------------

TEST_F(YWQZ9PagesTest, MovingPictureEditsAreRoundedCheckedAndSent)
{
    struct Row {
        int edit;
        const char* typed;
        const char* box;  // nullptr: accepted
        const char* sent;
        const char* shown;  // the edit's text afterwards
    };
    const Row rows[] = {
        {IDC_MP_HSTEP, "7", nullptr, "OUTP1:MOV:HOR 8", "7"},
        {IDC_MP_HSTEP, "6", nullptr, "OUTP1:MOV:HOR 8", "6"},
        {IDC_MP_HSTEP, "-6", nullptr, "OUTP1:MOV:HOR -8", "-6"},
        {IDC_MP_HSTEP, "254", "Horizontal step must be within\n-252 to 252.", nullptr, "0"},
        {IDC_MP_VSTEP, "254", nullptr, "OUTP1:MOV:VERT 254", "254"},
        {IDC_MP_VSTEP, "-3", nullptr, "OUTP1:MOV:VERT -4", "-3"},
        {IDC_MP_VSTEP, "255", "Vertical step must be within\n-255 to 255.", nullptr, "0"},
        {IDC_MP_PERIOD, "16.4", nullptr, "OUTP1:MOV:PER 16", "16.4"},
        {IDC_MP_PERIOD, "17", "Period must be within\n1 to 16.", nullptr, "1"},
    };
    StartInstrument({Set("OUTP1:MOV:HOR", "0"), Set("OUTP1:MOV:VERT", "0"), Set("OUTP1:MOV:PER", "1")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        ASSERT_NE(OpenView(), nullptr);
        drv.ChooseTab(&V()->m_tab, 2);
        if (row.box) drv.ExpectBox(row.box, IDOK, MB_ICONWARNING);
        // Typed at once (a paste), so the intermediate keys do not count.
        PasteOver(Picture(row.edit), row.typed);
        EXPECT_EQ(Text(Picture(row.edit)), row.shown);
        if (row.sent) {
            EXPECT_EQ(Apply(), Framed({row.sent}));
        } else {
            EXPECT_FALSE(Doc()->IsModified());
        }
        drv.CloseWindow(V()->GetParentFrame());
        for (const char* header : {"OUTP1:MOV:HOR", "OUTP1:MOV:VERT"}) inst->SetState(kSlot, header, "0");
        inst->SetState(kSlot, "OUTP1:MOV:PER", "1");
    }
    EXPECT_TRUE(inst->Errors().empty());
}

TEST_F(YWQZ9PagesTest, MovingPictureSpinsLeavingAndRandom)
{
    StartInstrument({Set("OUTP1:MOV:HOR", "8"), Set("OUTP1:MOV:VERT", "300"), Set("OUTP1:MOV:PER", "3"),
                     Set("OUTP1:MOV:RAND:STAT", "1")});
    ASSERT_NE(OpenView(), nullptr);
    // A stored vertical step beyond the module's reach is brought to 255 when the page opens.
    EXPECT_EQ(Text(Picture(IDC_MP_VSTEP)), "255");
    EXPECT_EQ(Doc()->m_moveVertical, 255);
    EXPECT_EQ(SpinPos(Picture(IDC_MP_HSTEP_SPIN)), 2);
    EXPECT_EQ(V()->m_picturePage.IsDlgButtonChecked(IDC_MP_RANDOM_ENABLE), (UINT)BST_CHECKED);
    drv.ChooseTab(&V()->m_tab, 2);
    drv.ClickSpin(Picture(IDC_MP_HSTEP_SPIN), true);
    EXPECT_EQ(Text(Picture(IDC_MP_HSTEP)), "12");
    drv.ClickSpin(Picture(IDC_MP_PERIOD_SPIN), false);
    EXPECT_EQ(Text(Picture(IDC_MP_PERIOD)), "2");
    drv.Click(Picture(IDC_MP_RANDOM_OFF));
    // Leaving an edit writes its value in its own form without a second report.
    PasteOver(Picture(IDC_MP_HSTEP), "13");
    drv.SetFocus(Picture(IDC_MP_PERIOD));
    EXPECT_EQ(Text(Picture(IDC_MP_HSTEP)), "12");
    EXPECT_EQ(Apply(), Framed({"OUTP1:MOV:HOR 12", "OUTP1:MOV:VERT 255", "OUTP1:MOV:PER 2", "OUTP1:MOV:RAND:STAT 0"}));
}

TEST_F(YWQZ9PagesTest, MovingPictureIsGreyedWhileAZoneplateIsSelected)
{
    StartInstrument({Set("OUTP1:SYNT:SIGN", "ZP_HSWEEP")});
    ASSERT_NE(OpenView(), nullptr);
    const int controls[] = {IDC_MP_HSTEP,         IDC_MP_VSTEP_SPIN, IDC_MP_PERIOD_LABEL,
                            IDC_MP_RANDOM_ENABLE, IDC_MP_RANDOM_OFF, IDC_MP_RANDOM_LABEL};
    for (int id : controls) EXPECT_FALSE(Picture(id)->IsWindowEnabled()) << id;
    drv.ChooseTab(&V()->m_tab, 1);
    Pick(Signal(IDC_YS_SIGNAL), "Multiburst");
    for (int id : controls) EXPECT_TRUE(Picture(id)->IsWindowEnabled()) << id;
    Pick(Signal(IDC_YS_SIGNAL), "Custom-1 Zoneplate");
    for (int id : controls) EXPECT_FALSE(Picture(id)->IsWindowEnabled()) << id;
}

// ---- Video ---------------------------------------------------------------------------------------

TEST_F(YWQZ9PagesTest, VideoChannelNamesFollowModeFormatAndStructure)
{
    struct Row {
        int mode, format, sample;
        const char* names;
    };
    const Row rows[] = {
        {2, 3, 0, "GBR"}, {2, 2, 0, "YCbCr"}, {5, 5, 4, "GBR"}, {5, 5, 2, "YCbCr"}, {3, 0, 1, "GBR"},
        {3, 0, 2, "YCbCr"}, {4, 0, 0, "GBR"}, {6, 2, 1, "XYZ"}, {0, 3, 0, "YCbCr"}, {7, 1, 1, "YCbCr"},
    };
    for (const Row& row : rows) {
        const char* names[3];
        CDlgYWQZ9Video::ChannelNames(row.mode, row.format, row.sample, names);
        EXPECT_EQ(std::string(names[0]) + names[1] + names[2], row.names) << row.mode << " " << row.format;
    }
}

TEST_F(YWQZ9PagesTest, VideoPageShowsSendsAndFollowsTheSignalPage)
{
    StartInstrument({Set("OUTP1:MOD", "MODE_3GA_2K"), Set("OUTP1:SAMP", "XYZ444_12B"), Set("OUTP1:VID:PB:STAT", "0"),
                     Set("OUTP1:VID:EFILTER:STAT", "1")});
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(Text(Video(IDC_YV_Y_LABEL)) + Text(Video(IDC_YV_CB_LABEL)) + Text(Video(IDC_YV_CR_LABEL)), "XYZ");
    EXPECT_EQ(V()->m_videoPage.IsDlgButtonChecked(IDC_YV_CB_OFF), (UINT)BST_CHECKED);
    EXPECT_EQ(V()->m_videoPage.IsDlgButtonChecked(IDC_YV_EDGE_ON), (UINT)BST_CHECKED);

    drv.ChooseTab(&V()->m_tab, 3);
    drv.Click(Video(IDC_YV_Y_OFF));
    drv.Click(Video(IDC_YV_CB_ON));
    drv.Click(Video(IDC_YV_CR_OFF));
    drv.Click(Video(IDC_YV_AV_ON));
    drv.Click(Video(IDC_YV_EDGE_OFF));
    // A structure chosen on the Signal page renames the channels and keeps the choices made here.
    drv.ChooseTab(&V()->m_tab, 1);
    Pick(Signal(IDC_YS_SAMPLE), "RGB 4:4:4 12 bits");
    EXPECT_EQ(Text(Video(IDC_YV_Y_LABEL)) + Text(Video(IDC_YV_CB_LABEL)) + Text(Video(IDC_YV_CR_LABEL)), "GBR");
    EXPECT_EQ(V()->m_videoPage.IsDlgButtonChecked(IDC_YV_Y_OFF), (UINT)BST_CHECKED);
    EXPECT_EQ(Apply(), Framed({"OUTP1:SAMP GBR444_12B", "OUTP1:VID:Y:STAT 0", "OUTP1:VID:PB:STAT 1",
                               "OUTP1:VID:PR:STAT 0", "OUTP1:VID:AVT:STAT 1", "OUTP1:VID:EFILter:STAT 0"}));

    // Converter operation greys the page; generator brings it back.
    drv.Click(Signal(IDC_YS_CONVERTER));
    EXPECT_FALSE(Video(IDC_YV_Y_ON)->IsWindowEnabled());
    EXPECT_FALSE(Video(IDC_YV_EDGE_LABEL)->IsWindowEnabled());
    drv.Click(Signal(IDC_YS_GENERATOR));
    EXPECT_TRUE(Video(IDC_YV_Y_ON)->IsWindowEnabled());
}
