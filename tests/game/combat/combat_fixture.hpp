#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/default_options.hpp"
#include "config/config.hpp"
#include "media/media_support.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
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

// The items lying on the ground, in the order they were made: kind,
// cell and number. Clearing it empties the ground.
struct GroundItems
{
    std::vector<CreatedItem> list() const
    {
        std::vector<CreatedItem> found;
        for (const auto& item : g_inv.ground())
            found.push_back({static_cast<int>(item->id), item->pos, item->number});
        return found;
    }
    std::size_t size() const { return list().size(); }
    bool empty() const { return list().empty(); }
    CreatedItem operator[](std::size_t k) const { return list().at(k); }
    CreatedItem back() const { return list().back(); }
    void clear() { g_inv.ground().clear(); }
};

// The game state of GameStateTest on a 20 x 20 map where everyone the
// fixture places is in sight (the view pass's stamp is theirs), messages
// going to the fixture's message list. Wizard flags are off.
class CombatTest : public GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        // The window the game draws in: the player's sprite and the
        // animations need it.
        quarn_test::open_test_window();
        // The player's option of no animation waits: nothing is animated.
        saved_anime_wait = g_config.anime_wait;
        g_config.anime_wait = 0;
        map_data = MapData{};
        map_data.width = 20;
        map_data.height = 20;
        map_data.type = 2;
        cell_data.init(20, 20);
        mef.allocate_and_clear(9, 200);
        allocate_and_clear_vector(trait, 500);
        npcmemory.allocate_and_clear(2, 800);
        event_clear();
        msync = 1;
        txt3rd = 0;
        critical = 0;
        ammoproc = ammoprocbk = -1;
        default_options.emplace();
        randomize(4321);
    }

    void TearDown() override
    {
        default_options.reset();
        g_config.anime_wait = saved_anime_wait;
        g_inv.ground().clear();
        mef.allocate_and_clear(9, 200);
        event_clear();
        msync = 0;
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
        c.fov_stamp = msync;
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
    GroundItems created;
    int saved_anime_wait = 0;
};

} // namespace quarn::testing
