// The window of the YKUZ9 dual-link HD test-signal generator.
#pragma once

#include "platform/framework.h"

class CYKUZ9View : public CFormView {
    DECLARE_DYNCREATE(CYKUZ9View)
public:
    CYKUZ9View();
};
