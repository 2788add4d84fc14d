/*
 * Reads and sends the functions of the GPI input and the two GPI outputs, translating between the
 * instrument's keywords and the codes the document stores. A code is the keyword's index in its
 * table, so both directions share the same tables. Reading assigns the members directly, without
 * the setters and their dirty flags; sending hands each value to SendSetting together with its
 * flag.
 */
#include "editor/timing/NAV9LtcGpiDoc.h"

#include "editor/shell/MainFrm.h"
#include "editor/shell/MirvaneRes.h"

namespace {
constexpr int kReadSteps = 3;
constexpr int kSendSteps = 19;

// The order fixes the codes, and the last entry doubles as the fallback: an unknown input reply
// reads as 3, as JAM does, and an output code of 7 is sent as NO_GENLOCK.
const char* const kInputKeyword[] = {"NONE", "RESET_COUNT", "REACQ_SAT", "JAM"};
const char* const kOutputKeyword[] = {"NONE", "LOCK_LOSS", "SIG_WARN", "ALARM_TIME", "NEAR_LLOSS", "NO_GENLOCK"};

// The code of a reply among the first keywords; any other reply is the last code.
template <std::size_t N>
int CodeOf(const char* const (&keywords)[N], const CString& reply)
{
    for (std::size_t i = 0; i + 1 < N; ++i) {
        if (reply == keywords[i]) return static_cast<int>(i);
    }
    return static_cast<int>(N) - 1;
}

// The keyword of a code; a code outside the table takes the last keyword.
template <std::size_t N>
const char* KeywordOf(const char* const (&keywords)[N], int code)
{
    return code >= 0 && static_cast<std::size_t>(code) < N ? keywords[code] : keywords[N - 1];
}
}  // namespace

IMPLEMENT_DYNCREATE(CNAV9LtcGpiDoc, CModuleDoc)

CNAV9LtcGpiDoc::CNAV9LtcGpiDoc() : CModuleDoc("NAV9", IDS_APPLY_NAV9_GPI, &CMainFrame::ClearNAV9GpiDocument) {}

BOOL CNAV9LtcGpiDoc::ReadFromInstrument()
{
    CString text;
    text.Format("Reading NAV9 GPI[%d] ...", m_slot);
    CModuleTransfer progress(text, kReadSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    if (!SelectModule(link)) return FALSE;

    CString reply;
    if (!link->Query("SOUR:GPI:INP?", reply)) return FALSE;
    // Stored as soon as it is read, so a later query that fails leaves the new input beside the
    // old outputs.
    m_gpiInput = CodeOf(kInputKeyword, reply);
    progress.Step();
    if (!link->Query("SOUR:GPI:OUTP1?", reply)) return FALSE;
    m_gpiOutput1 = CodeOf(kOutputKeyword, reply);
    progress.Step();
    if (!link->Query("SOUR:GPI:OUTP2?", reply)) return FALSE;
    m_gpiOutput2 = CodeOf(kOutputKeyword, reply);
    progress.Step();
    return TRUE;
}

BOOL CNAV9LtcGpiDoc::SendToInstrument()
{
    CModuleTransfer progress("Sending...", kSendSteps);
    if (!progress) return FALSE;
    CMainFrame* link = progress.Link();
    if (!SelectModule(link)) return FALSE;
    // The chain stops at the first setting that fails, and FinishSend is then not reached.
    if (!SendSetting(*link, m_gpiInputDirty, "SOUR:GPI:INP %s", KeywordOf(kInputKeyword, m_gpiInput)) ||
        !SendSetting(*link, m_gpiOutput1Dirty, "SOUR:GPI:OUTP1 %s", KeywordOf(kOutputKeyword, m_gpiOutput1)) ||
        !SendSetting(*link, m_gpiOutput2Dirty, "SOUR:GPI:OUTP2 %s", KeywordOf(kOutputKeyword, m_gpiOutput2)))
        return FALSE;
    FinishSend(link);
    return TRUE;
}
