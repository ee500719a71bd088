#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/ai/ai.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "game/chara/conditions.hpp"
#include "game/item/inventory.hpp"
#include "game/map/chip_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_fixture.hpp"
#include "game/turn/turn_fixture.hpp"

namespace quarn::testing
{

// Draws the test maps of the map tests ('#' wall, '.' floor, 'p' pillar,
// '+' closed door).
struct MapDrawer : MapTest
{
    using MapTest::closed_door_chip;
    using MapTest::draw;
    using MapTest::floor_chip;
    using MapTest::open;
    using MapTest::pillar_chip;
    using MapTest::wall_chip;
    void TestBody() override
    {
    }
};

// The turn loop's test map with a drawn current map under it: combat and
// the characters' rules wired as at start-up, and every character in the
// player's sight.
class AiTest : public TurnTest
{
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        saved_chips = chip_data.at(0);
        chip_data.at(0)[MapDrawer::wall_chip].effect = 1 | 4;
        chip_data.at(0)[MapDrawer::pillar_chip].effect = 4;
        chip_data.at(0)[MapDrawer::closed_door_chip].effect = 1 | 4;
        map_data.type = 2;
        game_data.current_map = 5;
        tile_tunnel(0) = MapDrawer::floor_chip;
        cdata.player().fov_stamp = msync;
        attackrange = -1;
        // The player's option of no animation waits: nothing is drawn.
        saved_anime_wait = g_config.anime_wait;
        g_config.anime_wait = 0;
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        g_config.anime_wait = saved_anime_wait;
        chip_data.at(0) = saved_chips;
        map_data.clear();
        cell_data.init(0, 0);
        TurnTest::TearDown();
    }

    static void draw(const std::vector<std::string>& rows)
    {
        MapDrawer::draw(rows);
        map_data.type = 2;
        map_data.turn_cost = 100;
    }

    static void open(int w, int h)
    {
        MapDrawer::open(w, h);
        map_data.type = 2;
        map_data.turn_cost = 100;
    }

    // A living character of the slot standing at (x, y).
    static Character& put(int slot, int x, int y, int relationship = -3)
    {
        cdata[slot] = Character{};
        cdata[slot].index = slot;
        auto& chara = add_chara(slot, 100);
        chara.position = {x, y};
        chara.relationship = relationship;
        chara.original_relationship = relationship;
        chara.hp = chara.max_hp = 100;
        chara.normal_actions = {-1};
        chara.fov_stamp = msync;
        cell_setchara(chara, x, y);
        return chara;
    }

    // The kind of the last attack the combat rules began since the last
    // call: none, melee or ranged.
    enum class Attack
    {
        none,
        melee,
        ranged,
    };
    static Attack last_attack()
    {
        const int range = attackrange;
        attackrange = -1;
        return range == 0 ? Attack::melee : range == 1 ? Attack::ranged : Attack::none;
    }

    // A bow with arrows in the character's hands.
    static void equip_bow(Character& chara)
    {
        auto& inv = g_inv.for_chara(chara);
        auto bow = Inventory::create(*inv.get_free_slot());
        bow->id = ItemId{700};
        bow->set_number(1);
        bow->skill = 108;
        bow->dice_x = 1;
        bow->dice_y = 6;
        auto arrows = Inventory::create(*inv.get_free_slot());
        arrows->id = ItemId{701};
        arrows->set_number(50);
        arrows->skill = 108;
        arrows->count = -1;
        chara.equipment_slots[0] = {10, bow};
        chara.equipment_slots[1] = {11, arrows};
        bow->body_part = 100;
        arrows->body_part = 101;
    }

    // A spell of the legacy id within reach of the whole map.
    static void define_spell(int legacy_id)
    {
        const data::InstanceId id{"test.spell" + std::to_string(legacy_id)};
        auto& ability = the_ability_db.storage[id];
        ability.id = id;
        ability.legacy_id = legacy_id;
        ability.range = 10000;
        ability.cost = 5;
        the_ability_db.legacy_id_table[legacy_id] = id;
    }

    static void unequip(Character& chara)
    {
        chara.equipment_slots[0] = {};
        chara.equipment_slots[1] = {};
        g_inv.for_chara(chara).clear();
    }

    ChipData::Table saved_chips;
    int saved_anime_wait = 0;
};

} // namespace quarn::testing
