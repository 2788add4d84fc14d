/*
 * Ties the YKUZ9 pages to the document. A page edit arrives as a window message, and the message
 * map passes its wParam to the matching document setter, or calls the function without an argument
 * where the edit carries no value. The setter then notifies the views with a hint, which comes
 * back here through OnModuleHint.
 */
#include "editor/hd/YKUZ9View.h"

#include "editor/hd/YKUZ9Res.h"

namespace {
// Has to equal the number CYKUZ9Doc::SetFormat gives to Changed.
constexpr LPARAM kHintFormat = 1;
}

IMPLEMENT_DYNCREATE(CYKUZ9View, CTabbedModuleView)

BEGIN_MESSAGE_MAP(CYKUZ9View, CModuleViewOf<CYKUZ9Doc>)
    ON_NOTIFY(TCN_SELCHANGE, kModuleTabControlId, &CYKUZ9View::OnSelchangeTab)
    ON_PAGE_EDIT(WM_YKUZ9_GENERATOR_MODE, &CYKUZ9Doc::SetGeneratorMode, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_FORMAT, &CYKUZ9Doc::SetFormat, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_TEST_SIGNAL, &CYKUZ9Doc::SetTestSignal, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_STRUCTURE, &CYKUZ9Doc::SetSampleStructure, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_ALPHA, &CYKUZ9Doc::SetAlpha, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_CONVERTER_MODE, &CYKUZ9Doc::SetConverterMode, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_LINK_B, &CYKUZ9Doc::SetLinkBOffset, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_AUDIO_LINK, &CYKUZ9Doc::SetAudioLink, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_CONVERTER_STATUS, &CYKUZ9Doc::QueryConverterStatus)
    ON_PAGE_EDIT(WM_YKUZ9_PATTERN, &CYKUZ9Doc::SetProjectorPattern, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_PROJECTOR, &CYKUZ9Doc::SetProjectorMode, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_MOVE_RANDOM, &CYKUZ9Doc::SetMoveRandom, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_MOVE_H, &CYKUZ9Doc::SetMoveHorizSpeed, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_MOVE_V, &CYKUZ9Doc::SetMoveVertSpeed, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_MOVE_PERIOD, &CYKUZ9Doc::SetMovePeriod, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_MOVE_OFF, &CYKUZ9Doc::SetMoveOff)
    ON_PAGE_EDIT(WM_YKUZ9_GRADIENT_H, &CYKUZ9Doc::SetGradientHoriz, kFromWParam)
    ON_PAGE_EDIT(WM_YKUZ9_GRADIENT_V, &CYKUZ9Doc::SetGradientVert, kFromWParam)
END_MESSAGE_MAP()

CYKUZ9View::CYKUZ9View() : CModuleViewOf(IDD_YKUZ9_FORM)
{
    // The first page added gets tab 0, the number OnSelchangeTab tests for.
    AddPage(m_signalPage, IDD_YKUZ9_SIGNAL, "Signal");
    AddPage(m_movePage, IDD_YKUZ9_MOVE, "Moving Picture");
}

void CYKUZ9View::OnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The selection has already moved when this notification comes, so 0 means that the Signal
    // page is being entered. Its fields are set before the base class handles the change.
    if (m_tab.GetCurSel() == 0) m_signalPage.EnableGradientFields();
    CTabbedModuleView::OnSelchangeTab(pNMHDR, pResult);
}

void CYKUZ9View::OnModuleHint(LPARAM lHint, CObject*)
{
    // Other hints need no repaint of the window itself.
    if (lHint == kHintFormat) Invalidate();
}
