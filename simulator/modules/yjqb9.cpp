// The YJQB9 HD digital video generator: the standard of output 1, which the other modules'
// editors read for the HD clock family.
#include "simulator/module_table.h"

RK950SIM_MODULE(yjqb9)
{
    rk950sim::ModuleTable t;
    t.name = "YJQB9";
    t.hw = "1.0";
    t.sw = "2.1";
    t.params = {
        {"OUTP1:STAN", "HD1080_59I"},
    };
    return t;
}
