#include "editor/timing/NAV9VideoView.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

IMPLEMENT_DYNCREATE(CNAV9VideoView, CPagelessModuleView)

// The main frame sends the other modules' clock changes here; each lands in its peer member.
BEGIN_MESSAGE_MAP(CNAV9VideoView, CPagelessModuleView)
    ON_STORE_PEER_CLOCK(WM_SKN9_CLOCK_CHANGED, StorePeerClock1)
    ON_STORE_PEER_CLOCK(WM_ZU9_CLOCK_CHANGED, StorePeerClock2)
    ON_STORE_PEER_CLOCK(WM_YJQB9_CLOCK_CHANGED, StorePeerClock3)
    ON_STORE_PEER_CLOCK(WM_YKUZ9_CLOCK_CHANGED, StorePeerClock4)
END_MESSAGE_MAP()

CNAV9VideoView::CNAV9VideoView() : CPagelessModuleView(IDR_NAV9VIDEOTYPE) {}
