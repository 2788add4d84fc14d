// The JQB9 SD digital video generator's document: the shared digital generator design with the
// SD standards, video resolution and EDH of both outputs.
#pragma once

#include "editor/digital/DigitalDoc.h"

class CJQB9Doc : public CDigitalGeneratorDoc {
    DECLARE_DYNCREATE(CJQB9Doc)
public:
    CJQB9Doc();
};
