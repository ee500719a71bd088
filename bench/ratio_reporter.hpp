#pragma once

// The console reporter of the benchmarks, keeping each run's real time by
// name so that main can print the ratio of a benchmark to its reference.
//
// A benchmark run in repetitions (`->Repetitions(n)`, best interleaved with
// its reference through `interleaved_arguments`) leaves every repetition's
// time in `samples`; `best` and `median` read them. On a shared machine the
// best repetition of each is the one least disturbed by other work, so a
// ratio of bests moves far less from run to run than a ratio of single runs.
// `cpu_samples` keep the repetitions' CPU times: for a benchmark of one
// thread that never waits they leave out the time the process was not
// running at all.

#include <algorithm>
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
            if (run.run_type != Run::RT_Iteration)
                continue;
            samples[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            cpu_samples[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// The fastest repetition of the benchmark `name` (by CPU time if
    /// `cpu`); 0 if it did not run.
    double best(const std::string& name, bool cpu = false) const
    {
        const auto& all = cpu ? cpu_samples : samples;
        const auto it = all.find(name);
        if (it == all.end() || it->second.empty())
            return 0;
        return *std::min_element(it->second.begin(), it->second.end());
    }

    /// The median repetition of the benchmark `name` (by CPU time if
    /// `cpu`); 0 if it did not run.
    double median(const std::string& name, bool cpu = false) const
    {
        const auto& all = cpu ? cpu_samples : samples;
        const auto it = all.find(name);
        if (it == all.end() || it->second.empty())
            return 0;
        auto sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        const auto n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    /// Every repetition's time by the benchmark's name.
    std::map<std::string, std::vector<double>> samples;
    std::map<std::string, std::vector<double>> cpu_samples;
};

/// The command line with Google Benchmark's random interleaving switched on
/// in front of the caller's own arguments (which may switch it off again),
/// so that the repetitions of a benchmark and of its reference alternate and
/// share the machine's changing load alike.
inline std::vector<char*> interleaved_arguments(int argc, char** argv)
{
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args{argv, argv + argc};
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    args.push_back(nullptr);
    return args;
}

} // namespace quarn::bench
