#include "editor/shell/ModuleSettings.h"

#include <cctype>
#include <climits>
#include <cstdarg>

#include "editor/shell/MainFrm.h"

// ---- sending ----------------------------------------------------------------------------------
BOOL SendSetting(CMainFrame& link, BOOL& dirty, const char* format, ...)
{
    if (!dirty) return TRUE;
    CString command;
    va_list args;
    va_start(args, format);
    command.FormatV(format, args);
    va_end(args);
    // A line that did not go out keeps its flag: the next send tries it again.
    if (!link.SendLine(command)) return FALSE;
    dirty = FALSE;
    return TRUE;
}

// ---- reading ----------------------------------------------------------------------------------
CReplyFields::CReplyFields(CMainFrame& link, const CString& query) : m_link(link), m_ok(link.Query(query, m_reply)) {}

bool CReplyFields::Advance()
{
    if (!m_ok) return false;
    if (m_started && !m_link.NextField(m_reply)) {
        m_ok = FALSE;
        return false;
    }
    m_started = true;
    return true;
}

CReplyFields& CReplyFields::Int(int& out)
{
    if (Advance()) out = ReplyInt(m_reply);
    return *this;
}

CReplyFields& CReplyFields::Truncated(int& out)
{
    if (Advance()) out = ReplyTruncated(m_reply);
    return *this;
}

CReplyFields& CReplyFields::Real(double& out)
{
    if (Advance()) out = ReplyDouble(m_reply);
    return *this;
}

CReplyFields& CReplyFields::Text(CString& out)
{
    if (Advance()) out = ReplyHead(m_reply);
    return *this;
}

CReplyFields& CReplyFields::Keyword(int& out, std::initializer_list<const char*> keywords)
{
    if (!Advance()) return *this;
    const CString head = ReplyHead(m_reply);
    int position = 0;
    for (const char* keyword : keywords) {
        if (head == keyword) {
            out = position;
            return *this;
        }
        ++position;
    }
    m_ok = FALSE;
    return *this;
}

CReplyFields& CReplyFields::Skip()
{
    Advance();
    return *this;
}

// ---- reply conversions ------------------------------------------------------------------------
int ReplyInt(const CString& reply)
{
    return AfxAtoi(reply);
}

int ReplyTruncated(const CString& reply)
{
    const double value = AfxAtof(reply);
    // A field beyond the int range means nothing the module could hold; keep it at the ends
    // rather than let the conversion overflow.
    if (value != value) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

double ReplyDouble(const CString& reply)
{
    return AfxAtof(reply);
}

BOOL NextReplyField(CString& reply)
{
    const int semicolon = reply.Find(';');
    if (semicolon < 0) return FALSE;
    reply.Delete(0, semicolon + 1);
    return TRUE;
}

CString ReplyHead(const CString& reply)
{
    const int semicolon = reply.Find(';');
    return semicolon < 0 ? reply : reply.Left(semicolon);
}

BOOL ReplyLeadingInt(const CString& reply, int& value)
{
    const char* p = reply;
    while (*p == ' ' || *p == '\t') ++p;
    const char* digits = p;
    if (*digits == '+' || *digits == '-') ++digits;
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return FALSE;
    value = AfxAtoi(p);
    return TRUE;
}

void CopyCommandText(char* dst, int size, const char* text)
{
    if (!dst || size <= 0) return;
    int n = 0;
    for (const char* p = text ? text : ""; *p && n < size - 1; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // A CR or LF would end the command line early and start another one.
        if (c < 0x20 || c == 0x7f) continue;
        dst[n++] = *p;
    }
    dst[n] = '\0';
}
