/*
 * Game operations that the built-in talk and quest scripts need. Most functions work by setting
 * global state (inventory controls, the mode, the pending map exit) and then calling a game
 * routine that takes few or no arguments, so the assignments must come before the call. The quest
 * flag functions share one name table over the saved game data. The guild target search and the
 * scientist's rewards create temporary characters or items and clear them away again before
 * control returns to the script.
 */
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/random.hpp"
#include "database/character_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/craft/craft.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/town/shop_stock.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/map_data.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "lua_api/modules/module_Internal.hpp"
#include "lua_api/modules/modules.hpp"
#include "lua_env/binding/error.hpp"
#include "lua_env/handle_manager.hpp"
#include "text/message.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn::lua::api::modules::module_Internal
{

namespace
{

// Ties the name a script uses to a field of the game data, so that reading and writing share one
// table.
struct InternalQuestFlag
{
    std::string_view name;
    // A pointer to member, applied to game_data only at the lookup; this lets the table be a
    // compile-time constant.
    int GameData::*field;
};

// In the order the names are tried.
constexpr std::array<InternalQuestFlag, 25> internal_quest_flags{{
    {"tutorial", &GameData::tutorial},
    {"main_quest", &GameData::main_quest},
    {"puvoz_attacks", &GameData::puvoz_attacks},
    {"thieves_hideout", &GameData::thieves_hideout},
    {"nightmare", &GameData::nightmare},
    {"pevira_and_her_mom", &GameData::pevira_and_her_mom},
    {"wife_collector", &GameData::wife_collector},
    {"puppys_cave", &GameData::puppys_cave},
    {"cat_house", &GameData::cat_house},
    {"defense_line", &GameData::defense_line},
    {"novice_knight", &GameData::novice_knight},
    {"kamikaze_attack", &GameData::kamikaze_attack},
    {"mivas_dream", &GameData::mivas_dream},
    {"rare_books", &GameData::rare_books},
    {"pyramid_trial", &GameData::pyramid_trial},
    {"red_blossom_in_zizive", &GameData::red_blossom_in_zizive},
    {"ambitious_scientist", &GameData::ambitious_scientist},
    {"sewer_sweeping", &GameData::sewer_sweeping},
    {"minotaur_king", &GameData::minotaur_king},
    {"little_sister", &GameData::little_sister},
    {"blue_capsule_drug", &GameData::blue_capsule_drug},
    {"duration_of_kamikaze_attack", &GameData::duration_of_kamikaze_attack},
    {"kill_count_of_little_sister", &GameData::kill_count_of_little_sister},
    {"save_count_of_little_sister", &GameData::save_count_of_little_sister},
    {"gift_count_of_little_sister", &GameData::gift_count_of_little_sister},
}};

// Returns a reference into game_data, which is what lets the setter assign through it. An unknown
// name throws before anything is written.
int& internal_quest_flag(const std::string& name)
{
    for (const auto& flag : internal_quest_flags)
    {
        if (flag.name == name)
            return game_data.*flag.field;
    }
    throw lua::Error{"No such quest " + name};
}

constexpr int internal_exit_by_leaving = 4;
// The character slot used as scratch space by the guild target search; whatever is created there
// is removed again.
constexpr int internal_inspect_slot = 56;
constexpr int internal_inventory_take = 22;
constexpr int internal_inventory_take_one = 4;
constexpr int internal_inventory_medal_trade = 28;
constexpr int internal_mode_shop = 6;
// Enough for any content that has such kinds at all; content without one
// would otherwise keep the game drawing for ever.
constexpr int internal_max_target_tries = 1000;

} // namespace

int Internal_get_quest_flag(const std::string& name)
{
    return internal_quest_flag(name);
}

void Internal_set_quest_flag(const std::string& name, int value)
{
    internal_quest_flag(name) = value;
}

// Arms the trip only: the map changes when the conversation or command that
// called this ends and the turn performs the exit.
void Internal_go_to_quest_map(const std::string& id, int level)
{
    const auto& destination = the_mapdef_db.ensure(data::InstanceId{id});
    const auto& player = cdata.player();
    // Packs the player's cell into one number as y * 1000 + x: x 12 and y 34 give 34012. Row and
    // column can be told apart only while x stays below 1000.
    map_data.stair_down_pos = player.position.y * 1000 + player.position.x;
    map_prepare_for_travel(destination.legacy_id, level);
    chatteleport = 1;
}

std::string Internal_speaker_name(const Table& handle)
{
    return talk_get_speaker_name(lua::ref<Character>(handle));
}

void Internal_material_kit_crafting_menu()
{
    invctrl(0) = 1;
    snd("core.pop2");
    crafting_menu();
}

int Internal_filter_set_dungeon()
{
    return fltsetdungeon();
}

// The shop routine works on global state, so the control code and the trader's store are set
// before it is called. Afterwards the screen is redrawn and the cursor goes back to 0.
void Internal_trade_small_medals(const Table& handle)
{
    auto& trader = lua::ref<Character>(handle);
    invctrl(0) = internal_inventory_medal_trade;
    invfile = trader.shop_store_id;
    shop_sell_item(&trader);
    screenupdate = -1;
    update_screen();
    cs = 0;
}

// Finds a kind by trial: a character is created in the scratch slot, tested and removed, and only
// its legacy id is returned. Throws when no try succeeds.
int Internal_generate_fighters_guild_target(int level)
{
    auto& slot = cdata[internal_inspect_slot];
    for (int tries = 0; tries < internal_max_target_tries; ++tries)
    {
        // The filter is set anew for each try, before the creation that draws by it.
        flt(level, 0);
        const Character* made = chara_create(internal_inspect_slot, 0, -3, 0);
        // A failed creation also uses up one try, so the loop ends even when nothing can be
        // created.
        if (!made)
            continue;
        // Copied out before the character is vanquished, because the slot's contents cannot be
        // relied on after that.
        const int kind = slot.legacy_id;
        const auto* record = the_character_db[kind];
        // All conditions must hold at once: a rarity of 70000 passes and 69999 does not, and a
        // quality of great passes while anything above it fails. A rejected character stays in the
        // slot until the next try creates into it.
        if (record && record->rarity >= 70000 && slot.relationship == -3 && slot.quality <= Quality::great)
        {
            chara_vanquish(slot);
            return kind;
        }
    }
    // The last rejected character may still occupy the slot, so it is removed before the error is
    // thrown.
    if (slot.state() != Character::State::empty)
        chara_vanquish(slot);
    throw std::runtime_error{
        "No fighters' guild target found for level " + std::to_string(level) + " after " +
        std::to_string(internal_max_target_tries) + " tries"};
}

void Internal_leave_map()
{
    levelexitby = internal_exit_by_leaving;
    chatteleport = 1;
}

// The two containers are always offered; every other kind the player knows
// (and three quest rewards) comes from a draw seeded by the day, so the list
// stays the same all day, and only what turns out better than great stays.
void Internal_fill_strange_scientist_rewards()
{
    // The temporary inventory must be open before the first item is created in it. It is left
    // open, and the mode left set, for the caller to undo.
    inv_open_tmp_inv_no_physical_file();
    mode = internal_mode_shop;
    flt(0, 0);
    itemcreate_tmp_inv(283, 0);
    flt(0, 0);
    itemcreate_tmp_inv(284, 0);
    for (int id = 0; id < 800; ++id)
    {
        if (id == 672)
            continue;
        // Seeding for each id separately makes an item's draw independent of how many earlier ids
        // qualified: on day 5, id 100 is drawn from seed 105 whether or not id 99 was known.
        quarn::randomize(std::int64_t{game_data.date.day} + id);
        // Any nonzero memory entry is enough. The three special ids also qualify without one, once
        // their quest value reaches 1000.
        const bool qualifies = itemmemory(0, static_cast<std::size_t>(id)) != 0 ||
            (id == 662 && game_data.kamikaze_attack >= 1000) ||
            (id == 655 && game_data.rare_books >= 1000) ||
            (id == 639 && game_data.pevira_and_her_mom >= 1000);
        if (qualifies)
        {
            // Integer arithmetic, multiplied first: a player of level 7 gives 21 / 2 = 10.
            flt(cdata.player().level * 3 / 2, calcfixlv(Quality::good));
            // Creation may give no item, which is skipped; an item of great quality or lower is
            // taken out again at once.
            if (const auto item = itemcreate_tmp_inv(id, 0); item && item->quality <= Quality::great)
                item->remove();
        }
        // Runs for ids that did not qualify too, so the loop never ends with the engine still on a
        // predictable seed.
        quarn::randomize();
    }
}

// Filling opens the temporary inventory and sets the shop mode; the last two statements undo both
// after the menu returns. The control values are set after filling and before the menu reads them.
void Internal_strange_scientist_pick_reward()
{
    Internal_fill_strange_scientist_rewards();
    txt(i18n::s.get("core.talk.unique.strange_scientist.reward.choose_one"));
    invsubroutine = 1;
    invctrl(0) = internal_inventory_take;
    invctrl(1) = internal_inventory_take_one;
    ctrl_inventory(nullptr);
    inv_close_tmp_inv_no_physical_file();
    mode = 0;
}

// The filling function is not bound by itself; scripts reach it through the reward pick, which
// closes the inventory it opens.
void bind(const Table& module)
{
    module.set_function("get_quest_flag", overload(&Internal_get_quest_flag));
    module.set_function("set_quest_flag", overload(&Internal_set_quest_flag));
    module.set_function("go_to_quest_map", overload(&Internal_go_to_quest_map));
    module.set_function("speaker_name", overload(&Internal_speaker_name));
    module.set_function("material_kit_crafting_menu", overload(&Internal_material_kit_crafting_menu));
    module.set_function("filter_set_dungeon", overload(&Internal_filter_set_dungeon));
    module.set_function("trade_small_medals", overload(&Internal_trade_small_medals));
    module.set_function(
        "generate_fighters_guild_target", overload(&Internal_generate_fighters_guild_target));
    module.set_function("leave_map", overload(&Internal_leave_map));
    module.set_function(
        "strange_scientist_pick_reward", overload(&Internal_strange_scientist_pick_reward));
}

} // namespace quarn::lua::api::modules::module_Internal
