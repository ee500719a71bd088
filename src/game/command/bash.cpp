// Bashing the cell next to the basher: shaking a fruit tree, waking or
// striking a character, breaking a door, shattering a pot.

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "database/map_chip.hpp"
#include "game/command/command.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/targeting.hpp"
#include "game/command/map_commands.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/magic.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_services.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int fruit_tree = 526;
constexpr int bare_tree_image = 592;
constexpr int tree_gives_nothing = 5;
constexpr int bash_feat_closed_door = 21;
constexpr int feat_pot = 30;
constexpr int map_jail = 41;
constexpr int map_without_pot_level = 30;
constexpr int enchantment_sustains_strength = 60010;
constexpr int bash_chip_blocks = 4;

void bash_say(const std::string& text)
{
    seams::print_message(text);
}

// The basher is both caster and target. `magic` takes the effect and its power from the globals,
// so both are set right before the call.
void bash_effect(Character& basher, int id)
{
    efid = id;
    efp = 200;
    magic(basher, basher, nullptr);
}

// Entries with a number of 0 are passed over, and the first matching tree wins. The result is null
// when the cell has none.
OptionalItemRef tree_on(int x, int y)
{
    for (const auto& item : g_inv.ground())
    {
        if (item->number > 0 && item->pos == Position{x, y} && static_cast<int>(item->id) == fruit_tree)
            return item;
    }
    return nullptr;
}

// The bottom edge of the map stops the fruit, whereas a cell whose chip is unknown counts as open.
bool fruit_falls_south(int x, int y)
{
    if (y + 1 >= cell_data.height())
        return false;
    const auto* chip = cell_chip_or_null(x, y + 1);
    return !chip || (chip->effect & bash_chip_blocks) == 0;
}

// `param1` counts the fruits left and `param2` is the item id they are created from. The turn is
// spent whether or not anything falls.
TurnResult bash_tree(const ItemRef& found)
{
    // The tree struck is the one piece left where the stack stood.
    item_separate(found);
    const ItemRef& tree = found;
    snd("core.bash1");
    bash_say(i18n::s.get("core.action.bash.tree.execute", tree));
    if (tree->own_state == tree_gives_nothing || tree->param1 < 1)
    {
        bash_say(i18n::s.get("core.action.bash.tree.no_fruits"));
        return TurnResult::turn_end;
    }
    --tree->param1;
    // Taking the last fruit changes the image at once; the next bash then ends in the branch
    // without fruits.
    if (tree->param1 == 0)
        tree->image = bare_tree_image;
    // This moves the global target cell itself, because the fruit is created at `x(0)`, `y(0)`. If
    // the way south is blocked the fruit lands on the tree's own cell.
    if (fruit_falls_south(x(0), y(0)))
        ++y(0);
    flt(0, 0);
    // Creation can yield nothing; the fruit has been counted off by then and no message about a
    // fall appears.
    if (const auto fruit = itemcreate_map_inv(tree->param2, x(0), y(0), 0))
    {
        bash_say(i18n::s.get("core.action.bash.tree.falls_down", fruit.unwrap()));
        inv_stack(g_inv.ground(), fruit.unwrap(), false);
    }
    return TurnResult::turn_end;
}

// A sleeper is woken, a choking character is struck to free its throat, and in other cases the
// bash is a hostile act.
TurnResult bash_character(Character& basher, Character& target)
{
    // Sleep is tested first, so waking someone skips the question below and costs karma instead of
    // counting as a hostile action.
    if (target.sleep != 0)
    {
        snd("core.bash1");
        bash_say(i18n::s.get("core.action.bash.execute", basher, target));
        bash_say(i18n::s.get("core.action.bash.disturbs_sleep", basher, target));
        modify_karma(basher, -1);
        target.emotion_icon = 418;
    }
    else
    {
        // Only the player is asked, and only about targets with a relationship of 0 or more.
        // Declining returns before the sound and the blow, so no time passes.
        if (basher.is_player() && target.relationship >= 0 && !prompt_really_attack(target))
            return TurnResult::pc_turn_no_advance;
        snd("core.bash1");
        if (target.choked == 0)
        {
            bash_say(i18n::s.get("core.action.bash.execute", basher, target));
            chara_act_hostile_action(basher, target);
        }
        else
        {
            bash_say(i18n::s.get("core.action.bash.choked.execute", basher, target));
            // A level of 12 in skill 10 deals 60 damage. The blow can kill, so only a survivor
            // spits the object out and thinks better of the basher.
            damage_hp(target, basher.skills.level(10) * 5, basher.index, 0, 0);
            if (target.state() == Character::State::alive)
            {
                bash_say(i18n::s.get("core.action.bash.choked.spits", target));
                bash_say(i18n::s.get("core.action.bash.choked.dialog"));
                target.choked = 0;
                chara_modify_impression(target, 10);
            }
        }
    }
    target.sleep = 0;
    return TurnResult::turn_end;
}

// Works on the values `do_bash` has just read into `feat`; `feat(2)` is how hard the door is. One
// try to break it comes first, and the injuries and the crack are rolled only when that fails.
TurnResult bash_door(Character& basher)
{
    snd("core.bash1");
    const bool jail = game_data.current_map == map_jail;
    // A door of 10 has a toughness of 60, or 1200 in the jail.
    int toughness = feat(2) * 3 + 30;
    if (jail)
        toughness *= 20;
    const int strength = basher.skills.level(10);
    // Two rolls must succeed. With toughness 60 and strength 15 the first has to be below 15, and
    // then the toss of `rnd(2)` has to give 1.
    if (rnd_capped(toughness) < strength && rnd(2) == 1)
    {
        bash_say(i18n::s.get("core.action.bash.door.destroyed"));
        // Only a door harder than the basher's strength teaches anything: door 20 against strength
        // 15 gives 75 experience.
        if (feat(2) > strength)
            chara_gain_skill_exp(basher, 10, (feat(2) - strength) * 15, 0, 0);
        cell_featset(x(0), y(0), 0, 0, 0, 0);
        return TurnResult::turn_end;
    }
    bash_say(i18n::s.get("core.action.bash.door.execute"));
    if (jail)
        bash_say(i18n::s.get("core.action.bash.door.jail"));
    // The rolls from here on are independent, so one failed bash can bring several of these
    // results or none.
    if (rnd(4) == 0)
        bash_effect(basher, 1109);
    if (rnd(3) == 0)
        bash_effect(basher, 1110);
    if (rnd(3) == 0)
    {
        // Characters of a quality above 3 and those with the sustaining enchantment keep their
        // strength.
        if (static_cast<int>(basher.quality) <= 3 &&
            !enchantment_find(basher, enchantment_sustains_strength))
        {
            // The loss goes into the adjustment, and the refresh has to follow it so that the
            // character is worked out with the lowered value.
            --basher.attr_adjs[0];
            chara_refresh(basher);
            if (is_in_fov(basher))
            {
                Message::instance().txtef(ColorIndex::purple);
                bash_say(i18n::s.get("core.action.bash.door.hurt", basher));
            }
        }
    }
    // Each crack makes later tries easier: going from 10 to 9 lowers the toughness from 60 to 57.
    // The test for at least 1 keeps the value from dropping below 0.
    if (rnd(3) == 0 && feat(2) >= 1)
    {
        --feat(2);
        // `feat` is only a working copy, so the lowered value must be written back to the cell;
        // the other three go back as they were read.
        cell_featset(x(0), y(0), feat(0), feat(1), feat(2), feat(3));
        if (is_in_fov(basher))
            bash_say(i18n::s.get("core.action.bash.door.cracked"));
    }
    return TurnResult::turn_end;
}

// The pot is removed from the cell before its contents are created there. The item is made even if
// the player can't see it; only the sounds, message and animation depend on sight.
TurnResult bash_pot(Character& basher)
{
    cell_data.at(x(0), y(0)).feat_word = 0;
    spillfrag(x(0), y(0), 2);
    // On this one map the dungeon level is ignored and the item level is worked out from 0.
    const int base = game_data.current_map == map_without_pot_level ? 0 : game_data.current_dungeon_level;
    flt(calcobjlv(base), calcfixlv(Quality::bad));
    flttypemajor = choice(fsetbarrel.vector());
    // No fixed item is asked for (id 0), so the filters set just above decide what appears.
    itemcreate_map_inv(0, x(0), y(0), 0);
    if (is_in_fov(basher))
    {
        snd("core.bash1");
        bash_say(i18n::s.get("core.action.bash.shatters_pot", basher));
        snd("core.crush1");
        BreakingAnimation{Position{x(0), y(0)}}.play();
    }
    return TurnResult::turn_end;
}

} // namespace



// An accepted direction leaves the chosen cell in `x(0)`, `y(0)`, where `do_bash` looks for it.
TurnResult do_bash_command()
{
    bash_say(i18n::s.get("core.action.bash.prompt"));
    if (ask_direction() == 1)
        return do_bash(cdata.player());
    bash_say(i18n::s.get("core.common.it_is_impossible"));
    update_screen();
    return TurnResult::pc_turn_no_advance;
}



// The caller must have put the target cell into `x(0)`, `y(0)`. A tree goes before a character and
// a character before a door or pot, so only the first one found is struck.
TurnResult do_bash(Character& basher)
{
    const int cx = x(0);
    const int cy = y(0);
    // A direction at the map's edge can point outside, so this must precede the access to the
    // cell. Hitting nothing still spends the turn.
    if (cx < 0 || cy < 0 || cx >= cell_data.width() || cy >= cell_data.height())
    {
        bash_say(i18n::s.get("core.action.bash.air", basher));
        snd("core.miss");
        return TurnResult::turn_end;
    }
    const auto& cell = cell_data.at(cx, cy);
    if (const auto tree = tree_on(cx, cy))
        return bash_tree(tree.unwrap());
    // The cell stores the character's index plus one, so 0 means nobody and 1 means `cdata[0]`.
    if (cell.chara_plus_one != 0)
        return bash_character(basher, cdata[cell.chara_plus_one - 1]);
    if (cell.feat_word != 0)
    {
        // Fills `feat(0)` to `feat(3)` from the cell; the tests below and `bash_door` depend on
        // it.
        cell_featread(cx, cy);
        if (feat(1) == bash_feat_closed_door)
            return bash_door(basher);
        if (feat(1) == feat_pot)
            return bash_pot(basher);
    }
    // Any other feat is treated like empty air.
    bash_say(i18n::s.get("core.action.bash.air", basher));
    snd("core.miss");
    return TurnResult::turn_end;
}

} // namespace quarn
