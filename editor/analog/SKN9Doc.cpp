/*
 * Copies the module's settings from the mainframe link into member variables and later sends back
 * the ones whose dirty flag is up. A page's edit enters through a setter, which hands value, flag
 * and update hint to StoreSetting; SendToInstrument then walks the flags in a fixed order, source
 * before genlock timing and standard before signal. Where a command can shift a timing, the send
 * raises a re-read flag, a Take method passes it on once, and a partial read fetches the new value
 * around edits still waiting. This module must be selected before its own commands, since the
 * peers' queries move the selection.
 */
#include "editor/analog/SKN9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneTypes.h"

namespace {
constexpr int kReadSteps = 12;  // four peers, selection, source, timing, frame reset, three outputs' settings, timings
constexpr int kSendSteps = 19;  // selection, 15 settings, frame reset, *OPC?, SYST:ERR?
constexpr double kMicro = 1e-6;

// The reference standards of the external sources 1..6; source 7 (CW) has none.
const char* const kReferenceKeyword[] = {nullptr, "NBUR", "PBUR", "N318M", "PSYN", "NSYN", "HDSY"};

// The index is the standard code, so the order is fixed: the setters, the send and the read all
// share these numbers. The null at 4 keeps the later codes in place and has to be skipped by
// searches.
const char* const kStandardKeyword[kSKN9LastStandard + 1] = {
    "NTSC",        "PAL",         "NTSC_NSU",   "HDSY",       nullptr,      "BB",         "HD1080_60I",
    "HD1080_59I",  "HD1080_50I",  "HD1080_24SF", "HD1080_23SF", "HD1080_30P", "HD1080_29P", "HD1080_25P",
    "HD1080_24P",  "HD1080_23P",  "HD720_60P",  "HD720_59P",  "HD720_50P",
};

// Same order as the HD part of the standard table, six places lower: format 2 here and standard 8
// there are both HD1080_50I. The letter case differs in the last entries, so the lookup ignores
// case.
const char* const kHdSyncFormat[kSKN9NoHdSync] = {
    "HD1080_60I", "HD1080_59I", "HD1080_50I", "HD1080_24SF", "HD1080_23SF", "HD1080_30P", "HD1080_29P",
    "HD1080_25P", "HD1080_24P", "HD1080_23p", "HD720_60p",   "HD720_59p",   "HD720_50p",
};

// An output's vertical and horizontal timing in one line.
const char* OutputTimingQuery(int output)
{
    // The colon after each semicolon restarts at the command root, so the second query can name
    // its full path. VERT stands first because QueryTiming takes the lines before the horizontal
    // offset.
    static const char* const kQueries[kSKN9Outputs] = {"SENS1:CORR:MDEL:VERT?;:SENS1:CORR:MDEL:HOR?",
                                                       "SENS2:CORR:MDEL:VERT?;:SENS2:CORR:MDEL:HOR?",
                                                       "SENS3:CORR:MDEL:VERT?;:SENS3:CORR:MDEL:HOR?"};
    return kQueries[output];
}

int SignalFromKeyword(const CString& keyword)
{
    if (keyword == "BB") return 0;
    if (keyword == "BB_FREF") return 1;
    if (keyword == "BB_NO_FREF") return 2;
    return -1;
}

// The field-reference variant is "with" for the NTSC standards and "without" for PAL.
const char* SignalKeyword(int signal, int standard)
{
    // Any nonzero signal means "the variant that fits the standard", so codes 1 and 2 send the
    // same text. Signal 2 with PAL gives BB_NO_FREF, while signal 2 with NTSC gives BB_FREF.
    if (signal == 0) return "BB";
    return standard == kSKN9StandardPal ? "BB_NO_FREF" : "BB_FREF";
}
}  // namespace

const char* SKN9StandardKeyword(int code)
{
    return code >= 0 && code <= kSKN9LastStandard ? kStandardKeyword[code] : nullptr;
}

int SKN9StandardFromKeyword(const CString& keyword, int first, int last)
{
    // The range decides which standards an output may have: "HDSY" is -1 when searched in 0..2 but
    // 3 when searched in 0..3. Codes without a keyword are passed over, so a null never reaches
    // the comparison.
    for (int code = first; code <= last; ++code) {
        const char* known = SKN9StandardKeyword(code);
        if (known && keyword == known) return code;
    }
    return -1;
}

int SKN9HdSyncFormatFromReply(const CString& reply)
{
    // An unknown reply is an ordinary result here, not an error: it ends as 13, which callers can
    // tell from the negative code of a failed link.
    for (int code = 0; code < kSKN9NoHdSync; ++code) {
        if (reply.CompareNoCase(kHdSyncFormat[code]) == 0) return code;
    }
    return kSKN9NoHdSync;
}

// Lets the framework create the document at run time from its class, which is why the constructor
// takes no arguments.
IMPLEMENT_DYNCREATE(CSKN9Doc, CModuleDoc)

CSKN9Doc::CSKN9Doc()
    : CModuleDoc("SKN9", IDS_APPLY_SKN9),
      m_zu9ClockFamily(HDCLOCK_FAILED),
      m_nav9ClockFamily(HDCLOCK_NO_NAV9),
      m_yjqb9ClockFamily(HDCLOCK_UNKNOWN),
      m_ykuz9ClockFamily(HDCLOCK_NO_YKUZ9),
      m_source(0),
      m_lockLossAction(0),
      m_frameResetRate(0.0),
      m_genlockLines(0),
      m_hdSyncFormat(kSKN9NoHdSync),
      m_genlockHorizontal(0.0),
      m_sourceDirty(FALSE),
      m_rereadGenlockTiming(FALSE),
      m_rereadHdSync(FALSE),
      m_lockLossDirty(FALSE),
      m_frameResetDirty(FALSE),
      m_genlockLinesDirty(FALSE),
      m_genlockHorizontalDirty(FALSE)
{}

int* CSKN9Doc::PeerClockFamily(int position)
{
    // Hands out the member's address, so a caller can update the family in place. Positions
    // outside 1..4 give nullptr and must be checked for.
    switch (position) {
    case 1: return &m_zu9ClockFamily;
    case 2: return &m_nav9ClockFamily;
    case 3: return &m_yjqb9ClockFamily;
    case 4: return &m_ykuz9ClockFamily;
    default: return nullptr;
    }
}

// ---- reading ----------------------------------------------------------------------------------
BOOL CSKN9Doc::QueryTiming(CMainFrame* link, const char* query, int& lines, double& horizontal)
{
    // The fields are taken in reply order, lines and then microseconds, so a query has to ask for
    // them in that order. The horizontal result is written only when both were read; a reply of
    // 12.5 becomes 0.0000125 seconds.
    double microseconds = 0.0;
    if (!CReplyFields(*link, query).Truncated(lines).Real(microseconds)) return FALSE;
    horizontal = microseconds * kMicro;
    return TRUE;
}

int CSKN9Doc::QueryHdSyncFormat(CMainFrame* link)
{
    CString reply;
    // The module is selected here again because this query also runs on its own after a send,
    // outside the full read. On failure the stored format stays as it was.
    if (!SelectModule(link) || !link->Query("INP:REF:HDSY?", reply)) return HDCLOCK_FAILED;
    m_hdSyncFormat = SKN9HdSyncFormatFromReply(reply);
    return m_hdSyncFormat;
}

int CSKN9Doc::ReadHdSyncFormat()
{
    CMainFrame* link = ModuleLink();
    if (!link) return HDCLOCK_FAILED;
    CWaitCursor wait;
    return QueryHdSyncFormat(link);
}

BOOL CSKN9Doc::ReadSource(CMainFrame* link)
{
    CString reply;
    if (!link->Query("INP:SOUR?", reply)) return FALSE;
    // The source is found by up to three questions, each asked only if the one before leaves it
    // open: internal or external, then CW or reference, then which reference standard. A keyword
    // outside the expected ones fails the read instead of falling back to a default.
    if (reply == "INT") {
        m_source = SKN9_SOURCE_INTERNAL;
        return TRUE;
    }
    if (reply != "EXT") return FALSE;
    if (!link->Query("INP:SEL?", reply)) return FALSE;
    if (reply == "CW") {
        m_source = SKN9_SOURCE_CW;
        return TRUE;
    }
    if (reply != "REF") return FALSE;
    if (!link->Query("INP:REF:STAN?", reply)) return FALSE;
    // Starts at 1 because entry 0 of the keyword table is null.
    for (int code = SKN9_SOURCE_NTSC_BURST; code <= SKN9_SOURCE_HD_SYNC; ++code) {
        if (reply != kReferenceKeyword[code]) continue;
        m_source = code;
        // Only HD sync has a format to detect. The source is already stored at this point, so a
        // failed format query still leaves 6 in m_source.
        if (code == SKN9_SOURCE_HD_SYNC && ReadHdSyncFormat() < 0) return FALSE;
        return TRUE;
    }
    return FALSE;
}

BOOL CSKN9Doc::ReadOutputStandardAndSignal(CMainFrame* link, int output, int lastStandard)
{
    static const char* const kQueries[] = {"OUTP1:STAN?;:OUTP1:SIGN?", "OUTP2:STAN?;:OUTP2:SIGN?"};
    CString reply;
    // The range test guards the two-entry query table; output 3 has no signal and is read by the
    // caller with a query of its own.
    if (output < 0 || output > 1 || !link->Query(kQueries[output], reply)) return FALSE;
    const int semicolon = reply.Find(';');
    if (semicolon < 0) return FALSE;
    // Both halves come from one reply: "PAL;BB_NO_FREF" splits into standard 1 and signal 2.
    // Nothing is stored until both are recognised, so an output never gets a new standard with an
    // old signal from here.
    const int standard = SKN9StandardFromKeyword(reply.Left(semicolon), 0, lastStandard);
    const int signal = SignalFromKeyword(reply.Mid(semicolon + 1));
    if (standard < 0 || signal < 0) return FALSE;
    m_output[output].m_standard = standard;
    m_output[output].m_signal = signal;
    return TRUE;
}

BOOL CSKN9Doc::ReadFromInstrument()
{
    CModuleTransfer progress(TransferText("Reading"), kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    // The peers' queries select those modules, so they come before this module's selection. A
    // peer whose standard lies outside the lists is kept as such; only a failed link ends the read.
    if (!ReadPeerClock(link, link->m_bZU9Present, &CMainFrame::QueryZU9ClockFamily, HDCLOCK_FAILED, m_zu9ClockFamily))
        return FALSE;
    progress.Step();
    if (!ReadPeerClock(link, link->m_bNAV9Present, &CMainFrame::QueryNAV9ClockFamily, HDCLOCK_NO_NAV9,
                       m_nav9ClockFamily))
        return FALSE;
    progress.Step();
    if (!ReadPeerClock(link, link->m_bYJQB9Present, &CMainFrame::QueryYJQB9ClockFamily, HDCLOCK_UNKNOWN,
                       m_yjqb9ClockFamily))
        return FALSE;
    progress.Step();
    if (!ReadPeerClock(link, link->m_bYKUZ9Present, &CMainFrame::QueryYKUZ9ClockFamily, HDCLOCK_NO_YKUZ9,
                       m_ykuz9ClockFamily))
        return FALSE;
    progress.Step();

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    // ReadSource asks for the format only with the HD sync source, so without this reset another
    // source would leave the previous format standing.
    m_hdSyncFormat = kSKN9NoHdSync;
    if (!ReadSource(link)) return FALSE;
    progress.Step();

    // With the internal source the module has no genlock timing to tell.
    m_genlockLines = 0;
    m_genlockHorizontal = 0.0;
    if (m_source != SKN9_SOURCE_INTERNAL &&
        !QueryTiming(link, "SOUR:CORR:MDEL:VERT?;HOR?", m_genlockLines, m_genlockHorizontal))
        return FALSE;
    progress.Step();

    CString reply;
    if (!link->Query("INP:CWAV:FRAM?;:INP:LLOS:ACT?", reply)) return FALSE;
    // The rate must be taken out before NextField, which reuses the same string for the lock-loss
    // keyword.
    m_frameResetRate = ReplyDouble(reply);
    if (!link->NextField(reply)) return FALSE;
    if (reply == "INT") {
        m_lockLossAction = 0;
    } else if (reply == "STA") {
        m_lockLossAction = 1;
    } else {
        return FALSE;
    }
    progress.Step();

    // The last argument is the highest standard the output accepts: 2 leaves output 1 the three
    // composite formats, while output 2 may also report HD sync, code 3.
    if (!ReadOutputStandardAndSignal(link, 0, 2)) return FALSE;
    progress.Step();
    if (!ReadOutputStandardAndSignal(link, 1, kSKN9StandardHdSync)) return FALSE;
    progress.Step();
    if (!link->Query("OUTP3:STAN?", reply)) return FALSE;
    // Output 3 is searched in 5..18 only, so a reply of "NTSC" fails the read although it is a
    // known keyword.
    const int standard3 = SKN9StandardFromKeyword(reply, kSKN9FirstOutput3Standard, kSKN9LastStandard);
    if (standard3 < 0) return FALSE;
    m_output[2].m_standard = standard3;
    progress.Step();

    for (int o = 0; o < kSKN9Outputs; ++o) {
        if (!QueryTiming(link, OutputTimingQuery(o), m_output[o].m_lines, m_output[o].m_horizontal)) return FALSE;
    }
    progress.Step();
    return TRUE;
}

// ---- partial re-reads -------------------------------------------------------------------------
BOOL CSKN9Doc::ReadGenlockTiming(int* lines, double* horizontal)
{
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return FALSE;
    // Read into locals first, so a failed query changes no member. Lines and horizontal are then
    // judged separately: with 5 lines waiting to be sent and a reply of 3 lines and 2
    // microseconds, the caller gets 5 lines and 0.000002 seconds. Either pointer may be null.
    int readLines = 0;
    double readHorizontal = 0.0;
    if (!QueryTiming(link, "SOUR:CORR:MDEL:VERT?;HOR?", readLines, readHorizontal)) return FALSE;
    if (!m_genlockLinesDirty) m_genlockLines = readLines;
    if (!m_genlockHorizontalDirty) m_genlockHorizontal = readHorizontal;
    if (lines) *lines = m_genlockLines;
    if (horizontal) *horizontal = m_genlockHorizontal;
    return TRUE;
}

BOOL CSKN9Doc::ReadOutputTiming(int output, int* lines, double* horizontal)
{
    if (output < 0 || output >= kSKN9Outputs) return FALSE;
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return FALSE;
    int readLines = 0;
    double readHorizontal = 0.0;
    if (!QueryTiming(link, OutputTimingQuery(output), readLines, readHorizontal)) return FALSE;
    // Works as for the genlock timing, with this output's own flags deciding which half of the
    // reply is stored.
    SKN9Output& out = m_output[output];
    if (!m_outputFlags[output].m_linesDirty) out.m_lines = readLines;
    if (!m_outputFlags[output].m_horizontalDirty) out.m_horizontal = readHorizontal;
    if (lines) *lines = out.m_lines;
    if (horizontal) *horizontal = out.m_horizontal;
    return TRUE;
}

BOOL CSKN9Doc::TakeGenlockReread()
{
    // Reading and clearing in one step means that several sends before a take still cause one
    // re-read.
    const BOOL raised = m_rereadGenlockTiming;
    m_rereadGenlockTiming = FALSE;
    return raised;
}

BOOL CSKN9Doc::TakeHdSyncReread()
{
    const BOOL raised = m_rereadHdSync;
    m_rereadHdSync = FALSE;
    return raised;
}

BOOL CSKN9Doc::TakeOutputReread(int output)
{
    if (output < 0 || output >= kSKN9Outputs) return FALSE;
    const BOOL raised = m_outputFlags[output].m_reread;
    m_outputFlags[output].m_reread = FALSE;
    return raised;
}

// ---- sending ----------------------------------------------------------------------------------
BOOL CSKN9Doc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    // The source or an output standard sent: the mainframe's frame resets follow them.
    BOOL frameResetMoved = FALSE;
    CString command;

    if (!SelectModule(link)) return FALSE;
    progress.Step();

    // A flag is lowered only after its line went out, so after a failed send the next one starts
    // again with what is still pending.
    if (m_sourceDirty) {
        if (m_source == SKN9_SOURCE_INTERNAL) {
            command = "INP:SOUR INT";
        } else if (m_source == SKN9_SOURCE_CW) {
            command = "INP:SOUR EXT;:INP:SEL CW";
        } else {
            command.Format("INP:SOUR EXT;:INP:SEL REF;:INP:REF:STAN %s", kReferenceKeyword[m_source]);
        }
        if (!link->SendLine(command)) return FALSE;
        if (m_source != SKN9_SOURCE_INTERNAL) m_rereadGenlockTiming = TRUE;
        m_sourceDirty = FALSE;
        frameResetMoved = TRUE;
    }
    progress.Step();
    // Raised on every send while HD sync is the source, even if the source itself was not edited.
    if (m_source == SKN9_SOURCE_HD_SYNC) m_rereadHdSync = TRUE;
    progress.Step();

    // The internal source has no genlock timing: the edits wait for an external source.
    if (m_source != SKN9_SOURCE_INTERNAL) {
        if (!SendSetting(*link, m_genlockLinesDirty, "SOUR:CORR:MDEL:VERT %d", m_genlockLines)) return FALSE;
        progress.Step();
        // The flag is tested here as well so that the re-read is requested only when a horizontal
        // offset is really due. Dividing by kMicro turns 0.0000125 seconds into "12.5000".
        if (m_genlockHorizontalDirty) {
            m_rereadGenlockTiming = TRUE;
            if (!SendSetting(*link, m_genlockHorizontalDirty, "SOUR:CORR:MDEL:HOR %.4f", m_genlockHorizontal / kMicro))
                return FALSE;
        }
        progress.Step();
    } else {
        // Two steps as in the other branch, so the progress count does not depend on the source.
        progress.Step();
        progress.Step();
    }

    if (m_lockLossDirty) {
        if (!link->SendLine(m_lockLossAction == 0 ? "INP:LLOS:ACT INT" : "INP:LLOS:ACT STA")) return FALSE;
        m_lockLossDirty = FALSE;
    }
    progress.Step();
    if (!SendSetting(*link, m_frameResetDirty, "INP:CWAV:FRAM %6.3f", m_frameResetRate)) return FALSE;
    progress.Step();

    for (int o = 0; o < kSKN9Outputs; ++o) {
        const int n = o + 1;
        SKN9Output& out = m_output[o];
        SKN9OutputFlags& flags = m_outputFlags[o];
        // The standard goes first because the signal keyword below depends on it, and because it
        // decides whether the output follows another one.
        if (flags.m_standardDirty) {
            const char* keyword = SKN9StandardKeyword(out.m_standard);
            command.Format("OUTP%d:STAN %s", n, keyword ? keyword : "");
            if (!link->SendLine(command)) return FALSE;
            flags.m_standardDirty = FALSE;
            flags.m_reread = TRUE;
            frameResetMoved = TRUE;
            // Output 3's HD format sets the sample clock the other modules compare against.
            if (o == 2 && out.m_standard != kSKN9StandardBlackBurst) {
                // Posted, not sent, so its handling is not nested in this transfer. The family
                // travels by value in wParam, leaving no pointer to keep alive.
                link->PostMessage(WM_SKN9_CLOCK_CHANGED,
                                  static_cast<WPARAM>(CMainFrame::ClockFamilyOfStandard(keyword ? keyword : "")), 0);
            }
        }
        progress.Step();

        // Output 2 in HD sync carries output 3's sync: it has neither a signal nor a timing of
        // its own, and output 3 in black burst carries output 2's.
        const bool followsOther = (o == 1 && out.m_standard == kSKN9StandardHdSync) ||
                                  (o == 2 && out.m_standard == kSKN9StandardBlackBurst);
        if (o < 2) {
            // A signal edit on a following output is dropped without a command, whereas timing
            // edits below keep their flags and go out once the output has a standard of its own.
            if (flags.m_signalDirty) {
                if (!followsOther) {
                    command.Format("OUTP%d:SIGN %s", n, SignalKeyword(out.m_signal, out.m_standard));
                    if (!link->SendLine(command)) return FALSE;
                }
                flags.m_signalDirty = FALSE;
            }
            progress.Step();
        }
        if (!followsOther) {
            if (!SendSetting(*link, flags.m_linesDirty, "SENS%d:CORR:MDEL:VERT %d", n, out.m_lines)) return FALSE;
            if (flags.m_horizontalDirty) {
                flags.m_reread = TRUE;
                if (!SendSetting(*link, flags.m_horizontalDirty, "SENS%d:CORR:MDEL:HOR %.4f", n, out.m_horizontal / kMicro))
                    return FALSE;
            }
        }
        progress.Step();
    }

    if (!CompletionCheck(link)) return FALSE;
    progress.Step();
    progress.Step();
    // One message covers the source and all outputs, and it is posted only after the completion
    // check has passed.
    if (frameResetMoved) link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    FinishSend(link);
    return TRUE;
}

// ---- setters ----------------------------------------------------------------------------------
void CSKN9Doc::SetSource(int code)
{
    // The code is not checked here. It later indexes the reference keyword table, so callers must
    // keep to 0..7.
    StoreSetting(*this, m_source, m_sourceDirty, code, kSKN9HintSource);
}

void CSKN9Doc::SetGenlockLines(int lines)
{
    StoreSetting(*this, m_genlockLines, m_genlockLinesDirty, lines, kSKN9HintGenlockLines);
}

void CSKN9Doc::SetLockLossAction(int action)
{
    StoreSetting(*this, m_lockLossAction, m_lockLossDirty, action, kSKN9HintLockLoss);
}

void CSKN9Doc::SetFrameResetRate(double hz)
{
    StoreSetting(*this, m_frameResetRate, m_frameResetDirty, hz, kSKN9HintFrameReset);
}

void CSKN9Doc::SetGenlockHorizontal(double seconds)
{
    StoreSetting(*this, m_genlockHorizontal, m_genlockHorizontalDirty, seconds, kSKN9HintGenlockHorizontal);
}

void CSKN9Doc::SetOutputStandard(int output, int code)
{
    if (output < 0 || output >= kSKN9Outputs) return;
    // Only the output number is checked. The code must suit the output: 0..2 for the first, 0..3
    // for the second, 5..18 for the third.
    StoreSetting(*this, m_output[output].m_standard, m_outputFlags[output].m_standardDirty, code,
                 kSKN9HintOutputStandard);
}

void CSKN9Doc::SetOutputSignal(int output, int code)
{
    if (output < 0 || output >= kSKN9Outputs) return;
    StoreSetting(*this, m_output[output].m_signal, m_outputFlags[output].m_signalDirty, code, kSKN9HintOutputSignal);
}

void CSKN9Doc::SetOutputLines(int output, int lines)
{
    if (output < 0 || output >= kSKN9Outputs) return;
    StoreSetting(*this, m_output[output].m_lines, m_outputFlags[output].m_linesDirty, lines, kSKN9HintOutputLines);
}

void CSKN9Doc::SetOutputHorizontal(int output, double seconds)
{
    if (output < 0 || output >= kSKN9Outputs) return;
    // Takes seconds, like the genlock setter; the change to microseconds happens only when
    // sending.
    StoreSetting(*this, m_output[output].m_horizontal, m_outputFlags[output].m_horizontalDirty, seconds,
                 kSKN9HintOutputHorizontal);
}
