// The editor's reading of ANC user-data-word files. Properties: no word outside the 255 of a
// packet is written; a refused file changes no word and says why; every word taken is masked;
// a file the editor wrote reads back as the words it holds.
#include "editor/hd/DlgYWQZ9Anc.h"
#include "fuzz/fuzz_check.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const int count = in.Byte();
    const int mask = (in.Byte() & 1) ? 0x3FF : 0xFF;
    const std::string text = in.Rest();

    constexpr int kGuard = 16;
    constexpr int kUntouched = 0x7A5A5;  // no masked word has it
    int words[kAncMaxWords + kGuard];
    std::fill(std::begin(words), std::end(words), kUntouched);
    CString problem;
    const BOOL taken = ParseAncWordFile(text, count, mask, words, problem);
    for (int i = kAncMaxWords; i < kAncMaxWords + kGuard; ++i) FUZZ_CHECK(words[i] == kUntouched);
    if (!taken) {
        FUZZ_CHECK(!problem.IsEmpty());
        for (int i = 0; i < kAncMaxWords; ++i) FUZZ_CHECK(words[i] == kUntouched);
    } else {
        for (int i = 0; i < kAncMaxWords; ++i) FUZZ_CHECK(words[i] == kUntouched || (words[i] & ~mask) == 0);
    }

    // Round trip of what the editor writes, from words made of the input.
    int written[kAncMaxWords];
    for (int i = 0; i < kAncMaxWords; ++i)
        written[i] = static_cast<unsigned char>(text.empty() ? i : text[i % text.size()]) * 5;
    int back[kAncMaxWords] = {};
    FUZZ_CHECK(ParseAncWordFile(AncWordFileText(written, mask), kAncMaxWords, mask, back, problem));
    for (int i = 0; i < kAncMaxWords; ++i) FUZZ_CHECK(back[i] == (written[i] & mask));
    return 0;
}
