// The built-in behaviour of the control classes and their member operations.
#include "platform/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>
#include <strings.h>

#include "platform/app.h"
#include "platform/resources.h"
#include "platform/user_input.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

namespace {
int g_comboFailAfter = 0;

bool ComboAllocationFails()
{
    if (g_comboFailAfter <= 0) return false;
    return --g_comboFailAfter == 0;
}

int Len(const CWnd::Impl* impl)
{
    return impl->text.GetLength();
}

void NormalizeSel(CWnd::Impl* impl)
{
    const int n = Len(impl);
    impl->selStart = std::clamp(impl->selStart, 0, n);
    impl->selEnd = std::clamp(impl->selEnd, 0, n);
    if (impl->selStart > impl->selEnd) std::swap(impl->selStart, impl->selEnd);
}

void SetSelection(CWnd::Impl* impl, int start, int end)
{
    impl->selStart = start;
    impl->selEnd = end;
    impl->caretAtStart = false;
    NormalizeSel(impl);
    NotifyChanged(impl, PresenterChange::Selection);
}

bool SingleLine(const CWnd::Impl* impl)
{
    return !(impl->style & ES_MULTILINE);
}

// Text changed by the user or by code: the edit reports EN_UPDATE, then EN_CHANGE.
void EditChanged(CWnd::Impl* impl)
{
    HWND h = impl->handle;
    NotifyChanged(impl, PresenterChange::Text);
    NotifyParentCommand(impl, EN_UPDATE);
    if (CWnd::Impl* again = ImplOf(h)) NotifyParentCommand(again, EN_CHANGE);
}

void EditReplaceSelection(CWnd::Impl* impl, const std::string& ins)
{
    NormalizeSel(impl);
    impl->undoText = impl->text;
    std::string& s = impl->text.str();
    s.replace(static_cast<size_t>(impl->selStart), static_cast<size_t>(impl->selEnd - impl->selStart), ins);
    impl->selStart = impl->selEnd = impl->selStart + static_cast<int>(ins.size());
    impl->modified = true;
}

UINT EffectiveLimit(const CWnd::Impl* impl)
{
    return impl->limit ? impl->limit : 0x7FFFFFFE;
}

// Lines of an edit as the layout shows them: (start index, length) per line.
std::vector<std::pair<int, int>> EditLines(const CWnd::Impl* impl)
{
    std::vector<std::pair<int, int>> lines;
    const std::string& s = impl->text.str();
    if (SingleLine(impl)) {
        lines.emplace_back(0, static_cast<int>(s.size()));
        return lines;
    }
    const int width = std::max<long>(1, impl->rect.Width() / std::max<long>(1, impl->charSize.cx));
    const bool wrap = !(impl->style & ES_AUTOHSCROLL);
    size_t pos = 0;
    while (true) {
        size_t eol = s.find("\r\n", pos);
        size_t end = eol == std::string::npos ? s.size() : eol;
        // Soft-wrap the paragraph [pos, end) at blanks.
        size_t start = pos;
        while (wrap && static_cast<int>(end - start) > width) {
            size_t cut = start + static_cast<size_t>(width);
            size_t blank = s.rfind(' ', cut);
            size_t next;
            if (blank != std::string::npos && blank >= start && blank < cut)
                next = blank + 1;  // the blank stays at the end of the line
            else if (s[cut] == ' ')
                next = cut + 1;
            else
                next = cut;
            lines.emplace_back(static_cast<int>(start), static_cast<int>(next - start));
            start = next;
        }
        lines.emplace_back(static_cast<int>(start), static_cast<int>(end - start));
        if (eol == std::string::npos) break;
        pos = eol + 2;
    }
    return lines;
}

bool IsAutoRadio(const CWnd::Impl* impl)
{
    return impl->kind == WndKind::Button && (impl->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

std::string Decimal(int v)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The leading integer of a buddy's text, as the spin reads it.
bool ParseLeadingInt(const CString& text, int& out)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    const char* end = p + std::strlen(p);
    if (*p == '+') ++p;
    auto r = std::from_chars(p, end, out);
    return r.ec == std::errc();
}

void IpUpdateText(CWnd::Impl* impl)
{
    std::string t;
    for (int i = 0; i < 4; ++i) {
        if (i) t += '.';
        if (!impl->More().ipBlank[i]) t += Decimal(impl->More().ipField[i]);
    }
    impl->text = t;
    NotifyChanged(impl, PresenterChange::Text);
}

void IpLeaveField(CWnd::Impl* impl)
{
    if (!impl->More().ipFieldDirty) return;
    impl->More().ipFieldDirty = false;
    NMIPADDRESS n;
    n.hdr.code = IPN_FIELDCHANGED;
    n.iField = impl->More().ipCurrent;
    n.iValue = impl->More().ipBlank[impl->More().ipCurrent] ? -1 : impl->More().ipField[impl->More().ipCurrent];
    NotifyParent(impl, &n.hdr);
}

void IpMoveTo(CWnd::Impl* impl, int field)
{
    field = std::clamp(field, 0, 3);
    if (field == impl->More().ipCurrent) return;
    HWND h = impl->handle;
    IpLeaveField(impl);
    if (CWnd::Impl* i = ImplOf(h)) {
        i->More().ipCurrent = field;
        i->More().ipTyped = 0;
    }
}

int PaneTextWidth(const CWnd::Impl* bar, const CString& text)
{
    return std::max(20, static_cast<int>(text.GetLength() * bar->charSize.cx + 8));
}
}  // namespace

namespace platform_detail {

// Whether name (of the class's length) names class cls: spelled alike (exact) or alike but for
// case. The length is known here, so the exact comparison takes a few loads.
template <size_t N>
__attribute__((always_inline)) inline bool IsClass(std::string_view name, const char (&cls)[N], bool* exact)
{
    if (std::memcmp(name.data(), cls, N - 1) == 0) {
        if (exact) *exact = true;
        return true;
    }
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i + 1 < N; ++i)
        if (lower(name[i]) != lower(cls[i])) return false;
    return true;
}

WndKind KindFromClassName(std::string_view name, bool* exact)
{
    // Every control of every page is classed here: the length leaves one or two names to compare,
    // and templates spell them as the class does (the case-blind comparison is the rare path).
    if (exact) *exact = false;
    switch (name.size()) {
    case 4: return IsClass(name, WC_EDIT, exact) ? WndKind::Edit : WndKind::Generic;
    case 6:
        return IsClass(name, WC_BUTTON, exact)   ? WndKind::Button
               : IsClass(name, WC_STATIC, exact) ? WndKind::Static
                                                 : WndKind::Generic;
    case 8: return IsClass(name, WC_COMBOBOX, exact) ? WndKind::Combo : WndKind::Generic;
    case 9: return IsClass(name, "MDIClient", exact) ? WndKind::MDIClient : WndKind::Generic;
    case 12: return IsClass(name, WC_ANIMATE, exact) ? WndKind::Animate : WndKind::Generic;
    case 14: return IsClass(name, WC_IPADDRESS, exact) ? WndKind::IPAddress : WndKind::Generic;
    case 15:
        return IsClass(name, WC_UPDOWN, exact)       ? WndKind::Spin
               : IsClass(name, WC_TABCONTROL, exact) ? WndKind::Tab
                                                     : WndKind::Generic;
    case 17: return IsClass(name, WC_PROGRESS, exact) ? WndKind::Progress : WndKind::Generic;
    case 18: return IsClass(name, "msctls_statusbar32", exact) ? WndKind::StatusBar : WndKind::Generic;
    default: return WndKind::Generic;
    }
}

template <class Control>
CWnd* Place(void* room)
{
    static_assert(sizeof(Control) <= kLayerObjectRoom && alignof(Control) <= alignof(std::max_align_t));
    return new (room) Control();
}

CWnd* PlaceLayerObject(WndKind kind, void* room)
{
    switch (kind) {
    case WndKind::Edit: return Place<CEdit>(room);
    case WndKind::Button: return Place<CButton>(room);
    case WndKind::Combo: return Place<CComboBox>(room);
    case WndKind::Static: return Place<CStatic>(room);
    case WndKind::Spin: return Place<CSpinButtonCtrl>(room);
    case WndKind::Tab: return Place<CTabCtrl>(room);
    case WndKind::Progress: return Place<CProgressCtrl>(room);
    case WndKind::IPAddress: return Place<CIPAddressCtrl>(room);
    case WndKind::Animate: return Place<CAnimateCtrl>(room);
    case WndKind::StatusBar: return Place<CStatusBar>(room);
    default: return Place<CWnd>(room);
    }
}

bool IsPushButton(const CWnd::Impl* impl)
{
    if (!impl || impl->kind != WndKind::Button) return false;
    UINT t = impl->style & BS_TYPEMASK;
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON;
}

bool IsDefaultPush(const CWnd::Impl* impl)
{
    return impl && impl->kind == WndKind::Button && (impl->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool IsRadio(const CWnd::Impl* impl)
{
    if (!impl || impl->kind != WndKind::Button) return false;
    UINT t = impl->style & BS_TYPEMASK;
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

std::vector<HWND> GroupOf(HWND hwnd)
{
    std::vector<HWND> out;
    CWnd::Impl* impl = ImplOf(hwnd);
    CWnd::Impl* parent = impl ? ImplOf(impl->parent) : nullptr;
    if (!parent) return out;
    // Children are listed in creation order, and handles grow with it.
    const auto& kids = parent->children;
    auto it = std::lower_bound(kids.begin(), kids.end(), hwnd, std::less<HWND>());
    if (it == kids.end() || *it != hwnd) return out;
    auto start = it;
    while (start != kids.begin()) {
        CWnd::Impl* s = ImplOf(*start);
        if (s && (s->style & WS_GROUP)) break;
        --start;
    }
    for (auto g = start; g != kids.end(); ++g) {
        CWnd::Impl* gi = ImplOf(*g);
        if (g != start && gi && (gi->style & WS_GROUP)) break;
        out.push_back(*g);
    }
    return out;
}

void ButtonClick(CWnd* button)
{
    CWnd::Impl* impl = ImplOf(button);
    if (!impl || impl->kind != WndKind::Button || !IsInputEnabled(impl)) return;
    const UINT type = impl->style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) return;
    if (type == BS_AUTOCHECKBOX) {
        impl->check = impl->check ? 0 : 1;
        NotifyChanged(impl, PresenterChange::Check);
    } else if (type == BS_AUTO3STATE) {
        impl->check = (impl->check + 1) % 3;
        NotifyChanged(impl, PresenterChange::Check);
    } else if (type == BS_AUTORADIOBUTTON) {
        for (HWND g : GroupOf(impl->handle)) {
            CWnd::Impl* gi = ImplOf(g);
            if (!gi || !IsAutoRadio(gi)) continue;
            int want = g == impl->handle ? 1 : 0;
            if (gi->check != want) {
                gi->check = want;
                NotifyChanged(gi, PresenterChange::Check);
            }
        }
    }
    NotifyParentCommand(impl, BN_CLICKED);
}

void SpinStep(CWnd* spin, bool up)
{
    CWnd::Impl* impl = ImplOf(spin);
    if (!impl || impl->kind != WndKind::Spin || !IsInputEnabled(impl)) return;
    HWND h = impl->handle;
    const int lo = std::min(impl->spinLower, impl->spinUpper);
    const int hi = std::max(impl->spinLower, impl->spinUpper);
    int pos = impl->spinPos;
    if ((impl->style & UDS_SETBUDDYINT) && ImplOf(impl->buddy)) {
        int v;
        if (ParseLeadingInt(ImplOf(impl->buddy)->text, v)) pos = std::clamp(v, lo, hi);
    }
    int delta = up ? 1 : -1;
    if (impl->spinUpper < impl->spinLower) delta = -delta;
    NMUPDOWN n;
    n.hdr.code = UDN_DELTAPOS;
    n.iPos = pos;
    n.iDelta = delta;
    if (NotifyParent(impl, &n.hdr) != 0) return;
    impl = ImplOf(h);
    if (!impl) return;
    long long np = static_cast<long long>(n.iPos) + n.iDelta;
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
    impl = ImplOf(h);
    if (!impl || !impl->parent) return;
    const UINT msg = (impl->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    HWND parent = impl->parent;
    ::SendMessage(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(np)), reinterpret_cast<LPARAM>(h));
    ::SendMessage(parent, msg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(np)), reinterpret_cast<LPARAM>(h));
}

LRESULT EditCharFromPos(CWnd::Impl* impl, CPoint pt)
{
    const long cw = std::max<long>(1, impl->charSize.cx);
    const long lh = std::max<long>(1, impl->charSize.cy);
    auto lines = EditLines(impl);
    int line =
        SingleLine(impl) ? 0 : static_cast<int>(std::clamp<long>(pt.y / lh, 0, static_cast<long>(lines.size()) - 1));
    auto [start, len] = lines[static_cast<size_t>(line)];
    long x = pt.x;
    if (SingleLine(impl) && (impl->style & ES_RIGHT)) x -= impl->rect.Width() - len * cw;
    int col = static_cast<int>(std::clamp<long>((x + cw / 2) / cw, 0, len));
    return MAKELONG(start + col, line);
}

void EditUserInsert(CWnd* self, CWnd::Impl* impl, const std::string& textIn, bool paste)
{
    if (impl->style & ES_READONLY) return;
    std::string ins;
    for (char c : textIn) {
        unsigned char u = static_cast<unsigned char>(c);
        if (SingleLine(impl) && (u < 0x20 || u == 0x7F)) continue;  // single-line edits hold no control characters
        if (impl->style & ES_UPPERCASE)
            c = static_cast<char>(std::toupper(u));
        else if (impl->style & ES_LOWERCASE)
            c = static_cast<char>(std::tolower(u));
        ins += c;
    }
    NormalizeSel(impl);
    const long long keep = Len(impl) - (impl->selEnd - impl->selStart);
    const long long room = static_cast<long long>(EffectiveLimit(impl)) - keep;
    bool cut = false;
    if (static_cast<long long>(ins.size()) > room) {
        ins.resize(static_cast<size_t>(std::max<long long>(0, room)));
        cut = true;
    }
    HWND h = impl->handle;
    // A keystroke that does not fit changes nothing; a paste takes what fits.
    if ((cut && !paste) || (ins.empty() && impl->selStart == impl->selEnd)) {
        if (cut) NotifyParentCommand(impl, EN_MAXTEXT);
        return;
    }
    EditReplaceSelection(impl, ins);
    NotifyChanged(impl, PresenterChange::Selection);
    EditChanged(impl);
    if (cut)
        if (CWnd::Impl* i = ImplOf(h)) NotifyParentCommand(i, EN_MAXTEXT);
    (void)self;
}

void ComboUserSelect(CWnd* self, CWnd::Impl* impl, int index, bool fromList)
{
    (void)self;
    HWND h = impl->handle;
    if (index < 0 || index >= static_cast<int>(impl->items.size())) return;
    if (fromList) {
        impl->dropped = true;
        NotifyChanged(impl, PresenterChange::Items);
        NotifyParentCommand(impl, CBN_DROPDOWN);
        impl = ImplOf(h);
        if (!impl) return;
    }
    const bool changed = impl->curSel != index;
    impl->curSel = index;
    impl->text = impl->items[static_cast<size_t>(index)];
    if (changed) {
        NotifyChanged(impl, PresenterChange::Selection);
        NotifyParentCommand(impl, CBN_SELCHANGE);
    }
    if (fromList) {
        if ((impl = ImplOf(h)) != nullptr) NotifyParentCommand(impl, CBN_SELENDOK);
        if ((impl = ImplOf(h)) != nullptr) {
            impl->dropped = false;
            NotifyChanged(impl, PresenterChange::Items);
            NotifyParentCommand(impl, CBN_CLOSEUP);
        }
    }
}

void TabUserChoose(CWnd* self, CWnd::Impl* impl, int index)
{
    (void)self;
    if (index < 0 || index >= static_cast<int>(impl->More().tabs.size()) || index == impl->More().tabSel) return;
    HWND h = impl->handle;
    NMHDR n;
    n.code = TCN_SELCHANGING;
    if (NotifyParent(impl, &n) != 0) return;
    impl = ImplOf(h);
    if (!impl) return;
    impl->More().tabSel = index;
    NotifyChanged(impl, PresenterChange::Selection);
    NMHDR c;
    c.code = TCN_SELCHANGE;
    NotifyParent(impl, &c);
}

// ---- the window procedure of the built-in classes ---------------------------------------------
static LRESULT EditProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_SETTEXT:
        impl->undoText = impl->text;
        impl->text = reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "";
        impl->selStart = impl->selEnd = 0;
        impl->modified = false;
        EditChanged(impl);
        return TRUE;
    case WM_CHAR: {
        const UINT ch = static_cast<UINT>(wParam);
        if (ch == VK_BACK) {
            if (impl->style & ES_READONLY) return 0;
            NormalizeSel(impl);
            if (impl->selStart == impl->selEnd) {
                if (impl->selStart == 0) return 0;
                impl->selStart -= 1;
            }
            EditReplaceSelection(impl, "");
            NotifyChanged(impl, PresenterChange::Selection);
            EditChanged(impl);
            return 0;
        }
        if (ch == 0x01) {  // Ctrl+A
            SetSelection(impl, 0, Len(impl));
            return 0;
        }
        if (ch == 0x03) {  // Ctrl+C
            self->SendMessage(WM_COPY);
            return 0;
        }
        if (ch == 0x1A) {  // Ctrl+Z
            self->SendMessage(WM_UNDO);
            return 0;
        }
        if (ch == 0x16) {  // Ctrl+V
            self->SendMessage(WM_PASTE);
            return 0;
        }
        if (ch == 0x18) {  // Ctrl+X
            self->SendMessage(WM_CUT);
            return 0;
        }
        if (ch == '\r' || ch == '\n') {
            if (!SingleLine(impl)) EditUserInsert(self, impl, "\r\n", false);
            return 0;
        }
        if (ch < 0x20 || ch == 0x7F) return 0;
        if ((impl->style & ES_NUMBER) && !(ch >= '0' && ch <= '9')) return 0;
        EditUserInsert(self, impl, std::string(1, static_cast<char>(ch)), false);
        return 0;
    }
    case WM_KEYDOWN: {
        const UINT vk = static_cast<UINT>(wParam);
        NormalizeSel(impl);
        const bool shift = GetKeyStateShiftImpl();
        // With Shift the caret moves and the other end of the selection (the anchor) stays.
        const int caret = impl->caretAtStart ? impl->selStart : impl->selEnd;
        const int anchor = impl->caretAtStart ? impl->selEnd : impl->selStart;
        auto select = [&](int to) {
            to = std::clamp(to, 0, Len(impl));
            SetSelection(impl, shift ? anchor : to, to);
            impl->caretAtStart = shift && to < anchor;
        };
        switch (vk) {
        case VK_LEFT:
            if (!shift && impl->selStart != impl->selEnd)
                SetSelection(impl, impl->selStart, impl->selStart);
            else
                select(caret - 1);
            return 0;
        case VK_RIGHT:
            if (!shift && impl->selStart != impl->selEnd)
                SetSelection(impl, impl->selEnd, impl->selEnd);
            else
                select(caret + 1);
            return 0;
        case VK_HOME: select(0); return 0;
        case VK_END: select(Len(impl)); return 0;
        case VK_INSERT:
            // Shift+Insert pastes, Ctrl+Insert copies.
            if (shift)
                self->SendMessage(WM_PASTE);
            else if (GetKeyState(VK_CONTROL) < 0)
                self->SendMessage(WM_COPY);
            return 0;
        case VK_DELETE:
            if (shift) {  // Shift+Delete cuts
                self->SendMessage(WM_CUT);
                return 0;
            }
            if (impl->style & ES_READONLY) return 0;
            if (impl->selStart == impl->selEnd) {
                if (impl->selEnd >= Len(impl)) return 0;
                impl->selEnd += 1;
            }
            EditReplaceSelection(impl, "");
            NotifyChanged(impl, PresenterChange::Selection);
            EditChanged(impl);
            return 0;
        case VK_UP:
        case VK_DOWN:
            if (impl->spinOfBuddy && ImplOf(impl->spinOfBuddy) && (ImplOf(impl->spinOfBuddy)->style & UDS_ARROWKEYS))
                SpinStep(impl->spinOfBuddy, vk == VK_UP);
            return 0;
        default: return 0;
        }
    }
    case WM_PASTE: EditUserInsert(self, impl, Clipboard().str(), true); return 0;
    case WM_CUT:
    case WM_CLEAR:
        NormalizeSel(impl);
        if (message == WM_CUT) Clipboard() = impl->text.Mid(impl->selStart, impl->selEnd - impl->selStart);
        if (impl->selStart != impl->selEnd && !(impl->style & ES_READONLY)) {
            EditReplaceSelection(impl, "");
            EditChanged(impl);
        }
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        // The text before the last change comes back as one change, with its notifications.
        if (impl->style & ES_READONLY) return FALSE;
        std::swap(impl->undoText, impl->text);
        impl->selStart = impl->selEnd = Len(impl);
        impl->modified = true;
        NotifyChanged(impl, PresenterChange::Selection);
        EditChanged(impl);
        return TRUE;
    case WM_COPY:
        NormalizeSel(impl);
        Clipboard() = impl->text.Mid(impl->selStart, impl->selEnd - impl->selStart);
        return 0;
    case WM_SETFOCUS: NotifyParentCommand(impl, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParentCommand(impl, EN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN: {
        HWND h = impl->handle;
        if (FocusHandle() != h) MoveFocus(h);
        if (CWnd::Impl* i = ImplOf(h)) {
            int idx = LOWORD(
                EditCharFromPos(i, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))));
            SetSelection(i, idx, idx);
        }
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               ((!SingleLine(impl) && (impl->style & ES_WANTRETURN)) ? DLGC_WANTALLKEYS : 0);
    case EM_SETSEL: {
        int start = static_cast<int>(static_cast<INT_PTR>(wParam));
        int end = static_cast<int>(lParam);
        if (start < 0) {
            NormalizeSel(impl);
            SetSelection(impl, impl->selEnd, impl->selEnd);
            return 0;
        }
        if (end < 0) end = Len(impl);
        SetSelection(impl, start, end);
        return 0;
    }
    case EM_GETSEL:
        NormalizeSel(impl);
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(impl->selStart);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(impl->selEnd);
        return MAKELONG(impl->selStart, impl->selEnd);
    case EM_REPLACESEL: {
        LPCTSTR t = reinterpret_cast<LPCTSTR>(lParam);
        EditReplaceSelection(impl, t ? t : "");
        EditChanged(impl);
        return 0;
    }
    case EM_LIMITTEXT: impl->limit = static_cast<UINT>(wParam); return 0;
    case EM_GETLIMITTEXT: return impl->limit ? impl->limit : 30000;
    case EM_SETREADONLY:
        if (wParam)
            impl->style |= ES_READONLY;
        else
            impl->style &= ~ES_READONLY;
        NotifyChanged(impl, PresenterChange::Style);
        return TRUE;
    case EM_CHARFROMPOS:
        return EditCharFromPos(impl, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    default: handled = false; return 0;
    }
}

static LRESULT ButtonProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    handled = true;
    const UINT type = impl->style & BS_TYPEMASK;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (type != BS_GROUPBOX && FocusHandle() != impl->handle) MoveFocus(impl->handle);
        if (CWnd::Impl* i = ImplOf(self->m_hWnd)) i->pushed = true;
        return 0;
    case WM_LBUTTONUP:
        if (impl->pushed) {
            impl->pushed = false;
            ButtonClick(self);
        }
        return 0;
    case WM_CHAR:
        if (wParam == ' ') ButtonClick(self);
        return 0;
    case BM_CLICK: ButtonClick(self); return 0;
    case BM_GETCHECK: return impl->check;
    case BM_SETCHECK:
        if (impl->check != static_cast<int>(wParam)) {
            impl->check = static_cast<int>(wParam);
            NotifyChanged(impl, PresenterChange::Check);
        }
        return 0;
    case WM_SETFOCUS:
        if (impl->style & BS_NOTIFY) NotifyParentCommand(impl, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (impl->style & BS_NOTIFY) NotifyParentCommand(impl, BN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX) return DLGC_STATIC;
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    default: handled = false; return 0;
    }
}

static bool ComboIsList(const CWnd::Impl* impl)
{
    return (impl->style & 0x3) == CBS_DROPDOWNLIST || (impl->style & 0x3) == 0;
}

static LRESULT ComboProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_SETTEXT:
        impl->text = reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "";
        NotifyChanged(impl, PresenterChange::Text);
        return TRUE;
    case WM_KEYDOWN: {
        const int n = static_cast<int>(impl->items.size());
        if (n == 0) return 0;
        int cur = impl->curSel;
        int next = cur;
        switch (wParam) {
        case VK_UP:
        case VK_LEFT: next = cur < 0 ? 0 : std::max(0, cur - 1); break;
        case VK_DOWN:
        case VK_RIGHT: next = cur < 0 ? 0 : std::min(n - 1, cur + 1); break;
        case VK_HOME: next = 0; break;
        case VK_END: next = n - 1; break;
        default: return 0;
        }
        ComboUserSelect(self, impl, next, false);
        return 0;
    }
    case WM_CHAR: {
        const UINT ch = static_cast<UINT>(wParam);
        if (!ComboIsList(impl)) {
            if (ch < 0x20) return 0;
            impl->text += static_cast<char>(ch);
            NotifyChanged(impl, PresenterChange::Text);
            HWND h = impl->handle;
            NotifyParentCommand(impl, CBN_EDITUPDATE);
            if (CWnd::Impl* i = ImplOf(h)) NotifyParentCommand(i, CBN_EDITCHANGE);
            return 0;
        }
        const int n = static_cast<int>(impl->items.size());
        for (int k = 1; k <= n; ++k) {
            int i = (std::max(impl->curSel, -1) + k) % n;
            const CString& t = impl->items[static_cast<size_t>(i)];
            if (!t.IsEmpty() && std::tolower(static_cast<unsigned char>(t[0])) == std::tolower(static_cast<int>(ch))) {
                ComboUserSelect(self, impl, i, false);
                break;
            }
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (FocusHandle() != impl->handle) MoveFocus(impl->handle);
        return 0;
    case WM_SETFOCUS: NotifyParentCommand(impl, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        if (impl->dropped) {
            impl->dropped = false;
            HWND h = impl->handle;
            NotifyParentCommand(impl, CBN_CLOSEUP);
            impl = ImplOf(h);
            if (!impl) return 0;
        }
        NotifyParentCommand(impl, CBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case CB_GETCURSEL: return impl->curSel;
    case CB_SETCURSEL: return static_cast<CComboBox*>(self)->SetCurSel(static_cast<int>(static_cast<INT_PTR>(wParam)));
    case CB_GETCOUNT: return static_cast<LRESULT>(impl->items.size());
    default: handled = false; return 0;
    }
}

static LRESULT IpProc(CWnd*, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    handled = true;
    HWND h = impl->handle;
    switch (message) {
    case WM_CHAR: {
        const UINT ch = static_cast<UINT>(wParam);
        int f = impl->More().ipCurrent;
        if (ch >= '0' && ch <= '9') {
            if (impl->More().ipTyped >= 3) {
                if (f == 3) return 0;
                IpMoveTo(impl, f + 1);
                if (!(impl = ImplOf(h))) return 0;
                f = impl->More().ipCurrent;
            }
            int v = impl->More().ipTyped == 0 ? 0 : impl->More().ipField[f];
            v = v * 10 + static_cast<int>(ch - '0');
            impl->More().ipField[f] = std::min(v, 255);
            impl->More().ipBlank[f] = false;
            impl->More().ipTyped += 1;
            impl->More().ipFieldDirty = true;
            IpUpdateText(impl);
            NotifyParentCommand(impl, EN_CHANGE);
            if ((impl = ImplOf(h)) && impl->More().ipTyped >= 3 && f < 3) IpMoveTo(impl, f + 1);
            return 0;
        }
        if (ch == '.' || ch == ' ') {
            if (impl->More().ipTyped > 0 && f < 3) IpMoveTo(impl, f + 1);
            return 0;
        }
        if (ch == VK_BACK) {
            if (impl->More().ipBlank[f]) {
                if (f > 0) IpMoveTo(impl, f - 1);
                return 0;
            }
            impl->More().ipField[f] /= 10;
            impl->More().ipTyped = std::max(0, impl->More().ipTyped - 1);
            if (impl->More().ipField[f] == 0 && impl->More().ipTyped == 0) impl->More().ipBlank[f] = true;
            impl->More().ipFieldDirty = true;
            IpUpdateText(impl);
            NotifyParentCommand(impl, EN_CHANGE);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_LEFT)
            IpMoveTo(impl, impl->More().ipCurrent - 1);
        else if (wParam == VK_RIGHT)
            IpMoveTo(impl, impl->More().ipCurrent + 1);
        else if (wParam == VK_HOME)
            IpMoveTo(impl, 0);
        else if (wParam == VK_END)
            IpMoveTo(impl, 3);
        return 0;
    case WM_SETFOCUS:
        impl->More().ipCurrent = 0;
        impl->More().ipTyped = 0;
        NotifyParentCommand(impl, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        IpLeaveField(impl);
        if ((impl = ImplOf(h))) NotifyParentCommand(impl, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        if (FocusHandle() != h) MoveFocus(h);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default: handled = false; return 0;
    }
}

static LRESULT TabProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_LEFT)
            TabUserChoose(self, impl, impl->More().tabSel - 1);
        else if (wParam == VK_RIGHT)
            TabUserChoose(self, impl, impl->More().tabSel + 1);
        return 0;
    case WM_LBUTTONDOWN:
        if (FocusHandle() != impl->handle) MoveFocus(impl->handle);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TCM_GETCURSEL: return impl->More().tabSel;
    case TCM_SETCURSEL: return static_cast<CTabCtrl*>(self)->SetCurSel(static_cast<int>(wParam));
    default: handled = false; return 0;
    }
}

LRESULT ControlDefProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) return 0;  // no built-in class does anything on creation
    bool handled = false;
    LRESULT r = 0;
    switch (impl->kind) {
    case WndKind::Edit: r = EditProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Button: r = ButtonProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Combo: r = ComboProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::IPAddress: r = IpProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Tab: r = TabProc(self, impl, message, wParam, lParam, handled); break;
    case WndKind::Static:
        if (message == WM_GETDLGCODE) {
            handled = true;
            r = DLGC_STATIC;
        }
        break;
    default: break;
    }
    if (handled) return r;
    switch (message) {
    case WM_SETTEXT:
        impl->text = reinterpret_cast<LPCTSTR>(lParam) ? reinterpret_cast<LPCTSTR>(lParam) : "";
        NotifyChanged(impl, PresenterChange::Text);
        return TRUE;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lParam);
        const int max = static_cast<int>(wParam);
        if (!buf || max <= 0) return 0;
        const int n = std::min(max - 1, impl->text.GetLength());
        std::memcpy(buf, impl->text.GetString(), static_cast<size_t>(n));
        buf[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH: return impl->text.GetLength();
    case WM_CLOSE:
        // A dialog's close box acts as its Cancel button; other windows go away.
        if (std::strcmp(impl->className, "#32770") == 0) {
            CWnd* cancel = self->GetDlgItem(IDCANCEL);
            self->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                              reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        } else
            self->DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) self->SendMessage(WM_CLOSE);
        return 0;
    case WM_LBUTTONDOWN:
        if ((impl->style & WS_TABSTOP) && FocusHandle() != impl->handle) MoveFocus(impl->handle);
        return 0;
    default: return 0;
    }
}

}  // namespace platform_detail

// ---- CEdit ------------------------------------------------------------------------------------
CEdit::CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_EDIT, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)), nEndChar);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    Impl* impl = GetImpl();
    if (!impl) {
        nStartChar = nEndChar = 0;
        return;
    }
    NormalizeSel(impl);
    nStartChar = impl->selStart;
    nEndChar = impl->selEnd;
}

DWORD CEdit::GetSel() const
{
    int s, e;
    GetSel(s, e);
    return static_cast<DWORD>(MAKELONG(s, e));
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText));
}

void CEdit::SetLimitText(UINT nMax)
{
    SendMessage(EM_LIMITTEXT, nMax);
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, EM_GETLIMITTEXT, 0, 0));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly));
}

int CEdit::CharFromPos(CPoint pt) const
{
    return static_cast<int>(::SendMessage(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    Impl* impl = GetImpl();
    if (!impl) return CPoint(-1, -1);
    auto lines = EditLines(impl);
    const int n = static_cast<int>(nChar);
    for (size_t l = 0; l < lines.size(); ++l) {
        auto [start, len] = lines[l];
        const bool last = l + 1 == lines.size();
        // The index just past a line's text stays on that line only at a hard break (CR LF);
        // where the text wraps, it is the first character of the next line.
        const bool wraps = !last && lines[l + 1].first == start + len;
        if (n < start + len || (n == start + len && !wraps) || last)
            return CPoint((n - start) * impl->charSize.cx, static_cast<long>(l) * impl->charSize.cy);
    }
    return CPoint(0, 0);
}

int CEdit::LineFromChar(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    if (nIndex < 0) nIndex = impl->selStart;
    auto lines = EditLines(impl);
    for (size_t l = 0; l < lines.size(); ++l)
        if (nIndex < lines[l].first + lines[l].second || l + 1 == lines.size()) return static_cast<int>(l);
    return 0;
}

int CEdit::GetLineCount() const
{
    Impl* impl = GetImpl();
    return impl ? static_cast<int>(EditLines(impl).size()) : 0;
}

int CEdit::LineIndex(int nLine) const
{
    Impl* impl = GetImpl();
    if (!impl) return -1;
    if (nLine < 0) nLine = LineFromChar(-1);
    auto lines = EditLines(impl);
    return nLine < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(nLine)].first : -1;
}

void CEdit::LineScroll(int, int) {}

int CEdit::GetFirstVisibleLine() const
{
    return 0;
}

BOOL CEdit::GetModify() const
{
    Impl* impl = GetImpl();
    return impl && impl->modified;
}

void CEdit::SetModify(BOOL bModified)
{
    if (Impl* impl = GetImpl()) impl->modified = bModified != FALSE;
}

void CEdit::Clear()
{
    SendMessage(WM_CLEAR);
}

void CEdit::Copy()
{
    SendMessage(WM_COPY);
}

void CEdit::Cut()
{
    SendMessage(WM_CUT);
}

void CEdit::Paste()
{
    SendMessage(WM_PASTE);
}

BOOL CEdit::Undo()
{
    return GetImpl() ? static_cast<BOOL>(SendMessage(EM_UNDO)) : FALSE;
}

// ---- CButton ----------------------------------------------------------------------------------
CButton::CButton() = default;

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_BUTTON, lpszCaption, dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

int CButton::GetCheck() const
{
    return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

UINT CButton::GetState() const
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    return static_cast<UINT>(impl->check) | (impl->pushed ? BST_PUSHED : 0) | (FocusHandle() == m_hWnd ? BST_FOCUS : 0);
}

void CButton::SetState(BOOL bHighlight)
{
    if (Impl* impl = GetImpl()) impl->pushed = bHighlight != FALSE;
}

UINT CButton::GetButtonStyle() const
{
    return GetStyle() & 0xFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL)
{
    ModifyStyle(0xFF, nStyle & 0xFF);
}

HICON CButton::SetIcon(HICON hIcon)
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    HICON old = impl->More().buttonIcon;
    impl->More().buttonIcon = hIcon;
    NotifyChanged(impl, PresenterChange::Icon);
    return old;
}

HICON CButton::GetIcon() const
{
    Impl* impl = GetImpl();
    return impl ? impl->More().buttonIcon : nullptr;
}

// ---- CComboBox --------------------------------------------------------------------------------
CComboBox::CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_COMBOBOX, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

void CComboBox::FailAllocationAfter(int nCalls)
{
    g_comboFailAfter = nCalls;
}

int CComboBox::GetCount() const
{
    Impl* impl = GetImpl();
    return impl ? static_cast<int>(impl->items.size()) : CB_ERR;
}

int CComboBox::GetCurSel() const
{
    Impl* impl = GetImpl();
    return impl ? impl->curSel : CB_ERR;
}

int CComboBox::SetCurSel(int nSelect)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    const bool valid = nSelect >= 0 && nSelect < static_cast<int>(impl->items.size());
    const int next = valid ? nSelect : -1;
    if (impl->curSel != next) {
        impl->curSel = next;
        impl->text = valid ? impl->items[static_cast<size_t>(next)] : CString();
        NotifyChanged(impl, PresenterChange::Selection);
    }
    return valid ? nSelect : CB_ERR;
}

int CComboBox::AddString(LPCTSTR s)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    if (ComboAllocationFails()) return CB_ERRSPACE;
    CString item(s ? s : "");
    size_t at = impl->items.size();
    if (impl->style & CBS_SORT) {
        at = 0;
        while (at < impl->items.size() && impl->items[at].CompareNoCase(item) <= 0) ++at;
    }
    impl->items.insert(impl->items.begin() + static_cast<long>(at), std::move(item));
    if (at < impl->itemData.size()) impl->itemData.insert(impl->itemData.begin() + static_cast<long>(at), 0);
    if (impl->curSel >= static_cast<int>(at)) ++impl->curSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<int>(at);
}

int CComboBox::InsertString(int nIndex, LPCTSTR s)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    if (nIndex > static_cast<int>(impl->items.size())) return CB_ERR;
    if (ComboAllocationFails()) return CB_ERRSPACE;
    size_t at = nIndex < 0 ? impl->items.size() : static_cast<size_t>(nIndex);
    impl->items.insert(impl->items.begin() + static_cast<long>(at), CString(s ? s : ""));
    if (at < impl->itemData.size()) impl->itemData.insert(impl->itemData.begin() + static_cast<long>(at), 0);
    if (impl->curSel >= static_cast<int>(at)) ++impl->curSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<int>(at);
}

int CComboBox::DeleteString(UINT nIndex)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex >= impl->items.size()) return CB_ERR;
    impl->items.erase(impl->items.begin() + static_cast<long>(nIndex));
    if (nIndex < impl->itemData.size()) impl->itemData.erase(impl->itemData.begin() + static_cast<long>(nIndex));
    if (impl->curSel == static_cast<int>(nIndex))
        impl->curSel = -1;
    else if (impl->curSel > static_cast<int>(nIndex))
        --impl->curSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<int>(impl->items.size());
}

void CComboBox::ResetContent()
{
    Impl* impl = GetImpl();
    if (!impl) return;
    impl->items.clear();
    impl->itemData.clear();
    impl->curSel = -1;
    if (ComboIsList(impl)) impl->text.Empty();
    NotifyChanged(impl, PresenterChange::Items);
}

int CComboBox::InitStorage(int nItems, UINT)
{
    Impl* impl = GetImpl();
    if (!impl) return CB_ERR;
    if (ComboAllocationFails()) return CB_ERRSPACE;
    impl->items.reserve(impl->items.size() + static_cast<size_t>(std::max(0, nItems)));
    return static_cast<int>(impl->items.capacity());
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return CB_ERR;
    const CString& t = impl->items[static_cast<size_t>(nIndex)];
    if (lpszText) std::memcpy(lpszText, t.GetString(), static_cast<size_t>(t.GetLength()) + 1);
    return t.GetLength();
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) {
        rString.Empty();
        return;
    }
    rString = impl->items[static_cast<size_t>(nIndex)];
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return CB_ERR;
    return impl->items[static_cast<size_t>(nIndex)].GetLength();
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpszFind) return CB_ERR;
    const int n = static_cast<int>(impl->items.size());
    for (int k = 1; k <= n; ++k) {
        int i = (std::max(nIndexStart, -1) + k) % n;
        if (impl->items[static_cast<size_t>(i)].CompareNoCase(lpszFind) == 0) return i;
    }
    return CB_ERR;
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpszString) return CB_ERR;
    const int n = static_cast<int>(impl->items.size());
    const size_t plen = std::strlen(lpszString);
    for (int k = 1; k <= n; ++k) {
        int i = (std::max(nStartAfter, -1) + k) % n;
        const CString& t = impl->items[static_cast<size_t>(i)];
        if (t.GetLength() >= static_cast<int>(plen) && strncasecmp(t.GetString(), lpszString, plen) == 0) return i;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    int i = FindString(nStartAfter, lpszString);
    if (i == CB_ERR) return CB_ERR;
    return SetCurSel(i);
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return CB_ERR;
    if (static_cast<size_t>(nIndex) >= impl->itemData.size()) impl->itemData.resize(static_cast<size_t>(nIndex) + 1, 0);
    impl->itemData[static_cast<size_t>(nIndex)] = dwItemData;
    return CB_OKAY;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->items.size())) return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<size_t>(nIndex) < impl->itemData.size() ? impl->itemData[static_cast<size_t>(nIndex)] : 0;
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (Impl* impl = GetImpl()) {
        impl->dropped = bShowIt != FALSE;
        NotifyChanged(impl, PresenterChange::Items);
    }
}

BOOL CComboBox::GetDroppedState() const
{
    Impl* impl = GetImpl();
    return impl && impl->dropped;
}

int CComboBox::SetDroppedWidth(UINT)
{
    return 0;
}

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

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    impl->spinLower = nLower;
    impl->spinUpper = nUpper;
    NotifyChanged(impl, PresenterChange::Range);
}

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

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    Impl* impl = GetImpl();
    if (!impl) return nullptr;
    CWnd* old = WrapperOf(impl->buddy);
    if (Impl* ob = ImplOf(impl->buddy); ob && ob->spinOfBuddy == this) ob->spinOfBuddy = nullptr;
    impl->buddy = pWndBuddy ? pWndBuddy->m_hWnd : nullptr;
    if (Impl* nb = ImplOf(impl->buddy)) {
        nb->spinOfBuddy = this;
        if (impl->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
            // The arrows sit against the buddy's edge, inside its former width.
            const long w = std::max<long>(1, impl->rect.Width());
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

BOOL CSpinButtonCtrl::SetAccel(int, UDACCEL*)
{
    return TRUE;
}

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

// ---- CTabCtrl ---------------------------------------------------------------------------------
CTabCtrl::CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_TABCONTROL, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0) return -1;
    size_t at = std::min(static_cast<size_t>(nItem), impl->More().tabs.size());
    impl->More().tabs.insert(impl->More().tabs.begin() + static_cast<long>(at), CString(lpszItem ? lpszItem : ""));
    if (impl->More().tabSel < 0)
        impl->More().tabSel = 0;
    else if (impl->More().tabSel >= static_cast<int>(at) && impl->More().tabs.size() > 1)
        ++impl->More().tabSel;
    NotifyChanged(impl, PresenterChange::Items);
    return static_cast<LONG>(at);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* p)
{
    return InsertItem(nItem, p && (p->mask & TCIF_TEXT) ? p->pszText : "");
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    impl->More().tabs.erase(impl->More().tabs.begin() + nItem);
    if (impl->More().tabSel == nItem)
        impl->More().tabSel = -1;
    else if (impl->More().tabSel > nItem)
        --impl->More().tabSel;
    NotifyChanged(impl, PresenterChange::Items);
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    Impl* impl = GetImpl();
    if (!impl) return FALSE;
    impl->More().tabs.clear();
    impl->More().tabSel = -1;
    NotifyChanged(impl, PresenterChange::Items);
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    Impl* impl = GetImpl();
    return impl ? static_cast<int>(impl->More().tabs.size()) : 0;
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* p) const
{
    Impl* impl = GetImpl();
    if (!impl || !p || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    if ((p->mask & TCIF_TEXT) && p->pszText && p->cchTextMax > 0) {
        const CString& t = impl->More().tabs[static_cast<size_t>(nItem)];
        int n = std::min(p->cchTextMax - 1, t.GetLength());
        std::memcpy(p->pszText, t.GetString(), static_cast<size_t>(n));
        p->pszText[n] = '\0';
    }
    return TRUE;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* p)
{
    Impl* impl = GetImpl();
    if (!impl || !p || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    if (p->mask & TCIF_TEXT) impl->More().tabs[static_cast<size_t>(nItem)] = p->pszText ? p->pszText : "";
    NotifyChanged(impl, PresenterChange::Items);
    return TRUE;
}

CString CTabCtrl::GetItemText(int nItem) const
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return CString();
    return impl->More().tabs[static_cast<size_t>(nItem)];
}

int CTabCtrl::GetCurSel() const
{
    Impl* impl = GetImpl();
    return impl ? impl->More().tabSel : -1;
}

int CTabCtrl::SetCurSel(int nItem)
{
    Impl* impl = GetImpl();
    if (!impl || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return -1;
    int old = impl->More().tabSel;
    if (old != nItem) {
        impl->More().tabSel = nItem;
        NotifyChanged(impl, PresenterChange::Selection);
    }
    return old;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    Impl* impl = GetImpl();
    if (!impl || !lpRect || nItem < 0 || nItem >= static_cast<int>(impl->More().tabs.size())) return FALSE;
    long x = 2;
    for (int i = 0; i < nItem; ++i) x += impl->More().tabs[static_cast<size_t>(i)].GetLength() * impl->charSize.cx + 12;
    long w = impl->More().tabs[static_cast<size_t>(nItem)].GetLength() * impl->charSize.cx + 12;
    *lpRect = CRect(x, 2, x + w, 2 + impl->charSize.cy + 7);
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT r)
{
    Impl* impl = GetImpl();
    const long header = impl ? impl->charSize.cy + 11 : 24;
    if (bLarger) {
        r->left -= 4, r->right += 4, r->bottom += 4, r->top -= header;
    } else {
        r->left += 4, r->right -= 4, r->bottom -= 4, r->top += header;
    }
}

void CTabCtrl::ChooseTab(int nItem)
{
    if (Impl* impl = GetImpl(); impl && IsInputEnabled(impl)) TabUserChoose(this, impl, nItem);
}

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

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    if (Impl* impl = GetImpl()) {
        impl->More().progLower = nLower;
        impl->More().progUpper = nUpper;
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

int CProgressCtrl::OffsetPos(int nPos)
{
    return SetPos(GetPos() + nPos);
}

int CProgressCtrl::SetStep(int nStep)
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    int old = impl->More().progStep;
    impl->More().progStep = nStep;
    return old;
}

int CProgressCtrl::StepIt()
{
    Impl* impl = GetImpl();
    if (!impl) return 0;
    int old = impl->More().progPos;
    long long next = static_cast<long long>(old) + impl->More().progStep;
    if (next > impl->More().progUpper)
        next = impl->More().progLower;
    else if (next < impl->More().progLower)
        next = impl->More().progUpper;
    impl->More().progPos = static_cast<int>(next);
    NotifyChanged(impl, PresenterChange::Position);
    return old;
}

// ---- CStatic ----------------------------------------------------------------------------------
CStatic::CStatic() = default;

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_STATIC, lpszText, dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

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

// ---- CIPAddressCtrl ---------------------------------------------------------------------------
CIPAddressCtrl::CIPAddressCtrl() = default;

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_IPADDRESS, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

void CIPAddressCtrl::SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    const BYTE f[4] = {f0, f1, f2, f3};
    for (int i = 0; i < 4; ++i) {
        impl->More().ipField[i] = f[i];
        impl->More().ipBlank[i] = false;
    }
    impl->More().ipTyped = 0;
    IpUpdateText(impl);
}

void CIPAddressCtrl::SetAddress(DWORD a)
{
    SetAddress(FIRST_IPADDRESS(a), SECOND_IPADDRESS(a), THIRD_IPADDRESS(a), FOURTH_IPADDRESS(a));
}

int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const
{
    Impl* impl = GetImpl();
    BYTE* out[4] = {&f0, &f1, &f2, &f3};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const bool blank = !impl || impl->More().ipBlank[i];
        *out[i] = blank ? 0 : static_cast<BYTE>(impl->More().ipField[i] & 0xFF);
        n += blank ? 0 : 1;
    }
    return n;
}

int CIPAddressCtrl::GetAddress(DWORD& a) const
{
    BYTE f0, f1, f2, f3;
    int n = GetAddress(f0, f1, f2, f3);
    a = MAKEIPADDRESS(f0, f1, f2, f3);
    return n;
}

void CIPAddressCtrl::ClearAddress()
{
    Impl* impl = GetImpl();
    if (!impl) return;
    for (int i = 0; i < 4; ++i) {
        impl->More().ipField[i] = 0;
        impl->More().ipBlank[i] = true;
    }
    IpUpdateText(impl);
}

BOOL CIPAddressCtrl::IsBlank() const
{
    Impl* impl = GetImpl();
    if (!impl) return TRUE;
    for (bool b : impl->More().ipBlank)
        if (!b) return FALSE;
    return TRUE;
}

void CIPAddressCtrl::SetFieldFocus(WORD nField)
{
    Impl* impl = GetImpl();
    if (!impl) return;
    if (FocusHandle() != m_hWnd) MoveFocus(m_hWnd);
    if ((impl = GetImpl())) {
        impl->More().ipCurrent = std::min<int>(nField, 3);
        impl->More().ipTyped = 0;
    }
}

void CIPAddressCtrl::SetFieldRange(int, BYTE, BYTE) {}

// ---- CAnimateCtrl -----------------------------------------------------------------------------
CAnimateCtrl::CAnimateCtrl() = default;

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateWindowRecord(WC_ANIMATE, "", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID, nullptr);
}

BOOL CAnimateCtrl::Open(UINT nID)
{
    Impl* impl = GetImpl();
    if (!impl || !AfxClipIsPlayable(nID)) return FALSE;
    impl->More().clip = nID;
    impl->More().playing = (impl->style & ACS_AUTOPLAY) != 0;
    NotifyChanged(impl, PresenterChange::Animation);
    return TRUE;
}

BOOL CAnimateCtrl::Open(LPCTSTR)
{
    return FALSE;  // clips come from resources only
}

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

// ---- CStatusBar -------------------------------------------------------------------------------
CStatusBar::CStatusBar() = default;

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

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    Impl* impl = GetImpl();
    if (!impl || count < 0) return FALSE;
    impl->More().panes.clear();
    for (int i = 0; i < count; ++i) {
        Impl::Pane p;
        p.id = ids ? ids[i] : 0;
        if (p.id != ID_SEPARATOR) {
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
        p.style = (i == 0) ? (SBPS_NOBORDERS | SBPS_STRETCH) : SBPS_NORMAL;
        // The layer does not follow the lock keys, so their indicators start dark (as with the
        // locks off) rather than claiming a state nobody read.
        if (p.id == ID_INDICATOR_CAPS || p.id == ID_INDICATOR_NUM || p.id == ID_INDICATOR_SCRL)
            p.style |= SBPS_DISABLED;
        impl->More().panes.push_back(p);
    }
    ForEachPresenter([&](IPresenter* pr) { pr->StatusBarChanged(this, -1); });
    return TRUE;
}

int CStatusBar::GetCount() const
{
    Impl* impl = GetImpl();
    return impl ? static_cast<int>(impl->More().panes.size()) : 0;
}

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
    for (size_t i = 1; i < impl->More().panes.size(); ++i) others += impl->More().panes[i].width + gap;
    long x = 0;
    for (int i = 0; i <= nIndex; ++i) {
        long w = (i == 0) ? std::max(0L, width - others) : impl->More().panes[static_cast<size_t>(i)].width;
        if (i == nIndex) {
            *lpRect = CRect(x, 0, x + w, height);
            return;
        }
        x += w + (i == 0 ? 0 : gap);
        if (i == 0) x += gap;
    }
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR text, BOOL bUpdate)
{
    Impl* impl = GetImpl();
    if (!impl || nIndex < 0 || nIndex >= static_cast<int>(impl->More().panes.size())) return FALSE;
    auto& p = impl->More().panes[static_cast<size_t>(nIndex)];
    p.text = text ? text : "";
    ForEachPresenter([&](IPresenter* pr) { pr->StatusBarChanged(this, nIndex); });
    if (bUpdate) {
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
