// Document of the NAV9 module's GPI: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CNAV9LtcGpiDoc : public CPagelessModuleDoc {
    DECLARE_DYNCREATE(CNAV9LtcGpiDoc)
public:
    CNAV9LtcGpiDoc();
};
