// The window of the NAV9 module's video outputs, timing, VITC and LTC.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CNAV9VideoView : public CPagelessModuleView {
    DECLARE_DYNCREATE(CNAV9VideoView)
public:
    CNAV9VideoView();

    DECLARE_MESSAGE_MAP()
};
