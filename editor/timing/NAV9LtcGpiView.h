// The window of the NAV9 module's GPI.
#pragma once

#include "platform/framework.h"

class CNAV9LtcGpiView : public CFormView {
    DECLARE_DYNCREATE(CNAV9LtcGpiView)
public:
    CNAV9LtcGpiView();
};
