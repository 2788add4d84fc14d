// The backup's reading of a folder catalogue ("mmem:cat?") and of the module catalogue.
// Properties: a file is found only as a whole entry (bounded by a quote, a comma or an end on
// both sides) and then with the size that follows the next ",,"; a module type is found exactly
// when the catalogue holds "\"<type>:".
#include "fuzz/fuzz_check.h"
#include "utilities/backup/BackupDlg.h"

#include <charconv>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const std::string name = in.Text();
    // Replies reach the backup as text: a NUL ends them.
    std::string catalog = in.Rest();
    catalog.resize(std::strlen(catalog.c_str()));
    ULONGLONG fileSize = 12345;
    const CatalogEntry entry = FindCatalogFile(CString(catalog.c_str()), name, fileSize);
    if (entry == CatalogEntry::Missing || name.empty()) {
        FUZZ_CHECK(entry == CatalogEntry::Missing && fileSize == 0);
        return 0;
    }
    // The first whole occurrence is the one the backup takes.
    auto bound = [&](size_t at) { return catalog[at] == '"' || catalog[at] == ','; };
    size_t p = catalog.find(name);
    while (p != std::string::npos &&
           !((p == 0 || bound(p - 1)) && (p + name.size() == catalog.size() || bound(p + name.size()))))
        p = catalog.find(name, p + 1);
    FUZZ_CHECK(p != std::string::npos);
    const size_t sep = catalog.find(",,", p + name.size());
    FUZZ_CHECK((entry == CatalogEntry::NoSize) == (sep == std::string::npos));
    if (entry == CatalogEntry::NoSize) {
        FUZZ_CHECK(fileSize == 0);
    } else {
        size_t digits = sep + 2;
        while (digits < catalog.size() && (catalog[digits] == ' ' || catalog[digits] == '\t')) ++digits;
        ULONGLONG expected = 0;
        auto r = std::from_chars(catalog.data() + digits, catalog.data() + catalog.size(), expected);
        FUZZ_CHECK(fileSize == (r.ec == std::errc() ? expected : 0));
    }

    const CString reply(catalog.c_str());
    for (const char* type : ModuleFolderTable)
        FUZZ_CHECK((ModuleCatalogHas(reply, type) != FALSE) == (catalog.find("\"" + std::string(type) + ":") != std::string::npos));
    return 0;
}
