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
class LineReader {
public:
    struct Line {
        std::string raw;  // the line as received, without its line end
        std::string log;  // the same with every block's data shown as "<N bytes>"
    };
    void Feed(const char* data, size_t size);
    bool Next(Line& line);
    // While a line's block data is still arriving: the line up to the data (block header
    // included); nullopt otherwise.
    std::optional<std::string> BlockHead() const;

private:
    std::string buffer_;
    size_t scan_ = 0;
    bool inQuote_ = false;
    size_t blockLeft_ = 0;
    std::vector<std::pair<size_t, size_t>> blocks_;  // data offset and length in the line
};

}  // namespace rk950sim::text
