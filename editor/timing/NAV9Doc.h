// Document of the NAV9 timing-reference module's status (read only, never modified): its slot
// and, for now, the module selection on opening; the settings, their read and send and the pages
// come with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CNAV9Doc : public CPagelessModuleDoc {
    DECLARE_DYNCREATE(CNAV9Doc)
public:
    CNAV9Doc();
};
