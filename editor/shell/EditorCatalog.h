// The catalogue of editors: one row per editing window the program can open. The shell knows the
// editors only through it: the main frame opens and titles windows by it, discovery names the
// "Open Module" prompts by it, the resources and document templates are registered from it, and
// the relay of change notifications follows each row's rule.
//
// The rows live above the shell and the module folders, in editor/catalog/EditorCatalog.cpp, the
// one file that includes every editor's headers: an editor named there and missing fails the
// build. An editor joins by adding its row there (in the place of its document template, which
// fixes the order in which templates are registered); an editor not built yet has no row, and
// its module opens nothing. Rows are written with designated initializers; a field left out
// takes its default below.
#pragma once

#include <vector>

#include "platform/framework.h"

class CMainFrame;

// Which change notifications the main frame relays to a row's open window.
enum class RelayRule {
    None,
    // WM_FRAME_RESET_CHANGED only, passed on as it came (the mainframe window).
    FrameReset,
    // Every relayed notification, passed on as WM_FRAME_RESET_CHANGED (a window that re-reads its
    // sync settings whatever changed).
    AnyAsFrameReset,
    // The HD clock notifications of the other modules (all but `ownClockMessage`), as they came.
    PeerClocks,
};

struct EditorEntry {
    // The document name of its template ("KU9", "NAV9 Setup", "RK950"): what the main frame
    // looks a template up by.
    const char* documentName = nullptr;
    // The module type whose slot opens it from "Open Module" (MODULE_NONE for the mainframe);
    // for a window with an entry of its own in the main frame, the module it belongs to.
    int moduleType = 0;
    // Where the main frame keeps the open document of a window with an entry of its own
    // (m_pRK950Doc, m_pNAV9SetupDoc, ...); nullptr for a slot editor (m_pSlotDoc of its slot).
    CDocument* CMainFrame::*openDocument = nullptr;
    // Window title; "%d" takes the slot number for slot editors.
    const char* titleFormat = nullptr;
    // The module name in the "Open Module" prompt (0 when the window has no slot item).
    UINT promptId = 0;
    const char* promptText = nullptr;
    // Document template: its resource id (also the form's) and resource string.
    UINT templateId = 0;
    const char* templateText = nullptr;
    // The question asked before a modified window closes (0 when the editor registers it itself).
    UINT applyQuestionId = 0;
    const char* applyQuestionText = nullptr;
    const CRuntimeClass* (*documentClass)() = nullptr;
    const CRuntimeClass* (*viewClass)() = nullptr;
    // Registers the editor's own dialogs, strings and menus; may be null.
    void (*registerResources)() = nullptr;
    RelayRule relay = RelayRule::None;
    UINT ownClockMessage = 0;  // for PeerClocks
};

// Every row, in template order.
const std::vector<EditorEntry>& EditorCatalog();

// The row of the slot editor of a module type, or nullptr.
const EditorEntry* FindSlotEditor(int moduleType);

// Registers every row's strings and resources, then its document template, in catalogue order.
void RegisterCatalogResources();
void RegisterCatalogTemplates(CWinApp& app);
