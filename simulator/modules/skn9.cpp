// The SKN9 analog genlock: output 3 carries black burst or an HD tri-level sync, whose standard
// the other modules' editors read for the HD clock family.
#include "simulator/module_table.h"

RK950SIM_MODULE(skn9)
{
    rk950sim::ModuleTable t;
    t.name = "SKN9";
    t.hw = "1.1";
    t.sw = "2.0";
    t.params = {
        {"OUTP3:STAN", "BB"},
    };
    return t;
}
