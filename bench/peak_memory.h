#pragma once
// Peak resident set size of the process so far, KiB; 0 where /proc does not say.

#include <fstream>
#include <string>

inline double PeakKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    return 0.0;
}
