// The character sheet's list, keys and rows, the character menu's value
// for the turn loop, the skill and spell lists with their shortcuts and
// effect texts, and casting the spell chosen there. The player knows a few
// abilities of the core mod, whose English texts are loaded; input comes
// from a scripted queue and drawing goes to a recording canvas.

#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <fstream>
#include <iterator>
#include <sstream>

#include <boost/filesystem.hpp>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state_fixture.hpp"
#include "app/filesystem.hpp"
#include "support/default_options.hpp"
#include "support/printed_messages.hpp"
#include "chara/chara_fixture.hpp"
#include "config/config.hpp"
#include "game/screen/hud.hpp"
#include "database/ability_db.hpp"
#include "database/buff_db.hpp"
#include "lua_env/config_table.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_name.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/combat/pools.hpp"
#include "game/command/spell_cast.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "database/trait_db.hpp"
#include "game/chara/traits.hpp"
#include "game/menu/adventurers_menu.hpp"
#include "game/menu/appearance_menu.hpp"
#include "game/menu/game_help.hpp"
#include "game/menu/quick_menu.hpp"
#include "game/menu/tone_menu.hpp"
#include "game/menu/town_board.hpp"
#include "game/menu/voting_box.hpp"
#include "http/http.hpp"
#include "http/http_testing.hpp"
#include "http/loopback_rig.hpp"
#include "game/net/net_detail.hpp"
#include "http/server_waits.hpp"
#include "ui/scripted_input.hpp"
#include "input/answering_keys.hpp"
#include "text/random_title.hpp"
#include "text/text_convert.hpp"
#include "ui/window.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/menu/self_analysis.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/title/making_screens.hpp"
#include "game/title/title_menu.hpp"
#include "database/asset_db.hpp"
#include "input/input_context.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "media/media_support.hpp"
#include "game/seams.hpp"
#include "game/turn/turn_sequence.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "ui/key_hints.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "ui/english_menu_screen.hpp"
#include "game/screen/map_view.hpp"
#include "game/menu/quest_board.hpp"

using namespace quarn;

namespace
{

struct AbilityRow
{
    const char* id;
    int legacy_id;
    int attribute;
    int ability_type = 0;
    int cost = 0;
    int difficulty = 0;
};

// A buff of the database with its duration and description functions,
// defined in a Lua state of its own, for as long as it lives.
struct TestBuff
{
    lua::State state;

    TestBuff(const std::string& id, int legacy_id, const std::string& duration, const std::string& description)
    {
        state.open_libraries();
        const std::string code = "return { legacy_id = " + std::to_string(legacy_id) +
            ", buff_type = 'buff', duration = function(power) return " + duration +
            " end, on_refresh = function(self, args) end, description = function(self, power) return " +
            description + " end }";
        auto result = state.safe_script(code, state.globals(), lua::script_pass_on_error);
        EXPECT_TRUE(result.valid());
        const lua::ConfigTable table{lua::Table{result.get<lua::Object>(0)}, id};
        the_buff_db.storage[data::InstanceId{id}] = BuffDB::convert(table, id);
        the_buff_db.legacy_id_table[legacy_id] = data::InstanceId{id};
    }

    ~TestBuff()
    {
        the_buff_db.storage.clear();
        the_buff_db.legacy_id_table.clear();
    }
};

class SheetTest : public quarn::testing::CharaTest, protected quarn_test::EnglishMenuScreen
{
protected:
    // The texts the message window printed.
    quarn_test::PrintedMessages messages;
    std::vector<std::string>& printed = messages.texts;

    void SetUp() override
    {
        CharaTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(set_up());
        // The game screen under the menus.
        quarn::testing::prepare_screen_update();
        inf_tiles = 48;
        inf_screenx = 0;
        allocate_and_clear_vector(commark, 3);
        for (const auto& a : std::vector<AbilityRow>{
                 {"core.might", 10, 0},
                 {"core.arcana", 16, 0},
                 {"core.resist_fire", 50, 0},
                 {"core.resist_cold", 51, 0},
                 {"core.long_blade", 100, 10},
                 {"core.archery", 101, 12},
                 {"core.literacy", 150, 14},
                 {"core.detection", 159, 13},
                 {"core.casting", 172, 16},
                 {"core.awareness", 173, 13},
                 {"core.riding", 301, 17},
                 {"core.drink_blood", 601, 10},
             })
            add_ability(a);
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        set_attributes(pc, 10);
        quarn_test::prepare_message_window();
        default_options.emplace();
        keybind::actions.clear();
        KeybindManager::instance().clear();
        initialize_keybind_actions(keybind::actions);
        KeybindManager::instance().initialize_known_actions(keybind::actions);
        KeybindManager::instance().load_default_bindings(keybind::actions);
        g_config.allow_enhanced_skill_tracking = false;
        g_config.skip_overcasting_warning = true;
        game_data.tracked_skills.fill(0);
        game_data.skill_shortcuts.fill(0);
    }

    void TearDown() override
    {
        default_options.reset();
        KeybindManager::instance().clear();
        quarn_test::forget_message_window();
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        tear_down();
        CharaTest::TearDown();
    }

    static void add_ability(const AbilityRow& row)
    {
        auto& a = the_ability_db.storage[data::InstanceId{row.id}];
        a.id = data::InstanceId{row.id};
        a.legacy_id = row.legacy_id;
        a.related_basic_attribute = row.attribute;
        a.ability_type = row.ability_type;
        a.cost = row.cost;
        a.difficulty = row.difficulty;
        the_ability_db.legacy_id_table[row.legacy_id] = data::InstanceId{row.id};
    }

    static void know(int id, int level)
    {
        auto& ability = cdata.player().skills[id];
        ability.level = level;
        ability.base_level = level;
        ability.potential = 100;
    }

    // The player knows Arcane Dart with stock to cast it, 100 most mana,
    // and the warnings before a cast on; gives the spell's mana cost.
    static int ready_arcane_dart()
    {
        add_ability({"core.arcane_dart", 414, 16, 0, 9, 0});
        know(414, 100);
        know(172, 10);
        spell(14) = 10;
        g_config.skip_overcasting_warning = false;
        efid = 414;
        cdata.player().max_mp = 100;
        return calc_spell_cost_mp(cdata.player(), 414);
    }

    // The ids of the list rows (-1 for headers).
    static std::vector<int> rows()
    {
        std::vector<int> ids;
        for (int i = 0; i < listmax; ++i)
            ids.push_back(list(0, i));
        return ids;
    }

    quarn::ui::HeadlessPlatform& canvas()
    {
        return *screen;
    }

    std::function<void(const std::string&, bool)> saved_message;
    std::optional<quarn::testing::DefaultOptions> default_options;
};

using ui::CharacterSheetOperation;
using ui::UIMenuCharacterSheet;

} // namespace



TEST_F(SheetTest, SheetListKeepsItsHeadersAndSortsEachCategoryByAttribute)
{
    // Nothing known: the three headers alone still make one skill page.
    {
        UIMenuCharacterSheet sheet{cdata.player(), CharacterSheetOperation::normal};
        sheet.init();
        sheet.update();
        EXPECT_EQ(rows(), (std::vector<int>{-1, -1, -1}));
        EXPECT_EQ(pagemax, 1);
        EXPECT_EQ(page, 0);
    }

    know(150, 5);
    know(172, 3);
    know(159, 2);
    know(100, 4);
    know(50, 100);
    UIMenuCharacterSheet sheet{cdata.player(), CharacterSheetOperation::normal};
    sheet.init();
    EXPECT_EQ(rows(), (std::vector<int>{-1, 159, 150, 172, -1, 100, -1, 50}));
    EXPECT_EQ(listn(0, 0), "Skills");
    EXPECT_EQ(listn(0, 4), "Weapon Proficiency");
    EXPECT_EQ(listn(0, 6), "Resistances");
    EXPECT_TRUE(canvas().has("sound core.chara"));

    // A trainer with nothing of his own (map 99) offers the common skills
    // not known yet and every weapon proficiency not known; no resistances.
    game_data.current_map = 99;
    UIMenuCharacterSheet learn{cdata.player(), CharacterSheetOperation::learn_skill};
    learn.init();
    EXPECT_EQ(rows(), (std::vector<int>{-1, 173, -1, 101}));
    EXPECT_EQ(page, 1);
}

TEST_F(SheetTest, PagesWrapBothWaysAndCharacterMakingStaysOnTheFirst)
{
    for (int id = 150; id <= 165; ++id)
        know(id, 1);
    UIMenuCharacterSheet sheet{cdata.player(), CharacterSheetOperation::normal};
    sheet.init();
    ASSERT_EQ(listmax, 19); // 16 skills and the three headers
    sheet.update();
    EXPECT_EQ(pagemax, 2);
    sheet.on_key("previous_page");
    sheet.update();
    EXPECT_EQ(page, 2);
    sheet.on_key("next_page");
    sheet.update();
    EXPECT_EQ(page, 0);

    canvas().calls.clear();
    UIMenuCharacterSheet making{cdata.player(), CharacterSheetOperation::character_making};
    making.init();
    making.update();
    EXPECT_EQ(pagemax, 0);
    EXPECT_FALSE(making.on_key("next_page").has_value());
    making.update();
    EXPECT_EQ(page, 0);
    EXPECT_FALSE(canvas().has("sound core.chara"));
}

TEST_F(SheetTest, SkillRowReadsLevelExperienceAndPotential)
{
    EXPECT_EQ(ui::skill_level_text(12, 1045, 130), "12.045(130%)");
    EXPECT_EQ(ui::skill_level_text(3, 7, 50), "3.007(50%)");

    auto& literacy = cdata.player().skills[150];
    literacy = {12, 12, 1045, 130};
    know(50, 120);
    game_data.tracked_skills[0] = 150;
    UIMenuCharacterSheet sheet{cdata.player(), CharacterSheetOperation::normal};
    sheet.init();
    page = 1;
    sheet.update();
    canvas().calls.clear();
    sheet.draw();
    // Row 1 (literacy) right-aligned to end at wx + 280; tracked, so "*".
    const std::string text = "12.045(130%)";
    EXPECT_TRUE(canvas().has(
        "mes " + std::to_string(wx + 280 - 7 * static_cast<int>(text.size())) + " " + std::to_string(wy + 68 + 19) +
        " [" + text + "] 0,0,0,255"));
    EXPECT_FALSE(
        canvas().with("mes " + std::to_string(wx + 84 + 4) + " " + std::to_string(wy + 65 + 19 + vfix + 3) + " [*Literacy]")
            .empty());
    // The resistance row (row 4) shows its grade: 120 / 50 = 2.
    EXPECT_TRUE(canvas().has(
        "mes " + std::to_string(wx + 280 - 7 * 6) + " " + std::to_string(wy + 68 + 19 * 4) + " [Steady] 0,0,0,255"));
}


// A level that equipment, feats or blessings change shows its marks after
// the level, and the page says under its list what they mean; a page
// without marks says nothing.
TEST_F(SheetTest, ALevelChangedForNowIsMarkedAndThePageHasNoLegend)
{
    auto& literacy = cdata.player().skills[150];
    literacy = {12, 12, 0, 130};
    UIMenuCharacterSheet sheet{cdata.player(), CharacterSheetOperation::normal};
    sheet.init();
    page = 1;
    sheet.update();
    const auto legend_row = "mes " + std::to_string(wx + 30) + " " + std::to_string(wy + 376);
    literacy.level = 17;
    canvas().calls.clear();
    sheet.draw();
    EXPECT_TRUE(canvas().has("mes " + std::to_string(wx + 282) + " " + std::to_string(wy + 68 + 19) + " [#] 0,0,0,255"));
    EXPECT_TRUE(canvas().with(legend_row).empty());
}

TEST_F(SheetTest, FirstPageNamesTheSelectedBuffWithItsTurnsAndDescription)
{
    auto& pc = cdata.player();
    pc.buffs[0] = Buff{1, 300, 50};
    const TestBuff buff{"core.holy_shield", 1, "100 + power // 10", "'b1p' .. power"};
    UIMenuCharacterSheet sheet{pc, CharacterSheetOperation::normal};
    sheet.init();
    sheet.update();
    canvas().calls.clear();
    sheet.draw();
    EXPECT_TRUE(canvas().has(
        "mes " + std::to_string(wx + 108) + " " + std::to_string(wy + 366) +
        " [Holy Shield: 50 turns left; lasts 130 turns. b1p300] 0,0,0,255"));
}

TEST_F(SheetTest, TrackingTakesTheLastFreeEntryOrTheFirstAndUntracksOnTheSecondPress)
{
    know(150, 1);
    struct Case
    {
        std::array<int, 3> before;
        std::array<int, 3> after;
    };
    for (const auto& c : {
             Case{{0, 0, 0}, {0, 0, 150}},
             Case{{10100, 0, 20100}, {10100, 150, 20100}},
             Case{{10100, 10101, 20100}, {150, 10101, 20100}},
             Case{{10100, 150, 20100}, {10100, 0, 20100}},
         })
    {
        game_data.tracked_skills.fill(0);
        for (std::size_t i = 0; i < 3; ++i)
            game_data.tracked_skills[i] = c.before[i];
        UIMenuCharacterSheet sheet{cdata.player(), CharacterSheetOperation::normal};
        sheet.init();
        page = 1;
        cs = 1; // literacy
        sheet.cursor = -1;
        sheet.on_key("switch_mode_2");
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(game_data.tracked_skills[i], c.after[i]) << c.before[0] << "," << c.before[1] << " entry " << i;
    }
}

TEST_F(SheetTest, BonusPointGrowsAKnownSkillOnlyAndTheHudIsRedrawn)
{
    auto& pc = cdata.player();
    pc.skill_bonus = 2;
    know(150, 5);
    pc.skills[100] = {3, 0, 0, 100}; // known only through equipment
    UIMenuCharacterSheet sheet{pc, CharacterSheetOperation::normal};
    sheet.init();
    page = 1;
    sheet.update();
    ASSERT_EQ(rows(), (std::vector<int>{-1, 150, -1, 100, -1}));
    // The HUD draws the gold coin once each time.
    const auto hud_draws = [&] { return canvas().with("draw gold_coin ").size(); };
    const auto hud_before = hud_draws();

    keyrange = 5;
    sheet.cursor = 3;
    EXPECT_FALSE(sheet.on_key("enter").has_value());
    EXPECT_EQ(pc.skill_bonus, 2);
    EXPECT_TRUE(canvas().has("sound core.fail1"));
    EXPECT_EQ(hud_draws(), hud_before);

    sheet.cursor = 1;
    EXPECT_FALSE(sheet.on_key("enter").has_value());
    EXPECT_EQ(pc.skill_bonus, 1);
    EXPECT_TRUE(canvas().has("sound core.spend1"));
    EXPECT_GT(pc.skills[150].experience + 1000 * (pc.skills[150].base_level - 5), 0);
    EXPECT_GT(pc.skills[150].potential, 100);
    // The HUD is drawn again once, after the point is spent.
    EXPECT_EQ(hud_draws(), hud_before + 1);
}

TEST_F(SheetTest, CharacterMakingRerollsWithEnterAndAcceptsWithCancel)
{
    screen->push({"enter"});
    EXPECT_FALSE(menu_character_sheet_character_making());
    EXPECT_TRUE(canvas().has("sound core.dice"));
    screen->push({"cancel"});
    EXPECT_TRUE(menu_character_sheet_character_making());
}

TEST_F(SheetTest, TrainerChoiceGivesTheSkillAndCancelNothing)
{
    know(150, 5);
    screen->push({"select_2"});
    EXPECT_EQ(menu_character_sheet_trainer(true), std::optional<int>{150});
    EXPECT_EQ(printed, (std::vector<std::string>{"Which skill would you like to train? (The cost's \"p\" counts platinum coins.)"}));
    screen->push({"cancel"});
    EXPECT_EQ(menu_character_sheet_trainer(true), std::nullopt);
}

TEST_F(SheetTest, TurnLoopGetsTheCharacterMenusValueAndTabSwitchesTabs)
{
    screen->push({"cancel"});
    EXPECT_EQ(menu_character_sheet_normal(), std::uint64_t{9} << 32);

    screen->push({"cancel"});
    EXPECT_EQ(open_menu(TurnResult::menu_character_sheet), TurnResult::pc_turn_no_advance);

    // Tab leaves the sheet for the equipment tab, whose cancel ends the
    // menu; from the materials tab Tab wraps round to the sheet.
    canvas().calls.clear();
    screen->push({"next_menu", "cancel"});
    EXPECT_EQ(open_menu(TurnResult::menu_character_sheet), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(canvas().with("sound core.chara").size(), 1u);
    canvas().calls.clear();
    screen->push({"next_menu", "previous_menu", "cancel"});
    EXPECT_EQ(open_menu(TurnResult::menu_materials), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(canvas().with("sound core.chara").size(), 1u);

    // A menu opens over the map as the last frame left it: a fight's
    // number still rising stays in use under the menu.
    g_config.max_damage_popup = 10;
    initialize_damage_popups();
    add_damage_popup("12", 0, {255, 255, 255, 255});
    ASSERT_EQ(damage_popups_in_use(), 1);
    screen->push({"cancel"});
    EXPECT_EQ(open_menu(TurnResult::show_skill_list), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(damage_popups_in_use(), 1);
    initialize_damage_popups();
    screen->push({"cancel"});
    EXPECT_EQ(open_menu(TurnResult::show_spell_list), TurnResult::pc_turn_no_advance);
}

// A character who knows nothing sees an empty tab: no row drawn, no text
// where the rows stand.
TEST_F(SheetTest, AnEmptyTabDrawsNoRows)
{
    const auto texts_in_rows = [&] {
        std::vector<std::string> found;
        for (const auto& call : canvas().calls)
        {
            int x = 0;
            int y = 0;
            if (std::sscanf(call.c_str(), "mes %d %d", &x, &y) == 2 && y >= wy + 60 && y < wy + 60 + 16 * 19)
                found.push_back(call);
        }
        return found;
    };
    const auto expect_no_rows = [&](auto&& tab) {
        tab.init();
        ASSERT_EQ(listmax, 0);
        tab.update();
        canvas().calls.clear();
        tab.draw();
        EXPECT_EQ(texts_in_rows(), std::vector<std::string>{});
    };
    expect_no_rows(ui::UIMenuSkills{});
    expect_no_rows(ui::UIMenuSpells{});
}

TEST_F(SheetTest, SkillsListPutsSpecialActionsFirstWithinAnAttribute)
{
    know(301, 4);
    spact(1) = 1; // 601, attribute 10
    add_ability({"test.deft_act", 602, 17});
    spact(2) = 1;
    spact(22) = 1; // 622: no mod defines it
    ui::UIMenuSkills skills;
    skills.init();
    EXPECT_EQ(rows(), (std::vector<int>{601, 602, 301}));
    EXPECT_TRUE(canvas().has("sound core.skill"));
    skills.update();
    EXPECT_EQ(pagemax, 0);
    skills.draw();
    EXPECT_EQ(make_spell_description(622), "");

    // A stock of a spell no mod defines is not listed either: its row would
    // read a record that does not exist.
    spell(99) = 5;
    ui::UIMenuSpells spells;
    spells.init();
    EXPECT_EQ(listmax, 0);
}

TEST_F(SheetTest, ShortcutMovesBetweenSlotsReplacesItemsAndASecondPressRemovesIt)
{
    ui::UIMenuSkills skills;
    auto& slots = game_data.skill_shortcuts;
    slots[3] = 301;
    slots[5] = 10042; // an item shortcut
    skills._assign_shortcut(5, 301);
    EXPECT_EQ(slots[3], 0);
    EXPECT_EQ(slots[5], 301);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], i18n::s.get("core.ui.assign_shortcut", get_bound_shortcut_key_name_by_index(5)));
    skills._assign_shortcut(5, 301);
    EXPECT_EQ(slots[5], 0);
    EXPECT_EQ(printed.size(), 1u);
}

TEST_F(SheetTest, EffectAndWeaponDiceTexts)
{
    struct Case
    {
        int id;
        SkillDamageRoll roll;
        int trait165;
        const char* text;
    };
    for (const auto& c : {
             Case{414, {2, 8, 4, 0, 0}, 0, "2d8+4 "},
             Case{414, {2, 8, 0, 0, 0}, 0, "2d8 "},
             Case{414, {2, 8, -3, 0, 0}, 0, "2d8-3 "},
             Case{420, {2, 8, 0, 50, 100}, 1, "2d10 "},
             Case{420, {2, 8, 0, 53, 100}, 1, "2d8 "},
             Case{461, {0, 0, 150, 0, 0}, 0, "100% "},
             Case{461, {0, 0, -5, 0, 0}, 0, "1% "},
             Case{405, {0, 0, 7, 0, 0}, 0, "Power 7 "},
         })
    {
        trait(165) = c.trait165;
        EXPECT_EQ(skill_dice_text(c.id, c.roll), c.text);
    }
    EXPECT_EQ(weapon_dice_text(2, 8, 4, 1.5), "2d8+4 x1.5");
    EXPECT_EQ(weapon_dice_text(1, 3, -2, 12.25), "1d3-2 x12.2");
    EXPECT_EQ(weapon_dice_text(1, 6, 0, 100.0), "1d6+0 x100.0");
}

TEST_F(SheetTest, EffectTextJoinsTheDiceOrTheBuffToTheDescription)
{
    // Flame bolt at skill level 3 (power 80) rolls 2d8; the fire element
    // lets trait 165 widen the faces to 10.
    add_ability({"core.flame_bolt", 420, 16, 1});
    know(420, 3);
    EXPECT_EQ(make_spell_description(420), "2d8 A bolt of fire.");
    trait(165) = 1;
    EXPECT_EQ(make_spell_description(420), "2d10 A bolt of fire.");
    trait(165) = 0;

    // No damage roll: the description alone.
    add_ability({"core.homecoming", 428, 16});
    EXPECT_EQ(make_spell_description(428), "Takes you home after a while.");

    // A buff spell names the buff's duration and description at the
    // spell's power, not the spell's own description.
    add_ability({"core.holy_shield", 442, 15, 1001});
    know(442, 5);
    {
        const TestBuff buff{"core.holy_shield", 1, "100 + power // 10", "'b1p' .. power"};
        EXPECT_EQ(make_spell_description(442), "110 turns b1p100");
    }
    // A buff the database does not know: no turns and no description.
    EXPECT_EQ(make_spell_description(442), "0 turns ");
}

TEST_F(SheetTest, LongEffectTextsAreCutToTheirColumn)
{
    // Twenty-four full-width characters: 17 fit the skills tab's column, 20
    // the spells tab's.
    const std::string text = "あいうえおかきくけこさしすせそたちつてとなにぬね";
    const auto first = [&](int characters) { return text.substr(0, static_cast<std::size_t>(characters) * 3); };
    i18n::s.load_from_string(
        "QUARN.i18n.add_data_text('core.ability', { long_act = { name = 'Act', description = '" + text +
            "' }, long_spell = { name = 'Spell', description = '" + text + "' } })",
        "test");
    add_ability({"test.long_act", 626, 13});
    spact(26) = 1;
    add_ability({"test.long_spell", 428, 16});
    spell(28) = 1;

    ui::UIMenuSkills skills;
    skills.init();
    skills.update();
    canvas().calls.clear();
    skills.draw();
    EXPECT_TRUE(canvas().has(
        "mes " + std::to_string(wx + 325) + " " + std::to_string(wy + 68) + " [" + first(17) + "] 0,0,0,255"));

    ui::UIMenuSpells spells;
    spells.init();
    spells.update();
    canvas().calls.clear();
    spells.draw();
    EXPECT_TRUE(canvas().has(
        "mes " + std::to_string(wx + 420) + " " + std::to_string(wy + 68) + " [" + first(20) + "] 0,0,0,255"));
}

// The spell of these tests that shows it was cast: the uncurse, which says
// so to a caster who sees itself.
const std::string uncurse_said = "core.magic.uncurse.apply";

TEST_F(SheetTest, SpellChosenFromTheListIsCastAndPaidFor)
{
    auto& pc = cdata.player();
    add_ability({"core.uncurse", 412, 16, 0, 9, 0});
    know(412, 100);
    know(172, 10);
    spell(12) = 10;
    pc.mp = pc.max_mp = 100;
    screen->push({"enter"});
    EXPECT_EQ(show_spell_list(), TurnResult::turn_end);
    EXPECT_EQ(efid, 412);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), i18n::s.get(uncurse_said, pc)), 1);
    EXPECT_LT(spell(12), 10);
    EXPECT_LT(pc.mp, 100);
    EXPECT_EQ(commark(1), 0);
}

TEST_F(SheetTest, FailedRollStillCostsManaAndStockAndSaysSo)
{
    auto& pc = cdata.player();
    add_ability({"core.uncurse", 412, 16, 0, 9, 5000});
    pc.skills[412] = {1, 1, 0, 100};
    spell(12) = 10;
    pc.mp = pc.max_mp = 100;
    efid = 412;
    EXPECT_EQ(do_cast_command(), TurnResult::turn_end);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), i18n::s.get(uncurse_said, pc)), 0);
    EXPECT_LT(spell(12), 10);
    EXPECT_LT(pc.mp, 100);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), i18n::s.get("core.action.cast.fail", pc));

    // Declining the overcasting warning spends nothing.
    g_config.skip_overcasting_warning = false;
    screen->push({"cancel"});
    pc.mp = 0;
    spell(12) = 10;
    EXPECT_EQ(do_cast_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(spell(12), 10);
    EXPECT_EQ(pc.mp, 0);
}

TEST_F(SheetTest, TheOvercastingWarningNamesWhatTheBacklashTakes)
{
    // Casting with too little mana hurts by the rule of overcasting; the
    // warning tells the player how much life that is before it is paid.
    auto& pc = cdata.player();
    const int cost = ready_arcane_dart();
    pc.mp = 0;
    pc.max_hp = pc.hp = 1000;
    const int backlash = overcast_backlash(pc, -cost);
    ASSERT_GT(backlash, 1);
    ASSERT_LT(backlash, 1000);

    screen->push({"enter"}); // yes to the warning
    EXPECT_EQ(do_cast_command(), TurnResult::turn_end);
    EXPECT_NE(
        std::find(
            printed.begin(),
            printed.end(),
            i18n::s.get("core.action.cast.overcast_warning", 0, cost, backlash, 1000)),
        printed.end());
    EXPECT_EQ(pc.mp, -cost);
    EXPECT_EQ(pc.hp, 1000 - backlash) << "the life the warning named is what the backlash took";

    // With less life than that the same warning names both; declining it
    // spends nothing.
    printed.clear();
    pc.mp = 0;
    pc.hp = backlash - 1;
    spell(14) = 10;
    screen->push({"cancel"}); // no to the warning
    EXPECT_EQ(do_cast_command(), TurnResult::pc_turn_no_advance);
    EXPECT_NE(
        std::find(
            printed.begin(),
            printed.end(),
            i18n::s.get("core.action.cast.overcast_warning", 0, cost, backlash, backlash - 1)),
        printed.end());
    EXPECT_EQ(pc.mp, 0);
    EXPECT_EQ(pc.hp, backlash - 1);
}

TEST_F(SheetTest, AConfusedCastWhoseFumbleCouldKillAsksFirst)
{
    // Confused, a cast mostly fumbles, and the worst fumble drains the whole
    // mana: with the spell's cost covered but little mana left, its backlash
    // could kill the caster at full life. The player is asked first;
    // declining spends nothing. The rule asks only past the mana left: a
    // cast that kills at full life unwarned is a plainly wrong result.
    auto& pc = cdata.player();
    const int cost = ready_arcane_dart();
    pc.mp = cost;
    const int backlash = overcast_backlash(pc, -100);
    ASSERT_GT(backlash, 1);
    pc.max_hp = pc.hp = backlash;
    pc.confused = 5;

    screen->push({"cancel"}); // no to the question
    EXPECT_EQ(do_cast_command(), TurnResult::pc_turn_no_advance);
    EXPECT_NE(
        std::find(
            printed.begin(),
            printed.end(),
            i18n::s.get("core.action.cast.failure_can_kill", 0, 100, backlash, backlash)),
        printed.end());
    EXPECT_EQ(pc.mp, cost);
    EXPECT_EQ(spell(14), 10);
    pc.confused = 0;
}

TEST_F(SheetTest, ASpellLeavesTheListWhenItsStockRunsOut)
{
    // The last stock of Arcane Dart is cast: the list then holds the spells
    // still in stock only, so the first letter chooses Short Hop.
    auto& pc = cdata.player();
    add_ability({"core.arcane_dart", 414, 16, 0, 9, 0});
    add_ability({"core.short_hop", 419, 16, 0, 9, 0});
    know(414, 100);
    know(419, 100);
    know(172, 10);
    spell(14) = 1;
    spell(19) = 5;
    pc.mp = pc.max_mp = 100;

    ui::UIMenuSpells spells;
    spells.init();
    EXPECT_EQ(rows(), (std::vector<int>{414, 419}));

    efid = 414;
    EXPECT_EQ(do_cast_command(), TurnResult::turn_end);
    EXPECT_EQ(spell(14), 0);
    spells.init();
    EXPECT_EQ(rows(), std::vector<int>{419});

    // A spell known but never in stock is not listed either.
    spell(19) = 0;
    spells.init();
    EXPECT_EQ(rows(), std::vector<int>{});
}

TEST_F(SheetTest, AliasMenuOffersSeededRowsAndKeepsTheAliasOnCancel)
{
    // A living weapon rerolled twice, row 5 chosen: the row and its seed.
    screen->push({"select_1", "select_1", "select_6"});
    EXPECT_EQ(select_alias(3), 5);
    EXPECT_EQ(list(1, 5), 10500 + 2 * 17 + 5);
    EXPECT_EQ(listn(0, 0), "Reroll");

    // Each opening first offers the seeds 10501 to 10516.
    ui::UIMenuAlias menu{3, 10500};
    menu.init();
    menu.update();
    for (int row = 1; row <= 16; ++row)
        EXPECT_EQ(list(1, row), 10500 + row);

    // A character's list: each row a new title drawn in turn, the reroll
    // row's too, whatever the rows above hold.
    load_random_title_table(filesystem::dirs::mod() / "core-0.2.6" / "locale" / "en" / "lazy" / "ndata.csv");
    randomize(5);
    std::vector<std::string> drawn;
    for (int row = 0; row < 17; ++row)
        drawn.push_back(random_title(RandomTitleType::character));
    randomize(5);
    ui::UIMenuAlias titles{0, 0};
    titles.init();
    titles.update();
    for (int row = 1; row < 17; ++row)
        EXPECT_EQ(listn(0, row), drawn[static_cast<std::size_t>(row)]) << row;

    cmaka = "Old Title";
    screen->push({"cancel"});
    EXPECT_EQ(select_alias(0), 0);
    EXPECT_EQ(cmaka, "Old Title");
    EXPECT_TRUE(canvas().has("sound core.pop2"));
}

TEST_F(SheetTest, EquipmentTabListsVisibleSlotsAndRefusesACursedItem)
{
    auto& pc = cdata.player();
    const int types[] = {1, 2, 5, 5, 9};
    for (std::size_t i = 0; i < 5; ++i)
        pc.equipment_slots[i].type = types[i];
    trait(206) = 1; // hides the type-2 slot
    ui::UIMenuEquipment equipment;
    equipment.init();
    equipment.update();
    EXPECT_EQ(rows(), (std::vector<int>{100, 102, 103, 104}));

    // Of the two hands only the first is the main hand.
    canvas().calls.clear();
    equipment.draw();
    int main_hand = 0;
    for (const auto& call : canvas().with("mes"))
        main_hand += call.find("[main hand]") != std::string::npos;
    EXPECT_EQ(main_hand, 1);

    // A cursed item stays on; the change still costs the turn.
    const auto where = *g_inv.for_chara(pc).get_free_slot();
    auto item = Inventory::create(where);
    item->id = ItemId{1};
    item->set_number(1);
    item->curse_state = CurseState::cursed;
    pc.equipment_slots[2].equipment = item;
    game_data.equipment_change_pending = 0;
    equipment.cursor = 1;
    EXPECT_FALSE(equipment.on_key("enter").has_value());
    EXPECT_TRUE(pc.equipment_slots[2].equipment);
    EXPECT_EQ(game_data.equipment_change_pending, 1);
    ASSERT_EQ(printed.size(), 1u);
    // The text names the item itself.
    EXPECT_EQ(printed[0], itemname(item) + " will not come off.");
    EXPECT_EQ(printed[0].find("Unknown"), std::string::npos) << printed[0];

    // An empty slot opens the inventory's equip operation for that slot;
    // the player leaves the inventory at once.
    screen->push({"cancel"});
    equipment.cursor = cs = 2;
    equipment.on_key("enter");
    EXPECT_TRUE(screen->script.empty()) << "the inventory menu did not read the key";
    EXPECT_EQ(invctrl(0), 6);
    EXPECT_EQ(body, 103);
    EXPECT_TRUE(equipment.reinit_requested);
    // It comes back on that row, without the opening sound.
    canvas().calls.clear();
    equipment.init();
    EXPECT_EQ(cs, 2);
    EXPECT_FALSE(canvas().has("sound core.wear"));
}

namespace
{

class SheetMenusTest : public SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // The composed sprites and the "more" label draw into buffers.
        quarn_test::open_test_window();
        allocate_and_clear_vector(traitref, 10);
        allocate_and_clear_vector(traitrefn, 9);
        allocate_and_clear_vector(traitrefn2, 6);
        // Two feats of the core texts: lucky star (two levels) and
        // hardy body, here of one level.
        add_trait(1, 2);
        add_trait(2, 1);
    }

    void TearDown() override
    {
        hold_f1(false);
        the_trait_db.storage.clear();
        the_trait_db.legacy_id_table.clear();
        mode = 0;
        SheetTest::TearDown();
    }

    static void add_trait(int legacy_id, int max)
    {
        const data::InstanceId id{"test.feat" + std::to_string(legacy_id)};
        the_trait_db.storage[id] = TraitData{id, legacy_id, 0, 0, max};
        the_trait_db.legacy_id_table[legacy_id] = id;
    }

    static ItemRef wear(Character& c, std::size_t slot, int enchantment)
    {
        c.equipment_slots[slot].type = 1 + static_cast<int>(slot);
        const auto where = *g_inv.for_chara(c).get_free_slot();
        auto item = Inventory::create(where);
        item->id = ItemId{1};
        item->set_number(1);
        item->enchantments[0] = Enchantment{enchantment, 100};
        c.equipment_slots[slot].equipment = item;
        return item;
    }

    // F1 goes down or up on the keyboard, as SDL reports it.
    static void hold_f1(bool down)
    {
        SDL_Event event{};
        event.key = quarn_test::key_event(SDLK_F1, down);
        SDL_PushEvent(&event);
        snail::Application::instance().proc_event();
    }
};

} // namespace

TEST_F(SheetMenusTest, FeatsTabSpendsPointsAndFollowsTheGainedFeat)
{
    // Without points: no heading of the feats to take, no key labels.
    game_data.acquirable_feat_count = 0;
    trait(2) = 1;
    ui::UIMenuFeats feats;
    feats.init();
    feats.update();
    EXPECT_EQ(rows(), (std::vector<int>{-2, 2}));
    canvas().calls.clear();
    feats.draw();
    EXPECT_TRUE(canvas().with("gcopy 3 ").empty());

    // With points: the heading, the feats to take, then what is owned.
    game_data.acquirable_feat_count = 2;
    feats.update();
    EXPECT_EQ(rows(), (std::vector<int>{-1, 1, 2, -2, 2}));
    feats.draw();
    feats.cursor = 1;
    feats.on_key("enter");
    feats.update();
    EXPECT_EQ(trait(1), 1);
    EXPECT_EQ(game_data.acquirable_feat_count, 1);
    EXPECT_EQ(page * 15 + cs, 4) << "the cursor stands on the owned row";
    EXPECT_EQ(list(0, 4), 1);
    EXPECT_GE(list(1, 4), 10000);

    // A feat at its maximum costs nothing and says so.
    feats.draw();
    feats.cursor = 2;
    feats.on_key("enter");
    EXPECT_EQ(trait(2), 1);
    EXPECT_EQ(game_data.acquirable_feat_count, 1);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), i18n::s.get("core.trait.window.already_maxed"));

    // Character making ends once the last point is spent.
    screen->push({"select_2"});
    EXPECT_EQ(menu_feats_character_making(), 1);
    EXPECT_EQ(trait(1), 2);
    EXPECT_EQ(game_data.acquirable_feat_count, 0);
}

TEST_F(SheetMenusTest, FeatsOfAnAllyComeFromItsEquipmentOnceEachInTheThirdPerson)
{
    const struct
    {
        const char* text;
        int sex;
        bool japanese;
        const char* told;
    } cases[] = {
        {"It raises your speed.", 0, false, "It raises his speed."},
        {"It shields you and your allies.", 1, false, "It shields her and her allies."},
        {"It guards you.", 0, false, "It guards him."},
        {"あなたの速度が上がる。", 1, true, "彼女の速度が上がる。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::change_tense_of_trait_desc(c.text, c.sex, c.japanese), c.told) << c.text;

    auto& ally = cdata[1];
    ally.set_state(Character::State::alive);
    ally.sex = 0;
    wear(ally, 0, 23);
    wear(ally, 1, 23);
    ui::UIMenuFeats feats;
    feats.init();
    feats.cursor = -1;
    feats.on_key("identify");
    feats.update();
    EXPECT_EQ(feats.target(), 1);
    ASSERT_EQ(listmax, 1) << "two items granting one text give one row";
    EXPECT_EQ(list(1, 0), 99999);
    EXPECT_EQ(listn(0, 0).rfind("[His equipment] ", 0), 0u) << listn(0, 0);
    // The next step forward skips the empty slots and wraps to the player.
    feats.on_key("identify");
    EXPECT_EQ(feats.target(), 0);
}

TEST_F(SheetMenusTest, SpellWriterTogglesTheReserveMarkButNotOfTheTwoForbiddenKinds)
{
    maxitemid = 800;
    for (int id = 0; id < 800; ++id)
        itemmemory(2, static_cast<std::size_t>(id)) = 0;
    for (int id : {732, 289, 500})
        itemmemory(2, static_cast<std::size_t>(id)) = 1;
    ui::UIMenuSpellWriter menu;
    menu.init();
    menu.update();
    menu.draw();
    EXPECT_EQ(rows(), (std::vector<int>{289, 500, 732}));
    for (int expected : {2, 1})
    {
        menu.cursor = 1;
        menu.on_key("enter");
        EXPECT_EQ(itemmemory(2, 500), expected);
    }
    for (int row : {0, 2})
    {
        printed.clear();
        menu.cursor = row;
        menu.on_key("enter");
        EXPECT_EQ(itemmemory(2, static_cast<std::size_t>(list(0, row))), 1);
        EXPECT_EQ(printed, (std::vector<std::string>{i18n::s.get("core.ui.reserve.unavailable")}));
    }
    EXPECT_TRUE(canvas().has("sound core.fail1"));
    menu.cursor = -1;
    EXPECT_FALSE(menu.on_key("next_page").has_value());
    EXPECT_FALSE(canvas().has("sound core.pop1")) << "one page: no page sound";
}

TEST_F(SheetMenusTest, AppearanceEditorMovesPartsOnlyToPicturesThatExist)
{
    auto& pc = cdata.player();
    // The part pictures of the program's graphic folder: hair from 1 up to
    // the last one, and no picture 0 of the body.
    const auto picture = [](const std::string& stem, int n) {
        return boost::filesystem::exists(filesystem::dirs::graphic() / ("pcc_" + stem + "_" + std::to_string(n) + ".bmp"));
    };
    int last_hair = 0;
    while (picture("hair", last_hair + 1))
        ++last_hair;
    ASSERT_GE(last_hair, 2);
    ASSERT_TRUE(picture("body", 1));
    ASSERT_FALSE(picture("body", 0));

    pcc(1, 0) = 21 * 1000 + 1; // hair 1 in the last colour
    pcc(15, 0) = 1;
    // Hair: to 0 without a picture, no further; body 1 stays without one.
    screen->push({"south", "south", "previous_page", "previous_page", "south", "south", "next_page",
                  "south", "previous_page", "north", "north", "north", "north", "north", "enter"});
    EXPECT_EQ(menu_change_appearance(pc), 0);
    EXPECT_EQ(pcc(1, 0), 21 * 1000) << "colour kept at 21, part at 0";
    EXPECT_EQ(pcc(15, 0), 1);

    // Hair: up to the last picture and no further; its colour stops at 0.
    pcc(1, 0) = last_hair - 1;
    screen->push({"south", "south", "next_page", "next_page", "south", "south", "previous_page", "cancel"});
    EXPECT_EQ(menu_change_appearance(pc), 1);
    EXPECT_EQ(pcc(1, 0), last_hair) << "colour stops at 0, part at the last picture";
    EXPECT_EQ(pcc(15, 0), 1);

    // The detail page: cancel goes back to the first page, not out. Its
    // label counts the editor's own two pages, whatever list screen came
    // before.
    pagemax = 0;
    canvas().calls.clear();
    screen->push({"north", "enter", "cancel", "cancel"});
    EXPECT_EQ(menu_change_appearance(pc), 1);
    const auto labels = [&] {
        std::set<std::string> found;
        for (const auto& call : canvas().with("mes"))
        {
            const auto at = call.find("[Page.");
            if (at != std::string::npos)
                found.insert(call.substr(at, call.find(']', at) - at + 1));
        }
        return found;
    };
    EXPECT_EQ(labels(), (std::set<std::string>{"[Page.1/2]", "[Page.2/2]"}));

    // F1 asks for the help during character making only.
    mode = 1;
    hold_f1(true);
    screen->push({"south"});
    EXPECT_EQ(menu_change_appearance(pc), 2);
}

TEST_F(SheetMenusTest, DresserFlipsTheEquipmentLayersWithEveryKey)
{
    auto& pc = cdata.player();
    for (int slot = 20; slot <= 24; ++slot)
        pcc(slot, 0) = 0;
    screen->push({"south", "enter", "south", "next_page", "previous_page", "south", "south", "south", "previous_page",
                  "south", "next_page", "cancel"});
    change_appearance_equipment(pc);
    EXPECT_EQ(pcc(20, 0), 1);
    EXPECT_EQ(pcc(21, 0), 0);
    EXPECT_EQ(pcc(24, 0), 1);
    EXPECT_EQ(pcc(22, 0), 0);
    // Left or right on "done" does nothing; enter there closes. The one
    // page is labelled as one.
    pagemax = 3;
    canvas().calls.clear();
    screen->push({"previous_page", "next_page", "enter"});
    change_appearance_equipment(pc);
    EXPECT_EQ(pcc(20, 0), 1);
    bool on = false;
    bool off = false;
    bool one_page = false;
    for (const auto& call : canvas().with("mes"))
    {
        on = on || call.find("[Legs:On]") != std::string::npos;
        off = off || call.find("[Chest:Off]") != std::string::npos;
        one_page = one_page || call.find("[Page.1/1]") != std::string::npos;
        EXPECT_EQ(call.find("[Page.1/4]"), std::string::npos) << call;
    }
    EXPECT_TRUE(on && off && one_page);
}

TEST_F(SheetMenusTest, SelfAnalysisWithoutAGodHasTheEquipmentSectionAndTheClosingHeader)
{
    auto& pc = cdata.player();
    pc.god = "";
    know(150, 7);
    const std::string text = self_analysis_text();
    EXPECT_EQ(text, "\n<title1>◆ 装備による能力の修正<def>\n\n<title1>◆ 特徴と特殊状態による能力の恩恵<def>\n");
    EXPECT_EQ(pc.skills.level(150), 7);
}

TEST_F(SheetMenusTest, CharacterDumpLayoutAndItsFile)
{
    const struct
    {
        int potential;
        const char* grade;
    } grades[] = {{200, "superb"}, {150, "great"}, {100, "good"}, {50, "bad"}, {49, "hopeless"}};
    for (const auto& g : grades)
        EXPECT_EQ(dump_potential_grade(g.potential), g.grade);

    auto& pc = cdata.player();
    pc.equipment_slots[0].type = 1;
    for (std::size_t i = 0; i < game_data.ranks.size(); ++i)
        game_data.ranks[i] = 10000;
    for (int r : {0, 3, 4, 5, 8})
        game_data.ranks[static_cast<std::size_t>(r)] = 500;
    game_data.rank_deadlines[0] = 12;
    const std::string text = player_info_text();
    EXPECT_EQ(text.rfind("Quarn 1.22\nQuarn vantor ", 0), 0u);
    EXPECT_NE(text.find(":\nなし \n\n"), std::string::npos) << "an empty slot";
    EXPECT_NE(text.find("------------------------------ 仲間\n\n------------------------------ 称号"), std::string::npos);
    std::size_t none = 0;
    for (std::size_t at = text.find("ノルマ: なし"); at != std::string::npos; at = text.find("ノルマ: なし", at + 1))
        ++none;
    EXPECT_EQ(none, 4u);
    EXPECT_NE(text.find("ノルマ: 12日以内"), std::string::npos);
    // Each ranking's monthly pay at rank 5: 95 x 50 gold, scaled by ranking.
    for (const char* pay : {"給料: 約 3800 gold  ノルマ: 12日以内", "給料: 約 4750 gold  ノルマ: なし",
                            "給料: 約 2850 gold  ノルマ: なし", "給料: 約 950 gold  ノルマ: なし",
                            "給料: 約 712 gold  ノルマ: なし"})
        EXPECT_NE(text.find(pay), std::string::npos) << pay;

    // The file holds the text and one more line feed; a folder in its
    // place is reported and left as it was.
    playerid = "dump_test";
    const auto saved_dir = filesystem::dirs::save();
    const auto dir = filesystem::dirs::tmp() / "dump_test_save";
    boost::filesystem::create_directories(dir);
    filesystem::dirs::set_base_save_directory(dir);
    const auto path = dir / "dump_test.txt";
    boost::filesystem::remove_all(path);
    printed.clear();
    EXPECT_TRUE(dump_player_info());
    // The message says where the record went.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find(lib::filesystem::to_u8string(path)), std::string::npos) << printed[0];
    std::string written;
    {
        std::ifstream in{path.native(), std::ios::binary};
        written.assign(std::istreambuf_iterator<char>{in}, {});
    }
    EXPECT_EQ(written.size(), player_info_text().size() + 1);
    EXPECT_EQ(written.substr(written.size() - 2), "\n\n");
    boost::filesystem::remove(path);
    boost::filesystem::create_directories(path / "keep");
    printed.clear();
    EXPECT_FALSE(dump_player_info());
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_TRUE(boost::filesystem::is_directory(path / "keep"));
    filesystem::dirs::set_base_save_directory(saved_dir);
    boost::filesystem::remove_all(dir);
}

TEST_F(SheetMenusTest, QuickMenuHighlightsWithDirectionsAndCarriesOutOnRelease)
{
    const struct
    {
        int page;
        std::initializer_list<std::string> keys;
        const char* chosen;
        int page_after;
    } cases[] = {
        {1, {"north", "south", ""}, "skill", 1},
        {0, {"northeast", ""}, "aaa", 0},
        {1, {"cancel"}, "", 1},
        {2, {"enter"}, "", 2},
        {0, {"west", "", "cancel"}, "", 0},
        {1, {"east", "", "north", "enter"}, "interact", 2},
    };
    for (const auto& c : cases)
    {
        quickpage = c.page;
        screen->push(c.keys);
        EXPECT_EQ(show_quick_menu(), c.chosen) << c.page << " " << *c.keys.begin();
        EXPECT_EQ(quickpage, c.page_after);
        EXPECT_TRUE(screen->script.empty());
    }
    QuickMenu menu{50, 300, 1};
    menu._create_entries_list();
    menu._add_pagination_to_entries();
    EXPECT_EQ(menu.entries()[4].label, "Action");
    EXPECT_EQ(menu.entries()[0].label, "Info");
}

TEST_F(SheetMenusTest, HelpListsTheKeyListAndTheManualTopics)
{
    ui::UIMenuGameHelp::GameHelp help;
    for (const char* line : {"before any topic", "{} First", "line one", "", "text {} Middle", "{}", "x{} "})
        help.parse_line(line);
    EXPECT_EQ(help.titles, (std::vector<std::string>{"First", "Middle", "", ""}));
    ASSERT_EQ(help.pages.size(), 4u);
    EXPECT_EQ(help.pages[0], (std::vector<std::string>{"line one", ""}));

    // The core manual, then paging over 19 entries.
    ui::UIMenuGameHelp menu{
        lib::filesystem::to_u8string(filesystem::dirs::for_mod("core", "0.2.6") / "locale/en/lazy/manual.txt")};
    menu.init();
    EXPECT_EQ(listn(0, 0), "Key List");
    EXPECT_EQ(listn(0, 1), "Getting started");
    for (int n = listmax; n < 19; ++n)
    {
        list(0, n) = 0;
        listn(0, n) = "Topic " + std::to_string(n);
    }
    listmax = 19;
    menu.update();
    EXPECT_EQ(pagemax, 1);
    menu.cursor = -1;
    menu.on_key("next_page");
    menu.update();
    menu.draw();
    menu.cursor = 0;
    menu.on_key("enter");
    canvas().calls.clear();
    menu.update();
    menu.draw();
    bool shown = false;
    for (const auto& call : canvas().with("mes"))
        shown = shown || call.find("[Topic 18]") != std::string::npos;
    EXPECT_TRUE(shown) << "row 0 of page 1 shows entry 18";

    // A manual that cannot be read leaves the key list alone, and says so.
    ui::UIMenuGameHelp alone{"/nonexistent/manual.txt"};
    alone.init();
    EXPECT_EQ(listmax, 1);
}

TEST_F(SheetMenusTest, QuestBoardBringsItsNoteBeforeItsList)
{
    game_data.exhelp_flags.fill(0);
    g_config.extra_help = true;
    game_data.number_of_existing_quests = 0;
    // Even a board without notices brings the note, once.
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(show_quest_board(), TurnResult::turn_end);
    EXPECT_EQ(show_quest_board(), TurnResult::turn_end);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "help index not found %4,EN\n");
    EXPECT_EQ(game_data.exhelp_flags[4], 1);
    g_config.extra_help = false;
}

// The board's background tiles cover the map view only: a tile reaching
// below it left a strip of the board over the message window's top line,
// which stayed there after the board was closed (a plainly wrong result:
// the tiling the rule gives reaches past the view).
TEST_F(SheetMenusTest, QuestBoardBackgroundStopsAtTheMessageWindow)
{
    g_config.extra_help = false;
    game_data.current_map = 5;
    game_data.number_of_existing_quests = 1;
    auto& q = quest_data[0];
    q.client_index = 60;
    q.client_area = 5;
    q.type = QuestType::hunt;
    q.difficulty = 3;
    q.progress = 0;
    q.offer_expiry = 1 << 30;
    cdata[60].set_state(Character::State::alive);
    // The map view of an 800 x 600 window over its message window.
    const int saved_view = inf_ver;
    inf_ver = 530;
    canvas().calls.clear();
    screen->push({"cancel"});
    EXPECT_EQ(show_quest_board(), TurnResult::turn_end);

    const int tile_height = canvas().asset_size("deco_board_a").second;
    ASSERT_NE(inf_ver % tile_height, 0) << "the view's height is a whole number of tiles: the fixture shows nothing";
    int lowest = 0;
    for (const auto& call : canvas().calls)
    {
        std::istringstream in{call};
        std::string kind, id;
        int x = 0, y = 0, src_x = 0, src_y = 0, width = 0, height = tile_height;
        in >> kind >> id;
        if (id != "deco_board_a" || (kind != "draw" && kind != "region"))
            continue;
        in >> x >> y;
        if (kind == "region")
            in >> src_x >> src_y >> width >> height;
        lowest = std::max(lowest, y + height);
    }
    EXPECT_EQ(lowest, inf_ver) << "the board reaches down to the message window and no further";
    inf_ver = saved_view;
    cdata[60].set_state(Character::State::empty);
    quest_data.clear();
}

TEST_F(SheetMenusTest, TutorialNotesPageAndComeOncePerGame)
{
    std::string text = "%3,EN ignored\n";
    for (int i = 0; i < 23; ++i)
        text += "line " + std::to_string(i) + "\n";
    text += "%END\n%4,EN\n\n\nafter\n%END\n";
    const auto lines = ex_help_lines(text, 3, "EN");
    ASSERT_TRUE(lines);
    std::vector<std::size_t> sizes;
    for (const auto& page_lines : ex_help_pages(*lines))
        sizes.push_back(page_lines.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 3}));
    EXPECT_FALSE(ex_help_lines(text, 3, "JP"));
    const auto empty_page = ex_help_pages(*ex_help_lines(text, 4, "EN"));
    ASSERT_EQ(empty_page.size(), 3u);
    EXPECT_TRUE(empty_page[1].empty()) << "two empty lines give a page without text";

    game_data.exhelp_flags.fill(0);
    g_config.extra_help = false;
    EXPECT_FALSE(maybe_show_ex_help(0, false));
    g_config.extra_help = true;
    cdata.player().activity.turns = 3;
    EXPECT_FALSE(maybe_show_ex_help(0, false));
    EXPECT_EQ(game_data.exhelp_flags[0], 0);
    cdata.player().activity.turns = 0;
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(maybe_show_ex_help(0, false));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "help index not found %0,EN\n");
    EXPECT_EQ(game_data.exhelp_flags[0], 1);
    EXPECT_FALSE(maybe_show_ex_help(0, false)) << "once per game";

    // A note's "more" label waits at the lower right of the note, whatever
    // size the window before it left behind.
    // The label opens to its full 23 rows one row below its top.
    quarn_test::fresh_buffer(3, 1024, 200);
    const auto saved_font = g_config.font_file;
    g_config.font_file = "VL-Gothic-Regular.ttf";
    for (const auto& asset : {AssetData{data::InstanceId{"core.label_more"}, 3, 0, 80, 120, 22},
             AssetData{data::InstanceId{"core.label_more_scratch"}, 3, 0, 110, 120, 22}})
        the_asset_db.storage.emplace(asset.id, asset);
    allocate_and_clear_vector(dx, 1);
    dy = 0;
    canvas().calls.clear();
    // Each page waits for Enter.
    for (int page = 0; page < 3; ++page)
        keybind::macro_action_queue.push("enter");
    show_ex_help_pages(*lines);
    EXPECT_TRUE(keybind::macro_action_queue.empty());
    keybind::macro_action_queue.clear();
    the_asset_db.storage.erase(data::InstanceId{"core.label_more"});
    the_asset_db.storage.erase(data::InstanceId{"core.label_more_scratch"});
    g_config.font_file = saved_font;
    const int note_x = inf_screenx + (windoww - 480) / 2;
    const int note_y = winposy(175, 0);
    const std::string label_at =
        "stretch label_more " + std::to_string(note_x + 340) + " " + std::to_string(note_y + 175) + " ";
    std::vector<std::string> opened;
    for (const auto& call : canvas().with("stretch label_more"))
    {
        if (call.size() > 7 && call.compare(call.size() - 7, 7, " 120 23") == 0)
            opened.push_back(call);
    }
    ASSERT_EQ(opened.size(), 3u) << "one wait a page";
    for (const auto& call : opened)
        EXPECT_EQ(call.rfind(label_at, 0), 0u) << call;
    g_config.extra_help = false;
}

TEST_F(SheetMenusTest, ToneMenuListsTheTalkFilesAndSetsOrClearsTheCustomTalk)
{
    const auto saved_user = filesystem::dirs::user();
    const auto user = filesystem::dirs::tmp() / "tone_test_user";
    boost::filesystem::remove_all(user);
    boost::filesystem::create_directories(user / "talk" / "sub.txt");
    for (int i = 0; i < 16; ++i)
        std::ofstream{(user / "talk" / ("tone" + std::to_string(i) + ".txt")).native()} << "%txtCalm,EN\nhi\n";
    std::ofstream{(user / "talk" / "notes.md").native()} << "x";
    filesystem::dirs::set_base_user_directory(user);

    ui::UIMenuNPCTone menu;
    menu.init();
    menu.update();
    EXPECT_EQ(listmax, 17) << "the default row and the 16 files, no folder, no other file";
    EXPECT_EQ(pagemax, 1);

    auto& ally = cdata[1];
    ally.set_state(Character::State::alive);
    screen->push({"select_2"});
    EXPECT_EQ(change_npc_tone(ally), 1);
    EXPECT_TRUE(ally.flag(CharaFlag::has_custom_talk));
    EXPECT_EQ(ally.talk.rfind("tone", 0), 0u);
    EXPECT_EQ(ally.talk.substr(ally.talk.size() - 4), ".txt");

    screen->push({"select_1"});
    EXPECT_EQ(change_npc_tone(ally), 1);
    EXPECT_FALSE(ally.flag(CharaFlag::has_custom_talk));
    EXPECT_TRUE(ally.talk.empty());

    ally.talk = "kept";
    screen->push({"cancel"});
    EXPECT_EQ(change_npc_tone(ally), -1);
    EXPECT_EQ(ally.talk, "kept");
    filesystem::dirs::set_base_user_directory(saved_user);
    boost::filesystem::remove_all(user);
}

TEST_F(SheetMenusTest, AdventurersRankByFameKeepingSlotOrderAndTellWhereTheyAre)
{
    auto& pc = cdata.player();
    pc.fame = 500;
    pc.level = 3;
    auto& a = cdata[20];
    a.set_state(Character::State::adventurer_dead);
    a.fame = 12345;
    a.level = 20;
    auto& b = cdata[21];
    b.set_state(Character::State::alive);
    b.fame = 500;
    ui::UIMenuAdventurers menu;
    menu.init();
    menu.update();
    EXPECT_EQ(rows(), (std::vector<int>{20, 0, 21}));
    canvas().calls.clear();
    menu.draw();
    EXPECT_TRUE(canvas().has("mes " + std::to_string(wx + 339) + " " + std::to_string(wy + 68) + " [12345(20)] 0,0,0,255"));
    bool hospital = false;
    for (const auto& call : canvas().with("mes " + std::to_string(wx + 435) + " " + std::to_string(wy + 68) + " "))
        hospital = hospital || call.find("[" + i18n::s.get("core.ui.adventurers.hospital") + "]") != std::string::npos;
    EXPECT_TRUE(hospital);
}

TEST_F(SheetMenusTest, TownBoardChartsThePostsShowsTheFiguresAndTheLaws)
{
    pochart.allocate_and_clear(10, 10, 10);
    pochart(0, 0, 0) = 2;
    pochart(0, 1, 0) = 3;
    pochart(1, 1, 0) = 4;
    pochart(0, 2, 0) = 5;
    pochart(1, 2, 0) = 6;
    game_data.current_map = 5;
    game_data.current_dungeon_level = 1;
    area_data[5].quest_town_id = 1;
    ui::UIMenuTownChart chart;
    chart.init();
    chart.update();
    canvas().calls.clear();
    chart.draw();
    EXPECT_EQ(keyrange, 5);
    const auto posts = canvas().with("draw deco_politics_b");
    const std::vector<std::string> expected{
        "draw deco_politics_b " + std::to_string(wx + 255 - 26) + " " + std::to_string(wy + 67),
        "draw deco_politics_b " + std::to_string(wx + 170 - 26) + " " + std::to_string(wy + 122),
        "draw deco_politics_b " + std::to_string(wx + 340 - 26) + " " + std::to_string(wy + 122),
        "draw deco_politics_b " + std::to_string(wx + 170 - 26) + " " + std::to_string(wy + 177),
        "draw deco_politics_b " + std::to_string(wx + 340 - 26) + " " + std::to_string(wy + 177),
    };
    EXPECT_EQ(posts, expected);

    canvas().calls.clear();
    ui::show_economy_info(10, 20, "Population", 1000, 1200);
    ui::show_economy_info(10, 40, "Tax", 7, 7);
    const auto figures = canvas().with("mes");
    ASSERT_EQ(figures.size(), 6u);
    EXPECT_NE(figures[2].find("[(-200)] 150,0,0,255"), std::string::npos) << figures[2];
    EXPECT_NE(figures[5].find("[(0)] 0,0,150,255"), std::string::npos) << figures[5];

    // Off a town only the law line is listed.
    map_data.type = 1;
    ui::UIMenuTownPolitics politics;
    politics.init();
    EXPECT_EQ(listmax, 1);
    map_data.type = 3;
    politics.init();
    EXPECT_EQ(listmax, 4);
    map_data.type = 0;

    // Below the first level there is no economy.
    game_data.current_dungeon_level = 2;
    EXPECT_FALSE(town_has_economy());
}

namespace
{

// The community server of the voting box and the chat line: the loopback
// rig answering as the server does, the online options on, and the game's
// prompts answered by scripted keys through the default bindings. The
// platform's waits sleep, so that the server's reply comes while a fetch
// waits (its waits play idle frames of the script), and the test moves
// the platform's clock past the chat's rate limit.
class VotingBoxServer
{
public:
    using Screen = quarn::testing::ServerWaits<quarn_test::ScreenFixture>;

    explicit VotingBoxServer(std::unique_ptr<quarn_test::ScreenFixture>& screen)
    {
        // The menu screen's recording canvas, with the real input path.
        screen.reset();
        auto own = std::make_unique<Screen>(quarn_test::ScreenFixture::Input::real);
        this->screen = own.get();
        screen = std::move(own);
        spider::http::testing::trust_certificate_authority(quarn::testing::test_pki().ca_pem);
        spider::http::init();
        server = std::make_unique<quarn::testing::LoopbackServer>(
            [this](const quarn::testing::Seen& seen) {
                std::lock_guard lock{mutex};
                if (seen.method == "GET" && seen.target == "/v1/polls/")
                    return quarn::testing::Reply{200, {}, polls};
                return quarn::testing::Reply{201, {}, "{}"};
            },
            quarn::testing::test_pki().localhost);
        net_detail::reset_state();
        net_detail::set_server_host("localhost:" + std::to_string(server->port()));
        config_set<bool>("core.net.is_enabled", true);
        g_config.net_enabled = true;
        config_set<bool>("core.net.is_alias_vote_enabled", true);
        config_set<std::string>("core.net.chat", "send_receive");
        cdata.player().alias = "the Tester";
        cdata.player().basename = "Mira";
        clear_texts_with_buffer(inputlog, 10);
    }

    ~VotingBoxServer()
    {
        spider::http::finalize();
        server.reset();
        net_detail::reset_state();
        config_set<bool>("core.net.is_enabled", false);
        g_config.net_enabled = false;
    }

    VotingBoxServer(const VotingBoxServer&) = delete;
    VotingBoxServer& operator=(const VotingBoxServer&) = delete;

    void set_polls(const std::string& body)
    {
        std::lock_guard lock{mutex};
        polls = body;
    }

    // The requests the server has seen once it has seen `count` of them
    // (posts leave at once and arrive a little later).
    std::vector<quarn::testing::Seen> seen(std::size_t count) const
    {
        EXPECT_TRUE(server->wait_for_seen(count, std::chrono::seconds{10})) << count << " requests";
        return server->seen();
    }

    // The keys the game reads next; none: the game must not wait for one.
    ScriptedInput& keys(std::initializer_list<std::set<snail::Key>> answers)
    {
        return quarn::testing::answer_keys(*screen, answers);
    }

    // Idle frames for a fetch of the list to wait through: 20 seconds of
    // them.
    void fetching()
    {
        screen->restart();
    }

    // A line typed into the entry box and ended by Enter.
    void typing(const std::string& line)
    {
        screen->restart(50).idle().type(line).idle().press(snail::Key::enter);
    }

    std::unique_ptr<quarn::testing::LoopbackServer> server;
    Screen* screen = nullptr;

private:
    mutable std::mutex mutex;
    std::string polls = "[]";
};

} // namespace

TEST_F(SheetMenusTest, VotingBoxShufflesFifteenPollsWhileAVoteIsDueAndListsAllOtherwise)
{
    VotingBoxServer net{screen};
    std::string polls = "[";
    for (int id = 100; id < 130; ++id)
        polls += (id == 100 ? "" : ",") + std::string{R"({"id":)"} + std::to_string(id) + R"(,"name":"name)" +
            std::to_string(id) + R"(","vote_count":)" + std::to_string(id - 100) + "}";
    net.set_polls(polls + "]");
    game_data.date = {517, 3, 4, 5};
    const int now = game_data.date.hours();

    game_data.voting_state_99 = now + 1;
    net.fetching();
    ui::UIMenuVotingBox waiting;
    waiting.init();
    net.keys({});
    waiting.update();
    waiting.draw();
    ASSERT_EQ(listmax, 31);
    EXPECT_EQ(pagemax, 1);
    for (int row = 1; row < 31; ++row)
        EXPECT_EQ(list(0, row), 99 + row) << "the server's order";
    EXPECT_EQ(listn(1, 5), "4");
    EXPECT_EQ(printed.back(), i18n::s.get("core.net.alias.cannot_vote_until", cnvdate(now + 1, true)));
    // Choosing a candidate before the week is over sends nothing.
    waiting.cursor = 2;
    EXPECT_EQ(waiting.on_key(""), std::nullopt);
    EXPECT_EQ(printed.back(), i18n::s.get("core.net.alias.need_to_wait"));

    game_data.voting_state_99 = now - 1;
    net.fetching();
    ui::UIMenuVotingBox due;
    due.init();
    net.keys({});
    due.update();
    due.draw();
    ASSERT_EQ(listmax, 16);
    EXPECT_EQ(pagemax, 0);
    EXPECT_EQ(list(0, 0), -999);
    EXPECT_EQ(listn(0, 0), i18n::s.get("core.net.alias.submit"));
    std::vector<int> ids;
    for (int row = 1; row < 16; ++row)
    {
        EXPECT_EQ(listn(0, row), "name" + std::to_string(list(0, row))) << "names move with their polls";
        ids.push_back(list(0, row));
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    EXPECT_GE(ids.front(), 100);
    EXPECT_LT(ids.back(), 130);
    EXPECT_EQ(net.seen(2).size(), 2u) << "a fetch of the list for each opening, and nothing sent";

    // The submit line puts the alias up, asks for an OK, and the menu
    // fetches the list again.
    due.cursor = 0;
    net.keys({{snail::Key::key_y}});
    EXPECT_EQ(due.on_key(""), std::nullopt);
    EXPECT_GE(net.screen->frames_played(), 2) << "the OK prompt read its key";
    ASSERT_TRUE(due.reinit_requested);
    net.fetching();
    due.init();
    net.keys({});
    due.update();
    due.draw();
    const auto named = net.seen(4);
    const auto posted_name = std::find_if(named.begin(), named.end(), [](const auto& seen) {
        return seen.method == "POST" && seen.target == "/v1/polls/";
    });
    ASSERT_NE(posted_name, named.end());
    EXPECT_NE(posted_name->body.find("Mira"), std::string::npos) << posted_name->body;
    EXPECT_EQ(std::count_if(named.begin(), named.end(), [](const auto& seen) { return seen.method == "GET"; }), 3);

    // A vote goes to the server, raises the fame and waits a week.
    game_data.ranks[6] = 10000;
    due.cursor = 3;
    const int chosen = list(0, 3);
    net.keys({{snail::Key::key_y}});
    EXPECT_NE(due.on_key(""), std::nullopt);
    EXPECT_GE(net.screen->frames_played(), 2) << "the OK prompt read its key";
    const auto seen = net.seen(5);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].target, "/v1/votes/");
    EXPECT_EQ(seen[4].body, R"({"poll":)" + std::to_string(chosen) + "}");
    EXPECT_EQ(game_data.voting_state_99, now + 168);
    EXPECT_LT(game_data.ranks[6], 10000) << "the fame rises";
    EXPECT_NE(std::find(printed.begin(), printed.end(), i18n::s.get("core.net.alias.you_vote")), printed.end());
}

TEST_F(SheetMenusTest, ChatLineWaitsForItsRateLimitAndSendsOnlyEnteredText)
{
    VotingBoxServer net{screen};
    printed.clear();
    // An empty line sends nothing.
    net.typing("");
    menu_chat_dialog();
    EXPECT_GE(net.screen->frames_played(), 3) << "the entry box read the line";
    EXPECT_TRUE(printed.empty());

    net.typing("hello");
    menu_chat_dialog();
    const auto message = i18n::s.get("core.net.chat.message", std::string{"hello"});
    EXPECT_EQ(printed, (std::vector<std::string>{message}));
    const auto seen = net.seen(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/v1/chats/");
    EXPECT_NE(seen[0].body.find("hello"), std::string::npos) << seen[0].body;

    // Right after a line, the next one waits: no entry box opens.
    printed.clear();
    net.keys({});
    menu_chat_dialog();
    EXPECT_EQ(printed, (std::vector<std::string>{i18n::s.get("core.net.chat.wait_more")}));
    EXPECT_EQ(net.screen->frames_played(), 0);

    // Five minutes later it may go.
    net.screen->advance(std::chrono::seconds{301});
    printed.clear();
    net.typing("again");
    menu_chat_dialog();
    EXPECT_EQ(printed, (std::vector<std::string>{i18n::s.get("core.net.chat.message", std::string{"again"})}));
    EXPECT_EQ(net.seen(2).size(), 2u);
}

