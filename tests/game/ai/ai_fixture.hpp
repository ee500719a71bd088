#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/ai/ai.hpp"
#include "game/ai/ai_steps.hpp"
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

// The turn loop's test map with a drawn current map under it: the AI
// connected, every character seen by the player, and damage, melee
// attacks, ailments and magic recorded.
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
        reset_ai_steps();
        connect_ai();
        auto& ai = ai_steps();
        ai.wizard_no_sleepy = [] { return false; };
        ai.message = [this](const std::string& text, int) { messages.push_back(text); };
        ai.is_in_fov = [this](const Character&) { return seen; };
        ai.damage_hp = [this](Character& chara, int amount, int source) {
            damages.push_back({chara.index, amount, source});
            chara.hp -= amount;
        };
        ai.try_to_melee_attack = [this](Character& attacker, Character& target) {
            attacks.push_back({attacker.index, target.index});
        };
        ai.magic = [this](Character& caster, Character&) {
            spells.push_back({caster.index, efid, efp});
        };
        // No item kinds are loaded: nothing can be made.
        ai.itemcreate_chara_inv = [](Character&, int, int) { return OptionalItemRef{}; };
        ai.itemcreate_map_inv = [](int, int, int, int) { return OptionalItemRef{}; };
        map_data.type = 2;
        game_data.current_map = 5;
        tile_tunnel(0) = MapDrawer::floor_chip;
    }

    void TearDown() override
    {
        reset_ai_steps();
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
        cell_setchara(chara, x, y);
        return chara;
    }

    struct Damage
    {
        int slot;
        int amount;
        int source;
        friend bool operator==(const Damage&, const Damage&) = default;
    };
    struct Spell
    {
        int caster;
        int effect;
        int power;
    };

    ChipData::Table saved_chips;
    bool seen = true;
    std::vector<Damage> damages;
    std::vector<std::pair<int, int>> attacks;
    std::vector<Spell> spells;
};

} // namespace quarn::testing
