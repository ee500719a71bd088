#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/default_options.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_seams.hpp"
#include "game/combat/combat_steps.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"

namespace quarn::testing
{

struct CreatedItem
{
    int id;
    Position at;
    int count;

    friend bool operator==(const CreatedItem&, const CreatedItem&) = default;
};

// The game state of GameStateTest on a 20 x 20 map where everyone is in
// sight, with the combat's neighbours recorded: sounds, created items
// and messages (through the fixture's message list). Wizard
// flags are off.
class CombatTest : public GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        map_data = MapData{};
        map_data.width = 20;
        map_data.height = 20;
        map_data.type = 2;
        cell_data.init(20, 20);
        allocate_and_clear_vector(trait, 500);
        npcmemory.allocate_and_clear(2, 800);
        event_clear();
        reset_combat_steps();
        txt3rd = 0;
        critical = 0;
        ammoproc = ammoprocbk = -1;
        default_options.emplace();
        combat_seams::is_in_fov() = [](const Character&) { return true; };
        combat_seams::play_sound() = [this](const std::string& id) { sounds.push_back(id); };
        auto& steps = combat_steps();
        steps.sound_at = [this](const std::string& id, const Position&, bool) {
            sounds.push_back(id);
        };
        steps.create_item = [this](int id, const Position& at, int count) {
            created.push_back({id, at, count});
            return OptionalItemRef{};
        };
        randomize(4321);
    }

    void TearDown() override
    {
        default_options.reset();
        combat_seams::is_in_fov() = nullptr;
        combat_seams::play_sound() = nullptr;
        combat_seams::colored_message() = nullptr;
        combat_seams::chara_refresh() = nullptr;
        combat_seams::map_type() = nullptr;
        reset_combat_steps();
        event_clear();
        attackskill = attackrange = attacknum = critical = 0;
        rangedist = dice1 = dice2 = bonus = dmgfix = damage = orgdmg = dmg = 0;
        ele = elep = efid = efp = 0;
        ammoproc = ammoprocbk = 0;
        dmgmulti = 0.0;
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        game_data = GameData{};
        map_data = MapData{};
        cell_data.init(0, 0);
        GameStateTest::TearDown();
    }

    // A living character of `level` with plenty of hit points at (x, y).
    static Character& chara(int slot, int level = 10, int x = 5, int y = 5)
    {
        auto& c = cdata[slot];
        c.set_state(Character::State::alive);
        c.level = level;
        c.hp = c.max_hp = 10000;
        c.position = {x, y};
        c.relationship = slot <= 15 ? 10 : -3;
        c.original_relationship = c.relationship;
        cell_setchara(c, x, y);
        return c;
    }

    bool said(const std::string& key) const
    {
        for (const auto& m : messages)
        {
            if (m.find(key) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    std::optional<quarn::testing::DefaultOptions> default_options;
    std::vector<std::string> sounds;
    std::vector<CreatedItem> created;
};

} // namespace quarn::testing
