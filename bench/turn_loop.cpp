// The turn loop over the 245 character slots: 1,000 turn cycles with every
// slot alive, the AI stubbed and the player's input a scripted "wait", no
// waits and an injected clock. The floor is the same slots doing only the
// gauge fill and the energy test on the characters' own records. A third
// run lets the real AI act over a seeded 60 x 60 map populated with hostile,
// neutral and allied characters (attacks land nowhere, so no one dies),
// measured against the stubbed run.
//
// The loop reads a few cache lines of every record where the floor reads
// one, so other work on the machine slows it more than the floor: the two
// run in interleaved repetitions and the ratio is taken of the CPU time of
// the best repetition of each (the median ratio and the real-time ratio are
// printed beside it).

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "app/init_stages.hpp"
#include "app/random.hpp"
#include "game/ai/ai.hpp"
#include "game/ai/ai_steps.hpp"
#include "game/character.hpp"
#include "game/command/command_steps.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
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
    // The options live in the Lua option store, which this program does
    // not start: wizard mode and its flags are off.
    startup::stages().config_get_bool = [](const std::string&) { return false; };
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

// Every slot stands on its own cell of an open map; a third of them hunt
// the player, a third wander and the allies follow.
void populate_map()
{
    constexpr int size = 60;
    map_data.clear();
    map_data.width = size;
    map_data.height = size;
    map_data.type = 2;
    cell_data.init(size, size);
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& chara = cdata[i];
        const int x = 2 + (i * 7) % (size - 4);
        const int y = 2 + (i * 7) / (size - 4) * 3 % (size - 4);
        chara.position = {x, y};
        cell_setchara(chara, x, y);
        chara.normal_actions = {-1};
        chara.ai_move = 60;
        chara.ai_dist = 1;
        chara.hp = chara.max_hp = 100;
        chara.relationship = i <= 15 ? 10 : (i % 3 == 0 ? -3 : 0);
        chara.original_relationship = chara.relationship;
        chara.ai_calm = i % 3 == 1 ? 1 : 0;
        chara.hate = chara.relationship == -3 ? 1000000 : 0;
    }
    auto& ai = ai_steps();
    ai.message = [](const std::string&, int) {};
    ai.is_in_fov = [](const Character&) { return false; };
    ai.try_to_melee_attack = [](Character&, Character&) {};
    ai.can_do_ranged_attack = [](Character&) { return RangedAttackCheck{}; };
    ai.damage_hp = [](Character&, int, int) {};
    ai.itemcreate_chara_inv = [](Character&, int, int) { return OptionalItemRef{}; };
    ai.itemcreate_map_inv = [](int, int, int, int) { return OptionalItemRef{}; };
    ai.wizard_no_sleepy = [] { return false; };
    command_steps().character_moved_is_blocked = [](Character&) { return false; };
}

void BM_turn_cycles_ai(benchmark::State& state)
{
    auto& steps = turn_steps();
    const auto stubbed = steps;
    populate_map();
    connect_ai();
    for (auto _ : state)
    {
        randomize(1234);
        finished_cycles = 0;
        auto result = turn_begin();
        while (finished_cycles < cycles)
            result = run_turn_step(result);
        benchmark::DoNotOptimize(result);
    }
    steps = stubbed;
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

constexpr int repetitions = 15;
constexpr double repetition_seconds = 0.2;

BENCHMARK(BM_turn_cycles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions)
    ->MinTime(repetition_seconds);
BENCHMARK(BM_turn_cycles_floor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions)
    ->MinTime(repetition_seconds);
BENCHMARK(BM_turn_cycles_ai)->Unit(benchmark::kMillisecond);

} // namespace



int main(int argc, char** argv)
{
    set_up();
    auto args = bench::interleaved_arguments(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU times: the loop runs on one thread and never waits, so the time
    // the process spent off the processor is no part of its cost.
    const auto ours = reporter.best("BM_turn_cycles", true);
    const auto floor = reporter.best("BM_turn_cycles_floor", true);
    if (floor > 0)
    {
        std::printf(
            "turn_cycles: %.2f x the floor in CPU time, best of %d interleaved repetitions "
            "each (median: %.2f x; real time, best: %.2f x) (goal: at most 15 x)\n",
            ours / floor,
            repetitions,
            reporter.median("BM_turn_cycles", true) / reporter.median("BM_turn_cycles_floor", true),
            reporter.best("BM_turn_cycles") / reporter.best("BM_turn_cycles_floor"));
    }
    const auto with_ai = reporter.best("BM_turn_cycles_ai", true);
    if (ours > 0)
        std::printf("turn_cycles with the AI: %.2f x the stubbed run\n", with_ai / ours);
    benchmark::Shutdown();
    return 0;
}
