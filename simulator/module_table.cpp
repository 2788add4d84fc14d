/*
 * Keeps one process-wide list of module tables behind a mutex, filled from the built-in ones on
 * first use. Tables are appended and not removed, so a pointer from a lookup stays valid after the
 * lock is released.
 */
#include "simulator/module_table.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace rk950sim {

std::vector<ModuleTable> BuiltInModuleTables();  // generated from simulator/modules/

namespace {

struct Registry {
    std::mutex mu;
    std::deque<ModuleTable> tables;  // a deque keeps the tables in place as it grows
};

Registry& Tables()
{
    // Never deleted, so lookups still work while other statics are destroyed at exit.
    static Registry* registry = [] {
        auto* r = new Registry;
        for (auto& t : BuiltInModuleTables()) r->tables.push_back(std::move(t));
        return r;
    }();
    return *registry;
}

}  // namespace

void RegisterModuleTable(ModuleTable table)
{
    Registry& r = Tables();
    std::lock_guard lock(r.mu);
    r.tables.push_back(std::move(table));
}

const ModuleTable* FindModuleTable(const std::string& name)
{
    Registry& r = Tables();
    std::lock_guard lock(r.mu);
    // Searching from the newest end lets a later table hide an earlier namesake.
    for (auto it = r.tables.rbegin(); it != r.tables.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> ModuleTableNames()
{
    Registry& r = Tables();
    std::lock_guard lock(r.mu);
    std::vector<std::string> names;
    for (const ModuleTable& t : r.tables)
        if (std::find(names.begin(), names.end(), t.name) == names.end()) names.push_back(t.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace rk950sim
