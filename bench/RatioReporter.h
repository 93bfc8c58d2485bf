#pragma once

// The benchmark programs' main: prints as usual, then compares benchmarks of the same run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

// How many times the baseline's time per iteration the measured one takes, and the most it may.
struct RatioCheck {
    const char* label;
    const char* measured;  // a benchmark's name with its arguments: "BM_Frame/boxes:1000"
    const char* baseline;
    double target;
};

// A time per iteration to stay within, in milliseconds.
struct GoalCheck {
    const char* label;
    const char* measured;
    double milliseconds;
};

// Keeps the real time per iteration of every benchmark as it prints them.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) keep(run);
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration: the median over repetitions, or the median aggregate when only
    // aggregates were reported.
    std::optional<double> secondsPerIteration(const std::string& name) const {
        if (auto it = iterations_.find(name); it != iterations_.end() && !it->second.empty()) {
            std::vector<double> times = it->second;
            std::sort(times.begin(), times.end());
            const size_t mid = times.size() / 2;
            return times.size() % 2 ? times[mid] : (times[mid - 1] + times[mid]) / 2.0;
        }
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        return std::nullopt;
    }

private:
    static std::string nameOf(const Run& run) {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }

    void keep(const Run& run) {
        if (run.error_occurred || run.iterations <= 0) return;
        if (run.run_type == Run::RT_Iteration) {
            iterations_[nameOf(run)].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        } else if (run.aggregate_name == "median" && run.aggregate_unit == benchmark::kTime) {
            medians_[nameOf(run)] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    std::map<std::string, std::vector<double>> iterations_;
    std::map<std::string, double> medians_;
};

inline int runAndCompare(int argc, char** argv, const std::vector<RatioCheck>& ratios,
                         const std::vector<GoalCheck>& goals = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeKeepingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                       : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::cout.flush();
    for (const RatioCheck& check : ratios) {
        const std::optional<double> measured = reporter.secondsPerIteration(check.measured);
        const std::optional<double> baseline = reporter.secondsPerIteration(check.baseline);
        if (measured && baseline && *baseline > 0.0) {
            const double ratio = *measured / *baseline;
            std::printf("%s: %.2f\n", check.label, ratio);
            std::printf("within %.1fx: %s\n", check.target, ratio <= check.target ? "yes" : "no");
        } else {
            std::printf("%s: not measured (run both %s and %s)\n", check.label, check.measured, check.baseline);
        }
    }
    for (const GoalCheck& goal : goals) {
        if (const std::optional<double> measured = reporter.secondsPerIteration(goal.measured)) {
            const double ms = *measured * 1e3;
            std::printf("%s: %.3f ms\n", goal.label, ms);
            std::printf("within %.2f ms: %s\n", goal.milliseconds, ms <= goal.milliseconds ? "yes" : "no");
        } else {
            std::printf("%s: not measured (run %s)\n", goal.label, goal.measured);
        }
    }
    return 0;
}

}  // namespace benchsupport
