/*
 * Runs the two commands the player aims at a neighbouring character: handing something over, and a
 * menu of dealings with it such as talking, attacking, naming or opening its pack. Both ask for a
 * direction first, turn the chosen cell into a character, and stop without spending the turn when
 * nobody is there. The menu is built from the target's index and flags, the player's confusion and
 * wizard mode, and the value of the chosen entry drives one switch. Giving and ally inventories
 * end in the shared inventory menu, which is told its mode through invctrl(0) and supplies the
 * turn result.
 */
#include "game/command/command.hpp"

#include "config/wizard.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/attack.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/menu/appearance_menu.hpp"
#include "game/menu/tone_menu.hpp"
#include "game/seams.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/talk/talk.hpp"
#include "media/hsp_routines.hpp"
#include "game/screen/animation.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/command/map_commands.hpp"
#include "ui/input_prompts.hpp"
#include "ui/prompt.hpp"
#include "ui/window.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int interact_user_map = 35;
constexpr int interact_invctrl_give = 10;
// Indices 1 to 15 are handled as allies, with 0 being the player. interact_choices writes the same
// bound out as 15 and 16, so the two places must change together.
constexpr int interact_last_ally = 15;

// The prompt returns these values and the switch in do_interact_command reads them, so leaving an
// entry out of the menu does not shift the meaning of the others.
enum InteractChoice
{
    interact_talk = 0,
    interact_attack = 1,
    interact_give = 2,
    interact_name = 3,
    interact_inventory = 4,
    interact_bring_out = 5,
    interact_info = 6,
    interact_teach_words = 7,
    interact_appearance = 8,
    interact_release = 9,
    interact_change_tone = 10,
    interact_hang = 11,
};

// The character on the cell the direction prompt chose, or null.
Character* interact_target()
{
    if (ask_direction() != 1)
        return nullptr;
    // The grid is read only after this check, so a cell beyond the border counts as having nobody
    // on it.
    if (tlocx < 0 || tlocy < 0 || tlocx >= cell_data.width() || tlocy >= cell_data.height())
        return nullptr;
    // The cell holds the character's index plus one, which frees 0 to mean empty: 17 leads to
    // cdata[16], and 1 to the player at index 0.
    const int plus_one = cell_data.at(tlocx, tlocy).chara_plus_one;
    return plus_one == 0 ? nullptr : &cdata[plus_one - 1];
}

// Either kind of escort counts. The menu withholds giving, inventory, bringing out and appearance
// from such a character.
bool interact_escorted(const Character& chara)
{
    return chara.flag(CharaFlag::is_escorted) || chara.flag(CharaFlag::is_escorted_in_sub_quest);
}

TurnResult interact_invalid_target()
{
    seams::print_message(i18n::s.get("core.ui.invalid_target"));
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

// Opens the inventory menu in give mode for a target that is not handled as an ally. Unlike
// try_interact_with_npc it neither looks at the target's activity nor sets invally.
TurnResult interact_give_mode(Character& target)
{
    update_screen();
    invctrl(0) = interact_invctrl_give;
    snd("core.inv");
    return ctrl_inventory(&target).turn_result;
}

} // namespace



// Opens the exchange with an ally's pack, both for the give command and for the menu's inventory
// entry. The mode number is the same as for plain giving; invally set to 1 is what marks the ally
// case.
TurnResult try_interact_with_npc(Character& chara)
{
    // An ally with activity turns left is refused before any menu state is touched, and the player
    // keeps the turn.
    if (chara.activity.turns != 0)
    {
        seams::print_message(i18n::s.get("core.action.npc.is_busy_now", chara));
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    menucycle = 1;
    invally = 1;
    invctrl(0) = interact_invctrl_give;
    snd("core.inv");
    return ctrl_inventory(&chara).turn_result;
}

TurnResult do_give_command()
{
    seams::print_message(i18n::s.get("core.action.which_direction.default"));
    update_screen();
    Character* found = interact_target();
    // Choosing the player's own cell means the mount when riding. A mount of 0 means there is
    // none, so the choice then ends as an invalid target.
    if (found && found->index == 0)
        found = game_data.mount == 0 ? nullptr : &cdata[game_data.mount];
    if (!found)
        return interact_invalid_target();
    auto& target = *found;
    // An ally at index 5 goes through the busy check, while one at index 20, or an escorted one at
    // index 5, goes straight to give mode.
    if (target.index >= 1 && target.index <= interact_last_ally && !interact_escorted(target))
        return try_interact_with_npc(target);
    return interact_give_mode(target);
}

// Asks for a new name and never spends the turn. The name and its flag change together, and only
// for a confirmed, non-empty entry, so cancelling keeps the old name.
TurnResult call_npc(Character& chara)
{
    seams::print_message(i18n::s.get("core.action.interact.name.prompt", chara));
    inputlog(0) = "";
    const bool cancelled = input_text_dialog((windoww - 220) / 2 + inf_screenx, winposy(90), 12, true);
    if (cancelled || inputlog(0).empty())
    {
        seams::print_message(i18n::s.get("core.action.interact.name.cancel"));
    }
    else
    {
        chara.basename = inputlog(0);
        chara.set_flag(CharaFlag::has_own_name, true);
        seams::print_message(i18n::s.get("core.action.interact.name.you_named", chara));
    }
    gsel(0);
    gmode(2);
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

// Collects the entries that apply to the target. Index 0, the player, gets only the name entry,
// plus info for a wizard; an unescorted ally at index 5 gets inventory and appearance where index
// 20 gets give.
Prompt interact_choices(const Character& target, bool confused, bool wizard)
{
    const int c = target.index;
    const bool keeps = !interact_escorted(target);
    Prompt prompt{"core.action.interact.choices"};
    auto add = [&](const char* text, int value) { prompt.append(text, snail::Key::none, value); };
    // Confusion takes away only talking and attacking; the entries below do not depend on it.
    if (c != 0 && !confused)
    {
        add("talk", interact_talk);
        add("attack", interact_attack);
    }
    if (keeps)
    {
        if (c >= 16)
            add("give", interact_give);
        if (c >= 1 && c <= 15)
            add("inventory", interact_inventory);
        if ((c >= 1) && target.flag(CharaFlag::is_livestock))
            add("bring_out", interact_bring_out);
        if (c >= 1 && c <= 15)
            add("appearance", interact_appearance);
    }
    if (c != 0)
    {
        add("teach_words", interact_teach_words);
        add("change_tone", interact_change_tone);
        // Release is offered only for a character already hung up, and not on the user map;
        // hanging below needs the opposite flag, so the two never appear together.
        if (game_data.current_map != interact_user_map && target.flag(CharaFlag::is_hung_on_sand_bag))
            add("release", interact_release);
    }
    add("name", interact_name);
    if (wizard)
    {
        add("info", interact_info);
        if (c != 0 && !target.flag(CharaFlag::is_hung_on_sand_bag))
            add("hang", interact_hang);
    }
    return prompt;
}

TurnResult do_interact_command()
{
    auto& player = cdata.player();
    seams::print_message(i18n::s.get("core.action.interact.choose"));
    Character* found = interact_target();
    if (!found)
        return interact_invalid_target();
    auto& target = *found;

    seams::print_message(i18n::s.get("core.action.interact.prompt", target));
    p(0) = 0;
    auto prompt = interact_choices(target, player.confused != 0, debug_is_wizard());
    const int chosen = prompt.query(promptx, prompty, 200);
    // Cancelling gives -1, which must leave before the value is stored and switched on.
    if (chosen == -1)
    {
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    rtval(0) = p(0) = chosen;
    screenupdate = -1;

    switch (chosen)
    {
    case interact_talk:
        update_screen();
        talk_to_npc(target);
        // The conversation can ask for a change of map through chatteleport. It is cleared before
        // leaving so that the next conversation does not trigger another exit.
        if (chatteleport == 1)
        {
            chatteleport = 0;
            return TurnResult::exit_map;
        }
        return TurnResult::turn_end;
    case interact_attack:
        update_screen();
        try_to_melee_attack(player, target);
        return TurnResult::turn_end;
    case interact_give: return interact_give_mode(target);
    case interact_name: update_screen(); return call_npc(target);
    case interact_inventory: return try_interact_with_npc(target);
    case interact_bring_out:
        new_ally_joins(target);
        update_screen();
        return TurnResult::turn_end;
    case interact_info:
        snd("core.pop2");
        menu_character_sheet_investigate(target);
        return TurnResult::pc_turn_no_advance;
    case interact_teach_words: {
        seams::print_message(i18n::s.get("core.action.interact.change_tone.prompt", target));
        inputlog(0) = "";
        const bool cancelled = input_text_dialog(inf_screenx + (windoww - 360) / 2, winposy(90), 20, true);
        target.set_flag(CharaFlag::has_custom_talk, false);
        if (cancelled || inputlog(0).empty())
        {
            target.talk_text = "";
        }
        else
        {
            target.talk_text = inputlog(0);
            seams::print_message(inputlog(0));
        }
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    case interact_appearance:
        gsel(0);
    gmode(2);
        menu_change_appearance(target);
        update_screen();
        return TurnResult::pc_turn_no_advance;
    // Taking the character down clears the flag and creates item 733 on its cell. The filter is
    // set with flt just before, ahead of the item creation.
    case interact_release:
        snd("core.build1");
        target.set_flag(CharaFlag::is_hung_on_sand_bag, false);
        seams::print_message(i18n::s.get("core.action.interact.release", target));
        flt(0, 0);
        itemcreate_map_inv(733, target.position, 0);
        update_screen();
        return TurnResult::pc_turn_no_advance;
    case interact_change_tone:
        change_npc_tone(target);
        update_screen();
        return TurnResult::pc_turn_no_advance;
    // Only the wizard menu leads here. The flag set now is what later offers the release entry and
    // keeps movement from trading places with the character.
    case interact_hang:
        snd("core.build1");
        target.set_flag(CharaFlag::is_hung_on_sand_bag, true);
        seams::print_message(i18n::s.get("core.action.use.sandbag.start", target));
        seams::print_message(i18n::s.get("core.action.use.leash.other.start.dialog", target));
        animeload(8, target);
        update_screen();
        return TurnResult::pc_turn_no_advance;
    default: return TurnResult::pc_turn_no_advance;
    }
}

} // namespace quarn
