// Document of the YKUZ9 dual-link HD test-signal generator: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CYKUZ9Doc : public CPagelessModuleDoc {
    DECLARE_DYNCREATE(CYKUZ9Doc)
public:
    CYKUZ9Doc();
};
