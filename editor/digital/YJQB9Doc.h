// The YJQB9 HD digital video generator's document: the shared digital generator design with the
// HD formats, the time code of both outputs and the other modules' HD clock families.
#pragma once

#include "editor/digital/DigitalDoc.h"
#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/PeerClock.h"

class CYJQB9Doc : public CDigitalGeneratorDoc, public CPeerClockHolder {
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
    // The "Timecode" tab: hardware that takes time code, and a NAV9 module to give it.
    BOOL HasTimecodeTab() const { return m_timecodeCapable && m_peerClockNAV9 != HDCLOCK_NO_NAV9; }

protected:
    BOOL ReadPeers(CMainFrame* link) override;
};
