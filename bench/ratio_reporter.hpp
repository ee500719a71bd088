#pragma once

// The console reporter of the benchmarks, keeping each run's real time by
// name so that main can print the ratio of a benchmark to its reference.

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace quarn::bench
{

class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

} // namespace quarn::bench
