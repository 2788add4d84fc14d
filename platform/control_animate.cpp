// Animation controls: CAnimateCtrl.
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

// Keeps an animation control's clip id and playing flag in its Impl record and reports changes
// through NotifyChanged; no frames are drawn here. A clip must be opened before Play succeeds, and
// clip 0 means none is open. Without an Impl record the calls give FALSE or 0.
IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

// ---- CAnimateCtrl -----------------------------------------------------------------------------
CAnimateCtrl::CAnimateCtrl() = default;

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_ANIMATE, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

BOOL CAnimateCtrl::Open(UINT nID)
{
    Impl* impl = GetImpl();
    // A refused clip leaves the one already open, and its playing state, untouched.
    if (!impl || !AfxClipIsPlayable(nID)) return FALSE;
    impl->More().clip = nID;
    // Without ACS_AUTOPLAY the new clip waits for Play, even if the previous one was running.
    impl->More().playing = (impl->style & ACS_AUTOPLAY) != 0;
    NotifyChanged(impl, PresenterChange::Animation);
    return TRUE;
}

BOOL CAnimateCtrl::Open(LPCTSTR)
{
    return FALSE;  // clips come from resources only
}

// The range and repeat arguments are ignored.
BOOL CAnimateCtrl::Play(UINT, UINT, UINT)
{
    Impl* impl = GetImpl();
    if (!impl || !impl->More().clip) return FALSE;
    impl->More().playing = true;
    NotifyChanged(impl, PresenterChange::Animation);
    return TRUE;
}

BOOL CAnimateCtrl::Stop()
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    // The clip stays open, so Play can start it again; Close is what drops it.
    impl->More().playing = false;
    NotifyChanged(impl, PresenterChange::Animation);
    return TRUE;
}

BOOL CAnimateCtrl::Close()
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    impl->More().clip = 0;
    impl->More().playing = false;
    NotifyChanged(impl, PresenterChange::Animation);
    return TRUE;
}

// Moves nothing and only tells whether a clip is open.
BOOL CAnimateCtrl::Seek(UINT)
{
    Impl* impl = GetImpl();
    return impl && impl->More().clip;
}

BOOL CAnimateCtrl::IsPlaying() const
{
    Impl* impl = GetImpl();
    return impl && impl->More().playing;
}

UINT CAnimateCtrl::GetOpenClip() const
{
    Impl* impl = GetImpl();
    return impl ? impl->More().clip : 0;
}
