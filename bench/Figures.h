// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

// Small helpers the benchmarks share for turning repeated timings into one figure.
namespace figures {

using Clock = std::chrono::steady_clock;

inline double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A figure of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 where there is none.
inline double statusMiB(const std::string &name)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == name + ":") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// What work takes at its peak above what the process held before it: the peak
// of the resident set is set back to the present first (Linux).
template <class Work> double peakMiBAbove(Work work)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusMiB("VmRSS");
    work();
    return statusMiB("VmHWM") - before;
}

} // namespace figures
