// The overlay, moving-picture and embedded-audio queries against the simulated instrument.
#include <gtest/gtest.h>

#include <string>

#include "catalog_fixture.h"

namespace {

using rk950sim::Match;

// The values are put into slot 2, the slot that Start selected, because the query lines themselves
// carry no slot number.
TEST_F(CatalogTest, OverlayQueriesReadEachGroupWithOneCompoundLine)
{
    Start();
    const struct {
        const char* header;
        const char* value;
    } state[] = {
        {"OUTP1:MOV:HOR", "-12.7"},     {"OUTP1:MOV:VERT", "8"},
        {"OUTP1:MOV:PER", "3"},         {"OUTP1:MOV:RAND:STAT", "1"},
        {"OUTP1:LOGO:POS:HOR", "12.5"}, {"OUTP1:LOGO:POS:VERT", "87.25"},
        {"OUTP1:LOGO:STAT", "1"},       {"OUTP1:LOGO:SEL", "\"STATION`h1.lgo\""},
        {"OUTP1:TEXT:POS:HOR", "33.9"}, {"OUTP1:TEXT:POS:VERT", "-0.5"},
        {"OUTP1:TEXT:STAT", "1"},       {"OUTP1:TEXT:DATA", "\"CAM 2; STUDIO\""},
        {"OUTP1:CIRC:STAT", "1"},       {"OUTP1:CIRC:DIAM", "40"},
        {"OUTP1:CIRC:POS:HOR", "25.9"}, {"OUTP1:CIRC:POS:VERT", "75"},
    };
    for (const auto& s : state) inst->SetState(2, s.header, s.value);

    MovingPicture moving;
    ASSERT_TRUE(Cat().QueryMovingPicture(moving));
    // The integer fields drop the fraction without rounding: "-12.7" gives -12, and further down
    // "33.9" gives 33 and "-0.5" gives 0. The logo position is kept as a double and must come back
    // with its fraction.
    EXPECT_EQ(moving.horizontal, -12);  // cut towards zero
    EXPECT_EQ(moving.vertical, 8);
    EXPECT_EQ(moving.period, 3);
    EXPECT_EQ(moving.random, 1);

    LogoList logo;
    // One name is put in beforehand, so that the count below shows whether QueryLogo touches the
    // list.
    logo.names.push_back("RK950.lgo");
    ASSERT_TRUE(Cat().QueryLogo(logo));
    EXPECT_EQ(logo.state, 1);
    EXPECT_DOUBLE_EQ(logo.x, 12.5);
    EXPECT_DOUBLE_EQ(logo.y, 87.25);
    EXPECT_EQ(logo.selected.str(), "STATION`h1.lgo");
    EXPECT_EQ(logo.LogoCount(), 1);  // the list is ReadLogoCatalog's

    TextOverlay text;
    ASSERT_TRUE(Cat().QueryTextOverlay(text));
    EXPECT_EQ(text.state, 1);
    EXPECT_EQ(text.x, 33);
    EXPECT_EQ(text.y, 0);
    // The text holds a semicolon, the same character that separates the fields of a compound
    // reply. It is asked for on a line of its own and must come back whole.
    EXPECT_EQ(text.text.str(), "CAM 2; STUDIO");

    CircleOverlay circle;
    ASSERT_TRUE(Cat().QueryCircle(circle));
    EXPECT_EQ(circle.state, 1);
    EXPECT_EQ(circle.diameter, 40);
    EXPECT_EQ(circle.x, 25);
    EXPECT_EQ(circle.y, 75);

    // In SCPI a header after ";" continues at the level of the one before it, so "VERT?" after
    // "POS:HOR?" still means the vertical position. A leading ":" goes back to the root, which is
    // why the lines that move on to "STAT?" repeat "OUTP1". The circle line asks for "STAT?" and
    // "DIAM?" first and can go down into "POS" without that.
    EXPECT_EQ(inst->Log(), (Lines{
                               "OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?",
                               "OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?",
                               "OUTP1:LOGO:SEL?",
                               "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?",
                               "OUTP1:TEXT:DATA?",
                               "OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?",
                           }));
}

TEST_F(CatalogTest, LogoAndTextNamesComeFromBetweenTheirQuotes)
{
    Start();
    // A logo that is off: no name is asked for, and the old one goes.
    inst->SetState(2, "OUTP1:LOGO:STAT", "0");
    LogoList logo;
    // The old name is there to be cleared: with the state at 0 the query succeeds, empties the
    // selection and sends a single line.
    logo.selected = "OLD.lgo";
    ASSERT_TRUE(Cat().QueryLogo(logo));
    EXPECT_EQ(logo.selected.str(), "");
    EXPECT_EQ(inst->Log(), (Lines{"OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?"}));

    // A name reply without its quotes fails after state and position were stored.
    inst->SetState(2, "OUTP1:LOGO:STAT", "1");
    inst->SetState(2, "OUTP1:LOGO:POS:HOR", "55.5");
    // This rule changes the reply to the name line alone. The line before it is still answered
    // from the state set above, so state 1 and position 55.5 arrive before the failure.
    inst->ScriptReply(Match::Line("OUTP1:LOGO:SEL?"), "RK950.lgo");
    EXPECT_FALSE(Cat().QueryLogo(logo));
    EXPECT_EQ(logo.state, 1);
    EXPECT_DOUBLE_EQ(logo.x, 55.5);

    const std::string longText(300, 'W');
    // A pair of quotes with nothing between them is a valid empty text and replaces "KEPT". A
    // missing closing quote or an empty reply makes the query fail and leaves the earlier text in
    // place. An overlong text is no failure: it is shortened and the query succeeds.
    const struct {
        std::string reply;
        bool ok;
        std::string text;
    } cases[] = {
        {"\"\"", true, ""},
        {"\"OPEN", false, "KEPT"},
        {"", false, "KEPT"},
        {"\"" + longText + "\"", true, std::string(kOverlayTextMax, 'W')},  // cut to the field
    };
    for (const auto& c : cases) {
        const int rule = inst->ScriptReply(Match::Line("OUTP1:TEXT:DATA?"), c.reply);
        TextOverlay text;
        text.text = "KEPT";
        EXPECT_EQ(Cat().QueryTextOverlay(text), c.ok ? TRUE : FALSE) << c.reply.substr(0, 20);
        EXPECT_EQ(text.text.str(), c.text) << c.reply.substr(0, 20);
        // Taken away before the next round, so that the reply of this case cannot answer the next
        // one.
        inst->RemoveRule(rule);
    }
}

TEST_F(CatalogTest, EmbeddedAudioChannelsGiveTheirFrequencyListPosition)
{
    Start();
    // The frequency comes back as a position in a list and not in hertz: "1000" gives 13 and
    // "20000.0" gives 31. The reply "-1" is itself an entry, at position 0, and "0" follows at 1.
    // A value that is not in the list, such as "440", gives position -1 while the query still
    // succeeds, so callers have to check the position as well as the result.
    const struct {
        int output;
        int channel;
        const char* hz;
        int position;
    } cases[] = {
        {1, 5, "1000", 13}, {1, 16, "440", -1}, {2, 1, "-1", 0}, {2, 2, "0", 1}, {1, 3, "20000.0", 31},
    };
    for (const auto& c : cases) {
        const std::string out = "OUTP" + std::to_string(c.output) + ":EAUD:CHAN" + std::to_string(c.channel) + ":";
        inst->SetState(2, out + "AMPL", "-6.5");
        inst->SetState(2, out + "FREQ", c.hz);
        inst->SetState(2, out + "CLIC", "2");
        // Drops the query of the round before, so that the comparison at the end sees one line.
        inst->ClearLog();
        EmbeddedAudioChannel ch;
        // The output is chosen by the method, not by an argument; the channel number goes into the
        // header as it is, counted from 1.
        const BOOL ok = c.output == 1 ? Cat().QueryEmbeddedAudioChannel(ch, c.channel)
                                      : Cat().QueryEmbeddedAudioChannel2(ch, c.channel);
        ASSERT_TRUE(ok) << out;
        EXPECT_EQ(ch.amplitude, -6) << out;
        EXPECT_EQ(ch.frequency, c.position) << out;
        EXPECT_EQ(ch.click, 2) << out;
        EXPECT_EQ(inst->Log(), (Lines{out + "AMPL?;:" + out + "FREQ?;:" + out + "CLIC?"}));
    }
}

TEST_F(CatalogTest, EmbeddedAudioGroupsTakeTheirKeywordsExactly)
{
    Start();
    inst->SetState(2, "OUTP2:EAUD:GRO3:STAT", "1");
    inst->SetState(2, "OUTP2:EAUD:GRO3:NBIT", "20");
    inst->SetState(2, "OUTP2:EAUD:GRO3:PRE", "CCIT");
    inst->SetState(2, "OUTP2:EAUD:GRO3:SAMPLI", "ASYN");
    EmbeddedAudioGroup group;
    // Groups are counted from 0 in the call and from 1 in the header, so index 2 asks for "GRO3".
    // The channel queries do not shift their number.
    ASSERT_TRUE(Cat().QueryEmbeddedAudioGroup2(group, 2));
    EXPECT_EQ((std::vector<int>{group.status, group.bits, group.preEmphasis, group.sampling}),
              (std::vector<int>{1, 20, AUDIO_EMPHASIS_CCIT, AUDIO_SAMPLING_ASYNC}));
    ASSERT_TRUE(Cat().QueryEmbeddedAudioGroup(group, 0));
    EXPECT_EQ(inst->Log(),
              (Lines{"OUTP2:EAUD:GRO3:STAT?;:OUTP2:EAUD:GRO3:NBIT?;:OUTP2:EAUD:GRO3:PRE?;:OUTP2:EAUD:GRO3:SAMPLI?",
                     "OUTP1:EAUD:GRO1:STAT?;:OUTP1:EAUD:GRO1:NBIT?;:OUTP1:EAUD:GRO1:PRE?;:OUTP1:EAUD:GRO1:SAMPLI?"}));

    // The rules below match on the complete line, so this text has to agree with what the query
    // sends, character for character.
    const char* kLine = "OUTP1:EAUD:GRO1:STAT?;:OUTP1:EAUD:GRO1:NBIT?;:OUTP1:EAUD:GRO1:PRE?;:OUTP1:EAUD:GRO1:SAMPLI?";
    // The fields are taken in the order status, bits, emphasis, sampling, and the first bad one
    // ends the query. "1;24;OFF;fram" has stored the emphasis when the sampling keyword fails,
    // while "1;24;XX;FRAM" stops at the emphasis and leaves the sampling at -1 although its own
    // keyword is good.
    const struct {
        const char* reply;
        bool ok;
        int emphasis, sampling;
    } cases[] = {
        {"0;24;CD;NOFR", true, AUDIO_EMPHASIS_CD, AUDIO_SAMPLING_NOFRAME},
        {"1;20;OFF;FRAM", true, AUDIO_EMPHASIS_OFF, AUDIO_SAMPLING_FRAME},
        {"1;24;cd;NOFR", false, -1, -1},
        {"1;24;OFF;fram", false, AUDIO_EMPHASIS_OFF, -1},  // emphasis stored before the failure
        {"1;24;XX;FRAM", false, -1, -1},
        {"1;24;OFF", false, AUDIO_EMPHASIS_OFF, -1},
        {"1;24", false, -1, -1},
        {"", false, -1, -1},
    };
    for (const auto& c : cases) {
        const int rule = inst->ScriptReply(Match::Line(kLine), c.reply);
        EmbeddedAudioGroup g;
        // Set beforehand so that a field the query did not reach can be told from one it stored.
        g.preEmphasis = g.sampling = -1;
        EXPECT_EQ(Cat().QueryEmbeddedAudioGroup(g, 0), c.ok ? TRUE : FALSE) << c.reply;
        EXPECT_EQ(g.preEmphasis, c.emphasis) << c.reply;
        EXPECT_EQ(g.sampling, c.sampling) << c.reply;
        inst->RemoveRule(rule);
    }
}

TEST_F(CatalogTest, AReplyShortOfFieldsFailsWithTheFieldsBeforeItStored)
{
    Start();
    inst->ScriptReply(Match::Line("OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?"), "4;-8;2");
    inst->ScriptReply(Match::Line("OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?"), "1");
    inst->ScriptReply(Match::Line("OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?"), "10;20");
    MovingPicture moving;
    // The scripted reply has three of the four fields. The 7 must survive, while the three values
    // before it are replaced.
    moving.random = 7;
    EXPECT_FALSE(Cat().QueryMovingPicture(moving));
    EXPECT_EQ((std::vector<int>{moving.horizontal, moving.vertical, moving.period, moving.random}),
              (std::vector<int>{4, -8, 2, 7}));
    CircleOverlay circle;
    // The reply "1" fills the state and then runs out at the diameter, so a FALSE result does not
    // mean that the structure is unchanged.
    EXPECT_FALSE(Cat().QueryCircle(circle));
    EXPECT_EQ(circle.state, 1);
    TextOverlay text;
    EXPECT_FALSE(Cat().QueryTextOverlay(text));
    EXPECT_EQ(text.y, 20);
    // The text is not asked for after the first reply failed.
    EXPECT_EQ(inst->Log().back(), "OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?");
}

}  // namespace
