/*
 * Formats, compares, cuts and edits CString text, and reads numbers from text, giving the same
 * results whatever locale the process has set. The formatting functions all end in FormatCV, which
 * tries the quick FormatCommon first and hands the whole format to vsnprintf under a "C" locale
 * when that declines. Positions and counts passed to Mid, Left, Right, Insert and Delete are
 * fitted to the text instead of failing. Direct writing goes through GetBuffer or
 * GetBufferSetLength, and ReleaseBuffer then settles the length. AfxAtoi, AfxAtoll and AfxAtof
 * read a leading number and ignore what follows, while AfxParseDouble and AfxParseInt accept only
 * a text that is a number as a whole.
 */
#include "platform/cstring.h"

#include "platform/resources.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// One "C" locale object for the process; uselocale() switches only the calling thread.
locale_t CLocale()
{
    // Created on the first call and never freed, so it stays valid for every ScopedCLocale and
    // every strtod_l or strtoll_l call.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Puts the calling thread in the "C" locale for the life of the object. The destructor restores
// the former locale on each way out of the scope, early returns included. Copying is barred
// because a second destructor would restore the locale again, at the wrong time.
class ScopedCLocale {
public:
    ScopedCLocale() : m_old(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(m_old); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_old;
};

// Callers must pass lo <= hi. Mid and Delete ensure this by settling the start first, so that the
// length minus the start can't be negative.
int Clip(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// A fixed set, so trimming and number reading don't change with the locale as isspace may.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

// printf for the formats the programs use most (every window fills its edits with them),
// without the stream machinery and locale switch of vsnprintf: literal text, %%, and
// %[width][.precision][l|ll]{d,i,u,x,X,f,s,c}, right-aligned. Gives false, having written
// nothing useful, for anything else (flags, '*', other conversions, non-finite numbers, a null
// string), which vsnprintf then does.
static bool FormatCommon(const char* fmt, va_list args, std::string& out)
{
    char number[400];
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            const char* run = p;
            while (*p && *p != '%') ++p;
            out.append(run, static_cast<size_t>(p - run));
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        size_t width = 0;
        while (*p >= '0' && *p <= '9') {
            // A 0 counts as the flag only as the first width digit: %05d is refused, while %10d
            // passes because width is already 1 when its 0 is read.
            if (width == 0 && *p == '0') return false;  // the zero flag
            width = width * 10 + static_cast<size_t>(*p++ - '0');
            // Tested at each digit, so a long run of digits can't overflow width.
            if (width > 1000) return false;
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            // A point with no digits means precision 0, as in printf; -1 stands for no precision
            // given, which makes %f use 6 decimals.
            precision = 0;
            while (*p >= '0' && *p <= '9') {
                precision = precision * 10 + (*p++ - '0');
                if (precision > 100) return false;
            }
        }
        int longs = 0;
        while (*p == 'l') ++longs, ++p;
        // The end of the format is tested before the next line steps past the character, so a
        // format that breaks off after % is never read beyond its terminator.
        if (longs > 2 || *p == '\0') return false;
        const char conversion = *p++;
        const char* text = number;
        size_t length = 0;
        // to_chars writes no terminator, so length must carry the size of the result to the append
        // at the end of the loop.
        auto integer = [&](auto value, int base) {
            auto r = std::to_chars(number, number + sizeof number, value, base);
            length = static_cast<size_t>(r.ptr - number);
        };
        switch (conversion) {
        case 'd':
        case 'i':
            // A precision on an integer asks for a minimum number of digits (%.3d shows 7 as 007),
            // which to_chars doesn't offer.
            if (precision >= 0) return false;
            if (longs == 0) integer(va_arg(args, int), 10);
            else if (longs == 1) integer(va_arg(args, long), 10);
            else integer(va_arg(args, long long), 10);
            break;
        case 'u':
        case 'x':
        case 'X': {
            if (precision >= 0) return false;
            const int base = conversion == 'u' ? 10 : 16;
            if (longs == 0) integer(va_arg(args, unsigned), base);
            else if (longs == 1) integer(va_arg(args, unsigned long), base);
            else integer(va_arg(args, unsigned long long), base);
            if (conversion == 'X')
                for (size_t i = 0; i < length; ++i)
                    if (number[i] >= 'a' && number[i] <= 'f') number[i] = static_cast<char>(number[i] - 'a' + 'A');
            break;
        }
        case 'f': {
            if (longs > 1) return false;
            const double value = va_arg(args, double);
            if (!std::isfinite(value)) return false;
            auto r = std::to_chars(number, number + sizeof number, value, std::chars_format::fixed,
                                   precision < 0 ? 6 : precision);
            // The buffer can be too small: 1e308 with precision 100 needs 309 digits, a point and
            // 100 decimals, 410 characters against 400. vsnprintf then does the whole format.
            if (r.ec != std::errc()) return false;
            length = static_cast<size_t>(r.ptr - number);
            break;
        }
        case 's':
            if (longs || precision >= 0) return false;
            text = va_arg(args, const char*);
            if (!text) return false;
            length = std::strlen(text);
            break;
        case 'c':
            if (longs || precision >= 0) return false;
            // A char travels through the variable arguments as an int. Because length is set and
            // not measured, a zero character is kept in the output.
            number[0] = static_cast<char>(va_arg(args, int));
            length = 1;
            break;
        default: return false;
        }
        // %5d with 42 has width 5 and length 2, so three blanks go first. A text longer than the
        // width is written in full.
        if (width > length) out.append(width - length, ' ');
        out.append(text, length);
    }
    return true;
}

// Returns the formatted text, or an empty string for a null format or a vsnprintf error. It reads
// the arguments up to three times: by FormatCommon, by a try into a small buffer, and by a second
// pass when that buffer was too short.
std::string FormatCV(const char* fmt, va_list args)
{
    if (!fmt) return std::string();
    {
        std::string out;
        va_list copy;
        // FormatCommon may give up after reading some arguments. Working on a copy leaves args at
        // the first one for vsnprintf, and the partial text in out is dropped with its block.
        va_copy(copy, args);
        const bool done = FormatCommon(fmt, copy, out);
        va_end(copy);
        if (done) return out;
    }
    ScopedCLocale c;
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n leaves out the terminator, so 255 characters still fit in small, while 256 need the second
    // pass.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    // The extra byte is for the terminator vsnprintf writes; the resize below takes it off again.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string FormatC(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = FormatCV(fmt, args);
    va_end(args);
    return s;
}

void CString::FormatV(const char* fmt, va_list args)
{
    m_s = FormatCV(fmt, args);
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // The result is complete before m_s changes, so an argument may point into this string's own
    // text.
    m_s = FormatCV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_s += FormatCV(fmt, args);
    va_end(args);
}

int CString::Compare(const char* s) const
{
    return std::strcmp(m_s.c_str(), s ? s : "");
}

// Folds only A to Z, and compares bytes as unsigned, so those above 127 sort after ASCII. Folding
// to lower case affects order: Z becomes 122 and sorts after the underscore, 95. Null counts as
// empty.
int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    for (;; ++a, ++b) {
        int ca = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
        int cb = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // The start is fitted first because the room for count depends on it: on "abc", Mid(2, 5)
    // keeps start 2, cuts count to 1 and gives "c". A negative start becomes 0 without shortening
    // count.
    first = Clip(first, 0, GetLength());
    count = Clip(count, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = Clip(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(const char* set) const
{
    size_t n = std::strspn(m_s.c_str(), set ? set : "");
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = std::strcspn(m_s.c_str(), set ? set : "");
    return CString(m_s.substr(0, n));
}

int CString::Find(char c, int start) const
{
    if (start < 0 || start >= GetLength()) return -1;
    size_t p = m_s.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a character, a start equal to the length is allowed, so an empty sub
    // is found at the end of the text.
    if (!sub || start < 0 || start > GetLength()) return -1;
    size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const
{
    size_t p = m_s.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const
{
    size_t p = m_s.find_first_of(set ? set : "");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_s)
        if (c == from) {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty from would match at every position and the loop would never end.
    if (!from || !*from) return 0;
    // Copies, since from or to may point into m_s, which the loop rewrites.
    std::string f(from), t(to ? to : "");
    int n = 0;
    size_t pos = 0;
    while ((pos = m_s.find(f, pos)) != std::string::npos) {
        m_s.replace(pos, f.size(), t);
        // Continues after the inserted text, so replacing "a" by "aa" doubles each a once and
        // ends.
        pos += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(char c)
{
    size_t before = m_s.size();
    std::erase(m_s, c);
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char c)
{
    index = Clip(index, 0, GetLength());
    m_s.insert(m_s.begin() + index, c);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    index = Clip(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0) {
        count = Clip(count, 0, GetLength() - index);
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    }
    return GetLength();
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsBlank(m_s[i])) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char c)
{
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == c) ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    // npos means that every character is in the set, or that the text is empty, so all of it goes.
    // A null set removes nothing.
    size_t i = m_s.find_first_not_of(set ? set : "");
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_s.empty() && IsBlank(m_s.back())) m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(char c)
{
    while (!m_s.empty() && m_s.back() == c) m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    size_t i = m_s.find_last_not_of(set ? set : "");
    m_s.erase(i == std::string::npos ? 0 : i + 1);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return *this;
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return *this;
}

CString& CString::MakeReverse()
{
    std::string r(m_s.rbegin(), m_s.rend());
    m_s.swap(r);
    return *this;
}

// Grows the text with zero characters to at least minLength but never shortens it. GetLength
// reports the grown size until ReleaseBuffer is called. The caller may write up to the current
// length, and the pointer holds only until the string is next changed.
char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength), '\0');
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(static_cast<size_t>(length < 0 ? 0 : length), '\0');
    return m_s.data();
}

// A negative length cuts the text at its first zero character: "abc" grown to 10 by GetBuffer goes
// back to 3 if nothing was written. Otherwise the given length is taken as it is, and growth is
// filled with zeros.
void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        m_s.resize(std::strlen(m_s.c_str()));
    else
        m_s.resize(static_cast<size_t>(newLength));
}

// Out-of-range numbers are held at the int limits: "3000000000" gives 2147483647.
int AfxAtoi(const char* s)
{
    long long v = AfxAtoll(s);
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(v);
}

long long AfxAtoll(const char* s)
{
    if (!s) return 0;
    // What strtoll reads, without its locale machinery: blanks, a sign, decimal digits; a number
    // out of range (which from_chars leaves unread) gets strtoll's answer.
    const char* p = s;
    while (IsBlank(*p)) ++p;
    const char* digits = *p == '+' || *p == '-' ? p + 1 : p;
    if (*digits >= '0' && *digits <= '9') {
        const char* end = digits;
        while (*end >= '0' && *end <= '9') ++end;
        unsigned long long magnitude = 0;
        // The lowest long long, -9223372036854775808, has a magnitude one above this bound, so it
        // goes to strtoll_l, which reads it correctly.
        if (std::from_chars(digits, end, magnitude).ec == std::errc() && magnitude <= 9223372036854775807ULL)
            return *p == '-' ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    }
    return strtoll_l(s, nullptr, 10, CLocale());
}

double AfxAtof(const char* s)
{
    if (!s) return 0.0;
    // Only plain decimal forms are read; "nan", "inf" and "0x.." stop at their first letter,
    // as they would on the instrument's side.
    const char* p = s;
    while (IsBlank(*p)) ++p;
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    if (!(std::isdigit(static_cast<unsigned char>(*q)) ||
          (*q == '.' && std::isdigit(static_cast<unsigned char>(q[1])))))
        return 0.0;
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) return 0.0;
    // The same correctly rounded reading as strtod, without its locale machinery; a number
    // out of range (which from_chars leaves unread) gets strtod's answer.
    double value = 0.0;
    // from_chars accepts a leading minus but not a plus, so the plus is skipped.
    const char* digits = *p == '+' ? p + 1 : p;
    if (std::from_chars(digits, digits + std::strlen(digits), value).ec == std::errc()) return value;
    return strtod_l(p, nullptr, CLocale());
}

// Checks the form by hand before converting: at least one digit, on either side of the point, then
// an optional exponent and blanks. "5." and ".5" pass; "." and "1e" don't. value is left untouched
// when the result is false.
bool AfxParseDouble(const char* s, double& value)
{
    if (!s) return false;
    const char* p = s;
    while (IsBlank(*p)) ++p;
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*q))) {
        ++q;
        digits = true;
    }
    if (*q == '.') {
        ++q;
        while (std::isdigit(static_cast<unsigned char>(*q))) {
            ++q;
            digits = true;
        }
    }
    if (!digits) return false;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        if (!std::isdigit(static_cast<unsigned char>(*e))) return false;
        while (std::isdigit(static_cast<unsigned char>(*e))) ++e;
        q = e;
    }
    const char* end = q;
    while (IsBlank(*end)) ++end;
    if (*end) return false;
    value = strtod_l(p, nullptr, CLocale());
    return true;
}

bool AfxParseInt(const char* s, int& value)
{
    if (!s) return false;
    const char* p = s;
    while (IsBlank(*p)) ++p;
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    if (!std::isdigit(static_cast<unsigned char>(*q))) return false;
    while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
    const char* end = q;
    while (IsBlank(*end)) ++end;
    if (*end) return false;
    // strtoll_l stops at the long long limits on longer numbers, so these still fall outside the
    // int range and are refused below.
    long long v = strtoll_l(p, nullptr, 10, CLocale());
    if (v > 2147483647LL || v < -2147483647LL - 1) return false;
    value = static_cast<int>(v);
    return true;
}

BOOL CString::LoadString(UINT id)
{
    CString text;
    BOOL ok = AfxLoadString(id, text);
    // A failed load empties the string instead of leaving the former text.
    m_s = ok ? text.m_s : std::string();
    return ok;
}
