// The ZU9 black-burst, sync and time-code module's settings as the editor holds them between
// reading and sending: per black output the standard (NTSC, PAL, NTSC without setup or HD sync
// in one of thirteen formats), the signal, the timing and the time code. It also keeps the HD
// clock families of the other modules, which the Output page's format question compares
// against.
#pragma once

#include "editor/analog/ZU9Res.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/PeerClock.h"

// Output standard codes.
constexpr int kZU9StandardNtsc = 0;
constexpr int kZU9StandardPal = 1;
constexpr int kZU9StandardNtscNoSetup = 2;
constexpr int kZU9StandardHdSync = 3;

// The HD formats' signal codes (HD sync outputs), 1080 59.94i first.
constexpr int kZU9FirstHdSignal = 14;
constexpr int kZU9LastHdSignal = 26;

// The time-code offset text is at most this long, as the module keeps it.
constexpr int kZU9OffsetMax = 259;

class CZU9Doc : public CModuleDoc, public CPeerClockHolder {
    DECLARE_DYNCREATE(CZU9Doc)
public:
    CZU9Doc();

    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;
    // 2 SKN9, 3 NAV9, 4 YJQB9, 5 YKUZ9 (the relay handlers address them by position).
    int* PeerClockFamily(int position) override;

    void SetOutputStandard(int output, int standard);
    void SetOutputSignal(int output, int code);
    void SetOutputLines(int output, int lines);
    void SetOutputHorizontal(int output, double seconds);
    void SetTimeSource(int output, int source);
    void SetTimecodeOffset(int output, const CString& text);
    void SetVitc1Enable(int output, BOOL on);
    void SetVitc1Line(int output, int line);
    void SetVitc2Enable(int output, BOOL on);
    void SetVitc2Line(int output, int line);
    void SetDropFrame(int output, BOOL on);

    // TRUE once per send of the output's standard (and the flag cleared): the Timing page then
    // asks the instrument for the timing it moved.
    BOOL TakeReread(int output);
    // "INST:SEL" and the output's timing query; the values go into the document and to the
    // caller. FALSE on a failed send or a reply without its second field.
    BOOL ReadOutputTiming(int output, int* lines, double* horizontal);

    // The keyword of a signal code ("BB" for a code outside the table) and the code of a
    // keyword (0 for a keyword outside it).
    static const char* SignalKeyword(int code);
    static int SignalCode(const CString& keyword);
    // Whether an "*OPT?" reply lets the module in `slot` carry time code: its entry's version is
    // 1.2 or later (by number: 1.10 is later than 1.2). TRUE when the reply has no entry for it.
    static BOOL TimecodeFromOptions(const CString& reply, int slot);
    // The HD clock family the four outputs send together: SD, one HD family, or mixed.
    int OutputsClockFamily() const;

    BOOL m_bTimecode;
    int m_skn9ClockFamily;
    int m_nav9ClockFamily;
    int m_yjqb9ClockFamily;
    int m_ykuz9ClockFamily;
    BOOL m_bSignalOption;  // outputs 3 and 4 offer test signals besides black burst
    int m_standard[kZU9Outputs];
    int m_signal[kZU9Outputs];  // with HD sync: the HD format's code
    int m_lines[kZU9Outputs];
    double m_horizontal[kZU9Outputs];  // seconds (the instrument speaks microseconds)
    int m_timeSource[kZU9Outputs];     // 0 "DIS", 1 "TOD", 2 "COUN"
    CString m_offset[kZU9Outputs];     // "h,m,s,f" as the instrument carries it
    BOOL m_vitc1Enable[kZU9Outputs];
    BOOL m_vitc2Enable[kZU9Outputs];
    int m_vitc1Line[kZU9Outputs];
    int m_vitc2Line[kZU9Outputs];
    BOOL m_dropFrame[kZU9Outputs];

    BOOL m_standardDirty[kZU9Outputs];
    BOOL m_reread[kZU9Outputs];
    BOOL m_signalDirty[kZU9Outputs];
    BOOL m_linesDirty[kZU9Outputs];
    BOOL m_horizontalDirty[kZU9Outputs];
    BOOL m_timeSourceDirty[kZU9Outputs];
    BOOL m_offsetDirty[kZU9Outputs];
    BOOL m_vitc1EnableDirty[kZU9Outputs];
    BOOL m_vitc1LineDirty[kZU9Outputs];
    BOOL m_vitc2EnableDirty[kZU9Outputs];
    BOOL m_vitc2LineDirty[kZU9Outputs];
    BOOL m_dropFrameDirty[kZU9Outputs];

private:
    BOOL ReadOutput(CMainFrame* link, int output, CModuleTransfer& progress);
    BOOL SendOutput(CMainFrame* link, int output, CModuleTransfer& progress, BOOL& standardSent);
    // The lines (truncated) and microseconds (as seconds) of a "VERT?;HOR?" reply.
    static BOOL ParseTiming(CReplyFields& fields, int& lines, double& horizontal);
};
