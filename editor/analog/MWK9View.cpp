/*
 * Connects the tab pages of both windows with their document. A page reports an edit as a message
 * to the view, and the message map hands it to a document setter; the shared map is written once
 * as a macro and expanded with each module's base number, and the MWK9 adds three entries of its
 * own. In the other direction the view turns document hints, and the refresh requests pending
 * after Apply, into messages to the pages. Page messages are sent synchronously, and only to pages
 * that already have a window.
 */
#include "editor/analog/MWK9View.h"

#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

// The family class cannot be created dynamically because its constructor needs a window
// description. The two concrete classes have default constructors, which DYNCREATE requires.
IMPLEMENT_DYNAMIC(CMWK9FamilyView, CTabbedModuleView)
IMPLEMENT_DYNCREATE(CMWK9View, CTabbedModuleView)
IMPLEMENT_DYNCREATE(CMZWK9View, CTabbedModuleView)

// The page messages both windows map, each at its module's base number.
#define MWK9_PAGE_EDITS(base)                                                                               \
    ON_PAGE_EDIT((base) + MWK9_MSG_FORMAT, &CMWK9FamilyDoc::SetFormat)                                      \
    ON_PAGE_EDIT((base) + MWK9_MSG_SIGNAL_SET, &CMWK9FamilyDoc::SetSignalSet)                               \
    ON_PAGE_EDIT((base) + MWK9_MSG_SIGNAL, &CMWK9FamilyDoc::SetSignal)                                      \
    ON_PAGE_EDIT((base) + MWK9_MSG_LINES, &CMWK9FamilyDoc::SetVerticalDelay, kFromLParam)                   \
    ON_PAGE_EDIT((base) + MWK9_MSG_HORIZONTAL, &CMWK9FamilyDoc::SetHorizontalDelay, kFromLParam)            \
    ON_PAGE_EDIT((base) + MWK9_MSG_MOVING_HORIZONTAL, &CMWK9FamilyDoc::SetMovingHorizontal, kFromLParam)    \
    ON_PAGE_EDIT((base) + MWK9_MSG_MOVING_VERTICAL, &CMWK9FamilyDoc::SetMovingVertical, kFromLParam)        \
    ON_PAGE_EDIT((base) + MWK9_MSG_MOVING_PERIOD, &CMWK9FamilyDoc::SetMovingPeriod, kFromLParam)            \
    ON_PAGE_EDIT((base) + MWK9_MSG_MOVING_RANDOM, &CMWK9FamilyDoc::SetMovingRandom, kFromWParam)            \
    ON_PAGE_EDIT((base) + MWK9_MSG_LOGO_STATE, &CMWK9FamilyDoc::SetLogoState, kFromWParam)                  \
    ON_PAGE_EDIT((base) + MWK9_MSG_LOGO_NAME, &CMWK9FamilyDoc::SetLogoName, kFromLParam)                    \
    ON_PAGE_EDIT((base) + MWK9_MSG_LOGO_X, &CMWK9FamilyDoc::SetLogoHorizontal, kFromLParam)                 \
    ON_PAGE_EDIT((base) + MWK9_MSG_LOGO_Y, &CMWK9FamilyDoc::SetLogoVertical, kFromLParam)                   \
    ON_PAGE_EDIT((base) + MWK9_MSG_TEXT_STATE, &CMWK9FamilyDoc::SetTextState, kFromWParam)                  \
    ON_PAGE_EDIT((base) + MWK9_MSG_TEXT_DATA, &CMWK9FamilyDoc::SetTextData, kFromLParam)                    \
    ON_PAGE_EDIT((base) + MWK9_MSG_TEXT_X, &CMWK9FamilyDoc::SetTextHorizontal, kFromLParam)                 \
    ON_PAGE_EDIT((base) + MWK9_MSG_TEXT_Y, &CMWK9FamilyDoc::SetTextVertical, kFromLParam)                   \
    ON_PAGE_EDIT((base) + MWK9_MSG_CIRCLE_STATE, &CMWK9FamilyDoc::SetCircleState, kFromWParam)              \
    ON_PAGE_EDIT((base) + MWK9_MSG_CIRCLE_X, &CMWK9FamilyDoc::SetCircleHorizontal, kFromLParam)             \
    ON_PAGE_EDIT((base) + MWK9_MSG_CIRCLE_Y, &CMWK9FamilyDoc::SetCircleVertical, kFromLParam)               \
    ON_PAGE_EDIT((base) + MWK9_MSG_DIAMETER, &CMWK9FamilyDoc::SetCircleDiameter, kFromLParam)               \
    ON_PAGE_EDIT((base) + MWK9_MSG_Y_STATE, &CMWK9FamilyDoc::SetYState, kFromLParam)                        \
    ON_PAGE_EDIT((base) + MWK9_MSG_PB_STATE, &CMWK9FamilyDoc::SetPbState, kFromLParam)                      \
    ON_PAGE_EDIT((base) + MWK9_MSG_PR_STATE, &CMWK9FamilyDoc::SetPrState, kFromLParam)                      \
    ON_MESSAGE((base) + MWK9_MSG_TIMING_REQUEST, &ThisClass::OnTimingRequest)                               \
    ON_MESSAGE((base) + MWK9_MSG_FRAME_PICTURE, &ThisClass::OnFramePicture)                                 \
    ON_PAGE_EDIT((base) + MWK9_MSG_PICTURE_SET, &CMWK9FamilyDoc::SetPictureSet)                             \
    ON_PAGE_EDIT((base) + MWK9_MSG_PICTURE, &CMWK9FamilyDoc::SetPicture)                                    \
    ON_PAGE_EDIT((base) + MWK9_MSG_BLINK, &CMWK9FamilyDoc::SetBlink, kFromWParam)                           \
    ON_PAGE_EDIT((base) + MWK9_MSG_SYNC, &CMWK9FamilyDoc::SetSyncState, kFromLParam)                        \
    ON_STORE_PEER_CLOCK(WM_SKN9_CLOCK_CHANGED, StorePeerClock1)                                             \
    ON_STORE_PEER_CLOCK(WM_ZU9_CLOCK_CHANGED, StorePeerClock2)                                              \
    ON_STORE_PEER_CLOCK(WM_NAV9_CLOCK_CHANGED, StorePeerClock3)

BEGIN_MESSAGE_MAP(CMWK9View, CMWK9FamilyView)
    MWK9_PAGE_EDITS(kMWK9MessageBase)
    ON_PAGE_EDIT(kMWK9MessageBase + MWK9_MSG_APL_MODE, &CMWK9Doc::SetAplMode, kFromLParam)
    ON_PAGE_EDIT(kMWK9MessageBase + MWK9_MSG_APL_PERIOD, &CMWK9Doc::SetAplPeriod, kFromLParam)
    ON_PAGE_EDIT(kMWK9MessageBase + MWK9_MSG_VIDEO_CONFIG, &CMWK9Doc::SetVideoConfig, kFromLParam)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMZWK9View, CMWK9FamilyView)
    MWK9_PAGE_EDITS(kMZWK9MessageBase)
END_MESSAGE_MAP()

CMWK9FamilyView::CMWK9FamilyView(const MWK9Window& window)
    : CModuleViewOf<CMWK9FamilyDoc>(window.formId),
      m_window(window),
      m_signalPage(window),
      m_picturePage(window),
      m_overlayPage(window),
      m_videoPage(window)
{
    // The ids and labels come from the same description that the page members were built with, so
    // a page and its template belong to the same module.
    AddPage(m_signalPage, window.signalDialog, "Signal");
    AddPage(m_picturePage, window.pictureDialog, "Moving Picture");
    AddPage(m_overlayPage, window.overlayDialog, "Overlay");
    AddPage(m_videoPage, window.videoDialog, window.videoLabel);
}

// The pages keep a reference to the description, not a copy, so it must outlive the view. These
// constants do, being namespace-scope objects.
CMWK9View::CMWK9View() : CMWK9FamilyView(kMWK9Window) {}
CMZWK9View::CMZWK9View() : CMWK9FamilyView(kMZWK9Window) {}

// Answers a request for the current timing. lParam points to the caller's reply structure, so the
// message must be sent, not posted, or the structure could be gone by the time it is filled. The
// result is 1 when filled; with no document, a null pointer or a failed reread it is 0 and the
// reply keeps its old contents.
LRESULT CMWK9FamilyView::OnTimingRequest(WPARAM, LPARAM lParam)
{
    CMWK9FamilyDoc* doc = GetDocument();
    auto* reply = reinterpret_cast<MWK9TimingReply*>(lParam);
    if (!doc || !reply) return 0;
    // The reread goes into locals first, so a failure halfway cannot leave the reply with new
    // lines and an old offset.
    int lines = 0;
    double seconds = 0.0;
    if (!doc->RereadTiming(lines, seconds)) return 0;
    reply->m_lines = lines;
    reply->m_horizontal = seconds;
    return 1;
}

// Not a plain ON_PAGE_EDIT entry, because the Overlay page has to follow after the document has
// changed.
LRESULT CMWK9FamilyView::OnFramePicture(WPARAM wParam, LPARAM lParam)
{
    // The document moves its load flags first; the Overlay page then shows the ID text again.
    if (CMWK9FamilyDoc* doc = GetDocument()) doc->SetFramePicture(static_cast<BOOL>(wParam));
    // The same message number goes on to the page. This does not loop, because it is sent to the
    // page's window and not back to the view. The number is built from the window description,
    // whose base must match the one used in the message map.
    if (m_overlayPage.GetSafeHwnd()) m_overlayPage.SendMessage(m_window.Message(MWK9_MSG_FRAME_PICTURE), wParam, lParam);
    return 0;
}

// Hint numbers are not message offsets: the format is hint 1 but offset 0, so a hint must not be
// added to the base. Other hints are ignored here.
void CMWK9FamilyView::OnModuleHint(LPARAM lHint, CObject*)
{
    // A new format: the Signal page recomputes its timing limits while its report is handled.
    if (lHint == MWK9_HINT_FORMAT && m_signalPage.GetSafeHwnd())
        m_signalPage.SendMessage(m_window.Message(MWK9_MSG_FORMAT), 0, 0);
}

// Brings the pages up to date after Apply. The Video page is refreshed each time, the other two
// only when the document asks for it; without a document nothing happens.
void CMWK9FamilyView::RefreshPagesAfterApply()
{
    CMWK9FamilyDoc* doc = GetDocument();
    if (!doc) return;
    // The refresh number has its own field because it does not follow the base plus offset rule in
    // both modules: the MZWK9 uses WM_USER+461, while its base of 400 plus offset 62 would give
    // 462.
    if (m_videoPage.GetSafeHwnd()) m_videoPage.SendMessage(m_window.videoRefresh, 0, 0);
    // In these tests the Take call stands before the window check, so the document is asked even
    // when the page has no window yet. Swapping the operands would skip the call in that case.
    if (doc->TakeSignalPageRefresh() && m_signalPage.GetSafeHwnd())
        m_signalPage.SendMessage(m_window.Message(MWK9_MSG_TIMING_REFRESH), 0, 0);
    if (doc->TakeLogoRefresh() && m_overlayPage.GetSafeHwnd())
        m_overlayPage.SendMessage(m_window.Message(MWK9_MSG_LOGO_REFRESH), 0, 0);
    // The text refresh reuses the frame picture message with wParam 0, whatever the frame picture
    // state is. Only the message sent from OnFramePicture carries that state, so the page cannot
    // rely on wParam for it.
    if (doc->TakeTextRefresh() && m_overlayPage.GetSafeHwnd())
        m_overlayPage.SendMessage(m_window.Message(MWK9_MSG_FRAME_PICTURE), 0, 0);
}
