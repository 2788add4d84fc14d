#include "editor/shell/ModuleSettings.h"

#include <cctype>
#include <climits>
#include <cstdarg>

#include "editor/controls/NumberText.h"
#include "editor/shell/MainFrm.h"

// ---- sending ----------------------------------------------------------------------------------
BOOL SendSetting(CMainFrame& link, BOOL& dirty, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const BOOL sent = SendSettingV(link, dirty, format, args);
    va_end(args);
    return sent;
}

BOOL SendSettingV(CMainFrame& link, BOOL& dirty, const char* format, va_list args)
{
    if (!dirty) return TRUE;  // nothing formatted for a setting that does not wait to go out
    CString command;
    command.FormatV(format, args);
    // A line that did not go out keeps its flag: the next send tries it again. One that went out
    // gets it back if the instrument drops the connection before a reply confirms it.
    if (!link.SendLine(command)) return FALSE;
    link.NoteSentSetting(dirty);
    dirty = FALSE;
    return TRUE;
}

// ---- reading ----------------------------------------------------------------------------------
CReplyFields::CReplyFields(CMainFrame& link, const CString& query) : m_ok(link.Query(query, m_reply)) {}

CReplyFields::CReplyFields(CMainFrame& link, const char* query) : m_ok(link.Query(query, m_reply)) {}

bool CReplyFields::Advance()
{
    if (!m_ok) return false;
    if (m_started) {
        // The link's NextField, without cutting the head off the reply.
        const int semicolon = m_reply.Find(';', m_at);
        if (semicolon < 0) {
            m_ok = FALSE;
            return false;
        }
        m_at = semicolon + 1;
    }
    m_started = true;
    return true;
}

std::string_view CReplyFields::Head() const
{
    const std::string_view rest = std::string_view(m_reply.str()).substr(static_cast<size_t>(m_at));
    return rest.substr(0, rest.find(';'));
}

CReplyFields& CReplyFields::Int(int& out)
{
    if (Advance()) out = ReplyInt(Field());
    return *this;
}

CReplyFields& CReplyFields::Truncated(int& out)
{
    if (Advance()) out = ReplyTruncated(Field());
    return *this;
}

CReplyFields& CReplyFields::Real(double& out)
{
    if (Advance()) out = ReplyDouble(Field());
    return *this;
}

CReplyFields& CReplyFields::Text(CString& out)
{
    if (Advance()) out.str().assign(Head());
    return *this;
}

CReplyFields& CReplyFields::Keyword(int& out, std::initializer_list<const char*> keywords)
{
    if (!Advance()) return *this;
    const std::string_view head = Head();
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

CString CompoundQuery(const CString& node, std::initializer_list<const char*> leaves)
{
    CString query;
    std::string& text = query.str();
    text.reserve((node.str().size() + 16) * leaves.size());
    for (const char* leaf : leaves) {
        if (!text.empty()) text += ";:";
        text += node.str();
        text += leaf;
    }
    return query;
}

CString ModuleSelectCommand(std::string_view module, int slot)
{
    CString command;
    std::string& text = command.str();
    text.reserve(module.size() + 16);
    text += "INST:SEL \"";
    text += module;
    text += ':';
    text += IntText(slot).str();
    text += '"';
    return command;
}

// ---- reply conversions ------------------------------------------------------------------------
namespace {

// Most fields are short plain decimals ("-20", "59.94"): with at most 15 digits the digits make an
// exact integer and the division by an exact power of ten rounds once, which is the value the
// full conversion gives. Anything else (blanks, exponents, long digit strings) goes to AfxAtof.
double ReplyNumber(const char* text)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long digits = 0;
    int count = 0;
    int decimals = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (++count > 15) return AfxAtof(text);
        digits = digits * 10 + (*p - '0');
    }
    if (count == 0) return AfxAtof(text);
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p, ++decimals) {
            if (++count > 15) return AfxAtof(text);
            digits = digits * 10 + (*p - '0');
        }
    }
    if (*p == 'e' || *p == 'E' || *p == 'x' || *p == 'X') return AfxAtof(text);
    const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

}  // namespace

int ReplyInt(const char* reply)
{
    return AfxAtoi(reply);
}

int ReplyTruncated(const char* reply)
{
    const double value = ReplyNumber(reply);
    // A field beyond the int range means nothing the module could hold; keep it at the ends
    // rather than let the conversion overflow.
    if (value != value) return 0;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

double ReplyDouble(const char* reply)
{
    return ReplyNumber(reply);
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
    CopyCommandText(dst, size, std::string_view(text ? text : ""));
}

void CopyCommandText(char* dst, int size, std::string_view text)
{
    if (!dst || size <= 0) return;
    int n = 0;
    for (const char ch : text) {
        if (ch == '\0' || n >= size - 1) break;
        const unsigned char c = static_cast<unsigned char>(ch);
        // A CR or LF would end the command line early and start another one.
        if (c < 0x20 || c == 0x7f) continue;
        dst[n++] = ch;
    }
    dst[n] = '\0';
}
