// The rows of the editor catalogue (see editor/shell/EditorCatalog.h): one per editing window, in
// the order of their document templates. An editor adds its row here, between its neighbours in
// that order: mainframe, KU9, SKN9, ZU9, JQB9, YJQB9, NXP9, MWK9, MZWK9, YKUZ9, YWQZ9, then the
// NAV9 status, Setup, Video Output and GPI windows.
#include "editor/shell/EditorCatalog.h"

#include "editor/analog/KU9Doc.h"
#include "editor/analog/KU9Resources.h"
#include "editor/analog/KU9View.h"
#include "editor/analog/MWK9Doc.h"
#include "editor/analog/MWK9Resources.h"
#include "editor/analog/MWK9View.h"
#include "editor/analog/NXP9Doc.h"
#include "editor/analog/NXP9Resources.h"
#include "editor/analog/NXP9View.h"
#include "editor/analog/SKN9Doc.h"
#include "editor/analog/SKN9Resources.h"
#include "editor/analog/SKN9View.h"
#include "editor/analog/ZU9Doc.h"
#include "editor/analog/ZU9Resources.h"
#include "editor/analog/ZU9View.h"
#include "editor/digital/DigitalResources.h"
#include "editor/digital/JQB9Doc.h"
#include "editor/digital/JQB9View.h"
#include "editor/digital/YJQB9Doc.h"
#include "editor/digital/YJQB9View.h"
#include "editor/hd/YKUZ9Doc.h"
#include "editor/hd/YKUZ9Resources.h"
#include "editor/hd/YKUZ9View.h"
#include "editor/hd/YWQZ9Doc.h"
#include "editor/hd/YWQZ9Resources.h"
#include "editor/hd/YWQZ9View.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/RK950Doc.h"
#include "editor/shell/RK950Resources.h"
#include "editor/shell/RK950View.h"
#include "editor/timing/NAV9Doc.h"
#include "editor/timing/NAV9LtcGpiDoc.h"
#include "editor/timing/NAV9LtcGpiView.h"
#include "editor/timing/NAV9SetupDoc.h"
#include "editor/timing/NAV9SetupResources.h"
#include "editor/timing/NAV9SetupView.h"
#include "editor/timing/NAV9VideoDoc.h"
#include "editor/timing/NAV9VideoResources.h"
#include "editor/timing/NAV9VideoView.h"
#include "editor/timing/NAV9View.h"

// A row names what differs per editor; see EditorEntry for every field and its default.
const std::vector<EditorEntry>& EditorCatalog()
{
    // Built once, on the first call. Designated initialisers must follow the field order of
    // EditorEntry, and a field left out takes its default. moduleType alone does not identify a
    // row: four rows share MODULE_NAV9 and differ in openDocument, a member pointer that needs a
    // CMainFrame object to reach the document. Rows with openDocument have a fixed title, the
    // others a %d in titleFormat, so "ZU9[%d]" with 3 gives "ZU9[3]". A row with
    // RelayRule::PeerClocks also names its ownClockMessage. In templateText, newlines separate the
    // parts of MFC's document string, and the leading one leaves the window title part empty.
    static const std::vector<EditorEntry> rows = {
        {.documentName = "RK950",
         .moduleType = MODULE_NONE,
         .openDocument = &CMainFrame::m_pRK950Doc,
         .titleFormat = "RK950",
         .templateId = IDR_RK950TYPE,
         .templateText = "\nRK950\n\n\nRK950 Parameters",
         .documentClass = &CRK950Doc::GetThisClass,
         .viewClass = &CRK950View::GetThisClass,
         .registerResources = &RegisterRK950Resources,
         .relay = RelayRule::FrameReset},
        {.documentName = "KU9",
         .moduleType = MODULE_KU9,
         .titleFormat = "KU9[%d]",
         .promptId = IDS_MODULE_KU9,
         .promptText = "KU9",
         .templateId = IDR_KU9TYPE,
         .templateText = "\nKU9\nKU9 Parameters\n\n\nKU9.Parameters\nKU9 Parameters",
         .documentClass = &CKU9Doc::GetThisClass,
         .viewClass = &CKU9View::GetThisClass,
         .registerResources = &RegisterKU9Resources,
         .relay = RelayRule::AnyAsFrameReset},
        {.documentName = "SKN9",
         .moduleType = MODULE_SKN9,
         .titleFormat = "SKN9[%d]",
         .promptId = IDS_MODULE_SKN9,
         .promptText = "SKN9",
         .templateId = IDR_SKN9TYPE,
         .templateText = "\nSKN9\nSKN9 Parameters",
         .documentClass = &CSKN9Doc::GetThisClass,
         .viewClass = &CSKN9View::GetThisClass,
         .registerResources = &RegisterSKN9Resources,
         .relay = RelayRule::PeerClocks,
         .ownClockMessage = WM_SKN9_CLOCK_CHANGED},
        {.documentName = "ZU9",
         .moduleType = MODULE_ZU9,
         .titleFormat = "ZU9[%d]",
         .promptId = IDS_MODULE_ZU9,
         .promptText = "ZU9",
         .templateId = IDR_ZU9TYPE,
         .templateText = "\nZU9\nZU9 Parameters",
         .applyQuestionId = IDS_APPLY_ZU9,
         .applyQuestionText = "Apply changes to ZU9?",
         .documentClass = &CZU9Doc::GetThisClass,
         .viewClass = &CZU9View::GetThisClass,
         .registerResources = &RegisterZU9Resources,
         .relay = RelayRule::PeerClocks,
         .ownClockMessage = WM_ZU9_CLOCK_CHANGED},
        {.documentName = "JQB9",
         .moduleType = MODULE_JQB9,
         .titleFormat = "JQB9[%d]",
         .promptId = IDS_MODULE_JQB9,
         .promptText = "JQB9",
         .templateId = IDR_JQB9TYPE,
         .templateText = "\nJQB9\nJQB9 parameters",
         .applyQuestionId = IDS_APPLY_JQB9,
         .applyQuestionText = "Apply changes to JQB9?",
         .documentClass = &CJQB9Doc::GetThisClass,
         .viewClass = &CJQB9View::GetThisClass,
         .registerResources = &RegisterJQB9Resources},
        {.documentName = "YJQB9",
         .moduleType = MODULE_YJQB9,
         .titleFormat = "YJQB9[%d]",
         .promptId = IDS_MODULE_YJQB9,
         .promptText = "YJQB9",
         .templateId = IDR_YJQB9TYPE,
         .templateText = "\nYJQB9\nYJQB9 Parameters",
         .applyQuestionId = IDS_APPLY_YJQB9,
         .applyQuestionText = "Apply changes to YJQB9?",
         .documentClass = &CYJQB9Doc::GetThisClass,
         .viewClass = &CYJQB9View::GetThisClass,
         .registerResources = &RegisterYJQB9Resources,
         .relay = RelayRule::PeerClocks,
         .ownClockMessage = WM_YJQB9_CLOCK_CHANGED},
        {.documentName = "NXP9",
         .moduleType = MODULE_NXP9,
         .titleFormat = "NXP9[%d]",
         .promptId = IDS_MODULE_NXP9,
         .promptText = "NXP9",
         .templateId = IDR_NXP9TYPE,
         .templateText = "\nNXP9\nNXP9 Parameters",
         .documentClass = &CNXP9Doc::GetThisClass,
         .viewClass = &CNXP9View::GetThisClass,
         .registerResources = &RegisterNXP9Resources},
        {.documentName = "MWK9",
         .moduleType = MODULE_MWK9,
         .titleFormat = "MWK9[%d]",
         .promptId = IDS_MODULE_MWK9,
         .promptText = "MWK9",
         .templateId = IDR_MWK9TYPE,
         .templateText = "\nMWK9\nMWK9 Parameters",
         .applyQuestionId = IDS_APPLY_MWK9,
         .applyQuestionText = "Apply changes to MWK9?",
         .documentClass = &CMWK9Doc::GetThisClass,
         .viewClass = &CMWK9View::GetThisClass,
         .registerResources = &RegisterMWK9Resources},
        {.documentName = "MZWK9",
         .moduleType = MODULE_MZWK9,
         .titleFormat = "MZWK9[%d]",
         .promptId = IDS_MODULE_MZWK9,
         .promptText = "MZWK9",
         .templateId = IDR_MZWK9TYPE,
         .templateText = "\nMZWK9\nMZWK9 Parameters",
         .applyQuestionId = IDS_APPLY_MZWK9,
         .applyQuestionText = "Apply changes to MZWK9?",
         .documentClass = &CMZWK9Doc::GetThisClass,
         .viewClass = &CMZWK9View::GetThisClass,
         .registerResources = &RegisterMZWK9Resources},
        {.documentName = "YKUZ9",
         .moduleType = MODULE_YKUZ9,
         .titleFormat = "YKUZ9[%d]",
         .promptId = IDS_MODULE_YKUZ9,
         .promptText = "YKUZ9",
         .templateId = IDR_YKUZ9TYPE,
         .templateText = "\nYKUZ9\nYKUZ9 Parameters",
         .applyQuestionId = IDS_APPLY_YKUZ9,
         .applyQuestionText = "Apply changes to YKUZ9?",
         .documentClass = &CYKUZ9Doc::GetThisClass,
         .viewClass = &CYKUZ9View::GetThisClass,
         .registerResources = &RegisterYKUZ9Resources},
        {.documentName = "YWQZ9",
         .moduleType = MODULE_YWQZ9,
         .titleFormat = "YWQZ9[%d]",
         .promptId = IDS_MODULE_YWQZ9,
         .promptText = "YWQZ9",
         .templateId = IDR_YWQZ9TYPE,
         .templateText = "\nYWQZ9\nYWQZ9 Parameters",
         .applyQuestionId = IDS_APPLY_YWQZ9,
         .applyQuestionText = "Apply changes to YWQZ9?",
         .documentClass = &CYWQZ9Doc::GetThisClass,
         .viewClass = &CYWQZ9View::GetThisClass,
         .registerResources = &RegisterYWQZ9Resources},
        {.documentName = "NAV9",
         .moduleType = MODULE_NAV9,
         .openDocument = &CMainFrame::m_pNAV9Doc,
         .titleFormat = "NAV9",
         .templateId = IDR_NAV9TYPE,
         .templateText = "\nNAV9\n\n\nNAV9 Parameters",
         .documentClass = &CNAV9Doc::GetThisClass,
         .viewClass = &CNAV9View::GetThisClass,
         .registerResources = &RegisterNAV9StatusResources},
        {.documentName = "NAV9 Setup",
         .moduleType = MODULE_NAV9,
         .openDocument = &CMainFrame::m_pNAV9SetupDoc,
         .titleFormat = "NAV9 Setup",
         .templateId = IDR_NAV9SETUPTYPE,
         .templateText = "\nNAV9 Setup\n\n\nNAV9 Setup Parameters",
         .applyQuestionId = IDS_APPLY_NAV9,
         .applyQuestionText = "Apply changes to NAV9?",
         .documentClass = &CNAV9SetupDoc::GetThisClass,
         .viewClass = &CNAV9SetupView::GetThisClass,
         .registerResources = &RegisterNAV9SetupResources},
        {.documentName = "NAV9 Video Output",
         .moduleType = MODULE_NAV9,
         .openDocument = &CMainFrame::m_pNAV9VideoDoc,
         .titleFormat = "NAV9 Video Output",
         .templateId = IDR_NAV9VIDEOTYPE,
         .templateText = "\nNAV9 Video Output\n\n\nNAV9 Video Output Parameters",
         .applyQuestionId = IDS_APPLY_NAV9_VIDEO,
         .applyQuestionText = "Apply changes to NAV9 Video Output?",
         .documentClass = &CNAV9VideoDoc::GetThisClass,
         .viewClass = &CNAV9VideoView::GetThisClass,
         .registerResources = &RegisterNAV9VideoResources,
         .relay = RelayRule::PeerClocks,
         .ownClockMessage = WM_NAV9_CLOCK_CHANGED},
        {.documentName = "NAV9 GPI",
         .moduleType = MODULE_NAV9,
         .openDocument = &CMainFrame::m_pNAV9GpiDoc,
         .titleFormat = "NAV9 GPI",
         .templateId = IDR_NAV9GPITYPE,
         .templateText = "\nNAV9 GPI\n\n\nNAV9 GPI Parameters",
         .applyQuestionId = IDS_APPLY_NAV9_GPI,
         .applyQuestionText = "Apply changes to NAV9 GPI?",
         .documentClass = &CNAV9LtcGpiDoc::GetThisClass,
         .viewClass = &CNAV9LtcGpiView::GetThisClass,
         .registerResources = &RegisterNAV9GpiResources},
    };
    // Every call gives the same vector, and since it is const and never resized, references to its
    // rows stay valid until static objects are destroyed at exit. The rows hold only the addresses
    // of the GetThisClass and resource functions, so building the table registers no resources and
    // creates no document or view; that happens when a caller uses those pointers. Code that walks
    // the vector meets the rows in the order written above, so moving a row changes that order for
    // all callers.
    return rows;
}
