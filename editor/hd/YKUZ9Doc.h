// Document of the YKUZ9 dual-link HD test-signal generator: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleEditor.h"

class CYKUZ9Doc : public CModuleDoc {
    DECLARE_DYNCREATE(CYKUZ9Doc)
public:
    CYKUZ9Doc();

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;
};
