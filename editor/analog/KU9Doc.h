// The KU9 audio generator module's settings as the editor holds them between reading and sending.
#pragma once

#include "editor/shell/ModuleEditor.h"

class CKU9Doc : public CModuleDoc {
    DECLARE_DYNCREATE(CKU9Doc)
public:
    CKU9Doc();

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;
    // Sync mode, delay and both frame resets again, after the mainframe's frame resets changed.
    // A sync mode or delay that waits to be sent is kept: the user's change is not lost to the
    // instrument's old value.
    BOOL ReadSyncSettings();

    void SetFrequency(int channel, int hz);
    void SetAmplitude(int channel, int dbfs);  // -60..0, else hint 2
    void SetClick(int channel, int period);
    void SetResolution(int bits);
    void SetSyncMode(int mode);
    void SetAudioDelay(int usec);  // -160000..160000, else hint 6

    static constexpr int kAmplitudeMin = -60;
    static constexpr int kAmplitudeMax = 0;
    static constexpr int kDelayLimit = 160000;

    int m_frequency[8];
    int m_amplitude[8];
    int m_click[8];
    int m_resolution;
    int m_syncMode;
    BOOL m_frameReset1Present;
    BOOL m_frameReset2Present;
    double m_frameReset1Rate;
    double m_frameReset2Rate;
    int m_audioDelay;

    BOOL m_frequencyDirty[8];
    BOOL m_amplitudeDirty[8];
    BOOL m_clickDirty[8];
    BOOL m_resolutionDirty;
    BOOL m_syncModeDirty;
    BOOL m_audioDelayDirty;

private:
    // "SENS:CORR:MDEL?;:SENS:ROSC:FRAME1:FREQ?;:SENS:ROSC:FRAME2:FREQ?" into the delay (unless
    // keepDelay) and the frame resets.
    BOOL ReadDelayAndFrameResets(CMainFrame* link, BOOL keepDelay);
};

// "FREE", "FRAME_ONE", "FRAME_TWO" for 0, 1, 2.
const char* KU9SyncKeyword(int mode);
