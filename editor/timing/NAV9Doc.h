// Document of the NAV9 timing-reference module's status: what the module reports about its GPS
// reception, reference, genlock, time of day, time code inputs and diagnostics, read by the
// status queries and partly reworded for display. The window only reads: nothing is ever sent
// to change a setting, so the document is never modified and asks nothing when it closes.
#pragma once

#include "editor/shell/ModuleEditor.h"

// Room of one status text, terminator included: longer replies are cut to 259 characters.
constexpr int kNAV9StatusTextSize = 260;
using NAV9StatusText = char[kNAV9StatusTextSize];

constexpr int kNAV9DiagStatusLines = 7;
constexpr int kNAV9DiagGenlockLines = 5;

class CNAV9Doc : public CModuleDoc {
    DECLARE_DYNCREATE(CNAV9Doc)
public:
    CNAV9Doc();

    // Every status text, in the order of the module's status queries. FALSE when a query failed
    // or a diagnostics reply lacked its quotes or separators; the texts read before stay new.
    BOOL ReadFromInstrument() override;
    // Nothing to send.
    BOOL SendToInstrument() override;

    // The characters between the reply's first two double quotes, cut to the text's room; a
    // reply with fewer than two quotes leaves the text as it was.
    static void CopyQuotedText(const CString& reply, NAV9StatusText& text);

    short m_todSource = 0;  // 1 VITC, 2 LTC, 0 any other time-of-day source
    NAV9StatusText m_reference = "";
    NAV9StatusText m_antennaStatus = "";
    NAV9StatusText m_diagStatus[kNAV9DiagStatusLines] = {};
    NAV9StatusText m_diagGenlock[kNAV9DiagGenlockLines] = {};
    NAV9StatusText m_localTime = "";
    NAV9StatusText m_utcTime = "";
    NAV9StatusText m_programTime = "";
    NAV9StatusText m_ltcTimecode = "";
    NAV9StatusText m_vitcTimecode = "";
    NAV9StatusText m_gpsFom = "";
    NAV9StatusText m_signalQuality = "";
    NAV9StatusText m_satellites = "";
    NAV9StatusText m_genlockState = "";
    NAV9StatusText m_genlockStatus = "";
    NAV9StatusText m_ltcStatus = "";
    NAV9StatusText m_ltcTime = "";

private:
    // One quoted reply into `text`; FALSE when the query could not be asked.
    BOOL QueryQuoted(CMainFrame* link, const char* query, NAV9StatusText& text);
    // A diagnostics reply cut at ';' into `count` lines after its opening quote, the last up to
    // the closing quote; FALSE (lines before the fault stored) when a quote or ';' is missing.
    static BOOL SplitDiagnostics(const CString& reply, NAV9StatusText* lines, int count, BOOL widenFirst);
};
