// Document of the NAV9 module's GPS, time source, time of day and reference setup: its slot and,
// for now, the module selection on opening; the settings, their read and send and the pages come
// with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CNAV9SetupDoc : public CPagelessModuleDoc {
    DECLARE_DYNCREATE(CNAV9SetupDoc)
public:
    CNAV9SetupDoc();
};
