// The window of the JQB9 SD digital video generator.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CJQB9View : public CPagelessModuleView {
    DECLARE_DYNCREATE(CJQB9View)
public:
    CJQB9View();
};
