// The window of the YWQZ9 3G HD video generator.
#pragma once

#include "platform/framework.h"

class CYWQZ9View : public CFormView {
    DECLARE_DYNCREATE(CYWQZ9View)
public:
    CYWQZ9View();
};
