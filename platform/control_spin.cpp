// Spin (up-down) controls: range, position, the buddy's text, clicks, and CSpinButtonCtrl.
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

// Keeps a spin's range, position and buddy, and turns clicks into steps. With UDS_SETBUDDYINT the
// buddy's text is a second copy of the value: SpinStep and GetPos32 read it first so that typed
// numbers count, and SpinStep and SetPos32 write the result back. A step asks the parent with
// UDN_DELTAPOS before it moves and reports with scroll messages afterwards; SetPos32 does neither.
// The range is stored as given, and an upper limit below the lower one reverses the direction of
// the arrows.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {
// The leading integer of a buddy's text, as the spin reads it.
bool ParseLeadingInt(const CString& text, int& out)
{
    // std::from_chars skips no blanks and takes no plus sign, so both are passed over by hand. It
    // stops at the first character that is no digit, so " +12 px" gives 12. Text without a number,
    // or a number too large for int, returns false and leaves out unset.
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const char* end = p + std::strlen(p);
    if (*p == '+') ++p;
    auto r = std::from_chars(p, end, out);
    return r.ec == std::errc();
}
}  // namespace

namespace platform_detail {

// The order matters: take over the buddy's number, ask the parent, store the position, rewrite the
// buddy's text, then send the scroll messages. A disabled spin ignores the call.
void SpinStep(CWnd* spin, bool up)
{
    CWnd::Impl* impl = ImplOf(spin);
    if (!impl || impl->kind != WndKind::Spin || !IsInputEnabled(impl)) return;
    // The handle outlives the record: parent handlers run during this step and may destroy the
    // spin, so the record is looked up again from h after them.
    HWND h = impl->handle;
    const int lo = std::min(impl->spinLower, impl->spinUpper);
    const int hi = std::max(impl->spinLower, impl->spinUpper);
    int pos = impl->spinPos;
    if ((impl->style & UDS_SETBUDDYINT) && ImplOf(impl->buddy)) {
        int v;
        // A number typed in the buddy replaces the stored position as the starting point;
        // unreadable text leaves the stored one in use.
        if (ParseLeadingInt(ImplOf(impl->buddy)->text, v)) pos = std::clamp(v, lo, hi);
    }
    int delta = up ? 1 : -1;
    // Up means towards spinUpper: with lower 100 and upper 0, an up click counts down.
    if (impl->spinUpper < impl->spinLower) delta = -delta;
    NMUPDOWN n;
    n.hdr.code = UDN_DELTAPOS;
    n.iPos = pos;
    n.iDelta = delta;
    // A nonzero answer from the parent refuses the step, leaving position and buddy text as they
    // were.
    if (NotifyParent(impl, &n.hdr) != 0) return;
    impl = ImplOf(h);
    if (!impl) return;
    // Read back from n, not from pos and delta, because the parent's handler may have changed
    // either to alter the step.
    long long np = static_cast<long long>(n.iPos) + n.iDelta;
    // In 0..10 an up step from 10 makes 11, which becomes 0 with UDS_WRAP and 10 without it.
    if (impl->style & UDS_WRAP) {
        if (np > hi)
            np = lo;
        else if (np < lo)
            np = hi;
    } else
        np = std::clamp<long long>(np, lo, hi);
    impl->spinPos = static_cast<int>(np);
    NotifyChanged(impl, PresenterChange::Position);
    if ((impl->style & UDS_SETBUDDYINT) && ImplOf(impl->buddy))
        if (CWnd* b = WrapperOf(impl->buddy)) b->SetWindowText(Decimal(static_cast<int>(np)).c_str());
    // Changing the buddy's text can run handlers too, so the spin may be gone by now.
    impl = ImplOf(h);
    if (!impl || !impl->parent) return;
    const UINT msg = (impl->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    // Copied out of the record, since the handler of the first message may destroy the spin before
    // the second is sent. Both messages carry the position cut to 16 bits: 70000 arrives as 4464.
    HWND parent = impl->parent;
    ::SendMessage(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(np)), reinterpret_cast<LPARAM>(h));
    ::SendMessage(parent, msg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(np)), reinterpret_cast<LPARAM>(h));
}

}  // namespace platform_detail

// ---- CSpinButtonCtrl --------------------------------------------------------------------------
CSpinButtonCtrl::CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_UPDOWN, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

// The position is not adjusted here, unlike a progress bar's; the next step or SetPos32 brings it
// inside the new range.
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    impl->spinLower = nLower;
    impl->spinUpper = nUpper;
    NotifyChanged(impl, PresenterChange::Range);
}

// The upper limit goes in the low word and the lower in the high word, so 0..100 gives 0x00000064.
// Each is cut to 16 bits; GetRange32 returns wider limits whole.
DWORD CSpinButtonCtrl::GetRange() const
{
    int lo, hi;
    GetRange32(lo, hi);
    return static_cast<DWORD>(MAKELONG(static_cast<short>(hi), static_cast<short>(lo)));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    GetRange32(lower, upper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    Impl* impl = GetImpl();
    lower = impl ? impl->spinLower : 0;
    upper = impl ? impl->spinUpper : 0;
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    return SetPos32(nPos);
}

// Returns the stored position from before the call, which may differ from a number typed in the
// buddy since. The buddy receives the clamped value: 25 in 0..10 writes "10".
int CSpinButtonCtrl::SetPos32(int nPos)
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    const int old = impl->spinPos;
    const int lo = std::min(impl->spinLower, impl->spinUpper);
    const int hi = std::max(impl->spinLower, impl->spinUpper);
    impl->spinPos = std::clamp(nPos, lo, hi);
    NotifyChanged(impl, PresenterChange::Position);
    if ((impl->style & UDS_SETBUDDYINT) && ImplOf(impl->buddy))
        if (CWnd* b = WrapperOf(impl->buddy)) b->SetWindowText(Decimal(impl->spinPos).c_str());
    return old;
}

int CSpinButtonCtrl::GetPos() const
{
    return GetPos32(nullptr);
}

// Although const, this stores the number read from the buddy as the new position. The error flag
// is set when there is no record or the buddy's text holds no number; in the latter case the last
// stored position is still returned. Out-of-range text is clamped without an error: "150" in
// 0..100 reads as 100.
int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    Impl* impl = GetImpl();
    if (lpbError) *lpbError = impl ? FALSE : TRUE;
    if (!impl) return 0;
    if ((impl->style & UDS_SETBUDDYINT) && ImplOf(impl->buddy)) {
        int v;
        if (ParseLeadingInt(ImplOf(impl->buddy)->text, v)) {
            const int lo = std::min(impl->spinLower, impl->spinUpper);
            const int hi = std::max(impl->spinLower, impl->spinUpper);
            impl->spinPos = std::clamp(v, lo, hi);
        } else if (lpbError)
            *lpbError = TRUE;
    }
    return impl->spinPos;
}

// Links spin and buddy both ways and returns the former buddy. A null argument only unlinks and
// moves nothing.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    CWnd* old = WrapperOf(impl->buddy);
    // A buddy the arrows already sit against keeps its width: a page that names the template's
    // own buddy again (as the numeric spin's pages do) must not narrow the field twice.
    const bool attached = pWndBuddy && impl->buddy == pWndBuddy->m_hWnd;
    // Must run before impl->buddy is overwritten. The back link is cleared only if it names this
    // spin, so another spin that has since taken over the buddy keeps it.
    if (Impl* ob = ImplOf(impl->buddy); ob && ob->spinOfBuddy == this) ob->spinOfBuddy = nullptr;
    impl->buddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
    if (Impl* nb = ImplOf(impl->buddy)) {
        nb->spinOfBuddy = this;
        if (!attached && (impl->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
            // The arrows sit against the buddy's edge, inside its former width.
            const long w = std::max<long>(1, impl->rect.Width());
            // A copy, so the arrows are placed by the buddy's former edges: a buddy spanning
            // 0..100 and arrows 15 wide give the buddy 0..85 and the arrows 85..100 under
            // UDS_ALIGNRIGHT.
            CRect b = nb->rect;
            if (impl->style & UDS_ALIGNRIGHT) {
                impl->rect = CRect(b.right - w, b.top, b.right, b.bottom);
                nb->rect.right -= w;
            } else {
                impl->rect = CRect(b.left, b.top, b.left + w, b.bottom);
                nb->rect.left += w;
            }
            CWnd* bw = WrapperOf(nb->handle);
            ForEachPresenter([&](IPresenter* p) {
                p->WindowMoved(this);
                if (bw) p->WindowMoved(bw);
            });
        }
    }
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    Impl* impl = GetImpl();
    return impl ? WrapperOf(impl->buddy) : nullptr;
}

// The acceleration table is ignored; SpinStep proposes a step of one.
BOOL CSpinButtonCtrl::SetAccel(int, UDACCEL*)
{
    return TRUE;
}

// The requested base is ignored, as buddy text is read and written in decimal.
UINT CSpinButtonCtrl::SetBase(int)
{
    return 10;
}

void CSpinButtonCtrl::ClickUp()
{
    SpinStep(this, true);
}

void CSpinButtonCtrl::ClickDown()
{
    SpinStep(this, false);
}
