// The NXP9's behaviours beyond plain settings.
#include "simulator/module_table.h"

RK950SIM_BEHAVIOURS(nxp9)
{
    // "OUTPn:TEXT:SAV" makes the module keep its ID text settings over a power cycle; the
    // simulated module keeps every setting anyway, so the command only has to be taken.
    return {{"keep-id-text", [](rk950sim::CommandContext&) -> std::optional<std::string> { return std::nullopt; }}};
}
