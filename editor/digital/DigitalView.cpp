/*
 * Routes messages between the tab pages and the document of the two generator modules. BuildEdits
 * fills a table once, in the constructor, that ties each message number to a setter call;
 * WindowProc looks every incoming message up there, then tries the timing questions, and leaves
 * the rest to the base class. In the other direction, document hints and the flags left by an
 * Apply become messages sent to the page windows. The modules share all of this and differ in the
 * layout, message table and HD flag their constructors pass. OnInitialUpdate chooses the tabs from
 * what the document holds, so pages may lack a window and are tested before anything is sent to
 * them.
 */
#include "editor/digital/DigitalView.h"

#include "editor/digital/YJQB9Doc.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/PeerClock.h"

namespace {
// Filled by position, and every field is a UINT, so a change of order in DigitalViewLayout would
// mix up the dialogs without a compile error. The closing 0 is the missing time code page, which
// both HasTimecodeTab and InitViewControls test.
const DigitalViewLayout kJQB9Layout = {IDD_JQB9_FORM,  IDD_JQB9_SIGNAL, IDD_JQB9_PICTURE, IDD_JQB9_OVERLAY,
                                       IDD_JQB9_AUDIO, IDD_JQB9_VIDEO,  IDD_JQB9_BLACK,   0};
const DigitalViewLayout kYJQB9Layout = {IDD_YJQB9_FORM,  IDD_YJQB9_SIGNAL, IDD_YJQB9_PICTURE, IDD_YJQB9_OVERLAY,
                                        IDD_YJQB9_AUDIO, IDD_YJQB9_VIDEO,  IDD_YJQB9_BLACK,   IDD_YJQB9_TIMECODE};

// Negative values survive the narrowing: -525 sent as an LPARAM comes back as -525. WPARAM values
// pass through here too.
int Int(LPARAM value)
{
    return static_cast<int>(value);
}
// The pointer belongs to the sender and is borrowed for the length of the call. Null becomes an
// empty string, so the setters are never handed a null text.
const char* Text(LPARAM value)
{
    return value ? reinterpret_cast<const char*>(value) : "";
}
// A double does not fit an LPARAM on a 32-bit build, so the sender passes its address. Such a
// message must be mapped with Real: Int would take the address itself for the value.
double Real(LPARAM value)
{
    return value ? *reinterpret_cast<const double*>(value) : 0.0;
}
}  // namespace

IMPLEMENT_DYNAMIC(CDigitalGeneratorView, CTabbedModuleView)

CDigitalGeneratorView::CDigitalGeneratorView(const DigitalViewLayout& layout, const DigitalMessages& messages, BOOL hd)
    : CModuleViewOf<CDigitalGeneratorDoc>(layout.form),
      m_signalPage(layout.signal, messages, hd),
      m_picturePage(layout.picture, messages, hd),
      m_overlayPage(layout.overlay, messages, hd),
      m_audioPage(layout.audio, messages, hd),
      m_videoPage(layout.video, messages, hd),
      m_blackPage(layout.black, messages, hd),
      m_blackAudioPage(layout.audio, messages, hd),
      m_timecodePage(layout.timecode, messages, hd),
      m_layout(layout),
      m_messages(messages),
      m_hd(hd)
{
    // Both audio pages are of one class and use one dialog template; this member is what the view
    // sets to tell the second from the first.
    m_blackAudioPage.m_secondSet = 1;
    BuildEdits();
}

BOOL CDigitalGeneratorView::HasTimecodeTab() const
{
    // The cast gives null for a missing document as well as for one of the other module, so both
    // simply mean no tab.
    auto* doc = dynamic_cast<CYJQB9Doc*>(GetDocument());
    return m_layout.timecode != 0 && doc && doc->HasTimecodeTab();
}

void CDigitalGeneratorView::OnInitialUpdate()
{
    // The tabs depend on what the read found: the black output's pages only on a module with
    // two outputs, and "Timecode" after them under its rule.
    m_twoOutputs = GetDocument() ? GetDocument()->m_twoOutputs : FALSE;
    // Starts from an empty list, so that a repeated initial update does not add the pages twice.
    // The AddPage calls below set the order of the tabs, and the base class is called last, when
    // the list is complete.
    m_pages.clear();
    AddPage(m_signalPage, m_layout.signal, "Signal");
    AddPage(m_picturePage, m_layout.picture, "Moving Picture");
    AddPage(m_overlayPage, m_layout.overlay, "Overlay");
    AddPage(m_audioPage, m_layout.audio, "Audio");
    AddPage(m_videoPage, m_layout.video, "Video");
    if (m_twoOutputs) {
        AddPage(m_blackPage, m_layout.black, "Black");
        AddPage(m_blackAudioPage, m_layout.audio, "Black (Audio)");
    }
    if (HasTimecodeTab()) AddPage(m_timecodePage, m_layout.timecode, "Timecode");
    CTabbedModuleView::OnInitialUpdate();
}

void CDigitalGeneratorView::InitViewControls()
{
    // The YJQB9's time code page exists without its tab too (hidden), as the module's others.
    if (m_layout.timecode != 0 && !m_timecodePage.GetSafeHwnd()) {
        // Reached only while the page has no window, so a page already created as a tab is not
        // created again.
        m_timecodePage.Create(m_layout.timecode, this);
        m_timecodePage.ShowWindow(SW_HIDE);
    }
}

void CDigitalGeneratorView::Map(UINT message, Edit edit)
{
    // A message number of 0 marks an edit the module does not have. It must stay out of the table,
    // because 0 is also WM_NULL and would run the setter whenever that arrived. If two entries
    // shared a number, the one mapped first would win, since WindowProc stops at the first match.
    if (message != 0) m_edits.push_back({message, std::move(edit)});
}

void CDigitalGeneratorView::BuildEdits()
{
    using D = CDigitalGeneratorDoc;
    // Each entry must unpack its message the way the page packs it. List choices carry the index
    // in wParam and the text in lParam, on/off states use wParam, plain numbers use lParam, and
    // real numbers come as an address in lParam. The lambdas that capture `this` read m_hd and the
    // page windows when the message arrives, not now.
    const DigitalMessages& m = m_messages;
    // The document is set first, so the audio page finds the new format there if it looks. The
    // forwarded message goes to the page's own window and does not come back through this entry.
    Map(m.format, [this](D& d, WPARAM w, LPARAM l) {
        d.SetFormat(Int(w), Text(l));
        // The output-1 Audio page follows the SD format (groups 2 to 4 need 270 Mb/s).
        if (!m_hd && m_audioPage.GetSafeHwnd()) m_audioPage.SendMessage(m_messages.format, w, l);
    });
    Map(m.signalSet, [](D& d, WPARAM w, LPARAM l) { d.SetSignalSet(Int(w), Text(l)); });
    Map(m.signal, [](D& d, WPARAM w, LPARAM l) { d.SetSignal(Int(w), Text(l)); });
    // The same order holds here: the signal is changed before the Overlay page is told to read the
    // text again.
    Map(m.framePicture, [this](D& d, WPARAM w, LPARAM l) {
        d.SetFramePicture(Int(w));
        // The YJQB9 Overlay page reads the ID text again (the signal may carry its own).
        if (m_hd && m_overlayPage.GetSafeHwnd()) m_overlayPage.SendMessage(m_messages.textRefresh, w, l);
    });
    Map(m.pictureSet, [](D& d, WPARAM w, LPARAM l) { d.SetPictureSet(Int(w), Text(l)); });
    Map(m.picture, [](D& d, WPARAM w, LPARAM l) { d.SetPicture(Int(w), Text(l)); });
    Map(m.out1Vertical, [](D& d, WPARAM, LPARAM l) { d.SetOut1Vertical(Int(l)); });
    Map(m.out1Horizontal, [](D& d, WPARAM, LPARAM l) { d.SetOut1Horizontal(Real(l)); });
    Map(m.moveHorizontal, [](D& d, WPARAM, LPARAM l) { d.SetMoveHorizontal(Int(l)); });
    Map(m.moveVertical, [](D& d, WPARAM, LPARAM l) { d.SetMoveVertical(Int(l)); });
    Map(m.movePeriod, [](D& d, WPARAM, LPARAM l) { d.SetMovePeriod(Int(l)); });
    Map(m.moveRandom, [](D& d, WPARAM w, LPARAM) { d.SetMoveRandom(Int(w)); });
    Map(m.logoState, [](D& d, WPARAM w, LPARAM) { d.SetLogoState(Int(w)); });
    Map(m.logoName, [](D& d, WPARAM, LPARAM l) {
        const CString name = Text(l);  // a copy of the page's text
        d.SetLogoName(name);
    });
    Map(m.logoX, [](D& d, WPARAM, LPARAM l) { d.SetLogoX(Real(l)); });
    Map(m.logoY, [](D& d, WPARAM, LPARAM l) { d.SetLogoY(Real(l)); });
    Map(m.textState, [](D& d, WPARAM w, LPARAM) { d.SetTextState(Int(w)); });
    Map(m.text, [](D& d, WPARAM, LPARAM l) { d.SetText(Text(l)); });
    Map(m.textX, [](D& d, WPARAM, LPARAM l) { d.SetTextX(Int(l)); });
    Map(m.textY, [](D& d, WPARAM, LPARAM l) { d.SetTextY(Int(l)); });
    Map(m.circleState, [](D& d, WPARAM w, LPARAM) { d.SetCircleState(Int(w)); });
    Map(m.circleX, [](D& d, WPARAM, LPARAM l) { d.SetCircleX(Int(l)); });
    Map(m.circleY, [](D& d, WPARAM, LPARAM l) { d.SetCircleY(Int(l)); });
    Map(m.circleDiameter, [](D& d, WPARAM, LPARAM l) { d.SetCircleDiameter(Int(l)); });
    Map(m.blink, [](D& d, WPARAM w, LPARAM) { d.SetBlink(Int(w)); });
    // `o` is captured by value, so each entry keeps its own output number; a reference would
    // outlive the loop variable. The entry for audioBits[1], for example, calls SetAudioBits with
    // output 1.
    for (int o = 0; o < kDigitalOutputs; ++o) {
        Map(m.audioStatus[o], [o](D& d, WPARAM w, LPARAM l) { d.SetAudioStatus(o, Int(w), Int(l)); });
        Map(m.audioEmphasis[o], [o](D& d, WPARAM w, LPARAM l) { d.SetAudioEmphasis(o, Int(w), Int(l)); });
        Map(m.audioSampling[o], [o](D& d, WPARAM w, LPARAM l) { d.SetAudioSampling(o, Int(w), Int(l)); });
        Map(m.audioBits[o], [o](D& d, WPARAM w, LPARAM l) { d.SetAudioBits(o, Int(w), Int(l)); });
        Map(m.audioFrequency[o], [o](D& d, WPARAM w, LPARAM l) { d.SetAudioFrequency(o, Int(w), Int(l)); });
        Map(m.audioAmplitude[o], [o](D& d, WPARAM w, LPARAM l) { d.SetAudioAmplitude(o, Int(w), Int(l)); });
        Map(m.audioClick[o], [o](D& d, WPARAM w, LPARAM l) { d.SetAudioClick(o, Int(w), Int(l)); });
        Map(m.timecodeSource[o], [o](D& d, WPARAM, LPARAM l) { d.SetTimecodeSource(o, Int(l)); });
        Map(m.timecodeOffset[o], [o](D& d, WPARAM, LPARAM l) { d.SetTimecodeOffset(o, Text(l)); });
    }
    Map(m.videoY, [](D& d, WPARAM, LPARAM l) { d.SetVideoY(Int(l)); });
    Map(m.videoPb, [](D& d, WPARAM, LPARAM l) { d.SetVideoPb(Int(l)); });
    Map(m.videoPr, [](D& d, WPARAM, LPARAM l) { d.SetVideoPr(Int(l)); });
    Map(m.videoBits, [](D& d, WPARAM, LPARAM l) { d.SetVideoBits(Int(l)); });
    Map(m.videoEdh, [](D& d, WPARAM, LPARAM l) { d.SetVideoEdh(Int(l)); });
    Map(m.avTiming, [](D& d, WPARAM, LPARAM l) { d.SetAvTiming(Int(l)); });
    Map(m.out2Vertical, [](D& d, WPARAM, LPARAM l) { d.SetOut2Vertical(Int(l)); });
    Map(m.out2Horizontal, [](D& d, WPARAM, LPARAM l) { d.SetOut2Horizontal(Real(l)); });
    // The standard arrives in lParam but is passed on to the audio page in wParam, with lParam 0.
    Map(m.out2Standard, [this](D& d, WPARAM, LPARAM l) {
        d.SetOut2Standard(Int(l));
        // The black output's Audio page follows its SD format.
        if (!m_hd && m_blackAudioPage.GetSafeHwnd()) m_blackAudioPage.SendMessage(m_messages.out2Standard, l, 0);
    });
    Map(m.out2Signal, [](D& d, WPARAM, LPARAM l) { d.SetOut2Signal(Int(l)); });
    Map(m.out2Bits, [](D& d, WPARAM, LPARAM l) { d.SetOut2Bits(Int(l)); });
    Map(m.out2Edh, [](D& d, WPARAM, LPARAM l) { d.SetOut2Edh(Int(l)); });
}

LRESULT CDigitalGeneratorView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a document neither edits nor timing questions can be served, and every message goes
    // to the base class.
    CDigitalGeneratorDoc* doc = GetDocument();
    if (doc) {
        for (const EditEntry& entry : m_edits) {
            if (entry.message != message) continue;
            // A setter or a forwarded message may lead back into this function while the loop is
            // running. That works because the table is only read after the constructor has filled
            // it.
            entry.edit(*doc, wParam, lParam);
            return 0;
        }
        // The timing questions of the Signal and Black pages: a fresh read, or 0.
        if (message == m_messages.out1Timing || message == m_messages.out2Timing) {
            // The address of the asking page's TimingReply, as sent by CDigitalTiming::TakeReread.
            // The values are read into locals first, so a failed read returns 0 and leaves the
            // caller's structure untouched.
            auto* reply = reinterpret_cast<TimingReply*>(lParam);
            int lines = 0;
            double seconds = 0.0;
            const BOOL ok = message == m_messages.out1Timing ? doc->RereadOutput1Timing(lines, seconds)
                                                             : doc->RereadOutput2Timing(lines, seconds);
            if (!ok || !reply) return 0;
            reply->lines = lines;
            reply->delay = seconds;
            return 1;
        }
    }
    return CModuleViewOf<CDigitalGeneratorDoc>::WindowProc(message, wParam, lParam);
}

void CDigitalGeneratorView::OnModuleHint(LPARAM lHint, CObject*)
{
    // Sent to the page's window, not to this view: here the same message with zeros would run
    // SetFormat(0, "") on the document.
    if (lHint == kHintFormat && m_signalPage.GetSafeHwnd()) m_signalPage.SendMessage(m_messages.format, 0, 0);
}

void CDigitalGeneratorView::RefreshPagesAfterApply()
{
    CDigitalGeneratorDoc* doc = GetDocument();
    if (!doc) return;
    // The document's flag is asked first in each of these conditions, so the call is made even
    // when the page has no window. With the tests swapped, a request could stay pending and
    // surface after a later Apply.
    if (doc->TestAndClearSignalRefresh() && m_signalPage.GetSafeHwnd())
        m_signalPage.SendMessage(m_messages.signalRefresh, 0, 0);
    // m_twoOutputs is the value taken when the tabs were built, so it matches the pages that
    // exist.
    if (doc->TestAndClearBlackRefresh() && m_twoOutputs && m_blackPage.GetSafeHwnd())
        m_blackPage.SendMessage(m_messages.blackRefresh, 0, 0);
    if (doc->TestAndClearLogoRefresh() && m_overlayPage.GetSafeHwnd())
        m_overlayPage.SendMessage(m_messages.logoRefresh, 0, 0);
    if (doc->TestAndClearTextRefresh() && m_overlayPage.GetSafeHwnd())
        m_overlayPage.SendMessage(m_messages.textRefresh, 0, 0);
}

// ---- the two modules ------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CJQB9View, CTabbedModuleView)

CJQB9View::CJQB9View() : CDigitalGeneratorView(kJQB9Layout, kJQB9Messages, FALSE) {}

// The framework creates the view from its class alone, through the default constructor, which is
// why the layout, messages and HD flag are fixed there. The clock messages below reach their
// handlers because WindowProc passes on whatever its edit table does not hold.
IMPLEMENT_DYNCREATE(CYJQB9View, CTabbedModuleView)

// The main frame sends the other modules' clock changes here; each lands in its peer member.
BEGIN_MESSAGE_MAP(CYJQB9View, CTabbedModuleView)
    ON_STORE_PEER_CLOCK(WM_SKN9_CLOCK_CHANGED, StorePeerClock2)
    ON_STORE_PEER_CLOCK(WM_ZU9_CLOCK_CHANGED, StorePeerClock3)
    ON_STORE_PEER_CLOCK(WM_NAV9_CLOCK_CHANGED, StorePeerClock4)
    ON_STORE_PEER_CLOCK(WM_YKUZ9_CLOCK_CHANGED, StorePeerClock5)
END_MESSAGE_MAP()

CYJQB9View::CYJQB9View() : CDigitalGeneratorView(kYJQB9Layout, kYJQB9Messages, TRUE) {}
