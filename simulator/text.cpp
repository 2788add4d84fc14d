/*
 * Splits, parses and formats command text, and assembles received bytes into lines. The free
 * functions keep no state. The two readers are driven alike: Feed adds bytes, then Next is called
 * until it returns false, which means that more bytes are needed. Both keep head_ at the start of
 * the current line and scan_ at the first byte not yet dealt with, and the next Feed erases what
 * lies before head_. LineReader also tracks quotes and blocks, so that an LF inside block data
 * does not end a line.
 */
#include "simulator/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace rk950sim::text {

namespace {
// Larger counts are not taken as blocks: they would only be a way to make the simulator
// buffer without end.
constexpr size_t kMaxBlock = 256u * 1024u * 1024u;

// Changes ASCII letters only and ignores the locale, so other bytes compare exactly.
char UpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::string Upper(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = UpperChar(c);
    return r;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// For "#15HELLO" the digit 1 says that one count digit follows, the count is 5, and the length is
// 2 + 1 + 5 = 8. A digit of 0 is not accepted as a block.
std::optional<size_t> BlockLength(std::string_view s, size_t pos)
{
    if (pos + 1 >= s.size() || s[pos] != '#' || s[pos + 1] < '1' || s[pos + 1] > '9') return std::nullopt;
    size_t n = static_cast<size_t>(s[pos + 1] - '0');
    if (pos + 2 + n > s.size()) return std::nullopt;
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        char d = s[pos + 2 + i];
        if (d < '0' || d > '9') return std::nullopt;
        // At most nine digits are read, so the count stays below 1,000,000,000 and cannot
        // overflow.
        count = count * 10 + static_cast<size_t>(d - '0');
    }
    if (count > kMaxBlock || pos + 2 + n + count > s.size()) return std::nullopt;
    return 2 + n + count;
}

std::optional<std::string> BlockData(std::string_view item)
{
    // Leading space is skipped by hand because Trim would also cut the end, where a space or LF
    // may be the block's last data byte.
    size_t b = 0;
    while (b < item.size() && IsSpace(item[b])) ++b;
    auto len = BlockLength(item, b);
    if (!len) return std::nullopt;
    size_t n = static_cast<size_t>(item[b + 1] - '0');
    for (size_t i = b + *len; i < item.size(); ++i)
        if (!IsSpace(item[i])) return std::nullopt;
    return std::string(item.substr(b + 2 + n, *len - 2 - n));
}

// "HELLO" becomes "#15HELLO", and empty data becomes "#10", which BlockLength accepts as a block
// of no bytes.
std::string MakeBlock(std::string_view data)
{
    std::string count = FormatInteger(static_cast<long long>(data.size()));
    std::string r = "#" + FormatInteger(static_cast<long long>(count.size())) + count;
    r.append(data);
    return r;
}

// Gives at least one part, so an empty text yields one empty string, and neighbouring separators
// yield empty parts between them.
std::vector<std::string> Split(std::string_view s, char sep)
{
    std::vector<std::string> parts;
    std::string cur;
    bool quote = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            quote = !quote;
        } else if (!quote && c == '#') {
            // A complete block is copied whole, so separators and quotes in its data have no
            // effect. The index moves to the block's last byte because the loop adds one more. A
            // '#' that starts no complete block is ordinary text.
            if (auto len = BlockLength(s, i)) {
                cur.append(s.substr(i, *len));
                i += *len - 1;
                continue;
            }
        } else if (!quote && c == sep) {
            parts.push_back(std::move(cur));
            cur.clear();
            continue;
        }
        cur.push_back(c);
    }
    parts.push_back(std::move(cur));
    return parts;
}

std::optional<std::string> Unquote(std::string_view item)
{
    std::string t = Trim(item);
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::nullopt;
    return t.substr(1, t.size() - 2);
}

std::string Quote(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}

std::optional<double> ParseNumber(std::string_view s)
{
    std::string t = Trim(s);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // from_chars does not take a leading '+', so it is stepped over here.
    if (b != e && *b == '+') ++b;
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text must be used up: "5V" gives nullopt, as do an empty text and a number out of
    // range.
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

std::optional<long long> ParseInteger(std::string_view s)
{
    std::string t = Trim(s);
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (b != e && *b == '+') ++b;
    long long v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return v;
}

std::string FormatInteger(long long v)
{
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

// Clears what belongs to one line. discarding_ and skip_ are left alone, as they describe bytes
// still to be dropped after a fault.
void LineReader::Reset()
{
    text_ = 0;
    inQuote_ = false;
    blockLeft_ = 0;
    blocks_.clear();
}

void LineReader::Discard(const char*& data, size_t& size)
{
    while (discarding_ && size > 0) {
        // Block bytes are dropped by count before any LF is searched for, since an LF among them
        // does not end the line. skip_ carries over when the data runs out, so the next Feed goes
        // on from there.
        if (skip_ > 0) {
            size_t take = std::min(skip_, size);
            skip_ -= take;
            data += take;
            size -= take;
            continue;
        }
        const void* lf = std::memchr(data, '\n', size);
        if (!lf) {
            size = 0;
            return;
        }
        size_t used = static_cast<size_t>(static_cast<const char*>(lf) - data) + 1;
        data += used;
        size -= used;
        discarding_ = false;
    }
}

void LineReader::Feed(const char* data, size_t size)
{
    // Finished lines are erased here rather than in Next, so many short lines in one Feed cost a
    // single move of the buffer.
    if (head_ > 0) {
        buffer_.erase(0, head_);
        scan_ -= head_;
        head_ = 0;
        // Returns the memory that a large block made the buffer take, once little is left in it.
        if (buffer_.capacity() > 4 * kMaxLine && buffer_.size() < kMaxLine) buffer_.shrink_to_fit();
    }
    Discard(data, size);
    buffer_.append(data, size);
}

// Reflects what Next has scanned, not what Feed has just added. After "X #15HE" the data offset is
// 5, so this gives "X #15" while three bytes are outstanding.
std::optional<std::string> LineReader::BlockHead() const
{
    if (blockLeft_ == 0 || blocks_.empty()) return std::nullopt;
    return buffer_.substr(head_, blocks_.back().first);
}

// Gives out the line so far as a fault and skips the rest of it, what is buffered included.
LineReader::Line LineReader::Fail(Fault fault, size_t dropFrom, size_t skip)
{
    Line line;
    line.fault = fault;
    line.raw = buffer_.substr(head_, std::min<size_t>(dropFrom - head_, 64));
    line.log = line.raw + (fault == Fault::TooLong ? "<line too long>" : "<block too large>");
    // Copied out first because the resize below drops it. The copy then goes through Discard, and
    // whatever follows the faulty line's LF returns to the buffer as the next line.
    std::string rest = buffer_.substr(dropFrom);
    buffer_.resize(head_);
    scan_ = head_;
    Reset();
    discarding_ = true;
    skip_ = skip;
    const char* data = rest.data();
    size_t size = rest.size();
    Discard(data, size);
    buffer_.append(data, size);
    return line;
}

bool LineReader::Next(Line& line)
{
    while (scan_ < buffer_.size()) {
        // Block data is passed over by count without being looked at, so LF, quotes and '#' in it
        // mean nothing.
        if (blockLeft_ > 0) {
            size_t take = std::min(blockLeft_, buffer_.size() - scan_);
            scan_ += take;
            blockLeft_ -= take;
            continue;
        }
        char c = buffer_[scan_];
        if (c == '\n') {
            size_t end = scan_;
            // The CR is dropped only when it lies after the last block's data. In "#11" followed
            // by CR LF the CR is the data byte: the block ends at offset 4, as does the line, so
            // the CR stays.
            if (end > head_ && buffer_[end - 1] == '\r' &&
                (blocks_.empty() || head_ + blocks_.back().first + blocks_.back().second < end))
                --end;
            line.raw = buffer_.substr(head_, end - head_);
            line.log.clear();
            line.fault = Fault::None;
            size_t at = 0;
            // Block headers stay in the log and only the data is replaced: "D #15HELLO,2" is
            // logged as "D #15<5 bytes>,2".
            for (auto [off, len] : blocks_) {
                line.log.append(line.raw, at, off - at);
                line.log += "<" + FormatInteger(static_cast<long long>(len)) + " bytes>";
                at = off + len;
            }
            if (at < line.raw.size()) line.log.append(line.raw, at, std::string::npos);
            head_ = scan_ + 1;
            scan_ = head_;
            // Also closes a quote left open: an LF ends the line even inside quotes, and the next
            // line starts outside them.
            Reset();
            return true;
        }
        if (++text_ > kMaxLine) {
            line = Fail(Fault::TooLong, scan_, 0);
            return true;
        }
        if (c == '"') {
            inQuote_ = !inQuote_;
        } else if (c == '#' && !inQuote_) {
            // A block header needs its digit and count digits before it can be judged.
            if (scan_ + 1 >= buffer_.size()) {
                // scan_ stays on the '#', which is looked at again on the next call, so its count
                // is taken back to avoid counting it twice.
                --text_;
                return false;
            }
            char d = buffer_[scan_ + 1];
            if (d >= '1' && d <= '9') {
                size_t n = static_cast<size_t>(d - '0');
                if (scan_ + 2 + n > buffer_.size()) {
                    --text_;
                    return false;
                }
                size_t count = 0;
                bool digits = true;
                for (size_t i = 0; i < n; ++i) {
                    char x = buffer_[scan_ + 2 + i];
                    if (x < '0' || x > '9')
                        digits = false;
                    else
                        count = count * 10 + static_cast<size_t>(x - '0');
                }
                // Judged on the announced count, before the data has to be held. kMaxBlock applies
                // even when a higher limit was set, so BlockLength does not refuse a block for its
                // size after it passed here.
                if (digits && count > std::min(blockLimit_, kMaxBlock)) {
                    line = Fail(Fault::BlockTooLarge, scan_ + 2 + n, count);
                    return true;
                }
                if (digits) {
                    // The '#' was counted above, which leaves the length digit and the n count
                    // digits.
                    text_ += 1 + n;
                    scan_ += 2 + n;
                    // Stored relative to head_, because Feed shifts the buffer while the block is
                    // still arriving.
                    blocks_.emplace_back(scan_ - head_, count);
                    blockLeft_ = count;
                    continue;
                }
            }
        }
        ++scan_;
    }
    return false;
}

void CommandReader::Feed(const char* data, size_t size)
{
    if (head_ > 0) {
        buffer_.erase(0, head_);
        scan_ -= head_;
        head_ = 0;
    }
    if (discarding_) {
        const void* lf = std::memchr(data, '\n', size);
        // Without an LF the whole chunk belongs to the line being skipped, and nothing of it is
        // kept.
        if (!lf) return;
        size_t used = static_cast<size_t>(static_cast<const char*>(lf) - data) + 1;
        data += used;
        size -= used;
        discarding_ = false;
    }
    buffer_.append(data, size);
}

bool CommandReader::Next(std::string& line, bool& tooLong)
{
    tooLong = false;
    const char* base = buffer_.data();
    // The search starts at scan_, so a line arriving in small pieces is not searched from its
    // start each time.
    const void* lf = scan_ < buffer_.size() ? std::memchr(base + scan_, '\n', buffer_.size() - scan_) : nullptr;
    if (!lf) {
        scan_ = buffer_.size();
        if (scan_ - head_ > kMaxLine) {
            // Give out what is held and skip the rest of the line as it comes.
            line = buffer_.substr(head_, 64);
            tooLong = true;
            // Drops only the unfinished line; finished ones before head_ wait for the next Feed to
            // erase them.
            buffer_.resize(head_);
            scan_ = head_;
            discarding_ = true;
            return true;
        }
        return false;
    }
    size_t eol = static_cast<size_t>(static_cast<const char*>(lf) - base);
    // Here the LF is already in the buffer, so moving head_ past it skips the line and discarding_
    // is not needed.
    if (eol - head_ > kMaxLine) {
        line = buffer_.substr(head_, 64);
        tooLong = true;
    } else {
        // The test against head_ covers an empty line, where the byte before the LF belongs to the
        // line before or does not exist.
        size_t end = eol > head_ && buffer_[eol - 1] == '\r' ? eol - 1 : eol;
        line = buffer_.substr(head_, end - head_);
    }
    head_ = eol + 1;
    scan_ = head_;
    return true;
}

}  // namespace rk950sim::text
