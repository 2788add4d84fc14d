// The JQB9 and YJQB9 Moving Picture tab: the steps as typed, rounded to their grid and refused
// outside the frame; the JQB9's vertical frame follows output 1's format when the tab opens.
#include <vector>

#include "digital_fixture.h"
#include "editor/shell/MovingPicturePage.h"

namespace {

constexpr int kMovingTab = 1;

struct Entry {
    int edit;
    const char* typed;  // typed key by key over the whole text
    int stored;         // the document's value afterwards
    const char* box;    // the refusal shown on the way, or nullptr
};

const char* const kHorizontalBox = "Horizontal step must be within\n-252 to 252.";
const char* const kPeriodBox = "Period must be within\n1 to 16.";

template <class Fixture>
void Type(Fixture& t, const std::vector<Entry>& entries)
{
    t.ShowPage(kMovingTab);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.typed);
        if (e.box) t.drv.ExpectBox(e.box, IDOK, MB_ICONWARNING);
        t.Retype(t.PageCtl(kMovingTab, e.edit), e.typed);
        EXPECT_EQ(t.drv.PendingBoxExpectations(), 0u);
        const CDigitalGeneratorDoc& doc = *t.Doc();
        const int value = e.edit == IDC_MP_HSTEP   ? doc.m_moveHorizontal
                          : e.edit == IDC_MP_VSTEP ? doc.m_moveVertical
                                                   : doc.m_movePeriod;
        EXPECT_EQ(value, e.stored);
    }
}

}  // namespace

// "525-143" moves by two lines within 244; a stored step beyond is brought inside at once.
TEST_F(JQB9Test, MovingPictureOn525_143MovesByTwoLines)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:MOV:VERT", "250")}}), nullptr);
    EXPECT_EQ(Doc()->m_moveVertical, 244);
    EXPECT_TRUE(Doc()->IsModified());
    Type(*this, {
                    {IDC_MP_VSTEP, "3", 4, nullptr},
                    {IDC_MP_VSTEP, "-3", -4, nullptr},
                    // 24 is taken on the way; 245 rounds to 246.
                    {IDC_MP_VSTEP, "245", 24, "Vertical step must be within\n-244 to 244."},
                    {IDC_MP_HSTEP, "5", 4, nullptr},
                    {IDC_MP_HSTEP, "6", 8, nullptr},
                    {IDC_MP_HSTEP, "-6", -8, nullptr},
                    {IDC_MP_HSTEP, "254", 24, kHorizontalBox},  // 25 gives 24 on the way; 254 rounds to 256
                    {IDC_MP_PERIOD, "16", 16, nullptr},
                    {IDC_MP_PERIOD, "0", 16, kPeriodBox},
                    {IDC_MP_PERIOD, "17", 1, kPeriodBox},  // 1 is taken on the way
                });
    drv.Click(PageCtl(kMovingTab, IDC_MP_RANDOM_ENABLE));
    EXPECT_EQ(Apply(), Framed({"OUTP1:MOV:HOR 24", "OUTP1:MOV:VERT 24", "OUTP1:MOV:PER 1", "OUTP1:MOV:RAND:STAT 1"}));
}

TEST_F(JQB9Test, MovingPictureOnOtherFormatsMovesByOneLine)
{
    ASSERT_NE(OpenWindow({.state = {Jqb9("OUTP1:STAN", "D1_NTSC"),
                                    Jqb9("MMEM:SIGN:ACT", "\"/525`h270/COLOR/COLOR^BARS.cmp\"")}}),
              nullptr);
    ASSERT_NE(Doc()->m_activeSignal.m_formatCode, 0);
    Type(*this, {
                    {IDC_MP_VSTEP, "3", 3, nullptr},
                    {IDC_MP_VSTEP, "255", 255, nullptr},
                    {IDC_MP_VSTEP, "256", 25, "Vertical step must be within\n-255 to 255."},
                });
}

TEST_F(YJQB9Test, MovingPictureMovesByOneLineWithin255)
{
    ASSERT_NE(OpenWindow({.state = {Yjqb9("OUTP1:MOV:VERT", "-300")}}), nullptr);
    EXPECT_EQ(Doc()->m_moveVertical, -255);
    Type(*this, {
                    {IDC_MP_VSTEP, "3", 3, nullptr},
                    {IDC_MP_VSTEP, "-255", -255, nullptr},
                    {IDC_MP_VSTEP, "-256", -25, "Vertical step must be within\n-255 to 255."},
                    {IDC_MP_HSTEP, "252", 252, nullptr},
                });
    drv.Click(PageCtl(kMovingTab, IDC_MP_RANDOM_OFF));
    EXPECT_EQ(Apply(), Framed({"OUTP1:MOV:HOR 252", "OUTP1:MOV:VERT -25", "OUTP1:MOV:RAND:STAT 0"}));
}
