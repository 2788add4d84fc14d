// The window of the NAV9 timing-reference module's status (read only, never modified).
#pragma once

#include "platform/framework.h"

class CNAV9View : public CFormView {
    DECLARE_DYNCREATE(CNAV9View)
public:
    CNAV9View();
};
