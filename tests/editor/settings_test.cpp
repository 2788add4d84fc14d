// The main window's placement: read at start-up, stored when the window is destroyed.
#include "editor_fixture.h"

namespace {
CRect WindowRect(CWnd* wnd)
{
    CRect r;
    wnd->GetWindowRect(&r);
    return r;
}
}  // namespace

TEST_F(EditorTest, StoredPlacementIsTakenFieldByField)
{
    const CRect screen = AfxGetScreenRect();
    struct Case {
        const char* stored;            // nullptr: never stored
        int left, top, width, height;  // -1, -1: centred
    };
    const Case cases[] = {
        {nullptr, -1, -1, 720, 700},
        {"10, 20", 10, 20, 720, 700},
        {"-5, 30, 800, 600", -5, 30, 800, 600},  // only both negative centre it
        {"-1, -1, 640, 480", -1, -1, 640, 480},
        {"garbage", -1, -1, 720, 700},
        {"40, 50, 900, x", 40, 50, 900, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        StartInstrument();
        StoreSetting("PrivateSetting", c.stored);
        ASSERT_TRUE(StartEditor());
        const CRect r = WindowRect(Frame());
        EXPECT_EQ(r.Width(), c.width);
        EXPECT_EQ(r.Height(), c.height);
        if (c.left < 0 && c.top < 0) {
            EXPECT_EQ(r.left, screen.left + (screen.Width() - c.width) / 2);
            EXPECT_EQ(r.top, screen.top + (screen.Height() - c.height) / 2);
        } else {
            EXPECT_EQ(r.left, c.left);
            EXPECT_EQ(r.top, c.top);
        }
        EndEditor();
        inst.reset();
    }
}

TEST_F(EditorTest, PlacementIsStoredWhenTheMainWindowIsDestroyed)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    Frame()->MoveWindow(30, 40, 800, 600);
    EXPECT_EQ(Setting("PrivateSetting"), "<absent>");
    EndEditor();
    EXPECT_EQ(Setting("PrivateSetting"), "30, 40, 800, 600");

    // A maximised window stores the rectangle it returns to.
    inst.reset();
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    EXPECT_EQ(WindowRect(Frame()), CRect(30, 40, 830, 640));
    Frame()->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(Frame()->IsZoomed());
    EXPECT_EQ(WindowRect(Frame()), AfxGetScreenRect());
    EndEditor();
    EXPECT_EQ(Setting("PrivateSetting"), "30, 40, 800, 600");
}

TEST_F(EditorTest, ClosingTheMainWindowWritesTheAddressAtExit)
{
    StartInstrument();
    ASSERT_TRUE(StartEditor());
    StoreSetting("TargetHost", nullptr);
    drv.Command(ID_APP_EXIT);
    drv.Pump();
    EXPECT_TRUE(drv.MainWindowGone(theApp));
    EndEditor();
    EXPECT_EQ(Setting("TargetHost"), address);
}
