// The window of the YWQZ9 3G HD video generator.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CYWQZ9View : public CPagelessModuleView {
    DECLARE_DYNCREATE(CYWQZ9View)
public:
    CYWQZ9View();
};
