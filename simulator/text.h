// Text helpers of the simulator's command parser: letter case, quotes, definite-length blocks,
// splitting at separators that stand outside quotes and blocks, numbers in the "C" locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk950sim::text {

std::string Upper(std::string_view s);
bool EqualNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
std::string Trim(std::string_view s);

// Length of the definite-length block starting at s[pos] ('#'), header and data included;
// nullopt when s[pos] does not start a complete block.
std::optional<size_t> BlockLength(std::string_view s, size_t pos);
// The data of a block item ("#41234..."); nullopt when the item is not exactly one block.
std::optional<std::string> BlockData(std::string_view item);
// "#" + digit count + byte count + data.
std::string MakeBlock(std::string_view data);

// Splits at `sep` where it stands outside double quotes and blocks.
std::vector<std::string> Split(std::string_view s, char sep);

// The text between the quotes of a quoted item (trimmed first); nullopt when not quoted.
std::optional<std::string> Unquote(std::string_view item);
std::string Quote(std::string_view s);

std::optional<double> ParseNumber(std::string_view s);
std::optional<long long> ParseInteger(std::string_view s);
std::string FormatInteger(long long v);

// Assembles command lines from received bytes. A line ends at LF outside a block; a CR right
// before the LF is dropped. Block data is taken by its byte count, so it may hold any byte.
// What it keeps is bounded: a line whose command text (block data not counted) grows past
// kMaxLine, or whose block announces more than the block limit, is given out at once as a
// fault, and the rest of it (block data included) is skipped as it arrives, up to its LF.
class LineReader {
public:
    static constexpr size_t kMaxLine = 64 * 1024;
    enum class Fault {
        None,
        TooLong,        // the command text passed kMaxLine
        BlockTooLarge,  // a block announced more bytes than the limit
    };
    struct Line {
        std::string raw;  // the line as received, without its line end (a fault: its start)
        std::string log;  // the same with every block's data shown as "<N bytes>"
        Fault fault = Fault::None;
    };
    // The largest block taken from now on (the store's free space, for example).
    void SetBlockLimit(size_t bytes) { blockLimit_ = bytes; }
    void Feed(const char* data, size_t size);
    bool Next(Line& line);
    // While a line's block data is still arriving: the line up to the data (block header
    // included); nullopt otherwise.
    std::optional<std::string> BlockHead() const;
    size_t Buffered() const { return buffer_.size() - head_; }

private:
    void Reset();
    // Drops bytes of a faulty line: `skip_` block bytes, then up to and including the LF.
    void Discard(const char*& data, size_t& size);
    Line Fail(Fault fault, size_t dropFrom, size_t skip);

    std::string buffer_;
    size_t head_ = 0;  // where the current line starts in buffer_
    size_t scan_ = 0;
    size_t text_ = 0;  // command bytes of the current line so far
    bool inQuote_ = false;
    size_t blockLeft_ = 0;
    size_t blockLimit_ = 256u * 1024u * 1024u;
    bool discarding_ = false;
    size_t skip_ = 0;
    std::vector<std::pair<size_t, size_t>> blocks_;  // data offset (from head_) and length
};

// Assembles FTP command lines: each ends at LF, a CR before it dropped; each byte is looked at
// once. A line longer than kMaxLine is given out as too long, and skipped up to its LF.
class CommandReader {
public:
    static constexpr size_t kMaxLine = 4096;
    void Feed(const char* data, size_t size);
    // The next whole line; `tooLong` tells a dropped one (whose text is its start).
    bool Next(std::string& line, bool& tooLong);

private:
    std::string buffer_;
    size_t head_ = 0, scan_ = 0;
    bool discarding_ = false;
};

}  // namespace rk950sim::text
