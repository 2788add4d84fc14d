// The window of the YKUZ9 dual-link HD test-signal generator.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CYKUZ9View : public CPagelessModuleView {
    DECLARE_DYNCREATE(CYKUZ9View)
public:
    CYKUZ9View();
};
