// A compact way to write the controls of the utilities' dialog templates.
#pragma once

#include "platform/framework.h"

inline DlgItemTemplate UtilDlgItem(const char* cls, int id, const char* text, int x, int y, int cx, int cy,
                                   DWORD style)
{
    DlgItemTemplate item;
    item.className = cls;
    item.id = id;
    item.text = text;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}
