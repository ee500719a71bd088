// The ending of the main story: the win message, the player's winning
// comment, the Japanese epilogue with the young man at the pedestal, the
// winning window that sums up the game, and the offer to watch it all
// again.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/event/events.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "game/talk/talk.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/i18n_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_effects.hpp"
#include "ui/ui_input.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr int ending_comment_choices = 3;
constexpr int ending_successor_id = 23;
constexpr int ending_victory_flag = 180;

void ending_halt()
{
    msg_halt();
}

void ending_redraw()
{
    screenupdate = -1;
    update_screen();
}

// Up to `count` of the words, drawn by the common sample, shown in the
// list's own order.
std::vector<std::string> ending_pick_in_order(const std::vector<std::string>& words, int count)
{
    std::vector<std::string> drawn;
    // The draw size is capped by the list size, so a list of two words with a count of 3 simply
    // yields both.
    sample(words, std::back_inserter(drawn), std::min(words.size(), static_cast<std::size_t>(count)));
    std::vector<std::string> picked;
    for (const auto& word : words)
    {
        if (const auto at = std::find(drawn.begin(), drawn.end(), word); at != drawn.end())
        {
            picked.push_back(word);
            // Each drawn entry is used up once matched, so a word that stands twice in the list is
            // shown only as often as it was drawn.
            drawn.erase(at);
        }
    }
    return picked;
}

// The epilogue's groups of lines; each one clears the message window
// first and waits for a key at the end.
void ending_epilogue_group(std::initializer_list<const char*> lines)
{
    Message::instance().clear();
    for (const char* line : lines)
        seams::print_message(line);
}

// Plays the epilogue as alternating text groups and key waits. A group only clears and prints; the
// ending_halt after it is what holds the text, so a new group needs its own halt or the next clear
// wipes it before it can be read.
void ending_epilogue()
{
    auto& pc = cdata.player();
    ending_epilogue_group({"台座の奥から、低く澄んだ声が響いた。「…ようやく辿り着いたか」"});
    // The filter is set before the creation, and the man is created at the player's own position.
    // The result of the creation is not kept; he is looked up again further down.
    flt(0, 0);
    chara_create(-1, ending_successor_id, pc.position.x, pc.position.y);
    play_music(true);
    ending_halt();

    ending_epilogue_group({
        "「遅かれ早かれ、こうなることはわかっていた」",
        "部屋の空気が張りつめる。気づけば、一人の若い男があなたの前に立っていた。",
        "「人間どもなら、これを運命とでも呼ぶのだろうな」",
    });
    ending_halt();

    ending_epilogue_group({
        "あなたは震えを抑えるのがやっとだった。",
        "男の足元に落ちる影は、人のものではない。",
        "その瞳の奥には、果てしない力と闇が潜んでいた。",
    });
    ending_halt();

    ending_epilogue_group({
        "男は台座の傍らに横たわる亡骸を指さした。",
        "「デゾズの永遠の盟約により、あの老人が守ってきたものは、今やお前のものだ」",
    });
    ending_halt();

    ending_epilogue_group({"あなたは台座の上の、豪奢な装飾が施された書物に目をやった。"});
    // Null when no living character of this kind is found. The conversation and the later removal
    // are then both skipped, and the text still runs to its end.
    Character* successor = event_find_living("core.orvazi");
    if (successor)
    {
        talk_to_npc(*successor);
    }
    ending_halt();

    ending_epilogue_group({"男はにやりと笑うと、壁にもたれかかった。"});
    ending_halt();
    Message::instance().clear();
    // He is removed before the redraw, so the screen behind the closing line is composed without
    // him, as that line says.
    if (successor)
        chara_vanquish(*successor);
    ending_redraw();
    seams::print_message("どれほどの時が過ぎただろう。氷の瞳の男の姿はもうない。あなたは書物に手を伸ばした。");
    ending_halt();
}

// Draws the summary over a full-screen picture and shows it once; nothing here waits for input.
// The caller passes the comment chosen earlier and then waits for the window to be closed.
void ending_draw_win_window(const std::string& comment)
{
    auto& c = ui::platform();
    const auto& pc = cdata.player();

    c.asset_load("void");
    c.gsel(4);
    // The 640x480 picture is stretched to the window size twice: into buffer 4 before the fade,
    // and onto buffer 0 after it as the backdrop of the window.
    c.draw_region("void", 0, 0, 0, 0, 640, 480, windoww, windowh);
    c.gsel(0);
    animation_fade_in();
    c.gmode(0, 255);
    c.draw_region("void", 0, 0, 0, 0, windoww, windowh);
    c.gmode(2, 255);
    c.asset_load("g1");
    c.gsel(0);

    ui_draw_caption(i18n::s.get("core.win.you_acquired_codex", pc.alias, pc.basename));
    windowshadow(0) = 1;
    ww = 680;
    wh = 488;
    pagesize = 0;
    // Centred in the game window: at 800x600 the 680x488 frame starts at x = 400 - 340 = 60 and y
    // = 300 - 244 = 56.
    ui_display_window(
        i18n::s.get("core.win.window.title"), strhint3, windoww / 2 - ww / 2, windowh / 2 - wh / 2, ww, wh);

    const auto [gw, gh] = c.asset_size("g1");
    c.gmode(2, 250);
    // The picture is fitted to the right part of the frame. With ww = 680 and wh = 488 it is 206
    // wide and 348 high, centred 560 from the left edge, so it spans 457 to 663 and stays inside
    // the frame.
    c.draw_region_centered("g1", wx + ww - 120, wy + wh / 2, 0, 0, gw, gh, ww / 3 - 20, wh - 140);
    c.gmode(2, 255);
    display_topic(i18n::s.get("core.win.window.caption"), wx + 28, wy + 40);

    c.font(14 - 2 * en, 0);
    const snail::Color black{0, 0, 0, 255};
    const auto& date = game_data.date;
    // The three numbers are fixed arguments of this text, while the date two lines further down is
    // read from game_data when the window is drawn.
    c.mes(wx + 40, wy + 76, i18n::s.get("core.win.window.arrived_at_didid", 517, 8, 12), black);
    c.mes(wx + 40, wy + 116,
          i18n::s.get("core.win.window.have_killed", game_data.deepest_dungeon_level, game_data.kill_count), black);
    c.mes(wx + 40, wy + 146, i18n::s.get("core.win.window.score", calcscore()), black);
    c.mes(wx + 40, wy + 186, i18n::s.get("core.win.window.dozidad", date.year, date.month, date.day), black);
    c.mes(wx + 40, wy + 206, i18n::s.get("core.win.window.comment", comment), black);
    c.mes(wx + 40, wy + 246, i18n::s.get("core.win.window.your_journey_continues"), black);
    c.redraw();
}

// Only "cancel" closes the winning window.
void ending_wait_for_cancel()
{
    key_list(0) = key_enter;
    keyrange = 0;
    for (;;)
    {
        int row = -1;
        // The row is ignored: choosing an entry does not end the loop, only the action does.
        if (ui::input::cursor_check_ex(row) == "cancel")
            return;
    }
}

// One run of the sequence, from the sound to the closed winning window.
void ending_play_once()
{
    snd("core.complete1");
    stop_music();
    seams::print_message(i18n::s.get("core.win.conquer_dozidad"));
    update_screen();
    const auto comment = ask_win_comment();
    mode = 7;
    ending_redraw();
    if (jp)
        ending_epilogue();
    mode = 0;
    play_music(true);
    ui_win_screen_fade();
    ending_draw_win_window(comment);
    ending_wait_for_cancel();
}

} // namespace



std::string ask_win_comment()
{
    std::vector<std::string> words;
    // Without a Lua environment the list stays empty and the single built-in sentence below is
    // offered instead.
    if (lua::lua)
        words = lua::lua->get_i18n_manager().get_list("core.scenario.win_words");
    // At least one choice always results: either the fallback or a draw from a list that is not
    // empty. The index clamp at the end relies on this.
    const auto choices =
        words.empty() ? std::vector<std::string>{"I can't sleep tonight."} : ending_pick_in_order(words, ending_comment_choices);
    Prompt prompt{"", 1};
    for (const auto& choice : choices)
        prompt.append(choice, snail::Key::none);
    const int chosen = prompt.query(promptx, prompty, 310);
    // A result outside the list is pulled to its nearest end, so the lookup cannot throw. With
    // three choices, -1 gives the first and 5 gives the last.
    return choices.at(static_cast<std::size_t>(std::clamp(chosen, 0, static_cast<int>(choices.size()) - 1)));
}



bool play_the_last_scene_again()
{
    update_entire_screen();
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.win.watch_event_again"));
    // Only 1 counts as yes. Any other answer, a cancel included, falls through to the code that
    // records the victory, so the quest flag stays untouched while the player keeps replaying.
    if (yes_no() == 1)
        return true;
    game_data.main_quest = ending_victory_flag;
    update_screen();
    return false;
}



void conquer_dozidad()
{
    // Each yes replays the whole sequence; the first no or cancel ends it.
    do
        ending_play_once();
    while (play_the_last_scene_again());
}

} // namespace quarn
