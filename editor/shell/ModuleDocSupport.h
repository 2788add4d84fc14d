// Documents and windows of the modules whose editor has not brought its pages yet. Their open
// selects the module (after any peer reads the module needs), nothing can be pending to send,
// and the window is an empty form of the module's size.
#pragma once

#include "platform/framework.h"

#include "editor/shell/ModuleEditor.h"

class CPagelessModuleDoc : public CModuleDoc {
    DECLARE_DYNAMIC(CPagelessModuleDoc)
public:
    // releaseEntry: for a window that has an entry of its own in the main frame rather than one
    // of the slot table (the NAV9 windows), the main frame's function that clears that entry.
    CPagelessModuleDoc(const char* moduleName, UINT applyQuestionId, void (CMainFrame::*releaseEntry)() = nullptr);

    // The peer reads, then "INST:SEL"; FALSE when there is no link or it failed.
    BOOL ReadFromInstrument() override;
    // No setting can be changed before the module's pages exist: the document is only marked
    // clean.
    BOOL SendToInstrument() override;

protected:
    // What the module must learn from the other modules before its own selection (their
    // queries select them); FALSE ends the read.
    virtual BOOL ReadPeers(CMainFrame* link);
};

// The window of such a module: an empty form of 320 x 200 dialog units, registered under the
// module's form id unless its editor has registered a form there already. Like every module
// window it keeps the size of its form, unless the module's window is a resizable one.
class CPagelessModuleView : public CFormView {
    DECLARE_DYNAMIC(CPagelessModuleView)
public:
    enum class Frame { Fixed, Resizable };
    explicit CPagelessModuleView(UINT formId, Frame frame = Frame::Fixed);

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

private:
    Frame m_frame;
};
