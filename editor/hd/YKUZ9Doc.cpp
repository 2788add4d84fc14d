/*
 * Moves the YKUZ9's settings between the document's members and the instrument, one text command
 * at a time. The keyword tables tie the index a member holds to the word on the wire: reading
 * searches a table for the reply, sending indexes the same table. ReadFromInstrument stops at the
 * first query that fails or reply it cannot place, SendToInstrument at the first command that
 * fails, and both select the module before exchanging anything else. The setters store a page edit
 * and go through Changed, which marks the document modified and hands the views a hint number;
 * they send nothing themselves.
 */
#include "editor/hd/YKUZ9Doc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

// The position in this table is the index kept in m_format, so the order matters: IsTwoK counts on
// the 2K formats starting at 13, TK1556_14SF. g_ykuz9FormatText has to keep the same order. An
// entry dropped without lowering kYKUZ9FormatCount would leave a null pointer at the end.
const char* const g_ykuz9FormatKeyword[kYKUZ9FormatCount] = {
    "HD1080_23SF", "HD1080_24SF", "HD1080_23P",  "HD1080_24P",  "HD1080_25P",  "HD1080_29P",  "HD1080_30P",
    "HD1080_50I",  "HD1080_59I",  "HD1080_60I",  "HD1080_50P",  "HD1080_59P",  "HD1080_60P",  "TK1556_14SF",
    "TK1556_15SF", "TK1556_17SF", "TK1556_18SF", "TK1080_23SF", "TK1080_24SF", "TK1080_25SF", "TK1080_29SF",
    "TK1080_30SF", "TK1080_23P",  "TK1080_24P",  "TK1080_25P",  "TK1080_29P",  "TK1080_30P"};
const char* const g_ykuz9FormatText[kYKUZ9FormatCount] = {
    "1080 23.98sF",    "1080 24sF",       "1080 23.98p",     "1080 24p",        "1080 25p",
    "1080 29.97p",     "1080 30p",        "1080 50i",        "1080 59.94i",     "1080 60i",
    "1080 50p",        "1080 59.94p",     "1080 60p",        "2K 1556 14.99sF", "2K 1556 15sF",
    "2K 1556 17.98sF", "2K 1556 18sF",    "2K 1080 23.98sF", "2K 1080 24sF",    "2K 1080 25sF",
    "2K 1080 29.97sF", "2K 1080 30sF",    "2K 1080 23.98p",  "2K 1080 24p",     "2K 1080 25p",
    "2K 1080 29.97p",  "2K 1080 30p"};
const char* const g_ykuz9SignalKeyword[kYKUZ9SignalCount] = {
    "COLBAR_100P", "COLBAR_75P", "COLBAR_SMPTE", "FF_0P",     "FF_10P",      "FF_20P",     "FF_30P",
    "FF_40P",      "FF_50P",     "FF_60P",       "FF_70P",    "FF_80P",      "FF_90P",     "FF_100P",
    "LIN_5STEP",   "LIN_RAMP",   "LIN_VRAMP",    "MON_RED",   "MON_75RED",   "MON_GREEN",  "MON_75GREEN",
    "MON_BLUE",    "MON_75BLUE", "MON_CONV",     "PULSE_2T",  "SDI_EQU",     "SDI_PLL",    "SDI_MTX"};
const char* const g_ykuz9StructureKeyword[kYKUZ9StructureCount] = {
    "GBR444_12B", "GBR444_10B", "GBR444A_10B", "YCB444_12B", "YCB444_10B", "YCB444A_10B",
    "YCB422_12B", "YCB422_10B", "YCB422A_12B", "GBR444_2K",  "XYZ444_2K"};
// Index 0 takes the alpha from the Y/G channel; index n above it is a flat field of (n - 1) * 10
// percent, so 5 is FF_40P.
const char* const g_ykuz9AlphaKeyword[kYKUZ9AlphaCount] = {"COPY_YG", "FF_0P",  "FF_10P", "FF_20P", "FF_30P",  "FF_40P",
                                                           "FF_50P",  "FF_60P", "FF_70P", "FF_80P", "FF_90P", "FF_100P"};
// Compared and sent exactly as the module spells them.
const char* const g_ykuz9LinkBOffsetKeyword[kYKUZ9LinkBOffsetCount] = {
    "-0.20202",  "-0.188552", "-0.175084", "-0.161616", "-0.148148", "-0.13468",  "-0.121212", "-0.107744",
    "-0.094276", "-0.080808", "-0.06734",  "-0.053872", "-0.040404", "-0.026936", "-0.013468", "0.0",
    "0.013468",  "0.026936",  "0.040404",  "0.053872",  "0.06734",   "0.080808",  "0.094276",  "0.107744",
    "0.121212",  "0.13468",   "0.148148",  "0.161616",  "0.175084",  "0.188552",  "0.20202"};

namespace {
// Number of progress.Step() calls in a complete read; the two gradient queries share one. A query
// added with its own step needs this raised too.
constexpr int kReadSteps = 17;
constexpr int kSendSteps = 18;
constexpr int kProjectorPatterns = kYKUZ9ProjectorPatternCount;  // the module answers 47 for the first one

// Takes the table by reference so that its length comes from the type. The match is exact,
// including case, and -1 tells the caller that the reply is not a known keyword.
template <int N>
int IndexOf(const char* const (&table)[N], const CString& keyword)
{
    for (int i = 0; i < N; ++i) {
        if (keyword == table[i]) return i;
    }
    return -1;
}

// The boxes of reading carry no icon.
BOOL Refuse(const CString& text)
{
    AfxMessageBox(text, MB_OK);
    // Lets a caller show the box and leave in a single return statement.
    return FALSE;
}

// One query of the read; FALSE after the "Failed" box when it cannot be sent.
BOOL Ask(CMainFrame& link, const char* query, CString& reply)
{
    if (link.Query(query, reply)) return TRUE;
    return Refuse(CString("Failed ") + query);
}

int DigitAt(const CString& text, int position)
{
    // The two failures differ: a position outside the text gives -1, a character there that is no
    // digit gives 0.
    if (position < 0 || position >= text.GetLength()) return -1;
    const char c = text[position];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}
}  // namespace

IMPLEMENT_DYNCREATE(CYKUZ9Doc, CModuleDoc)

CYKUZ9Doc::CYKUZ9Doc() : CModuleDoc("YKUZ9", IDS_APPLY_YKUZ9) {}

int CYKUZ9Doc::ClockFamilyOfFormat(int format)
{
    if (format < 0 || format >= kYKUZ9FormatCount) return HDCLOCK_UNKNOWN;
    // One mapping for the module's standards: the main frame's, which the other editors ask too.
    return CMainFrame::ClockFamilyOfYKUZ9Standard(g_ykuz9FormatKeyword[format]);
}

int CYKUZ9Doc::FpgaVersionOf(const CString& reply)
{
    // With the marker in the reply, the digits sit right after it: "FPGA:V3.1" has 3 at offset 6
    // and 1 at offset 8, which gives 31. Without it, fixed positions 5 and 7 are tried. Each part
    // is read as one digit.
    const int at = reply.Find("FPGA:V");
    const int majorAt = at >= 0 ? at + 6 : 5;
    const int minorAt = at >= 0 ? at + 8 : 7;
    // A reply too short to hold both digits names no version: the module is refused.
    const int major = DigitAt(reply, majorAt);
    const int minor = DigitAt(reply, minorAt);
    if (major < 0 || minor < 0) return 0;
    return major * 10 + minor;
}

BOOL CYKUZ9Doc::ReadFromInstrument()
{
    // The transfer object may refuse to start, in which case nothing has been asked and no member
    // has changed.
    CModuleTransfer progress(TransferText("Reading"), kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();

    if (!SelectModule(link)) return Refuse("Failed INST:SEL");
    progress.Step();
    CString reply;
    if (!Ask(*link, "CONF:CAT?", reply)) return FALSE;
    // Stored ahead of the version check, so a refused module still leaves its version and text in
    // the document.
    m_fpgaVersion = FpgaVersionOf(reply);
    m_fpgaText = reply;
    m_fpgaText.Replace("\"", " ");
    // Opens a gap after the tenth character for display; a shorter text gets the blanks at its
    // end, because the position must not lie past it.
    m_fpgaText.Insert(m_fpgaText.GetLength() < 10 ? m_fpgaText.GetLength() : 10, "   ");
    if (m_fpgaVersion < 31) return Refuse("YKUZ9 FPGA shall be V3.1 later\nUpdate FPGA");
    progress.Step();

    // Reads a setting that is a table index. The member is assigned only after the reply has been
    // found, so a failed query or an unknown keyword leaves its old value. Each failure has shown
    // its own box by the time FALSE comes back.
    auto keyword = [&](const char* query, auto& table, int& member, const char* illegal) {
        if (!Ask(*link, query, reply)) return FALSE;
        const int index = IndexOf(table, reply);
        if (index < 0) return Refuse(illegal);
        member = index;
        return TRUE;
    };

    if (!Ask(*link, "OUTP1:SYNT:STATE?", reply)) return FALSE;
    // Only "0" means converter; whatever else is answered counts as generator.
    m_generatorMode = reply == "0" ? 0 : 1;
    progress.Step();
    if (!keyword("OUTP1:STAN?", g_ykuz9FormatKeyword, m_format, "Illegal Format")) return FALSE;
    progress.Step();
    if (!Ask(*link, "OUTP1:SYNT:SIGN?", reply)) return FALSE;
    // PROJECTOR has no entry in the signal table, so it has to be caught before the lookup, which
    // would refuse it as illegal.
    if (reply != "PROJECTOR") {  // the projector pattern runs: the test signal stays as it was
        const int index = IndexOf(g_ykuz9SignalKeyword, reply);
        if (index < 0) return Refuse("Illegal Signal");
        m_testSignal = index;
    }
    progress.Step();
    if (!keyword("OUTP1:SAMP:SEL?", g_ykuz9StructureKeyword, m_sampleStructure, "Illegal Sample Structure"))
        return FALSE;
    progress.Step();
    if (!keyword("OUTP1:ALPH?", g_ykuz9AlphaKeyword, m_alpha, "Illegal Alpha Ch")) return FALSE;
    progress.Step();
    if (!Ask(*link, "OUTP1:CONV:BLAC?", reply)) return FALSE;
    m_converterMode = reply == "0" ? 0 : 1;
    progress.Step();
    if (!keyword("SENS1:CORR:MDEL:HOR?", g_ykuz9LinkBOffsetKeyword, m_linkBOffset, "Illegal Link B Offset"))
        return FALSE;
    progress.Step();
    if (!Ask(*link, "OUTP1:CONV:LINK:AUD?", reply)) return FALSE;
    // Another reply is not an error here: the link chosen before is kept and the read goes on.
    if (reply == "0" || reply == "1" || reply == "2") m_audioLink = AfxAtoi(reply);
    progress.Step();
    struct Real {
        const char* query;
        double& member;
    };
    // Each Real holds a reference to a document member, so assigning through r writes the document
    // even though r itself is const. The replies are parsed as floating point.
    for (const Real& r : {Real{"OUTP1:MOVE:HOR?", m_moveHorizSpeed}, Real{"OUTP1:MOVE:VERT?", m_moveVertSpeed},
                          Real{"OUTP1:MOVE:PER?", m_movePeriod}}) {
        if (!Ask(*link, r.query, reply)) return FALSE;
        r.member = AfxAtof(reply);
        progress.Step();
    }
    if (!Ask(*link, "OUTP1:MOVE:RAND:STATE?", reply)) return FALSE;
    m_moveRandom = reply == "0" ? 0 : 1;
    progress.Step();
    if (!Ask(*link, "OUTP1:SYNT:CINEMA:COLOR?", reply)) return FALSE;
    // Unlike the on/off replies above, this one must be one of two known words, and anything else
    // ends the read.
    if (reply == "RGB") {
        m_projectorMode = 0;
    } else if (reply == "PROJ") {
        m_projectorMode = 1;
    } else {
        return Refuse("Illegal CINEMA:COLOR");
    }
    progress.Step();
    if (!Ask(*link, "OUTP1:SYNT:CINEMA:PROJECTOR?", reply)) return FALSE;
    int pattern = 0;
    // The limit itself is let through because 47 is the module's answer for the first pattern, and
    // the next statement turns it into 0. So 46 stays 46, 47 becomes 0 and 48 is refused.
    if (!ReplyLeadingInt(reply, pattern) || pattern < 0 || pattern > kProjectorPatterns)
        return Refuse("Illegal Projector Test Pattern");
    m_projectorPattern = pattern == kProjectorPatterns ? 0 : pattern;
    progress.Step();
    if (!Ask(*link, "OUTP1:SYNT:CINE:GRAD:HOR?", reply)) return FALSE;
    m_gradientHoriz = AfxAtoi(reply);
    if (!Ask(*link, "OUTP1:SYNT:CINE:GRAD:VERT?", reply)) return FALSE;
    m_gradientVert = AfxAtoi(reply);
    progress.Step();

    link->SetStatusText("Ready");
    return TRUE;
}

// Sends the settings that apply in the present mode, in a fixed order, and returns FALSE at the
// first failure, when the commands before it have already gone out.
BOOL CYKUZ9Doc::SendToInstrument()
{
    CModuleTransfer progress(TransferText("Sending"), kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    // Every setting goes out every time: the module keeps no flags of its own.
    auto send = [&](const char* format, auto... args) {
        // A fresh raised flag for each call, so nothing done to it in one send carries over to the
        // next. The step is counted whether or not the command went through.
        BOOL raised = TRUE;
        const BOOL sent = SendSetting(*link, raised, format, args...);
        progress.Step();
        return sent;
    };

    if (!SelectModule(link)) return FALSE;
    progress.Step();
    // The index is checked before it is used, so one outside the table yields an empty keyword
    // instead of a read past its end.
    const char* format = m_format >= 0 && m_format < kYKUZ9FormatCount ? g_ykuz9FormatKeyword[m_format] : "";
    if (!send("OUTP1:SYNT:STATE %d", m_generatorMode)) return FALSE;
    if (!send("OUTP1:STAN %s", format)) return FALSE;
    const int family = ClockFamilyOfFormat(m_format);
    // Told only after the module has taken the format, and only for a known family. The message is
    // posted, so the transfer does not wait for its handler.
    if (family > 0) link->PostMessage(WM_YKUZ9_CLOCK_CHANGED, static_cast<WPARAM>(family), 0);
    if (!send("OUTP1:SAMP:SEL %s", g_ykuz9StructureKeyword[m_sampleStructure])) return FALSE;
    if (!send("OUTP1:ALPH %s", g_ykuz9AlphaKeyword[m_alpha])) return FALSE;
    if (!send("SENS1:CORR:MDEL:HOR %s", g_ykuz9LinkBOffsetKeyword[m_linkBOffset])) return FALSE;
    // Follows the projector switch alone, also in converter mode or with an HD format, where no
    // projector pattern is sent.
    if (!send("OUTP1:SYNT:CINEMA:COLOR %s", m_projectorMode ? "PROJ" : "RGB")) return FALSE;
    // Three conditions must hold for a projector pattern. With generator and projector both on,
    // format 13 sends the pattern, while format 12, an HD one, sends the ordinary test signal
    // instead.
    const BOOL projector = m_generatorMode && IsTwoK() && m_projectorMode;
    if (m_generatorMode) {
        if (projector) {
            if (!send("OUTP1:SYNT:CINEMA:PROJECTOR %d", m_projectorPattern)) return FALSE;
        } else if (!send("OUTP1:SYNT:SIGN %s", g_ykuz9SignalKeyword[m_testSignal])) {
            return FALSE;
        }
    } else {
        // These two settings go out in converter mode only, just as the signal and pattern go out
        // in generator mode only.
        if (!send("OUTP1:CONV:BLAC %d", m_converterMode)) return FALSE;
        if (!send("OUTP1:CONV:LINK:AUD %d", m_audioLink)) return FALSE;
    }
    if (!send("OUTP1:MOVE:RAND:STATE %s", m_moveRandom ? "1" : "0")) return FALSE;
    if (!send("OUTP1:MOVE:PER %f", m_movePeriod)) return FALSE;
    if (!send("OUTP1:MOVE:VERT %f", m_moveVertSpeed)) return FALSE;
    if (!send("OUTP1:MOVE:HOR %f", m_moveHorizSpeed)) return FALSE;
    // An offset is sent only while its own gradient is the running pattern: 4 for the horizontal
    // one, 5 for the vertical one. For other patterns the value just stays in the document.
    if (projector && m_projectorPattern == kYKUZ9HorizontalGradient) {
        if (!send("OUTP1:SYNT:CINE:GRAD:HOR %d", m_gradientHoriz)) return FALSE;
    }
    if (projector && m_projectorPattern == kYKUZ9VerticalGradient) {
        if (!send("OUTP1:SYNT:CINE:GRAD:VERT %d", m_gradientVert)) return FALSE;
    }
    link->PostMessage(WM_FRAME_RESET_CHANGED, 0, 0);
    // The finishing step runs only once the completion check has passed; a failed check reports
    // the whole send as failed.
    if (!CompletionCheck(link)) return FALSE;
    FinishSend(link);
    return TRUE;
}

void CYKUZ9Doc::QueryConverterStatus()
{
    // Changes no setting, so the document is not marked modified and no view is notified.
    CMainFrame* link = ModuleLink();
    if (!link || !SelectModule(link)) return;
    CString reply;
    if (link->Query("OUTP1:CONV:STAT?", reply)) m_converterStatus = reply;
}

void CYKUZ9Doc::Changed(LPARAM hint)
{
    // Callers store the new value first, because the views may read it while they are being
    // updated. The null sender means that no view is left out.
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, hint);
}

// Hint 1 is the number CYKUZ9View compares with to repaint its window, so the two must change
// together. Like the setters below, this one stores the index as given, without a range check.
void CYKUZ9Doc::SetFormat(int index) { m_format = index; Changed(1); }
void CYKUZ9Doc::SetTestSignal(int index) { m_testSignal = index; Changed(2); }
void CYKUZ9Doc::SetGeneratorMode(int mode) { m_generatorMode = mode; Changed(4); }
void CYKUZ9Doc::SetSampleStructure(int index) { m_sampleStructure = index; Changed(5); }
void CYKUZ9Doc::SetAlpha(int index) { m_alpha = index; Changed(6); }
void CYKUZ9Doc::SetConverterMode(int mode) { m_converterMode = mode; Changed(7); }
void CYKUZ9Doc::SetLinkBOffset(int index) { m_linkBOffset = index; Changed(8); }
void CYKUZ9Doc::SetAudioLink(int link) { m_audioLink = link; Changed(9); }
void CYKUZ9Doc::SetProjectorPattern(int index) { m_projectorPattern = index; Changed(10); }
void CYKUZ9Doc::SetProjectorMode(int on) { m_projectorMode = on; Changed(11); }
void CYKUZ9Doc::SetMoveRandom(int on) { m_moveRandom = on; Changed(12); }
// Turns a list row into a speed: row 0 is -252, row 63 is 0 and row 126 is 252. The rows come from
// SignedSteps(4), so step and offset must agree with it.
void CYKUZ9Doc::SetMoveHorizSpeed(int listIndex) { m_moveHorizSpeed = listIndex * 4 - 252; Changed(13); }
// One row per unit here, so 0 is row 252 and the last row, 504, is 252.
void CYKUZ9Doc::SetMoveVertSpeed(int listIndex) { m_moveVertSpeed = listIndex - 252; Changed(14); }
void CYKUZ9Doc::SetMovePeriod(int listIndex) { m_movePeriod = listIndex + 1; Changed(15); }
void CYKUZ9Doc::SetMoveOff()
{
    // Writes the members directly and notifies once, so the views never see a half-reset movement.
    // The period goes back to 1, the smallest entry of its list, not to 0.
    m_moveHorizSpeed = m_moveVertSpeed = 0.0;
    m_movePeriod = 1.0;
    m_moveRandom = 0;
    Changed(16);
}
void CYKUZ9Doc::SetGradientHoriz(int offset) { m_gradientHoriz = offset; Changed(17); }
void CYKUZ9Doc::SetGradientVert(int offset) { m_gradientVert = offset; Changed(18); }
