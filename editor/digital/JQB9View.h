// The window of the JQB9 SD digital video generator.
#pragma once

#include "platform/framework.h"

class CJQB9View : public CFormView {
    DECLARE_DYNCREATE(CJQB9View)
public:
    CJQB9View();
};
