// Document of the YWQZ9 3G HD video generator: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CYWQZ9Doc : public CPagelessModuleDoc {
    DECLARE_DYNCREATE(CYWQZ9Doc)
public:
    CYWQZ9Doc();
};
