// The simulated instrument's command line reader, fed the same bytes whole and in pieces.
// Properties: the pieces do not change the lines nor their faults; up to the first faulty line
// every line is the input up to its line end (a CR before the LF dropped outside a block) and a
// line's log differs from it only where it carries block data; a faulty line holds the start of
// the input there and never more than the line limit; what the reader keeps stays bounded.
#include "fuzz/fuzz_check.h"
#include "simulator/text.h"

#include <vector>

using rk950sim::text::LineReader;

namespace {

std::vector<LineReader::Line> ReadAll(const std::string& bytes, uint8_t seed, size_t blockLimit)
{
    LineReader reader;
    reader.SetBlockLimit(blockLimit);
    std::vector<LineReader::Line> lines;
    size_t at = 0;
    unsigned step = seed;
    while (at < bytes.size()) {
        // Piece sizes from 1 upwards, driven by the seed (0: all at once).
        size_t piece = seed == 0 ? bytes.size() : 1 + (step % 7);
        step = step * 31 + 7;
        piece = std::min(piece, bytes.size() - at);
        reader.Feed(bytes.data() + at, piece);
        at += piece;
        LineReader::Line line;
        while (reader.Next(line)) lines.push_back(line);
        FUZZ_CHECK(reader.Buffered() <= LineReader::kMaxLine + blockLimit + 16);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t seed = in.Byte();
    const size_t blockLimit = (seed & 0x80) ? 16 : 1024;  // small limits, so large blocks are met
    const std::string bytes = in.Rest();

    const auto whole = ReadAll(bytes, 0, blockLimit);
    const auto pieces = ReadAll(bytes, seed | 1, blockLimit);
    FUZZ_CHECK(whole.size() == pieces.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        FUZZ_CHECK(whole[i].raw == pieces[i].raw);
        FUZZ_CHECK(whole[i].log == pieces[i].log);
        FUZZ_CHECK(whole[i].fault == pieces[i].fault);
    }

    size_t at = 0;
    for (const auto& line : whole) {
        FUZZ_CHECK(bytes.compare(at, line.raw.size(), line.raw) == 0);
        if (line.fault != LineReader::Fault::None) {
            // Where the faulty line's rest ends is the reader's to find: checks stop here.
            FUZZ_CHECK(line.raw.size() <= LineReader::kMaxLine + blockLimit + 16);
            break;
        }
        at += line.raw.size();
        if (at < bytes.size() && bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
        FUZZ_CHECK(at < bytes.size() && bytes[at] == '\n');
        ++at;
        if (line.raw.find('#') == std::string::npos) FUZZ_CHECK(line.log == line.raw);
    }
    return 0;
}
