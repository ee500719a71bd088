/*
 * Takes the player from the moment of death to one of two turn results. Last words are asked for,
 * a record built from them joins the stored ranking, and its position marks the row on the page.
 * The choice that follows either ends the game or sends the player out of the map. Text entry and
 * prompt answers travel through the shared inputlog and rtval, and levelexitby tells the map exit
 * how the player left.
 */
#include "game/combat/pc_death.hpp"

#include <vector>

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/combat/bone_file.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/draw/draw.hpp"
#include "game/quest/quest.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_prompts.hpp"
#include "media/input.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/prompt.hpp"
#include "http/net.hpp"
#include "ui/screen_effects.hpp"
#include "ui/screen_update.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

const snail::Color ranking_ink{10, 10, 10, 255};

/// The ranking page: eight rows around the marked record over the "void"
/// picture.
void show_game_score_ranking(const std::vector<Bone>& bones, std::size_t highlight)
{
    auto& canvas = ui::platform();
    const auto [width, height] = canvas.asset_size("void");
    canvas.gmode(0, 255);
    canvas.draw_region("void", 0, 0, 0, 0, width, height, windoww, windowh);
    canvas.gmode(2, 255);
    canvas.font(14 - en * 2, 0);

    const std::size_t first = bone_ranking_first_row(highlight, bones.size());
    for (std::size_t row = 0; row < 8; ++row)
    {
        const std::size_t position = first + row;
        const int y = 180 + 46 * static_cast<int>(row);
        // Positions count from 0 and printed ranks from 1, so position 4 reads as rank 5 unless it
        // is the new record.
        const auto label = position == highlight
            ? std::string{"New!"}
            : " " + i18n::s.get("core.misc.score.rank", static_cast<int>(position) + 1);
        canvas.mes(55, y + 10, label, ranking_ink);
        // A ranking with fewer than eight rows to show still gets its rank labels, and this test
        // keeps the code from reading past the records.
        if (position >= bones.size())
        {
            canvas.mes(135, y, "no entry", ranking_ink);
            continue;
        }
        const auto& bone = bones[position];
        auto line = bone.alias + " " + bone.name + i18n::space_if_needed() + bone.last_words;
        // Fixes the text's length at 60, so that the date appended next starts at the same place
        // in each row.
        lenfix(line, 60);
        canvas.mes(135, y, line + bone.date, ranking_ink);
        canvas.mes(135, y + 20, bone.cause, ranking_ink);
        canvas.mes(615, y + 20, i18n::s.get("core.misc.score.score", bone.score), ranking_ink);
        draw_chara_scale_height(bone.image % 1000, 113, y + 12);
    }
}

void draw_caption(const std::string& key)
{
    ui_draw_caption(i18n::s.get(key));
}

/// Asks for the last words; an empty entry gives the game's default ones.
std::string ask_last_words()
{
    txt(i18n::s.get("core.misc.death.good_bye"));
    txt(i18n::s.get("core.misc.death.you_leave_dying_message"));
    // inputlog is shared, so old text is cleared before the dialog opens.
    inputlog(0) = "";
    input_text_dialog((windoww - 310) / 2 + inf_screenx, winposy(90), 16, true);
    if (inputlog(0).empty())
        return i18n::s.get("core.system.last_words");
    return i18n::s.get("core.misc.death.dying_message", inputlog(0));
}

// The values fill Bone by position, so their order must follow its fields.
Bone death_record(const std::string& last_words)
{
    const auto& player = cdata.player();
    const auto& date = game_data.date;
    return Bone{
        calcscore(),
        player.alias,
        player.basename,
        last_words,
        i18n::s.get("core.misc.death.date", date.year, date.month, date.day),
        i18n::s.get("core.misc.death.you_died", ndeathcause, mdatan(0)),
        player.image,
    };
}

} // namespace




TurnResult pc_died()
{
    snd("core.dead1");
    screenupdate = -1;
    update_screen();
    // Leaves before any last words are asked for: such a death adds no record and shows no
    // ranking.
    if (game_data.executing_immediate_quest_type != 0)
        return quest_pc_died_during_immediate_quest();

    const auto last_words = ask_last_words();
    const auto file = bone_file_path();
    auto contents = bone_read(file);
    auto& bones = contents.bones;
    // Keeps the place the new record took, which both drawings of the page need to mark it.
    const std::size_t highlight = bone_add(bones, death_record(last_words));
    // A file whose records could not be kept is never written over; the
    // ranking shows the records in memory either way.
    if (contents.may_write)
        bone_write(file, bones);

    auto& canvas = ui::platform();
    canvas.asset_load("void");
    canvas.gsel(0);
    show_game_score_ranking(bones, highlight);
    draw_caption("core.misc.death.you_are_about_to_be_buried");

    Prompt prompt{"core.misc.death"};
    prompt.append("crawl_up", snail::Key::key_a);
    prompt.append("lie_on_your_back", snail::Key::key_b);
    rtval(0) = prompt.query(promptx, 100, 240);

    // Answer 1 is the second entry, lying down. The page is drawn again under a new caption, and
    // the game ends after a key press without sending the death notice.
    if (rtval(0) == 1)
    {
        show_game_score_ranking(bones, highlight);
        draw_caption("core.misc.death.you_have_been_buried");
        canvas.redraw();
        wait_key_pressed(false);
        return TurnResult::finish_game;
    }
    net_send_death(ndeathcause, mdatan(0), last_words);
    screenupdate = -1;
    update_entire_screen();
    // Set before the result is returned, so that it is in place when the turn loop acts on
    // exit_map.
    levelexitby = 3;
    return TurnResult::exit_map;
}

} // namespace quarn
