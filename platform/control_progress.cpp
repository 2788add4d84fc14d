// Progress bars: CProgressCtrl.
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

// Holds a progress bar's limits, position and step in the control's record and reports changed
// limits or positions through NotifyChanged. SetPos and SetRange32 clamp the position to the
// limits, while StepIt jumps from one limit to the other. Without a record the setters do nothing
// and the reads give 0.
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

// ---- CProgressCtrl ----------------------------------------------------------------------------
CProgressCtrl::CProgressCtrl() = default;
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_PROGRESS, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

// The limits are stored in the order given and the position is pulled inside them at once:
// narrowing 0..100 to 0..50 moves a position of 80 to 50.
void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (Impl* impl = GetImpl()) {
        impl->More().progLower = nLower;
        impl->More().progUpper = nUpper;
        // std::clamp needs its low bound first, so min and max sort the limits in case the caller
        // passed them reversed.
        impl->More().progPos = std::clamp(impl->More().progPos, std::min(nLower, nUpper), std::max(nLower, nUpper));
        NotifyChanged(impl, PresenterChange::Range);
    }
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    Impl* impl = GetImpl();
    nLower = impl ? impl->More().progLower : 0;
    nUpper = impl ? impl->More().progUpper : 0;
}

int CProgressCtrl::GetPos() const
{
    Impl* impl = GetImpl();
    return impl ? impl->More().progPos : 0;
}

int CProgressCtrl::SetPos(int nPos)
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    int old = impl->More().progPos;
    impl->More().progPos = std::clamp(nPos, std::min(impl->More().progLower, impl->More().progUpper),
                                      std::max(impl->More().progLower, impl->More().progUpper));
    NotifyChanged(impl, PresenterChange::Position);
    return old;
}

// Goes through SetPos, so the sum is clamped: 95 plus 10 in 0..100 ends at 100, and 95 is
// returned.
int CProgressCtrl::OffsetPos(int nPos)
{
    return SetPos(GetPos() + nPos);
}

// The step takes effect at the next StepIt and changes nothing shown, so there is no notification.
int CProgressCtrl::SetStep(int nStep)
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    int old = impl->More().progStep;
    impl->More().progStep = nStep;
    return old;
}

// Passing a limit restarts at the other one and drops the excess: in 0..100, position 95 with step
// 10 makes 105, so the bar goes to 0, not 5.
int CProgressCtrl::StepIt()
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    int old = impl->More().progPos;
    // Summed in long long so that a position near the int limit does not overflow before the
    // comparisons.
    long long next = static_cast<long long>(old) + impl->More().progStep;
    if (next > impl->More().progUpper)
        next = impl->More().progLower;
    else if (next < impl->More().progLower)
        next = impl->More().progUpper;
    impl->More().progPos = static_cast<int>(next);
    NotifyChanged(impl, PresenterChange::Position);
    return old;
}
