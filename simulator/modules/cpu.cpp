// The CPU board (slot 0): the mainframe's own settings. The frame-reset signals are the
// mainframe's; modules move them, and any selected module can read them.
#include "simulator/module_table.h"

RK950SIM_MODULE(cpu)
{
    rk950sim::ModuleTable t;
    t.name = "CPU";
    t.hw = "1.0";
    t.sw = "1.6";
    t.params = {
        {"DISP:CONT", "20", 1, 40},
        // Rate in Hz ("0.0" while the reset is off) and the quoted list of slots it serves.
        {"SENS:ROSC:FRAME1:FREQ", "1.0"},
        rk950sim::Param::QueryOnly("SENS:ROSC:FRAME1:CAT", "\"1,3\""),
        {"SENS:ROSC:FRAME2:FREQ", "0.0"},
        rk950sim::Param::QueryOnly("SENS:ROSC:FRAME2:CAT", "\"\""),
        {"SENS:ROSC:FRAME3:FREQ", "0.2"},
        rk950sim::Param::QueryOnly("SENS:ROSC:FRAME3:CAT", "\"2\""),
    };
    return t;
}
