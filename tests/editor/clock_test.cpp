// HD clock families: the standard lists and the queries of the other modules' outputs.
#include "editor/digital/YJQB9Doc.h"
#include "editor/timing/NAV9VideoDoc.h"
#include "editor_fixture.h"

// The two lookups keep separate lists, so one standard can have a family in one and
// HDCLOCK_UNKNOWN in the other: HD1035_60I is known only to the general lookup, HD1080_50P only to
// the YKUZ9 one. Matching is by exact case, and an SD name such as PAL gives HDCLOCK_UNKNOWN in
// both.
TEST(ClockFamily, StandardLists)
{
    struct Case {
        const char* standard;
        int general;
        int ykuz9;
    };
    const Case cases[] = {
        {"HD1080_60I", HDCLOCK_74_25, HDCLOCK_74_25},     {"HD1080_59I", HDCLOCK_74_18, HDCLOCK_74_18},
        {"HD1035_60I", HDCLOCK_74_25, HDCLOCK_UNKNOWN},   {"HD720_59P", HDCLOCK_74_18, HDCLOCK_UNKNOWN},
        {"HD1080_50P", HDCLOCK_UNKNOWN, HDCLOCK_74_25},   {"HD1080_59P", HDCLOCK_UNKNOWN, HDCLOCK_74_18},
        {"TK1080_25SF", HDCLOCK_UNKNOWN, HDCLOCK_74_25},  {"TK1556_17SF", HDCLOCK_UNKNOWN, HDCLOCK_74_18},
        {"HD1080_24SF", HDCLOCK_74_25, HDCLOCK_74_25},    {"HD1080_23SF", HDCLOCK_74_18, HDCLOCK_74_18},
        {"hd1080_60i", HDCLOCK_UNKNOWN, HDCLOCK_UNKNOWN}, {"PAL", HDCLOCK_UNKNOWN, HDCLOCK_UNKNOWN},
        {"", HDCLOCK_UNKNOWN, HDCLOCK_UNKNOWN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMainFrame::ClockFamilyOfStandard(c.standard), c.general) << c.standard;
        EXPECT_EQ(CMainFrame::ClockFamilyOfYKUZ9Standard(c.standard), c.ykuz9) << c.standard;
    }
}

// Fits the four queried modules in slots 1 to 4; the slot numbers passed to Outputs and SetState
// below rely on this order. No NAV9 is fitted, which the window test counts on.
class ClockQueryTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        rk950sim::Config cfg = BaseConfig();
        cfg.modules = {{"SKN9", 1, "", ""}, {"ZU9", 2, "", ""}, {"YJQB9", 3, "", ""}, {"YKUZ9", 4, "", ""}};
        StartInstrument(cfg);
        ASSERT_TRUE(StartEditor());
    }
    // Writes straight into the simulated instrument, numbering outputs from 1 in list order: the
    // third string becomes OUTP3:STAN. Outputs past the end of the list keep their earlier value.
    void Outputs(int slot, std::initializer_list<const char*> standards)
    {
        int o = 1;
        for (const char* s : standards) inst->SetState(slot, "OUTP" + std::to_string(o++) + ":STAN", s);
    }
};

TEST_F(ClockQueryTest, OutputsOfTheOtherModules)
{
    CMainFrame* frame = Frame();
    // A list only refers to its array of strings. That array lives as long as cases because brace
    // initialisation of the aggregate extends it; a Case returned from a helper would dangle.
    struct Case {
        const char* what;
        int slot;
        std::initializer_list<const char*> standards;
        int (CMainFrame::*query)();
        int expected;
    };
    // For SKN9 the result follows output 3 alone. For ZU9 an HD fourth output beside three PAL
    // ones still gives HDCLOCK_SD, yet an unlisted standard there turns the whole result to
    // HDCLOCK_UNKNOWN. HD outputs of both families give HDCLOCK_MIXED.
    const Case cases[] = {
        {"SKN9 BB", 1, {"PAL", "PAL", "BB"}, &CMainFrame::QuerySKN9ClockFamily, HDCLOCK_SD},
        {"SKN9 59I", 1, {"PAL", "PAL", "HD1080_59I"}, &CMainFrame::QuerySKN9ClockFamily, HDCLOCK_74_18},
        {"SKN9 50P", 1, {"PAL", "PAL", "HD1080_50P"}, &CMainFrame::QuerySKN9ClockFamily, HDCLOCK_UNKNOWN},
        {"ZU9 SD", 2, {"PAL", "PAL", "PAL", "HD1080_60I"}, &CMainFrame::QueryZU9ClockFamily, HDCLOCK_SD},
        {"ZU9 mixed", 2, {"HD1080_60I", "HD1080_59I", "PAL", "PAL"}, &CMainFrame::QueryZU9ClockFamily, HDCLOCK_MIXED},
        {"ZU9 same",
         2,
         {"HD720_60P", "HD1080_60I", "HD1080_30P", "NTSC"},
         &CMainFrame::QueryZU9ClockFamily,
         HDCLOCK_74_25},
        {"ZU9 unknown 4th", 2, {"PAL", "PAL", "PAL", "HD1080_50P"}, &CMainFrame::QueryZU9ClockFamily, HDCLOCK_UNKNOWN},
        {"YJQB9", 3, {"HD1080_23P"}, &CMainFrame::QueryYJQB9ClockFamily, HDCLOCK_74_18},
        {"YKUZ9 TK", 4, {"TK1080_25SF"}, &CMainFrame::QueryYKUZ9ClockFamily, HDCLOCK_74_25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each ZU9 row names all four outputs, so nothing from the row before can leak into its
        // result.
        Outputs(c.slot, c.standards);
        EXPECT_EQ((frame->*c.query)(), c.expected);
    }
    // The query leaves the queried module selected.
    inst->ClearLog();
    Outputs(1, {"PAL", "PAL", "BB"});
    frame->QuerySKN9ClockFamily();
    // The whole log is compared, so an extra question about outputs 1 and 2, or a command
    // restoring the former selection, would fail here.
    EXPECT_EQ(inst->Log(), (std::vector<std::string>{"INST:SEL \"SKN9:1\"", "OUTP3:STAN?"}));
    CString reply;
    frame->Query("INST:SEL?", reply);
    EXPECT_EQ(reply.str(), "\"SKN9:1\"");
    EXPECT_TRUE(drv.Boxes().empty());
}

// An unknown peer clock is stored in the document as a plain value, without a message box; only a
// failed link keeps the window from opening.
TEST_F(ClockQueryTest, UnknownPeerStandardStillOpensTheWindowAndFailedLinkDoesNot)
{
    CMainFrame* frame = Frame();
    Outputs(1, {"PAL", "PAL", "HD1080_50P"});  // SKN9 output 3 outside the list
    Outputs(2, {"HD1080_60I", "HD1080_60I", "HD1080_60I", "PAL"});
    inst->SetState(4, "OUTP1:STAN", "HD1080_59I");
    // Commands and m_pSlotDoc count from 0, so slot 3 is index 2 in both.
    drv.Command(ID_OPEN_SLOT1 + 2);  // the YJQB9 window
    auto* doc = dynamic_cast<CYJQB9Doc*>(frame->m_pSlotDoc[2]);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_peerClockSKN9, HDCLOCK_UNKNOWN);
    EXPECT_EQ(doc->m_peerClockZU9, HDCLOCK_74_25);
    EXPECT_EQ(doc->m_peerClockNAV9, HDCLOCK_NO_NAV9);
    EXPECT_EQ(doc->m_peerClockYKUZ9, HDCLOCK_74_18);
    EXPECT_TRUE(drv.Boxes().empty());

    // The window must be gone before the second attempt, or m_pSlotDoc[2] could not show that the
    // failed opening left no document.
    POSITION pos = doc->GetFirstViewPosition();
    drv.CloseWindow(doc->GetNextView(pos)->GetParentFrame());
    drv.Pump();
    frame->Disconnect();
    // Queued before the command, because the box is answered while the command runs.
    drv.ExpectBox("Descriptor is not socket.", IDOK, MB_ICONERROR);
    drv.Command(ID_OPEN_SLOT1 + 2);
    EXPECT_EQ(frame->m_pSlotDoc[2], nullptr);
    EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
}

// Built on EditorTest, since ClockQueryTest would fit the very modules that must be absent. The
// codes differ by module: ZU9 gives HDCLOCK_FAILED and YJQB9 HDCLOCK_UNKNOWN, while the other
// three have a code of their own.
TEST_F(EditorTest, AbsentModulesGiveTheirCodesWithoutTraffic)
{
    rk950sim::Config cfg = BaseConfig();
    cfg.modules = {{"KU9", 1, "", ""}};
    StartInstrument(cfg);
    ASSERT_TRUE(StartEditor());
    CMainFrame* frame = Frame();
    // Drops the traffic of the editor's start, so that the empty log at the end speaks for the
    // five queries alone.
    inst->ClearLog();
    EXPECT_EQ(frame->QuerySKN9ClockFamily(), HDCLOCK_NO_SKN9);
    EXPECT_EQ(frame->QueryZU9ClockFamily(), HDCLOCK_FAILED);
    EXPECT_EQ(frame->QueryNAV9ClockFamily(), HDCLOCK_NO_NAV9);
    EXPECT_EQ(frame->QueryYJQB9ClockFamily(), HDCLOCK_UNKNOWN);
    EXPECT_EQ(frame->QueryYKUZ9ClockFamily(), HDCLOCK_NO_YKUZ9);
    EXPECT_TRUE(inst->Log().empty());
}
