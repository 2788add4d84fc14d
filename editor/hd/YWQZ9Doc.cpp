#include "editor/hd/YWQZ9Doc.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYWQZ9Doc, CPagelessModuleDoc)

CYWQZ9Doc::CYWQZ9Doc() : CPagelessModuleDoc("YWQZ9", IDS_APPLY_YWQZ9) {}
