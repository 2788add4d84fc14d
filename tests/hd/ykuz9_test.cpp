// The YKUZ9 document end to end: the FPGA gate, the read and its refusals, and the send of every
// setting with the completion check.
#include <string>

#include "editor/hd/YKUZ9Doc.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/analog/SKN9Doc.h"
#include "ykuz9_fixture.h"

namespace {
// Opens the YKUZ9 document against a simulated instrument and compares what it asks, keeps and
// sends. The simulated state or a scripted reply is set first and the open reads it, so a refused
// reply shows as a null document and a box. The read is checked as one ordered log: module select,
// CONF:CAT?, then these queries in this order. The send test edits one open document through its
// setters and compares the whole log after each send.
const Lines kReadQueries = {"OUTP1:SYNT:STATE?",
                            "OUTP1:STAN?",
                            "OUTP1:SYNT:SIGN?",
                            "OUTP1:SAMP:SEL?",
                            "OUTP1:ALPH?",
                            "OUTP1:CONV:BLAC?",
                            "SENS1:CORR:MDEL:HOR?",
                            "OUTP1:CONV:LINK:AUD?",
                            "OUTP1:MOVE:HOR?",
                            "OUTP1:MOVE:VERT?",
                            "OUTP1:MOVE:PER?",
                            "OUTP1:MOVE:RAND:STATE?",
                            "OUTP1:SYNT:CINEMA:COLOR?",
                            "OUTP1:SYNT:CINEMA:PROJECTOR?",
                            "OUTP1:SYNT:CINE:GRAD:HOR?",
                            "OUTP1:SYNT:CINE:GRAD:VERT?"};
}  // namespace

TEST_F(YKUZ9Test, ReadAsksEverySettingAfterTheFpgaCheck)
{
    Start({Y("OUTP1:STAN", "TK1556_17SF"), Y("OUTP1:SYNT:SIGN", "PROJECTOR"), Y("OUTP1:SAMP:SEL", "XYZ444_2K"),
           Y("OUTP1:ALPH", "FF_40P"), Y("SENS1:CORR:MDEL:HOR", "-0.13468"), Y("OUTP1:CONV:LINK:AUD", "2"),
           Y("OUTP1:MOVE:HOR", "-4"), Y("OUTP1:MOVE:PER", "16"), Y("OUTP1:SYNT:CINEMA:COLOR", "PROJ"),
           Y("OUTP1:SYNT:CINEMA:PROJECTOR", "5"), Y("OUTP1:SYNT:CINE:GRAD:VERT", "2404")});
    CYKUZ9Doc* doc = OpenYKUZ9();
    ASSERT_NE(doc, nullptr);
    // The log is compared whole, so a query that is added, dropped or moved fails here. CONF:CAT?
    // comes before the settings because its answer decides whether the module is taken at all.
    Lines expected = {"INST:SEL \"YKUZ9:3\"", "CONF:CAT?"};
    expected.insert(expected.end(), kReadQueries.begin(), kReadQueries.end());
    EXPECT_EQ(inst->Log(), expected);
    // The two digits make one number: V3.1 gives 3 * 10 + 1 = 31.
    EXPECT_EQ(doc->m_fpgaVersion, 31);
    EXPECT_EQ(doc->m_fpgaText, CString(" YKUZ9,FPG   A:V3.1,CPLD:V1.2 "));  // quotes blanked, 3 blanks after 10
    EXPECT_EQ(doc->m_generatorMode, 1);
    EXPECT_EQ(doc->m_format, 15);
    EXPECT_EQ(doc->m_testSignal, 0);  // "PROJECTOR" has no index of its own
    EXPECT_EQ(doc->m_sampleStructure, 10);
    EXPECT_EQ(doc->m_alpha, 5);
    // The reply is matched as text: "-0.13468" is index 5, while the same number written
    // "-0.134680" is refused in a later test.
    EXPECT_EQ(doc->m_linkBOffset, 5);
    EXPECT_EQ(doc->m_audioLink, 2);
    EXPECT_EQ(doc->m_moveHorizSpeed, -4.0);
    EXPECT_EQ(doc->m_movePeriod, 16.0);
    EXPECT_EQ(doc->m_projectorMode, 1);
    EXPECT_EQ(doc->m_projectorPattern, 5);
    EXPECT_EQ(doc->m_gradientVert, 2404);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(StatusText(), "Ready");
    EXPECT_TRUE(drv.Boxes().empty());
}

// The FPGA version stands 6 and 8 places after "FPGA:V" (else at 5 and 7 of the reply); a
// reply too short to hold it refuses the module.
TEST_F(YKUZ9Test, ModulesOlderThanFpga31AreRefused)
{
    struct Row {
        const char* reply;
        bool opens;
    };
    Start();
    // In the first row "FPGA:V" starts at 7, so the digits stand at 13 and 15 and give 30, one too
    // low. "YKUZ93.2" has no such mark; places 5 and 7 give 32. "V3 without a minor digit ends at
    // place 13 and is refused.
    for (const Row& row : std::vector<Row>{{"\"YKUZ9,FPGA:V3.0\"", false},
                                           {"\"YKUZ9,FPGA:V3.1\"", true},
                                           {"\"YKUZ9,FPGA:V4.0\"", true},
                                           {"\"YKUZ9,FPGA:V3", false},
                                           {"\"FPGA:V", false},
                                           {"YKUZ93.2", true},
                                           {"YKUZ9", false}}) {
        SCOPED_TRACE(row.reply);
        Close();
        // The rule answers this one query and is removed right after the open, so a row's reply
        // cannot reach the next row.
        const int rule = inst->ScriptReply(rk950sim::Match::Line("CONF:CAT?"), row.reply);
        if (!row.opens) drv.ExpectBox("YKUZ9 FPGA shall be V3.1 later\nUpdate FPGA", IDOK);
        CYKUZ9Doc* doc = OpenYKUZ9();
        inst->RemoveRule(rule);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(doc != nullptr, row.opens);
        // The offset counts from 0, so + 2 is slot 3. Its open command is enabled exactly when the
        // open was refused.
        EXPECT_EQ(drv.IsCommandEnabled(ID_OPEN_SLOT1 + 2), !row.opens);
    }
}

// A reply outside its table names what it is in a box without icon, and the window stays closed.
TEST_F(YKUZ9Test, UnknownRepliesAreNamedAndKeepTheWindowClosed)
{
    struct Row {
        const char* query;
        const char* reply;
        const char* box;  // nullptr: the window opens
    };
    Start();
    // Projector patterns end at 47, which is taken and becomes index 0; 48 and -1 lie outside. An
    // unknown audio link, unlike the other unknown replies here, is no reason to refuse the
    // module.
    for (const Row& row : std::vector<Row>{
             {"OUTP1:STAN?", "HD720_60P", "Illegal Format"},
             {"OUTP1:SYNT:SIGN?", "BARS", "Illegal Signal"},
             {"OUTP1:SAMP:SEL?", "YCB420_8B", "Illegal Sample Structure"},
             {"OUTP1:ALPH?", "FF_5P", "Illegal Alpha Ch"},
             {"SENS1:CORR:MDEL:HOR?", "-0.134680", "Illegal Link B Offset"},
             {"OUTP1:SYNT:CINEMA:COLOR?", "rgb", "Illegal CINEMA:COLOR"},
             {"OUTP1:SYNT:CINEMA:PROJECTOR?", "48", "Illegal Projector Test Pattern"},
             {"OUTP1:SYNT:CINEMA:PROJECTOR?", "-1", "Illegal Projector Test Pattern"},
             {"OUTP1:SYNT:CINEMA:PROJECTOR?", "47", nullptr},
             {"OUTP1:CONV:LINK:AUD?", "3", nullptr},
         }) {
        SCOPED_TRACE(std::string(row.query) + " -> " + row.reply);
        Close();
        const int rule = inst->ScriptReply(rk950sim::Match::Line(row.query), row.reply);
        if (row.box) drv.ExpectBox(row.box, IDOK);
        CYKUZ9Doc* doc = OpenYKUZ9();
        inst->RemoveRule(rule);
        EXPECT_EQ(drv.PendingBoxExpectations(), 0u);
        EXPECT_EQ(doc == nullptr, row.box != nullptr);
        // Both accepted rows run both checks, so each also sees the simulator's unscripted answer
        // to the other query.
        if (doc) {
            EXPECT_EQ(doc->m_projectorPattern, 0);  // 47 is the first pattern
            EXPECT_EQ(doc->m_audioLink, 0);         // an unknown link leaves it as it was
        }
    }
}

// Every setting goes out on every send, then the completion check; the format's clock reaches
// the other windows after the send.
TEST_F(YKUZ9Test, SendingSendsEverySettingAndTheCompletionCheck)
{
    Start();
    ASSERT_TRUE(StartEditor());
    drv.Command(ID_OPEN_SLOT1 + 1);  // the SKN9 window receives the clock relay
    auto* skn9 = dynamic_cast<CSKN9Doc*>(Frame()->m_pSlotDoc[1]);
    ASSERT_NE(skn9, nullptr);
    CYKUZ9Doc* doc = OpenYKUZ9();
    ASSERT_NE(doc, nullptr);

    struct Row {
        const char* what;
        std::function<void(CYKUZ9Doc&)> edit;
        // The lines expected between the cinema colour and the moving picture settings; they
        // depend on the generator and projector modes.
        Lines signalLines;
        int family;
    };
    // The rows build on each other, because the document stays open. The third must set generator
    // mode back to 1 after the second set it to 0, and the audio link 1 left from the second is
    // then not sent.
    const std::vector<Row> rows = {
        {"nothing changed", [](CYKUZ9Doc&) {}, {"OUTP1:SYNT:SIGN COLBAR_100P"}, HDCLOCK_74_18},
        {"converter mode",
         [](CYKUZ9Doc& d) {
             d.SetGeneratorMode(0);
             d.SetAudioLink(1);
         },
         {"OUTP1:CONV:BLAC 0", "OUTP1:CONV:LINK:AUD 1"},
         HDCLOCK_74_18},
        {"2K projector, vertical gradient",
         [](CYKUZ9Doc& d) {
             d.SetGeneratorMode(1);
             d.SetFormat(16);
             d.SetProjectorMode(1);
             d.SetProjectorPattern(5);
             d.SetGradientVert(400);
         },
         {"OUTP1:SYNT:CINEMA:PROJECTOR 5"},
         HDCLOCK_74_25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.edit(*doc);
        inst->ClearLog();
        ASSERT_TRUE(doc->SendToInstrument());
        // Mode, format and cinema colour are taken from the document as edited; structure, alpha
        // and link offset are fixed text because no row changes them.
        Lines expected = {"INST:SEL \"YKUZ9:3\"",
                          "OUTP1:SYNT:STATE " + std::to_string(doc->m_generatorMode),
                          std::string("OUTP1:STAN ") + g_ykuz9FormatKeyword[doc->m_format],
                          "OUTP1:SAMP:SEL YCB422_10B",
                          "OUTP1:ALPH COPY_YG",
                          "SENS1:CORR:MDEL:HOR 0.0",
                          std::string("OUTP1:SYNT:CINEMA:COLOR ") + (doc->m_projectorMode ? "PROJ" : "RGB")};
        expected.insert(expected.end(), row.signalLines.begin(), row.signalLines.end());
        for (const char* line : {"OUTP1:MOVE:RAND:STATE 0", "OUTP1:MOVE:PER 1.000000", "OUTP1:MOVE:VERT 0.000000",
                                 "OUTP1:MOVE:HOR 0.000000"})
            expected.push_back(line);
        // Pattern 5 is the vertical gradient, so its offset is sent and the horizontal one is not.
        // Without the projector neither goes out.
        if (doc->m_projectorMode) expected.push_back("OUTP1:SYNT:CINE:GRAD:VERT 400");
        expected.push_back("*OPC?");
        expected.push_back("SYST:ERR?");
        EXPECT_EQ(inst->Log(), expected);
        EXPECT_FALSE(doc->IsModified());
        // Messages are pumped before the clock family is compared, so the relay need not have
        // arrived when the send returns.
        drv.Pump();
        EXPECT_EQ(skn9->m_ykuz9ClockFamily, row.family);
    }
    EXPECT_TRUE(drv.Boxes().empty());
}
