/*
 * Bodies that several views, pages and documents share as plain functions, each taking the object
 * it works on. Closing runs through one path: the discarding variant clears the modified flag and
 * then uses the ordinary close. Helpers standing in for an override call the base class by its
 * qualified name, so they never re-enter the override that called them.
 */
#include "editor/shell/SharedHandlers.h"

void CloseViewFrame(CView* view)
{
    if (!view) return;
    // SendMessage returns only after the close is handled, by which time the frame and this view
    // may be destroyed; callers must not touch the view afterwards.
    if (CWnd* frame = view->GetParent()) frame->SendMessage(WM_CLOSE);
}

void DiscardAndCloseViewFrame(CView* view)
{
    if (!view) return;
    // Must precede the close: SaveModified asks only while the flag is set. The document's data is
    // not rolled back.
    if (CDocument* doc = view->GetDocument()) doc->SetModifiedFlag(FALSE);
    CloseViewFrame(view);
}

BOOL CreateFixedFrameView(CFormView* view, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    BOOL created = view->CFormView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
    // The framework made the frame resizable; a module form has one fixed size.
    constexpr DWORD kSizing = WS_THICKFRAME | WS_MAXIMIZEBOX;
    // ModifyStyle removes before it adds, so a bit present in dwStyle survives: with
    // WS_MAXIMIZEBOX alone, the box stays and the thick border goes.
    if (CWnd* frame = view->GetParentFrame()) frame->ModifyStyle(kSizing, dwStyle & kSizing);
    return created;
}

void ExchangeTabControl(CDataExchange* pDX, CTabCtrl& tab)
{
    DDX_Control(pDX, kModuleTabControlId, tab);
}

BOOL PageFilterEnterEscape(CDialog* page, MSG* pMsg)
{
    // One wParam test serves all three messages because the character codes of Return and Escape
    // (13 and 27) equal their key codes.
    if (pMsg && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR) &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        return TRUE;
    }
    return page->CDialog::PreTranslateMessage(pMsg);
}

void PicturePageDoDataExchange(CDataExchange* pDX, int& randomIndex)
{
    DDX_Radio(pDX, 1138, randomIndex);
}

const AudioFrequencyEntry g_audioFrequencyList[kAudioFrequencyCount] = {
    {-1, "Inactive"},    {0, "Silence"},      {50, "50 Hz"},       {100, "100 Hz"},     {150, "150 Hz"},
    {200, "200 Hz"},     {250, "250 Hz"},     {300, "300 Hz"},     {400, "400 Hz"},     {500, "500 Hz"},
    {600, "600 Hz"},     {750, "750 Hz"},     {800, "800 Hz"},     {1000, "1.0 kHz"},   {1200, "1.2 kHz"},
    {1500, "1.5 kHz"},   {1600, "1.6 kHz"},   {2000, "2.0 kHz"},   {2400, "2.4 kHz"},   {3000, "3.0 kHz"},
    {3200, "3.2 kHz"},   {4000, "4.0 kHz"},   {4800, "4.8 kHz"},   {5000, "5.0 kHz"},   {6000, "6.0 kHz"},
    {8000, "8.0 kHz"},   {9600, "9.6 kHz"},   {10000, "10.0 kHz"}, {12000, "12.0 kHz"}, {15000, "15.0 kHz"},
    {16000, "16.0 kHz"}, {20000, "20.0 kHz"},
};

int AudioFrequencyToIndex(int hz)
{
    for (int i = 0; i < kAudioFrequencyCount; ++i) {
        if (g_audioFrequencyList[i].hz == hz) return i;
    }
    return -1;
}

BOOL DefaultOnNewDocument(CDocument* doc)
{
    return doc && doc->CDocument::OnNewDocument();
}
