/*
 * Plays a story scene written as a text script with tags in braces. The script of the current
 * language is read, the marker of `sceneid` is found in it, and a scan runs from there until an
 * end tag, a fault in the script or Escape. A page tag just opens a page; its text is shown when
 * the next tag closes it, composed in buffer 4 and copied to buffer 0. scene_play_text sets the
 * band edges y1 and y2, the actor table and the flag scene_cut, which the drawing and the scan
 * share, so it has to come before both.
 */
#include "game/scene/scene.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/log.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "ui/draw_asset.hpp"
#include "game/state/game_data.hpp"
#include "game/scene/scene_menu.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "i18n/language.hpp"
#include "lua_env/mod_manager.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_effects.hpp"

namespace quarn
{

namespace
{

constexpr snail::Color scene_band{5, 5, 5, 255};
constexpr snail::Color scene_black{0, 0, 0, 255};

enum class ScenePage
{
    text = 0,
    actor = 1,
    wait = 2,
};

// The state of one run. It refers to the script and file strings without copying them, so both
// must outlive it, as they do in scene_play_text.
struct ScenePlayback
{
    const std::string& script;
    const std::string& file;
    std::size_t pos = 0;
    std::string picture = "void";
    // Start of the open page's text; npos means that no page is open.
    std::size_t text_start = std::string::npos;
    ScenePage kind = ScenePage::text;
};


void scene_bands()
{
    auto& c = ui::platform();
    c.boxf(0, 0, windoww, y1, scene_band);
    c.boxf(0, y2, windoww, windowh - y2, scene_band);
}

// The page's lines without the empty ones.
std::vector<std::string> scene_page_lines(const std::string& page)
{
    std::vector<std::string> lines;
    std::istringstream in{page};
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::string scene_join(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i == 0 ? "" : "\n") + lines[i];
    return out;
}

// Draws on the selected buffer, so the caller picks it first. The whole asset is stretched over
// the area between the bands: with a windowh of 600, from 60 to 540.
void scene_compose_picture(const std::string& picture)
{
    auto& c = ui::platform();
    c.gmode(0, 255);
    c.asset_load(picture);
    const auto [w, h] = c.asset_size(picture);
    c.draw_region(picture, 0, y1, 0, 0, w, h, windoww, y2 - y1);
    scene_bands();
}

void scene_show_text(const std::vector<std::string>& lines)
{
    auto& c = ui::platform();
    c.font(16 - 2 * en, 0);
    const int n = static_cast<int>(lines.size());
    const auto [tw, th] = c.asset_size("scene_title");
    // Every backdrop first: a line's backdrop is 72 pixels high and lines
    // are 20 apart, so a backdrop drawn after a line would dim it.
    for (int i = 0; i < n; ++i)
    {
        // strlen_u times 8 is taken as the pixel width. A short line gets no backdrop: 12 units
        // make 176, below 180, while 13 make 184.
        const int w = strlen_u(lines[static_cast<std::size_t>(i)]);
        const int backdrop = 8 * w + 80 < 180 ? 0 : 8 * w + 80;
        if (backdrop != 0)
        {
            c.gmode(2, 95);
            c.draw_region_centered(
                "scene_title", windoww / 2, y1 + (i - n / 2) * 20 + 211 + 4, 0, 0, tw, th, backdrop, 72);
        }
    }
    c.gmode(2, 255);
    for (int i = 0; i < n; ++i)
    {
        const int w = strlen_u(lines[static_cast<std::size_t>(i)]);
        // Lines spread around the middle: for three, i - n / 2 gives -1, 0 and 1, so they stand
        // 188, 208 and 228 below y1. Half the width, 4 * w, is taken off to centre them.
        bmes(lines[static_cast<std::size_t>(i)], windoww / 2 - 4 * w, y1 + (i - n / 2) * 20 + 208,
             {240, 240, 240, 255}, {10, 10, 10, 255});
    }
    c.gsel(0);
    // Fades buffer 4 in over 15 steps of 30 ms. Escape is noted here but does not break the fade;
    // scene_run acts on it at the next page boundary.
    for (int step = 1; step <= 15; ++step)
    {
        c.await(30);
        if (scene_escape_held())
            scene_cut = 1;
        c.gmode(2, step * 16);
        c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
        c.gmode(2, 255);
        c.redraw();
    }
    // The fade stops at an opacity of 240, so one opaque copy completes it.
    c.gmode(0, 255);
    c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
    c.gmode(2, 255);
    anime_halt(windoww - 120, windowh - 60);
    scene_bands();
}

void scene_show_page(ScenePlayback& play, const std::string& page)
{
    auto& c = ui::platform();
    const auto lines = scene_page_lines(page);
    buff(0) = scene_join(lines);
    c.gsel(4);
    scene_compose_picture(play.picture);
    switch (play.kind)
    {
    case ScenePage::text: scene_show_text(lines); break;
    case ScenePage::actor:
        c.gsel(0);
        c.gmode(0, 255);
        c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
        c.gmode(2, 255);
        talk_to_npc(cdata.player());
        break;
    case ScenePage::wait:
        c.gsel(0);
        c.gmode(0, 255);
        c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
        c.gmode(2, 255);
        c.redraw();
        c.await(1000);
        break;
    }
}

void scene_fade_in_buffer()
{
    auto& c = ui::platform();
    // Opacity is capped at 255, so the last 8 of the 25 steps, from 255 to 360, hold the full
    // picture for a moment.
    for (int a = 0; a <= 360; a += 15)
    {
        c.redraw();
        c.gmode(2, std::min(a, 255));
        c.gcopy(4, 0, 0, windoww, windowh, 0, 0);
        c.gmode(2, 255);
        c.await(10);
    }
}

int scene_digit(const std::string& tag, std::size_t at)
{
    // One digit is read, so the result is 0 to 9 and fits the ten actor columns; a missing or odd
    // character gives 0.
    return at < tag.size() && tag[at] >= '0' && tag[at] <= '9' ? tag[at] - '0' : 0;
}

// A picture id of the script that no asset has shows the empty picture.
std::string scene_known_picture(const std::string& id, const std::string& file)
{
    try
    {
        // Called for its exception: an unknown id throws, and the result itself is not used.
        get_image_info(id);
        return id;
    }
    catch (const std::exception&)
    {
    }
    log::warn("scene") << file << ": no picture " << id << ", showing void";
    return "void";
}

// Handles the tag from `open` to `close`; false when playback ends.
bool scene_handle_tag(ScenePlayback& play, std::size_t open, std::size_t close)
{
    const auto tag = play.script.substr(open, close - open + 1);
    // Steps over the brace and the line feed after it, so page text starts on the next line.
    const auto after = close + 2;
    auto plain = [&](ScenePage kind, bool page) {
        play.pos = after;
        play.kind = kind;
        // Clamped because a tag at the very end puts `after` past the script, where substr would
        // throw.
        play.text_start = page ? std::min(after, play.script.size()) : std::string::npos;
    };
    if (tag == "{txt}")
    {
        plain(ScenePage::text, true);
        return true;
    }
    if (tag.find("{chat_") != std::string::npos)
    {
        current_actor_index = scene_digit(tag, 6);
        plain(ScenePage::actor, true);
        return true;
    }
    if (tag == "{fade}" || tag == "{fadein}")
    {
        auto& c = ui::platform();
        if (tag == "{fade}")
        {
            c.gsel(4);
            c.boxf(0, 0, windoww, windowh, scene_black);
            c.gsel(0);
            animation_fade_in();
        }
        else
            scene_fade_in_buffer();
        play.pos = after;
        play.text_start = std::string::npos;
        return true;
    }
    if (tag == "{wait}")
    {
        plain(ScenePage::wait, true);
        return true;
    }
    if (tag == "{end}")
    {
        ui::platform().await(1000);
        return false;
    }

    // Tags that reach this point take a quoted argument, unknown ones too. The quotes may stand on
    // a later line, and the scan goes on after the closing one.
    const auto quote = play.script.find('"', close + 2);
    const auto end_quote = quote == std::string::npos ? std::string::npos : play.script.find('"', quote + 1);
    if (end_quote == std::string::npos)
    {
        log::warn("scene") << play.file << ": the argument of " << tag << " has no closing quote";
        return false;
    }
    const auto argument = play.script.substr(quote + 1, end_quote - quote - 1);
    play.pos = end_quote + 1;
    play.text_start = std::string::npos;
    if (tag == "{pic}")
        play.picture = scene_known_picture(argument, play.file);
    else if (tag == "{mc}")
    {
        play_music(argument, true);
    }
    else if (tag == "{se}")
        snd(argument);
    else if (tag.find("{actor_") != std::string::npos)
    {
        const int n = scene_digit(tag, 7);
        // An argument of a,b,c gives a and b and drops c. Without a second comma the computed
        // length is huge, and substr cuts it at the end of the text.
        const auto comma = argument.find(',');
        actor(0, static_cast<std::size_t>(n)) = argument.substr(0, comma);
        actor(1, static_cast<std::size_t>(n)) =
            comma == std::string::npos ? std::string{} : argument.substr(comma + 1, argument.find(',', comma + 1) - comma - 1);
    }
    return true;
}

// The scan from the page boundary to the end of the scene.
void scene_run(ScenePlayback& play)
{
    // Every step moves the scan forward; the bound is the text's length.
    for (std::size_t steps = 0; steps <= play.script.size() + 1; ++steps)
    {
        // Page boundary.
        if (scene_escape_held())
            scene_cut = 1;
        if (scene_cut == 1)
            return;
        buff(0) = play.script;
        cs = 0;
        key_list(0) = key_enter;
        play.kind = ScenePage::text;
        play.text_start = std::string::npos;

        for (;; ++steps)
        {
            // Both loops share the step count, so this break also ends the outer loop and leads to
            // the warning.
            if (steps > play.script.size() + 1)
                break;
            const auto open = play.script.find('{', play.pos);
            const auto close = play.script.find('}', play.pos);
            if (open == std::string::npos || close == std::string::npos)
                return;
            // A page is shown when the next tag is met, before that tag is handled. pos stays at
            // the brace, so the tag comes up again after the page boundary. Text from 10 and a
            // brace at 25 make a page of 15 characters.
            if (play.text_start != std::string::npos)
            {
                const auto page = play.script.substr(play.text_start, open - std::min(open, play.text_start));
                play.pos = open;
                scene_show_page(play, page);
                break;
            }
            if (close < open)
            {
                log::warn("scene") << play.file << ": a \"}\" without its \"{\" stops the scene";
                return;
            }
            const auto before = play.pos;
            if (!scene_handle_tag(play, open, close))
                return;
            if (play.pos <= before)
            {
                log::warn("scene") << play.file << ": the scan stopped moving";
                return;
            }
        }
    }
    log::warn("scene") << play.file << ": the scene does not end";
}

} // namespace



bool scene_escape_held()
{
    return (stick(StickKey::escape) & 128) != 0;
}



void scene_fade_to_black()
{
    auto& c = ui::platform();
    c.gsel(4);
    c.boxf(0, 0, windoww, windowh, scene_black);
    c.gsel(0);
    animation_fade_in();
    scenemode = 0;
}



void scene_play_text(const std::string& script, const std::string& file)
{
    // Raised before the story option is tested, so progress counts with scenes turned off as well,
    // and an older scene does not lower it.
    if (game_data.scene_progress < sceneid)
        game_data.scene_progress = sceneid;
    if (!g_config.story)
        return;
    scene_cut = 0;
    scenemode = 1;
    actor.allocate_and_clear(3, 10);
    y1 = 60;
    y2 = windowh - 60;
    // The braces are part of the marker, so scene 2 does not stop at {12}.
    const auto marker = "{" + std::to_string(sceneid) + "}";
    const auto found = script.find(marker);
    if (found != std::string::npos)
    {
        ScenePlayback play{script, file};
        play.pos = found + marker.size();
        scene_run(play);
    }
    scene_fade_to_black();
}



std::string scene_read_script(std::string& file)
{
    std::string script;
    file = "scene.hsp";
    try
    {
        const auto path = lua::resolve_path_for_mod("<core>/locale/" + i18n::language() + "/lazy/scene.hsp");
        file = path.string();
        std::ifstream in{path.native(), std::ios::binary};
        // Puts a line feed after the last line as well; scene_handle_tag counts on one character
        // after a tag's brace.
        for (std::string line; std::getline(in, line);)
            script += line + "\n";
    }
    catch (const std::exception& e)
    {
        log::warn("scene") << "The scene script could not be found: " << e.what();
    }
    return script;
}



void do_play_scene()
{
    std::string file;
    const auto script = scene_read_script(file);
    scene_play_text(script, file);
}

void play_scene(int id)
{
    // do_play_scene takes its scene from this global, so it is set first.
    sceneid = id;
    do_play_scene();
}

} // namespace quarn
