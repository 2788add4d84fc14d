// Instrument paths as the simulated instrument resolves them into its store. Properties: a
// resolved path stays inside the store (no "..", ".", empty or absolute part, no NUL or
// backslash), and resolving it again from the root gives itself.
#include "fuzz/fuzz_check.h"
#include "simulator/store.h"

#include <filesystem>

using rk950sim::Store;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    // The current folder is always one that resolved before.
    const std::string cwd = Store::Resolve(in.Text(), "").value_or("");
    const std::string path = in.Rest();
    const auto rel = Store::Resolve(path, cwd);
    if (!rel) return 0;
    FUZZ_CHECK(rel->empty() || (rel->front() != '/' && rel->back() != '/'));
    FUZZ_CHECK(rel->find('\0') == std::string::npos && rel->find('\\') == std::string::npos);
    size_t start = 0;
    while (!rel->empty() && start <= rel->size()) {
        size_t end = rel->find('/', start);
        if (end == std::string::npos) end = rel->size();
        const std::string part = rel->substr(start, end - start);
        FUZZ_CHECK(!part.empty() && part != "." && part != "..");
        start = end + 1;
    }
    // (The closing '/' keeps a last part that ends in a blank from being trimmed.)
    FUZZ_CHECK(Store::Resolve("/F0:/" + *rel + "/", "") == rel);

    const std::filesystem::path root("/store");
    const Store store(root, 0);
    const auto local = store.Local(*rel).lexically_normal();
    const auto inside = local.lexically_relative(root);
    FUZZ_CHECK(!inside.empty() && *inside.begin() != "..");
    return 0;
}
