// The editor's reading of ANC user-data-word files. Properties: no word outside the 255 of a
// packet is written; every text is read and only one holding a NUL byte is refused, changing no
// word and saying why; every word taken is masked; a line without a ',' fills only the first word
// of its row, and only when it holds something; a file the editor wrote reads
// back as the words it holds.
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
    FUZZ_CHECK(!taken == (text.find('\0') != std::string::npos));
    if (taken && text.find(',') == std::string::npos) {
        size_t line = 0, at = 0;
        for (int i = 0; i < kAncMaxWords; ++i) {
            if (i % 16 != 0) FUZZ_CHECK(words[i] == kUntouched);
        }
        for (; at <= text.size(); ++line) {
            size_t end = std::min(text.find('\n', at), text.size());
            const bool blank = end == at || (end == at + 1 && text[at] == '\r');
            if (line * 16 < static_cast<size_t>(kAncMaxWords)) FUZZ_CHECK((words[line * 16] == kUntouched) == blank);
            at = end + 1;
        }
    }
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
