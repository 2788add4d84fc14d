/*
 * Connects the pages of a tabbed editor window to its document. Plain edits go through the message
 * map straight to a document setter. Changes of standard, signal or signal group have handlers of
 * their own, because the Timing page must hear of them after the document has stored them. In the
 * other direction the view answers the Timing page's read requests and, after an apply, starts the
 * re-reads.
 */
#include "editor/analog/NXP9View.h"

IMPLEMENT_DYNCREATE(CNXP9View, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CNXP9View, CModuleViewOf<CNXP9Doc>)
    ON_MESSAGE(WM_NXP9_OUTPUT_STANDARD, &CNXP9View::OnOutputStandard)
    ON_MESSAGE(WM_NXP9_OUTPUT_SIGNAL, &CNXP9View::OnOutputSignal)
    ON_PAGE_EDIT(WM_NXP9_OUTPUT_LINES, &CNXP9Doc::SetOutputLines)
    ON_PAGE_EDIT(WM_NXP9_OUTPUT_HORIZONTAL, &CNXP9Doc::SetOutputHorizontal)
    ON_MESSAGE(WM_NXP9_READ_OUTPUT_TIMING, &CNXP9View::OnReadOutputTiming)
    ON_MESSAGE(WM_NXP9_SIGNAL_GROUP, &CNXP9View::OnSignalGroup)
    ON_PAGE_EDIT(WM_NXP9_SIGNAL_FILE, &CNXP9Doc::SetSignalFile)
    ON_PAGE_EDIT(WM_NXP9_SIGNAL_FOLDER, &CNXP9Doc::SetSignalFolder)
    ON_PAGE_EDIT(WM_NXP9_APL_MODE, &CNXP9Doc::SetAplMode)
    ON_PAGE_EDIT(WM_NXP9_APL_PERIOD, &CNXP9Doc::SetAplPeriod)
    ON_PAGE_EDIT(WM_NXP9_SIGNAL_ID_TEXT, &CNXP9Doc::SetIdText)
    ON_PAGE_EDIT(WM_NXP9_SIGNAL_ID_MODE, &CNXP9Doc::SetIdMode)
    ON_PAGE_EDIT(WM_NXP9_SIGNAL_ID_X, &CNXP9Doc::SetIdX)
    ON_PAGE_EDIT(WM_NXP9_SIGNAL_ID_Y, &CNXP9Doc::SetIdY)
    ON_MESSAGE(WM_NXP9_BARS_STANDARD, &CNXP9View::OnBarsStandard)
    ON_PAGE_EDIT(WM_NXP9_BARS_SIGNAL, &CNXP9Doc::SetBarsSignal)
    ON_PAGE_EDIT(WM_NXP9_BARS_ID_TEXT, &CNXP9Doc::SetIdText)
    ON_PAGE_EDIT(WM_NXP9_BARS_ID_MODE, &CNXP9Doc::SetIdMode)
    ON_PAGE_EDIT(WM_NXP9_BARS_ID_X, &CNXP9Doc::SetIdX)
    ON_PAGE_EDIT(WM_NXP9_BARS_ID_Y, &CNXP9Doc::SetIdY)
END_MESSAGE_MAP()

CNXP9View::CNXP9View() : CModuleViewOf<CNXP9Doc>(IDD_NXP9_FORM)
{
    AddPage(m_signalPage, IDD_NXP9_SIGNAL, "Signal");
    AddPage(m_barsPage, IDD_NXP9_BARS, "Bars");
    AddPage(m_blackPage, IDD_NXP9_BLACK, "Black");
    AddPage(m_timingPage, IDD_NXP9_TIMING, "Timing");
}

// Does nothing while the Timing page has no window. No change is lost by that, because the page
// loads its values from the document when its dialog is initialised.
void CNXP9View::TellTiming(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_timingPage.GetSafeHwnd()) m_timingPage.SendMessage(message, wParam, lParam);
}

// Fills the caller's reply during the call and returns 1. Without a document or reply, or when the
// document declines, it returns 0, and the page then keeps its present values.
LRESULT CNXP9View::OnReadOutputTiming(WPARAM wParam, LPARAM lParam)
{
    CNXP9Doc* doc = GetDocument();
    auto* reply = reinterpret_cast<OutputTimingReply*>(lParam);
    if (!doc || !reply) return 0;
    return doc->ReadOutputTiming(static_cast<int>(wParam), &reply->m_lines, &reply->m_horizontal) ? 1 : 0;
}

LRESULT CNXP9View::OnOutputStandard(WPARAM wParam, LPARAM lParam)
{
    // The document must change first. The Timing page reads it again inside TellTiming, and may
    // send clamped lines or delays back to this view before that call returns.
    if (CNXP9Doc* doc = GetDocument()) doc->SetOutputStandard(static_cast<int>(wParam), static_cast<int>(lParam));
    TellTiming(WM_NXP9_OUTPUT_STANDARD, wParam, lParam);
    return 0;
}

LRESULT CNXP9View::OnOutputSignal(WPARAM wParam, LPARAM lParam)
{
    if (CNXP9Doc* doc = GetDocument()) doc->SetOutputSignal(static_cast<int>(wParam), static_cast<int>(lParam));
    TellTiming(WM_NXP9_OUTPUT_SIGNAL, wParam, lParam);
    return 0;
}

LRESULT CNXP9View::OnSignalGroup(WPARAM wParam, LPARAM lParam)
{
    if (CNXP9Doc* doc = GetDocument()) doc->SetSignalGroup(static_cast<int>(wParam), static_cast<int>(lParam));
    // A new signal group reaches the Timing page as a standard change. Its refresh ignores both
    // parameters and reloads all four outputs, so their meaning here does not matter to it.
    TellTiming(WM_NXP9_OUTPUT_STANDARD, wParam, lParam);
    return 0;
}

LRESULT CNXP9View::OnBarsStandard(WPARAM wParam, LPARAM lParam)
{
    if (CNXP9Doc* doc = GetDocument()) doc->SetBarsStandard(static_cast<int>(wParam), static_cast<int>(lParam));
    TellTiming(WM_NXP9_OUTPUT_STANDARD, wParam, lParam);
    return 0;
}

void CNXP9View::OnModuleHint(LPARAM lHint, CObject*)
{
    // Other hints cause no repaint.
    if (lHint == kNXP9HintStandard) Invalidate(TRUE);
}

void CNXP9View::RefreshPagesAfterApply()
{
    CNXP9Doc* doc = GetDocument();
    if (!doc) return;
    // A standard sent or a signal loaded may have moved that output's timing.
    for (int k = 0; k < kNXP9Outputs; ++k) {
        // The page answers this by sending WM_NXP9_READ_OUTPUT_TIMING back to the view, so
        // OnReadOutputTiming runs nested inside this call.
        if (doc->TakeReread(k)) m_timingPage.SendMessage(WM_NXP9_REFRESH_OUTPUT_TIMING, static_cast<WPARAM>(k), 0);
    }
    // The send read the ID texts back after a standard change or a signal load.
    m_signalPage.RefreshIdText();
    m_barsPage.RefreshIdText();
}
