// The window of the NAV9 module's GPS, time source, time of day and reference setup.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CNAV9SetupView : public CPagelessModuleView {
    DECLARE_DYNCREATE(CNAV9SetupView)
public:
    CNAV9SetupView();
};
