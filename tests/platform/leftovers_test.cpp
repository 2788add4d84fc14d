// What a test's script leaves unused fails that test: each kind of expectation, queued and never
// met, is reported by name when its driver goes; guards and expectations that were met are not.
// Each case owns a driver of its own (not the fixture's), so its report can be caught and checked.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/choosers.h"
#include "platform/framework.h"
#include "platform/test_driver.h"

namespace {

struct Unused {
    const char* what;
    std::function<void(CTestDriver&)> queue;
    const char* report;  // must appear in the failure
};

const Unused kUnused[] = {
    {"box", [](CTestDriver& d) { d.ExpectBox("Apply changes to KU9?", IDYES); },
     "left unused by the script: the box \"Apply changes to KU9?\""},
    {"boxPart", [](CTestDriver& d) { d.ExpectBoxContaining("Failed INST:SEL", IDOK); },
     "left unused by the script: a box containing \"Failed INST:SEL\""},
    {"onceModal", [](CTestDriver& d) { d.OnModal(219, [](CDialog&) {}); },
     "left unused by the script: the once-only answerer of modal dialog 219"},
    {"fileAnswer", [](CTestDriver& d) { d.AnswerFileChooser("/tmp/udw.csv"); },
     "left unused by the script: the file chooser answer \"/tmp/udw.csv\""},
    {"folderAnswer", [](CTestDriver& d) { d.AnswerFolderChooser(nullptr); },
     "left unused by the script: the folder chooser answer Cancel"},
};

void PrintTo(const Unused& u, std::ostream* os)
{
    *os << u.what;
}

class UnusedExpectation : public ::testing::TestWithParam<Unused> {};

// The program's own reporter (the one every test program links) raises the failure: a test that
// left this expectation unused fails.
TEST_P(UnusedExpectation, FailsTheTestThatOwnedTheDriver)
{
    EXPECT_NONFATAL_FAILURE(
        {
            CTestDriver drv;
            GetParam().queue(drv);
        },
        GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(Leftovers, UnusedExpectation, ::testing::ValuesIn(kUnused),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Leftovers, GuardsAndMetExpectationsLeaveNothing)
{
    CTestDriver drv;
    drv.SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    // Guards: required by nothing.
    drv.GuardModal(219, [](CDialog&) {});
    drv.OnModal(220, [](CDialog&) {}, false);
    drv.SetBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    // Expectations, each met once.
    drv.ExpectBox("Apply changes to KU9?", IDYES);
    drv.ExpectBoxContaining("INST:SEL", IDOK);
    drv.AnswerFileChooser("/tmp/udw.csv");
    drv.AnswerFolderChooser(nullptr);
    EXPECT_EQ(drv.Leftovers().size(), 4u);
    EXPECT_EQ(AfxMessageBox("Apply changes to KU9?", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("Failed INST:SEL 3"), IDOK);
    CFileDialog save(FALSE, "csv");
    EXPECT_EQ(save.DoModal(), IDOK);
    CString folder;
    EXPECT_FALSE(AfxBrowseForFolder(nullptr, "Select backup folder", "/tmp", folder));
    EXPECT_TRUE(drv.Leftovers().empty());
}

}  // namespace
