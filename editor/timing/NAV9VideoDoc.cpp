/*
 * Keeps the settings of the NAV9 module's black and LTC outputs and exchanges them with the
 * instrument as text commands. ReadFromInstrument asks for the peers' clock families, selects the
 * module and then fills the members output by output. The setters hand each new value to
 * StoreSetting together with its dirty flag and a view hint. SendToInstrument selects the module
 * again, walks the same groups with those flags and, once a format or signal has gone out, posts
 * the clock change to the frame.
 */
#include "editor/timing/NAV9VideoDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"
#include "editor/shell/MirvaneTypes.h"

// Entries are not in code order, and codes have gaps: entry 5 holds code 15. Look up through
// SignalKeyword or SignalCode, never by index.
const NAV9SignalEntry g_nav9SignalTable[kNAV9SignalCount] = {
    {0, "BB"},           {1, "BB_FREF"},      {2, "BB_NO_FREF"},   {12, "OTHER_ONE"},  {13, "OTHER_TWO"},
    {15, "HD1080_60I"},  {14, "HD1080_59I"},  {16, "HD1080_50I"},  {17, "HD1080_24SF"}, {18, "HD1080_23SF"},
    {19, "HD1080_30P"},  {20, "HD1080_29P"},  {21, "HD1080_25P"},  {22, "HD1080_24P"}, {23, "HD1080_23P"},
    {24, "HD720_60P"},   {25, "HD720_59P"},   {26, "HD720_50P"},   {27, "BB_10FID"},   {28, "CB100PER"},
    {29, "CB75PER"},     {30, "CB_SMPTE"},    {31, "FF40PER"},     {32, "CB100_OR"},   {33, "CB75_OR"},
};

// NTSC-type slot first, PAL second; the defaults of each raster until a line is known.
int g_nav9Vitc1Lines[kNAV9BlackOutputs][2] = {{14, 19}, {14, 19}, {14, 19}};
// Being global, the lines picked per output and raster outlive a single document. SetVitc1Line and
// SetVitc2Line write these tables.
int g_nav9Vitc2Lines[kNAV9BlackOutputs][2] = {{16, 21}, {16, 21}, {16, 21}};

namespace {
constexpr int kReadSteps = 56;  // the bar counts 57 steps: selection, 34 output and 21 LTC queries (timing twice)
constexpr int kSendSteps = 19;  // the send steps 60 times: the bar wraps, as it always has
constexpr double kMicro = 1e-6;
constexpr double kNano = 1e-9;

// The position in the list is the code kept in the members, so the order must not change: TOD is 1
// for black and LTC outputs alike.
const char* const kTimeSources[] = {"DIS", "TOD", "PCOU"};
// Here too the index is the stored type: N25_FPS is 2.
const char* const kLtcTypes[] = {"N23_FPS", "N24_FPS", "N25_FPS", "N30_FPS", "D30_FPS"};

template <std::size_t N>
int KeywordIndex(const CString& reply, const char* const (&keywords)[N])
{
    // The match is exact. An unknown reply gives -1, on which the readers keep the value they had.
    for (std::size_t i = 0; i < N; ++i) {
        if (reply == keywords[i]) return static_cast<int>(i);
    }
    return -1;
}

template <std::size_t N>
const char* KeywordOf(int code, const char* const (&keywords)[N])
{
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. A code
    // outside the list gives null and the senders then skip the command.
    return code >= 0 && static_cast<std::size_t>(code) < N ? keywords[code] : nullptr;
}

// An offset text is kept to what the module's offset holds.
CString OffsetText(const CString& text)
{
    // Used on replies and in the setters alike, so the stored text keeps to the limit whichever
    // way it came.
    return text.GetLength() > kNAV9OffsetTextMax ? text.Left(kNAV9OffsetTextMax) : text;
}

void Warn(const char* format, int number)
{
    CString text;
    // The format may hold one %d at most; with none, the number is ignored.
    text.Format(format, number);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

// The send's range warnings: the value goes out after the box all the same.
void RangeWarning(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

void VitcLineWarning(const char* format, int output, int line)
{
    if (line >= 6 && line <= 22) return;
    CString text;
    text.Format(format, output, line);
    RangeWarning(text);
}
}  // namespace

IMPLEMENT_DYNCREATE(CNAV9VideoDoc, CModuleDoc)

CNAV9VideoDoc::CNAV9VideoDoc() : CModuleDoc("NAV9", IDS_APPLY_NAV9_VIDEO) {}

CNAV9VideoDoc::~CNAV9VideoDoc()
{
    if (CMainFrame* link = ModuleLink()) link->ClearNAV9VideoDocument();
    // The slot is the module's, but the slot table's entry is no window's of this document.
    m_slot = 0;
}

int* CNAV9VideoDoc::PeerClockFamily(int position)
{
    // Positions follow the order in which ReadFromInstrument asks the peers. The pointer leads
    // into this document and must not outlive it.
    switch (position) {
    case 1: return &m_skn9ClockFamily;
    case 2: return &m_zu9ClockFamily;
    case 3: return &m_yjqb9ClockFamily;
    case 4: return &m_ykuz9ClockFamily;
    default: return nullptr;
    }
}

// ---- tables -----------------------------------------------------------------------------------
const char* CNAV9VideoDoc::SignalKeyword(int code)
{
    // Null for a code the table lacks, so callers test before formatting a command.
    for (const NAV9SignalEntry& entry : g_nav9SignalTable) {
        if (entry.code == code) return entry.keyword;
    }
    return nullptr;
}

int CNAV9VideoDoc::SignalCode(const CString& keyword)
{
    for (const NAV9SignalEntry& entry : g_nav9SignalTable) {
        if (keyword == entry.keyword) return entry.code;
    }
    // A keyword missing from the table yields 0, which is also the code of BB.
    return 0;
}

const char* CNAV9VideoDoc::StandardKeyword(int format, int code)
{
    switch (format) {
    case kNAV9FormatNtsc: return "NTSC";
    case kNAV9FormatPal: return "PAL";
    case kNAV9FormatNtscNoSetup: return "NTSC_NSU";
    case kNAV9FormatCw: return "CW_10MHZ";
    // HD has no standard keyword of its own: the signal's keyword stands in for it, so the code
    // matters for this format alone.
    case kNAV9FormatHd: return code >= kNAV9FirstHdCode && code <= kNAV9LastHdCode ? SignalKeyword(code) : nullptr;
    default: return nullptr;
    }
}

int CNAV9VideoDoc::BlackClockFamily() const
{
    CString standards[kNAV9BlackOutputs];
    for (int i = 0; i < kNAV9BlackOutputs; ++i) {
        const char* keyword = StandardKeyword(m_blackFormat[i], m_blackSignal[i]);
        // A format without a keyword enters as an empty string. The family comes from the stored
        // settings, with no query to the module.
        standards[i] = keyword ? keyword : "";
    }
    return CMainFrame::NAV9ClockFamily(standards);
}

int CNAV9VideoDoc::RasterSlot(int output) const
{
    // NTSC, CW and HD share slot 0; PAL alone uses slot 1. The index is not checked here, so
    // callers do that first.
    return m_blackFormat[output] == kNAV9FormatPal ? 1 : 0;
}

// ---- reading ----------------------------------------------------------------------------------
BOOL CNAV9VideoDoc::ReadTiming(CMainFrame* link, int output)
{
    // Commands count outputs from 1, the member arrays from 0.
    const int n = output + 1;
    CString query;
    // Three queries travel in one line, and the fields must be taken in the order asked: lines,
    // microseconds, nanoseconds.
    query.Format("SENS%d:CORR:MDEL:VERT?;:SENS%d:CORR:MDEL:HOR?;:SENS%d:CORR:MDEL:HOR:FIN?", n, n, n);
    CReplyFields fields(*link, query);
    double microseconds = 0.0, nanoseconds = 0.0;
    if (!fields.Truncated(m_timingLines[output])) return FALSE;
    if (!fields.Real(microseconds)) return FALSE;
    // Members hold seconds: a reply of 1.5 becomes 1.5e-6. A later field that fails leaves the
    // earlier ones already stored.
    m_timingCoarse[output] = microseconds * kMicro;
    if (!fields.Real(nanoseconds)) return FALSE;
    m_timingFine[output] = nanoseconds * kNano;
    return TRUE;
}

BOOL CNAV9VideoDoc::ReadBlackOutput(CMainFrame* link, int output, CModuleTransfer& progress)
{
    const int n = output + 1;
    CString query, reply;

    // The standard comes first, because its reply decides whether the signal needs a query of its
    // own. This method takes eleven progress steps per output, which kReadSteps has to match.
    query.Format("OUTP%d:STAN?", n);
    if (!link->Query(query, reply)) return FALSE;
    if (reply == "NTSC") {
        m_blackFormat[output] = kNAV9FormatNtsc;
    } else if (reply == "NTSC_NSU") {
        m_blackFormat[output] = kNAV9FormatNtscNoSetup;
    } else if (reply == "PAL") {
        m_blackFormat[output] = kNAV9FormatPal;
    } else if (reply == "CW_10MHZ") {
        m_blackFormat[output] = kNAV9FormatCw;
    } else {
        // Any reply not named above is taken as HD, and the same reply then supplies the signal
        // code.
        m_blackFormat[output] = kNAV9FormatHd;
        m_blackSignal[output] = SignalCode(reply);
    }
    progress.Step();

    // For HD the signal is already known from the standard. The step below is counted either way,
    // so the bar does not depend on the format.
    if (m_blackFormat[output] != kNAV9FormatHd) {
        query.Format("OUTP%d:SIGN?", n);
        if (!link->Query(query, reply)) return FALSE;
        m_blackSignal[output] = SignalCode(reply);
    }
    progress.Step();

    if (!ReadTiming(link, output)) return FALSE;
    // Timing counts as two steps, though it is a single exchange.
    progress.Step();
    progress.Step();

    query.Format("OUTP%d:TIMEC:SOUR?", n);
    if (!link->Query(query, reply)) return FALSE;
    // An unknown keyword keeps the previous source and the read goes on.
    if (const int source = KeywordIndex(reply, kTimeSources); source >= 0) m_timecodeSource[output] = source;
    progress.Step();

    query.Format("OUTP%d:TIMEC:OFFS?", n);
    if (!link->Query(query, reply)) {
        Warn("Failed OUTP%d:TIMEC:OFFS?", n);
        return FALSE;
    }
    m_timecodeOffset[output] = OffsetText(reply);
    progress.Step();

    // The switches are on unless the module says "0".
    struct Switch {
        const char* query;
        const char* failure;
        // Points to the first element of a member array; the loop indexes it by output.
        BOOL* member;
    };
    const Switch vitcSwitches[] = {
        {"OUTP%d:TIMEC:VIT1:STAT?", "OUTP%d:TIMEC:VIT1:STAT?", m_vitc1Enable},
        {"OUTP%d:TIMEC:VIT2:STAT?", "OUTP%d:TIMEC:VIT2:STAT?", m_vitc2Enable},
    };
    for (const Switch& s : vitcSwitches) {
        query.Format(s.query, n);
        if (!link->Query(query, reply)) {
            Warn(s.failure, n);
            return FALSE;
        }
        // Unlike the blank-on-unlock switch, any reply but "0" counts as on.
        s.member[output] = reply != "0";
        progress.Step();
    }
    struct Line {
        const char* query;
        const char* failure;
        int* member;
    };
    const Line vitcLines[] = {
        {"OUTP%d:TIMEC:VIT1:LIN?", "Failed OUTP%d:TIMEC:VIT1:LIN?", m_vitc1Line},
        {"OUTP%d:TIMEC:VIT2:LIN?", "Failed OUTP%d:TIMEC:VIT2:LIN?", m_vitc2Line},
    };
    for (const Line& l : vitcLines) {
        query.Format(l.query, n);
        if (!link->Query(query, reply)) {
            Warn(l.failure, n);
            return FALSE;
        }
        // The line is stored as reported, without a range check; VitcLineWarning looks at it when
        // it is sent.
        l.member[output] = ReplyInt(reply);
        progress.Step();
    }

    query.Format("OUTP%d:TIMEC:DROP:STAT?", n);
    if (!link->Query(query, reply)) {
        Warn("OUTP%d:TIMEC:DROP:STAT?", n);
        return FALSE;
    }
    m_dropFrame[output] = reply != "0";
    progress.Step();
    return TRUE;
}

BOOL CNAV9VideoDoc::ReadLtcOutput(CMainFrame* link, int ltc, CModuleTransfer& progress)
{
    // The LTC outputs all sit under OUTP4 and are told apart by the number after LTC. Each takes
    // five progress steps.
    const int n = ltc + 1;
    CString query, reply;

    query.Format("OUTP4:LTC%d:SOUR?", n);
    if (!link->Query(query, reply)) return FALSE;
    if (const int source = KeywordIndex(reply, kTimeSources); source >= 0) m_ltcSource[ltc] = source;
    progress.Step();

    query.Format("OUTP4:LTC%d:TYPE?", n);
    if (!link->Query(query, reply)) return FALSE;
    if (const int type = KeywordIndex(reply, kLtcTypes); type >= 0) m_ltcType[ltc] = type;
    progress.Step();

    query.Format("OUTP4:LTC%d:OFFS?", n);
    if (!link->Query(query, reply)) {
        Warn("Failed OUTP4:LTC%d:OFFS?", n);
        return FALSE;
    }
    m_ltcOffset[ltc] = OffsetText(reply);
    progress.Step();

    query.Format("OUTP4:LTC%d:LEV?", n);
    if (!link->Query(query, reply)) {
        Warn("OUTP4:LTC%d:LEV?", n);
        return FALSE;
    }
    // Level in volts and delay in milliseconds are kept in the module's own units, so unlike the
    // black timing neither is scaled.
    m_ltcLevel[ltc] = ReplyDouble(reply);
    progress.Step();

    query.Format("OUTP4:LTC%d:MDEL?", n);
    if (!link->Query(query, reply)) {
        Warn("OUTP4:LTC%d:MDEL?", n);
        return FALSE;
    }
    m_ltcDelay[ltc] = ReplyDouble(reply);
    progress.Step();
    return TRUE;
}

BOOL CNAV9VideoDoc::ReadFromInstrument()
{
    // No blank before the slot's bracket in this window's text.
    CString text;
    text.Format("Reading NAV9 Video Output[%d] ...", m_slot);
    // The steps are 1 for the selection, 11 per black output, 5 per LTC output and 3 for the
    // single switches. A query added to the read needs its step here as well.
    CModuleTransfer progress(text, kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    // The peers' queries select those modules, so they come before this module's selection. A
    // peer whose standard lies outside the lists is kept as such; only a failed link ends the read.
    if (!ReadPeerClock(link, link->m_bSKN9Present, &CMainFrame::QuerySKN9ClockFamily, HDCLOCK_NO_SKN9,
                       m_skn9ClockFamily) ||
        !ReadPeerClock(link, link->m_bZU9Present, &CMainFrame::QueryZU9ClockFamily, HDCLOCK_FAILED,
                       m_zu9ClockFamily) ||
        !ReadPeerClock(link, link->m_bYJQB9Present, &CMainFrame::QueryYJQB9ClockFamily, HDCLOCK_UNKNOWN,
                       m_yjqb9ClockFamily) ||
        !ReadPeerClock(link, link->m_bYKUZ9Present, &CMainFrame::QueryYKUZ9ClockFamily, HDCLOCK_NO_YKUZ9,
                       m_ykuz9ClockFamily))
        return FALSE;

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    for (int i = 0; i < kNAV9BlackOutputs; ++i) {
        // A failure ends the read at once; what was stored up to then stays in the members.
        if (!ReadBlackOutput(link, i, progress)) return FALSE;
    }

    // The module's blank-on-unlock switch is addressed through output 2.
    CString reply;
    if (!link->Query("OUTP2:LLOS:STAT?", reply)) {
        Warn("Failed OUTP%d:LLOS:STAT?", 2);
        return FALSE;
    }
    // A reply other than "0" or "1" leaves the switch as it was.
    if (reply == "0") {
        m_blankOnUnlock = FALSE;
    } else if (reply == "1") {
        m_blankOnUnlock = TRUE;
    }
    progress.Step();

    if (!link->Query("OUTP1:STAT?", reply)) {
        Warn("Failed OUTP1:STAT?", 1);
        return FALSE;
    }
    m_black1Input = reply != "0";
    progress.Step();

    for (int i = 0; i < kNAV9LtcOutputs; ++i) {
        if (!ReadLtcOutput(link, i, progress)) return FALSE;
    }

    if (!link->Query("OUTP4:LTC1:STAT?", reply)) {
        Warn("Failed OUTP4:LTC1:STAT?", 1);
        return FALSE;
    }
    m_ltc1Input = reply != "0";
    progress.Step();
    return TRUE;
}

BOOL CNAV9VideoDoc::QueryOutputTiming(int output, int& lines, double& coarse, double& fine)
{
    if (output < 0 || output >= kNAV9BlackOutputs) return FALSE;
    CMainFrame* link = ModuleLink();
    // Selection is repeated here because this query can come outside a full read, when another
    // module may be selected.
    if (!link || !SelectModule(link)) return FALSE;
    if (!ReadTiming(link, output)) return FALSE;
    // ReadTiming has also replaced the document's stored timing, without touching the dirty flags.
    // The caller's variables change on success alone.
    lines = m_timingLines[output];
    coarse = m_timingCoarse[output];
    fine = m_timingFine[output];
    return TRUE;
}

BOOL CNAV9VideoDoc::TestAndClearTimingRefresh(int output)
{
    if (output < 0 || output >= kNAV9BlackOutputs) return FALSE;
    // SendBlackOutput raises the flag once a format has gone out. Reading clears it, so a second
    // call gives FALSE until the next format is sent.
    const BOOL raised = m_timingRefresh[output];
    m_timingRefresh[output] = FALSE;
    return raised;
}

// ---- sending ----------------------------------------------------------------------------------
BOOL CNAV9VideoDoc::SendBlackOutput(CMainFrame* link, int output, CModuleTransfer& progress, BOOL& formatSent)
{
    const int n = output + 1;
    const int i = output;

    // A format or signal the tables do not name puts nothing on the line.
    if (m_formatDirty[i]) {
        // In HD the keyword depends on the signal as well, so both members must be current here.
        const char* standard = StandardKeyword(m_blackFormat[i], m_blackSignal[i]);
        if (standard) {
            if (!SendSetting(*link, m_formatDirty[i], "OUTP%d:STAN %s", n, standard)) return FALSE;
            // The HD format is the signal: its line went out with the format.
            if (m_blackFormat[i] == kNAV9FormatHd) m_signalDirty[i] = FALSE;
            m_timingRefresh[i] = TRUE;
            formatSent = TRUE;
        }
        // Cleared even when no keyword was found, so an unnamed format is not tried again on the
        // next send.
        m_formatDirty[i] = FALSE;
    }
    progress.Step();

    if (m_signalDirty[i]) {
        if (m_blackFormat[i] == kNAV9FormatHd) {
            // With the format unchanged, a new HD signal still travels as a STAN line, since SIGN
            // is kept for the other formats.
            if (const char* standard = StandardKeyword(kNAV9FormatHd, m_blackSignal[i])) {
                if (!SendSetting(*link, m_signalDirty[i], "OUTP%d:STAN %s", n, standard)) return FALSE;
                formatSent = TRUE;
            }
        } else if (const char* signal = SignalKeyword(m_blackSignal[i]);
                   signal && (m_blackSignal[i] < kNAV9FirstHdCode || m_blackSignal[i] > kNAV9LastHdCode)) {
            // Reached with a non-HD code only. A code left over from an HD format, after a change
            // to NTSC for example, sends nothing and merely loses its flag below.
            if (!SendSetting(*link, m_signalDirty[i], "OUTP%d:SIGN %s", n, signal)) return FALSE;
            formatSent = TRUE;
        }
        m_signalDirty[i] = FALSE;
    }
    progress.Step();

    // The lines are whole but go out with a decimal: -5 is written as -5.0.
    if (!SendSetting(*link, m_linesDirty[i], "SENS%d:CORR:MDEL:VERT %d.0", n, m_timingLines[i])) return FALSE;
    progress.Step();
    // Back from seconds to microseconds, the reverse of ReadTiming: 1.5e-6 goes out as 1.50000000.
    if (!SendSetting(*link, m_coarseDirty[i], "SENS%d:CORR:MDEL:HOR %.8f", n, m_timingCoarse[i] / kMicro)) return FALSE;
    progress.Step();
    // The fine part goes out in nanoseconds: 2.5e-9 becomes 2.50000000.
    if (!SendSetting(*link, m_fineDirty[i], "SENS%d:CORR:MDEL:HOR:FIN %.8f", n, m_timingFine[i] / kNano)) return FALSE;
    progress.Step();

    if (m_timecodeSourceDirty[i]) {
        const char* source = KeywordOf(m_timecodeSource[i], kTimeSources);
        if (source && !SendSetting(*link, m_timecodeSourceDirty[i], "OUTP%d:TIMEC:SOUR %s", n, source)) return FALSE;
        // Needed for a source without a keyword, where nothing is sent; otherwise the flag would
        // stay up.
        m_timecodeSourceDirty[i] = FALSE;
    }
    progress.Step();
    if (!SendSetting(*link, m_timecodeOffsetDirty[i], "OUTP%d:TIMEC:OFFS %s", n, m_timecodeOffset[i].GetString()))
        return FALSE;
    progress.Step();
    // A BOOL may hold any non-zero value, so it is reduced to 1 or 0 for the command.
    if (!SendSetting(*link, m_vitc1EnableDirty[i], "OUTP%d:TIMEC:VIT1:STAT %d", n, m_vitc1Enable[i] ? 1 : 0))
        return FALSE;
    progress.Step();
    // Tested against the flag first, so an odd line read from the module brings no box until it is
    // set here.
    if (m_vitc1LineDirty[i]) VitcLineWarning("Black%d VITC1 at invalid line %d", n, m_vitc1Line[i]);
    if (!SendSetting(*link, m_vitc1LineDirty[i], "OUTP%d:TIMEC:VIT1:LIN %d", n, m_vitc1Line[i])) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_vitc2EnableDirty[i], "OUTP%d:TIMEC:VIT2:STAT %d", n, m_vitc2Enable[i] ? 1 : 0))
        return FALSE;
    progress.Step();
    if (m_vitc2LineDirty[i]) VitcLineWarning("Black%d VITC2 at invalid line %d", n, m_vitc2Line[i]);
    if (!SendSetting(*link, m_vitc2LineDirty[i], "OUTP%d:TIMEC:VIT2:LIN %d", n, m_vitc2Line[i])) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_dropFrameDirty[i], "OUTP%d:TIMEC:DROP:STAT %d", n, m_dropFrame[i] ? 1 : 0)) return FALSE;
    progress.Step();
    return TRUE;
}

BOOL CNAV9VideoDoc::SendLtcOutput(CMainFrame* link, int ltc, CModuleTransfer& progress)
{
    const int n = ltc + 1;
    const int i = ltc;
    // Source and type are looked up before sending; a code outside its list drops the flag without
    // a command.
    if (m_ltcSourceDirty[i]) {
        const char* source = KeywordOf(m_ltcSource[i], kTimeSources);
        if (source && !SendSetting(*link, m_ltcSourceDirty[i], "OUTP4:LTC%d:SOUR %s", n, source)) return FALSE;
        m_ltcSourceDirty[i] = FALSE;
    }
    progress.Step();
    if (m_ltcTypeDirty[i]) {
        const char* type = KeywordOf(m_ltcType[i], kLtcTypes);
        if (type && !SendSetting(*link, m_ltcTypeDirty[i], "OUTP4:LTC%d:TYPE %s", n, type)) return FALSE;
        m_ltcTypeDirty[i] = FALSE;
    }
    progress.Step();
    if (!SendSetting(*link, m_ltcOffsetDirty[i], "OUTP4:LTC%d:OFFS %s", n, m_ltcOffset[i].GetString())) return FALSE;
    progress.Step();
    CString text;
    // The ends 0.5 and 5.0 pass. Being negated, the test also warns on a NaN.
    if (m_ltcLevelDirty[i] && !(m_ltcLevel[i] >= 0.5 && m_ltcLevel[i] <= 5.0)) {
        text.Format("Invalid LTC Level applied at LTC%d : Please enter the value within the range of 0.5V to 5.0V.", n);
        RangeWarning(text);
    }
    // One decimal is sent, so 1.26 V goes out as 1.3.
    if (!SendSetting(*link, m_ltcLevelDirty[i], "OUTP4:LTC%d:LEV %2.1f", n, m_ltcLevel[i])) return FALSE;
    progress.Step();
    // Works like the level check: 20.83 passes, 20.84 brings the box and is sent afterwards.
    if (m_ltcDelayDirty[i] && !(m_ltcDelay[i] >= -20.83 && m_ltcDelay[i] <= 20.83)) {
        text.Format("Invalid LTC Delay applied at LTC%d : Please enter the value within the range of -20.83 ms to "
                    "20.83 ms.",
                    n);
        RangeWarning(text);
    }
    // Sent with two decimals, so 20.826 ms goes out as 20.83.
    if (!SendSetting(*link, m_ltcDelayDirty[i], "OUTP4:LTC%d:MDEL %2.2f", n, m_ltcDelay[i])) return FALSE;
    progress.Step();
    return TRUE;
}

BOOL CNAV9VideoDoc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    // Shared by the passes over the black outputs, so several changed formats lead to one
    // announcement at the end.
    BOOL formatSent = FALSE;

    // The commands carry no module name, so the selection has to come before the first of them.
    if (!SelectModule(link)) return FALSE;
    progress.Step();
    for (int i = 0; i < kNAV9BlackOutputs; ++i) {
        // Leaving early skips both the announcement and FinishSend, and the settings further down
        // keep their flags.
        if (!SendBlackOutput(link, i, progress, formatSent)) return FALSE;
    }
    if (!SendSetting(*link, m_blankDirty, "OUTP%d:LLOS:STAT %d", 2, m_blankOnUnlock ? 1 : 0)) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_black1InputDirty, "OUTP1:STAT %d", m_black1Input ? 1 : 0)) return FALSE;
    progress.Step();
    for (int i = 0; i < kNAV9LtcOutputs; ++i) {
        if (!SendLtcOutput(link, i, progress)) return FALSE;
    }
    // Goes out after the LTC loop, matching the order of the read.
    if (!SendSetting(*link, m_ltc1InputDirty, "OUTP4:LTC1:STAT %d", m_ltc1Input ? 1 : 0)) return FALSE;
    progress.Step();

    if (formatSent) {
        // Posted, not sent: the frame handles both messages after this call, when the settings are
        // already out.
        link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
        // Computed after all outputs were sent, so the family reflects the complete set of
        // formats.
        link->PostMessage(WM_NAV9_CLOCK_CHANGED, static_cast<WPARAM>(BlackClockFamily()), 0);
    }
    FinishSend(link);
    return TRUE;
}

// ---- setters ----------------------------------------------------------------------------------
void CNAV9VideoDoc::SetBlackFormat(int output, int format)
{
    // The setters share this pattern: value array, flag array and index go to StoreSetting, and
    // the hint names what changed.
    StoreSetting(*this, m_blackFormat, m_formatDirty, output, format, kNAV9HintFormat);
}

void CNAV9VideoDoc::SetBlackSignal(int output, int code)
{
    // The format decides which command carries the code later: STAN for HD, SIGN for the others.
    StoreSetting(*this, m_blackSignal, m_signalDirty, output, code, kNAV9HintSignal);
}

void CNAV9VideoDoc::SetTimingLines(int output, int lines)
{
    StoreSetting(*this, m_timingLines, m_linesDirty, output, lines, kNAV9HintLines);
}

void CNAV9VideoDoc::SetTimingCoarse(int output, double seconds)
{
    // Takes seconds, like the timing row's values; the conversion to microseconds waits until the
    // send.
    StoreSetting(*this, m_timingCoarse, m_coarseDirty, output, seconds, kNAV9HintCoarse);
}

void CNAV9VideoDoc::SetTimingFine(int output, double seconds)
{
    StoreSetting(*this, m_timingFine, m_fineDirty, output, seconds, kNAV9HintFine);
}

void CNAV9VideoDoc::SetTimecodeSource(int output, int source)
{
    StoreSetting(*this, m_timecodeSource, m_timecodeSourceDirty, output, source, kNAV9HintTimecodeSource);
}

void CNAV9VideoDoc::SetTimecodeOffset(int output, CString text)
{
    // Cut before it is stored, so the document holds the same text that will be sent.
    StoreSetting(*this, m_timecodeOffset, m_timecodeOffsetDirty, output, OffsetText(text), kNAV9HintTimecodeOffset);
}

void CNAV9VideoDoc::SetVitc1Enable(int output, BOOL enable)
{
    StoreSetting(*this, m_vitc1Enable, m_vitc1EnableDirty, output, enable, kNAV9HintVitc1Enable);
}

void CNAV9VideoDoc::SetVitc1Line(int output, int line)
{
    // The global table is indexed before StoreSetting is reached, so the check has to be made
    // here.
    if (output < 0 || output >= kNAV9BlackOutputs) return;
    g_nav9Vitc1Lines[output][RasterSlot(output)] = line;
    StoreSetting(*this, m_vitc1Line[output], m_vitc1LineDirty[output], line, kNAV9HintVitc1Line);
}

void CNAV9VideoDoc::SetVitc2Enable(int output, BOOL enable)
{
    StoreSetting(*this, m_vitc2Enable, m_vitc2EnableDirty, output, enable, kNAV9HintVitc2Enable);
}

void CNAV9VideoDoc::SetVitc2Line(int output, int line)
{
    // Guards the table access below, as in SetVitc1Line.
    if (output < 0 || output >= kNAV9BlackOutputs) return;
    // The slot follows the format held now, so a format change has to be stored before the line
    // that belongs to it.
    g_nav9Vitc2Lines[output][RasterSlot(output)] = line;
    StoreSetting(*this, m_vitc2Line[output], m_vitc2LineDirty[output], line, kNAV9HintVitc2Line);
}

void CNAV9VideoDoc::SetBlankOnUnlock(BOOL blank)
{
    // One switch for the whole module, hence no index; the send addresses it through output 2.
    StoreSetting(*this, m_blankOnUnlock, m_blankDirty, blank, kNAV9HintBlank);
}

void CNAV9VideoDoc::SetLtcSource(int ltc, int source)
{
    StoreSetting(*this, m_ltcSource, m_ltcSourceDirty, ltc, source, kNAV9HintLtcSource);
}

void CNAV9VideoDoc::SetLtcType(int ltc, int type)
{
    // The type is an index into kLtcTypes; one outside the list is dropped by SendLtcOutput.
    StoreSetting(*this, m_ltcType, m_ltcTypeDirty, ltc, type, kNAV9HintLtcType);
}

void CNAV9VideoDoc::SetLtcOffset(int ltc, CString text)
{
    StoreSetting(*this, m_ltcOffset, m_ltcOffsetDirty, ltc, OffsetText(text), kNAV9HintLtcOffset);
}

void CNAV9VideoDoc::SetLtcLevel(int ltc, double volts)
{
    // No limit is applied here: a level outside 0.5 to 5.0 V is passed on, and the box comes with
    // the send.
    StoreSetting(*this, m_ltcLevel, m_ltcLevelDirty, ltc, volts, kNAV9HintLtcLevel);
}

void CNAV9VideoDoc::SetLtcDelay(int ltc, double milliseconds)
{
    // Stays in milliseconds, unlike the black outputs' timing, which is kept in seconds.
    StoreSetting(*this, m_ltcDelay, m_ltcDelayDirty, ltc, milliseconds, kNAV9HintLtcDelay);
}

void CNAV9VideoDoc::SetDropFrame(int output, BOOL drop)
{
    StoreSetting(*this, m_dropFrame, m_dropFrameDirty, output, drop, kNAV9HintDropFrame);
}

void CNAV9VideoDoc::SetBlack1Input(BOOL input)
{
    // Goes out as OUTP1:STAT, after the loop over the black outputs and not within it.
    StoreSetting(*this, m_black1Input, m_black1InputDirty, input, kNAV9HintBlack1Input);
}

void CNAV9VideoDoc::SetLtc1Input(BOOL input)
{
    // Belongs to LTC1 alone, so it is a single value beside the per-output LTC arrays.
    StoreSetting(*this, m_ltc1Input, m_ltc1InputDirty, input, kNAV9HintLtc1Input);
}
