/*
 * Carries the module's settings between the instrument and the editor's pages: a full read fills
 * the members, the setters store page edits with a flag per output, and a send writes out the
 * flagged ones. The read order matters, because the loaded signal is located in the catalogue that
 * was walked just before. Output indexes run from 0 while the command lines number outputs from 1,
 * so index 2 is addressed as OUTP3. Sending a standard or signal makes the document read the ID
 * texts back at once, and the flags then keep edits that still wait from being overwritten.
 */
#include "editor/analog/NXP9Doc.h"

#include <iterator>

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneTypes.h"

namespace {
constexpr int kReadKeptSteps = 15;  // what the read steps after the catalogue walk
constexpr int kSendSteps = 19;
// The document holds horizontal timing in seconds, the command lines carry millionths: a reply of
// 1.5 is stored as 0.0000015, and the send divides by the same factor.
constexpr double kMicro = 1e-6;
const char* const kSignalRoot = "/F0:/NXP9/SIGNAL";

// Signal keywords in the module's table order; the first entry is the default keyword.
struct SignalEntry {
    int code;
    const char* keyword;
};
// Both lookups search this table from the front, so the codes need not be in order. Codes 10, 11
// and 14 to 26 have no entry and would be sent as the first keyword.
const SignalEntry kSignals[] = {
    {0, "BB"},           {1, "BB_FREF"},     {2, "BB_NO_FREF"}, {3, "SYNC"},       {4, "BLANKING"},
    {9, "SUBCARRIER"},   {5, "H_DRIVE"},     {6, "V_DRIVE"},    {7, "FREF"},       {8, "PAL_PULSE"},
    {27, "BB_10FID"},    {28, "CB100PER"},   {29, "CB75PER"},   {30, "CB_SMPTE"},  {31, "FF40PER"},
    {12, "OTHER_ONE"},   {13, "OTHER_TWO"},  {32, "CB100_OR"},  {33, "CB75_OR"},
};

// The texts of the pages' black and bars signal lists and their codes.
struct SignalText {
    const char* text;
    int code;
};
// Code 27 has a keyword in kSignals but no text here, so it can be read from the module but not
// reached through NXP9SignalCodeOfText.
const SignalText kSignalTexts[] = {
    {"Black Burst", 0},
    {"Black Burst with Field REF", 1},
    {"Black Burst No Field REF", 2},
    {"Composite Sync", 3},
    {"Composite Blanking", 4},
    {"Subcarrier", 9},
    {"H Drive", 5},
    {"V Drive", 6},
    {"Field Reference", 7},
    {"Pal Pulse", 8},
    {"100% Color Bar", 28},
    {"75% Color Bar", 29},
    {"SMPTE Color Bar", 30},
    {"40% Flat Field", 31},
    {"Other 1", 12},
    {"Other 2", 13},
    {"100% Color Bar Over Red", 32},
    {"75% Color Bar Over Red", 33},
};

// The position is the standard code, in both directions: ReadOutput searches for the reply,
// SendOutput indexes by the code. kNXP9StandardOther (3) lies past the end because it has no
// keyword.
const char* const kStandardKeywords[] = {"NTSC", "PAL", "NTSC_NSU"};

// A reply that must be one of a table's keywords. Empty entries never match (an empty reply is
// a read that failed, not a keyword).
BOOL IsListed(const CString& reply, const CString (&table)[kNXP9AplEntries])
{
    if (reply.IsEmpty()) return FALSE;
    for (const CString& entry : table) {
        if (!entry.IsEmpty() && entry == reply) return TRUE;
    }
    return FALSE;
}

// The text between a reply's first double quote and the next one; FALSE without both.
BOOL QuotedText(const CString& reply, CString& text)
{
    const int open = reply.Find('"');
    if (open < 0) return FALSE;
    const int close = reply.Find('"', open + 1);
    if (close < 0) return FALSE;
    // For a reply of "CAM 1",0 the quotes are at 0 and 6, so five characters from position 1 are
    // taken. A pair of quotes with nothing between them is a valid empty text, not a failure.
    text = reply.Mid(open + 1, close - open - 1).Left(kNXP9IdTextMax);
    return TRUE;
}

// A text as one command line can carry it: no control characters, at most the module's length.
CString CommandLineText(const CString& text)
{
    CString clean;
    for (char c : text.str()) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, compare
        // below 0x20 and be dropped; this way they stay in the text.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        clean += c;
    }
    // The cut comes after the filtering, so dropped control characters do not use up any of the
    // permitted length.
    return clean.Left(kNXP9IdTextMax);
}

BOOL InRange(int output)
{
    return output >= 0 && output < kNXP9Outputs;
}
}  // namespace

const char* NXP9SignalKeyword(int code)
{
    for (const SignalEntry& entry : kSignals) {
        if (entry.code == code) return entry.keyword;
    }
    return kSignals[0].keyword;
}

int NXP9SignalCode(const CString& keyword)
{
    for (const SignalEntry& entry : kSignals) {
        if (keyword == entry.keyword) return entry.code;
    }
    // Zero is a real code (BB), so an unknown keyword needs a negative result; ReadOutput takes it
    // as a failed read.
    return -1;
}

int NXP9SignalCodeOfText(const CString& text)
{
    for (const SignalText& entry : kSignalTexts) {
        if (text == entry.text) return entry.code;
    }
    // This is also the code of "Black Burst", so a caller cannot tell an unknown text from that
    // choice.
    return 0;
}

int NXP9FirstNonAsciiIndex(const CString& text)
{
    const std::string& bytes = text.str();
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The cast matters here too: a signed char never reaches 0x80, and no byte would be found.
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return static_cast<int>(i);
    }
    return -1;
}

IMPLEMENT_DYNCREATE(CNXP9Doc, CModuleDoc)

CNXP9Doc::CNXP9Doc() : CModuleDoc("NXP9", IDS_APPLY_NXP9), m_folderIndex(0)
{
    // No flag is raised at the start, so only later edits count as changes. The ID mode needs its
    // own line because "disabled" is 1, and a zero would mean enabled.
    for (int k = 0; k < kNXP9Outputs; ++k) {
        m_standard[k] = m_signal[k] = m_lines[k] = 0;
        m_horizontal[k] = 0.0;
        m_idMode[k] = NXP9_ID_DISABLE;
        m_idX[k] = m_idY[k] = 0;
        m_blinkState[k] = 0;
        m_standardDirty[k] = m_reread[k] = m_signalDirty[k] = m_folderDirty[k] = FALSE;
        m_linesDirty[k] = m_horizontalDirty[k] = m_aplModeDirty[k] = m_aplPeriodDirty[k] = FALSE;
        m_idModeDirty[k] = m_idTextDirty[k] = m_idXDirty[k] = m_idYDirty[k] = FALSE;
    }
    // The first column is what the module sends and accepts, the second what the user sees; the
    // shared index ties them together. The tables have 16 places and only the first five are
    // filled here, the rest staying empty, which is why IsListed passes over empty entries.
    const char* modes[][2] = {{"APL_OFF", "APL OFF"},
                              {"APL_HIGH", "High APL"},
                              {"APL_LOW", "Low APL"},
                              {"APL_BOUNCE", "APL(Bounce)"},
                              {"BOUNCE", "Bounce"}};
    for (size_t i = 0; i < std::size(modes); ++i) {
        m_aplModeKeywords[i] = modes[i][0];
        m_aplModeLabels[i] = modes[i][1];
    }
    const char* periods[][2] = {{"0.5", "0.5 sec"}, {"1.0", "1.0 sec"}, {"1.5", "1.5 sec"}, {"2.0", "2.0 sec"}};
    for (size_t i = 0; i < std::size(periods); ++i) {
        m_aplPeriodKeywords[i] = periods[i][0];
        m_aplPeriodLabels[i] = periods[i][1];
    }
}

// ---- signal catalogue -------------------------------------------------------------------------
BOOL CNXP9Doc::ReadSignalCatalog(CMainFrame* link, CProgressCtrl* progress, int extraSteps, const CString& root)
{
    // The walker lives only for this call; what it finds is kept in m_catalog, which
    // ReadActiveSignal and SetSignalGroup look things up in later.
    CWJQB9 catalog;
    catalog.SetMainFrame(link);
    return catalog.ReadSignalCatalog(m_catalog, progress, extraSteps, root, kNXP9MaxGroups);
}

BOOL CNXP9Doc::ReadActiveSignal(CMainFrame* link)
{
    CString query, reply;
    query.Format("MMEM:SIGN:ACT? %d", m_slot);
    if (!link->Query(query, reply)) return FALSE;
    // Two quote characters are the module's answer when no signal is loaded. That gets its own
    // message, apart from a name that the catalogue does not contain.
    if (reply == "\"\"") {
        AfxMessageBox("Signal is not selected.\n\nCan not continue.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    int group = -1, folder = -1, file = -1;
    // Needs a catalogue that is already filled: the reply is turned into group, folder and file
    // positions by looking it up there.
    if (!CWJQB9::FindSignal(reply, m_catalog, group, folder, file)) {
        AfxMessageBox("Could not read signal name.\n\nCan not continue.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // Nothing is stored until the lookup has succeeded, so a failure leaves the previous location
    // and names as they were.
    m_standard[kNXP9SignalOutput] = group;
    m_folderIndex = folder;
    m_signal[kNXP9SignalOutput] = file;
    m_groupName = m_catalog.Group(group)->name;
    const CatalogFolder* found = m_catalog.Folder(group, folder);
    m_folderName = found->name;
    m_fileName = *found->DisplayName(file);
    return TRUE;
}

// ---- reading ----------------------------------------------------------------------------------
BOOL CNXP9Doc::ReadApl(CMainFrame* link)
{
    if (!SelectModule(link)) return FALSE;
    CString reply;
    // A reply outside the keyword table counts as a failed read, so m_aplMode does not take on a
    // keyword the table lacks. The mode is stored before the period is asked for, and stays stored
    // if that second query fails.
    if (!link->Query("OUTP3:APL:MOD?", reply) || !IsListed(reply, m_aplModeKeywords)) return FALSE;
    m_aplMode = reply;
    if (!link->Query("OUTP3:APL:PER?", reply) || !IsListed(reply, m_aplPeriodKeywords)) return FALSE;
    m_aplPeriod = reply;
    return TRUE;
}

BOOL CNXP9Doc::ReadIdText(CMainFrame* link)
{
    if (!SelectModule(link)) return FALSE;
    for (int k = kNXP9SignalOutput; k <= kNXP9BarsOutput; ++k) {
        const int n = k + 1;
        CString query, reply;
        query.Format("OUTP%d:OVER:BLINk:STAT?", n);
        if (!link->Query(query, reply) || (reply != "0" && reply != "1")) return FALSE;
        // Blink state and period have no flags of their own and are overwritten on every read.
        // They serve to work out the mode below.
        m_blinkState[k] = reply == "1" ? 1 : 0;
        query.Format("OUTP%d:OVER:BLINk:PER?", n);
        if (!link->Query(query, reply) || (reply != "0.5" && reply != "1.0")) return FALSE;
        m_blinkPeriod[k] = reply;
        query.Format("OUTP%d:TEXT:STAT?", n);
        if (!link->Query(query, reply) || (reply != "0" && reply != "1")) return FALSE;
        // Three replies make one mode. Text off gives "disabled" whatever the blink settings say;
        // text on with blink 0 gives "enabled"; text on with blink 1 and period 0.5 gives the fast
        // blink, with 1.0 the slow one.
        int mode = NXP9_ID_DISABLE;
        if (reply == "1") {
            if (m_blinkState[k] == 0) {
                mode = NXP9_ID_ENABLE;
            } else {
                mode = m_blinkPeriod[k] == "0.5" ? NXP9_ID_BLINK_FAST : NXP9_ID_BLINK_SLOW;
            }
        }
        // Edits that wait to be sent keep their values: a send re-reads these after another
        // output's standard, before this output's own items have gone out.
        if (!m_idModeDirty[k]) m_idMode[k] = mode;
        query.Format("OUTP%d:TEXT:DATA?", n);
        CString text;
        // A reply without two quotes ends the whole read, though what was stored for this output
        // and the one before it stays changed.
        if (!link->Query(query, reply) || !QuotedText(reply, text)) return FALSE;
        if (!m_idTextDirty[k]) m_idText[k] = text;
        query.Format("OUTP%d:TEXT:POS:HOR?", n);
        if (!link->Query(query, reply)) return FALSE;
        if (!m_idXDirty[k]) m_idX[k] = ReplyTruncated(reply);
        query.Format("OUTP%d:TEXT:POS:VERT?", n);
        if (!link->Query(query, reply)) return FALSE;
        if (!m_idYDirty[k]) m_idY[k] = ReplyTruncated(reply);
    }
    return TRUE;
}

BOOL CNXP9Doc::QueryTiming(CMainFrame* link, int output, int& lines, double& horizontal)
{
    CString query, reply;
    // Two questions go out on one line, the colon after the semicolon restarting at the root of
    // the command tree. Query delivers the first answer and NextField the second.
    query.Format("SENS%d:CORR:MDEL:VERT?;:SENS%d:CORR:MDEL:HOR?", output + 1, output + 1);
    if (!link->Query(query, reply)) return FALSE;
    // Must be converted before NextField, which puts the second answer into the same string.
    const int readLines = ReplyTruncated(reply);
    if (!link->NextField(reply)) return FALSE;
    // The caller's variables are written only once both answers are in, so a failure cannot leave
    // a new line count beside an old horizontal value.
    lines = readLines;
    horizontal = ReplyDouble(reply) * kMicro;
    return TRUE;
}

BOOL CNXP9Doc::ReadOutput(CMainFrame* link, int output)
{
    const int n = output + 1;
    CString query, reply;
    // The test signal output is left out because ReadActiveSignal has already put catalogue
    // indexes into its two members; asking here would replace them with codes of another meaning.
    if (output != kNXP9SignalOutput) {
        query.Format("OUTP%d:STAN?", n);
        if (!link->Query(query, reply)) return FALSE;
        int standard = kNXP9StandardOther;
        for (int code = 0; code < static_cast<int>(std::size(kStandardKeywords)); ++code) {
            if (reply == kStandardKeywords[code]) standard = code;
        }
        m_standard[output] = standard;
        // A reply that is no standard is tried as a signal keyword. SUBCARRIER gives standard 3
        // and signal 9 without a second query, while PAL gives standard 1 and the signal is then
        // asked for separately.
        if (standard == kNXP9StandardOther) {
            m_signal[output] = NXP9SignalCode(reply);
            if (m_signal[output] < 0) return FALSE;
        } else {
            query.Format("OUTP%d:SIGN?", n);
            if (!link->Query(query, reply)) return FALSE;
            m_signal[output] = NXP9SignalCode(reply);
            if (m_signal[output] < 0) return FALSE;
        }
    }
    return QueryTiming(link, output, m_lines[output], m_horizontal[output]);
}

BOOL CNXP9Doc::ReadFromInstrument()
{
    CModuleTransfer progress(TransferText("Reading"), kReadKeptSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    // The bar is passed on only when its window exists; otherwise a null pointer tells the code
    // below to leave it alone.
    CProgressCtrl* bar = progress.Progress().Bar().GetSafeHwnd() ? &progress.Progress().Bar() : nullptr;

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    if (!ReadSignalCatalog(link, bar, kReadKeptSteps, kSignalRoot)) {
        AfxMessageBox("Could not read 'signal directory' correctry!\n\nCan not continue.", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (bar) {
        int lower = 0, upper = 0;
        bar->GetRange(lower, upper);
        // Puts the bar where the remaining steps begin, however far the walk moved it: with an
        // upper limit of 100 it continues from 85.
        bar->SetPos(upper - kReadKeptSteps);
    }

    // Has to follow the catalogue walk, since the loaded signal is searched for in its result.
    if (!ReadActiveSignal(link)) return FALSE;
    progress.Step();
    if (!ReadApl(link)) return FALSE;
    progress.Step();
    if (!ReadIdText(link)) return FALSE;

    for (int k = 0; k < kNXP9Outputs; ++k) {
        if (!ReadOutput(link, k)) return FALSE;
        progress.Step();
        progress.Step();
        progress.Step();
    }
    return TRUE;
}

// ---- partial re-reads -------------------------------------------------------------------------
BOOL CNXP9Doc::ReadOutputTiming(int output, int* lines, double* horizontal)
{
    if (!InRange(output)) return FALSE;
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return FALSE;
    // Read into locals first, so that a value with a raised flag can be kept. If only the line
    // count waits to be sent, the caller gets the edited lines together with the module's
    // horizontal value.
    int readLines = 0;
    double readHorizontal = 0.0;
    if (!QueryTiming(link, output, readLines, readHorizontal)) return FALSE;
    if (!m_linesDirty[output]) m_lines[output] = readLines;
    if (!m_horizontalDirty[output]) m_horizontal[output] = readHorizontal;
    if (lines) *lines = m_lines[output];
    if (horizontal) *horizontal = m_horizontal[output];
    return TRUE;
}

BOOL CNXP9Doc::TakeReread(int output)
{
    if (!InRange(output) || !m_reread[output]) return FALSE;
    // Taking the flag also clears it, so a second call returns FALSE until another send raises it.
    m_reread[output] = FALSE;
    return TRUE;
}

// ---- sending ----------------------------------------------------------------------------------
BOOL CNXP9Doc::SendOutput(CMainFrame* link, int k, CModuleTransfer& progress, BOOL& post, BOOL& carried)
{
    const int n = k + 1;
    const bool idOutput = k == kNXP9SignalOutput || k == kNXP9BarsOutput;
    CString command;
    carried = FALSE;

    // The test signal output's "standard" and "signal" are one load of the chosen file; it
    // goes out once even when both changed, and not at all while a name is missing (a group
    // without signal sets, a set without files): the choice then waits, its flags raised.
    BOOL loaded = FALSE;
    // Returns 1 when the line went out, 0 when the names do not make up a load line, and -1 when
    // the link failed. Only -1 ends the send; 0 leaves the flags raised and goes on.
    auto load = [&]() -> int {
        CString line;
        if (!CWJQB9::SignalLoadLine(m_slot, m_groupName, m_folderName, m_fileName, line)) return 0;
        if (!link->SendLine(line)) return -1;
        loaded = TRUE;
        return 1;
    };

    BOOL standardSent = FALSE;
    if (m_standardDirty[k]) {
        int sent = 1;
        if (k == kNXP9SignalOutput) {
            sent = load();
        } else {
            const int code = m_standard[k];
            command.Format("OUTP%d:STAN %s", n,
                           code >= 0 && code < static_cast<int>(std::size(kStandardKeywords)) ? kStandardKeywords[code]
                                                                                              : "");
            if (!link->SendLine(command)) return FALSE;
        }
        if (sent < 0) return FALSE;
        if (sent > 0) {
            m_reread[k] = TRUE;
            // Dropped only after the line has gone out, so a send that stops earlier tries this
            // item again at the next Apply.
            m_standardDirty[k] = FALSE;
            post = carried = standardSent = TRUE;
        }
    }
    progress.Step();

    // On the black and bars outputs a new standard is followed by the signal even if that was not
    // edited, so the module gets the document's signal under the new standard.
    if ((k != kNXP9SignalOutput && standardSent) || m_signalDirty[k]) {
        int sent = 1;
        if (k == kNXP9SignalOutput) {
            // When the standard's branch has already loaded the file, `sent` keeps its 1: no
            // second line goes out, yet the signal's flag is cleared below.
            if (!loaded) sent = load();
        } else {
            command.Format("OUTP%d:SIGN %s", n, NXP9SignalKeyword(m_signal[k]));
            if (!link->SendLine(command)) return FALSE;
        }
        if (sent < 0) return FALSE;
        if (sent > 0) {
            m_signalDirty[k] = FALSE;
            post = carried = TRUE;
        }
    }
    progress.Step();

    if (!SendSetting(*link, m_linesDirty[k], "SENS%d:CORR:MDEL:VERT %d.0", n, m_lines[k])) return FALSE;
    progress.Step();
    // Back from seconds to the module's unit: 0.0000015 goes out as 1.50000000.
    if (!SendSetting(*link, m_horizontalDirty[k], "SENS%d:CORR:MDEL:HOR %.8f", n, m_horizontal[k] / kMicro))
        return FALSE;
    progress.Step();

    if (k == kNXP9SignalOutput) {
        // The flag is looked at before the call, while it still tells whether an edit is waiting.
        if (m_aplModeDirty[k]) post = TRUE;
        if (!SendSetting(*link, m_aplModeDirty[k], "OUTP%d:APL:MOD %s", n, m_aplMode.GetString())) return FALSE;
    }
    progress.Step();
    if (k == kNXP9SignalOutput) {
        if (m_aplPeriodDirty[k]) post = TRUE;
        if (!SendSetting(*link, m_aplPeriodDirty[k], "OUTP%d:APL:PER %s", n, m_aplPeriod.GetString())) return FALSE;
    }
    progress.Step();

    if (idOutput) {
        if (m_idModeDirty[k]) {
            const int mode = m_idMode[k];
            // Fast blink sends text on, period 0.5, then blink on, so the period is set before
            // blinking starts. "Enabled" sends text on and blink off without touching the period,
            // and "disabled" sends only text off.
            command.Format("OUTP%d:TEXT:STAT %d", n, mode == NXP9_ID_DISABLE ? 0 : 1);
            if (!link->SendLine(command)) return FALSE;
            if (mode == NXP9_ID_BLINK_FAST || mode == NXP9_ID_BLINK_SLOW) {
                command.Format("OUTP%d:OVER:BLIN:PER %s", n, mode == NXP9_ID_BLINK_FAST ? "0.5" : "1.0");
                if (!link->SendLine(command)) return FALSE;
            }
            if (mode != NXP9_ID_DISABLE) {
                command.Format("OUTP%d:OVER:BLIN:STAT %d", n, mode == NXP9_ID_ENABLE ? 0 : 1);
                if (!link->SendLine(command)) return FALSE;
            }
            // Cleared after the last of these lines; if one fails, the next send repeats the whole
            // sequence.
            m_idModeDirty[k] = FALSE;
            post = TRUE;
        }
        progress.Step();
        if (m_idTextDirty[k]) post = TRUE;
        // Filtered again although SetIdText already does so, because m_idText is public and can be
        // written without the setter. The temporary string lives until the call returns, so its
        // pointer stays valid throughout.
        if (!SendSetting(*link, m_idTextDirty[k], "OUTP%d:TEXT:DATA \"%s\"", n, CommandLineText(m_idText[k]).GetString()))
            return FALSE;
        progress.Step();
        if (m_idXDirty[k]) post = TRUE;
        if (!SendSetting(*link, m_idXDirty[k], "OUTP%d:TEXT:POS:HOR %d", n, m_idX[k])) return FALSE;
        progress.Step();
        if (m_idYDirty[k]) post = TRUE;
        if (!SendSetting(*link, m_idYDirty[k], "OUTP%d:TEXT:POS:vert %d", n, m_idY[k])) return FALSE;
        progress.Step();
        // The module keeps the ID text settings only when told to.
        command.Format("OUTP%d:TEXT:SAV", n);
        // Goes out for the test signal and bars outputs on each send that gets this far, even when
        // no ID setting was edited.
        if (!link->SendLine(command)) return FALSE;
        progress.Step();
    } else {
        // Stands in for the five ID items, so the bar moves equally far for each output.
        for (int item = 0; item < 5; ++item) progress.Step();
    }
    return TRUE;
}

BOOL CNXP9Doc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    // A standard, signal, APL or ID text went out: the mainframe's frame resets follow them.
    BOOL post = FALSE;

    if (!SelectModule(link)) return FALSE;
    progress.Step();
    for (int k = 0; k < kNXP9Outputs; ++k) {
        // Starts afresh for each output, so the ID texts are read back only after an output whose
        // own standard or signal went out.
        BOOL carried = FALSE;
        if (!SendOutput(link, k, progress, post, carried)) return FALSE;
        // A new standard or signal resets the module's ID texts: show what it holds now.
        if (carried && !ReadIdText(link)) return FALSE;
    }

    // One check covers all the lines sent above. If it fails, the mainframe is not notified and
    // FinishSend is not reached.
    if (!CompletionCheck(link, CompletionRecheck::AfterError)) return FALSE;
    progress.Step();
    progress.Step();
    // Posted rather than sent, so the mainframe handles it from its message queue and not in the
    // middle of this call.
    if (post) link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    FinishSend(link);
    return TRUE;
}

// ---- setters ----------------------------------------------------------------------------------
void CNXP9Doc::SetOutputStandard(int output, int code)
{
    StoreSetting(*this, m_standard, m_standardDirty, output, code, kNXP9HintStandard);
}

void CNXP9Doc::SetOutputSignal(int output, int code)
{
    StoreSetting(*this, m_signal, m_signalDirty, output, code, kNXP9HintSignal);
}

void CNXP9Doc::SetBarsStandard(int output, int code)
{
    // Writes the same array and flag as SetOutputStandard; only the hint differs, so a bars edit
    // is not announced as a change of a black output's standard.
    StoreSetting(*this, m_standard, m_standardDirty, output, code, kNXP9HintOther);
}

void CNXP9Doc::SetBarsSignal(int output, int code)
{
    StoreSetting(*this, m_signal, m_signalDirty, output, code, kNXP9HintOther);
}

void CNXP9Doc::SetOutputLines(int output, int lines)
{
    StoreSetting(*this, m_lines, m_linesDirty, output, lines, kNXP9HintLines);
}

void CNXP9Doc::SetOutputHorizontal(int output, double seconds)
{
    StoreSetting(*this, m_horizontal, m_horizontalDirty, output, seconds, kNXP9HintHorizontal);
}

// The catalogue members are single values of output 3: the output index only names the flag.
void CNXP9Doc::SetSignalGroup(int output, int group)
{
    const SignalCatalogGroup* chosen = m_catalog.Group(group);
    if (!InRange(output) || !chosen) return;
    // Set before StoreSetting, so that the name already matches the group when the setting is
    // stored with its hint.
    m_groupName = chosen->name;
    StoreSetting(*this, m_standard[kNXP9SignalOutput], m_standardDirty[output], group, kNXP9HintSignal);
}

void CNXP9Doc::SetSignalFolder(int output, const CString& name)
{
    if (!InRange(output)) return;
    // The name reaches the module as part of the load line, which goes out when the group's or the
    // file's flag is raised.
    StoreSetting(*this, m_folderName, m_folderDirty[output], name, kNXP9HintFolder);
}

void CNXP9Doc::SetSignalFile(int output, const CString& name)
{
    if (!InRange(output)) return;
    // Only the name changes; m_signal keeps the index that ReadActiveSignal found. A load is built
    // from the names and does not need it.
    StoreSetting(*this, m_fileName, m_signalDirty[output], name, kNXP9HintSignal);
}

void CNXP9Doc::SetAplMode(int output, const CString& keyword)
{
    if (!InRange(output)) return;
    // The mode is a single value, but SendOutput looks at the APL flags of kNXP9SignalOutput only,
    // so an edit stored under another index would not be sent.
    StoreSetting(*this, m_aplMode, m_aplModeDirty[output], keyword, kNXP9HintOther);
}

void CNXP9Doc::SetAplPeriod(int output, const CString& keyword)
{
    if (!InRange(output)) return;
    StoreSetting(*this, m_aplPeriod, m_aplPeriodDirty[output], keyword, kNXP9HintOther);
}

void CNXP9Doc::SetIdMode(int output, int mode)
{
    // SendOutput reads the ID flags of outputs 3 and 4 only; this holds for the text and both
    // positions too.
    StoreSetting(*this, m_idMode, m_idModeDirty, output, mode, kNXP9HintOther);
}

void CNXP9Doc::SetIdText(int output, const CString& text)
{
    // Cleaned before it is stored, so the document holds the same text that the command line will
    // carry.
    StoreSetting(*this, m_idText, m_idTextDirty, output, CommandLineText(text), kNXP9HintOther);
}

void CNXP9Doc::SetIdX(int output, int percent)
{
    StoreSetting(*this, m_idX, m_idXDirty, output, percent, kNXP9HintOther);
}

void CNXP9Doc::SetIdY(int output, int percent)
{
    StoreSetting(*this, m_idY, m_idYDirty, output, percent, kNXP9HintOther);
}
