#include "editor/digital/JQB9Doc.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CJQB9Doc, CPagelessModuleDoc)

CJQB9Doc::CJQB9Doc() : CPagelessModuleDoc("JQB9", IDS_APPLY_JQB9) {}
