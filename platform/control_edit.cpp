// Edit controls: selection, typing and pasting, lines, undo, the buddy arrow keys, and CEdit.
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

// Holds an edit control's text, selection, undo text and limit in its window record and changes
// them as messages arrive. CEdit mostly wraps those messages, so program calls and user input meet
// in EditProc. Typed and pasted text passes through EditUserInsert, which applies styles and
// limit; EditReplaceSelection then makes the change and EditChanged reports it, last because the
// parent's handlers may destroy the window. Line and position queries lay the text out afresh
// through EditLines, so there is no stored layout to keep in step.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {
int Len(const CWnd::Impl* impl)
{
    return impl->text.GetLength();
}

// Restores the rule 0 <= selStart <= selEnd <= length, which may have been broken by the text
// getting shorter since the selection was set. Code that cuts or measures the selection calls this
// first.
void NormalizeSel(CWnd::Impl* impl)
{
    const int n = Len(impl);
    impl->selStart = std::clamp(impl->selStart, 0, n);
    impl->selEnd = std::clamp(impl->selEnd, 0, n);
    if (impl->selStart > impl->selEnd) std::swap(impl->selStart, impl->selEnd);
}

// The ends may come in either order: 5 and 2 are stored as 2 and 5. The caret is put at the end of
// the selection, so a caller that wants it at the start must set caretAtStart afterwards.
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

// Saves the whole text as the single undo step, then replaces the selection and leaves the caret
// after the insertion: with 2 to 4 selected in "abcdef", inserting "XYZ" gives "abXYZef" and caret
// 5. It checks neither read-only nor limit and notifies no one; the callers see to that where it
// applies.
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
    // Width in characters. The floors of 1 avoid a division by zero when the character size is 0
    // and make each wrapped line advance, so the loop below ends.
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
            // With width 5, "ab cdefg" breaks after its blank into (0, 3) and (3, 5). A blank
            // exactly at the cut hangs on the line, making it one character longer than the width.
            // A word without blanks, such as "abcdefg", is split at the width into (0, 5) and (5,
            // 2).
            if (blank != std::string::npos && blank >= start && blank < cut)
                next = blank + 1;  // the blank stays at the end of the line
            else if (s[cut] == ' ')
                next = cut + 1;
            else
                next = cut;
            lines.emplace_back(static_cast<int>(start), static_cast<int>(next - start));
            start = next;
        }
        // The rest of the paragraph is a line even when empty: "a" followed by CR LF gives (0, 1)
        // and (3, 0), and empty text still gives one line. EditCharFromPos relies on this when it
        // indexes the result.
        lines.emplace_back(static_cast<int>(start), static_cast<int>(end - start));
        if (eol == std::string::npos) break;
        pos = eol + 2;
    }
    return lines;
}
}  // namespace

namespace platform_detail {

LRESULT EditCharFromPos(CWnd::Impl* impl, CPoint pt)
{
    const long cw = std::max<long>(1, impl->charSize.cx);
    const long lh = std::max<long>(1, impl->charSize.cy);
    auto lines = EditLines(impl);
    int line =
        SingleLine(impl) ? 0 : static_cast<int>(std::clamp<long>(pt.y / lh, 0, static_cast<long>(lines.size()) - 1));
    auto [start, len] = lines[static_cast<size_t>(line)];
    long x = pt.x;
    // Right-aligned text starts after the unused space on its left: in a width of 100, 5
    // characters of width 8 begin at x = 60.
    if (SingleLine(impl) && (impl->style & ES_RIGHT)) x -= impl->rect.Width() - len * cw;
    // Adding half a cell rounds to the nearer gap between characters: with cells of 8, x = 11
    // gives column 1 and x = 12 gives column 2.
    int col = static_cast<int>(std::clamp<long>((x + cw / 2) / cw, 0, len));
    return MAKELONG(start + col, line);
}

// Takes text that comes from the user, with paste telling the clipboard from a key. Filtering and
// case folding come first, since the limit has to count what will really go in.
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
    // The selected text is about to go, so it makes room: with 10 characters, 3 of them selected,
    // and a limit of 8, 7 stay and 1 more fits. Room is negative when the program has set a text
    // longer than the limit, hence the floor of 0 below.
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

LRESULT EditProc(CWnd* self, CWnd::Impl* impl, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case WM_SETTEXT:
        // Text set by the program can be undone too, but counts as unmodified. The limit and the
        // read-only style are not applied to it, and the parent is notified as for typing.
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
            // Without a selection, the character before the caret is selected first, so the one
            // replacement below serves both cases. At the start there is nothing to remove.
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
        // Moves the caret, and with Shift stretches the selection from the anchor. From anchor 5,
        // moving to 3 stores 3 to 5 with the caret at the start, so the next Left goes on to 2.
        // The flag is set after SetSelection because that call clears it.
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
            // The vertical arrows step a spin control tied to this edit, if it has UDS_ARROWKEYS.
            // Its handle is looked up first because the spin control may be gone by now.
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
        // A read-only edit still copies on WM_CUT; just the removal is skipped.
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
        // The swap keeps the present text as the new undo text, so a second undo brings it back.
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
        // Moving the focus can run handlers that destroy the window, so the record is looked up
        // again before the click sets the caret.
        if (FocusHandle() != h) MoveFocus(h);
        if (CWnd::Impl* i = ImplOf(h)) {
            // The coordinates are signed 16-bit values; without the casts a point left of or above
            // the window would turn into a large positive one.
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
        // A negative start drops the selection and leaves the caret at its end. A negative end
        // stands for the end of the text, so 0 and -1 select everything.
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
        // Either pointer may be null. The packed result has 16 bits for each end, so positions
        // above 65535 come through whole only by the pointers.
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(impl->selStart);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(impl->selEnd);
        return MAKELONG(impl->selStart, impl->selEnd);
    case EM_REPLACESEL: {
        LPCTSTR t = reinterpret_cast<LPCTSTR>(lParam);
        // A replacement by the program goes past EditUserInsert, and so past the read-only style,
        // the limit and the case styles.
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

// The halves are read as signed, so a high word of 0xFFFF becomes -1, which EM_SETSEL takes as the
// end of the text.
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

void CEdit::SetValueExtremes(LPCTSTR lowest, LPCTSTR highest)
{
    if (Impl* impl = GetImpl()) impl->More().valueExtremes = {CString(lowest), CString(highest)};
}

std::vector<CString> CEdit::GetValueExtremes() const
{
    const Impl* impl = GetImpl();
    return impl ? impl->More().valueExtremes : std::vector<CString>{};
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
        // For lines (0, 5) and (5, 2), index 5 is column 0 of the second. For "ab", CR LF, "cd",
        // with lines (0, 2) and (4, 2), index 2 stays at column 2 of the first. The last line
        // takes whatever lies beyond.
        if (n < start + len || (n == start + len && !wraps) || last)
            return CPoint((n - start) * impl->charSize.cx, static_cast<long>(l) * impl->charSize.cy);
    }
    return CPoint(0, 0);
}

// A negative index asks for the line where the selection starts, and an index past the text gives
// the last line.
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

// A negative line means the one where the selection starts. A line past the last gives -1.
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

// True after typing, pasting, undo or ReplaceSel() has changed the text, until WM_SETTEXT or
// SetModify() resets it.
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
