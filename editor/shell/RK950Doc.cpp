#include "editor/shell/RK950Doc.h"

#include <charconv>
#include <cstring>
#include <new>

#include "editor/shell/MainFrm.h"
#include "editor/shell/RK950Resources.h"

IMPLEMENT_DYNCREATE(CRK950Doc, CModuleDoc)

namespace {

// "%lf": blanks, an optional sign and a decimal number, always in the "C" locale.
const char* ScanDouble(const char* p, double& value)
{
    while (*p == ' ' || *p == '\t') ++p;
    const bool plus = *p == '+';
    if (plus) ++p;
    const char* end = p + std::strlen(p);
    auto [next, ec] = std::from_chars(p, end, value, std::chars_format::general);
    if (ec != std::errc() || (plus && *p == '-')) return nullptr;
    return next;
}

// The head of the file catalogue: "<used>,<free>" before the first listed name.
bool ScanMemory(const CString& head, double& used, double& free)
{
    const char* p = ScanDouble(head, used);
    if (!p || *p != ',') return false;
    return ScanDouble(p + 1, free) != nullptr;
}

}  // namespace

CRK950Doc::CRK950Doc() : CModuleDoc("CPU", IDS_APPLY_MAINFRAME) {}

CRK950Doc::~CRK950Doc() = default;

BOOL CRK950Doc::ReadFromInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    link->SetStatusText("Reading...");
    // The CPU board answers as slot 0 (the base class formats "INST:SEL \"CPU:0\"").
    if (!SelectModule(link)) return FALSE;

    CString command, reply;
    for (int r = 1; r <= kFrameResetCount; ++r) {
        command.Format("SENS:ROSC:FRAME%d:FREQ?", r);
        if (!Query(link, command, reply)) return FALSE;
        m_frameResetFreq[r - 1] = reply;

        for (BOOL& served : m_frameResetSlot[r - 1]) served = FALSE;
        command.Format("SENS:ROSC:FRAME%d:CAT?", r);
        if (!Query(link, command, reply)) return FALSE;
        const int quote = reply.Find('"');
        if (quote < 0) return FALSE;
        // A quoted list of slot numbers: "1,3"; an empty list serves no slot.
        CString rest = reply.Mid(quote + 1);
        for (int slot = AfxAtoi(rest); slot > 0; slot = AfxAtoi(rest)) {
            // The table has four slots; a number beyond them names nothing we can show.
            if (slot <= kSlotCount) m_frameResetSlot[r - 1][slot - 1] = TRUE;
            const int comma = rest.Find(',');
            if (comma < 0) break;
            rest = rest.Mid(comma + 1);
        }
    }

    if (!Query(link, "*OPT?", reply) || reply.Find("CPU:0:") < 0) return FALSE;
    m_optReply.reset();
    const size_t length = static_cast<size_t>(reply.GetLength());
    m_optReply.reset(new (std::nothrow) char[length + 1]);
    if (!m_optReply) return FALSE;
    std::memcpy(m_optReply.get(), reply.GetString(), length + 1);

    double used = 0.0, free = 0.0;
    const int quote = Query(link, "MMEM:CAT? \"/F0:/\"", reply) ? reply.Find('"') : -1;
    if (quote < 0 || !ScanMemory(reply.Left(quote), used, free)) {
        m_optReply.reset();
        return FALSE;
    }
    m_memoryUsed = used;
    m_memoryFree = free;

    if (!Query(link, "DISP:CONT?", reply)) {
        m_optReply.reset();
        return FALSE;
    }
    // A contrast the user typed and has not sent yet stays what Apply will send (and what the
    // edit shows); a re-read replaces only a contrast that matches the instrument.
    if (!m_bContrastDirty) m_contrast = AfxAtoi(reply);
    return TRUE;
}

BOOL CRK950Doc::Query(CMainFrame* link, const CString& command, CString& reply)
{
    // An empty reply is how the link reports a read that failed (it has shown why).
    return link->Query(command, reply) && !reply.IsEmpty();
}

BOOL CRK950Doc::SendToInstrument()
{
    CMainFrame* link = ModuleLink();
    if (!link) return FALSE;
    CWaitCursor wait;
    if (m_bContrastDirty) {
        CString command;
        command.Format("DISP:CONT %d", m_contrast);
        if (!link->SendLine(command)) return FALSE;
        m_bContrastDirty = FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CRK950Doc::SetContrast(int value)
{
    StoreCheckedSetting(*this, m_contrast, m_bContrastDirty, value, kContrastMin, kContrastMax,
                        kRK950HintContrastRange);
}
