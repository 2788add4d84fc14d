// The window of the NAV9 module's GPI.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CNAV9LtcGpiView : public CPagelessModuleView {
    DECLARE_DYNCREATE(CNAV9LtcGpiView)
public:
    CNAV9LtcGpiView();
};
