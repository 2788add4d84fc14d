// The main window's placement: read at start-up, stored when the window is destroyed.
#include "editor_fixture.h"

namespace {
CRect WindowRect(CWnd* wnd)
{
    CRect r;
    wnd->GetWindowRect(&r);
    return r;
}

// A rectangle as "PrivateSetting" stores it: left, top, width, height.
std::string Placement(const CRect& r)
{
    CString text;
    text.Format("%d, %d, %d, %d", static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.Width()),
                static_cast<int>(r.Height()));
    return text.str();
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

// A stored place that meets no screen's work area (a screen no longer attached, or only the
// panel) opens the main window at its default place, which is then stored at exit; a place that
// shows some of the window on some screen is kept.
class StoredPlacementScreensTest : public EditorTest {
protected:
    StoredPlacementScreensTest() { subnet = "127.0.53."; }
    void TearDown() override
    {
        EditorTest::TearDown();
        AfxSetScreenRect(m_screen);
    }
    const CRect m_screen = AfxGetScreenRect();
};

TEST_F(StoredPlacementScreensTest, APlaceOnNoScreenOpensTheWindowAtItsDefaultPlace)
{
    const CRect primary(0, 0, 1920, 1040);  // a panel below
    const CRect second(1920, 0, 3200, 1024);
    const CRect centred(600, 170, 1320, 870);
    struct Case {
        const char* stored;
        std::vector<CRect> screens;
        CRect opened;
    };
    const Case cases[] = {
        {"3000, 200, 800, 600", {primary}, centred},                         // the second screen is gone
        {"-900, 30, 800, 600", {primary}, centred},                          // left of the screen
        {"100, 1040, 800, 600", {primary}, centred},                         // on the panel only
        {"1800, 1000, 800, 600", {primary}, CRect(1800, 1000, 2600, 1600)},  // a corner shows
        {"3000, 200, 800, 600", {primary, second}, CRect(3000, 200, 3800, 800)},
        {"-1, -1, 640, 480", {primary}, CRect(640, 280, 1280, 760)},  // centred as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        AfxSetScreenRects(c.screens);
        StartInstrument();
        StoreSetting("PrivateSetting", c.stored);
        ASSERT_TRUE(StartEditor());
        EXPECT_EQ(Placement(WindowRect(Frame())), Placement(c.opened));
        EndEditor();
        EXPECT_EQ(Setting("PrivateSetting"), Placement(c.opened));
        inst.reset();
    }
}
