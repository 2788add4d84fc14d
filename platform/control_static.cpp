// Static controls (labels, icons, group boxes): CStatic.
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

// Creates static controls and holds the icon handle they display. SetIcon and GetIcon share the
// record's iconBig field, while text goes through the common handling in ControlDefProc.
IMPLEMENT_DYNAMIC(CStatic, CWnd)

// ---- CStatic ----------------------------------------------------------------------------------
CStatic::CStatic() = default;

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_STATIC, lpszText, dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

// Returns the handle it replaces, or null without a record. Neither icon is destroyed here, so
// disposing of the old one is left to the caller.
HICON CStatic::SetIcon(HICON hIcon)
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    HICON old = impl->More().iconBig;
    impl->More().iconBig = hIcon;
    NotifyChanged(impl, PresenterChange::Icon);
    return old;
}

HICON CStatic::GetIcon() const
{
    Impl* impl = GetImpl();
    return impl ? impl->More().iconBig : nullptr;
}
