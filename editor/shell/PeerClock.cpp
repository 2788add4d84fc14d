/*
 * Five handlers differ only in the position they pass; one shared body finds the document behind
 * the view and writes the value through the pointer it hands out.
 */
#include "editor/shell/PeerClock.h"

namespace {
LRESULT StoreAt(CView* view, int position, WPARAM wParam)
{
    if (!view) return 0;
    if (auto* holder = dynamic_cast<CPeerClockHolder*>(view->GetDocument())) {
        // Going through LPARAM keeps the sign: a WPARAM made from -1 is stored as -1.
        if (int* member = holder->PeerClockFamily(position)) *member = static_cast<int>(static_cast<LPARAM>(wParam));
    }
    return 0;
}
}  // namespace

LRESULT StorePeerClock1(CView* view, WPARAM wParam, LPARAM)
{
    return StoreAt(view, 1, wParam);
}
LRESULT StorePeerClock2(CView* view, WPARAM wParam, LPARAM)
{
    return StoreAt(view, 2, wParam);
}
LRESULT StorePeerClock3(CView* view, WPARAM wParam, LPARAM)
{
    return StoreAt(view, 3, wParam);
}
LRESULT StorePeerClock4(CView* view, WPARAM wParam, LPARAM)
{
    return StoreAt(view, 4, wParam);
}
LRESULT StorePeerClock5(CView* view, WPARAM wParam, LPARAM)
{
    return StoreAt(view, 5, wParam);
}
