// The character sheet's list, keys and rows, the character menu's value
// for the turn loop, the skill and spell lists with their shortcuts and
// effect texts, and casting the spell chosen there. The player knows a few
// abilities of the core mod, whose English texts are loaded; input comes
// from a scripted queue and drawing goes to a recording canvas.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/filesystem.hpp"
#include "app/init_stages.hpp"
#include "chara/chara_fixture.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/inventory.hpp"
#include "game/item.hpp"
#include "game/item/item_name.hpp"
#include "game/combat/combat_seams.hpp"
#include "game/command/spell_cast.hpp"
#include "game/magic/magic.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/sheet/sheet_seams.hpp"
#include "game/turn/turn_steps.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "input/key_hints.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "ui/map_view.hpp"
#include "ui/ui_support.hpp"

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

class SheetTest : public quarn::testing::CharaTest
{
protected:
    std::unique_ptr<quarn_test::ScreenFixture> screen;
    std::vector<std::string> printed;

    void SetUp() override
    {
        CharaTest::SetUp();
        saved_language = i18n::language_source();
        i18n::language_source() = [] { return std::string{"en"}; };
        lua::lua = std::make_unique<lua::LuaEnv>();
        auto& mods = lua::lua->get_mod_manager();
        lua::ModManifest test;
        test.id = "test";
        mods.create_mod_env_manifest(test);
        const auto core = lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
        ASSERT_FALSE(core.empty());
        auto& mod = mods.create_mod_env_manifest(lua::ModManifest::load(core.front().path() / "mod.json"));
        mods.load_order.push_back(mod.manifest.id);
        i18n::s.init();
        en = 1;
        windoww = 800;
        windowh = 600;
        inf_tiles = 48;
        inf_screenx = 0;
        allocate_and_clear_vector(commark, 3);
        screen = std::make_unique<quarn_test::ScreenFixture>();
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
        sheet_seams::reset();
        sheet_seams::message() = [this](const std::string& text, bool) { printed.push_back(text); };
        sheet_seams::create_pcpic() = [](Character&) {};
        reset_cast_steps();
        cast_steps().message = [this](const std::string& text) { printed.push_back(text); };
        saved_fov = combat_seams::is_in_fov();
        combat_seams::is_in_fov() = [](const Character&) { return true; };
        saved_config_get = startup::stages().config_get_bool;
        startup::stages().config_get_bool = [](const std::string&) { return false; };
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
        combat_seams::is_in_fov() = saved_fov;
        startup::stages().config_get_bool = saved_config_get;
        KeybindManager::instance().clear();
        sheet_seams::reset();
        reset_cast_steps();
        reset_turn_steps();
        magic_handlers() = MagicHandlers{};
        screen.reset();
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        lua::lua.reset();
        i18n::language_source() = saved_language;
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

    // The ids of the list rows (-1 for headers).
    static std::vector<int> rows()
    {
        std::vector<int> ids;
        for (int i = 0; i < listmax; ++i)
            ids.push_back(list(0, i));
        return ids;
    }

    quarn_test::RecordingCanvas& canvas()
    {
        return screen->canvas;
    }

    std::function<void(const std::string&, bool)> saved_message;
    std::function<std::string()> saved_language;
    std::function<bool(const Character&)> saved_fov;
    std::function<bool(const std::string&)> saved_config_get;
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
    int hud_drawn = 0;
    map_view_seams::render_hud() = [&] { ++hud_drawn; };
    UIMenuCharacterSheet sheet{pc, CharacterSheetOperation::normal};
    sheet.init();
    page = 1;
    sheet.update();
    ASSERT_EQ(rows(), (std::vector<int>{-1, 150, -1, 100, -1}));

    keyrange = 5;
    sheet.cursor = 3;
    EXPECT_FALSE(sheet.on_key("enter").has_value());
    EXPECT_EQ(pc.skill_bonus, 2);
    EXPECT_TRUE(canvas().has("sound core.fail1"));

    sheet.cursor = 1;
    EXPECT_FALSE(sheet.on_key("enter").has_value());
    EXPECT_EQ(pc.skill_bonus, 1);
    EXPECT_TRUE(canvas().has("sound core.spend1"));
    EXPECT_GT(pc.skills[150].experience + 1000 * (pc.skills[150].base_level - 5), 0);
    EXPECT_GT(pc.skills[150].potential, 100);
    EXPECT_EQ(hud_drawn, 1);
    map_view_seams::render_hud() = nullptr;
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
    EXPECT_EQ(printed, (std::vector<std::string>{"Which skill would you like to train?"}));
    screen->push({"cancel"});
    EXPECT_EQ(menu_character_sheet_trainer(true), std::nullopt);
}

TEST_F(SheetTest, TurnLoopGetsTheCharacterMenusValueAndTabSwitchesTabs)
{
    screen->push({"cancel"});
    EXPECT_EQ(menu_character_sheet_normal(), std::uint64_t{9} << 32);

    connect_character_menus();
    screen->push({"cancel"});
    EXPECT_EQ(turn_steps().open_menu(TurnResult::menu_character_sheet), TurnResult::pc_turn_no_advance);

    // Tab leaves the sheet for the equipment tab, whose cancel ends the
    // menu; from the materials tab Tab wraps round to the sheet.
    canvas().calls.clear();
    screen->push({"next_menu", "cancel"});
    EXPECT_EQ(turn_steps().open_menu(TurnResult::menu_character_sheet), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(canvas().with("sound core.chara").size(), 1u);
    canvas().calls.clear();
    screen->push({"next_menu", "previous_menu", "cancel"});
    EXPECT_EQ(turn_steps().open_menu(TurnResult::menu_materials), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(canvas().with("sound core.chara").size(), 1u);

    screen->push({"cancel"});
    EXPECT_EQ(turn_steps().open_menu(TurnResult::show_skill_list), TurnResult::pc_turn_no_advance);
    screen->push({"cancel"});
    EXPECT_EQ(turn_steps().open_menu(TurnResult::show_spell_list), TurnResult::pc_turn_no_advance);
}

TEST_F(SheetTest, SkillsListPutsSpecialActionsFirstWithinAnAttribute)
{
    know(301, 4);
    spact(1) = 1; // 601, attribute 10
    add_ability({"test.deft_act", 602, 17});
    spact(2) = 1;
    ui::UIMenuSkills skills;
    skills.init();
    EXPECT_EQ(rows(), (std::vector<int>{601, 602, 301}));
    EXPECT_TRUE(canvas().has("sound core.skill"));
    skills.update();
    EXPECT_EQ(pagemax, 0);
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

TEST_F(SheetTest, SpellChosenFromTheListIsCastAndPaidFor)
{
    auto& pc = cdata.player();
    add_ability({"core.arcane_dart", 414, 16, 0, 9, 0});
    know(414, 100);
    know(172, 10);
    spell(14) = 10;
    pc.mp = pc.max_mp = 100;
    int cast = 0;
    magic_handlers().by_id = [&](Character&, Character&, const OptionalItemRef&, int id, int&, int&) {
        cast += id == 414;
        return true;
    };
    screen->push({"enter"});
    EXPECT_EQ(show_spell_list(), TurnResult::turn_end);
    EXPECT_EQ(efid, 414);
    EXPECT_EQ(cast, 1);
    EXPECT_LT(spell(14), 10);
    EXPECT_LT(pc.mp, 100);
    EXPECT_EQ(commark(1), 0);
}

TEST_F(SheetTest, FailedRollStillCostsManaAndStockAndSaysSo)
{
    auto& pc = cdata.player();
    add_ability({"core.arcane_dart", 414, 16, 0, 9, 5000});
    pc.skills[414] = {1, 1, 0, 100};
    spell(14) = 10;
    pc.mp = pc.max_mp = 100;
    int cast = 0;
    magic_handlers().by_id = [&](Character&, Character&, const OptionalItemRef&, int, int&, int&) {
        ++cast;
        return true;
    };
    efid = 414;
    EXPECT_EQ(do_cast_command(), TurnResult::turn_end);
    EXPECT_EQ(cast, 0);
    EXPECT_LT(spell(14), 10);
    EXPECT_LT(pc.mp, 100);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), i18n::s.get("core.action.cast.fail", pc));

    // Declining the overcasting warning spends nothing.
    g_config.skip_overcasting_warning = false;
    cast_steps().yes_no = [] { return false; };
    pc.mp = 0;
    spell(14) = 10;
    EXPECT_EQ(do_cast_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(spell(14), 10);
    EXPECT_EQ(pc.mp, 0);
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
        main_hand += call.find("[Main hand]") != std::string::npos;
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
    EXPECT_EQ(printed[0], i18n::s.get("core.ui.equip.cannot_be_taken_off", itemname(item)));
    EXPECT_EQ(printed[0].find("Unknown"), std::string::npos) << printed[0];

    // An empty slot opens the inventory's equip operation for that slot.
    int inventories = 0;
    sheet_seams::ctrl_inventory() = [&] { ++inventories; };
    equipment.cursor = 2;
    equipment.on_key("enter");
    EXPECT_EQ(inventories, 1);
    EXPECT_EQ(invctrl(0), 6);
    EXPECT_EQ(body, 103);
    EXPECT_TRUE(equipment.reinit_requested);
}
