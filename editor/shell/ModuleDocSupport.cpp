#include "editor/shell/ModuleDocSupport.h"

void EnsureFormTemplate(UINT id, int cx, int cy)
{
    if (AfxFindDialogTemplate(id)) return;
    DialogTemplate form;
    form.id = id;
    form.cx = cx;
    form.cy = cy;
    form.style = WS_CHILD;
    AfxRegisterDialogTemplate(form);
}
