/*
 * Drives the payload edit control through a dialog and compares the forms in which it holds a
 * word: the stored value, the hex text and the selection. The parity global chooses between three
 * hex digits and a blank with two digits; the count global tells SetWords how many words to take.
 * Both are set before the dialog is created, then SetWords loads the words, and keys or clicks act
 * on that load. Two tables hold the formatting and typing cases, and separate tests cover large
 * counts, keys before a load, the page's trace and mouse clicks.
 */
#include <vector>

#include "controls_fixture.h"

class PayloadTest : public ControlsTest {
protected:
    void Make(BOOL autoParity, int count)
    {
        g_ancAutoParity = autoParity;
        g_ancPayloadWordCount = count;
        CreateDialog();
    }
    // The control is a member of the dialog, so the tests call Make before they use this.
    CAncPayload& P() { return m_dlg->m_payload; }
};

TEST(PayloadPresetTest, ConstructionFollowsParity)
{
    BOOL saved = g_ancAutoParity;
    g_ancAutoParity = TRUE;
    {
        CAncPayload p;
        // With parity on the words start at 0; with it off they start at 0x200, which has bit 9
        // set and the lower bits clear.
        for (int w : p.m_words) ASSERT_EQ(w, 0);
        EXPECT_TRUE(p.m_bSkipFirstChar);
        EXPECT_FALSE(p.m_bModified);
        // Construction makes no field records. They come with SetWords, which is why keys pressed
        // before a load have nothing to work on.
        EXPECT_EQ(p.m_pFields[0], nullptr);
    }
    g_ancAutoParity = FALSE;
    {
        CAncPayload p;
        for (int w : p.m_words) ASSERT_EQ(w, 0x200);
        EXPECT_FALSE(p.m_bSkipFirstChar);
    }
    g_ancAutoParity = saved;
}

// ---- formatting -------------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    BOOL autoParity;
    std::vector<int> words;
    const char* text;
    // The values expected in the control after the load, which differ from the input where bits
    // are cut off.
    std::vector<int> stored;
    // Start and end of the selection, the end not included: {0, 3} covers the three digits of the
    // first word.
    std::pair<int, int> sel;
};

// GoogleTest finds this overload through the argument's type and prints the case name in its
// messages instead of the raw bytes of the structure.
inline void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class PayloadFormatTest : public PayloadTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PayloadFormatTest, WordsShownAndCut)
{
    const FormatCase& c = GetParam();
    // SetWords receives a bare pointer without a length, so the count has to agree with the number
    // of words in the vector.
    Make(c.autoParity, static_cast<int>(c.words.size()));
    // Set by hand first, so that the FALSE expected below shows that loading clears the flag.
    P().m_bModified = TRUE;
    P().SetWords(c.words.data());
    EXPECT_STREQ(Text(&P()), c.text);
    EXPECT_EQ(std::vector<int>(P().m_words, P().m_words + c.stored.size()), c.stored);
    EXPECT_FALSE(P().m_bModified);
    EXPECT_EQ(Sel(&P()), c.sel);
}

// The ten-bit form keeps the low ten bits: 0x4FF loses bit 10 and shows as "0ff", and -1, with its
// bits all set, becomes 0x3FF. The eight-bit form turns 0x1AB into "ab". In both a word takes four
// places with its separator, so the word starts fall on multiples of four.
INSTANTIATE_TEST_SUITE_P(Forms, PayloadFormatTest,
                         ::testing::Values(FormatCase{"TenBit",
                                                      FALSE,
                                                      {0, 0x1F, 0x3FF, 0x200, 5, 0x100, 0x4FF, -1},
                                                      "000 01f 3ff 200 005 100 0ff 3ff",
                                                      {0, 0x1F, 0x3FF, 0x200, 5, 0x100, 0xFF, 0x3FF},
                                                      {0, 3}},
                                           // 8-bit words lose bits 8 and 9; the selection leaves out the leading blank
                                           FormatCase{"EightBit",
                                                      TRUE,
                                                      {0x200, 0x1AB, 5, 0xFF, 0x10},
                                                      " 00  ab  05  ff  10",
                                                      {0, 0xAB, 5, 0xFF, 0x10},
                                                      {1, 3}}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// ---- typing -----------------------------------------------------------------------------------

struct PayloadKeysCase {
    const char* name;
    BOOL autoParity;
    // Plain characters are typed as they stand, and a name in braces stands for one key, such as
    // "{Up}".
    const char* keys;
    const char* text;
    std::pair<int, int> sel;
    std::vector<int> words;
};

inline void PrintTo(const PayloadKeysCase& c, std::ostream* os)
{
    *os << c.name;
}

class PayloadKeysTest : public PayloadTest, public ::testing::WithParamInterface<PayloadKeysCase> {};

TEST_P(PayloadKeysTest, KeysGiveWordsAndText)
{
    const PayloadKeysCase& c = GetParam();
    Make(c.autoParity, 3);
    // The same values as the control's own preset for this parity, so the words that the keys do
    // not touch are easy to recognise in the expected text.
    const int initial[3] = {c.autoParity ? 0 : 0x200, c.autoParity ? 0 : 0x200, c.autoParity ? 0 : 0x200};
    P().SetWords(initial);
    Keys(&P(), c.keys);
    EXPECT_STREQ(Text(&P()), c.text);
    EXPECT_EQ(Sel(&P()), c.sel);
    EXPECT_EQ(std::vector<int>(P().m_words, P().m_words + 3), c.words);
    // Holds for the whole table, even for the case where the one character typed is refused and no
    // word changes.
    EXPECT_TRUE(P().m_bModified);
}

// A digit is appended as long as the word stays within 1023. In "3ff45" the 4 would go beyond that
// and is refused, and the 5 then starts a new entry, giving "005". In the eight-bit form "1ff{Up}"
// counts from 0x1FF to 0x200, whose low eight bits are 0, so the text shows "00" and not "100".
// "{Down}" from 0 wraps to 0x3FF and shows "ff".
INSTANTIATE_TEST_SUITE_P(
    Sequences, PayloadKeysTest,
    ::testing::Values(
        PayloadKeysCase{"HexEntry", FALSE, "3ff", "3ff 200 200", {0, 3}, {0x3FF, 0x200, 0x200}},
        PayloadKeysCase{"FourthDigitRefused", FALSE, "3ff4", "3ff 200 200", {0, 3}, {0x3FF, 0x200, 0x200}},
        PayloadKeysCase{"NextDigitStartsOver", FALSE, "3ff45", "005 200 200", {0, 3}, {5, 0x200, 0x200}},
        PayloadKeysCase{"UppercaseHex", FALSE, "AB", "0ab 200 200", {0, 3}, {0xAB, 0x200, 0x200}},
        PayloadKeysCase{"UpAfterMaxWraps", FALSE, "3ff{Up}", "000 200 200", {0, 3}, {0, 0x200, 0x200}},
        PayloadKeysCase{"Down", FALSE, "{Down}", "1ff 200 200", {0, 3}, {0x1FF, 0x200, 0x200}},
        PayloadKeysCase{"Delete", FALSE, "{Del}", "000 200 200", {0, 3}, {0, 0x200, 0x200}},
        PayloadKeysCase{"Backspace", FALSE, "{Right}{BS}", "200 000 200", {4, 7}, {0x200, 0, 0x200}},
        PayloadKeysCase{"RightWraps", FALSE, "{Right}7{Right}{Right}1", "001 007 200", {0, 3}, {1, 7, 0x200}},
        PayloadKeysCase{"LeftToLast", FALSE, "{Left}f", "200 200 00f", {8, 11}, {0x200, 0x200, 0xF}},
        PayloadKeysCase{"RefusedCharStillModifies", FALSE, "g", "200 200 200", {0, 3}, {0x200, 0x200, 0x200}},
        // 8-bit: the record keeps 0..1023, the word and its text are cut to 8 bits
        PayloadKeysCase{"EightBitTypedCut", TRUE, "1ff", " ff  00  00", {1, 3}, {0xFF, 0, 0}},
        PayloadKeysCase{"EightBitUpCycles", TRUE, "1ff{Up}", " 00  00  00", {1, 3}, {0, 0, 0}},
        PayloadKeysCase{"EightBitDownCycles", TRUE, "{Down}", " ff  00  00", {1, 3}, {0xFF, 0, 0}},
        PayloadKeysCase{"EightBitSecondWord", TRUE, "{Right}ab", " 00  ab  00", {5, 7}, {0, 0xAB, 0}}),
    [](const ::testing::TestParamInfo<PayloadKeysCase>& info) { return std::string(info.param.name); });

// ---- counts and the empty control -------------------------------------------------------------

TEST_F(PayloadTest, CountAbove255CopiesOnly255Words)
{
    Make(FALSE, 300);
    std::vector<int> words(300);
    // Each word holds its own index, so m_words[254] must read 254 if the copy kept its order.
    for (int i = 0; i < 300; ++i) words[static_cast<size_t>(i)] = i & 0x3FF;
    P().SetWords(words.data());
    EXPECT_EQ(P().m_nFields, 255);
    // Three digits and a blank for each word, without a blank after the last: 255 * 4 - 1 = 1019
    // characters.
    EXPECT_EQ(Text(&P()).GetLength(), 255 * 4 - 1);
    EXPECT_EQ(P().m_words[254], 254);
    EXPECT_NE(P().m_pFields[254], nullptr);

    // a later, smaller load drops the records it no longer needs
    g_ancPayloadWordCount = 2;
    // The count is read again at this call; the dialog is not created anew for it.
    P().SetWords(words.data());
    EXPECT_EQ(P().m_nFields, 2);
    EXPECT_STREQ(Text(&P()), "000 001");
    EXPECT_EQ(P().m_pFields[2], nullptr);
}

TEST_F(PayloadTest, KeysBeforeSetWordsDoNothing)
{
    Make(FALSE, 4);
    // Cleared after the dialog is up, so that an entry found later can only come from the keys.
    m_dlg->m_trace.clear();
    Keys(&P(), "1f{Up}{Down}{Del}{BS}{Left}{Right}");
    EXPECT_STREQ(Text(&P()), "");
    EXPECT_FALSE(P().m_bModified);
    EXPECT_EQ(m_dlg->m_trace, "");
    // Still the preset for parity off: neither the digits nor the delete key reached the stored
    // words.
    EXPECT_EQ(P().m_words[0], 0x200);
}

TEST_F(PayloadTest, PageSeesLoadThenEdit)
{
    Make(FALSE, 2);
    const int words[2] = {1, 2};
    m_dlg->m_trace.clear();
    P().SetWords(words);
    Keys(&P(), "a");
    // One entry from the load and one from the key, in that order.
    EXPECT_EQ(m_dlg->m_trace, "P Pm ");
}

// ---- clicks in the 16-words-a-line layout -----------------------------------------------------

class PayloadClickTest : public PayloadTest {
protected:
    // Forty words fill two lines of 16 and a third of 8. The character width and the line height
    // are measured from the control itself, so the clicks do not depend on a particular font size.
    // Character 65 lies on the second line, and only its height is used.
    void SetUp() override
    {
        PayloadTest::SetUp();
        Make(FALSE, 40);
        std::vector<int> words(40, 0x155);
        P().SetWords(words.data());
        CPoint a = P().PosFromChar(0), b = P().PosFromChar(1), line1 = P().PosFromChar(65);
        m_cw = b.x - a.x;
        m_lh = line1.y - a.y;
        m_origin = a;
    }
    int WordAfterClick(int line, int column)
    {
        // Aims at the left edge of the column and half-way down the line, away from the border to
        // the lines above and below.
        m_drv->ClickAt(&P(), CPoint(m_origin.x + column * m_cw, m_origin.y + line * m_lh + m_lh / 2));
        return P().GetCurrentField();
    }
    int m_cw = 0, m_lh = 0;
    CPoint m_origin;
};

TEST_F(PayloadClickTest, LayoutHolds16WordsPerLine)
{
    // The first character of a wrapped line stands at the left of that line.
    EXPECT_EQ(P().PosFromChar(64), CPoint(m_origin.x, m_origin.y + m_lh));
    // Sixteen words of four characters make 64, the blank at the end of the line included, so the
    // next line starts at character 64 and the one after it at 128.
    EXPECT_EQ(P().LineIndex(1), 64);
    EXPECT_EQ(P().LineIndex(2), 128);
    EXPECT_EQ(P().GetLineCount(), 3);
}

TEST_F(PayloadClickTest, ClickSelectsWordUnderIt)
{
    struct {
        int line, column, word;
    } cases[] = {
        {0, 0, 0},  {0, 3, 0},   {0, 4, 1},   {0, 61, 15},
        {1, 0, 16}, {1, 5, 17},  {1, 63, 32},  // the blank at a line's end goes with the next word
        {2, 1, 32}, {2, 29, 39}, {2, 40, 39},  // after the last word of the last line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordAfterClick(c.line, c.column), c.word) << "line " << c.line << " column " << c.column;
        int s = 0, e = 0;
        P().GetSel(s, e);
        // The click selects the three digits and leaves out the blank: word 17 is selected from 68
        // to 71.
        EXPECT_EQ(s, c.word * 4);
        EXPECT_EQ(e, c.word * 4 + 3);
        EXPECT_TRUE(P().IsCaretHidden());
    }
}
