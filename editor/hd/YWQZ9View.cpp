#include "editor/hd/YWQZ9View.h"

#include "editor/shell/MirvaneRes.h"

IMPLEMENT_DYNCREATE(CYWQZ9View, CPagelessModuleView)

// The one module window that keeps a resizable frame.
CYWQZ9View::CYWQZ9View() : CPagelessModuleView(IDR_YWQZ9TYPE, Frame::Resizable) {}
