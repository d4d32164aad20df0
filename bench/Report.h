// What every benchmark shares: reading --quick, summary statistics, the process's memory and
// thread counters, and the way a figure is printed beside its baseline.
//
// Each figure ends in one line that starts with "RESULT|" and holds, separated by '|', the
// figure's name, its value, the baseline's value, the ratio, the goal and "met" or "MISSED"; a
// figure shown only for comparison has the goal "none" and "-".
// bench/run.sh gathers those lines into the closing table. A missed goal is printed, never
// turned into a failing exit: the machines these run on are shared and noisy.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace bench {

inline bool Quick(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            return true;
        }
    }
    return false;
}

// A whole number given on the command line; anything else ends the run with a usage error
// rather than passing for 0.
inline int IntArgument(const char* program, std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        std::fprintf(stderr, "%s: \"%.*s\" is not a whole number\n", program,
                     static_cast<int>(text.size()), text.data());
        std::exit(2);
    }
    return value;
}

// Monotonic nanoseconds, the clock the waitable timers count on too.
inline long long NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

inline double Max(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

inline double Min(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"), or -1 when it cannot be read.
inline long StatusKb(const std::string& pid, const char* field) {
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return -1;
}

inline long SelfStatusKb(const char* field) {
    return StatusKb("self", field);
}

// Voluntary context switches of the calling thread: each is one sleep the thread woke from.
inline long VoluntarySwitches() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

inline void Title(const std::string& text) {
    std::printf("\n== %s ==\n", text.c_str());
}

inline void Line(const std::string& text) {
    std::printf("  %s\n", text.c_str());
}

inline std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

inline double Ratio(double value, double baseline) {
    return baseline != 0.0 ? value / baseline : 0.0;
}

inline void Result(const std::string& figure, const std::string& value, const std::string& baseline,
                   const std::string& ratio, const std::string& goal, bool met) {
    std::printf("  goal: %s -> %s\n", goal.c_str(), met ? "met" : "MISSED");
    std::printf("RESULT|%s|%s|%s|%s|%s|%s\n", figure.c_str(), value.c_str(), baseline.c_str(),
                ratio.c_str(), goal.c_str(), met ? "met" : "MISSED");
    std::fflush(stdout);
}

// A figure printed beside a baseline for comparison only, with no goal to meet.
inline void Shown(const std::string& figure, const std::string& value, const std::string& baseline,
                  const std::string& ratio) {
    std::printf("  no goal\n");
    std::printf("RESULT|%s|%s|%s|%s|none|-\n", figure.c_str(), value.c_str(), baseline.c_str(),
                ratio.c_str());
    std::fflush(stdout);
}

} // namespace bench
