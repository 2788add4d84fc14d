// The About box: icon, program name, version and build date.
#pragma once

#include "platform/framework.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
