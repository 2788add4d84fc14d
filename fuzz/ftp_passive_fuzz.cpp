// The duplicator's reading of a 227 reply's address. Properties: an address taken is six numbers
// 0 to 255, each the value its field in the parentheses spells (no field wraps round into the
// range), and the address written out is read back the same.
#include "fuzz/fuzz_check.h"
#include "utilities/duplicator/ftp_session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    std::string line = in.Rest();
    line.resize(std::strlen(line.c_str()));  // a reply reaches the client as text
    int v[6] = {-1, -1, -1, -1, -1, -1};
    if (!PassiveAddressFromReply(CString(line.c_str()), v)) return 0;

    const size_t open = line.find('(');
    FUZZ_CHECK(open != std::string::npos);
    const char* p = line.c_str() + open + 1;
    for (int i = 0; i < 6; ++i) {
        FUZZ_CHECK(v[i] >= 0 && v[i] <= 255);
        char* end = nullptr;
        errno = 0;
        const long long spelled = std::strtoll(p, &end, 10);
        FUZZ_CHECK(end != p && errno == 0 && spelled == v[i]);
        p = end + (i < 5 ? 1 : 0);
    }
    CString again;
    again.Format("227 Entering Passive Mode (%d,%d,%d,%d,%d,%d)", v[0], v[1], v[2], v[3], v[4], v[5]);
    int w[6] = {};
    FUZZ_CHECK(PassiveAddressFromReply(again, w));
    for (int i = 0; i < 6; ++i) FUZZ_CHECK(w[i] == v[i]);
    return 0;
}
