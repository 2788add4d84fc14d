// The ZU9 black-burst and time-code generator: the standards of its four black outputs, which
// the other modules' editors read for the HD clock family.
#include <string>

#include "simulator/module_table.h"

RK950SIM_MODULE(zu9)
{
    rk950sim::ModuleTable t;
    t.name = "ZU9";
    t.hw = "1.0";
    t.sw = "1.2";
    for (int o = 1; o <= 4; ++o) t.params.push_back({"OUTP" + std::to_string(o) + ":STAN", "PAL"});
    return t;
}
