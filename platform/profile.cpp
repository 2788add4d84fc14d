/*
 * Keeps program settings as INI text, one file per company and application. Every read or write
 * works out the path, takes a process-wide lock and loads the whole file afresh; nothing is cached
 * between calls. Parsing turns the text into an ordered list of sections with unescaped keys and
 * values, and a write changes that list and replaces the file with its serialized form. Names
 * match without regard to case. A file that exists but cannot be read yields defaults to readers
 * and makes writers fail instead of replacing it.
 */
#include "platform/profile.h"

#include "platform/cstring.h"
#include "platform/files.h"

#include <cctype>
#include <charconv>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Guards only g_folder. Callers work out the path before they take g_fileMutex, so the two locks
// are never held together here.
std::mutex g_folderMutex;
// Empty means no override: GetProfileFolder then falls back to the user's configuration folder.
std::string g_folder;
std::mutex g_fileMutex;  // one read-modify-write at a time within the process

using Entries = std::vector<std::pair<std::string, std::string>>;
// Vectors rather than maps, so sections and entries are written back in the order they were read,
// with new ones at the end.
struct Section {
    std::string name;
    Entries entries;
};
using Ini = std::vector<Section>;

// Compares byte by byte. The casts matter because std::tolower is undefined for negative char
// values, which bytes above 0x7f would give where char is signed.
bool SameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A folder or file name from a program's own name: never a path of its own.
std::string SafeName(LPCTSTR text)
{
    std::string s = text != nullptr ? text : "";
    for (char& c : s)
        if (c == '/') c = '_';
    // These two names would otherwise lead to the folder itself or its parent, even without a
    // slash in them.
    if (s == "." || s == "..") s.assign(1, '_');
    return s;
}

// ---- key and section names: %XX outside the plain characters

std::string EscapeKey(const std::string& key)
{
    // Each byte outside the plain set becomes three characters: "a b" is written as "a%20b". So
    // '=', ']', '#' and line breaks inside a name cannot be mistaken for the file's own syntax.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key) {
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Value of one hex digit in either case, or -1, which the callers use to detect malformed or
// finished escapes.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses EscapeKey: for "%41" the digits 4 and 1 give 4 * 16 + 1 = 65, 'A'. A '%' without two
// hex digits after it, as in "100%", is kept as plain text.
std::string UnescapeKey(const std::string& key)
{
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '%' && i + 2 < key.size()) {
            int hi = HexDigit(key[i + 1]);
            int lo = HexDigit(key[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own increment steps over the '%'.
                i += 2;
                continue;
            }
        }
        out += key[i];
    }
    return out;
}

// ---- values: backslash escapes, quotes when the text would not survive unquoted

std::string EscapeValue(const std::string& v)
{
    // Parse trims the raw value, so blanks at either end survive only inside quotes.
    bool quote = !v.empty() && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' || v.back() == '\t');
    std::string body;
    if (!v.empty() && v.front() == '@')
        body += '@';  // a leading '@' marks a typed value in this layout; doubled it stays text
    for (unsigned char c : v) {
        switch (c) {
        case '\\': body += "\\\\"; break;
        case '"': body += "\\\""; break;
        case '\n': body += "\\n"; break;
        case '\r': body += "\\r"; break;
        case '\t': body += "\\t"; break;
        case '\0': body += "\\0"; break;
        // These characters need no escape for Parse, which splits at the first '=' only; they just
        // cause the whole value to be quoted.
        case ',':
        case ';':
        case '=':
        case '#':
            quote = true;
            body += static_cast<char>(c);
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                static const char hex[] = "0123456789abcdef";
                body += "\\x";
                body += hex[c >> 4];
                body += hex[c & 15];
            } else {
                body += static_cast<char>(c);
            }
        }
    }
    return quote ? "\"" + body + "\"" : body;
}

// Works on the trimmed raw text after the '='. Since bare quotes are dropped wherever they stand,
// a quote that belongs to the value must arrive as \", which the escape branch keeps.
std::string UnescapeValue(const std::string& raw)
{
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '"') continue;  // quotes only protect what they enclose
        // A lone backslash at the very end has nothing to escape and falls through as an ordinary
        // character.
        if (c == '\\' && i + 1 < raw.size()) {
            char e = raw[++i];
            switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'x': {
                int value = 0, digits = 0;
                while (i + 1 < raw.size() && digits < 4 && HexDigit(raw[i + 1]) >= 0) {
                    value = value * 16 + HexDigit(raw[++i]);
                    ++digits;
                }
                out += static_cast<char>(value & 0xff);
                break;
            }
            default: out += e; break;  // \\, \", and anything else stands for itself
            }
            continue;
        }
        out += c;
    }
    // Undoes the doubling done by EscapeValue: "@home" is stored as "@@home" and loses one '@'
    // here. A single leading '@' is left alone.
    if (out.size() >= 2 && out[0] == '@' && out[1] == '@') out.erase(0, 1);
    return out;
}

// The '\r' is included so that lines ending in CR LF parse like those ending in LF. Text of blanks
// only gives an empty string.
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Accepts any text without reporting errors. Comments, blank lines and lines without '=' are
// skipped and not recorded, so they are gone once ProfileWriteString rewrites the file.
Ini Parse(const std::string& text)
{
    Ini ini;
    Section* current = nullptr;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = Trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        // After the last line pos goes one past the size, which ends the loop; otherwise it moves
        // behind the line break.
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // A header whose ']' is missing takes the rest of the line as its name.
            std::string name = UnescapeKey(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            current = nullptr;
            // A section that appears twice is merged into its first occurrence, so each name
            // stands in the list once.
            for (Section& s : ini)
                if (SameNoCase(s.name, name)) current = &s;
            if (current == nullptr) {
                ini.push_back({name, {}});
                // push_back may move the sections in memory, so the pointer is taken again after
                // it.
                current = &ini.back();
            }
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Entries ahead of the first header are filed under "General", and a later [General]
        // header adds to the same section.
        if (current == nullptr) {
            ini.push_back({"General", {}});
            current = &ini.back();
        }
        std::string key = UnescapeKey(Trim(line.substr(0, eq)));
        std::string value = UnescapeValue(Trim(line.substr(eq + 1)));
        bool replaced = false;
        // For a repeated key the last value wins, in the place and spelling of the first.
        for (auto& kv : current->entries)
            if (SameNoCase(kv.first, key)) {
                kv.second = value;
                replaced = true;
            }
        if (!replaced) current->entries.emplace_back(std::move(key), std::move(value));
    }
    return ini;
}

// The inverse of Parse, with a blank line between sections.
std::string Serialize(const Ini& ini)
{
    std::string out;
    bool first = true;
    for (const Section& s : ini) {
        // Leaving out empty sections is what makes a cleared section vanish from the file.
        if (s.entries.empty()) continue;
        if (!first) out += '\n';
        first = false;
        out += "[" + EscapeKey(s.name) + "]\n";
        for (const auto& kv : s.entries) out += EscapeKey(kv.first) + "=" + EscapeValue(kv.second) + "\n";
    }
    return out;
}

// Readers treat Absent and Unreadable alike, as no settings. Writers need the difference: Absent
// lets them create the file, Unreadable makes them stop.
enum class Loaded { Whole, Absent, Unreadable };

// The file's text; none for a file that is not there. A file that is there but cannot be read
// (its mode, a folder in its place) holds settings that are not known: it reads as none, and it
// must never be written over, which would lose them.
Loaded LoadText(const std::string& path, std::string& text)
{
    if (ReadWholeFile(path.c_str(), text)) return Loaded::Whole;
    text.clear();
    return PathExists(path.c_str()) ? Loaded::Unreadable : Loaded::Absent;
}

Loaded Load(const std::string& path, Ini& ini)
{
    std::string text;
    const Loaded loaded = LoadText(path, text);
    ini = Parse(text);
    return loaded;
}

// Leaves value untouched when it returns false, and does so for a null section or entry. The
// caller must hold g_fileMutex.
bool Lookup(const std::string& path, LPCTSTR section, LPCTSTR entry, std::string& value)
{
    if (section == nullptr || entry == nullptr) return false;
    Ini ini;
    Load(path, ini);
    for (const Section& s : ini) {
        if (!SameNoCase(s.name, section)) continue;
        for (const auto& kv : s.entries)
            if (SameNoCase(kv.first, entry)) {
                value = kv.second;
                return true;
            }
    }
    return false;
}

// A path without a slash, or with its only slash at the front, has no folder to create and counts
// as success.
bool EnsureFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    return MakeFolderPath(path.substr(0, slash).c_str()) != FALSE;
}

}  // namespace

void SetProfileFolder(const std::string& folder)
{
    std::lock_guard lock(g_folderMutex);
    g_folder = folder;
}

std::string GetProfileFolder()
{
    {
        std::lock_guard lock(g_folderMutex);
        if (!g_folder.empty()) return g_folder;
    }
    return GetUserConfigFolder();
}

// An empty or null company leaves out the folder level, putting the file directly in the base
// folder.
std::string ProfilePath(LPCTSTR company, LPCTSTR application)
{
    std::string base = GetProfileFolder();
    std::string c = SafeName(company);
    std::string file = SafeName(application) + ".ini";
    return c.empty() ? JoinPath(base, file) : JoinPath(JoinPath(base, c), file);
}

CString ProfileGetString(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue)
{
    const std::string path = ProfilePath(company, application);
    std::lock_guard lock(g_fileMutex);
    std::string value;
    if (Lookup(path, section, entry, value)) return CString(value);
    return CString(defaultValue);
}

// Reads the leading decimal number, so "12abc" gives 12. Text without a number at its start, or
// one too large for int, gives the default. Negative numbers come back converted to UINT; a caller
// casts to int to see them.
UINT ProfileGetInt(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry, int defaultValue)
{
    const std::string path = ProfilePath(company, application);
    std::lock_guard lock(g_fileMutex);
    std::string value;
    if (!Lookup(path, section, entry, value)) return static_cast<UINT>(defaultValue);
    std::string t = Trim(value);
    const char* b = t.c_str();
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over first.
    if (*b == '+') ++b;
    int n = 0;
    auto [end, ec] = std::from_chars(b, t.c_str() + t.size(), n);
    if (ec != std::errc() || end == b) return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(n);
}

// A null entry removes the whole section and a null value removes one entry. Removing from a
// section that does not exist succeeds without touching the file.
BOOL ProfileWriteString(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    if (section == nullptr) return FALSE;
    const std::string path = ProfilePath(company, application);
    // Held from load to write. Otherwise two threads could start from the same old text, and the
    // later write would drop the other's change.
    std::lock_guard lock(g_fileMutex);
    Ini ini;
    if (Load(path, ini) == Loaded::Unreadable) return FALSE;
    Section* target = nullptr;
    for (Section& s : ini)
        if (SameNoCase(s.name, section)) target = &s;
    if (entry == nullptr) {
        if (target == nullptr) return TRUE;
        target->entries.clear();
    } else if (value == nullptr) {
        if (target == nullptr) return TRUE;
        std::erase_if(target->entries, [&](const auto& kv) { return SameNoCase(kv.first, entry); });
    } else {
        if (target == nullptr) {
            ini.push_back({section, {}});
            target = &ini.back();
        }
        bool replaced = false;
        // A replaced entry keeps the key spelling already in the file; only the value changes.
        for (auto& kv : target->entries)
            if (SameNoCase(kv.first, entry)) {
                kv.second = value;
                replaced = true;
            }
        if (!replaced) target->entries.emplace_back(entry, value);
    }
    if (!EnsureFolderOf(path)) return FALSE;
    return WriteFileAtomic(path.c_str(), Serialize(ini));
}

BOOL ProfileWriteInt(LPCTSTR company, LPCTSTR application, LPCTSTR section, LPCTSTR entry, int value)
{
    // The longest 32-bit int, "-2147483648", takes 11 characters, which leaves room for the
    // terminator that std::to_chars does not write.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    *end = '\0';
    return ProfileWriteString(company, application, section, entry, buf);
}

// Writes the text back unparsed, so comments and unrecognised lines survive. When there is no file
// yet, an empty one is created with the mode.
BOOL ProfileSetFileMode(LPCTSTR company, LPCTSTR application, int mode)
{
    const std::string path = ProfilePath(company, application);
    std::lock_guard lock(g_fileMutex);
    if (!EnsureFolderOf(path)) return FALSE;
    std::string text;
    if (LoadText(path, text) == Loaded::Unreadable) return FALSE;
    // Rewriting with the mode makes the file private before a secret is ever written to it.
    return WriteFileAtomic(path.c_str(), text, mode);
}

// Null names become empty strings, which ProfilePath treats the same way. The methods below only
// pass these names on, so null sections, entries and values keep the meaning they have in the free
// functions.
CProfile::CProfile(LPCTSTR company, LPCTSTR application)
    : m_company(company != nullptr ? company : ""), m_application(application != nullptr ? application : "")
{}

CString CProfile::GetString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const
{
    return ProfileGetString(m_company.c_str(), m_application.c_str(), section, entry, defaultValue);
}

UINT CProfile::GetInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const
{
    return ProfileGetInt(m_company.c_str(), m_application.c_str(), section, entry, defaultValue);
}

BOOL CProfile::WriteString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    return ProfileWriteString(m_company.c_str(), m_application.c_str(), section, entry, value);
}

BOOL CProfile::WriteInt(LPCTSTR section, LPCTSTR entry, int value)
{
    return ProfileWriteInt(m_company.c_str(), m_application.c_str(), section, entry, value);
}

BOOL CProfile::SetFileMode(int mode)
{
    return ProfileSetFileMode(m_company.c_str(), m_application.c_str(), mode);
}

std::string CProfile::GetPath() const
{
    return ProfilePath(m_company.c_str(), m_application.c_str());
}
