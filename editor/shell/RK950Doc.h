// The mainframe's own settings: which slots each frame-reset signal serves and at which rate,
// the installed versions, the file memory and the display contrast (the one value the user can
// change).
#pragma once

#include <memory>

#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleEditor.h"

constexpr int kFrameResetCount = 3;
constexpr int kContrastMin = 1;
constexpr int kContrastMax = 40;
// The hint of a contrast outside its range; pHint is a CRangeErrorHint with the stored contrast.
constexpr LPARAM kRK950HintContrastRange = 1;

class CRK950Doc : public CModuleDoc {
    DECLARE_DYNCREATE(CRK950Doc)
public:
    CRK950Doc();
    ~CRK950Doc() override;

    // Reads everything from the CPU board; FALSE on a failed query or a reply it cannot use
    // (the link has shown its own messages; a malformed reply fails without one).
    BOOL ReadFromInstrument() override;
    // Sends the contrast when it was changed; the document is clean afterwards.
    BOOL SendToInstrument() override;
    // A typed contrast: stored when 1 to 40, else a range-error hint. Either way the document is
    // modified.
    void SetContrast(int value);

    CString m_frameResetFreq[kFrameResetCount];                // rate in Hz as text, "0.0" when off
    BOOL m_frameResetSlot[kFrameResetCount][kSlotCount] = {};  // reset r serves slot s
    std::unique_ptr<char[]> m_optReply;                        // the whole "*OPT?" reply, or null
    double m_memoryUsed = 0.0;                                 // bytes
    double m_memoryFree = 0.0;                                 // bytes
    int m_contrast = 0;
    BOOL m_bContrastDirty = FALSE;

private:
    // A query whose reply is usable: sent, and answered with a non-empty line.
    static BOOL Query(CMainFrame* link, const CString& command, CString& reply);
};
