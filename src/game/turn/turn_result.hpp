#pragma once

namespace quarn
{

/// The next turn step, as every turn step and player action returns it;
/// `turn_wrapper` turns each value into the call of its step. There is no
/// value 0. Steps that may or may not decide return an optional.
enum class TurnResult : int
{
    all_turns_finished = 1, // every living character has acted this cycle
    initialize_map = 2,
    pass_one_turn = 3,
    pass_one_turn_freeze_time = 4, // the same character again, paying nothing
    play_scene = 5,
    turn_begin = 6,
    turn_end = 7,
    pc_turn = 8, // the player's start-of-turn processing, then input
    pc_turn_no_advance = 9, // the player's input again
    npc_turn = 10,
    exit_map = 11,
    pc_died = 12,
    finish_game = 13,
    show_house_board = 14,
    show_skill_list = 15,
    show_spell_list = 16,
    show_chat_history = 17,
    show_message_log = 18,
    show_quest_board = 19,
    show_journal = 20,
    menu_materials = 21,
    menu_character_sheet = 22,
    menu_equipment = 23,
    menu_feats = 24,
    ctrl_inventory = 25,
};

} // namespace quarn
