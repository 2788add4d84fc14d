// Dialogs: creation from templates, modal loops, keyboard navigation and data exchange.
#include "platform/dialog.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/docview.h"
#include "platform/resources.h"
#include "platform/wnd_impl.h"

using namespace platform_detail;

// Builds dialog windows from templates, runs them modally or modelessly, moves the focus among
// their controls by keyboard, and copies values between controls and program variables. DoModal
// and Create both make the window first, then its controls, then call OnInitDialog, and show it
// last. Keyboard messages go from PreTranslateMessage to AfxDialogNavigate, which picks a target
// through NextTabStop or the control's group. Handlers may destroy windows at almost any step, so
// code here keeps the HWND and looks the record up again with ImplOf before going on. In a data
// exchange pass, the CDataExchange object carries the last control and the failure flag from one
// DDX or DDV call to the next, so their order matters.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {
const char kDialogClass[] = "#32770";

bool Visible(CWnd::Impl* i)
{
    return i && (i->style & WS_VISIBLE);
}

bool Enabled(CWnd::Impl* i)
{
    return i && !(i->style & WS_DISABLED);
}

// Controls that never take the focus by Tab or arrow keys. A group box is of the button kind, so
// it has to be told apart by its style.
bool IsStaticLike(CWnd::Impl* i)
{
    if (i->kind == WndKind::Static || i->kind == WndKind::StatusBar || i->kind == WndKind::Progress ||
        i->kind == WndKind::Animate)
        return true;
    // The button type is a number held in the low style bits, not a single flag, so it is masked
    // out and compared whole.
    return i->kind == WndKind::Button && (i->style & BS_TYPEMASK) == BS_GROUPBOX;
}

// Every control under root in template order; visible child dialogs are entered in place.
void CollectControls(CWnd::Impl* root, std::vector<CWnd::Impl*>& out)
{
    for (HWND c : root->children) {
        CWnd::Impl* ci = ImplOf(c);
        // A hidden child dialog is skipped here before it is entered, so none of its controls
        // reach the Tab order even if they are visible themselves.
        if (!ci || !Visible(ci)) continue;
        if (ci->isDialog)
            CollectControls(ci, out);
        else
            out.push_back(ci);
    }
}

bool IsTabStop(CWnd::Impl* i)
{
    return (i->style & WS_TABSTOP) && Enabled(i) && IsInputEnabled(i) && !IsStaticLike(i);
}

// Finds the radio button that should receive the focus on behalf of its group: the checked one if
// it is visible and enabled, otherwise the radio passed in.
CWnd::Impl* CheckedRadioOfGroup(CWnd::Impl* radio)
{
    for (HWND g : GroupOf(radio->handle)) {
        CWnd::Impl* gi = ImplOf(g);
        if (gi && IsRadio(gi) && gi->check && Visible(gi) && Enabled(gi)) return gi;
    }
    return radio;
}

// Finds the control that Tab, or Shift+Tab when back is set, reaches from a given one. Returns
// null when nothing qualifies. A from that is null or not in the list, such as a hidden control,
// starts the search at the first control, or at the last when going back.
CWnd::Impl* NextTabStop(CWnd::Impl* root, CWnd::Impl* from, bool back)
{
    std::vector<CWnd::Impl*> all;
    CollectControls(root, all);
    if (all.empty()) return nullptr;
    const int n = static_cast<int>(all.size());
    int pos = -1;
    for (int i = 0; i < n; ++i)
        if (all[static_cast<size_t>(i)] == from) pos = i;
    // Radios of one group count as one stop: Tab leaves them as a whole. Other tab stops of the
    // group (a list after its radios) are stops of their own.
    std::vector<HWND> group = (from && IsRadio(from)) ? GroupOf(from->handle) : std::vector<HWND>{};
    for (int k = 1; k <= n; ++k) {
        // The added n keeps the remainder from going negative. With n = 5 and pos = 1, going back
        // tries 0, then (1 - 2 + 10) % 5 = 4. With pos = -1, forward starts at 0 and back at 4.
        // The last round, k = n, returns to the start, so a sole tab stop finds itself.
        int i = back ? ((pos < 0 ? n : pos) - k + n * 2) % n : (pos + k + n) % n;
        CWnd::Impl* c = all[static_cast<size_t>(i)];
        // A checked, enabled radio counts as a stop even without WS_TABSTOP, so a group stays
        // reachable when the style sits on another of its buttons or on none.
        if (!IsTabStop(c) && !(IsRadio(c) && (c->check) && Enabled(c))) continue;
        if (IsRadio(c) && std::find(group.begin(), group.end(), c->handle) != group.end()) continue;
        // An unchecked radio may carry the tab stop, but the focus should land on the group's
        // current choice.
        return IsRadio(c) ? CheckedRadioOfGroup(c) : c;
    }
    return nullptr;
}

// The dialog's default button (not the focused one that shows the frame for now).
CWnd::Impl* DefaultButtonOf(CWnd* root)
{
    CWnd::Impl* r = ImplOf(root);
    // A defId of 0 means that the dialog has no default button.
    if (!r || !r->defId) return nullptr;
    CWnd* w = root->GetDlgItem(r->defId);
    return w ? ImplOf(w) : nullptr;
}

// Moves the focus to a control and selects its whole text if it reports DLGC_HASSETSEL. A null
// control is ignored, so callers can pass a failed search straight in.
void GotoControl(CWnd::Impl* c)
{
    if (!c) return;
    // The handle is saved because focus notifications run program code that may destroy the
    // control. The record is looked up again after the move for the same reason.
    HWND h = c->handle;
    MoveFocus(h);
    if (CWnd::Impl* i = ImplOf(h))
        if (i->wrapper && (i->wrapper->SendMessage(WM_GETDLGCODE) & DLGC_HASSETSEL))
            i->wrapper->SendMessage(EM_SETSEL, 0, -1);
}

// True for a dialog embedded in another one, at any depth. A WS_CHILD form whose ancestors are not
// dialogs gives false, and so owns its Tab order.
bool IsChildDialog(CWnd::Impl* root)
{
    if (!(root->style & WS_CHILD)) return false;
    for (CWnd::Impl* p = ImplOf(root->parent); p; p = ImplOf(p->parent))
        if (p->isDialog) return true;
    return false;
}

// The dialog or form whose Tab order holds a control: the window that handles its keys, which for
// a control of a page is the form that holds the page.
CWnd::Impl* NavigationRoot(CWnd::Impl* control)
{
    CWnd::Impl* root = nullptr;
    for (CWnd::Impl* p = ImplOf(control->parent); p; p = ImplOf(p->parent)) {
        if (p->isDialog) root = p;
        // The climb goes on while the dialog found so far is itself embedded, and ends at the
        // first one that is not.
        if (root && !IsChildDialog(root)) break;
    }
    return root;
}

// Strict whole-text integer parse in the C locale (blanks around allowed).
template <class T>
bool ParseWhole(const CString& text, T& out)
{
    const char* b = text;
    const char* e = b + text.GetLength();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    // from_chars does not accept a leading plus sign, so it is stepped over here. " +42 " is
    // reduced to "42" before the conversion.
    if (b < e && *b == '+') ++b;
    if (b == e) return false;
    auto r = std::from_chars(b, e, out);
    // Both tests are needed: "12a" converts to 12 but stops before the end, and a number too large
    // for T reports an error. A minus sign is refused when T is unsigned.
    return r.ec == std::errc() && r.ptr == e;
}

void SetTextIfDifferent(HWND h, const CString& value)
{
    CWnd* w = CWnd::FromHandle(h);
    if (!w) return;
    CString current;
    w->GetWindowText(current);
    if (current != value) w->SetWindowText(value);
}

CString TextOf(HWND h)
{
    CString s;
    if (CWnd* w = CWnd::FromHandle(h)) w->GetWindowText(s);
    return s;
}

// Shared body of the integer DDX_Text overloads. The variable is written only after a full parse,
// so refused text leaves its old value, and so does an id with no control.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, const char* fmt)
{
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) {
        T v{};
        if (!ParseWhole(TextOf(h), v)) {
            AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
            // Fail comes after the prompt has closed, so that moving the focus to the faulty
            // control is the last step.
            pDX->Fail();
            return;
        }
        value = v;
    } else {
        CString s;
        s.Format(fmt, value);
        SetTextIfDifferent(h, s);
    }
}

// Same flow as ExchangeInteger, for float and double.
template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!AfxParseDouble(TextOf(h), v)) {
            AfxMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = static_cast<T>(v);
    } else {
        CString s;
        // The digit count is what the type can hold reliably, which hides binary noise. A float
        // 0.1 is about 0.100000001 as a double, but with 6 digits it prints as "0.1".
        s.Format("%.*g", digits, static_cast<double>(value));
        SetTextIfDifferent(h, s);
    }
}
}  // namespace

namespace platform_detail {

// Moves the focus away from a control that can no longer hold it, to the next stop in the Tab
// order, or to no window when there is none.
void PassFocusOn(HWND disabled)
{
    CWnd::Impl* ci = ImplOf(disabled);
    CWnd::Impl* root = ci ? NavigationRoot(ci) : nullptr;
    CWnd::Impl* next = root ? NextTabStop(root, ci, false) : nullptr;
    if (next)
        GotoControl(next);
    else
        MoveFocus(nullptr);
}

}  // namespace platform_detail

BOOL AfxCreateTemplateControls(CWnd* parent, UINT nIDTemplate)
{
    const DialogTemplate* t = AfxFindDialogTemplate(nIDTemplate);
    CWnd::Impl* pi = ImplOf(parent);
    if (!t || !pi) return FALSE;
    // Set before any control exists, because the navigation helpers recognise dialogs and hosting
    // forms by this flag.
    pi->isDialog = true;
    const CSize charSize = AfxGetFontCharSize(t->fontName, t->fontSize);
    pi->charSize = charSize;
    pi->children.reserve(pi->children.size() + t->items.size());
    pi->childrenById.reserve(pi->childrenById.size() + t->items.size());
    DeferIdIndex(pi);
    // The destructor runs SortIdIndex on every way out, including the early FALSE below. It finds
    // the parent by handle, since the window may be gone by then.
    struct SortAtEnd {
        HWND parent;
        ~SortAtEnd()
        {
            if (CWnd::Impl* p = ImplOf(parent)) SortIdIndex(p);
        }
    } sortAtEnd{pi->handle};
    for (const DlgItemTemplate& item : t->items) {
        CRect r = DialogUnitsToPixels(charSize, item.x, item.y, item.cx, item.cy);
        CWnd* control = CreateLayerControl(item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                           item.exStyle, r, parent, static_cast<UINT>(item.id));
        // Creation stops at the first control that fails. Those already made stay as children of
        // the parent.
        if (!control) return FALSE;
        CWnd::Impl* ci = ImplOf(control);
        // The low five style bits hold the static control's type. A text of "#101" selects icon
        // resource 101, while a lone "#" is left as ordinary text.
        if (ci->kind == WndKind::Static && (item.style & 0x1F) == SS_ICON && item.text.size() > 1 && item.text[0] == '#') {
            // An icon control shows the icon its text names, not the text.
            ci->More().iconBig = AfxLoadIconResource(static_cast<UINT>(AfxAtoi(item.text.c_str() + 1)));
            ci->text.Empty();
            NotifyChanged(ci, PresenterChange::Icon);
        }
        ci->items.reserve(ci->items.size() + item.items.size());
        for (const std::string& s : item.items) ci->items.emplace_back(s);
        // Sent once after the whole list is filled, not once for each item.
        if (!item.items.empty()) NotifyChanged(ci, PresenterChange::Items);
    }
    return TRUE;
}

// Returns TRUE when the key was used up, which includes keys that found nothing to do, and FALSE
// when the message should take its normal course.
BOOL AfxDialogNavigate(CWnd* root, MSG* pMsg)
{
    if (!pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR)) return FALSE;
    CWnd::Impl* ri = ImplOf(root);
    CWnd* focus = CWnd::FromHandle(pMsg->hwnd);
    // Only keys meant for the root or a window inside it are handled.
    if (!ri || !focus || (focus != root && !root->IsChild(focus))) return FALSE;
    if (pMsg->message == WM_CHAR) return FALSE;
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    UINT code = 0;
    // The focused control says which keys it wants for itself. When the root has the focus nobody
    // is asked, and code stays 0.
    if (focus != root)
        code = static_cast<UINT>(focus->SendMessage(WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
    if (code & DLGC_WANTALLKEYS) return FALSE;
    CWnd::Impl* fi = ImplOf(focus);
    switch (vk) {
    case VK_TAB: {
        // A child dialog leaves Tab alone because its controls belong to the Tab order of the
        // dialog or form around it.
        if ((code & DLGC_WANTTAB) || IsChildDialog(ri)) return FALSE;
        CWnd::Impl* next = NextTabStop(ri, fi, GetKeyStateShiftImpl());
        GotoControl(next);
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return FALSE;
        if (!fi || focus == root) return FALSE;
        const bool back = vk == VK_LEFT || vk == VK_UP;
        std::vector<HWND> group = GroupOf(fi->handle);
        auto it = std::find(group.begin(), group.end(), fi->handle);
        if (it == group.end()) return TRUE;
        const int n = static_cast<int>(group.size());
        int pos = static_cast<int>(it - group.begin());
        // Steps through the group with wrap-around and stops before coming back to the start. In a
        // group of three, going back from position 0 gives (0 - 1 + 6) % 3 = 2.
        for (int k = 1; k < n; ++k) {
            int i = (pos + (back ? -k : k) + n * 2) % n;
            CWnd::Impl* c = ImplOf(group[static_cast<size_t>(i)]);
            if (!c || !Visible(c) || !Enabled(c) || IsStaticLike(c)) continue;
            HWND h = c->handle;
            MoveFocus(h);
            // Only a radio is clicked on arrival, so arrows change the choice there, while other
            // controls in a group just receive the focus. It is looked up again because the focus
            // change may have destroyed it.
            if (IsRadio(ImplOf(h))) ButtonClick(CWnd::FromHandle(h));
            break;
        }
        return TRUE;
    }
    case VK_RETURN: {
        if (fi && IsPushButton(fi)) {
            if (Enabled(fi)) ButtonClick(focus);
            return TRUE;
        }
        CWnd::Impl* def = DefaultButtonOf(root);
        if (def) {
            // A disabled default button blocks Enter with a beep. It does not fall through to IDOK
            // below.
            if (!Enabled(def)) {
                MessageBeep(0);
                return TRUE;
            }
            // The command goes straight to the dialog with the button's id and handle. The button
            // is not clicked and the focus does not move.
            root->SendMessage(WM_COMMAND, MAKEWPARAM(def->id, BN_CLICKED), reinterpret_cast<LPARAM>(def->handle));
            return TRUE;
        }
        root->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    case VK_ESCAPE: {
        CWnd* cancel = root->GetDlgItem(IDCANCEL);
        // A disabled Cancel button makes Escape do nothing. Without a Cancel button the command is
        // still sent, with a null handle.
        if (cancel && !cancel->IsWindowEnabled()) return TRUE;
        root->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                          reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return TRUE;
    }
    default: return FALSE;
    }
}

// ---- CDialog ----------------------------------------------------------------------------------
CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

BOOL CDialog::CreateControlsFromTemplate(UINT nIDTemplate)
{
    return AfxCreateTemplateControls(this, nIDTemplate);
}

// Gives the window rectangle in pixels. The template's size describes the client area, so a dialog
// that is not a child grows by its frame: a width of 200 with insets of 3 on each side becomes
// 206.
static CRect DialogRect(const DialogTemplate& t)
{
    CRect r = AfxDialogUnitsToPixels(t, t.x, t.y, t.cx, t.cy);
    if (!(t.style & WS_CHILD)) {
        CRect nc = NonClientInsets(t.style);
        r.right += nc.left + nc.right;
        r.bottom += nc.top + nc.bottom;
    }
    return r;
}

// Runs the dialog in a nested message loop and returns only when it has ended. The result is -1 if
// the template is missing, the window cannot be created, or the window is destroyed before
// EndDialog is called.
INT_PTR CDialog::DoModal()
{
    const DialogTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
    if (!t) return -1;
    const HWND previousFocus = FocusHandle();
    // The top-level window is taken because disabling only the given parent, perhaps a page, would
    // leave the rest of its window usable.
    CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (owner && (!owner->m_hWnd || owner == this)) owner = nullptr;
    // Kept so that the owner can be checked for existence after the loop, during which it may have
    // been destroyed.
    const HWND ownerHandle = owner ? owner->m_hWnd : nullptr;
    // The owner is disabled while the dialog runs; the focus leaves it (kill-focus now).
    bool ownerWasEnabled = false;
    if (owner) {
        ownerWasEnabled = owner->IsWindowEnabled() != FALSE;
        // An owner that was already disabled, for example by an outer modal dialog, is left so
        // afterwards. Enabling it here would release it too early.
        if (ownerWasEnabled) owner->EnableWindow(FALSE);
    }
    if (FocusHandle()) MoveFocus(nullptr);
    CRect r = DialogRect(*t);
    // The window is always a hidden popup at first, whatever the template says, and is shown only
    // after OnInitDialog has filled it.
    DWORD style = (t->style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    // Modal from its creation on: a presentation tells it from a modeless dialog by this.
    m_bInModal = TRUE;
    if (!CreateWindowRecord(kDialogClass, t->caption.c_str(), style, t->exStyle, r, nullptr, 0, nullptr)) {
        m_bInModal = FALSE;
        if (owner && ownerWasEnabled && ImplOf(ownerHandle)) owner->EnableWindow(TRUE);
        ReturnFocusAfterModal(previousFocus);
        return -1;
    }
    const HWND self = m_hWnd;
    CreateControlsFromTemplate(m_nIDTemplate);
    m_bInModal = TRUE;
    // Set before OnInitDialog, which may already call EndDialog. That clears m_bInModal, so the
    // loop below is skipped and the result it gave is kept.
    m_nModalResult = -1;
    PushModal(self);
    CenterWindow(owner);
    // An OnInitDialog that returns FALSE keeps the focus where it put it.
    if (OnInitDialog() && ImplOf(self)) {
        if (CWnd::Impl* first = NextTabStop(ImplOf(self), nullptr, false)) GotoControl(first);
    }
    if (ImplOf(self)) ShowWindow(SW_SHOW);
    IUiService* ui = AfxGetUiService();
    if (m_bInModal && ImplOf(self)) ui->ModalDialogStarted(this);
    // Each round handles one message, and waits only when none was ready. The conditions are
    // tested again every time because any handler may end the dialog or destroy its window.
    while (m_bInModal && ImplOf(self)) {
        if (AfxPumpMessage()) continue;
        if (!m_bInModal) break;
        int quitCode = 0;
        // A pending quit ends the dialog as if cancelled, so that the nested loop cannot hold up
        // the end of the program.
        if (QuitPending(&quitCode)) {
            EndDialog(IDCANCEL);
            break;
        }
        LoopWait wait;
        wait.kind = LoopWait::ModalDialog;
        wait.dialog = this;
        // The wait is limited to the time of the next due timer. With the fake clock real time
        // does not bring timers due, so there is no limit.
        wait.timeoutMs = AfxIsFakeClock() ? -1 : AfxNextTimerDueInMs();
        // When the service reports that no more work will come, the dialog is cancelled instead of
        // waiting again.
        if (!ui->WaitForWork(wait) && m_bInModal) EndDialog(IDCANCEL);
    }
    m_bInModal = FALSE;
    PopModal(self);
    // Copied first, so that code run while the dialog is taken down cannot change what the caller
    // gets.
    const int result = m_nModalResult;
    ui->ModalDialogEnded(this, result);
    // The owner is enabled before the focus is given back, since the control that had it may lie
    // inside the owner and could not take it while disabled.
    if (owner && ownerWasEnabled && ImplOf(ownerHandle)) owner->EnableWindow(TRUE);
    if (ImplOf(self)) DestroyWindow();
    ReturnFocusAfterModal(previousFocus);
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    const DialogTemplate* t = AfxFindDialogTemplate(nIDTemplate);
    if (!t) return FALSE;
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    // The parent is passed on only when the template has WS_CHILD. Otherwise the dialog becomes a
    // top-level window and the parent is merely remembered in m_pParentWnd.
    const bool child = (t->style & WS_CHILD) && pParentWnd;
    CRect r = DialogRect(*t);
    if (!CreateWindowRecord(kDialogClass, t->caption.c_str(), t->style & ~WS_VISIBLE, t->exStyle, r,
                            child ? pParentWnd : nullptr, child ? 0 : 0, nullptr))
        return FALSE;
    const HWND self = m_hWnd;
    CreateControlsFromTemplate(nIDTemplate);
    // Modeless dialogs do not take the focus when they are created: a view creating its pages
    // must not see focus notifications from them.
    OnInitDialog();
    if (ImplOf(self) && (t->style & WS_VISIBLE)) ShowWindow(SW_SHOW);
    // OnInitDialog may have destroyed the window, in which case creation counts as failed.
    return ImplOf(self) ? TRUE : FALSE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When a value is refused the dialog stays open, with the focus on the control at fault.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Does not destroy the window. In a modal run it clears the loop's flag and DoModal does the rest,
// so a handler can still use the controls after this call.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bInModal) {
        m_bInModal = FALSE;
        // The loop may be asleep in WaitForWork and would not notice the cleared flag without
        // this.
        AfxGetUiService()->Wake();
        return;
    }
    ShowWindow(SW_HIDE);
}

BOOL CDialog::IsModal() const
{
    return m_bInModal;
}

// Starts from the focused control. If the focus is outside this dialog, it goes to the first tab
// stop, and PrevDlgCtrl goes to the last.
void CDialog::NextDlgCtrl() const
{
    if (CWnd::Impl* ri = ImplOf(this)) GotoControl(NextTabStop(ri, ImplOf(FocusHandle()), false));
}

void CDialog::PrevDlgCtrl() const
{
    if (CWnd::Impl* ri = ImplOf(this)) GotoControl(NextTabStop(ri, ImplOf(FocusHandle()), true));
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    GotoControl(ImplOf(pWndCtrl));
}

void CDialog::SetDefID(UINT nID)
{
    CWnd::Impl* impl = GetImpl();
    if (!impl) return;
    impl->defId = static_cast<int>(nID);
    ShowDefaultFrame(impl);
}

DWORD CDialog::GetDefID() const
{
    CWnd::Impl* impl = GetImpl();
    // The id is in the low word and the marker in the high word, so id 1 gives 0x534B0001.
    return impl && impl->defId ? static_cast<DWORD>(MAKELONG(impl->defId, DC_HASDEFID)) : 0;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    return IsDialogMessage(pMsg);
}

BOOL CDialog::IsDialogMessage(LPMSG lpMsg)
{
    return AfxDialogNavigate(this, lpMsg);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

// ---- navigation helpers of CWnd ----------------------------------------------------------------
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    CWnd::Impl* ri = GetImpl();
    if (!ri) return nullptr;
    CWnd::Impl* n = NextTabStop(ri, ImplOf(pWndCtl), bPrevious != FALSE);
    return n ? n->wrapper : nullptr;
}

// Searches the control's group with wrap-around, without moving the focus or checking anything. If
// no other member can be used, the control itself is returned.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    CWnd::Impl* ci = ImplOf(pWndCtl);
    if (!ci) return nullptr;
    std::vector<HWND> group = GroupOf(ci->handle);
    auto it = std::find(group.begin(), group.end(), ci->handle);
    const int n = static_cast<int>(group.size());
    const int pos = static_cast<int>(it - group.begin());
    for (int k = 1; k < n; ++k) {
        int i = (pos + (bPrevious ? -k : k) + n * 2) % n;
        CWnd::Impl* c = ImplOf(group[static_cast<size_t>(i)]);
        if (c && Visible(c) && Enabled(c) && !IsStaticLike(c)) return c->wrapper;
    }
    return pWndCtl;
}

// ---- data exchange ----------------------------------------------------------------------------
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{}

// Remembers the id even when no such control exists. Fail and the DDV functions act on this last
// control, so a DDV call must directly follow the DDX call it checks.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    return c ? c->m_hWnd : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it.
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    // Only the first failure of a pass moves the focus, so the user is taken to the first wrong
    // field.
    if (m_bFailed) return;
    m_bFailed = TRUE;
    if (CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_idLastControl) : nullptr) {
        MoveFocus(c->m_hWnd);
        // Selects the whole text, so that typing replaces the refused entry.
        if (m_bEditLastControl) c->SendMessage(EM_SETSEL, 0, -1);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h) return;
    if (pDX->m_bSaveAndValidate)
        value = TextOf(h);
    else
        SetTextIfDifferent(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, "%d");
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, "%u");
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, "%ld");
}

// Goes through an int so that numbers beyond the type are parsed and then refused, not cut off:
// 40000 fits an int but not a short. The variable changes only after the range check.
void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    int v = value;
    ExchangeInteger(pDX, nIDC, v, "%d");
    if (!pDX->m_bFailed && pDX->m_bSaveAndValidate) {
        if (v < -32768 || v > 32767) {
            AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = static_cast<short>(v);
    }
}

// An int is used here too, so the value is shown as a number and not as a character. An entry of
// 300 parses and then fails the range check.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    int v = value;
    ExchangeInteger(pDX, nIDC, v, "%d");
    if (!pDX->m_bFailed && pDX->m_bSaveAndValidate) {
        if (v < 0 || v > 255) {
            AfxMessageBox("Please enter an integer between 0 and 255.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = static_cast<BYTE>(v);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG);
}
void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_DIG);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bFailed) return;
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_bEditLastControl)
            if (CWnd* c = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl))
                c->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
        return;
    }
    if (value.GetLength() > nChars) {
        CString msg;
        msg.Format("Enter no more than %d characters.", nChars);
        AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

// Both limits are allowed values. The check applies only when taking values, and by then DDX has
// already stored the number in the variable, where it stays even if the check fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        CString msg;
        msg.Format("Please enter an integer between %d and %d.", minVal, maxVal);
        AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        CString msg;
        msg.Format("Please enter a number between %.*g and %.*g.", DBL_DIG, minVal, DBL_DIG, maxVal);
        AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->m_bFailed) return;
    auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (!combo) return;
    if (pDX->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bFailed) return;
    auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (!combo) return;
    // An entry from the list is preferred. Text that matches none is written into the edit field,
    // except in a drop-down list, which has no free text. The low two style bits hold the combo
    // box type.
    if (pDX->m_bSaveAndValidate)
        combo->GetWindowText(value);
    else if (combo->SelectString(-1, value) == CB_ERR && (combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        combo->SetWindowText(value);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed) return;
    HWND first = pDX->PrepareCtrl(nIDC);
    if (!first) return;
    // Cleared first, so that a group with nothing checked gives -1. The test for a negative value
    // below then keeps the first checked button.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND g : GroupOf(first)) {
        CWnd::Impl* gi = ImplOf(g);
        // Other controls in the group do not count. With a radio, a label and a second, checked
        // radio, the value is 1.
        if (!gi || !IsRadio(gi)) continue;
        auto* b = static_cast<CButton*>(gi->wrapper);
        if (pDX->m_bSaveAndValidate) {
            if (gi->check == BST_CHECKED && value < 0) value = index;
        } else
            b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        ++index;
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed) return;
    auto* b = dynamic_cast<CButton*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (!b) return;
    if (pDX->m_bSaveAndValidate)
        value = b->GetCheck();
    else
        b->SetCheck(value);
}

// Works the same in both directions, and even after a failure. An object already bound to a live
// window is left alone, so repeated passes do no harm, while a handle whose window is gone is
// bound afresh.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd && ImplOf(rControl.m_hWnd)) return;
    pDX->PrepareCtrl(nIDC);
    rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}

void DDX_IPAddress(CDataExchange* pDX, int nIDC, DWORD& value)
{
    if (pDX->m_bFailed) return;
    auto* ip = dynamic_cast<CIPAddressCtrl*>(CWnd::FromHandle(pDX->PrepareCtrl(nIDC)));
    if (!ip) return;
    if (pDX->m_bSaveAndValidate)
        ip->GetAddress(value);
    else
        ip->SetAddress(value);
}
