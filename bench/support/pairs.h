// Side-by-side measurement for the benches: two sides run alternately, A B A B ..., one pair at a
// time, so that both see the same machine load; each pair gives one ratio A/B, and the report is
// the median of those ratios with their smallest and largest. A ratio taken within a pair is
// immune to load that changes slowly over the run, which a ratio of two separate averages is not.
//
//   auto r = pairs::Compare(31, [&] { return pairs::Seconds([&] { editor(); }); },
//                               [&] { return pairs::Seconds([&] { bare(); }); });
//   pairs::Report("startup discovery", "editor", "bare client", r, pairs::Micro);
//   -> startup discovery: editor 812 us, bare client 770 us (medians of 31 pairs);
//      editor/bare client min 0.96 max 1.18 median 1.05
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace pairs {

struct Result {
    std::vector<double> a, b, ratios;  // per pair, in run order
    double Median(std::vector<double> v) const
    {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double MedianRatio() const { return Median(ratios); }
    double MinRatio() const { return ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end()); }
    double MaxRatio() const { return ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end()); }
    bool ok = true;       // false when a side failed (returned a negative figure)
    std::string failure;  // which side, in which pair
};

// Holds the calling thread, and every thread it starts afterwards, on the processor it runs on now
// (or on the one BENCH_CPU names), so that both sides of a pair meet the same thread placement.
// Call it first in main, before any instrument starts. Returns the processor.
inline int HoldOnOneProcessor()
{
    int cpu = ::sched_getcpu();
    if (const char* chosen = std::getenv("BENCH_CPU")) cpu = std::atoi(chosen);
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (cpu < 0 || ::sched_setaffinity(0, sizeof set, &set) != 0) {
        std::fprintf(stderr, "bench: could not hold the threads on one processor; figures may swing\n");
        return -1;
    }
    return cpu;
}

// Real seconds one call of fn takes.
inline double Seconds(const std::function<void()>& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `warmups` unrecorded pairs, then `count` recorded ones, each side once per pair, A first.
// A side returns its figure for that run (seconds, bytes ...); a negative figure marks a failed
// run and ends the comparison.
inline Result Compare(int count, const std::function<double()>& sideA, const std::function<double()>& sideB,
                      int warmups = 2)
{
    Result r;
    for (int i = -warmups; i < count; ++i) {
        const double a = sideA();
        const double b = a < 0 ? -1 : sideB();
        if (a < 0 || b < 0) {
            r.ok = false;
            r.failure = std::string(a < 0 ? "side A" : "side B") + " failed in pair " + std::to_string(i);
            return r;
        }
        if (i < 0) continue;
        r.a.push_back(a);
        r.b.push_back(b);
        r.ratios.push_back(b > 0 ? a / b : 0);
    }
    return r;
}

// How a side's figure is printed: a scale and a unit.
struct Unit {
    double scale;
    const char* name;
};
inline constexpr Unit Micro{1e6, "us"};
inline constexpr Unit Milli{1e3, "ms"};
inline constexpr Unit KiB{1.0 / 1024, "KiB"};

// One line: both sides' medians, then the ratio's min, max and median, the median last.
inline void Report(const char* what, const char* nameA, const char* nameB, const Result& r, Unit unit,
                   const char* per = "")
{
    if (!r.ok) {
        std::printf("%s: not measured: %s\n", what, r.failure.c_str());
    } else {
        std::printf("%s: %s %.1f %s%s, %s %.1f %s%s (medians of %zu pairs); %s/%s min %.3f max %.3f median %.3f\n", what,
                    nameA, r.Median(r.a) * unit.scale, unit.name, per, nameB, r.Median(r.b) * unit.scale, unit.name,
                    per, r.ratios.size(), nameA, nameB, r.MinRatio(), r.MaxRatio(), r.MedianRatio());
    }
    std::fflush(stdout);
}

}  // namespace pairs
