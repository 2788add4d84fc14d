// Small handlers that the module views, their tab pages and a few shell dialogs share. Each body
// exists once here; a class names it as its button handler, its Create or DoDataExchange
// override or its PreTranslateMessage (ModuleEditor.h wires them into the shared view and page
// base classes, so most module editors get them without writing anything).
#pragma once

#include "platform/framework.h"

// The "OK" of a module view: WM_CLOSE to the view's frame, so the framework asks the document's
// SaveModified before the window goes.
void CloseViewFrame(CView* view);

// The discarding "Cancel" of a module view: the pending changes are dropped (the document is
// marked clean) and the frame is closed without a question.
void DiscardAndCloseViewFrame(CView* view);

// The Create of a module view: the form is created as usual, then the frame loses its thick
// border and maximize box (unless the view's own style asks for them), so the window keeps the
// size of its form.
BOOL CreateFixedFrameView(CFormView* view, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext);

// The id of the tab control on every tabbed module form.
constexpr int kModuleTabControlId = 1008;

// The DoDataExchange of a view that exchanges nothing but its tab control.
void ExchangeTabControl(CDataExchange* pDX, CTabCtrl& tab);

// The PreTranslateMessage of the tab pages: Return and Escape key messages are dropped, so a
// page never ends itself as a dialog and the keys do not reach the view's buttons while the
// focus is on a page. Everything else goes to the dialog's own handling.
BOOL PageFilterEnterEscape(CDialog* page, MSG* pMsg);

// The DoDataExchange of the moving-picture pages: the "Random" radio group that starts at
// control 1138 ("Enable" 0, "Disable" 1).
void PicturePageDoDataExchange(CDataExchange* pDX, int& randomIndex);

// ---- audio frequencies ----------------------------------------------------------------------
// The 32 entries of the audio frequency lists, in list order: the value as the instrument
// carries it (Hz; -1 inactive, 0 silence) and the text the list shows.
struct AudioFrequencyEntry {
    int hz;
    const char* text;
};
constexpr int kAudioFrequencyCount = 32;
extern const AudioFrequencyEntry g_audioFrequencyList[kAudioFrequencyCount];

// Position of a frequency in the lists, or -1 when the lists do not hold it.
int AudioFrequencyToIndex(int hz);

// The OnNewDocument of the module documents that add nothing to the framework's own: TRUE
// exactly when CDocument::OnNewDocument is.
BOOL DefaultOnNewDocument(CDocument* doc);
