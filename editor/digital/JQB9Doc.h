// Document of the JQB9 SD digital video generator: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"

class CJQB9Doc : public CPagelessModuleDoc {
    DECLARE_DYNCREATE(CJQB9Doc)
public:
    CJQB9Doc();
};
