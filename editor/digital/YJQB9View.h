// The window of the YJQB9 HD digital video generator.
#pragma once

#include "platform/framework.h"

class CYJQB9View : public CFormView {
    DECLARE_DYNCREATE(CYJQB9View)
public:
    CYJQB9View();

    DECLARE_MESSAGE_MAP()
};
