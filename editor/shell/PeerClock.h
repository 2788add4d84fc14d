// The relay handlers that store a peer module's HD clock family into the receiving view's
// document. One body per position serves every module view; each view's message map decides
// which relay message goes to which position:
//
//   BEGIN_MESSAGE_MAP(CYJQB9View, CFormView)
//       ON_STORE_PEER_CLOCK(WM_SKN9_CLOCK_CHANGED, StorePeerClock2)
//   END_MESSAGE_MAP()
//
// A document that tracks peers derives from CPeerClockHolder as well and hands out its
// PeerClockFamily members by position (1 = its first such member).
#pragma once

#include "platform/docview.h"

class CPeerClockHolder {
public:
    virtual ~CPeerClockHolder() = default;
    // The position-th peer family member (1 to 5), or nullptr when the document has none there.
    virtual int* PeerClockFamily(int position) = 0;
};

// Each stores wParam into the document's member at its position and returns 0; nothing is
// redrawn, nothing is marked modified and nothing is sent.
LRESULT StorePeerClock1(CView* view, WPARAM wParam, LPARAM lParam);
LRESULT StorePeerClock2(CView* view, WPARAM wParam, LPARAM lParam);
LRESULT StorePeerClock3(CView* view, WPARAM wParam, LPARAM lParam);
LRESULT StorePeerClock4(CView* view, WPARAM wParam, LPARAM lParam);
LRESULT StorePeerClock5(CView* view, WPARAM wParam, LPARAM lParam);

#define ON_STORE_PEER_CLOCK(message, handler) \
    afxmap::Wm<ThisClass>((UINT)(message),    \
                          [](ThisClass* v, AFX_MSGCALL& c) { c.result = handler(v, c.wParam, c.lParam); }),
