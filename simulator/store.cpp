/*
 * Maps instrument paths onto a host folder and serves catalogues, listings, reads and writes under
 * a fixed capacity. Resolve turns a client's path into a relative form; the member functions join
 * that form to root_ through Local without checking it again, so they rely on it having been
 * resolved. The used total is counted lazily by walking the folder, then adjusted by Write and
 * Remove under mu_; when it can no longer be trusted, counted_ is cleared and the next use walks
 * again. Local, IsFolder and IsFile take no lock, which lets the locking methods call them.
 */
#include "simulator/store.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

#include "simulator/text.h"

namespace fs = std::filesystem;

namespace rk950sim {

namespace {

struct Entry {
    std::string name;
    bool folder;
    uint64_t size;
    std::time_t mtime;
};

// A folder that cannot be opened gives an empty list, so callers test IsFolder first to tell a
// missing folder from an empty one.
std::vector<Entry> Entries(const fs::path& dir)
{
    std::vector<Entry> entries;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        Entry en;
        en.name = e.path().filename().string();
        en.folder = e.is_directory(ec);
        en.size = en.folder ? 0 : e.file_size(ec);
        auto ft = e.last_write_time(ec);
        en.mtime = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(ft));
        entries.push_back(std::move(en));
    }
    // Folders first, then files, each by name: a stable order that catalogues keep.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) return a.folder;
        return a.name < b.name;
    });
    return entries;
}

// With right set the spaces go in front, which lines numbers up at their last digit. Longer text
// is returned whole: a size of eleven digits widens its row rather than losing a digit.
std::string Pad(std::string s, size_t width, bool right)
{
    if (s.size() >= width) return s;
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

std::string Two(int v)
{
    std::string s = text::FormatInteger(v);
    return s.size() < 2 ? "0" + s : s;
}

// The time is shown in UTC, whatever the host's zone. tm_mon counts from 0 and tm_year from 1900,
// so 5 March 2024, 14:07 becomes "03-05-2024  14:07".
std::string DateTime(std::time_t t)
{
    std::tm tm{};
    gmtime_r(&t, &tm);
    return Two(tm.tm_mon + 1) + "-" + Two(tm.tm_mday) + "-" + text::FormatInteger(tm.tm_year + 1900) + "  " +
           Two(tm.tm_hour) + ":" + Two(tm.tm_min);
}

}  // namespace

// Works on a stack of path parts: with cwd "A/C", the path "../B" starts from A, C, drops C, adds
// B and gives "A/B". Nothing is looked up on the host, so the result need not exist.
std::optional<std::string> Store::Resolve(std::string_view path, const std::string& cwd)
{
    std::string p = text::Trim(path);
    std::vector<std::string> parts;
    bool absolute = false;
    // The drive prefixes are tested before the plain '/', otherwise "/F0:/A" would be taken as a
    // folder named "F0:".
    if (text::StartsWithNoCase(p, "/F0:")) {
        p.erase(0, 4);
        absolute = true;
    } else if (text::StartsWithNoCase(p, "F0:")) {
        p.erase(0, 3);
        absolute = true;
    } else if (!p.empty() && p[0] == '/') {
        absolute = true;
    }
    if (!absolute) {
        for (auto& part : text::Split(cwd, '/'))
            if (!part.empty()) parts.push_back(part);
    }
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        start = end + 1;
        // Doubled, leading and trailing slashes give empty parts, which are skipped; an empty path
        // therefore resolves to cwd itself.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Going above the root is refused at the step where it happens, so "/../A" fails
            // instead of being read as "/A".
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        // A NUL would cut the name short in host calls, and a backslash is a separator on some
        // hosts, where one part could then hold a ".." that the test above did not see.
        if (part.find('\0') != std::string::npos || part.find('\\') != std::string::npos) return std::nullopt;
        parts.push_back(part);
    }
    std::string rel;
    for (const auto& part : parts) {
        if (!rel.empty()) rel += '/';
        rel += part;
    }
    return rel;
}

std::string Store::Display(const std::string& rel, bool folder)
{
    std::string s = "/F0:/" + rel;
    if (folder && !rel.empty()) s += '/';
    return s;
}

// rel must not start with '/': joining an absolute path with operator/ would replace root_
// altogether.
fs::path Store::Local(const std::string& rel) const
{
    return rel.empty() ? root_ : root_ / rel;
}

bool Store::IsFolder(const std::string& rel) const
{
    std::error_code ec;
    return fs::is_directory(Local(rel), ec);
}

bool Store::IsFile(const std::string& rel) const
{
    std::error_code ec;
    return fs::is_regular_file(Local(rel), ec);
}

uint64_t Store::Count() const
{
    uint64_t used = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // A separate error code keeps a failure on one file from ending the walk, which stops only
        // on ec.
        std::error_code e2;
        if (it->is_regular_file(e2)) used += it->file_size(e2);
    }
    return used;
}

// The caller must hold mu_. The mutex is not recursive, so methods that already hold it use this
// rather than Used().
uint64_t Store::UsedLocked() const
{
    if (!counted_) {
        used_ = Count();
        counted_ = true;
    }
    return used_;
}

uint64_t Store::Used() const
{
    std::lock_guard lock(mu_);
    return UsedLocked();
}

uint64_t Store::Free() const
{
    std::lock_guard lock(mu_);
    uint64_t used = UsedLocked();
    // Files placed in the folder directly can push the total past the capacity, where the unsigned
    // subtraction would wrap to a huge number.
    return used >= capacity_ ? 0 : capacity_ - used;
}

void Store::Recount()
{
    std::lock_guard lock(mu_);
    counted_ = false;
}

// With a capacity of 1000, a folder A and a 300-byte file B.TXT, the root gives
// 300,700,"A/","B.TXT",,300. The first two figures are for the whole store, whichever folder is
// asked for.
std::optional<std::string> Store::Catalog(const std::string& rel) const
{
    std::lock_guard lock(mu_);
    if (!IsFolder(rel)) return std::nullopt;
    uint64_t used = UsedLocked();
    std::string r = text::FormatInteger(static_cast<long long>(used)) + "," +
                    text::FormatInteger(static_cast<long long>(used >= capacity_ ? 0 : capacity_ - used));
    for (const Entry& e : Entries(Local(rel))) {
        if (e.folder)
            r += ",\"" + e.name + "/\"";
        else
            r += ",\"" + e.name + "\",," + text::FormatInteger(static_cast<long long>(e.size));
    }
    return r;
}

std::optional<std::string> Store::Listing(const std::string& rel) const
{
    std::lock_guard lock(mu_);
    if (!IsFolder(rel)) return std::nullopt;
    std::string r = " Directory of " + Display(rel, true) + "\r\n";
    r += Pad("Size", 10, true) + "  " + Pad("Date", 10, false) + "  Time   Name\r\n";
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    auto line = [&](uint64_t size, std::time_t t, const std::string& name, const char* last) {
        r += Pad(text::FormatInteger(static_cast<long long>(size)), 10, true) + "  " + DateTime(t) + "  " + name +
             "  " + last + "\r\n";
    };
    // "." and ".." head every listing, so even an empty folder lists entry lines.
    line(0, now, ".", "<DIR>");
    line(0, now, "..", "<DIR>");
    for (const Entry& e : Entries(Local(rel))) line(e.size, e.mtime, e.name, e.folder ? "<DIR>" : "A");
    return r;
}

std::optional<std::string> Store::Read(const std::string& rel) const
{
    std::lock_guard lock(mu_);
    std::error_code ec;
    fs::path p = Local(rel);
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<size_t>(fs::file_size(p, ec)), '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // Keeps only the bytes really read, in case the file shrank after its size was taken.
    data.resize(static_cast<size_t>(in.gcount()));
    return data;
}

// The used size is kept as a running total: a write costs the same in a full store as in an
// empty one.
bool Store::Write(const std::string& rel, std::string_view data)
{
    std::lock_guard lock(mu_);
    if (rel.empty() || IsFolder(rel)) return false;
    fs::path p = Local(rel);
    std::error_code ec;
    if (!fs::is_directory(p.parent_path(), ec)) return false;
    uint64_t old = IsFile(rel) ? fs::file_size(p, ec) : 0;
    // An old size above the total would make the subtraction below wrap, so the store is counted
    // afresh first.
    if (old > UsedLocked()) counted_ = false;  // changed outside the store
    // The file being replaced gives its space back: with 900 of 1000 used, 400 bytes over an old
    // 300 just fit, and 401 do not. The test comes before the file is opened, because opening
    // truncates it and a refused write must leave the old content.
    if (UsedLocked() - old + data.size() > capacity_) return false;
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Flushing here brings out errors that buffering would hide until the stream closes. After a
    // failure the length on disk is unknown, hence the recount.
    bool ok = static_cast<bool>(out.flush());
    if (ok)
        used_ = used_ - old + data.size();
    else
        counted_ = false;
    return ok;
}

bool Store::WriteMakingFolders(const std::string& rel, std::string_view data)
{
    std::error_code ec;
    // Runs before Write takes the lock. Its error is not looked at because Write checks the parent
    // folder itself; folders made here stay even when Write then refuses.
    fs::create_directories(Local(rel).parent_path(), ec);
    return Write(rel, data);
}

bool Store::Remove(const std::string& rel)
{
    std::lock_guard lock(mu_);
    std::error_code ec;
    if (!IsFile(rel)) return false;
    // The size has to be read before the file is gone.
    uint64_t size = fs::file_size(Local(rel), ec);
    if (!fs::remove(Local(rel), ec)) return false;
    if (counted_ && size <= used_)
        used_ -= size;
    else
        counted_ = false;
    return true;
}

// The used total stays as it is, since only regular files count towards it.
bool Store::MakeFolder(const std::string& rel)
{
    std::lock_guard lock(mu_);
    if (rel.empty()) return false;
    fs::path p = Local(rel);
    std::error_code ec;
    if (fs::exists(p, ec) || !fs::is_directory(p.parent_path(), ec)) return false;
    return fs::create_directory(p, ec);
}

// Gives false when the folder cannot be read, so true means it was really seen to be empty.
bool Store::Empty() const
{
    std::error_code ec;
    return fs::is_empty(root_, ec);
}

}  // namespace rk950sim
