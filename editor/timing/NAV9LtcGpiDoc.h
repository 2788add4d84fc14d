// Document of the NAV9 module's general-purpose interface: what GPI input 1 triggers and which
// alarm each of the two GPI outputs signals. Read when the window opens; Apply sends the
// changed ones.
#pragma once

#include "editor/shell/ModuleEditor.h"
#include "editor/timing/NAV9SetupRes.h"

class CNAV9LtcGpiDoc : public CModuleDoc {
    DECLARE_DYNCREATE(CNAV9LtcGpiDoc)
public:
    CNAV9LtcGpiDoc();

    BOOL OnNewDocument() override { return DefaultOnNewDocument(this); }
    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;

    void SetGpiInput(int code) { StoreSetting(*this, m_gpiInput, m_gpiInputDirty, code, kNAV9HintGpiInput); }
    void SetGpiOutput1(int code) { StoreSetting(*this, m_gpiOutput1, m_gpiOutput1Dirty, code, kNAV9HintGpiOutput1); }
    void SetGpiOutput2(int code) { StoreSetting(*this, m_gpiOutput2, m_gpiOutput2Dirty, code, kNAV9HintGpiOutput2); }

    int m_gpiInput = 0;    // 0 none, 1 reset the program time, 2 reacquire the position, 3 jam sync
    int m_gpiOutput1 = 0;  // 0 none, 1 loss of lock, 2 signal warning, 3 alarm time,
    int m_gpiOutput2 = 0;  // 4 near loss of lock, 5 no genlock
    BOOL m_gpiInputDirty = FALSE;
    BOOL m_gpiOutput1Dirty = FALSE;
    BOOL m_gpiOutput2Dirty = FALSE;
};
