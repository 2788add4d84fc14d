#include "editor/digital/YJQB9View.h"

#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

IMPLEMENT_DYNCREATE(CYJQB9View, CPagelessModuleView)

// The main frame sends the other modules' clock changes here; each lands in its peer member.
BEGIN_MESSAGE_MAP(CYJQB9View, CPagelessModuleView)
    ON_STORE_PEER_CLOCK(WM_SKN9_CLOCK_CHANGED, StorePeerClock2)
    ON_STORE_PEER_CLOCK(WM_ZU9_CLOCK_CHANGED, StorePeerClock3)
    ON_STORE_PEER_CLOCK(WM_NAV9_CLOCK_CHANGED, StorePeerClock4)
    ON_STORE_PEER_CLOCK(WM_YKUZ9_CLOCK_CHANGED, StorePeerClock5)
END_MESSAGE_MAP()

CYJQB9View::CYJQB9View() : CPagelessModuleView(IDR_YJQB9TYPE) {}
