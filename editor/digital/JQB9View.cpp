/*
 * Ties the JQB9 window to its resource; the base does the rest.
 */
#include "editor/digital/JQB9View.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CJQB9View, CPagelessModuleView)

CJQB9View::CJQB9View() : CPagelessModuleView(IDR_JQB9TYPE) {}
