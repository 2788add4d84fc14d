// Points, sizes and rectangles in pixels, with the member helpers the windows code uses.
#pragma once

#include "platform/wintypes.h"

// Holds pixel coordinates in plain structs whose members start at zero, and adds constructors,
// comparison and rectangle arithmetic in derived classes that have no data of their own. A
// rectangle is kept as four edges, with right and bottom lying just outside it, so its size is a
// plain difference. Nothing here puts swapped edges in order, so Width and Height can be negative.
struct POINT {
    long x = 0;
    long y = 0;
};
struct SIZE {
    long cx = 0;
    long cy = 0;
};
struct RECT {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef POINT* LPPOINT;

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(long x_, long y_)
    {
        x = x_;
        y = y_;
    }
    CPoint(const POINT& p) : POINT(p) {}
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(long cx_, long cy_)
    {
        cx = cx_;
        cy = cy_;
    }
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(long l, long t, long r, long b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}
    // Origin (10, 20) with size 30 by 40 gives right 40 and bottom 60.
    CRect(CPoint topLeft, CSize size)
    {
        left = topLeft.x;
        top = topLeft.y;
        right = left + size.cx;
        bottom = top + size.cy;
    }
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 10 and 15 give 12.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Swapped edges count as empty too, as after deflating a rectangle past its middle.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    // With left 10 and right 20, x = 10 is inside and x = 20 is not, so two rectangles that share
    // an edge never both contain a point.
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(long l, long t, long r, long b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void OffsetRect(long dx, long dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Both opposite sides move, so dx = 3 widens the rectangle by 6.
    void InflateRect(long dx, long dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void DeflateRect(long dx, long dy) { InflateRect(-dx, -dy); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

// a * b / c rounded to the nearest integer, as dialog-unit conversion needs it.
int MulDiv(int a, int b, int c);
