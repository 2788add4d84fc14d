// Document of the YJQB9 HD digital video generator: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

class CYJQB9Doc : public CPagelessModuleDoc, public CPeerClockHolder {
    DECLARE_DYNCREATE(CYJQB9Doc)
public:
    CYJQB9Doc();

    // Last known HD clock families of the other modules (HdClockFamily codes): filled by the
    // read, kept current by the relayed clock notifications.
    int m_peerClockSKN9 = HDCLOCK_NO_SKN9;
    int m_peerClockZU9 = HDCLOCK_FAILED;
    int m_peerClockNAV9 = HDCLOCK_NO_NAV9;
    int m_peerClockYKUZ9 = HDCLOCK_NO_YKUZ9;

    int* PeerClockFamily(int position) override;

protected:
    BOOL ReadPeers(CMainFrame* link) override;
};
