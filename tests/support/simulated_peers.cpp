// Linked into every test program that runs the simulated instrument beside the platform: the
// test driver's fake clock lets no time pass while an instrument of the program is still reading
// or answering a request. Without this, a reply that a loaded machine delays by a fraction of a
// second could be overtaken by the fake clock's jump to the waiting call's time-out.
#include "platform/msgloop.h"
#include "simulator/simulator.h"

namespace {
const bool g_probeSet = (AfxSetPeerBusyProbe(&rk950sim::Instrument::AnyWorking), true);
}  // namespace
