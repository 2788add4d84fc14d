// The utilities' definite-length block header ("#<n><count>"). Properties: a header taken is '#',
// a digit 1 to 9 and that many decimal digits, never read past the text; its count is at most
// the largest a header can announce; a header written for any count reads back as that count
// and its own length.
#include "fuzz/fuzz_check.h"
#include "utilities/common/ScpiSession.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    ULONGLONG wanted = 0;
    for (int i = 0; i < 5; ++i) wanted = wanted << 8 | in.Byte();
    const std::string text = in.Rest();

    ULONGLONG count = 0;
    size_t length = 0;
    if (DefiniteLengthBlock::ParseHeader(text, count, length)) {
        FUZZ_CHECK(text[0] == '#' && text[1] >= '1' && text[1] <= '9');
        FUZZ_CHECK(length == 2 + static_cast<size_t>(text[1] - '0') && length <= text.size());
        for (size_t i = 2; i < length; ++i) FUZZ_CHECK(text[i] >= '0' && text[i] <= '9');
        FUZZ_CHECK(count <= DefiniteLengthBlock::kMaxCount);
        FUZZ_CHECK(std::stoull(text.substr(2, length - 2)) == count);
    }

    const std::string header = DefiniteLengthBlock::Header(wanted);
    if (wanted > DefiniteLengthBlock::kMaxCount) {
        FUZZ_CHECK(header.empty());
    } else {
        ULONGLONG back = 0;
        size_t backLength = 0;
        FUZZ_CHECK(DefiniteLengthBlock::ParseHeader(header + text, back, backLength));
        FUZZ_CHECK(back == wanted && backLength == header.size());
    }
    return 0;
}
