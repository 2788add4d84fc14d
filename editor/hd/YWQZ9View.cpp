/*
 * Carries edits from the YWQZ9's seven tabbed pages to the document and change notices from the
 * document back to the pages. The message map sends most edits straight to a document method,
 * while the audio channel edits pass through handlers that first split a packed group and channel
 * number. Setters record changes in the document, and a few messages, such as the timecode set and
 * the zoneplate selection, reach methods that talk to the instrument at once. In the other
 * direction OnModuleHint turns a document hint into messages for the pages it affects. Some
 * message numbers serve both ways: as an edit when sent to the view, and as a refresh when sent to
 * a page.
 */
#include "editor/hd/YWQZ9View.h"

// Lets MFC create the view at run time, which needs the constructor without arguments. The runtime
// class names CTabbedModuleView as its base, so IsKindOf follows that chain, while the message map
// passes unhandled messages to CModuleViewOf<CYWQZ9Doc>.
IMPLEMENT_DYNCREATE(CYWQZ9View, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CYWQZ9View, CModuleViewOf<CYWQZ9Doc>)
    ON_BN_CLICKED(IDC_YWQZ9_OK, &CTabbedModuleView::OnOK)
    ON_BN_CLICKED(IDC_YWQZ9_CANCEL, &CTabbedModuleView::OnCancelButton)
    ON_PAGE_EDIT(WM_YWQZ9_FORMAT, &CYWQZ9Doc::SetFormat, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_SIGNAL, &CYWQZ9Doc::SetSignal, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_VERTICAL_DELAY, &CYWQZ9Doc::SetVerticalDelay, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_HORIZONTAL_DELAY, &CYWQZ9Doc::SetHorizontalDelay, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_MODE, &CYWQZ9Doc::SetMode, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_BLACK, &CYWQZ9Doc::SetBlack, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_MOVE_HORIZONTAL, &CYWQZ9Doc::SetMoveHorizontal, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_MOVE_VERTICAL, &CYWQZ9Doc::SetMoveVertical, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_MOVE_PERIOD, &CYWQZ9Doc::SetMovePeriod, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_MOVE_RANDOM, &CYWQZ9Doc::SetMoveRandom, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_VIDEO_Y, &CYWQZ9Doc::SetVideoY, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_VIDEO_PB, &CYWQZ9Doc::SetVideoPb, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_VIDEO_PR, &CYWQZ9Doc::SetVideoPr, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_OPERATION, &CYWQZ9Doc::SetOperation, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_TRIGGER, &CYWQZ9Doc::SetTrigger, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_SAMPLE_STRUCTURE, &CYWQZ9Doc::SetSampleStructure, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_DID, &CYWQZ9Doc::SetAncDid, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_SDID, &CYWQZ9Doc::SetAncSdid, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_DATA_COUNT, &CYWQZ9Doc::SetAncDataCount, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_CHECKSUM, &CYWQZ9Doc::SetAncChecksum, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_LINE, &CYWQZ9Doc::SetAncLine)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_SAMPLE, &CYWQZ9Doc::SetAncSample, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_CHECKSUM_AUTO, &CYWQZ9Doc::SetAncChecksumAuto, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_WORDS, &CYWQZ9Doc::SetAncWords, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_VIDEO_CHANNEL, &CYWQZ9Doc::SetAncVideoChannel, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_OUTPUT_MODE, &CYWQZ9Doc::SetAncOutputMode, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_PARITY, &CYWQZ9Doc::SetAncParity, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_INSERT, &CYWQZ9Doc::SetAncOutputSingle)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_CLEAR_WORDS, &CYWQZ9Doc::ClearAncUserData)
    ON_PAGE_EDIT(WM_YWQZ9_TIMECODE_SOURCE, &CYWQZ9Doc::SetTimecodeSource, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_TIMECODE_OFFSET, &CYWQZ9Doc::SetTimecodeOffset, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_LTC, &CYWQZ9Doc::SetLtcEnable, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_ATC_VITC, &CYWQZ9Doc::SetAtcVitcEnable, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_TIMECODE_INIT, &CYWQZ9Doc::SetTimecodeInit, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_DROP_FRAME, &CYWQZ9Doc::SetDropFrame, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_TIMECODE_SET, &CYWQZ9Doc::SendTimecodeInit)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_LOCATION, &CYWQZ9Doc::SetAncLocation, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_SELECT_ZONEPLATE, &CYWQZ9Doc::SelectZoneplate)
    ON_PAGE_EDIT(WM_YWQZ9_AUDIO_STATE, &CYWQZ9Doc::SetAudioGroupState)
    ON_PAGE_EDIT(WM_YWQZ9_AUDIO_SAMPLING, &CYWQZ9Doc::SetAudioGroupSampling)
    ON_MESSAGE(WM_YWQZ9_AUDIO_FREQUENCY, &CYWQZ9View::OnAudioFrequency)
    ON_MESSAGE(WM_YWQZ9_AUDIO_AMPLITUDE, &CYWQZ9View::OnAudioAmplitude)
    ON_MESSAGE(WM_YWQZ9_AUDIO_CLICK, &CYWQZ9View::OnAudioClick)
    ON_MESSAGE(WM_YWQZ9_AUDIO_MODE, &CYWQZ9View::OnAudioMode)
    ON_PAGE_EDIT(WM_YWQZ9_PAYLOAD_ID, &CYWQZ9Doc::SetPayloadIdEnable, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_ALPHA, &CYWQZ9Doc::SetAlpha, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_DUAL_HD, &CYWQZ9Doc::SetDualHdContent, kFromWParam)
    ON_MESSAGE(WM_YWQZ9_AUDIO_ORIGIN, &CYWQZ9View::OnAudioOrigin)
    ON_PAGE_EDIT(WM_YWQZ9_AV_TIMING, &CYWQZ9Doc::SetAvTiming, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_EDGE_FILTER, &CYWQZ9Doc::SetEdgeFilter, kFromLParam)
    ON_PAGE_EDIT(WM_YWQZ9_TIMING_REFERENCE, &CYWQZ9Doc::SetTimingReference, kFromWParam)
    ON_PAGE_EDIT(WM_YWQZ9_ANC_FIELD, &CYWQZ9Doc::SetAncField, kFromWParam)
END_MESSAGE_MAP()

CYWQZ9View::CYWQZ9View()
    : CModuleViewOf<CYWQZ9Doc>(IDD_YWQZ9_FORM)
{
    // The pages are members of the view and live as long as it does, but a page's window may not
    // exist yet. OnModuleHint therefore tests the window handle before it sends anything.
    AddPage(m_statusPage, IDD_YWQZ9_STATUS, "Status");
    AddPage(m_signalPage, IDD_YWQZ9_SIGNAL, "Signal");
    AddPage(m_picturePage, IDD_YWQZ9_PICTURE, "Moving Picture");
    AddPage(m_videoPage, IDD_YWQZ9_VIDEO, "Video");
    AddPage(m_ancPage, IDD_YWQZ9_ANC, "ANC Payload");
    AddPage(m_timecodePage, IDD_YWQZ9_TIMECODE, "Timecode");
    AddPage(m_audioPage, IDD_YWQZ9_AUDIO, "Embedded Audio");
}

void CYWQZ9View::InitViewControls()
{
    // GetDlgItem returns null when the form has no such control; the focus is then left alone.
    if (CWnd* ok = GetDlgItem(IDC_YWQZ9_OK)) ok->SetFocus();
}

// Picks the pages a hint affects and tells each one to refresh. A hint not listed here leaves the
// list empty, so nothing is sent.
void CYWQZ9View::OnModuleHint(LPARAM lHint, CObject*)
{
    // One notice: the page to tell and the message that names what it should bring up to date.
    struct Refresh {
        CDialog* page;
        UINT message;
    };
    std::vector<Refresh> refreshes;
    switch (lHint) {
    case YH_FORMAT:
        // The video page is told about the sample structure rather than the format, because the
        // choice of sample structure depends on the format, as the keyword lookup in
        // SettingCommand shows.
        refreshes = {{&m_signalPage, WM_YWQZ9_FORMAT},
                     {&m_ancPage, WM_YWQZ9_FORMAT},
                     {&m_timecodePage, WM_YWQZ9_FORMAT},
                     {&m_videoPage, WM_YWQZ9_SAMPLE_STRUCTURE}};
        break;
    case YH_MODE:
        // A new mode affects the same ancillary, timecode and video displays as a new format, and
        // the audio page as well. The signal page is not notified for this hint.
        refreshes = {{&m_ancPage, WM_YWQZ9_FORMAT},
                     {&m_timecodePage, WM_YWQZ9_FORMAT},
                     {&m_audioPage, WM_YWQZ9_MODE},
                     {&m_videoPage, WM_YWQZ9_SAMPLE_STRUCTURE}};
        break;
    case YH_SAMPLE_STRUCTURE: refreshes = {{&m_videoPage, WM_YWQZ9_SAMPLE_STRUCTURE}}; break;
    case YH_SIGNAL: refreshes = {{&m_picturePage, WM_YWQZ9_SIGNAL}}; break;
    case YH_OPERATION: refreshes = {{&m_videoPage, WM_YWQZ9_OPERATION}}; break;
    default: break;
    }
    for (const Refresh& r : refreshes) {
        // Pages without a window are skipped, since SendMessage needs a valid handle. Both
        // parameters are 0, so the message carries no value and the page has to get it elsewhere.
        // The call is synchronous: each page has handled its message before the next one is told.
        if (r.page->GetSafeHwnd()) r.page->SendMessage(r.message, 0, 0);
    }
}

// Group and channel travel together in wParam: group (0..7) times 4 plus channel (0..3).
#define YWQZ9_CHANNEL_EDIT(handler, setter, value)                                                  \
    LRESULT CYWQZ9View::handler(WPARAM wParam, LPARAM lParam)                                       \
    {                                                                                               \
        if (CYWQZ9Doc* doc = GetDocument()) doc->setter(static_cast<int>(wParam / 4), static_cast<int>(wParam % 4), value); \
        return 0;                                                                                   \
    }

// wParam 22 means group 5, channel 2, which SendAudioGroup later writes as BGRO2:CHAN3. The
// frequency comes as a pointer to a double, because a double does not fit in lParam on a 32-bit
// build, and the origin comes as a pointer to text. Both must stay valid until the handler
// returns, so these messages have to be sent, not posted. A null pointer counts as 0.0 or as empty
// text. Amplitude, click and mode travel in lParam itself.
YWQZ9_CHANNEL_EDIT(OnAudioFrequency, SetAudioFrequency, lParam ? *reinterpret_cast<const double*>(lParam) : 0.0)
YWQZ9_CHANNEL_EDIT(OnAudioAmplitude, SetAudioAmplitude, static_cast<int>(lParam))
YWQZ9_CHANNEL_EDIT(OnAudioClick, SetAudioClick, static_cast<int>(lParam))
YWQZ9_CHANNEL_EDIT(OnAudioMode, SetAudioMode, static_cast<int>(lParam))
YWQZ9_CHANNEL_EDIT(OnAudioOrigin, SetAudioOrigin, lParam ? reinterpret_cast<const char*>(lParam) : "")
#undef YWQZ9_CHANNEL_EDIT
