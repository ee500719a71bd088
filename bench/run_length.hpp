#pragma once

// How long each benchmark runs. A full run (./scripts/bench) takes the
// repetitions and minimum times a benchmark asks for. A check run
// (QUARN_BENCH_CHECK=1, as the test run has it) times every benchmark once,
// one iteration of one repetition, on smaller work where a benchmark asks
// for that: it shows that each benchmark runs to its end and prints its
// figure, whose value then means nothing and is not judged.
//
//     BENCHMARK(BM_turn_cycles)->Apply(quarn::bench::repeated<15, 200>);
//     BENCHMARK(BM_update_screen)->Apply(quarn::bench::as_asked);
//     const int floors = quarn::bench::full_or_check(1000, 20);

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace quarn::bench
{

inline bool check_run()
{
    static const bool check = std::getenv("QUARN_BENCH_CHECK") != nullptr;
    return check;
}

/// `full` in a full run, `check` in a check run.
template <typename T>
T full_or_check(T full, T check)
{
    return check_run() ? check : full;
}

/// `Repetitions` repetitions of at least `Milliseconds` each (the command
/// line's minimum time when 0).
template <int Repetitions, int Milliseconds = 0>
void repeated(benchmark::internal::Benchmark* b)
{
    if (check_run())
    {
        b->Iterations(1)->Repetitions(1);
        return;
    }
    if (Repetitions > 1)
        b->Repetitions(Repetitions);
    if (Milliseconds > 0)
        b->MinTime(Milliseconds / 1000.0);
}

/// One repetition of the command line's minimum time.
inline void as_asked(benchmark::internal::Benchmark* b)
{
    repeated<1>(b);
}

/// The exit status of a benchmark that judges its figures: a figure over
/// its limit fails a full run, never a check run.
inline int judged_status(bool within)
{
    return within || check_run() ? 0 : 1;
}

} // namespace quarn::bench
