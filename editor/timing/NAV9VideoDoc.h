// The NAV9 module's video outputs as the editor holds them between reading and sending: three
// black outputs (format, signal, timing, VITC time code) with the module's blank-on-unlock
// switch, and four LTC outputs (source, frame rate, offset, level, delay), with the direction of
// the Black 1 and LTC1 connectors. It also keeps the HD clock families of the other modules.
//
// After sending a format or a signal the document tells the main frame, which relays the frame
// reset and the NAV9 clock family to the other modules' windows.
#pragma once

#include "editor/shell/MirvaneTypes.h"
#include "editor/shell/ModuleEditor.h"
#include "editor/shell/PeerClock.h"
#include "editor/timing/NAV9VideoRes.h"

// The black outputs' signal codes and their keywords (one table for both lookups). Codes 14 to
// 26 are the HD formats an output in format 3 carries.
struct NAV9SignalEntry {
    int code;
    const char* keyword;
};
constexpr int kNAV9SignalCount = 25;
extern const NAV9SignalEntry g_nav9SignalTable[kNAV9SignalCount];
constexpr int kNAV9FirstHdCode = 14;
constexpr int kNAV9LastHdCode = 26;

// The VITC lines each black output last used on the NTSC-type rasters (index 0) and on PAL
// (index 1), for the whole run of the program: a format change shows the line of the new raster.
extern int g_nav9Vitc1Lines[kNAV9BlackOutputs][2];
extern int g_nav9Vitc2Lines[kNAV9BlackOutputs][2];

class CNAV9VideoDoc : public CModuleDoc, public CPeerClockHolder {
    DECLARE_DYNCREATE(CNAV9VideoDoc)
public:
    CNAV9VideoDoc();
    ~CNAV9VideoDoc() override;

    BOOL OnNewDocument() override { return DefaultOnNewDocument(this); }
    BOOL ReadFromInstrument() override;
    BOOL SendToInstrument() override;
    int* PeerClockFamily(int position) override;

    // ---- setters (the pages' edits, through the view)
    void SetBlackFormat(int output, int format);
    void SetBlackSignal(int output, int code);
    void SetTimingLines(int output, int lines);
    void SetTimingCoarse(int output, double seconds);
    void SetTimingFine(int output, double seconds);
    void SetTimecodeSource(int output, int source);
    void SetTimecodeOffset(int output, CString text);
    void SetVitc1Enable(int output, BOOL enable);
    void SetVitc1Line(int output, int line);  // also the line memory of the output's raster
    void SetVitc2Enable(int output, BOOL enable);
    void SetVitc2Line(int output, int line);
    void SetBlankOnUnlock(BOOL blank);
    void SetLtcSource(int ltc, int source);
    void SetLtcType(int ltc, int type);
    void SetLtcOffset(int ltc, CString text);
    void SetLtcLevel(int ltc, double volts);
    void SetLtcDelay(int ltc, double milliseconds);
    void SetDropFrame(int output, BOOL drop);
    void SetBlack1Input(BOOL input);
    void SetLtc1Input(BOOL input);

    // One black output's timing as the instrument applies it now (also stored). No box, no
    // progress, nothing marked modified.
    BOOL QueryOutputTiming(int output, int& lines, double& coarse, double& fine);
    // The HD clock family of the three black outputs (CMainFrame::NAV9ClockFamily).
    int BlackClockFamily() const;
    // TRUE once after a send put out the output's format (the flag is cleared).
    BOOL TestAndClearTimingRefresh(int output);

    // The keyword of a signal code, or nullptr for a code outside the table.
    static const char* SignalKeyword(int code);
    // The code of a keyword (exact); 0 when the table does not hold it.
    static int SignalCode(const CString& keyword);
    // The standard keyword an output's format puts on the line, or nullptr when the format (or,
    // for HD, the signal code) names none.
    static const char* StandardKeyword(int format, int code);

    // HD clock families of the other modules (HdClockFamily codes), from the read and the relays.
    int m_skn9ClockFamily = HDCLOCK_NO_SKN9;
    int m_zu9ClockFamily = HDCLOCK_FAILED;
    int m_yjqb9ClockFamily = HDCLOCK_UNKNOWN;
    int m_ykuz9ClockFamily = HDCLOCK_NO_YKUZ9;

    int m_blackFormat[kNAV9BlackOutputs] = {};  // NAV9BlackFormat
    int m_blackSignal[kNAV9BlackOutputs] = {};  // signal code; with format 3 the HD format's
    BOOL m_blankOnUnlock = FALSE;
    int m_timingLines[kNAV9BlackOutputs] = {};
    double m_timingCoarse[kNAV9BlackOutputs] = {};  // seconds
    double m_timingFine[kNAV9BlackOutputs] = {};    // seconds
    int m_timecodeSource[kNAV9BlackOutputs] = {};   // 0 disabled, 1 time of day, 2 program time
    CString m_timecodeOffset[kNAV9BlackOutputs];    // "h,m,s,f" as the instrument gives it
    BOOL m_vitc1Enable[kNAV9BlackOutputs] = {};
    int m_vitc1Line[kNAV9BlackOutputs] = {};
    BOOL m_vitc2Enable[kNAV9BlackOutputs] = {};
    int m_vitc2Line[kNAV9BlackOutputs] = {};
    BOOL m_dropFrame[kNAV9BlackOutputs] = {};
    int m_ltcSource[kNAV9LtcOutputs] = {};
    CString m_ltcOffset[kNAV9LtcOutputs];
    int m_ltcType[kNAV9LtcOutputs] = {};       // 0 23.98, 1 24, 2 25, 3 30, 4 30 drop frame
    double m_ltcLevel[kNAV9LtcOutputs] = {};   // volts
    double m_ltcDelay[kNAV9LtcOutputs] = {};   // milliseconds
    BOOL m_black1Input = FALSE;  // the Black 1 connector is an input
    BOOL m_ltc1Input = FALSE;    // the LTC1 connector is an input

    // Dirty flags, one per parameter and index.
    BOOL m_formatDirty[kNAV9BlackOutputs] = {};
    BOOL m_signalDirty[kNAV9BlackOutputs] = {};
    BOOL m_blankDirty = FALSE;
    BOOL m_linesDirty[kNAV9BlackOutputs] = {};
    BOOL m_coarseDirty[kNAV9BlackOutputs] = {};
    BOOL m_fineDirty[kNAV9BlackOutputs] = {};
    BOOL m_timingRefresh[kNAV9BlackOutputs] = {};  // no dirty flag: see TestAndClearTimingRefresh
    BOOL m_timecodeSourceDirty[kNAV9BlackOutputs] = {};
    BOOL m_timecodeOffsetDirty[kNAV9BlackOutputs] = {};
    BOOL m_vitc1EnableDirty[kNAV9BlackOutputs] = {};
    BOOL m_vitc1LineDirty[kNAV9BlackOutputs] = {};
    BOOL m_vitc2EnableDirty[kNAV9BlackOutputs] = {};
    BOOL m_vitc2LineDirty[kNAV9BlackOutputs] = {};
    BOOL m_dropFrameDirty[kNAV9BlackOutputs] = {};
    BOOL m_ltcSourceDirty[kNAV9LtcOutputs] = {};
    BOOL m_ltcTypeDirty[kNAV9LtcOutputs] = {};
    BOOL m_ltcOffsetDirty[kNAV9LtcOutputs] = {};
    BOOL m_ltcLevelDirty[kNAV9LtcOutputs] = {};
    BOOL m_ltcDelayDirty[kNAV9LtcOutputs] = {};
    BOOL m_black1InputDirty = FALSE;
    BOOL m_ltc1InputDirty = FALSE;

private:
    BOOL ReadBlackOutput(CMainFrame* link, int output, CModuleTransfer& progress);
    BOOL ReadLtcOutput(CMainFrame* link, int ltc, CModuleTransfer& progress);
    BOOL ReadTiming(CMainFrame* link, int output);
    BOOL SendBlackOutput(CMainFrame* link, int output, CModuleTransfer& progress, BOOL& formatSent);
    BOOL SendLtcOutput(CMainFrame* link, int ltc, CModuleTransfer& progress);
    // The VITC line memory slot of an output's current raster.
    int RasterSlot(int output) const;
};
