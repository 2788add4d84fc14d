// Status bars: panes, their text and widths, and CStatusBar.
#include "platform/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <strings.h>

#include "platform/app.h"
#include "platform/controls_impl.h"
#include "platform/resources.h"
#include "platform/user_input.h"

using namespace platform_detail;

// Keeps a status bar's panes in a vector in the control's record and tells the presenters when
// they change. SetIndicators builds the whole list and must come first, since the other pane calls
// address existing entries by index and reject one out of range. Pane positions are not stored:
// GetItemRect works them out from the bar's current width, with pane 0 taking whatever the others
// leave.
IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

namespace {
// An estimate from the character count, not a measurement: with charSize.cx of 6, "CAP" gives 3 *
// 6 + 8 = 26, and empty text gets the minimum of 20.
int PaneTextWidth(const CWnd::Impl* bar, const CString& text)
{
    return std::max(20, static_cast<int>(text.GetLength() * bar->charSize.cx + 8));
}
}  // namespace

// ---- CStatusBar -------------------------------------------------------------------------------
CStatusBar::CStatusBar() = default;

// The bar is a strip 20 high along the bottom of the parent's client area: a 300 by 200 client
// gives (0, 180, 300, 200). Without a parent it starts with zero width.
BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    CRect r(0, 0, 0, 20);
    if (pParentWnd) {
        CRect c;
        pParentWnd->GetClientRect(&c);
        r = CRect(0, c.bottom - 20, c.right, c.bottom);
    }
    if (!CreateWindowRecord("msctls_statusbar32", "", dwStyle | WS_CHILD, 0, r, pParentWnd, nID, nullptr)) return FALSE;
    return TRUE;
}

// Replaces all panes, so texts, styles and repaint counts set earlier are lost. Null ids give each
// pane id 0, and a count of 0 leaves the bar without panes.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    Impl* impl = GetImpl();
    if (!impl || count < 0) return FALSE;
    impl->More().panes.clear();
    for (int i = 0; i < count; ++i) {
        Impl::Pane p;
        p.id = ids ? ids[i] : 0;
        // Separators skip this block and keep a new pane's text and width.
        if (p.id != ID_SEPARATOR) {
            // A string resource takes precedence; the built-in words serve the three lock keys
            // when none loads. The width is computed afterwards so that it fits whichever text was
            // chosen.
            if (!AfxLoadString(p.id, p.text)) {
                if (p.id == ID_INDICATOR_CAPS)
                    p.text = "CAP";
                else if (p.id == ID_INDICATOR_NUM)
                    p.text = "NUM";
                else if (p.id == ID_INDICATOR_SCRL)
                    p.text = "SCRL";
            }
            p.width = PaneTextWidth(impl, p.text);
        }
        // The first pane stretches without borders whatever its id.
        p.style = (i == 0) ? (SBPS_NOBORDERS | SBPS_STRETCH) : SBPS_NORMAL;
        // The layer does not follow the lock keys, so their indicators start dark (as with the
        // locks off) rather than claiming a state nobody read.
        if (p.id == ID_INDICATOR_CAPS || p.id == ID_INDICATOR_NUM || p.id == ID_INDICATOR_SCRL)
            p.style |= SBPS_DISABLED;
        impl->More().panes.push_back(p);
    }
    // Index -1 stands for the whole bar, where the single-pane setters pass the pane's own index.
    ForEachPresenter([&](IPresenter* pr) { pr->StatusBarChanged(this, -1); });
    return TRUE;
}

int CStatusBar::GetCount() const
{
    Impl* impl = GetImpl();
    return impl ? static_cast<int>(impl->More().panes.size()) : 0;
}

// Returns the first match, so of several separators sharing an id only the leftmost is found.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    Impl* impl = GetImpl();
    if (!impl) return -1;
    for (size_t i = 0; i < impl->More().panes.size(); ++i)
        if (impl->More().panes[i].id == nIDFind) return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return 0;
    return impl->More().panes[static_cast<size_t>(nIndex)].id;
}

// Gives the pane's rectangle relative to the bar's own corner; a bad index or missing record
// yields an empty one.
void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpRect || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) {
        if (lpRect) *lpRect = CRect(0, 0, 0, 0);
        return;
    }
    const long width = impl->rect.Width();
    const long height = impl->rect.Height();
    constexpr long gap = 2;
    long others = 0;
    // Each pane after the first counts with the gap before it. In a bar 300 wide with further
    // panes of 40 and 50, others is 94, so pane 0 spans 0..206, pane 1 208..248 and pane 2
    // 250..300.
    for (size_t i = 1; i < impl->More().panes.size(); ++i) others += impl->More().panes[i].width + gap;
    long x = 0;
    for (int i = 0; i <= nIndex; ++i) {
        // Pane 0's stored width is not used. When the others need more than the bar has, it
        // shrinks to zero and they run past the right edge.
        long w = (i == 0) ? std::max(0L, width - others) : impl->More().panes[static_cast<size_t>(i)].width;
        if (i == nIndex) {
            *lpRect = CRect(x, 0, x + w, height);
            return;
        }
        x += w + (i == 0 ? 0 : gap);
        if (i == 0) x += gap;
    }
}

// Presenters are told even if the text is unchanged. The pane's width is not recomputed, so longer
// text needs SetPaneInfo to widen it.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR text, BOOL bUpdate)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return FALSE;
    auto& p = impl->More().panes[static_cast<size_t>(nIndex)];
    p.text = text ? text : "";
    ForEachPresenter([&](IPresenter* pr) { pr->StatusBarChanged(this, nIndex); });
    if (bUpdate) {
        // Counted for this pane alone, although Repainted is sent for the whole bar;
        // GetPaneRepaintCount reads the tally.
        ++p.repaints;
        ForEachPresenter([&](IPresenter* pr) { pr->Repainted(this); });
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return CString();
    return impl->More().panes[static_cast<size_t>(nIndex)].text;
}

// Overwrites id, style and width together, then notifies once, so presenters see no half-changed
// pane. Text and repaint count stay.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return;
    auto& p = impl->More().panes[static_cast<size_t>(nIndex)];
    p.id = nID;
    p.style = nStyle;
    p.width = cxWidth;
    ForEachPresenter([&](IPresenter* pr) { pr->StatusBarChanged(this, nIndex); });
}

// A bad index zeroes all three outputs, so the caller is not left with unset variables.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) {
        nID = 0, nStyle = 0, cxWidth = 0;
        return;
    }
    const auto& p = impl->More().panes[static_cast<size_t>(nIndex)];
    nID = p.id, nStyle = p.style, cxWidth = p.width;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return 0;
    return impl->More().panes[static_cast<size_t>(nIndex)].style;
}

// Notifies only on a real change, so setting the same style repeatedly costs the presenters
// nothing; SetPaneInfo makes no such check.
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return;
    if (impl->More().panes[static_cast<size_t>(nIndex)].style != nStyle) {
        impl->More().panes[static_cast<size_t>(nIndex)].style = nStyle;
        ForEachPresenter([&](IPresenter* pr) { pr->StatusBarChanged(this, nIndex); });
    }
}

int CStatusBar::GetPaneRepaintCount(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return 0;
    return impl->More().panes[static_cast<size_t>(nIndex)].repaints;
}
