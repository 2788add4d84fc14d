/*
 * Runs the Signal page, where the user picks a format, signal or frame picture and sets the timing
 * of output 1. The lists are handled by m_choice and the timing boxes by m_timing; this class
 * connects them to the window's notifications, the document and the view. Edits leave as messages
 * to the view, and its refreshes come back through WindowProc. The shared flag m_timing.m_live
 * tells the user's edits from the page's own writes, so it must be off while controls are filled,
 * unless the values are meant to be reported. The page's template is built at the end.
 */
#include "editor/digital/DigitalSignalPage.h"

#include <algorithm>
#include <utility>

#include "editor/digital/DigitalForms.h"
#include "editor/digital/YJQB9Doc.h"
#include "editor/shell/MirvaneTypes.h"

IMPLEMENT_DYNAMIC(CDigitalSignalPage, CModulePage)

BEGIN_MESSAGE_MAP(CDigitalSignalPage, CModulePage)
    ON_CBN_SETFOCUS(IDC_DG_FORMAT, &CDigitalSignalPage::OnSetfocusFormat)
    ON_CBN_SELCHANGE(IDC_DG_FORMAT, &CDigitalSignalPage::OnSelchangeFormat)
    ON_CBN_SELCHANGE(IDC_DG_SIGNAL_SET, &CDigitalSignalPage::OnSelchangeSignalSet)
    ON_CBN_SELCHANGE(IDC_DG_SIGNAL, &CDigitalSignalPage::OnSelchangeSignal)
    ON_CBN_SELCHANGE(IDC_DG_PICTURE_SET, &CDigitalSignalPage::OnSelchangePictureSet)
    ON_CBN_SELCHANGE(IDC_DG_PICTURE, &CDigitalSignalPage::OnSelchangePicture)
    ON_BN_CLICKED(IDC_DG_FRAME_PICTURE, &CDigitalSignalPage::OnFramePicture)
    ON_EN_UPDATE(IDC_DG_LINES, &CDigitalSignalPage::OnUpdateLines)
    ON_EN_KILLFOCUS(IDC_DG_LINES, &CDigitalSignalPage::OnKillfocusLines)
    ON_EN_UPDATE(IDC_DG_DELAY, &CDigitalSignalPage::OnUpdateDelay)
    ON_EN_KILLFOCUS(IDC_DG_DELAY, &CDigitalSignalPage::OnKillfocusDelay)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CDigitalSignalPage::CDigitalSignalPage(UINT dialogId, const DigitalMessages& messages, BOOL hd)
    : CDigitalPage(dialogId, messages, hd),
      m_choice(*this,
               {messages.signalSet, messages.signal, messages.framePicture, messages.pictureSet, messages.picture},
               [this] { return Source(); }),
      m_timing(messages.out1Vertical, messages.out1Horizontal)
{}

// m_choice calls this through the lambda from the constructor, so it gets the current document's
// lists at each use. The pointers lead into the document itself and must not outlive it; without a
// document they are all null.
SignalChoiceSource CDigitalSignalPage::Source() const
{
    const CDigitalGeneratorDoc* doc = Document();
    if (!doc) return {};
    return {&doc->m_signalGroups, &doc->m_pictureCatalog, &doc->m_activeSignal};
}

void CDigitalSignalPage::DoDataExchange(CDataExchange* pDX)
{
    // UpdateData(FALSE) writes this box and thereby raises EN_UPDATE, which is why its callers
    // settle m_live first. The delay box is not exchanged here.
    DDX_Text(pDX, IDC_DG_LINES, m_timing.m_linesText);
    m_choice.Exchange(pDX);
}

// Runs f with timing reports off, then restores the earlier state instead of simply switching on.
// That matters for nesting: a format refresh arriving inside OnSelchangeFormat leaves m_live off
// for the outer call.
template <class F>
void CDigitalSignalPage::Quietly(F&& f)
{
    const BOOL live = m_timing.m_live;
    m_timing.m_live = FALSE;
    std::forward<F>(f)();
    m_timing.m_live = live;
}

// The frame is found by the format's name, not by its place in the list, because the list comes
// from the signal groups and need not follow the order of the format tables.
TimingFrame CDigitalSignalPage::CurrentFrame() const
{
    const CString name = m_choice.FormatText();
    return m_hd ? digitaltiming::HdFrame(digitaltiming::HdFormatIndexOfName(name)) : digitaltiming::SdFrameOfName(name);
}

// Takes the document's values for output 1; without a document the present ones stay.
void CDigitalSignalPage::LoadTiming()
{
    if (const CDigitalGeneratorDoc* doc = Document()) m_timing.Load(doc->m_out1Vertical, doc->m_out1Horizontal);
}

BOOL CDigitalSignalPage::OnInitDialog()
{
    CModulePage::OnInitDialog();
    if (const CDigitalGeneratorDoc* doc = Document()) m_twoOutputs = doc->m_twoOutputs;
    m_choice.Load();
    LoadTiming();
    // Set directly and not through Quietly, since the page must end up live whatever the flag was
    // before.
    m_timing.m_live = FALSE;
    // If the lists could not be filled there is no format to take a frame from, so the frame and
    // the spins are left alone.
    if (m_choice.Fill()) {
        m_timing.SetFrame(*this, CurrentFrame());
        m_timing.InitSpins(*this);
    }
    UpdateData(FALSE);
    // Gives a refused first change something to go back to.
    m_prevFormatIndex = m_choice.m_formatIndex;
    m_timing.m_live = TRUE;
    return TRUE;
}

LRESULT CDigitalSignalPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view's refreshes: the format it stored (its update after the format report) and the
    // timing it read again after Apply.
    if (message == m_messages.format) {
        // The number the page reports a format with also serves as the view's refresh, so here it
        // means that the format has been stored.
        OnFormatChanged();
        return 0;
    }
    if (message == m_messages.signalRefresh) {
        OnTimingReread();
        return 0;
    }
    return CDigitalPage::WindowProc(message, wParam, lParam);
}

// ---- format ------------------------------------------------------------------------------------
void CDigitalSignalPage::OnSetfocusFormat()
{
    // Remembers the format in force before the user moves through the list, for OnSelchangeFormat
    // to restore on refusal.
    m_prevFormatIndex = m_choice.m_formatIndex;
}

// Asks the user only when the new format would clash with a clock or rate in use elsewhere. TRUE
// means go ahead, which is also the answer without a document.
BOOL CDigitalSignalPage::FormatChangeAllowed(const CString& name)
{
    const CDigitalGeneratorDoc* doc = Document();
    if (!doc) return TRUE;
    if (m_hd) {
        // The black output first (only where the module has it), then the other modules.
        const auto* peers = dynamic_cast<const CYJQB9Doc*>(doc);
        // Where the module has no second output, HDCLOCK_SD takes the place of a black format's
        // family.
        const int black = m_twoOutputs ? digitaltiming::HdFormatFamily(doc->m_out2Standard) : HDCLOCK_SD;
        const int family = digitaltiming::HdFormatFamily(digitaltiming::HdFormatIndexOfName(name));
        // A document of another class knows no peer clocks, so only the black output is compared.
        if (!peers) return digitaltiming::ConfirmHdClock(family, {black});
        return digitaltiming::ConfirmHdClock(
            family, {black, peers->m_peerClockSKN9, peers->m_peerClockZU9, peers->m_peerClockYKUZ9});
    }
    // The black output runs at the line rate of its own format: "525-143" beside 270 Mb/s
    // formats (and the other way round) is asked about first.
    if (!doc->m_twoOutputs) return TRUE;
    const int black = doc->m_out2Standard;
    // Black 0 beside "525-270" or "625-270" asks, and so does any other black beside "525-143".
    // Black 0 with "525-143" passes without a question.
    const BOOL conflict = black == 0 ? (name == "525-270" || name == "625-270") : name == "525-143";
    if (!conflict) return TRUE;
    // A number outside the table puts an empty name into the question instead of reading past the
    // array.
    const BOOL known = black >= 0 && black < static_cast<int>(std::size(digitaltiming::kSdFormatNames));
    CString question;
    question.Format("Current Black format is %s.\n\nAre you sure want to change format?",
                    known ? digitaltiming::kSdFormatNames[black] : "");
    return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CDigitalSignalPage::OnSelchangeFormat()
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DG_FORMAT));
    if (!list) return;
    const int index = list->GetCurSel();
    const CString name = m_choice.FormatText();
    Quietly([&] {
        // An index below 0 means nothing is selected. That case and a refusal both put the former
        // format back in the list and report nothing.
        if (index < 0 || !FormatChangeAllowed(name)) {
            m_choice.m_formatIndex = m_prevFormatIndex;
            UpdateData(FALSE);
            return;
        }
        // Updated here as well because the list keeps the focus: a second choice in a row brings
        // no new CBN_SETFOCUS.
        m_prevFormatIndex = index;
        m_choice.FormatChosen(index);
        // The view answers with the format-changed refresh before this returns: the new frame
        // is in place for the lists shown below.
        const int reported = m_hd ? std::max(0, digitaltiming::HdFormatIndexOfName(name)) : index;
        // The HD module is told the position in its format table, with 0 for an unknown name; the
        // SD module is told the position in the list.
        ReportText(m_messages.format, static_cast<WPARAM>(reported), m_choice.FormatName());
        UpdateData(FALSE);
    });
}

void CDigitalSignalPage::OnFormatChanged()
{
    // A refresh can arrive before the page's window exists; OnInitDialog reads the document when
    // it is created, so nothing is lost.
    if (!GetSafeHwnd()) return;
    if (m_hd) {
        // The HD page keeps its values and reports them again in the new frame (after the
        // signal load they reach the module once more).
        const BOOL live = m_timing.m_live;
        // Switched on outright, because a call that comes from OnSelchangeFormat arrives with the
        // flag off and the values would go unreported.
        m_timing.m_live = TRUE;
        m_timing.SetFrame(*this, CurrentFrame());
        m_timing.InitSpins(*this);
        UpdateData(FALSE);
        m_timing.m_live = live;
        return;
    }
    Quietly([&] {
        // The SD page drops what it shows and takes the document's timing for the new format,
        // without reporting it back.
        LoadTiming();
        m_timing.SetFrame(*this, CurrentFrame());
        m_timing.InitSpins(*this);
        UpdateData(FALSE);
    });
}

void CDigitalSignalPage::OnTimingReread()
{
    if (!GetSafeHwnd()) return;
    // The timing is fetched by sending the view the out1Timing question, which it answers through
    // a TimingReply.
    m_timing.TakeReread(*this, m_messages.out1Timing, CurrentFrame());
}

// ---- lists ---------------------------------------------------------------------------------------
void CDigitalSignalPage::OnSelchangeSignalSet()
{
    // This and the handlers below run quietly because a choice may refill the page, and those
    // writes must not count as timing edits.
    Quietly([&] { m_choice.OnSignalSetChosen(); });
}

void CDigitalSignalPage::OnSelchangeSignal()
{
    Quietly([&] { m_choice.OnSignalChosen(); });
}

void CDigitalSignalPage::OnSelchangePictureSet()
{
    Quietly([&] { m_choice.OnPictureSetChosen(); });
}

void CDigitalSignalPage::OnSelchangePicture()
{
    Quietly([&] { m_choice.OnPictureChosen(); });
}

// The box is an automatic check box, so it has already changed state when the click arrives.
void CDigitalSignalPage::OnFramePicture()
{
    Quietly([&] { m_choice.OnFramePictureClicked(); });
}

// ---- timing ----------------------------------------------------------------------------------------
void CDigitalSignalPage::OnUpdateLines()
{
    // EN_UPDATE comes for program writes as well as for typing; m_live is what separates them.
    m_timing.OnUpdateLines(*this);
}

void CDigitalSignalPage::OnKillfocusLines()
{
    m_timing.OnKillfocusLines(*this);
}

void CDigitalSignalPage::OnUpdateDelay()
{
    m_timing.OnUpdateDelay(*this);
}

void CDigitalSignalPage::OnKillfocusDelay()
{
    m_timing.OnKillfocusDelay(*this);
}

void CDigitalSignalPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // For an up-down control, WM_VSCROLL carries that control's window and not a scroll bar, so
    // the pointer is used only as a CWnd.
    m_timing.OnSpin(*this, nSBCode, reinterpret_cast<CWnd*>(pScrollBar));
    CModulePage::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ---- template ----------------------------------------------------------------------------------------
DialogTemplate DigitalSignalPageTemplate(UINT id, UINT form, bool)
{
    using namespace digitalforms;
    // The third parameter has no name because SD and HD share this layout.
    DialogTemplate t = Page(id, form);
    auto label = [&t](int labelId, const char* text, int x, int y, int cx) {
        Add(t, DlgItem(WC_STATIC, labelId, text, x, y, cx, 8, SS_LEFT | WS_GROUP));
    };
    auto list = [&t](int listId, int y) {
        Add(t, DlgItem(WC_COMBOBOX, listId, "", 76, y, 170, 120, kList | WS_GROUP));
    };
    // UDS_AUTOBUDDY attaches a spin to the control just before it in the dialog's order, so the
    // edit box must be added directly ahead of its spin.
    auto editWithSpin = [&t](int editId, int spinId, int y, DWORD spinStyle) {
        Add(t, DlgItem(WC_EDIT, editId, "", 98, y, 60, 12, ES_RIGHT | kEditStyle | WS_GROUP));
        Add(t, DlgItem(WC_UPDOWN, spinId, "", 158, y, 10, 12,
                       UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_NOTHOUSANDS | spinStyle));
    };
    label(IDC_DG_FORMAT_LABEL, "Format", 12, 10, 60);
    list(IDC_DG_FORMAT, 8);
    label(IDC_DG_SIGNAL_SET_LABEL, "Signal set", 12, 28, 60);
    list(IDC_DG_SIGNAL_SET, 26);
    label(IDC_DG_SIGNAL_LABEL, "Signal", 12, 46, 60);
    list(IDC_DG_SIGNAL, 44);
    Add(t, DlgItem(WC_BUTTON, IDC_DG_FRAME_PICTURE, "Frame picture", 12, 66, 90, 10,
                   BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP));
    label(IDC_DG_PICTURE_SET_LABEL, "Picture set", 12, 84, 60);
    list(IDC_DG_PICTURE_SET, 82);
    label(IDC_DG_PICTURE_LABEL, "Picture", 12, 102, 60);
    list(IDC_DG_PICTURE, 100);
    GroupBox(t, IDC_STATIC, "Timing", 6, 122, 240, 58);
    label(IDC_STATIC, "Vertical Lines", 16, 140, 78);
    // UDS_SETBUDDYINT lets the spin write whole line numbers into its box by itself. The delay
    // spin below goes without it, as a delay in microseconds can have a fraction, and its text is
    // left to OnSpin.
    editWithSpin(IDC_DG_LINES, IDC_DG_LINES_SPIN, 138, UDS_SETBUDDYINT);
    label(IDC_STATIC, "Horizontal Delay", 16, 160, 78);
    editWithSpin(IDC_DG_DELAY, IDC_DG_DELAY_SPIN, 158, 0);
    label(IDC_STATIC, "[usec]", 174, 160, 30);
    return t;
}
