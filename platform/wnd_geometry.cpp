// Window geometry: the screen, non-client insets, positions and sizes, coordinates, placement.
#include "platform/wnd.h"

#include <algorithm>
#include <vector>

#include "platform/app.h"
#include "platform/wnd_impl.h"
#include "platform/wnd_shared.h"

using namespace platform_detail;

namespace platform_detail {

CRect g_screen(0, 0, 1920, 1080);

// The result holds four edge widths, not a rectangle. With a caption, a thick frame gives 4 left,
// 23 top, 4 right and 4 bottom; another frame gives 3, 22, 3 and 3.
CRect NonClientInsets(DWORD style)
{
    // WS_CAPTION is made of two bits, one of which is WS_BORDER, so both are compared: a window
    // with a plain border has no insets.
    if ((style & WS_CAPTION) != WS_CAPTION) return CRect(0, 0, 0, 0);
    const long border = (style & WS_THICKFRAME) ? 4 : 3;
    return CRect(border, border + 19, border, border);
}

}  // namespace platform_detail

namespace {
// The work areas of the screens other than the primary one (g_screen).
std::vector<CRect> g_otherScreens;
}  // namespace

void AfxSetScreenRect(const RECT& rect)
{
    g_screen = rect;
    g_otherScreens.clear();
}

void AfxSetScreenRects(const std::vector<CRect>& areas)
{
    // An empty list leaves the known screens as they are, and front() below needs at least one
    // area.
    if (areas.empty()) return;
    g_screen = areas.front();
    g_otherScreens.assign(areas.begin() + 1, areas.end());
}

BOOL AfxRectMeetsScreen(const RECT& rect)
{
    auto meets = [&rect](const CRect& area) {
        // The strict comparison demands a shared area: a rectangle starting at x = 1920 only
        // touches a screen that ends there and does not meet it. An empty rectangle meets none.
        return std::max(rect.left, area.left) < std::min(rect.right, area.right) &&
               std::max(rect.top, area.top) < std::min(rect.bottom, area.bottom);
    };
    if (meets(g_screen)) return TRUE;
    return std::any_of(g_otherScreens.begin(), g_otherScreens.end(), meets) ? TRUE : FALSE;
}

CRect AfxGetScreenRect()
{
    return g_screen;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    // Compared before the rectangle is overwritten; a pure move sends no WM_SIZE.
    const bool sized = impl->rect.Width() != nWidth || impl->rect.Height() != nHeight;
    impl->rect = CRect(x, y, x + nWidth, y + nHeight);
    // While the window is maximized or minimized, normalRect keeps the place to restore, so this
    // move must not replace it.
    if (!impl->maximized && !impl->minimized) impl->normalRect = impl->rect;
    // Presenters hear of the new rectangle before the WM_SIZE handler runs, which may move child
    // windows in turn.
    ForEachPresenter([&](IPresenter* p) { p->WindowMoved(this); });
    if (sized) {
        CRect c;
        GetClientRect(&c);
        SendMessage(WM_SIZE, 0, MAKELPARAM(c.Width(), c.Height()));
    }
}

void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint)
{
    if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags)
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    CRect r = impl->rect;
    // The move comes first and keeps the size, then the size is applied from the new corner. With
    // SWP_NOSIZE, (10, 10, 110, 60) moved to 20, 30 becomes (20, 30, 120, 80).
    if (!(nFlags & SWP_NOMOVE)) r = CRect(x, y, x + r.Width(), y + r.Height());
    if (!(nFlags & SWP_NOSIZE)) r.right = r.left + cx, r.bottom = r.top + cy;
    if (!(r == impl->rect)) MoveWindow(r.left, r.top, r.Width(), r.Height(), !(nFlags & SWP_NOREDRAW));
    // The record is looked up again because a WM_SIZE handler may have destroyed the window;
    // NotifyChanged accepts null.
    if (nFlags & SWP_FRAMECHANGED) NotifyChanged(GetImpl(), PresenterChange::Style);
    if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOWNA);
    if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

// Screen position of a window's client corner, summed up the parent chain because each rectangle
// is in its parent's client coordinates. A plain child at (10, 20) in a thick-framed captioned
// window at (100, 100) gives 100 + 4 + 10 = 114 and 100 + 23 + 20 = 143. Null gives (0, 0).
static CPoint ClientOrigin(CWnd::Impl* impl)
{
    CPoint o(0, 0);
    for (CWnd::Impl* i = impl; i; i = ImplOf(i->parent)) {
        CRect nc = NonClientInsets(i->style);
        o.x += i->rect.left + nc.left;
        o.y += i->rect.top + nc.top;
    }
    return o;
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpRect) return;
    // The sum starts at the parent: the window's own insets lie inside its rectangle and must not
    // shift it.
    CPoint o = ClientOrigin(ImplOf(impl->parent));
    *lpRect = impl->rect;
    lpRect->left += o.x;
    lpRect->right += o.x;
    lpRect->top += o.y;
    lpRect->bottom += o.y;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpRect) return;
    CRect nc = NonClientInsets(impl->style);
    // A window smaller than its frame gets an empty client area, not a negative one. A
    // thick-framed captioned window of 200 by 150 has 192 by 123.
    long w = std::max(0L, impl->rect.Width() - nc.left - nc.right);
    long h = std::max(0L, impl->rect.Height() - nc.top - nc.bottom);
    *lpRect = CRect(0, 0, w, h);
}

void CWnd::ScreenToClient(LPPOINT p) const
{
    // Without a window record the origin is (0, 0) and the point stays unchanged; the other three
    // conversions work alike.
    CPoint o = ClientOrigin(GetImpl());
    p->x -= o.x;
    p->y -= o.y;
}

void CWnd::ScreenToClient(LPRECT r) const
{
    CPoint o = ClientOrigin(GetImpl());
    r->left -= o.x, r->right -= o.x, r->top -= o.y, r->bottom -= o.y;
}

void CWnd::ClientToScreen(LPPOINT p) const
{
    CPoint o = ClientOrigin(GetImpl());
    p->x += o.x;
    p->y += o.y;
}

void CWnd::ClientToScreen(LPRECT r) const
{
    CPoint o = ClientOrigin(GetImpl());
    r->left += o.x, r->right += o.x, r->top += o.y, r->bottom += o.y;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* wp) const
{
    Impl* impl = GetImpl();
    if (!impl || !wp) return FALSE;
    // Maximized wins if both flags are set.
    wp->showCmd = impl->maximized ? SW_SHOWMAXIMIZED : impl->minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    wp->rcNormalPosition = (impl->maximized || impl->minimized) ? impl->normalRect : impl->rect;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* wp)
{
    Impl* impl = GetImpl();
    if (!impl || !wp) return FALSE;
    // Set here because MoveWindow leaves normalRect alone while the window is maximized or
    // minimized.
    impl->normalRect = wp->rcNormalPosition;
    MoveWindow(&wp->rcNormalPosition);
    ShowWindow(static_cast<int>(wp->showCmd));
    return TRUE;
}

BOOL CWnd::IsIconic() const
{
    Impl* impl = GetImpl();
    return impl && impl->minimized;
}

BOOL CWnd::IsZoomed() const
{
    Impl* impl = GetImpl();
    return impl && impl->maximized;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    CRect area;
    CWnd* parent = pAlternateOwner ? pAlternateOwner : GetParent();
    // A child's rectangle is in its parent's client coordinates, so the client area, which starts
    // at (0, 0), is the one to centre in.
    if (parent && (impl->style & WS_CHILD))
        parent->GetClientRect(&area);
    else if (parent) {
        parent->GetWindowRect(&area);
    } else
        area = g_screen;
    long w = impl->rect.Width(), h = impl->rect.Height();
    // A window larger than the area gets a negative offset and sticks out equally on both sides:
    // 1000 wide in 800 starts 100 to the left.
    MoveWindow(area.left + (area.Width() - w) / 2, area.top + (area.Height() - h) / 2, w, h);
}
