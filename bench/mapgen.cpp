// Random dungeon floors: generating 1,000 floors from fixed seeds, each
// timed against a plain flood fill of a generated floor's grid. The floors
// are made as the game makes them, with their creatures and items: the core
// mod's data is loaded as start-up loads it.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "map_view_scene.hpp"
#include "ratio_reporter.hpp"
#include "run_length.hpp"

#include "app/random.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/mapgen/mapgen.hpp"

using namespace quarn;

namespace
{

const int floor_count = quarn::bench::full_or_check(1000, 20);
constexpr int area = 450;

void set_up()
{
    quarn_scene::load_core_mod();
    initialize_cell_object_data();
    game_data.current_map = area;
    game_data.current_dungeon_level = 5;
    area_data[area].id = 8;
    area_data[area].type = 20;
    area_data[area].deepest_level = 10;
}

// A floor built as entering it builds it: the creatures and items of the
// floor before are gone first.
void generate(int seed)
{
    randomize(seed);
    map_entry::forget_old_map();
    map_data.clear();
    generate_random_dezoz();
}

// Visits every cell reachable from the centre over cells of the same
// passability, as a plain grid algorithm does.
int flood_fill(const std::vector<int>& chips, int w, int h)
{
    std::vector<char> seen(chips.size(), 0);
    std::vector<int> todo{w / 2 + h / 2 * w};
    seen[static_cast<std::size_t>(todo[0])] = 1;
    const int kind = chips[static_cast<std::size_t>(todo[0])];
    int visited = 0;
    while (!todo.empty())
    {
        const int i = todo.back();
        todo.pop_back();
        ++visited;
        const int x = i % w;
        const int y = i / w;
        const int next[] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1,
                            y > 0 ? i - w : -1, y < h - 1 ? i + w : -1};
        for (const int n : next)
        {
            if (n < 0 || seen[static_cast<std::size_t>(n)] ||
                (chips[static_cast<std::size_t>(n)] == kind) == false)
                continue;
            seen[static_cast<std::size_t>(n)] = 1;
            todo.push_back(n);
        }
    }
    return visited;
}

void BM_random_floors(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int seed = 0; seed < floor_count; ++seed)
            generate(seed);
        benchmark::DoNotOptimize(map_data.width);
    }
}

void BM_flood_fills(benchmark::State& state)
{
    // The same 1,000 grids, flooded.
    std::vector<std::vector<int>> grids;
    std::vector<std::pair<int, int>> sizes;
    for (int seed = 0; seed < floor_count; ++seed)
    {
        generate(seed);
        std::vector<int> chips;
        for (const auto& cell : cell_data.cells())
            chips.push_back(cell.chip);
        grids.push_back(std::move(chips));
        sizes.emplace_back(map_data.width, map_data.height);
    }
    for (auto _ : state)
    {
        int total = 0;
        for (std::size_t k = 0; k < grids.size(); ++k)
            total += flood_fill(grids[k], sizes[k].first, sizes[k].second);
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(BM_random_floors)->Unit(benchmark::kMillisecond)->Apply(quarn::bench::as_asked);
BENCHMARK(BM_flood_fills)->Unit(benchmark::kMillisecond)->Apply(quarn::bench::as_asked);

} // namespace

int main(int argc, char** argv)
{
    set_up();
    benchmark::Initialize(&argc, argv);
    quarn::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floors = reporter.best("BM_random_floors");
    const double fills = reporter.best("BM_flood_fills");
    if (fills > 0)
    {
        std::printf(
            "random floor: %.3f ms per floor, %.2f x the flood fill of its grid (goal: at most 100 x)\n",
            floors / floor_count,
            floors / fills);
    }
    benchmark::Shutdown();
    return 0;
}
