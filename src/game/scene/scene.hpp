#pragma once

// Story scenes: pictures between two black bands, pages of centred text,
// lines spoken by named actors in the talk window, music, sounds and
// fades, played from the scene script of the current language
// (<core>/locale/<language>/lazy/scene.hsp). This folder owns the script's
// reading and its playback; it calls the talk window for actors' lines and
// draws through the screen layer's canvas.
//
// A scene of the script:
//
//     {12}
//     {pic} "core.scene_harbour"
//     {actor_1} "Ann,core.woman2"
//     {txt}
//     The tide was out.
//     {chat_1}
//     Hello.
//     {end}

#include <string>

namespace quarn
{

struct Character;

/// Whether the Escape key is held down: a scene is cut at its next page.
bool scene_escape_held();

/// The current language's scene script, its lines each ending in a line
/// feed; empty when it cannot be read. `file` receives its path.
std::string scene_read_script(std::string& file);

/// Plays scene `sceneid` of the current language's scene script.
void do_play_scene();

/// Plays scene `id`: sets `sceneid` and plays it.
void play_scene(int id);

/// Plays scene `sceneid` of the script text; `file` names it in warnings.
void scene_play_text(const std::string& script, const std::string& file);

/// The end of every scene: buffer 4 black and blended in, `scenemode` 0.
void scene_fade_to_black();

} // namespace quarn
