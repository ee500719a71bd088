#pragma once

// Where damage, death, healing and the attacks call into subsystems built
// elsewhere: status ailments, buffs, impressions, quests, activities, the
// screen's animations and popups, item names and item creation, the target
// cursor's input. Each entry is a replaceable function object that its
// owner installs when it lands (tests install recorders). An empty entry is
// a step left out, or gives the answer its comment names.

#include <functional>
#include <optional>
#include <string>

#include "game/core/enums.hpp"
#include "game/item/item.hpp"
#include "game/map/position.hpp"

namespace quarn
{

class Character;

struct CombatSteps
{
    // ---- Characters ----
    /// Empty: the counter falls by `amount` (0: to nothing), never below 0.
    std::function<void(Character&, StatusAilment, int amount)> status_ailment_heal;
    /// Places a copy of the character nearby; its slot, or -1 (empty: -1).
    std::function<int(const Character&)> chara_copy;
    /// Runs a buff's removal and closes the gap. Empty: the later buffs
    /// move down one slot.
    std::function<void(Character&, int slot)> buff_delete;
    std::function<void(Character& attacker, Character& target)> chara_act_hostile_action;
    std::function<void(int delta)> modify_ether_disease_stage;
    /// Empty: the impression changes by `delta`.
    std::function<void(Character&, int delta)> chara_modify_impression;
    std::function<void(Character&, int kind)> chara_custom_talk;
    /// Empty: the mount is forgotten.
    std::function<void()> ride_end;
    std::function<void(const std::string& god, int kind)> txtgod;
    std::function<void(Character&, bool)> create_pcpic;

    // ---- Quests and activities ----
    std::function<void()> quest_check;
    std::function<void()> quest_update_journal_msg;
    /// Cooks the item into a dish of the given quality.
    std::function<void(const ItemRef&, int quality)> make_dish;

    // ---- Map effects ----
    /// A mist of illusion takes the attack; empty: false.
    std::function<bool(const Character& attacker, const Character& target)>
        mef_proc_from_physical_attack;
    std::function<void(int x, int y, int type, int image, int turns, int power, int owner)>
        mef_add;

    // ---- Screen ----
    std::function<void(const std::string& text, int chara_index, int r, int g, int b, int a)>
        add_damage_popup;
    std::function<void(const Position& from, const Position& to, int skill, int subcategory,
                       int chip, int color)>
        ranged_attack_animation;
    std::function<void(const Position& at, bool debris, int skill, int damage_percent,
                       bool critical)>
        melee_attack_animation;
    std::function<void(int mode, const Character&)> miracle_animation;
    std::function<void(const Character&, int kind, int element)> animeblood;
    /// Highlights a map cell with the colour during the target cursor.
    std::function<void(int x, int y, int r, int g, int b, int a)> highlight_cell;
    std::function<void()> redraw;
    /// A sound at a cell; empty: the plain sound step.
    std::function<void(const std::string& id, const Position&, bool allow_duplicate)> sound_at;

    // ---- Texts ----
    /// An item's name for `number` pieces. Empty: the kind's known name.
    std::function<std::string(const ItemRef&, int number, bool with_article)> itemname;
    /// The level comparison of the player and a target; empty: "".
    std::function<std::string(const Character& player, const Character& target)>
        txttargetlevel;
    /// Describes the cursor's cell and sets `cansee`; empty: `cansee` 1.
    std::function<void(int x, int y)> txttargetnpc;

    // ---- Items ----
    /// Creates an item of `legacy_id` (0: a random one under the current
    /// generation filter) on the ground at the position; `count` 0 keeps the
    /// kind's default. Empty: nothing is made.
    std::function<OptionalItemRef(int legacy_id, const Position&, int count)> create_item;

    // ---- Input ----
    /// Asks yes or no; empty: no.
    std::function<bool()> yes_no;
    /// The next action of the cursor's input; empty: "cancel".
    std::function<std::string()> key_check;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("status_ailment_heal", status_ailment_heal);
        v("chara_copy", chara_copy);
        v("buff_delete", buff_delete);
        v("chara_act_hostile_action", chara_act_hostile_action);
        v("modify_ether_disease_stage", modify_ether_disease_stage);
        v("chara_modify_impression", chara_modify_impression);
        v("chara_custom_talk", chara_custom_talk);
        v("ride_end", ride_end);
        v("txtgod", txtgod);
        v("create_pcpic", create_pcpic);
        v("quest_check", quest_check);
        v("quest_update_journal_msg", quest_update_journal_msg);
        v("make_dish", make_dish);
        v("mef_proc_from_physical_attack", mef_proc_from_physical_attack);
        v("mef_add", mef_add);
        v("add_damage_popup", add_damage_popup);
        v("ranged_attack_animation", ranged_attack_animation);
        v("melee_attack_animation", melee_attack_animation);
        v("miracle_animation", miracle_animation);
        v("animeblood", animeblood);
        v("highlight_cell", highlight_cell);
        v("redraw", redraw);
        v("sound_at", sound_at);
        v("itemname", itemname);
        v("txttargetlevel", txttargetlevel);
        v("txttargetnpc", txttargetnpc);
        v("create_item", create_item);
        v("yes_no", yes_no);
        v("key_check", key_check);
    }
};

/// The one table, at its defaults on first use.
CombatSteps& combat_steps();

/// Puts every entry back to its default.
void reset_combat_steps();

/// Installs the game's own functions in the combat steps and in the
/// command steps (melee on bump, the fire command). Called at start-up.
void connect_combat();

} // namespace quarn
