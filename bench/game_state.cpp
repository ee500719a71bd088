// The game state on the turn loop's path: walking the 245 character slots
// with their inventories, and reaching items by legacy index. Each is
// compared with the same work on plain arrays.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "ratio_reporter.hpp"
#include "run_length.hpp"

using namespace quarn;

namespace
{

// Builds one population twice, in the game's global character and inventory tables and in nested
// vectors, then times equal sums over both and prints the ratio of the times. The benchmarks only
// read this shared data, so it must be filled once before they run. The plain copy keeps the
// game's slot numbers, which lets one list of legacy indexes address both sides.
struct PlainItem
{
    int number;
    int weight;
};

struct PlainWorld
{
    std::vector<int> states;
    std::vector<std::vector<PlainItem>> inventories;
};

PlainWorld plain_world;
std::vector<int> legacy_indexes;

// Appends to legacy_indexes without clearing it, so a second call would leave the earlier indexes
// in the list as well.
void set_up()
{
    plain_world.states.assign(CData::max_chara, 0);
    // Fixed rows of slots like the inventories; a count of 0 is a free slot.
    plain_world.inventories.assign(CData::max_chara, {});
    for (int c = 0; c < CData::max_chara; ++c)
    {
        plain_world.inventories[static_cast<std::size_t>(c)].assign(
            c == 0 ? 200 : 20, PlainItem{0, 0});
    }
    for (int c = 0; c < CData::max_chara; ++c)
    {
        // Leaves slots 2, 5, 8 and so on without a living character or items, so both scans also
        // have slots to skip.
        if (c % 3 == 2)
        {
            continue;
        }
        cdata[c].set_state(Character::State::alive);
        plain_world.states[static_cast<std::size_t>(c)] = 1;
        auto& inv = g_inv.for_chara(cdata[c]);
        for (int k = 0; k < 8; ++k)
        {
            auto item = Inventory::create(*inv.get_free_slot());
            item->weight = 10 + k;
            // Stack sizes run 1, 2, 3, 1, 2, 3, 1, 2 against weights 10 to 17, so each filled
            // character adds 204 to the reference scan's total.
            item->set_number(1 + k % 3);
            // Stored at the item's own slot index, not appended, because the reference lookup
            // finds it by that slot.
            plain_world.inventories[static_cast<std::size_t>(c)]
                                   [static_cast<std::size_t>(item->index)] =
                {item->number, item->weight};
            legacy_indexes.push_back(item->global_index());
        }
    }
}

void BM_turn_scan_game_state(benchmark::State& state)
{
    for (auto _ : state)
    {
        int total = 0;
        for (auto& chara : cdata)
        {
            if (chara.state() == Character::State::alive)
            {
                total += inv_weight(g_inv.for_chara(chara));
            }
        }
        // Keeps the compiler from discarding the sum, and with it the loop being timed.
        benchmark::DoNotOptimize(total);
    }
}

void BM_turn_scan_reference(benchmark::State& state)
{
    for (auto _ : state)
    {
        int total = 0;
        for (std::size_t c = 0; c < plain_world.states.size(); ++c)
        {
            if (plain_world.states[c] == 1)
            {
                for (const auto& item : plain_world.inventories[c])
                {
                    // Empty slots stay in the rows with number 0, so the scan visits and rejects
                    // them.
                    if (item.number > 0 && item.weight >= 0)
                    {
                        total += item.weight * item.number;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_legacy_index_game_state(benchmark::State& state)
{
    for (auto _ : state)
    {
        int total = 0;
        for (int index : legacy_indexes)
        {
            // Needs no check for an empty slot, since each index was recorded from an item just
            // created.
            total += g_inv[index]->number;
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_legacy_index_reference(benchmark::State& state)
{
    for (auto _ : state)
    {
        int total = 0;
        for (int index : legacy_indexes)
        {
            // The high bits hold the owner plus one, the low 18 bits the slot: 786437 is 3 *
            // 262144 + 5, so owner 2, slot 5.
            const auto owner = static_cast<std::size_t>((index >> 18) - 1);
            const auto slot = static_cast<std::size_t>(index & 0x3FFFF);
            total += plain_world.inventories[owner][slot].number;
        }
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(BM_turn_scan_game_state)->Apply(bench::as_asked);
BENCHMARK(BM_turn_scan_reference)->Apply(bench::as_asked);
BENCHMARK(BM_legacy_index_game_state)->Apply(bench::as_asked);
BENCHMARK(BM_legacy_index_reference)->Apply(bench::as_asked);

} // namespace



int main(int argc, char** argv)
{
    set_up();
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"turn_scan", "legacy_index"})
    {
        // The names are assembled from the benchmark functions' names, so renaming a function
        // means changing the list or suffix here.
        const auto ours = reporter.best(std::string{"BM_"} + name + "_game_state");
        const auto reference = reporter.best(std::string{"BM_"} + name + "_reference");
        if (reference > 0)
        {
            std::printf("%s: %.2f x the plain arrays\n", name, ours / reference);
        }
    }
    benchmark::Shutdown();
    return 0;
}
