// The NAV9 timing reference: the standards of its three black outputs, which the other
// modules' editors read for the HD clock family.
#include <string>

#include "simulator/module_table.h"

RK950SIM_MODULE(nav9)
{
    rk950sim::ModuleTable t;
    t.name = "NAV9";
    t.hw = "1.3";
    t.sw = "1.5";
    for (int o = 1; o <= 3; ++o) t.params.push_back({"OUTP" + std::to_string(o) + ":STAN", "NTSC"});
    return t;
}
