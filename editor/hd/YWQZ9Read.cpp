// Reading the YWQZ9's settings and status from the instrument.
//
// Every reply is cut from left to right at its separators; a separator that is missing ends the
// parse there and the members after that point keep what they had, so a short or broken reply
// never makes the read look beyond its end.
#include <cstdlib>
#include <string_view>

#include "editor/hd/YWQZ9Doc.h"
#include "editor/shell/FileCatalog.h"
#include "editor/shell/MainFrm.h"

namespace {
constexpr int kReadSteps = 24;
// Matches the three Step() calls in ReadStatus, so a stage added there has to raise it too.
constexpr int kStatusSteps = 3;

// The unread rest of a reply, taken field by field (the reply itself is only read).
class ReplyFields {
public:
    // Just a reference to the reply is kept: the caller's string has to outlive this object and
    // stay unchanged while fields are being taken.
    explicit ReplyFields(const CString& reply) : m_reply(reply) {}
    // Refuses a temporary reply, whose text would be gone as soon as the declaration ended.
    explicit ReplyFields(CString&&) = delete;
    // Drops everything up to and including the next `c`; FALSE (nothing dropped) without one.
    BOOL SkipPast(char c)
    {
        const int at = m_reply.Find(c, m_at);
        if (at < 0) return FALSE;
        m_at = at + 1;
        return TRUE;
    }
    // The text before the next `sep` into `field`, and the rest after it; FALSE without one.
    BOOL Take(char sep, CString& field)
    {
        const int at = m_reply.Find(sep, m_at);
        if (at < 0) return FALSE;
        // Two separators side by side give an empty field that still counts as taken: with "7,,9"
        // the second call copies 0 characters from position 2 and moves m_at to 3.
        field.str().assign(m_reply.str(), static_cast<size_t>(m_at), static_cast<size_t>(at - m_at));
        m_at = at + 1;
        return TRUE;
    }
    // The same without a copy: the field's characters stay in the reply, so a number conversion
    // of field.data() reads the field and stops at its separator.
    BOOL Take(char sep, std::string_view& field)
    {
        const int at = m_reply.Find(sep, m_at);
        if (at < 0) return FALSE;
        // The view points into the reply, so it has to be converted or copied before another query
        // refills that string.
        field = std::string_view(m_reply.str()).substr(static_cast<size_t>(m_at), static_cast<size_t>(at - m_at));
        m_at = at + 1;
        return TRUE;
    }
    std::string_view Rest() const { return std::string_view(m_reply.str()).substr(static_cast<size_t>(m_at)); }

private:
    const CString& m_reply;
    int m_at = 0;
};

// strtol accepts an optional 0x and stops at the first character that is no hex digit, here the
// separator: "2F1," gives 753. A field without digits gives 0.
int HexField(const char* text)
{
    return static_cast<int>(std::strtol(text, nullptr, 16));
}

// The text between the first two double quotes (empty without them).
CString Quoted(const CString& reply)
{
    // For the reply "Bars",1 with its quotes this gives Bars; with an opening quote but no closing
    // one the result is empty, not the unfinished text.
    ReplyFields fields(reply);
    CString inner;
    if (!fields.SkipPast('"') || !fields.Take('"', inner)) return CString();
    return inner;
}

void Box(const char* text)
{
    AfxMessageBox(text, MB_OK);
}
}  // namespace

// The path carries the module's slot number instead of a file name, so the base class only resets
// the document and no file is opened. A null path counts as an empty one.
BOOL CYWQZ9Doc::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!CDocument::OnNewDocument()) return FALSE;
    CWaitCursor wait;
    m_slot = AfxAtoi(lpszPathName ? lpszPathName : "");
    CLinkExchange read(ModuleLink(), CMainFrame::Exchange::Read);
    // A failed status read refuses the document, whereas a failed settings read further down just
    // shows a box and still opens the window.
    if (!ReadStatus(0)) return FALSE;
    if (ReadFromInstrument() && !read.Failed()) {
        UpdateAllViews(nullptr, kHintWholeDocument);
    } else {
        Box("Please check the RK950 network connection.The Mirvane has encountered an error in connecting to the "
            "instrument");
    }
    // The window opens with whatever the read left.
    return TRUE;
}

// The readers call this before their first query, so that the queries go to this document's
// module; a FALSE means the user has already been told.
BOOL CYWQZ9Doc::SelectOrReport(CMainFrame* link)
{
    if (SelectModule(link)) return TRUE;
    Box("Failed INST:SEL");
    return FALSE;
}

// Reads the settings in a fixed order, because several replies can only be decoded with members
// set by earlier ones. The first query that fails ends it with FALSE, and members not yet reached
// keep their values. ReadAudio, ReadAnc, ReadAncPayload and ReadTimecode return nothing, so their
// failures do not stop the read.
BOOL CYWQZ9Doc::ReadFromInstrument()
{
    CModuleTransfer progress(TransferText("Reading"), kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    m_zoneplate = ZoneplateParams();
    progress.Step();
    if (!SelectOrReport(link)) return FALSE;
    progress.Step();

    CString reply;
    // One query and its box; FALSE when it could not be sent.
    auto ask = [&](const char* query, const char* failure) {
        if (link->Query(query, reply)) return TRUE;
        if (failure) Box(failure);
        return FALSE;
    };

    if (!ask("OUTP:TRI?", "OUTP:TRI?")) return FALSE;
    m_trigger = YWQZ9TriggerIndex(reply);
    progress.Step();
    if (!ask("OUTP1:SYNT:STATE?", "Failed OUTP1:SYNT:STATE?")) return FALSE;
    // Any answer other than GEN counts as converter (1), an unexpected one included.
    m_operation = reply == "GEN" ? 0 : 1;
    progress.Step();
    if (!ask("OUTP1:VPID:STAT?", "Failed OUTP1:VPID:STAT?")) return FALSE;
    m_payloadIdEnable = reply == "0" ? 0 : 1;
    progress.Step();
    if (!ask("OUTP1:MOD?", "OUTP1:MOD?")) return FALSE;
    // Has to come before the format and the sample structure, which are both looked up for this
    // mode.
    m_mode = YWQZ9ModeIndex(reply);
    progress.Step();
    if (!ask("OUTP1:STAN?", "Failed OUTP1:STAN?")) return FALSE;
    m_format = YWQZ9FormatIndex(m_mode, reply);
    progress.Step();
    if (!ask("OUTP1:SAMP?", "Failed OUTP1:SAMP?")) return FALSE;
    m_sampleStructure = YWQZ9SampleStructureIndex(m_mode, reply);
    progress.Step();
    if (!ask("OUTP1:SYNT:SIGN:LIST?", "Failed OUTP1:SYNT:SIGN:LIST?")) return FALSE;
    // Sets m_lastListSignal and fills m_signalNames, which the signal lookup just below depends
    // on.
    StoreSignalList(reply);
    progress.Step();
    if (!ask("OUTP1:SYNT:SIGN?", "Failed OUTP1:SYNT:SIGN?")) return FALSE;
    const int kind = YWQZ9ZoneplateKind(reply);
    if (kind >= 0) {
        // Zoneplates are numbered straight after the listed signals: with m_lastListSignal 9, kind
        // 2 becomes signal 12.
        m_signal = m_lastListSignal + 1 + kind;
    } else {
        if (!ask("OUTP1:SYNT:SIGN:LOAD?", "Failed OUTP1:SYNT:SIGN:LOAD?")) return FALSE;
        // A signal that is no zoneplate is found by the quoted name of what is loaded; an unknown
        // name selects signal 0.
        m_signal = FindSignal(Quoted(reply));
    }
    // Undoes the numbering above: signal 12 after last list entry 9 gives zoneplate 2. A listed
    // signal gives a negative index, such as -6 for signal 4, which marks that no zoneplate is
    // selected.
    m_zoneplateIndex = m_signal - m_lastListSignal - 1;
    progress.Step();

    if (!ask("SENS1:CORR:MDEL:VERT?;HOR?", nullptr)) return FALSE;
    m_verticalDelay = ReplyTruncated(reply);
    // The second answer of the double query replaces the first in `reply`, so the vertical delay
    // is stored beforehand. The factor turns 2500000 into 2.5; without a second answer the old
    // delay stays.
    if (link->NextField(reply)) m_horizontalDelay = ReplyDouble(reply) * 0.000001;
    progress.Step();
    if (!ask("OUTP1:BLAC?", "OUTP:BLAC?")) return FALSE;
    m_black = reply == "0" ? 0 : 1;
    progress.Step();
    if (!ask("OUTP1:ALPH?", "OUTP:ALPH?")) return FALSE;
    m_alpha = YWQZ9AlphaIndex(reply);
    progress.Step();
    if (!ask("OUTP1:DHD?", "OUTP:DHD?")) return FALSE;
    m_dualHdContent = YWQZ9DualHdIndex(reply);
    progress.Step();
    if (!ask("SENS1:CORR:MDEL:REL?", "SENS1:CORR:MDEL:REL?")) return FALSE;
    m_timingReference = reply == "ANAL" ? 0 : 1;
    progress.Step();

    {
        CWJQB9 catalog;
        catalog.SetMainFrame(link);
        MovingPicture moving;
        if (!catalog.QueryMovingPicture(moving)) return FALSE;
        m_moveHorizontal = moving.horizontal;
        m_moveVertical = moving.vertical;
        m_movePeriod = moving.period;
        m_moveRandom = moving.random;
    }
    progress.Step();

    // Defaults go in before ReadAudio, so that groups and channels a short reply does not reach
    // show these instead of old values. The channel's origin is not reset and keeps its former
    // text.
    for (YWQZ9AudioGroup& group : m_audio) {
        group.state = 0;
        group.sampling = 0;
        for (YWQZ9AudioChannel& channel : group.channel) {
            channel.amplitude = -20;
            channel.frequency = 1000.0;
            channel.click = 0;
            channel.mode = 0;
        }
    }
    ReadAudio();
    progress.Step();

    if (!ask("OUTP1:VID:Y:STAT?;:OUTP1:VID:PB:STAT?;:OUTP1:VID:PR:STAT?;:OUTP1:VID:AVT:STAT?;:OUTP1:VID:EFILter:"
             "STAT?",
             nullptr)) {
        return FALSE;
    }
    {
        int* const fields[] = {&m_videoY, &m_videoPb, &m_videoPr, &m_avTiming, &m_edgeFilter};
        for (int i = 0; i < 5; ++i) {
            // The first value is already in `reply` after the query, so NextField is called just
            // for the other four. When one is missing, it and those after it keep their old
            // values.
            if (i > 0 && !link->NextField(reply)) break;
            *fields[i] = ReplyInt(reply);
        }
    }
    progress.Step();

    ReadAnc();
    ReadAncPayload();
    progress.Step();
    m_nav9Present = link->m_bNAV9Present;
    ReadTimecode();
    progress.Step();
    if (!ask("OUTP1:TIMEC:OFFS?", "OUTP1:TIMEC:OFFS?")) return FALSE;
    CopyCommandText(m_timecodeOffset, kYWQZ9TextSize, reply);
    progress.Step();
    return TRUE;
}

void CYWQZ9Doc::StoreSignalList(const CString& reply)
{
    // A reply of "Bars;1;Ramp;2;" in quotes stores Bars and Ramp, leaves i at 2 and
    // m_lastListSignal at 1, and puts the zoneplate names from index 2 on.
    ReplyFields fields(reply);
    int i = 0;
    if (fields.SkipPast('"')) {
        // Two ';'-ended fields per signal, the name first; the walk ends at the closing quote or
        // when no further name is ended by a ';'.
        CString name;
        while (i < kYWQZ9MaxListSignals && fields.Rest() != "\"") {
            if (!fields.Take(';', name)) break;
            CopyCommandText(m_signalNames[i], kYWQZ9TextSize, name);
            // Counted before the second field is taken, so a name whose second field is cut off
            // still belongs to the list.
            ++i;
            CString unused;
            if (!fields.Take(';', unused)) break;
        }
    }
    // Becomes -1 for an empty list, and the zoneplates then start at index 0.
    m_lastListSignal = i - 1;
    for (int k = 0; k < kYWQZ9Zoneplates; ++k) {
        // m_signalNames needs room for kYWQZ9MaxListSignals names plus kYWQZ9Zoneplates, since a
        // full list is followed by all the zoneplates.
        CopyCommandText(m_signalNames[i + k], kYWQZ9TextSize, YWQZ9ZoneplateName(k));
    }
}

int CYWQZ9Doc::FindSignal(const CString& name) const
{
    // Searches the listed names and the zoneplate names behind them; with equal names the lowest
    // index wins. The 0 for an unknown name cannot be told from a match on the first signal.
    for (int i = 0; i <= m_lastListSignal + kYWQZ9Zoneplates; ++i) {
        if (name == m_signalNames[i]) return i;
    }
    return 0;
}

// Walks one long quoted reply: per group a label ended by a colon, then state and sampling, then
// five fields for each channel, all ended by commas. The caller sets the defaults, because this
// method leaves whatever it does not reach untouched.
void CYWQZ9Doc::ReadAudio()
{
    CMainFrame* link = ModuleLink();
    if (!link || !SelectOrReport(link)) return;
    CString reply;
    if (!link->Query("OUTP1:EAUD:DAT?", reply)) {
        Box("OUTP1:EAUD:DAT?");
        return;
    }
    ReplyFields fields(reply);
    if (!fields.SkipPast('"')) return;
    std::string_view f;
    for (YWQZ9AudioGroup& group : m_audio) {
        if (!fields.SkipPast(':')) return;  // the group's label
        if (!fields.Take(',', f)) return;
        group.state = ReplyInt(f.data());
        if (!fields.Take(',', f)) return;
        group.sampling = ReplyInt(f.data());
        for (YWQZ9AudioChannel& channel : group.channel) {
            if (!fields.Take(',', f)) return;
            channel.frequency = ReplyDouble(f.data());
            if (!fields.Take(',', f)) return;
            channel.amplitude = ReplyTruncated(f.data());
            if (!fields.Take(',', f)) return;
            channel.click = ReplyTruncated(f.data());
            if (!fields.Take(',', f)) return;
            channel.mode = ReplyTruncated(f.data());
            if (!fields.Take(',', f)) return;
            CopyCommandText(channel.origin, kYWQZ9OriginSize, f);
        }
    }
}

void CYWQZ9Doc::ReadAnc()
{
    CMainFrame* link = ModuleLink();
    if (!link) return;
    // These defaults are set before the module is selected, so they also stand when the selection
    // or the query fails. m_ancField is not among them and keeps its value unless the reply is
    // complete.
    m_ancLine[0] = m_ancLine[1] = 9;
    m_ancSample = 1928;
    m_ancVideoChannel = m_ancLocation = m_ancParity = m_ancOutputMode = 0;
    m_ancDid = 1;
    m_ancSdid = m_ancChecksum = m_ancChecksumAuto = 0;
    if (!SelectOrReport(link)) return;
    CString reply;
    if (!link->Query("OUTP1:ANC:DAT?", reply)) {
        Box("OUTP1:ANC:DAT?");
        return;
    }
    ReplyFields fields(reply);
    if (!fields.SkipPast('"')) return;
    // The table follows the order of the fields in the reply, so a row moved here would put values
    // into the wrong members. DID, SDID and checksum arrive in hex: "10" is stored as 16 there,
    // but as 10 for a line.
    const struct {
        int* member;
        bool hex;
    } order[] = {{&m_ancLine[0], false}, {&m_ancLine[1], false},   {&m_ancSample, false}, {&m_ancVideoChannel, false},
                 {&m_ancLocation, false}, {&m_ancParity, false},    {&m_ancOutputMode, false}, {&m_ancDid, true},
                 {&m_ancSdid, true},      {&m_ancChecksum, true},   {&m_ancChecksumAuto, false}};
    std::string_view f;
    for (const auto& field : order) {
        if (!fields.Take(',', f)) return;
        *field.member = field.hex ? HexField(f.data()) : ReplyInt(f.data());
    }
    // The last field ends at the closing quote instead of a comma, so it is taken outside the
    // loop.
    if (fields.Take('"', f)) m_ancField = ReplyInt(f.data());
}

void CYWQZ9Doc::ReadAncPayload()
{
    CMainFrame* link = ModuleLink();
    if (!link || !SelectOrReport(link)) return;
    CString reply;
    if (!link->Query("OUTP1:ANC:DC?", reply)) {
        Box("OUTP1:ANC:DC?");
        return;
    }
    m_ancDataCount = ReplyInt(reply);
    // Words beyond the count, or missing from the reply, are left at 0x200. This runs only after
    // the count has been read, so a failed count query leaves the old words.
    for (int& word : m_ancWords) word = 0x200;
    if (!link->Query("OUTP1:ANC:UDW:PAYL?", reply)) {
        Box("OUTP1:ANC:UDW:PAYL?");
        return;
    }
    ReplyFields fields(reply);
    if (!fields.SkipPast('"')) return;
    // Keeps the loop within 255 words whatever count the instrument reports: 5 fills words 0 to 4,
    // and 256 fills none. m_ancDataCount itself keeps the unmasked number.
    const int n = m_ancDataCount & 0xFF;
    std::string_view f;
    for (int i = 0; i < n; ++i) {
        if (!fields.Take(',', f)) return;
        m_ancWords[i] = HexField(f.data());
    }
}

void CYWQZ9Doc::ReadTimecode()
{
    CMainFrame* link = ModuleLink();
    if (!link) return;
    // Reset ahead of the selection, so a failed read shows these four as 0; the initial time keeps
    // its former text until a complete reply arrives.
    m_timecodeSource = m_ltcEnable = m_atcVitcEnable = m_dropFrame = 0;
    if (!SelectOrReport(link)) return;
    CString reply;
    if (!link->Query("OUTP1:TIMEC:DAT?", reply)) {
        Box("OUTP1:TIMEC:DAT?");
        return;
    }
    ReplyFields fields(reply);
    if (!fields.SkipPast('"')) return;
    int* const order[] = {&m_timecodeSource, &m_ltcEnable, &m_atcVitcEnable, &m_dropFrame};
    std::string_view f;
    for (int* member : order) {
        if (!fields.Take(',', f)) return;
        *member = ReplyInt(f.data());
    }
    if (fields.Take('"', f)) CopyCommandText(m_timecodeInit, kYWQZ9TextSize, f);
}

void CYWQZ9Doc::ParseZoneplateData(const CString& reply, ZoneplateParams& zoneplate)
{
    ReplyFields fields(reply);
    if (!fields.SkipPast('"')) return;
    std::string_view f;
    // The values come first and the five integer states after them, each ended by a comma, the
    // last one too. A short reply leaves the remaining members as the caller passed them.
    for (double& value : zoneplate.value) {
        if (!fields.Take(',', f)) return;
        value = ReplyDouble(f.data());
    }
    int* const states[] = {&zoneplate.yState, &zoneplate.pbState, &zoneplate.prState, &zoneplate.waveform,
                           &zoneplate.timeReset};
    for (int* state : states) {
        if (!fields.Take(',', f)) return;
        *state = ReplyInt(f.data());
    }
}

// ---- status ------------------------------------------------------------------------------------------
int CYWQZ9Doc::ParseStatusField(const CString& reply, char* text, int withInput)
{
    // Returns 1 with `text` filled, 0 with `text` untouched for a malformed reply, and -1 when
    // input was asked for but there is none. From "a:b:c:d" in quotes the result is d with
    // `withInput` and c:d without it.
    ReplyFields fields(reply);
    if (!fields.SkipPast('"') || !fields.SkipPast(':') || !fields.SkipPast(':')) return 0;
    if (withInput && !fields.SkipPast(':')) {
        CopyCommandText(text, kYWQZ9TextSize, "No Input Signal");
        return -1;
    }
    CString value;
    if (!fields.Take('"', value)) return 0;
    CopyCommandText(text, kYWQZ9TextSize, value);
    return 1;
}

namespace {
// Four blanks before `marker` when it stands after the field's first character.
CString SpaceBefore(CString field, const char* marker)
{
    const int at = field.Find(marker);
    // "0YANC 3" becomes "0    YANC 3"; a field that begins with the marker or lacks it comes back
    // unchanged.
    if (at > 0) field.Insert(at, "    ");
    return field;
}
}  // namespace

BOOL CYWQZ9Doc::ReadStatus(int isUpdate)
{
    CModuleTransfer progress(TransferText(isUpdate == 1 ? "Updating" : "Reading", "Status"), kStatusSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    if (!SelectOrReport(link)) return FALSE;
    // Cleared before the first query, so a read that breaks off leaves blank texts rather than
    // those of the previous status.
    for (auto& text : m_diagText) text[0] = '\0';
    m_operationText[0] = m_inputStatusText[0] = m_standardText[0] = '\0';

    CString reply;
    if (!link->Query("DIAG:DAT?", reply)) {
        Box("DIAG:DAT?");
        return FALSE;
    }
    ReplyFields fields(reply);
    if (!fields.SkipPast('"')) return FALSE;
    CString field[6];
    for (CString& f : field) {
        // The six fields are collected before any is stored, so an incomplete reply fails with all
        // diagnostic texts still blank.
        if (!fields.Take(',', f)) return FALSE;
    }
    field[2].Replace("Jit", "Jitter");
    field[2].Replace("Unlk", "Unlock");
    field[3].Replace("Unlk", "Unlock");
    field[4] = SpaceBefore(field[4], "YANC");
    field[5] = SpaceBefore(field[5], "CANC");
    for (int i = 0; i < 6; ++i) CopyCommandText(m_diagText[i], kYWQZ9TextSize, field[i]);

    // The voltage monitors: split at their labels, the last one ends at the closing quote.
    CString rest = fields.Rest();
    const int quote = rest.Find('"');
    if (quote >= 0) rest = rest.Left(quote);
    const char* const labels[] = {"+3.3V", "+1.5V", "+1.8V"};
    // Each label ends the monitor before it and begins the next. In "A+3.3V B+1.5V C+1.8V D", text
    // 6 gets A, 7 gets "+3.3V B", 8 gets "+1.5V C", and "+1.8V D" is left for text 9. Without
    // +3.3V, text 6 stays empty and text 7 takes everything before +1.5V.
    for (int i = 0; i < 3; ++i) {
        const int at = rest.Find(labels[i]);
        if (at <= 0) continue;  // missing, or at the very start: its text stays empty
        CopyCommandText(m_diagText[6 + i], kYWQZ9TextSize, rest.Left(at));
        rest = rest.Mid(at);
    }
    CopyCommandText(m_diagText[9], kYWQZ9TextSize, rest);
    progress.Step();

    if (!link->Query("OUTP1:SYNT:STATE?", reply)) {
        Box("Failed OUTP1:SYNT:STATE?");
        return FALSE;
    }
    m_operation = reply == "GEN" ? 0 : 1;
    CopyCommandText(m_operationText, kYWQZ9TextSize, m_operation == 0 ? "Generator" : "Converter");
    progress.Step();

    if (!link->Query("OUTP1:CONV:STAT?", reply)) {
        Box("Failed OUTP:CONV:STAT?");
        return FALSE;
    }
    // A converter gets its input state from this reply and its output standard from a further
    // query, or N/A without an input. A generator has no input, so the same reply supplies the
    // standard and the input text stays blank.
    if (m_operation == 1) {
        if (ParseStatusField(reply, m_inputStatusText, 1) == -1) {
            CopyCommandText(m_standardText, kYWQZ9TextSize, "N/A");
        } else {
            if (!link->Query("OUTP1:STAN?", reply)) {
                Box("Failed OUTP1:STAN?");
                return FALSE;
            }
            CopyCommandText(m_standardText, kYWQZ9TextSize, reply);
        }
    } else {
        ParseStatusField(reply, m_standardText, 0);
    }
    progress.Step();
    return TRUE;
}
