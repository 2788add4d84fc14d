/*
 * Reads the module's status as a fixed series of queries and turns the replies into display texts.
 * ReadFromInstrument selects the module, then asks, rewords and stores one reply after another,
 * and stops at the first query that fails. Rewording is done on the whole reply before
 * CopyQuotedText cuts out the quoted part, so the size limit applies to the widened text. The
 * reference reply also decides how the two replies after it are shown.
 */
#include "editor/timing/NAV9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

namespace {
// Matches the progress.Step() calls in ReadFromInstrument; the two diagnostics queries share the
// last step. A query added with its own step needs this raised.
constexpr int kReadSteps = 16;

CString Blanks(int count)
{
    return CString(' ', count);
}

// The reply's time code wording as the window shows it.
void RewordTimecode(CString& reply)
{
    reply.Replace("Input:", "Input :");
    reply.Replace("not", "Not");
    reply.Replace("discontinuous", "Discontinuous");
}

// Compares the whole reply, without quotes. A reply outside the four known words reads as "Near
// Loss of Lock".
const char* GenlockStateText(const CString& reply)
{
    if (reply == "INT") return "Internal";
    if (reply == "ABS") return "No Signal";
    if (reply == "UNL") return "Loss of Lock";
    if (reply == "LOCK") return "Locked";
    return "Near Loss of Lock";
}
}  // namespace

IMPLEMENT_DYNCREATE(CNAV9Doc, CModuleDoc)

CNAV9Doc::CNAV9Doc() : CModuleDoc("NAV9", 0, &CMainFrame::ClearNAV9Document) {}

void CNAV9Doc::CopyQuotedText(const CString& reply, NAV9StatusText& text)
{
    const int open = reply.Find('"');
    if (open < 0) return;
    const int close = reply.Find('"', open + 1);
    if (close < 0) return;
    // For "GPS" with its quotes, open is 0 and close is 4, so three characters from position 1 are
    // copied. An empty pair of quotes stores an empty text.
    CopyCommandText(text, reply.Mid(open + 1, close - open - 1));
}

// Returns TRUE even when the reply had no quotes and the text kept its old content; only a failed
// query stops the reading.
BOOL CNAV9Doc::QueryQuoted(CMainFrame* link, const char* query, NAV9StatusText& text)
{
    CString reply;
    if (!link->Query(query, reply)) return FALSE;
    CopyQuotedText(reply, text);
    return TRUE;
}

BOOL CNAV9Doc::SplitDiagnostics(const CString& reply, NAV9StatusText* lines, int count, BOOL widenFirst)
{
    const int open = reply.Find('"');
    if (open < 0) return FALSE;
    CString rest = reply.Mid(open + 1);
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        // With count 3, "a;b;c" gives a and b up to their semicolons and c up to the closing
        // quote. Semicolons beyond the expected number stay in the last line.
        const int end = rest.Find(last ? '"' : ';');
        if (end < 0) return FALSE;
        CString line = rest.Left(end);
        // Every colon of the first line becomes a blank, a colon and 15 blanks, which sets the
        // value apart from its label.
        if (i == 0 && widenFirst) line.Replace(":", CString(" :") + Blanks(15));
        CopyCommandText(lines[i], line);
        rest = rest.Mid(end + 1);
    }
    return TRUE;
}

BOOL CNAV9Doc::ReadFromInstrument()
{
    CString text;
    text.Format("Reading NAV9 Status [%d] ...", m_slot);
    CModuleTransfer progress(text, kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    // The queries below carry no slot number, so the module has to be selected before the first of
    // them.
    if (!SelectModule(link)) return FALSE;
    if (!QueryQuoted(link, "INP:STATUS:SIG?", m_signalQuality)) return FALSE;
    progress.Step();
    if (!QueryQuoted(link, "INP:STATUS:SAT?", m_satellites)) return FALSE;
    progress.Step();

    CString reply;
    if (!link->Query("SOUR:TIMES:TOD:SOUR?", reply)) return FALSE;
    m_todSource = reply == "VIT" ? 1 : reply == "LTC" ? 2 : 0;
    progress.Step();

    if (!link->Query("INP:STATUS:TCVitc?", reply)) return FALSE;
    RewordTimecode(reply);
    CopyQuotedText(reply, m_vitcTimecode);
    progress.Step();
    if (!link->Query("INP:STATUS:TCLtc?", reply)) return FALSE;
    RewordTimecode(reply);
    CopyQuotedText(reply, m_ltcTimecode);
    progress.Step();

    // The decisions below go by the reference as the module names it, before the rewording.
    if (!link->Query("INP:STATUS:REF?", reply)) return FALSE;
    // Cut out by hand, as a reply without quotes is then used whole, where CopyQuotedText would
    // leave the old text.
    CString referenceName = reply;
    const int open = referenceName.Find('"');
    if (open >= 0) referenceName = referenceName.Mid(open + 1);
    const int close = referenceName.Find('"');
    if (close >= 0) referenceName = referenceName.Left(close);
    reply.Replace("SMPTE318M", "NTSC Burst with 10 FLD ID");
    CopyQuotedText(reply, m_reference);
    progress.Step();

    if (!link->Query("INP:STATUS:FOM?", reply)) return FALSE;
    // The figure is asked for in any case but shown only with GPS as the reference; otherwise the
    // reply is dropped for "n/a".
    if (referenceName != "GPS") {
        CopyCommandText(m_gpsFom, "n/a");
    } else {
        CopyQuotedText(reply, m_gpsFom);
    }
    progress.Step();

    if (!link->Query("INP:STATUS:GEN?", reply)) return FALSE;
    // These three references leave no genlock state to show, so the reply is not interpreted.
    const bool noGenlock = referenceName == "Internal" || referenceName == "GPS" || referenceName == "No Signal";
    CopyCommandText(m_genlockState, noGenlock ? "n/a" : GenlockStateText(reply));
    progress.Step();

    if (!QueryQuoted(link, "INP:STATUS:TOD?", m_localTime)) return FALSE;
    progress.Step();
    if (!QueryQuoted(link, "INP:STATUS:UTC?", m_utcTime)) return FALSE;
    progress.Step();
    if (!QueryQuoted(link, "INP:STATUS:PCOU?", m_programTime)) return FALSE;
    progress.Step();
    if (!QueryQuoted(link, "INP:STATUS:ANT?", m_antennaStatus)) return FALSE;
    progress.Step();

    if (!link->Query("INP:STATUS:GEN:STATUS?", reply)) return FALSE;
    reply.Replace("Gnlk", "Genlock");
    reply.Replace("Sig", "Signal");
    reply.Replace("Amp", "Amplitude");
    // Has to run before the commas go: "n/a," gains two blanks here and its comma becomes 28 more,
    // 30 in all. The shorter "n/a" thus gets a wider gap than other entries.
    if (reply.Find("n/a,", 1) > 0) reply.Replace("n/a,", "n/a,  ");
    reply.Replace(",", Blanks(28));
    CopyQuotedText(reply, m_genlockStatus);
    progress.Step();

    if (!link->Query("INP:STATUS:LTC:STATUS?", reply)) return FALSE;
    reply.Replace("Sig", "Signal");
    reply.Replace("Amp", "Amplitude");
    reply.Replace(",", Blanks(37));
    CopyQuotedText(reply, m_ltcStatus);
    progress.Step();

    if (!QueryQuoted(link, "INP:STATUS:LTC:TIME?", m_ltcTime)) return FALSE;
    progress.Step();

    if (!link->Query("INP:STATUS:DIAG:STATUS?", reply)) return FALSE;
    if (!SplitDiagnostics(reply, m_diagStatus, kNAV9DiagStatusLines, TRUE)) return FALSE;
    if (!link->Query("INP:STATUS:DIAG:GLOCK?", reply)) return FALSE;
    if (!SplitDiagnostics(reply, m_diagGenlock, kNAV9DiagGenlockLines, FALSE)) return FALSE;
    progress.Step();

    // Reached only when every query succeeded; the early returns leave the status text alone.
    link->SetStatusText("Ready");
    return TRUE;
}

BOOL CNAV9Doc::SendToInstrument()
{
    SetModifiedFlag(FALSE);
    return TRUE;
}
