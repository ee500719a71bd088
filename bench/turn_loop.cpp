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
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/filesystem/operations.hpp>

#include "default_options.hpp"
#include "map_view_scene.hpp"
#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/ai/ai.hpp"
#include "game/chara/character.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "ratio_reporter.hpp"
#include "run_length.hpp"

using namespace quarn;

namespace
{

constexpr int cycles = 1000;
constexpr int turn_cost = 100;

void set_up()
{
    // The game's window, on SDL's dummy driver unless another is asked for,
    // and the core mod's data: the hours that pass within the loop change
    // the weather, which draws the map's chips anew.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    snail::hsp::title("Quarn vantor turn loop bench", "", snail::Window::FullscreenMode::windowed);
    quarn_scene::load_core_mod();
    g_config.font_file = "VL-Gothic-Regular.ttf";
    // A random event opens its window and waits for the player: none is
    // drawn, as with the debug option that skips them.
    dbg_skipevent = 1;
    // The working folder, which start-up makes: the hourly income is kept
    // there.
    boost::filesystem::create_directories(filesystem::dirs::tmp());
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& chara = cdata[i];
        chara.set_state(Character::State::alive);
        chara.current_speed = 60 + i % 90;
        chara.nutrition = 10000;
    }
    cdata.player().current_speed = 100;
    // The characters' rules give the player this speed on refresh.
    cdata.player().skills[18].level = 100;
    cdata.player().sp = cdata.player().max_sp = 100;
    map_data.turn_cost = turn_cost;
    map_data.type = 2;
    map_data.indoors_flag = 1;
    map_data.width = map_data.height = 60;
    cell_data.init(60, 60);
    // The option store at a new profile's defaults: wizard mode and its
    // flags are off.
    quarn_bench::start_default_options();
}

// The stubbed AI: an NPC's action ends at once.
TurnResult stubbed_npc_turn(Character&)
{
    return TurnResult::turn_end;
}

// The player's turn: a "wait", stubbed as the NPCs' AI is. The start of
// the player's turn (the screen update with its map view and HUD) is no
// part of the loop over the slots: bench_play times it as "the player's
// turn after a step", and bench_map_view the screen update.
TurnResult waiting_pc_turn(bool)
{
    return TurnResult::turn_end;
}

// Runs `count` turn cycles: each ends when the scan has passed the last
// slot and the next cycle begins.
TurnResult run_cycles(NpcTurn npc, int count = cycles)
{
    // The player's hunger grows with every action: each run starts fed.
    cdata.player().nutrition = 30000;
    cdata.player().hp = cdata.player().max_hp = 1 << 24;
    int finished_cycles = 0;
    auto result = turn_begin();
    // Bounded, so that a run that stops finishing cycles cannot hang here.
    for (int steps = 0; finished_cycles < count && steps < count * 1000; ++steps)
    {
        result = run_turn_step(result, npc, waiting_pc_turn);
        if (result == TurnResult::turn_begin)
            ++finished_cycles;
        // The measure is of the loop, not of the death screen: a fallen
        // player stands up again.
        if (result == TurnResult::pc_died)
        {
            cdata.player().set_state(Character::State::alive);
            cdata.player().hp = cdata.player().max_hp;
            result = TurnResult::turn_begin;
        }
    }
    return result;
}

void BM_turn_cycles(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(run_cycles(stubbed_npc_turn));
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
        // The fights are real: nobody falls within the measured cycles.
        chara.hp = chara.max_hp = 100000000;
        chara.relationship = i <= 15 ? 10 : (i % 3 == 0 ? -3 : 0);
        chara.original_relationship = chara.relationship;
        chara.ai_calm = i % 3 == 1 ? 1 : 0;
        chara.hate = chara.relationship == -3 ? 1000000 : 0;
    }
}

// The real AI walks, fights and fires the Lua events of every move. One
// cycle from the same seed each time: after a few cycles of this crowd
// (every slot alive, nobody able to fall) some neighbour keeps time frozen
// and the later cycles stop ending.
constexpr int ai_cycles = 1;

void BM_turn_cycles_ai(benchmark::State& state)
{
    // The runs are interleaved: the stubbed runs after this one must find
    // the slots and the map as set up, not as the fights left them.
    const auto saved_chara = cdata;
    const auto saved_cells = cell_data;
    const auto saved_map = map_data;
    const auto saved_game = game_data;
    populate_map();
    // The fixed waits of the attack and alert animations are the options'
    // own pauses, not the loop's work: they are taken out.
    g_config.anime_wait = 0;
    g_config.alert_wait = 0;
    g_config.general_wait = 0;
    g_config.attack_anime = false;
    for (auto _ : state)
    {
        randomize(1234);
        benchmark::DoNotOptimize(run_cycles(npc_turn, ai_cycles));
    }
    cdata = saved_chara;
    cell_data = saved_cells;
    map_data = saved_map;
    game_data = saved_game;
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
constexpr int repetition_milliseconds = 200;

BENCHMARK(BM_turn_cycles)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::repeated<repetitions, repetition_milliseconds>);
BENCHMARK(BM_turn_cycles_floor)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::repeated<repetitions, repetition_milliseconds>);
BENCHMARK(BM_turn_cycles_ai)->Unit(benchmark::kMillisecond)->Apply(bench::as_asked);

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
        std::printf("turn_cycles with the AI: %.2f x the stubbed run, cycle for cycle\n",
                    (with_ai / ai_cycles) / (ours / cycles));
    benchmark::Shutdown();
    return 0;
}
