// Document of the NAV9 module's GPI: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleEditor.h"

class CNAV9LtcGpiDoc : public CModuleDoc {
    DECLARE_DYNCREATE(CNAV9LtcGpiDoc)
public:
    CNAV9LtcGpiDoc();
    ~CNAV9LtcGpiDoc() override;

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;
};
