// The window of the NAV9 timing-reference module's status (read only, never modified).
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CNAV9View : public CPagelessModuleView {
    DECLARE_DYNCREATE(CNAV9View)
public:
    CNAV9View();
};
