// The simulated instrument's FTP command reader, fed the same bytes whole and in pieces.
// Properties: the lines and their faults are those of the input cut at each LF (one CR before
// the LF dropped, a line longer than the limit given as its first 64 bytes and marked too long,
// whether or not its LF has come yet), whatever the pieces.
#include "fuzz/fuzz_check.h"
#include "simulator/text.h"

#include <vector>

using rk950sim::text::CommandReader;

namespace {

struct Line {
    std::string text;
    bool tooLong;
    bool operator==(const Line& o) const { return text == o.text && tooLong == o.tooLong; }
};

std::vector<Line> Expected(const std::string& bytes)
{
    std::vector<Line> lines;
    size_t at = 0;
    for (;;) {
        const size_t lf = bytes.find('\n', at);
        const size_t end = lf == std::string::npos ? bytes.size() : lf;
        const std::string segment = bytes.substr(at, end - at);
        if (segment.size() > CommandReader::kMaxLine) {
            lines.push_back({segment.substr(0, 64), true});
        } else if (lf != std::string::npos) {
            const bool cr = !segment.empty() && segment.back() == '\r';
            lines.push_back({segment.substr(0, segment.size() - (cr ? 1 : 0)), false});
        }
        if (lf == std::string::npos) return lines;
        at = lf + 1;
    }
}

std::vector<Line> Read(const std::string& bytes, uint8_t seed)
{
    CommandReader reader;
    std::vector<Line> lines;
    size_t at = 0;
    uint32_t state = seed;
    while (at < bytes.size()) {
        size_t piece = bytes.size() - at;
        if (seed != 0) {
            state = state * 1103515245u + 12345u;
            piece = std::min<size_t>(piece, 1 + (state >> 16) % 5000);
        }
        reader.Feed(bytes.data() + at, piece);
        at += piece;
        Line line;
        while (reader.Next(line.text, line.tooLong)) lines.push_back(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t seed = in.Byte();
    const uint8_t repeat = in.Byte();
    std::string bytes = in.Rest();
    // Long lines are what the limit is about: let a short input stand for a long one.
    if (repeat > 200 && !bytes.empty() && bytes.size() < 64) {
        std::string longer;
        while (longer.size() < CommandReader::kMaxLine + 200) longer += bytes;
        bytes = longer;
    }
    const std::vector<Line> expected = Expected(bytes);
    FUZZ_CHECK(Read(bytes, 0) == expected);
    FUZZ_CHECK(Read(bytes, seed | 1) == expected);
    return 0;
}
