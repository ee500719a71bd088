// The turn loop over the 245 character slots: 1,000 turn cycles with every
// slot alive, the AI stubbed and the player's input a scripted "wait", no
// waits and an injected clock. The floor is the same slots doing only the
// gauge fill and the energy test on the characters' own records.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "game/character.hpp"
#include "game/game_data.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/turn/turn_steps.hpp"
#include "game/variables.hpp"
#include "ratio_reporter.hpp"

using namespace quarn;

namespace
{

constexpr int cycles = 1000;
constexpr int turn_cost = 100;
int finished_cycles = 0;

void set_up()
{
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& chara = cdata[i];
        chara.set_state(Character::State::alive);
        chara.current_speed = 60 + i % 90;
        chara.nutrition = 10000;
    }
    cdata.player().current_speed = 100;
    auto& steps = turn_steps();
    steps.map_header = [] { return TurnMapHeader{turn_cost, 2, 1}; };
    steps.await = [](int) {};
    steps.real_time_ms = [] { return 0u; };
    steps.message = [](const std::string&, int) {};
    steps.fire_event = [](const char* id) {
        if (id[5] == 'a') // "core.all_turns_finished"
            ++finished_cycles;
    };
    steps.npc_turn = [](Character&) { return TurnResult::turn_end; };
    steps.key_check_pc_turn = [] { return std::string{"wait"}; };
}

void BM_turn_cycles(benchmark::State& state)
{
    for (auto _ : state)
    {
        finished_cycles = 0;
        auto result = turn_begin();
        while (finished_cycles < cycles)
            result = run_turn_step(result);
        benchmark::DoNotOptimize(result);
    }
}

// The floor works on the same slots of `cdata` as the loop: every living
// character's gauge is filled, and each pays for the actions its gauge
// holds.
void BM_turn_cycles_floor(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            auto& player = cdata.player();
            const int fills = (turn_cost - player.energy) / player.current_speed + 1;
            for (auto& chara : cdata)
            {
                if (chara.state() == Character::State::alive)
                    chara.energy += fills * chara.current_speed;
            }
            for (auto& chara : cdata)
            {
                while (chara.state() == Character::State::alive && chara.energy >= turn_cost)
                {
                    chara.energy -= turn_cost;
                    benchmark::DoNotOptimize(chara.energy);
                }
            }
        }
    }
}

BENCHMARK(BM_turn_cycles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_turn_cycles_floor)->Unit(benchmark::kMillisecond);

} // namespace



int main(int argc, char** argv)
{
    set_up();
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times["BM_turn_cycles"];
    const auto floor = reporter.times["BM_turn_cycles_floor"];
    if (floor > 0)
        std::printf("turn_cycles: %.2f x the floor (goal: at most 20 x)\n", ours / floor);
    benchmark::Shutdown();
    return 0;
}
