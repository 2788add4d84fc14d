// The restore's module comparison: the module lists of "backup.cfg" and of the instrument read
// into a table of fixed size. Properties: the table never takes more than its entries; a filled
// entry has a name that is not empty and holds neither a quote nor a colon.
#include "fuzz/fuzz_check.h"
#include "utilities/restore/RestoreDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const std::string text = in.Rest();
    CModulesDlg::SlotEntry table[CModulesDlg::kTableSize];
    CModulesDlg::ParseModules(CString(text.c_str()), table);
    for (const auto& e : table) {
        if (e.slot == -1 && e.name.IsEmpty()) continue;
        const std::string name = e.name.str();
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(name.find('"') == std::string::npos && name.find(':') == std::string::npos);
        FUZZ_CHECK(text.find("\"" + name + ":") != std::string::npos);
    }
    return 0;
}
