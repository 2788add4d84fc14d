/*
 * Builds the JQB9 document by handing its settings to the shared generator base.
 */
#include "editor/digital/JQB9Doc.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CJQB9Doc, CDigitalGeneratorDoc)

CJQB9Doc::CJQB9Doc() : CDigitalGeneratorDoc("JQB9", IDS_APPLY_JQB9, FALSE) {}
