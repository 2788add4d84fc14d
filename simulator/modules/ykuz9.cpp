// The YKUZ9 dual-link HD test-signal generator: the standard of output 1, which the other
// modules' editors read for the HD clock family.
#include "simulator/module_table.h"

RK950SIM_MODULE(ykuz9)
{
    rk950sim::ModuleTable t;
    t.name = "YKUZ9";
    t.hw = "1.0";
    t.sw = "3.1";
    t.params = {
        {"OUTP1:STAN", "HD1080_59I"},
    };
    return t;
}
