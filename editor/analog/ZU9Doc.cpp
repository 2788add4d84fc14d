/*
 * Holds the settings of four outputs and moves them to and from the instrument as text commands.
 * Reading first collects the peer modules' clock families, then selects this module and fills the
 * members output by output. The setters pair each value with a dirty flag, and sending walks those
 * flags in a fixed order, standard before signal. With HD sync, m_signal holds the format and
 * travels under the standard's header, so both directions treat that case apart. A standard that
 * was sent raises m_reread, which TakeReread and ReadOutputTiming later serve.
 */
#include "editor/analog/ZU9Doc.h"

#include <array>

#include "editor/controls/NumberText.h"
#include "editor/shell/InstrumentReplies.h"
#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneTypes.h"

namespace {
constexpr int kReadSteps = 14;
constexpr int kSendSteps = 19;
// The document keeps horizontal timing in seconds and the instrument uses microseconds:
// ParseTiming multiplies by this factor and SendOutput divides by it.
constexpr double kMicro = 1e-6;

struct SignalEntry {
    int code;
    const char* keyword;
};
// The codes are neither in order (15 stands before 14) nor without gaps (3 to 11 are absent), so
// both lookups search by value and a code must not be used as an index. Codes 14 to 26 are the HD
// formats.
const SignalEntry kSignalTable[] = {
    {0, "BB"},           {1, "BB_FREF"},      {2, "BB_NO_FREF"},   {12, "OTHER_ONE"},  {13, "OTHER_TWO"},
    {15, "HD1080_60I"},  {14, "HD1080_59I"},  {16, "HD1080_50I"},  {17, "HD1080_24SF"}, {18, "HD1080_23SF"},
    {19, "HD1080_30P"},  {20, "HD1080_29P"},  {21, "HD1080_25P"},  {22, "HD1080_24P"}, {23, "HD1080_23P"},
    {24, "HD720_60P"},   {25, "HD720_59P"},   {26, "HD720_50P"},   {27, "BB_10FID"},   {28, "CB100PER"},
    {29, "CB75PER"},     {30, "CB_SMPTE"},    {31, "FF40PER"},     {32, "CB100_OR"},   {33, "CB75_OR"},
};

// The index is the code kept in m_timeSource. SendOutput spells the same three words out itself,
// so a change here has to be made there too.
const char* const kSourceKeyword[] = {"DIS", "TOD", "COUN"};

// The queries of one output, written once per output.
struct OutputQueries {
    CString standard, signal, timing, timeSource, offset, vitc1State, vitc2State, vitc1Line, vitc2Line, dropFrame;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked here: callers must pass 0 to 3, as ReadOutputTiming makes
// sure before it calls. Output 0 has the queries of "OUTP1:", since the instrument counts from 1.
const OutputQueries& QueriesOf(int output)
{
    static const auto table = [] {
        std::array<OutputQueries, kZU9Outputs> queries;
        for (int o = 0; o < kZU9Outputs; ++o) {
            const CString n = IntText(o + 1);
            const CString node = "OUTP" + n + ":";  // the node of the output's own queries
            OutputQueries& q = queries[static_cast<size_t>(o)];
            q.standard = node + "STAN?";
            q.signal = node + "SIGN?";
            // Timing lies under the SENS node, not under OUTP. Both values come in one reply,
            // vertical first, which is the order ParseTiming takes them in.
            q.timing = CompoundQuery("SENS" + n + ":CORR:MDEL:", {"VERT?", "HOR?"});
            q.timeSource = node + "TIMEC:SOUR?";
            q.offset = node + "TIMEC:OFFS?";
            q.vitc1State = node + "TIMEC:VIT1:STAT?";
            q.vitc2State = node + "TIMEC:VIT2:STAT?";
            q.vitc1Line = node + "TIMEC:VIT1:LIN?";
            q.vitc2Line = node + "TIMEC:VIT2:LIN?";
            q.dropFrame = node + "TIMEC:DROP:STAT?";
        }
        return queries;
    }();
    return table[static_cast<size_t>(output)];
}

// HD sync has no keyword of its own, so the format's keyword stands in for it: standard 3 with
// signal 19 gives "HD1080_30P". The signal is ignored for the other standards, and an unknown
// standard falls back to "NTSC".
const char* StandardKeyword(int standard, int signal)
{
    switch (standard) {
    case kZU9StandardPal: return "PAL";
    case kZU9StandardNtscNoSetup: return "NTSC_NSU";
    case kZU9StandardHdSync: return CZU9Doc::SignalKeyword(signal);
    default: return "NTSC";
    }
}

// "0" or "1": the switch; any other reply leaves it as it was.
void ReadSwitch(const CString& reply, BOOL& member)
{
    if (reply == "0") member = FALSE;
    if (reply == "1") member = TRUE;
}
}  // namespace

IMPLEMENT_DYNCREATE(CZU9Doc, CModuleDoc)

// Every member starts with a value: a reply that the read does not take leaves the member as
// it is, and the pages show it.
CZU9Doc::CZU9Doc()
    : CModuleDoc("ZU9", IDS_APPLY_ZU9),
      m_bTimecode(TRUE),
      m_skn9ClockFamily(HDCLOCK_NO_SKN9),
      m_nav9ClockFamily(HDCLOCK_NO_NAV9),
      m_yjqb9ClockFamily(HDCLOCK_UNKNOWN),
      m_ykuz9ClockFamily(HDCLOCK_NO_YKUZ9),
      m_bSignalOption(FALSE),
      m_standard{},
      m_signal{},
      m_lines{},
      m_horizontal{},
      m_timeSource{},
      m_vitc1Enable{},
      m_vitc2Enable{},
      m_vitc1Line{},
      m_vitc2Line{},
      m_dropFrame{},
      m_standardDirty{},
      m_reread{},
      m_signalDirty{},
      m_linesDirty{},
      m_horizontalDirty{},
      m_timeSourceDirty{},
      m_offsetDirty{},
      m_vitc1EnableDirty{},
      m_vitc1LineDirty{},
      m_vitc2EnableDirty{},
      m_vitc2LineDirty{},
      m_dropFrameDirty{}
{}

// Hands out a pointer into the document, so the family can be overwritten in place. A position
// outside 2 to 5 gives null, which the caller has to test for.
int* CZU9Doc::PeerClockFamily(int position)
{
    switch (position) {
    case 2: return &m_skn9ClockFamily;
    case 3: return &m_nav9ClockFamily;
    case 4: return &m_yjqb9ClockFamily;
    case 5: return &m_ykuz9ClockFamily;
    default: return nullptr;
    }
}

// ---- keywords ---------------------------------------------------------------------------------
const char* CZU9Doc::SignalKeyword(int code)
{
    for (const SignalEntry& entry : kSignalTable) {
        if (entry.code == code) return entry.keyword;
    }
    return "BB";
}

// The comparison is exact, including case. A result of 0 may mean "BB" or an unknown keyword; the
// caller can't tell them apart.
int CZU9Doc::SignalCode(const CString& keyword)
{
    for (const SignalEntry& entry : kSignalTable) {
        if (keyword == entry.keyword) return entry.code;
    }
    return 0;
}

BOOL CZU9Doc::TimecodeFromOptions(const CString& reply, int slot)
{
    // Entries read "NAME:slot:version:...", each in double quotes, separated by ','; the CPU
    // board's comes first. Every step stays within the reply: an entry cut short ends the walk.
    const int cpu = reply.Find("CPU:0:");
    // The walk starts behind the six characters of "CPU:0:", so the first comma found is the one
    // that ends the CPU entry. With slot 4, an entry "ZU9:4:1.10:0" after it splits into the name
    // ZU9, slot 4 and version 1.10, which passes the test against 1.2.
    int at = cpu >= 0 ? cpu + 6 : 0;
    for (;;) {
        const int comma = reply.Find(',', at);
        if (comma < 0) return TRUE;
        const int open = reply.Find('"', comma + 1);
        if (open < 0) return TRUE;
        const int close = reply.Find('"', open + 1);
        const CString entry = close >= 0 ? reply.Mid(open + 1, close - open - 1) : reply.Mid(open + 1);
        // An entry without its closing quote is still examined, but the position then moves to the
        // end of the reply, so the next search for a comma fails and the loop ends.
        at = close >= 0 ? close + 1 : reply.GetLength();

        const int nameEnd = entry.Find(':');
        if (nameEnd < 0) continue;
        const int slotEnd = entry.Find(':', nameEnd + 1);
        if (slotEnd < 0) continue;
        // The slot has to match as well as the name, because the entry of a module in another slot
        // says nothing about this one.
        if (entry.Left(nameEnd) != "ZU9" || AfxAtoi(entry.Mid(nameEnd + 1, slotEnd - nameEnd - 1)) != slot) continue;
        const int versionEnd = entry.Find(':', slotEnd + 1);
        // The version runs to the next colon, or to the end of the entry when no further field
        // follows.
        const CString version =
            versionEnd >= 0 ? entry.Mid(slotEnd + 1, versionEnd - slotEnd - 1) : entry.Mid(slotEnd + 1);
        return VersionAtLeast(version, 1, 2) ? TRUE : FALSE;
    }
}

// Starts from SD and takes over the first HD family it meets; a second, different one ends the
// search as mixed. Outputs without HD sync, and formats in neither of the two 74 MHz families,
// don't count. So one 74.25 output among three black bursts gives HDCLOCK_74_25, and adding a
// 74.18 output gives HDCLOCK_MIXED.
int CZU9Doc::OutputsClockFamily() const
{
    int result = HDCLOCK_SD;
    for (int o = 0; o < kZU9Outputs; ++o) {
        if (m_standard[o] != kZU9StandardHdSync) continue;
        const int family = CMainFrame::ClockFamilyOfStandard(SignalKeyword(m_signal[o]));
        if (family != HDCLOCK_74_25 && family != HDCLOCK_74_18) continue;
        if (result == HDCLOCK_SD) {
            result = family;
        } else if (result != family) {
            return HDCLOCK_MIXED;
        }
    }
    return result;
}

// ---- reading ----------------------------------------------------------------------------------
BOOL CZU9Doc::ParseTiming(CReplyFields& fields, int& lines, double& horizontal)
{
    double microseconds = 0.0;
    if (!fields.Truncated(lines).Real(microseconds)) return FALSE;
    horizontal = microseconds * kMicro;
    return TRUE;
}

// Stores each value as it arrives. A failure halfway therefore leaves the earlier members new and
// the later ones old, and the caller gives up the whole read.
BOOL CZU9Doc::ReadOutput(CMainFrame* link, int o, CModuleTransfer& progress)
{
    const OutputQueries& queries = QueriesOf(o);
    CString reply;

    if (!link->Query(queries.standard, reply)) return FALSE;
    // No reply at all (the link has told why) is no standard: it would read as an HD format.
    if (reply.IsEmpty()) return FALSE;
    if (reply == "NTSC") {
        m_standard[o] = kZU9StandardNtsc;
    } else if (reply == "NTSC_NSU") {
        m_standard[o] = kZU9StandardNtscNoSetup;
    } else if (reply == "PAL") {
        m_standard[o] = kZU9StandardPal;
    } else {
        // Any reply other than the three SD keywords counts as HD sync, and the same reply names
        // the format: "HD1080_25P" gives standard 3 and signal 21.
        m_standard[o] = kZU9StandardHdSync;
        m_signal[o] = SignalCode(reply);
    }
    progress.Step();

    // With HD sync m_signal already holds the format from the standard's reply; asking for the
    // signal would overwrite it. The progress step is made either way.
    if (m_standard[o] != kZU9StandardHdSync) {
        if (!link->Query(queries.signal, reply)) return FALSE;
        m_signal[o] = SignalCode(reply);
    }
    progress.Step();

    CReplyFields timing(*link, queries.timing);
    if (!timing) return FALSE;
    progress.Step();
    if (!ParseTiming(timing, m_lines[o], m_horizontal[o])) return FALSE;

    if (!link->Query(queries.timeSource, reply)) return FALSE;
    for (int code = 0; code < 3; ++code) {
        if (reply == kSourceKeyword[code]) m_timeSource[o] = code;
    }
    progress.Step();

    // The time-code queries name their failure in a box of their own.
    auto ask = [&](const CString& query, const char* failurePrefix) {
        // The answer lands in the shared reply variable, so each value must be taken from it
        // before the next question is asked.
        if (link->Query(query, reply)) return TRUE;
        AfxMessageBox(failurePrefix + query, MB_OK);
        return FALSE;
    };
    if (!ask(queries.offset, "Failed ")) return FALSE;
    // Cut to the same length as in SetTimecodeOffset, so the text obeys one limit whichever way it
    // came in.
    m_offset[o] = reply.Left(kZU9OffsetMax);
    progress.Step();
    if (!ask(queries.vitc1State, "")) return FALSE;
    ReadSwitch(reply, m_vitc1Enable[o]);
    progress.Step();
    if (!ask(queries.vitc2State, "")) return FALSE;
    ReadSwitch(reply, m_vitc2Enable[o]);
    progress.Step();
    if (!ask(queries.vitc1Line, "Failed ")) return FALSE;
    m_vitc1Line[o] = ReplyInt(reply);
    progress.Step();
    if (!ask(queries.vitc2Line, "Failed ")) return FALSE;
    m_vitc2Line[o] = ReplyInt(reply);
    progress.Step();
    if (!ask(queries.dropFrame, "")) return FALSE;
    // Unlike the VITC switches, this one always takes a value: everything but "0" turns it on.
    m_dropFrame[o] = reply != "0";
    progress.Step();
    return TRUE;
}

BOOL CZU9Doc::ReadFromInstrument()
{
    CModuleTransfer progress(TransferText("Reading"), kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    // The peers' queries select those modules, so they come before this module's selection. A
    // peer whose standard lies outside the lists is kept as such; only a failed link ends the read.
    if (!ReadPeerClock(link, link->m_bSKN9Present, &CMainFrame::QuerySKN9ClockFamily, HDCLOCK_NO_SKN9,
                       m_skn9ClockFamily))
        return FALSE;
    if (!ReadPeerClock(link, link->m_bYJQB9Present, &CMainFrame::QueryYJQB9ClockFamily, HDCLOCK_UNKNOWN,
                       m_yjqb9ClockFamily))
        return FALSE;
    // The NAV9 module follows the reference: only whether it is there matters.
    m_nav9ClockFamily = link->m_bNAV9Present ? HDCLOCK_SD : HDCLOCK_NO_NAV9;
    if (!ReadPeerClock(link, link->m_bYKUZ9Present, &CMainFrame::QueryYKUZ9ClockFamily, HDCLOCK_NO_YKUZ9,
                       m_ykuz9ClockFamily))
        return FALSE;

    // The queries from here on carry no slot and go to whichever module is selected, so nothing
    // that selects another module may come between this and the last output.
    if (!SelectModule(link)) return FALSE;
    progress.Step();

    CString reply;
    if (!link->Query("*OPT?", reply)) return FALSE;
    m_bTimecode = TimecodeFromOptions(reply, m_slot);

    if (!link->Query("OUTP3:CONF?", reply)) return FALSE;
    progress.Step();
    // Only the exact reply "1" turns the option on; any other reply turns it off.
    m_bSignalOption = reply == "1";

    for (int o = 0; o < kZU9Outputs; ++o) {
        if (!ReadOutput(link, o, progress)) return FALSE;
    }
    return TRUE;
}

BOOL CZU9Doc::ReadOutputTiming(int output, int* lines, double* horizontal)
{
    if (output < 0 || output >= kZU9Outputs) return FALSE;
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return FALSE;
    CReplyFields timing(*link, QueriesOf(output).timing);
    if (!timing) return FALSE;
    // The reply is parsed into locals first, so a bad one changes neither the document nor the
    // caller's values. Either pointer may be null when the caller doesn't need that value. No
    // dirty flag is set, since the value came from the instrument.
    int readLines = 0;
    double readHorizontal = 0.0;
    if (!ParseTiming(timing, readLines, readHorizontal)) return FALSE;
    m_lines[output] = readLines;
    m_horizontal[output] = readHorizontal;
    if (lines) *lines = readLines;
    if (horizontal) *horizontal = readHorizontal;
    return TRUE;
}

BOOL CZU9Doc::TakeReread(int output)
{
    if (output < 0 || output >= kZU9Outputs) return FALSE;
    const BOOL raised = m_reread[output];
    m_reread[output] = FALSE;
    return raised;
}

// ---- sending ----------------------------------------------------------------------------------
BOOL CZU9Doc::SendOutput(CMainFrame* link, int o, CModuleTransfer& progress, BOOL& standardSent)
{
    const int n = o + 1;
    if (m_standardDirty[o]) {
        // With HD sync the format is the signal: one line carries both.
        if (!SendSetting(*link, m_standardDirty[o], "OUTP%d:STAN %s", n, StandardKeyword(m_standard[o], m_signal[o])))
            return FALSE;
        // "OUTP1:STAN HD1080_59I" has already carried the signal. If its flag stayed up, the next
        // block would send the same line again.
        if (m_standard[o] == kZU9StandardHdSync) m_signalDirty[o] = FALSE;
        m_reread[o] = TRUE;
        standardSent = TRUE;
    }
    progress.Step();
    if (m_signalDirty[o]) {
        // An HD format changed on its own still goes out as a standard. For a black-burst output
        // the signal has its own header: output index 1 with signal 30 gives "OUTP2:SIGN
        // CB_SMPTE".
        const char* header = m_standard[o] == kZU9StandardHdSync ? "STAN" : "SIGN";
        if (!SendSetting(*link, m_signalDirty[o], "OUTP%d:%s %s", n, header, SignalKeyword(m_signal[o])))
            return FALSE;
        standardSent = TRUE;
    }
    progress.Step();
    // The lines are a whole number and the ".0" is fixed text: 3 goes out as "3.0".
    if (!SendSetting(*link, m_linesDirty[o], "SENS%d:CORR:MDEL:VERT %d.0", n, m_lines[o])) return FALSE;
    progress.Step();
    // Back from seconds to microseconds: 0.0000025 goes out as "2.50000000".
    if (!SendSetting(*link, m_horizontalDirty[o], "SENS%d:CORR:MDEL:HOR %.8f", n, m_horizontal[o] / kMicro))
        return FALSE;
    progress.Step();
    // Any code other than 0 or 1 goes out as "COUN".
    const int source = m_timeSource[o];
    if (!SendSetting(*link, m_timeSourceDirty[o], "OUTP%d:TIMEC:SOUR %s", n,
                     source == 0 ? "DIS" : source == 1 ? "TOD" : "COUN"))
        return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_offsetDirty[o], "OUTP%d:TIMEC:OFFS %s", n, m_offset[o].GetString())) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_vitc1EnableDirty[o], "OUTP%d:TIMEC:VIT1:STAT %d", n, m_vitc1Enable[o])) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_vitc1LineDirty[o], "OUTP%d:TIMEC:VIT1:LIN %d", n, m_vitc1Line[o])) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_vitc2EnableDirty[o], "OUTP%d:TIMEC:VIT2:STAT %d", n, m_vitc2Enable[o])) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_vitc2LineDirty[o], "OUTP%d:TIMEC:VIT2:LIN %d", n, m_vitc2Line[o])) return FALSE;
    progress.Step();
    if (!SendSetting(*link, m_dropFrameDirty[o], "OUTP%d:TIMEC:DROP:STAT %d", n, m_dropFrame[o])) return FALSE;
    progress.Step();
    return TRUE;
}

BOOL CZU9Doc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    if (!SelectModule(link)) return FALSE;
    progress.Step();
    // A standard or signal sent moves the mainframe's frame resets and this module's clock.
    BOOL standardSent = FALSE;
    for (int o = 0; o < kZU9Outputs; ++o) {
        if (!SendOutput(link, o, progress, standardSent)) return FALSE;
    }
    // The main frame is told of the change only after this check has passed; when it fails,
    // neither message is posted.
    if (!CompletionCheck(link)) return FALSE;
    progress.Step();
    progress.Step();
    if (standardSent) {
        // Posted, not sent, so the handlers run from the message queue and not in the middle of
        // this transfer. The clock message carries the family of all four outputs together, even
        // if just one was changed. Lines, horizontal timing and time code alone cause neither
        // message.
        link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
        link->PostMessage(WM_ZU9_CLOCK_CHANGED, static_cast<WPARAM>(OutputsClockFamily()), 0);
    }
    FinishSend(link);
    return TRUE;
}

// ---- setters ----------------------------------------------------------------------------------
void CZU9Doc::SetOutputStandard(int output, int standard)
{
    // Like the setters below, this hands over the value array together with the dirty array that
    // SendOutput tests for it. The two must belong together, or the wrong setting would be marked
    // for sending.
    StoreSetting(*this, m_standard, m_standardDirty, output, standard, kZU9HintStandard);
}

void CZU9Doc::SetOutputSignal(int output, int code)
{
    StoreSetting(*this, m_signal, m_signalDirty, output, code, kZU9HintSignal);
}

void CZU9Doc::SetOutputLines(int output, int lines)
{
    StoreSetting(*this, m_lines, m_linesDirty, output, lines, kZU9HintLines);
}

void CZU9Doc::SetOutputHorizontal(int output, double seconds)
{
    // The value is in seconds; the conversion to microseconds waits until SendOutput.
    StoreSetting(*this, m_horizontal, m_horizontalDirty, output, seconds, kZU9HintHorizontal);
}

void CZU9Doc::SetTimeSource(int output, int source)
{
    StoreSetting(*this, m_timeSource, m_timeSourceDirty, output, source, kZU9HintTimeSource);
}

void CZU9Doc::SetTimecodeOffset(int output, const CString& text)
{
    // The text is shortened before it is handed over, so an overlong entry never reaches the
    // document or the instrument in full.
    StoreSetting(*this, m_offset, m_offsetDirty, output, text.Left(kZU9OffsetMax), kZU9HintOffset);
}

void CZU9Doc::SetVitc1Enable(int output, BOOL on)
{
    StoreSetting(*this, m_vitc1Enable, m_vitc1EnableDirty, output, on, kZU9HintVitc1Enable);
}

void CZU9Doc::SetVitc1Line(int output, int line)
{
    StoreSetting(*this, m_vitc1Line, m_vitc1LineDirty, output, line, kZU9HintVitc1Line);
}

void CZU9Doc::SetVitc2Enable(int output, BOOL on)
{
    StoreSetting(*this, m_vitc2Enable, m_vitc2EnableDirty, output, on, kZU9HintVitc2Enable);
}

void CZU9Doc::SetVitc2Line(int output, int line)
{
    StoreSetting(*this, m_vitc2Line, m_vitc2LineDirty, output, line, kZU9HintVitc2Line);
}

void CZU9Doc::SetDropFrame(int output, BOOL on)
{
    StoreSetting(*this, m_dropFrame, m_dropFrameDirty, output, on, kZU9HintDropFrame);
}
