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

#include <functional>
#include <string>

namespace quarn
{

struct Character;

/// Where playback reaches the input, the talk window and the music. An
/// empty entry is left out (the escape check reads false).
struct SceneSteps
{
    /// The talk window for the actor's line in `buff(0)`.
    std::function<void(Character& player)> talk;
    /// The blinking marker at the lower right and a key wait.
    std::function<void()> key_wait;
    /// Whether the escape key is held.
    std::function<bool()> escape_held;
    /// Blends buffer 4 over the screen.
    std::function<void()> fade_in;
    std::function<void(const std::string& id)> play_music;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("talk", talk);
        v("key_wait", key_wait);
        v("escape_held", escape_held);
        v("fade_in", fade_in);
        v("play_music", play_music);
    }
};

SceneSteps& scene_steps();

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

/// The screen's routines in the steps, and the scene step of map entry.
void connect_scenes();

} // namespace quarn
