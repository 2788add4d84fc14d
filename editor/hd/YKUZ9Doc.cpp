#include "editor/hd/YKUZ9Doc.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYKUZ9Doc, CPagelessModuleDoc)

CYKUZ9Doc::CYKUZ9Doc() : CPagelessModuleDoc("YKUZ9", IDS_APPLY_YKUZ9) {}
