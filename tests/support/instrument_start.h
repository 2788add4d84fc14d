// Starting a simulated instrument on a fixed loopback address. Two runs of the same suite on one
// machine (two checkouts tested at once) ask for the same addresses; the one that comes second
// waits until the other run's test has let the address go, instead of failing.
#pragma once

#include <chrono>
#include <thread>

#include "simulator/simulator.h"

inline bool StartWhenAddressFree(rk950sim::Instrument& instrument,
                                 std::chrono::milliseconds patience = std::chrono::seconds(20))
{
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!instrument.Start()) {
        // Only a taken address is worth waiting for; any other refusal is final.
        if (instrument.StartError().rfind("cannot listen", 0) != 0) return false;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
