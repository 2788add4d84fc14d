// The duplicator's reading of a listing line and its checks on the names it will send.
// Properties: a parsed name is never empty, "." or "..", stands in the line, and has no blank at
// either end; a size is never negative; a name judged sendable holds no CR, LF, NUL or slash,
// nor, for a folder, a double quote; a shortened path is never longer than the path plus its
// " ... ".
#include "fuzz/fuzz_check.h"
#include "utilities/duplicator/copy_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const std::string line = in.Rest();
    const CString text(line.c_str());
    ListEntry entry;
    if (ParseListLine(text, entry)) {
        const std::string name = entry.name.str();
        FUZZ_CHECK(!name.empty() && name != "." && name != "..");
        FUZZ_CHECK(line.find(name) != std::string::npos);
        FUZZ_CHECK(name.front() != ' ' && name.back() != ' ');
        FUZZ_CHECK(entry.size >= 0);
        if (IsSendableName(entry.name, entry.directory)) {
            for (char c : name)
                FUZZ_CHECK(c != '\r' && c != '\n' && c != '\0' && c != '/' && !(entry.directory && c == '"'));
        }
    }
    FUZZ_CHECK(ShortenPath(text).GetLength() <= text.GetLength() + 5);
    return 0;
}
