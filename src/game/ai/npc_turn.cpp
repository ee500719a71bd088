/*
 * Runs one turn of a character that is not steered by the player. npc_turn first handles states
 * that use up the turn, then settles enemy_id, copies it into `target`, and lets talk, healing and
 * a chosen item go before the fight. Angry characters and allies end in fight_or_follow, calm ones
 * look around and idle. enemy_id and hate carry the quarrel from turn to turn, with enemy 0
 * meaning none. Several calls take their input from globals such as efid, distance and x(0), which
 * must be set just before them.
 */
#include <cmath>
#include <string>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/ai/ai.hpp"
#include "game/ai/ai_common.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/conditions.hpp"
#include "game/command/map_commands.hpp"
#include "game/command/read.hpp"
#include "game/command/spell_cast.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/item/item_verbs.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/pick_up.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Moves a ground item into the character's inventory; true when taken.
bool ai_pick_up(Character& chara, const ItemRef& item)
{
    in = item->number;
    return pick_up_item(g_inv.for_chara(chara), item, nullptr, true).first == 1;
}

constexpr int color_blue = 4;
constexpr int color_cyan = 9;
constexpr int relationship_aggressive = -3;
constexpr int relationship_friend = 10;
constexpr int map_type_player_owned = 5;
constexpr int map_pet_arena = 40;
constexpr int map_raid = 33;
constexpr int category_potion = 52000;
constexpr int category_scroll = 53000;
constexpr int category_food = 57000;
constexpr int category_well = 60001;
constexpr int category_ore = 68000;
constexpr int category_junk = 77000;
constexpr int legacy_id_holy_well = 602;
constexpr int well_fed = 6000;

using ai_common::alive;
// Slots come from stored fields and globals, so they are checked with this before they index
// cdata.
bool valid_slot(int slot)
{
    return slot >= 0 && slot < CData::max_chara;
}

// An id without a database record gives 0, which matches none of the categories used here.
int item_category(const ItemRef& item)
{
    const ItemData* kind = the_item_db[static_cast<int>(item->id)];
    return kind ? kind->category : 0;
}

using ai_common::print;
using ai_common::in_view;
// The ally's choice of a target.
void ally_choose_target(Character& chara)
{
    // Hate works as a timer for the current target. Set to 5 below, it holds through four more
    // turns (4, 3, 2, 1) and the fifth chooses anew, unless something else changes it.
    --chara.hate;
    const int old = chara.enemy_id;
    // Even with hate left, the enemy must still be aggressive or be after this very ally.
    const bool keep = old != 0 && valid_slot(old) && chara.hate >= 1 &&
        (cdata[old].relationship == relationship_aggressive ||
            cdata[old].enemy_id == chara.index);
    if (!keep)
    {
        chara.enemy_id = 0;
        // Accepts a living, aggressive character in line of sight. Slot 0 is refused because it
        // stands for no enemy.
        const auto take = [&](int slot) {
            if (slot == 0 || !valid_slot(slot) || slot == chara.index)
                return false;
            const auto& other = cdata[slot];
            if (other.relationship != relationship_aggressive || !alive(other) ||
                !fov_los(chara.position, other.position))
                return false;
            chara.enemy_id = slot;
            chara.hate = 5;
            return true;
        };
        // Whoever is recorded in pcattacker comes before the player's own enemy.
        if (!take(pcattacker))
            take(cdata.player().enemy_id);
    }
    const auto& target = cdata[chara.enemy_id];
    // An unseen target is lost four times in five; being wet gives it away.
    if (chara.enemy_id != 0 && target.flag(CharaFlag::is_invisible) &&
        !chara.flag(CharaFlag::can_see_invisible) && target.wet == 0 && rnd(5) != 0)
    {
        chara.enemy_id = 0;
    }
}

// Tells npc_turn how to go on: `spectator` and `decided` end the turn early, `new_target` takes
// the normal course, and `keep_fighting` skips talk, healing and items.
enum class ArenaOutcome
{
    spectator,
    keep_fighting, // the current target is kept: straight to the fight
    new_target,
    decided,
};

// A fighter of the pet arena picks an opponent of the other side.
ArenaOutcome arena_choose_target(Character& chara)
{
    const bool is_friend = chara.relationship == relationship_friend;
    if (!is_friend && chara.relationship != relationship_aggressive)
        return ArenaOutcome::spectator;

    // Keeps hate above 0, so that an aggressive fighter reaches fight_or_follow too.
    chara.hate = 100;
    // Each side searches its opponents' block of slots: 15 from `enemyteam` for a friend, slots 1
    // to 16 for the others.
    const int first = is_friend ? enemyteam : 1;
    const int count = is_friend ? 15 : 16;
    const auto opponent = [&](int slot) {
        if (slot < first || slot >= first + count || !valid_slot(slot))
            return false;
        const auto& other = cdata[slot];
        return alive(other) &&
            other.relationship ==
            (is_friend ? relationship_aggressive : relationship_friend);
    };

    // Nine times in ten a valid opponent is kept; an enemy outside the block forces a new choice.
    if (opponent(chara.enemy_id) && rnd(10) != 0)
        return ArenaOutcome::keep_fighting;
    // Random draws spread the fighters over the opponents. They can miss the last one standing, so
    // the scan below settles whether anyone is left.
    for (int tries = 0; tries < 100; ++tries)
    {
        const int slot = first + rnd(count);
        if (opponent(slot))
        {
            chara.enemy_id = slot;
            return ArenaOutcome::new_target;
        }
    }
    for (int slot = first; slot < first + count; ++slot)
    {
        if (opponent(slot))
        {
            chara.enemy_id = slot;
            return ArenaOutcome::new_target;
        }
    }
    // No opponent is left, which decides the match: 1 for the friends, 2 for the other side.
    petarenawin = is_friend ? 1 : 2;
    return ArenaOutcome::decided;
}

void chatter(Character& chara)
{
    const auto& player = cdata.player();
    // A character with a set text is done here, whether or not it spoke.
    if (!chara.talk_text.empty())
    {
        if (!chara.flag(CharaFlag::has_custom_talk) && rnd(30) == 0)
            print(chara.talk_text, color_cyan);
        return;
    }
    if (chara.flag(CharaFlag::is_silent))
        return;
    if (chara.can_talk == 0 && !chara.flag(CharaFlag::has_custom_talk))
        return;
    // Heard up to 9 cells away on both axes.
    if (std::abs(player.position.x - chara.position.x) >= 10 ||
        std::abs(player.position.y - chara.position.y) >= 10)
        return;
    // Every fifth turn with one chance in four comes to about one line in twenty turns.
    if (player.activity.type == 6 || chara.turns % 5 != 0 || rnd(4) != 0)
        return;
    if (chara.hate > 0)
    {
        chara_custom_talk(chara, 101);
        return;
    }
    chara_custom_talk(chara, 100);
    // Hate was not above 0 before the talk, so this line runs only if the talk itself raised it.
    if (chara.hate > 0)
        chara_custom_talk(chara, 101);
}

// Heals itself by its healing spell or action; true when it did.
bool try_self_healing(Character& chara, int& target)
{
    // Integer division sets the limit: with 50 max HP it is 12, so healing starts at 11.
    if (chara.ai_heal == 0 || chara.hp >= chara.max_hp / 4)
        return false;
    // Without MP it still tries one time in five.
    if (chara.mp <= 0 && rnd(5) != 0)
        return false;
    efid = chara.ai_heal;
    // The id chooses the route: 400 to 466 is cast as magic, 600 and up runs as an action, and
    // other ids do nothing.
    if (efid >= 400 && efid <= 466)
        return do_cast_magic(chara, target);
    if (efid >= 600)
        return do_spact(chara, target);
    return false;
}

// The item the AI chose earlier; the step when one was used.
std::optional<TurnResult> use_ai_item(Character& chara)
{
    if (!chara.ai_item)
        return std::nullopt;
    const ItemRef item = chara.ai_item.unwrap();
    // The stack was used up in the meantime, so the reference is dropped.
    if (item->number == 0)
    {
        chara.ai_item = OptionalItemRef{};
        return std::nullopt;
    }
    // Forgotten before use, so a choice is tried once even if the switch below declines it. A
    // character with relationship 0 keeps its item.
    if (chara.relationship != 0)
        chara.ai_item = OptionalItemRef{};

    switch (item_category(item))
    {
    case category_potion: return do_drink_command(chara, item);
    case category_scroll: return do_read_command(chara, item);
    case category_food:
        if (chara.relationship == relationship_friend && chara.nutrition > well_fed)
            return std::nullopt;
        return do_eat_command(chara, item);
    default: return std::nullopt;
    }
}

// An ally without a target eats, drinks or picks up the one item on its
// cell; the step when a command ran.
std::optional<TurnResult> ally_use_item_on_cell(Character& chara)
{
    // A cell with several items is left alone, as is an empty one.
    const auto found = cell_get_item_if_only_one(chara.position);
    if (!found)
        return std::nullopt;
    const ItemRef item = found.unwrap();
    const int category = item_category(item);
    if (chara.nutrition <= well_fed)
    {
        // Refuses cursed food and food whose own_state is above 0.
        if (category == category_food && item->own_state <= 0 &&
            item->curse_state >= CurseState::none)
        {
            return do_eat_command(chara, item);
        }
        if (category == category_well && item->own_state <= 1 && item->param1 >= -5 &&
            item->param3 <= 19 && static_cast<int>(item->id) != legacy_id_holy_well)
        {
            return do_drink_command(chara, item);
        }
    }
    // ai_pick_up stands last because it changes the world; the tests before it must pass first. A
    // ridden ally does not pick things up.
    if ((category == category_ore || category == category_junk) && item->own_state <= 0 &&
        !item->has_flag(ItemFlag::is_precious) && map_data.type != map_type_player_owned &&
        game_data.mount != chara.index && ai_pick_up(chara, item))
    {
        return TurnResult::turn_end;
    }
    return std::nullopt;
}

TurnResult fight_or_follow(Character& chara, int& target)
{
    // Also read by proc_npc_movement_event, which backs off when it is below ai_dist.
    distance = ai_distance(chara.position, cdata[target].position);
    // Blindness costs seven turns in ten here, confusion six in ten.
    if (chara.blinded != 0 && rnd(10) < 7)
        return ai_proc_misc_map_events(chara, target);
    if (chara.confused != 0 && rnd(10) < 6)
        return ai_proc_misc_map_events(chara, target);

    // An ally with target 0 follows slot 0. This comes before the fear test, so a frightened ally
    // without an enemy still follows.
    if (chara.relationship == relationship_friend && target == 0)
    {
        if (const auto result = ally_use_item_on_cell(chara))
            return *result;
        if (chara.current_map == game_data.current_map &&
            !chara.flag(CharaFlag::is_contracting))
            return ai_proc_misc_map_events(chara, target);
        // Already close, it idles one time in three instead of crowding in.
        if (distance <= 2 && rnd(3) == 0)
            return ai_proc_misc_map_events(chara, target);
        return proc_npc_movement_event(chara, target, false);
    }

    // True asks for a step away from the target.
    if (chara.fear != 0)
        return proc_npc_movement_event(chara, target, true);
    // A second loss to blindness: of the three turns in ten left above, two go here, so about one
    // blind turn in ten leads to an action or a step.
    if (chara.blinded != 0 && rnd(3) != 0)
        return ai_proc_misc_map_events(chara, target);
    // At exactly the preferred distance there is no reason to move.
    if (distance == chara.ai_dist)
        return ai_proc_basic(chara, target);
    // ai_move is the percentage of turns spent moving: with 70, rolls 0 to 69 move and 70 to 99
    // act on the spot.
    if (rnd(100) >= chara.ai_move)
        return ai_proc_basic(chara, target);
    return proc_npc_movement_event(chara, target, false);
}

// Every tenth action a character without a target looks for someone to
// pick on in the 5 x 5 cells around it.
void pick_on_neighbour(Character& chara)
{
    if (chara.turns % 10 != 1 || chara.flag(CharaFlag::is_not_attacked_by_enemy))
        return;
    const bool aggressive_by_nature = chara.original_relationship <= relationship_aggressive;
    for (int y = chara.position.y - 2; y <= chara.position.y + 2; ++y)
    {
        for (int x = chara.position.x - 2; x <= chara.position.x + 2; ++x)
        {
            if (!cell_data.contains(x, y))
                continue;
            // The cell stores the slot plus one, so an empty cell gives -1 here.
            const int slot = cell_data.at(x, y).chara_plus_one - 1;
            if (slot <= 0 || slot == chara.index || !valid_slot(slot))
                continue;
            const auto& other = cdata[slot];
            if (other.flag(CharaFlag::is_not_attacked_by_enemy))
                continue;
            // The naturally aggressive pick anyone at -2 or above; the others pick local
            // characters that are aggressive by nature.
            const bool picked = aggressive_by_nature
                ? other.relationship >= -2
                : other.is_map_local() &&
                    other.original_relationship <= relationship_aggressive;
            if (!picked)
                continue;
            // The first match ends the search, which runs row by row from the top left.
            chara.enemy_id = slot;
            chara.hate = 30;
            chara.emotion_icon = 218;
            return;
        }
    }
}

} // namespace



// Truncation makes diagonal neighbours count as 1 (1.41 becomes 1), and a cell two off on both
// axes as 2 (2.83). A result of 1 thus means one of the eight adjacent cells.
int ai_distance(const Position& a, const Position& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}



TurnResult npc_turn(Character& chara)
{
    auto& player = cdata.player();
    int target = 0;

    // A character hung on a sand bag only hangs there.
    if (chara.flag(CharaFlag::is_hung_on_sand_bag))
    {
        if (in_view(chara) && rnd(30) == 0)
            print(i18n::s.get("core.action.npc.sand_bag", chara), 0);
        chara.hate = 0;
        return TurnResult::turn_end;
    }

    // A leashed character out of sight tugs at its leash.
    if (!in_view(chara) && player.blinded == 0 && chara.flag(CharaFlag::is_leashed) &&
        map_data.type != map_type_world && game_data.current_map != map_pet_arena &&
        rnd(4) == 0)
    {
        // Allies just forget their fight. Others turn hostile half the time, and one in four slips
        // the leash.
        if (chara.is_player_or_ally())
        {
            chara.hate = 0;
            chara.enemy_id = 0;
        }
        else
        {
            if (rnd(2) == 0)
            {
                print(i18n::s.get("core.action.npc.leash.dialog"), 0);
                chara_act_hostile_action(player, chara);
            }
            if (rnd(4) == 0)
            {
                chara.set_flag(CharaFlag::is_leashed, false);
                print(i18n::s.get("core.action.npc.leash.untangle", chara), color_cyan);
            }
        }
        efid = 619;
        magic(chara, player);
        return TurnResult::turn_end;
    }

    // A bomb goes off where it stands.
    if (chara.flag(CharaFlag::will_explode_soon))
    {
        // The blast is centred on the character's own cell, with itself as both caster and target.
        tlocx = chara.position.x;
        tlocy = chara.position.y;
        efid = 644;
        magic(chara, chara);
        return TurnResult::turn_end;
    }

    // The target.
    if (chara.relationship == relationship_friend)
        ally_choose_target(chara);
    // Runs after the ally's choice and before enemy_id indexes cdata further down. Clearing hate
    // as well calms a character whose enemy is gone.
    if (chara.enemy_id != 0 && (!valid_slot(chara.enemy_id) || !alive(cdata[chara.enemy_id])))
    {
        chara.enemy_id = 0;
        chara.hate = 0;
    }

    bool straight_to_fight = false;
    if (game_data.current_map == map_pet_arena)
    {
        switch (arena_choose_target(chara))
        {
        case ArenaOutcome::spectator:
            if (rnd(40) == 0)
                print(i18n::s.get("core.action.npc.arena"), color_blue);
            return ai_proc_misc_map_events(chara, target);
        case ArenaOutcome::keep_fighting: straight_to_fight = true; break;
        case ArenaOutcome::new_target: break;
        case ArenaOutcome::decided: return TurnResult::turn_end;
        }
    }

    if (!straight_to_fight)
    {
        // A raid: everyone else goes for the raider.
        if (game_data.current_map == map_raid && game_data.zorav_event_flag != 0 &&
            chara.index != game_data.zorav_event_chara && !chara.is_player_or_ally())
        {
            const int raider = game_data.zorav_event_chara;
            // With the raider dead the character keeps the enemy it had.
            if (valid_slot(raider) && alive(cdata[raider]))
            {
                chara.enemy_id = raider;
                chara.hate = 500;
            }
        }

        // The player's mount draws attacks.
        if (game_data.mount != 0)
        {
            // Two times in three the interest in the mount is lost; an idle hostile character
            // takes it up one time in three.
            if (chara.enemy_id == game_data.mount)
            {
                if (rnd(3) != 0)
                    chara.enemy_id = 0;
            }
            else if (chara.enemy_id == 0 && chara.relationship <= -2 && rnd(3) == 0)
            {
                chara.enemy_id = game_data.mount;
            }
        }
        // Copied after the raid and mount rules. An enemy set by pick_on_neighbour counts from the
        // next turn.
        target = chara.enemy_id;

        chatter(chara);

        // A choking player is slapped free by a friendly neighbour.
        if (chara.relationship >= 0 && player.choked != 0 &&
            ai_distance(chara.position, player.position) == 1)
        {
            // do_bash is given no cell as an argument, so the player's position goes into x(0) and
            // y(0) first.
            x(0) = player.position.x;
            y(0) = player.position.y;
            return do_bash(chara);
        }

        if (try_self_healing(chara, target))
            return TurnResult::turn_end;

        if (const auto result = use_ai_item(chara))
            return *result;
    }
    else
    {
        target = chara.enemy_id;
    }

    // Allies go this way even without hate, since following is handled there as well.
    if (chara.hate > 0 || chara.relationship == relationship_friend)
        return fight_or_follow(chara, target);

    pick_on_neighbour(chara);

    if (target == 0)
    {
        r2 = chara.index;
        // Noticing the player sets hate but no enemy, so the next turn enters fight_or_follow with
        // target 0 unless an enemy is picked up first.
        if (try_to_perceive_npc(chara, player) &&
            chara.relationship == relationship_aggressive)
            chara.hate = 30;
    }
    return ai_proc_misc_map_events(chara, target);
}

} // namespace quarn
