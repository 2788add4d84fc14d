// The duplicator's reading of FTP reply lines. Properties: a code is 0 or the line's first three
// characters after leading blanks, all digits.
#include "fuzz/fuzz_check.h"
#include "utilities/duplicator/ftp_session.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    std::string line = in.Rest();
    line.resize(std::strlen(line.c_str()));  // a line reaches the client as text
    const int code = FtpReplyCode(CString(line.c_str()));
    FUZZ_CHECK(code >= 0 && code <= 999);
    if (code != 0) {
        const size_t first = line.find_first_not_of(" \t\r\n\v\f");
        FUZZ_CHECK(first != std::string::npos && first + 3 <= line.size());
        for (size_t i = first; i < first + 3; ++i) FUZZ_CHECK(line[i] >= '0' && line[i] <= '9');
        FUZZ_CHECK(std::stoi(line.substr(first, 3)) == code);
    }
    return 0;
}
