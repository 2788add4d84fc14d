// The simulated instrument's text helpers: splitting at separators outside quotes and blocks,
// blocks, quotes and integers. Properties: a split joins back to its input; a block holds what
// was put in it and never reaches past the text; an integer survives printing and parsing.
#include "fuzz/fuzz_check.h"
#include "simulator/text.h"

#include <cstring>

namespace text = rk950sim::text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const char sep = (in.Byte() & 1) ? ';' : ',';
    const std::string s = in.Rest();

    const auto parts = text::Split(s, sep);
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? std::string(1, sep) : "") + parts[i];
    FUZZ_CHECK(joined == s || (s.empty() && parts.empty()));

    for (size_t pos = s.find('#'); pos != std::string::npos; pos = s.find('#', pos + 1)) {
        const auto len = text::BlockLength(s, pos);
        if (len) FUZZ_CHECK(*len >= 3 && *len <= s.size() - pos);
    }
    const auto data_ = text::BlockData(s);
    if (data_) FUZZ_CHECK(data_->size() < s.size() && s.find(*data_) != std::string::npos);
    FUZZ_CHECK(text::BlockData(text::MakeBlock(s)) == s);

    FUZZ_CHECK(text::Unquote(text::Quote(s)) == s);
    const auto unq = text::Unquote(s);
    if (unq) FUZZ_CHECK(unq->size() + 2 <= s.size());

    long long v = 0;
    std::memcpy(&v, s.data(), std::min(sizeof v, s.size()));
    FUZZ_CHECK(text::ParseInteger(text::FormatInteger(v)) == v);
    const auto parsed = text::ParseInteger(s);
    if (parsed) FUZZ_CHECK(text::ParseInteger(text::FormatInteger(*parsed)) == parsed);
    return 0;
}
