// The Qt presentation, offscreen, with document windows in a main frame's work area: Tile and
// Cascade keep every title bar in view, and a work area smaller than its windows scrolls to all of
// them. Where the user puts the main window reaches the layer, and its normal place survives
// maximising.
#include "tests/qt/presented_fixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include <ostream>

// A rectangle in a failure reads as its four sides.
static void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace presented {
namespace {

// ---- arranging document windows ----------------------------------------------------------------
// What a user sees of the document windows after Window > Tile or Cascade: the title bar of every
// window (the band above its client) in view and covered by no window stacked over it; a tile
// that has room puts them side by side at their own size, none over another.
struct Arranged {
    QMdiArea* area;
    std::vector<QMdiSubWindow*> stack;  // bottom first
};

Arranged Arrangement(QtPresentation& p, MainFrame* frame)
{
    Arranged a{qobject_cast<QMdiArea*>(p.WidgetOf(frame->GetMDIClient())), {}};
    if (a.area)
        for (QMdiSubWindow* s : a.area->subWindowList(QMdiArea::StackingOrder)) a.stack.push_back(s);
    return a;
}

QRect TitleBar(QMdiSubWindow* s)
{
    return QRect(s->geometry().topLeft(), QSize(s->width(), s->widget()->geometry().top()));
}

void ExpectEveryTitleInViewAndUncovered(const Arranged& a)
{
    const QRect view(QPoint(0, 0), a.area->viewport()->size());
    for (size_t i = 0; i < a.stack.size(); ++i) {
        const QRect title = TitleBar(a.stack[i]);
        // Where the area is narrower than the window, the title's start with its caption.
        const bool inView = view.contains(title.topLeft()) && view.contains(title.bottomLeft()) &&
                            (view & title).width() >= std::min(title.width(), 120);
        EXPECT_TRUE(inView) << a.stack[i]->windowTitle().toStdString() << " title at "
                                          << title.x() << "," << title.y() << " " << title.width() << "x"
                                          << title.height();
        for (size_t j = i + 1; j < a.stack.size(); ++j)
            EXPECT_FALSE(a.stack[j]->geometry().intersects(title))
                << a.stack[j]->windowTitle().toStdString() << " covers the title of "
                << a.stack[i]->windowTitle().toStdString();
    }
}

// The sample document's template, with plain document windows.
class GeneratorTemplate : public CMultiDocTemplate {
public:
    GeneratorTemplate()
        : CMultiDocTemplate(kDocId, RUNTIME_CLASS(GeneratorDoc), RUNTIME_CLASS(CMDIChildWnd),
                            RUNTIME_CLASS(GeneratorView))
    {}
};

// Opens a document window of fixed size, as the module windows are.
CMDIChildWnd* OpenFixedWindow(CMultiDocTemplate& tmpl, MainFrame* frame)
{
    if (!tmpl.OpenDocumentFile(nullptr)) return nullptr;
    CMDIChildWnd* child = frame->MDIGetActive();
    if (child) child->ModifyStyle(WS_THICKFRAME | WS_MAXIMIZEBOX, 0);
    return child;
}

TEST_F(QtPresentationTest, TileAndCascadeKeepEveryTitleBarInView)
{
    GeneratorTemplate tmpl;
    MainFrame* frame = ShowMainFrame(0, 0, 900, 700);
    ASSERT_NE(frame, nullptr);
    for (int i = 0; i < 4; ++i) ASSERT_NE(OpenFixedWindow(tmpl, frame), nullptr);
    // The user brings the first window forward, as after working in it.
    frame->MDIActivate(frame->GetMDIChildren()[0]);
    Settle();
    std::vector<QSize> sizes;
    for (CMDIChildWnd* c : frame->GetMDIChildren()) sizes.push_back(presentation->WidgetOf(c)->size());
    CRect one;
    frame->GetMDIChildren()[0]->GetWindowRect(&one);

    struct Case {
        const char* what;
        int mainWidth, mainHeight;
        UINT command;
        bool sideBySide;  // room for all: none covers another
    };
    const Case cases[] = {
        {"tile with room for two rows of two", 2 * one.Width() + 40, 2 * one.Height() + 140, ID_WINDOW_TILE_HORZ, true},
        {"tile in an area smaller than two windows", one.Width() + 60, one.Height() + 130, ID_WINDOW_TILE_HORZ, false},
        {"tile in an area narrower than one window", one.Width() - 40, 2 * one.Height(), ID_WINDOW_TILE_HORZ, false},
        {"cascade", 900, 700, ID_WINDOW_CASCADE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->MoveWindow(0, 0, c.mainWidth, c.mainHeight);
        frame->SendMessage(WM_COMMAND, c.command);
        Settle();
        const Arranged a = Arrangement(*presentation, frame);
        ASSERT_EQ(a.stack.size(), 4u);
        // The active window is on top, the others keep their size.
        EXPECT_EQ(a.stack.back(), presentation->WidgetOf(frame->MDIGetActive()));
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(presentation->WidgetOf(frame->GetMDIChildren()[i])->size(), sizes[i]);
        ExpectEveryTitleInViewAndUncovered(a);
        if (c.sideBySide) {
            const QRect view(QPoint(0, 0), a.area->viewport()->size());
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_TRUE(view.contains(a.stack[i]->geometry()));
                for (size_t j = i + 1; j < 4; ++j) EXPECT_FALSE(a.stack[i]->geometry().intersects(a.stack[j]->geometry()));
            }
        }
        if (c.command == ID_WINDOW_TILE_HORZ && !c.sideBySide && c.mainWidth > one.Width()) {
            // Overlapping, they still spread over the area: one reaches its right edge.
            int right = 0;
            for (QMdiSubWindow* s : a.stack) right = std::max(right, s->geometry().right() + 1);
            EXPECT_GE(right, a.area->viewport()->width() - 2);
        }
    }
    CloseMainFrame(frame);
}

// A main window shrunk below its document window: the work area scrolls to all of it.
TEST_F(QtPresentationTest, WorkAreaScrollsToWindowsReachingBeyondIt)
{
    GeneratorTemplate tmpl;
    MainFrame* frame = ShowMainFrame(0, 0, 640, 420);
    ASSERT_NE(frame, nullptr);
    CMDIChildWnd* child = OpenFixedWindow(tmpl, frame);
    ASSERT_NE(child, nullptr);
    child->SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Settle();
    auto* area = qobject_cast<QMdiArea*>(presentation->WidgetOf(frame->GetMDIClient()));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    presentation->WidgetOf(frame)->resize(250, 150);
    Settle();
    QWidget* sub = presentation->WidgetOf(child);
    QWidget* ok = presentation->WidgetOf(child->GetActiveView()->GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    const QRect view = area->viewport()->rect();
    ASSERT_FALSE(view.contains(QRect(ok->mapTo(area->viewport(), QPoint(0, 0)), ok->size())));
    // The range reaches the window's far corner, and scrolling there shows its button.
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), sub->geometry().bottom() + 1 - view.height());
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), sub->geometry().right() + 1 - view.width());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    Settle();
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(ok->mapTo(area->viewport(), QPoint(0, 0)), ok->size())));
    // The layer has the window where it is shown.
    CRect r;
    child->GetWindowRect(&r);
    frame->GetMDIClient()->ScreenToClient(&r);
    EXPECT_EQ(sub->pos(), QPoint(r.left, r.top));
    ASSERT_TRUE(CheckedScreenshot(frame, Shot("work_area_scrolled.png")));
    CloseMainFrame(frame);
}

// Three document windows of fixed size in a main window, as the user sees them and as the
// program has them.
class WorkAreaBars : public QtPresentationTest {
protected:
    void SetUp() override
    {
        QtPresentationTest::SetUp();
        frame = ShowMainFrame(0, 0, 1000, 800);
        ASSERT_NE(frame, nullptr);
        for (int i = 0; i < 3; ++i) ASSERT_NE(OpenFixedWindow(tmpl, frame), nullptr);
        Settle();
        area = qobject_cast<QMdiArea*>(presentation->WidgetOf(frame->GetMDIClient()));
        ASSERT_NE(area, nullptr);
    }
    void TearDown() override
    {
        if (frame) CloseMainFrame(frame);
        QtPresentationTest::TearDown();
    }
    void ResizeMain(int w, int h)
    {
        presentation->WidgetOf(frame)->resize(w, h);
        Settle();
    }
    // As a user moves the bars: one action of each bar, as a click or a drag makes.
    void ScrollToBottomRight()
    {
        area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        area->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        Settle();
    }
    struct Placed {
        QRect shown;  // in the work area's view
        CRect known;  // the program's rectangle, in the work area's client
    };
    std::vector<Placed> Places()
    {
        std::vector<Placed> out;
        for (CMDIChildWnd* c : frame->GetMDIChildren()) {
            CRect r;
            c->GetWindowRect(&r);
            frame->GetMDIClient()->ScreenToClient(&r);
            out.push_back({presentation->WidgetOf(c)->geometry(), r});
        }
        return out;
    }
    void ExpectAllInViewWithoutBars()
    {
        const QRect view = area->viewport()->rect();
        for (const Placed& w : Places()) {
            EXPECT_TRUE(view.contains(w.shown)) << "window at " << w.shown.x() << "," << w.shown.y();
            EXPECT_EQ(w.shown.topLeft(), QPoint(w.known.left, w.known.top));
        }
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    }

    GeneratorTemplate tmpl;
    MainFrame* frame = nullptr;
    QMdiArea* area = nullptr;
};

// Shrunk and scrolled to the bottom right, then enlarged until all fits: the windows come back
// into view and the bars go.
TEST_F(WorkAreaBars, EnlargedUntilAllFitsTheWindowsComeBackAndTheBarsGo)
{
    ExpectAllInViewWithoutBars();
    ResizeMain(260, 170);
    ScrollToBottomRight();
    QRect all;
    for (const Placed& w : Places()) all |= w.shown;
    const QRect view = area->viewport()->rect();
    ASSERT_EQ(all.bottomRight(), view.bottomRight());  // no further: no empty space beyond them
    ResizeMain(1000, 800);
    ExpectAllInViewWithoutBars();
}

// A window far to the right, the view scrolled to it: Cascade brings all of them into the area
// and no bar is left.
TEST_F(WorkAreaBars, CascadeWithRoomForAllLeavesNoBar)
{
    ResizeMain(600, 500);
    frame->GetMDIChildren()[0]->SetWindowPos(nullptr, 900, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Settle();
    ScrollToBottomRight();
    frame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
    Settle();
    ExpectAllInViewWithoutBars();
}

// Scrolled to the bottom right, the window reaching furthest closes: the others stay put.
TEST_F(WorkAreaBars, ClosingAWindowLeavesTheOthersWhereTheyAre)
{
    ResizeMain(260, 170);
    ScrollToBottomRight();
    std::vector<Placed> before = Places();
    frame->MDIGetActive()->SendMessage(WM_CLOSE);
    Settle();
    before.pop_back();
    const std::vector<Placed> after = Places();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].shown.topLeft(), before[i].shown.topLeft()) << "window " << i;
        EXPECT_EQ(after[i].known, before[i].known) << "window " << i;
    }
}

// A window of fixed size minimised with its title bar's button shrinks to that title bar, and
// comes back whole and still fixed. The program knows it minimised: keys typed meanwhile change
// none of the controls it hides, Tile leaves it as it is, and restored, the keys go back to the
// control that had them.
TEST_F(QtPresentationTest, MinimisedFixedWindowShowsOnlyItsTitleBar)
{
    GeneratorTemplate tmpl;
    MainFrame* frame = ShowMainFrame(0, 0, 900, 700);
    ASSERT_NE(frame, nullptr);
    CMDIChildWnd* child = OpenFixedWindow(tmpl, frame);
    ASSERT_NE(child, nullptr);
    Settle();
    auto* sub = qobject_cast<QMdiSubWindow*>(presentation->WidgetOf(child));
    ASSERT_NE(sub, nullptr);
    const QSize whole = sub->size();
    const int titleHeight = sub->widget()->geometry().top();
    ASSERT_GT(whole.height(), titleHeight + 40);

    CWnd* edit = static_cast<CFrameWnd*>(child)->GetActiveView()->GetDlgItem(IDC_NAME);
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    Settle();
    CString text;
    edit->GetWindowText(text);
    const std::string before = text.GetString();

    sub->showMinimized();
    Settle();
    EXPECT_TRUE(sub->isMinimized());
    EXPECT_LE(sub->height(), titleHeight + 8);
    EXPECT_LT(sub->width(), whole.width());
    EXPECT_TRUE(child->IsIconic());
    EXPECT_EQ(CWnd::GetFocus(), child);
    Type(presentation->WidgetOf(edit), "7");
    edit->GetWindowText(text);
    EXPECT_EQ(std::string(text.GetString()), before);
    frame->MDITile();
    Settle();
    EXPECT_TRUE(sub->isMinimized());
    EXPECT_LE(sub->height(), titleHeight + 8);

    sub->showNormal();
    Settle();
    EXPECT_EQ(sub->size(), whole);
    EXPECT_EQ(sub->minimumSize(), whole);
    EXPECT_EQ(sub->maximumSize(), whole);
    EXPECT_FALSE(child->IsIconic());
    EXPECT_EQ(CWnd::GetFocus(), edit);
    CloseMainFrame(frame);
}

// ---- the main window's place ---------------------------------------------------------------------
// The layer places windows by the screens they are shown on: the presentation gives it the work
// area of every screen, the primary one first, in place of whatever it held.
TEST_F(QtPresentationTest, TheLayerTakesTheWorkAreaOfEveryScreen)
{
    presentation->Uninstall();
    const CRect gone(5000, 5000, 5100, 5100);
    AfxSetScreenRects({CRect(0, 0, 10, 10), gone});
    presentation->Install();
    auto area = [](QScreen* s) {
        const QRect g = s->availableGeometry();
        return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    };
    EXPECT_EQ(AfxGetScreenRect(), area(QGuiApplication::primaryScreen()));
    for (QScreen* s : QGuiApplication::screens()) EXPECT_TRUE(AfxRectMeetsScreen(area(s)));
    EXPECT_FALSE(AfxRectMeetsScreen(gone));
}

// The user moves the main window (also while a command waits on the instrument), maximises and
// minimises it: the layer knows its place, and its normal rectangle stays the one it had before.
TEST_F(QtPresentationTest, TheMainWindowsPlaceReachesTheLayerAndMaximisingKeepsItsNormalPlace)
{
    MainFrame* frame = ShowMainFrame(40, 30, 640, 420);
    ASSERT_NE(frame, nullptr);
    Settle();
    QWidget* top = presentation->WidgetOf(frame);
    auto windowRect = [&] { return WindowRectOf(frame); };
    auto normalRect = [&] { return NormalRectOf(frame); };
    top->move(300, 200);
    Settle();
    EXPECT_EQ(windowRect(), CRect(300, 200, 940, 620));

    QTimer::singleShot(0, scope.get(), [top] { top->move(320, 210); });
    RunReadingCommand(frame, 200);
    const CRect normal(320, 210, 960, 630);
    EXPECT_EQ(windowRect(), normal);

    const struct {
        void (QWidget::*show)();
        bool zoomed, iconic;
    } states[] = {{&QWidget::showMaximized, true, false},
                  {&QWidget::showNormal, false, false},
                  {&QWidget::showMinimized, false, true},
                  {&QWidget::showNormal, false, false}};
    for (const auto& st : states) {
        SCOPED_TRACE(st.zoomed ? "maximised" : st.iconic ? "minimised" : "restored");
        (top->*st.show)();
        Settle();
        EXPECT_EQ(frame->IsZoomed() != FALSE, st.zoomed);
        EXPECT_EQ(frame->IsIconic() != FALSE, st.iconic);
        EXPECT_EQ(normalRect(), normal);
        if (!st.zoomed && !st.iconic) EXPECT_EQ(windowRect(), normal);
    }
    // A window manager tells the place and size of a window it maximises before the state.
    top->setGeometry(QRect(0, 0, 1000, 700));
    top->setWindowState(Qt::WindowMaximized);
    Settle();
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(normalRect(), normal);
    CloseMainFrame(frame);
}

// While a modal dialog runs, its owner is disabled, yet the window manager still maximises and
// restores it from its title bar, telling the new state before the new size (in the same round of
// events or the next). The layer follows: a restored window comes back to its normal place, and
// the maximised size is never taken for the normal one.
TEST_F(QtPresentationTest, ADisabledMainWindowFollowsTheWindowManagersMaximiseAndRestore)
{
    MainFrame* frame = ShowMainFrame(40, 30, 640, 420);
    ASSERT_NE(frame, nullptr);
    Settle();
    QWidget* top = presentation->WidgetOf(frame);
    const CRect normal(40, 30, 680, 450);
    auto normalRect = [&] { return NormalRectOf(frame); };
    frame->EnableWindow(FALSE);
    for (bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "size in the next round" : "state and size together");
        const QRect normalGeometry = top->geometry();
        top->setWindowState(Qt::WindowMaximized);
        if (apart) Settle();
        top->windowHandle()->setGeometry(QRect(0, 0, 1000, 700));
        Settle();
        EXPECT_TRUE(frame->IsZoomed());
        EXPECT_EQ(normalRect(), normal);
        top->setWindowState(Qt::WindowNoState);
        if (apart) Settle();
        top->windowHandle()->setGeometry(normalGeometry);
        Settle();
        EXPECT_FALSE(frame->IsZoomed());
        EXPECT_EQ(normalRect(), normal);
        EXPECT_EQ(WindowRectOf(frame), normal);
        EXPECT_EQ(top->size(), normalGeometry.size());
    }
    frame->EnableWindow(TRUE);
    CloseMainFrame(frame);
}

}  // namespace
}  // namespace presented
