// The SKN9 analog genlock module's settings as the editor holds them between reading and
// sending: the genlock source with its timing, lock-loss action and CW frame reset, and the
// standard, signal and timing of the three black outputs. It also keeps the HD clock families
// of the other modules, which the output-3 format question compares against.
#pragma once

#include "editor/analog/SKN9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/PeerClock.h"

// One black output. Times in seconds (the instrument speaks microseconds).
struct SKN9Output {
    int m_standard = 0;  // standard code (see SKN9StandardKeyword)
    int m_signal = 0;    // 0 black burst, else the field-reference variant of the standard
    int m_lines = 0;
    double m_horizontal = 0.0;
};

struct SKN9OutputFlags {
    BOOL m_reread = FALSE;  // a send moved the output's timing: the Timing page asks again
    BOOL m_standardDirty = FALSE;
    BOOL m_signalDirty = FALSE;
    BOOL m_linesDirty = FALSE;
    BOOL m_horizontalDirty = FALSE;
};

// What a page's re-read request gets back.
struct SKN9TimingReply {
    int m_lines = 0;
    double m_horizontal = 0.0;  // seconds
};

// Genlock sources, in the order of the "Source" list.
enum SKN9Source : int {
    SKN9_SOURCE_INTERNAL = 0,
    SKN9_SOURCE_NTSC_BURST = 1,
    SKN9_SOURCE_PAL_BURST = 2,
    SKN9_SOURCE_NTSC_10FIELD = 3,
    SKN9_SOURCE_625_SYNC = 4,
    SKN9_SOURCE_525_SYNC = 5,
    SKN9_SOURCE_HD_SYNC = 6,
    SKN9_SOURCE_CW = 7,
};

// Output standard codes that the pages and the send treat specially.
constexpr int kSKN9StandardPal = 1;
constexpr int kSKN9StandardHdSync = 3;  // output 2: HD sync, the same as output 3
constexpr int kSKN9StandardBlackBurst = 5;  // output 3: black burst, the same as output 2
constexpr int kSKN9FirstOutput3Standard = 5;
constexpr int kSKN9LastStandard = 18;
// HD sync formats detected on the reference input: 0..12, and this when none is detected.
constexpr int kSKN9NoHdSync = 13;

// The keyword of an output standard code, or nullptr for a code without one (4, beyond 18).
const char* SKN9StandardKeyword(int code);
// The code of a standard keyword among codes first..last (exact comparison), or -1.
int SKN9StandardFromKeyword(const CString& keyword, int first, int last);
// The detected HD sync format of an "INP:REF:HDSY?" reply (any letter case); 13 for any other.
int SKN9HdSyncFormatFromReply(const CString& reply);

class CSKN9Doc : public CModuleDoc, public CPeerClockHolder {
    DECLARE_DYNCREATE(CSKN9Doc)
public:
    CSKN9Doc();

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;
    int* PeerClockFamily(int position) override;

    void SetSource(int code);
    void SetGenlockLines(int lines);
    void SetLockLossAction(int action);
    void SetFrameResetRate(double hz);
    void SetGenlockHorizontal(double seconds);
    void SetOutputStandard(int output, int code);
    void SetOutputSignal(int output, int code);
    void SetOutputLines(int output, int lines);
    void SetOutputHorizontal(int output, double seconds);

    // Each TRUE once per raised flag (and the flag cleared): what Apply has the pages re-read.
    BOOL TakeGenlockReread();
    BOOL TakeHdSyncReread();
    BOOL TakeOutputReread(int output);

    // The partial re-reads after Apply. A value that waits to be sent is kept, and handed to the
    // caller in place of the instrument's: the user's edit is not lost to the old value.
    BOOL ReadGenlockTiming(int* lines, double* horizontal);
    BOOL ReadOutputTiming(int output, int* lines, double* horizontal);
    // The detected HD sync format (also stored); -3 when the link failed (the format is kept).
    int ReadHdSyncFormat();

    // HD clock families of the other modules (HdClockFamily codes), from the read and the relays.
    int m_zu9ClockFamily;
    int m_nav9ClockFamily;
    int m_yjqb9ClockFamily;
    int m_ykuz9ClockFamily;

    int m_source;
    int m_lockLossAction;     // 0 go to the internal frequency, 1 stay at the current one
    double m_frameResetRate;  // CW frame reset in Hz; 0 keeps composite timing
    int m_genlockLines;
    int m_hdSyncFormat;
    double m_genlockHorizontal;  // seconds
    SKN9Output m_output[kSKN9Outputs];

    BOOL m_sourceDirty;
    BOOL m_rereadGenlockTiming;
    BOOL m_rereadHdSync;
    BOOL m_lockLossDirty;
    BOOL m_frameResetDirty;
    BOOL m_genlockLinesDirty;
    BOOL m_genlockHorizontalDirty;
    SKN9OutputFlags m_outputFlags[kSKN9Outputs];

private:
    // A "VERT?;HOR?"-shaped timing query: lines (truncated) and microseconds as seconds.
    BOOL QueryTiming(CMainFrame* link, const char* query, int& lines, double& horizontal);
    BOOL ReadSource(CMainFrame* link);
    BOOL ReadOutputStandardAndSignal(CMainFrame* link, int output, int lastStandard);
    int QueryHdSyncFormat(CMainFrame* link);
};
