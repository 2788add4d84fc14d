// Document of the NAV9 module's video outputs, timing, VITC and LTC: its slot and, for now, the module selection on
// opening; the settings, their read and send and the pages come with the module's editor.
#pragma once

#include "editor/shell/ModuleDocSupport.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

class CNAV9VideoDoc : public CPagelessModuleDoc, public CPeerClockHolder {
    DECLARE_DYNCREATE(CNAV9VideoDoc)
public:
    CNAV9VideoDoc();

    // Last known HD clock families of the other modules (HdClockFamily codes): filled by the
    // read, kept current by the relayed clock notifications.
    int m_skn9ClockFamily = HDCLOCK_NO_SKN9;
    int m_zu9ClockFamily = HDCLOCK_FAILED;
    int m_yjqb9ClockFamily = HDCLOCK_UNKNOWN;
    int m_ykuz9ClockFamily = HDCLOCK_NO_YKUZ9;

    int* PeerClockFamily(int position) override;

protected:
    BOOL ReadPeers(CMainFrame* link) override;
};
