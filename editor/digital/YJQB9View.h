// The window of the YJQB9 HD digital video generator.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CYJQB9View : public CPagelessModuleView {
    DECLARE_DYNCREATE(CYJQB9View)
public:
    CYJQB9View();

    DECLARE_MESSAGE_MAP()
};
