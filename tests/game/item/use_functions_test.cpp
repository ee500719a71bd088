// The built-in uses aimed at characters, the chair, the weather statue and
// the gene machine.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/combat_fixture.hpp"
#include "game/item/item_verbs.hpp"
#include "game/map/area_data.hpp"
#include "game/state/variables.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "game/menu/ally_list.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The player at (3, 3) with an ally at (4, 3) and a stranger at (3, 4).
// The menus and yes/no prompts of a use take the scripted actions given to
// `use`; the direction prompt takes the way toward its target.
class UseFunctionsTest : public quarn::testing::CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        msync = 5;
        chara(0, 10, 3, 3).fov_stamp = msync;
        chara(1, 10, 4, 3).fov_stamp = msync;
        chara(60, 10, 3, 4).fov_stamp = msync;
        allocate_and_clear_vector(rtval, 10);
        define_item_kind(800, 59000);
        screen.emplace();
        // The character sheet the gene machine opens reads its key bindings.
        keybind::actions.clear();
        KeybindManager::instance().clear();
        initialize_keybind_actions(keybind::actions);
        KeybindManager::instance().initialize_known_actions(keybind::actions);
        KeybindManager::instance().load_default_bindings(keybind::actions);
    }

    void TearDown() override
    {
        KeybindManager::instance().clear();
        screen.reset();
        area_data[game_data.current_map].id = 0;
        CombatTest::TearDown();
    }

    ItemRef tool(int function, int number = 1)
    {
        auto item = put(g_inv.pc(), 800, number);
        item->function = function;
        return item;
    }

    // Uses the item, answering its prompts with `keys` in order; every key
    // must be taken.
    TurnResult use(const ItemRef& item, std::initializer_list<std::string> keys)
    {
        screen->push(keys);
        const auto result = do_use_command(item);
        EXPECT_TRUE(screen->script.empty()) << screen->script.size() << " keys left";
        screen->script.clear();
        return result;
    }

    // Uses the item aimed at a neighbouring character: the direction
    // prompt takes the way toward it from the game's queue of scripted
    // actions.
    TurnResult use_toward(const ItemRef& item, const Character& target)
    {
        static const char* const ways[3][3] = {
            {"northwest", "north", "northeast"},
            {"west", "wait", "east"},
            {"southwest", "south", "southeast"},
        };
        const auto& at = cdata.player().position;
        keybind::macro_action_queue.push(ways[target.position.y - at.y + 1][target.position.x - at.x + 1]);
        const auto result = do_use_command(item);
        EXPECT_TRUE(keybind::macro_action_queue.empty());
        keybind::macro_action_queue.clear();
        return result;
    }

    std::optional<quarn_test::ScreenFixture> screen;
};

} // namespace



TEST_F(UseFunctionsTest, TheSandBagTakesOnlyATargetBelowAFifthOfItsHealth)
{
    auto& stranger = cdata[60];
    stranger.max_hp = 1000;
    stranger.hp = 200;
    auto bag = tool(45);
    EXPECT_EQ(use_toward(bag, stranger), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.use.sandbag.not_weak_enough"));
    EXPECT_FALSE(stranger.flag(CharaFlag::is_hung_on_sand_bag));

    stranger.hp = 199;
    EXPECT_EQ(use_toward(bag, stranger), TurnResult::turn_end);
    EXPECT_TRUE(stranger.flag(CharaFlag::is_hung_on_sand_bag));
    EXPECT_EQ(bag->number, 0);

    // Never an ally, even a weak one.
    auto& ally = cdata[1];
    ally.hp = 1;
    EXPECT_EQ(use_toward(tool(45), ally), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.use.sandbag.ally"));
}

TEST_F(UseFunctionsTest, AChairOffersEveryUseButTheOneItHas)
{
    // The rows the chair's prompt drew, in order, from its first frame (no
    // texts are loaded, so each row shows its own name).
    const auto offered = [this] {
        std::vector<std::string> rows;
        for (const auto& call : screen->with("mes"))
        {
            const auto open = call.find('[');
            const auto name = call.substr(open + 1, call.find(']', open) - open - 1);
            if (name == "relax" || name == "my_chair" || name == "guest_chair" || name == "free_chair")
            {
                if (std::find(rows.begin(), rows.end(), name) != rows.end())
                    break;
                rows.push_back(name);
            }
        }
        screen->calls.clear();
        return rows;
    };
    auto in_hand = tool(44);
    EXPECT_EQ(use(in_hand, {}), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.use.chair.needs_place_on_ground"));

    auto chair = put(g_inv.ground(), 800, 1);
    chair->function = 44;
    chair->param1 = 1; // the player's own chair
    screen->calls.clear();
    EXPECT_EQ(use(chair, {"south", "enter"}), TurnResult::turn_end); // the second row
    EXPECT_EQ(offered(), (std::vector<std::string>{"relax", "guest_chair", "free_chair"}));
    EXPECT_EQ(chair->param1, 2);
    EXPECT_TRUE(said("core.action.use.chair.guest_chair"));
    use(chair, {"cancel"});
    EXPECT_EQ(offered(), (std::vector<std::string>{"relax", "my_chair", "free_chair"}));
    EXPECT_EQ(chair->param1, 2);
}

TEST_F(UseFunctionsTest, VozevsStatueAlwaysTurnsTheWeatherButTheEtherWind)
{
    auto statue = tool(27);
    for (int weather : {0, 2, 3, 4})
    {
        for (int seed = 0; seed < 40; ++seed)
        {
            SCOPED_TRACE(weather * 100 + seed);
            randomize(seed);
            game_data.weather = weather;
            EXPECT_EQ(use(statue, {}), TurnResult::turn_end);
            EXPECT_NE(game_data.weather, weather);
            EXPECT_NE(game_data.weather, 1);
        }
    }
    messages.clear();
    game_data.weather = 1;
    use(statue, {});
    EXPECT_EQ(game_data.weather, 1);
    EXPECT_TRUE(said("core.action.use.statue.vozev.during_etherwind"));
    EXPECT_FALSE(said("core.action.weather.changes"));
}

TEST_F(UseFunctionsTest, TheStethoscopeAndTheLeashGoOnAndOffAnAlly)
{
    auto& ally = cdata[1];
    auto stethoscope = tool(5);
    game_data.last_attacked_character = 60;
    EXPECT_EQ(use_toward(stethoscope, ally), TurnResult::turn_end);
    EXPECT_TRUE(ally.flag(CharaFlag::has_been_used_stethoscope));
    EXPECT_EQ(game_data.last_attacked_character, 0);
    use_toward(stethoscope, ally);
    EXPECT_FALSE(ally.flag(CharaFlag::has_been_used_stethoscope));
    EXPECT_TRUE(said("core.action.use.stethoscope.other.stop"));

    // The leash never fails on an ally.
    auto leash = tool(23);
    for (int i = 0; i < 20; ++i)
    {
        use_toward(leash, ally);
        EXPECT_EQ(ally.flag(CharaFlag::is_leashed), i % 2 == 0);
    }
    EXPECT_EQ(leash->number, 1);

    // Anyone else tears it one time in five, and it is lost.
    auto leashes = tool(23, 100);
    int torn = 0;
    for (int i = 0; i < 50 && leashes->number > 0; ++i)
    {
        cdata[60].set_flag(CharaFlag::is_leashed, false);
        const int before = leashes->number;
        use_toward(leashes, cdata[60]);
        torn += before - leashes->number;
        EXPECT_EQ(cdata[60].flag(CharaFlag::is_leashed), before == leashes->number);
    }
    EXPECT_GT(torn, 2);
    EXPECT_LT(torn, 25);
}

TEST_F(UseFunctionsTest, TheGeneMachineGivesLevelsAndExperienceOnlyFromAHigherDonor)
{
    struct Case
    {
        int recipient_level;
        int gained_levels;
        bool attribute_experience;
    };
    for (const auto& c : {Case{11, 5, true}, Case{20, 0, false}})
    {
        SCOPED_TRACE(c.recipient_level);
        auto& recipient = chara(1, c.recipient_level, 4, 3);
        auto& donor = chara(2, 20, 2, 3);
        donor.legacy_id = recipient.legacy_id = 0;
        recipient.required_experience = donor.required_experience = 1000;
        for (int id = 10; id <= 17; ++id)
        {
            recipient.skills[id].base_level = recipient.skills[id].level = 10;
            donor.skills[id].base_level = id == 14 ? 13 : 5; // one best attribute, 3 above
        }
        donor.skills[16].base_level = 10;
        donor.skills[17].base_level = 9;

        // What the same levels and 3 x 5000 / 5 experience do to a twin.
        // The engine is reseeded from the game's seed before the levels, as
        // after the machine's skill draws.
        Character twin = recipient;
        const int offset = game_data.random_seed_offset;
        randomize();
        for (int i = 0; i < c.gained_levels; ++i)
        {
            r2 = 1;
            gain_level(twin);
        }
        if (c.attribute_experience)
            chara_gain_fixed_skill_exp(twin, 14, 3000);
        game_data.random_seed_offset = offset;

        // The ally lists: the recipient first, in its row of the list (the
        // highest level first), then the donor, now the first row as the
        // recipient is no longer listed; yes to the transplant; the
        // recipient's sheet is closed. The player's skill lets a donor of
        // level 20 be chosen.
        cdata.player().skills[151].level = 15;
        ally_list_populate(ControlAllyOperation::gene_engineer, nullptr);
        int row = 0;
        while (list(0, static_cast<std::size_t>(row)) != recipient.index)
            ++row;
        const auto recipient_row = "select_" + std::to_string(row + 1);
        messages.clear();
        EXPECT_EQ(use(tool(32), {recipient_row, "select_1", "enter", "cancel"}), TurnResult::turn_end);
        EXPECT_EQ(recipient.level, c.recipient_level + c.gained_levels);
        EXPECT_EQ(recipient.level, twin.level);
        EXPECT_EQ(recipient.skills[14].base_level, twin.skills[14].base_level);
        EXPECT_EQ(recipient.skills[14].experience, twin.skills[14].experience);
        EXPECT_EQ(said("core.action.use.gene_machine.gains.level"), c.gained_levels > 0);
        EXPECT_FALSE(said("core.chara.gain_level")); // no level-up messages
        EXPECT_NE(donor.state(), Character::State::alive);
    }
}
