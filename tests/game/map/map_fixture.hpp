/*
 * Sets up the global map state that map tests share and puts it back afterwards. SetUp saves the
 * chips of atlas 0 before changing them and resets the characters, game data and view; a test then
 * calls draw or open to make the current map, and TearDown restores the chips and empties the map,
 * cells and areas. A derived fixture that overrides either method has to call the one here too, or
 * state leaks into the next test.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn::testing
{

// A current map drawn from rows of text: '#' a wall (blocks sight and
// movement), '.' floor, '+' a closed door feat, '/' an open door feat, 'p' a
// pillar that blocks movement only. Atlas 0's chips are restored afterwards.
class MapTest : public ::testing::Test
{
protected:
    static constexpr int floor_chip = 2;
    static constexpr int wall_chip = 1;
    static constexpr int pillar_chip = 4;
    static constexpr int closed_door_chip = 726;
    static constexpr int open_door_chip = 236;
    static constexpr int door_feat = 21;

    void SetUp() override
    {
        saved_chips = chip_data.at(0);
        // The effect is a set of bits: 1 blocks sight and 4 blocks movement, so a wall has 5 and a
        // pillar only 4.
        chip_data.at(0)[wall_chip].effect = 1 | 4;
        chip_data.at(0)[wall_chip].wall_kind = 1;
        chip_data.at(0)[pillar_chip].effect = 4;
        chip_data.at(0)[closed_door_chip].effect = 1 | 4;
        chip_data.at(0)[open_door_chip].effect = 0;
        for (int i = 0; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            // The fresh Character overwrites the index as well, so each slot gets its number
            // again.
            cdata[i].index = i;
        }
        game_data = GameData{};
        scx = 0;
        scy = 0;
        inf_screenw = 100;
        inf_screenh = 100;
    }

    void TearDown() override
    {
        chip_data.at(0) = saved_chips;
        map_data.clear();
        cell_data.init(0, 0);
        area_data.clear();
        game_data = GameData{};
    }

    static void draw(const std::vector<std::string>& rows)
    {
        const int h = static_cast<int>(rows.size());
        // The first row sets the width, so there must be at least one row and no later row may be
        // shorter.
        const int w = static_cast<int>(rows.at(0).size());
        map_data.clear();
        map_data.width = w;
        map_data.height = h;
        cell_data.init(w, h);
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                auto& cell = cell_data.at(x, y);
                switch (rows[y][x])
                {
                case '#': cell.chip = wall_chip; break;
                case 'p': cell.chip = pillar_chip; break;
                case '+':
                    cell.chip = floor_chip;
                    // The chip fills the low three digits and the feat kind starts at the
                    // thousands: 726 + 1000 * 21 = 21726.
                    cell.feat_word = closed_door_chip + 1000 * door_feat;
                    break;
                case '/':
                    cell.chip = floor_chip;
                    cell.feat_word = open_door_chip + 1000 * door_feat;
                    break;
                default: cell.chip = floor_chip; break;
                }
            }
        }
    }

    static void open(int w, int h)
    {
        draw(std::vector<std::string>(h, std::string(w, '.')));
    }

    ChipData::Table saved_chips;
};

} // namespace quarn::testing
