#include "game/audio/audio.hpp"

#include <cmath>
#include <numbers>

#include <boost/filesystem/operations.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "config/config.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "app/position.hpp"
#include "media/audio.hpp"
#include "media/sdl_error.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace audio_detail
{

std::vector<std::string> soundlist;
std::optional<std::string> envwprev;
std::string musicprev;

namespace
{

constexpr int first_one_shot_channel = 7;
constexpr int last_one_shot_channel = 12;
constexpr int loop_channel = 13;

std::string& soundlist_entry(int channel)
{
    if (soundlist.size() < 6)
        soundlist.resize(6);
    return soundlist[static_cast<std::size_t>(channel - first_one_shot_channel)];
}

int loop_channel_of(int legacy_id)
{
    switch (legacy_id)
    {
    case 78: return 14;
    case 79: return 15;
    case 80: return 16;
    default: return loop_channel;
    }
}

} // namespace

bool has_fixed_channel(int legacy_id)
{
    return legacy_id >= 0 && legacy_id <= 6;
}

int sound_angle(int dx, int dy)
{
    const double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    const double turned = (a < 0 ? a + 2 * std::numbers::pi : a) + std::numbers::pi / 2;
    return static_cast<int>(turned * 180 / std::numbers::pi) % 360;
}

int sound_distance(int cells)
{
    if (cells <= 0)
        return 0;
    return static_cast<int>(255 * boost::math::gamma_p(7.0, static_cast<double>(cells)));
}

std::pair<int, int> sound_placement(const Position& position)
{
    const auto& player = cdata.player();
    if (!seams::audio_options().stereo_sound || player.state() == Character::State::empty)
        return {0, 0};
    const int dx = position.x - player.position.x;
    const int dy = position.y - player.position.y;
    const int cells = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    return {sound_angle(dx, dy), sound_distance(cells)};
}

std::optional<int> choose_channel(const Playable& sound, bool loop, bool allow_duplicate)
{
    int channel = sound.legacy_id;
    if (has_fixed_channel(channel))
        return channel;

    // Every other sound, the ones without a legacy id and id 7 among them,
    // takes a chosen channel and is loaded there.
    if (loop)
    {
        channel = loop_channel_of(sound.legacy_id);
    }
    else
    {
        bool found = false;
        if (!allow_duplicate)
        {
            for (int k = first_one_shot_channel; k <= last_one_shot_channel; ++k)
            {
                if (snail::audio::sound::is_playing(k) && soundlist_entry(k) == sound.id)
                {
                    channel = k;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
        {
            channel = first_one_shot_channel;
            for (int k = first_one_shot_channel; k <= last_one_shot_channel; ++k)
            {
                if (!snail::audio::sound::is_playing(k))
                {
                    soundlist_entry(k) = sound.id;
                    channel = k;
                }
            }
        }
    }

    try
    {
        snail::audio::sound::load(channel, sound.file);
    }
    catch (const snail::detail::SDLError& error)
    {
        // A broken sound file of a mod is named in the log and stays
        // silent; it does not end the game.
        log::error("audio") << "Cannot load sound file " << sound.file.string() << " for sound " << sound.id << ": "
                            << error.what();
        return std::nullopt;
    }
    return channel;
}

void play_sound(const Playable& sound, int angle, int distance, bool loop, bool allow_duplicate)
{
    const auto options = seams::audio_options();
    if (!options.sound)
        return;
    const auto channel = choose_channel(sound, loop, allow_duplicate);
    if (!channel)
        return;
    namespace mixer = snail::audio::sound;
    if (distance != 0)
        mixer::set_position(*channel, static_cast<std::int16_t>(angle), static_cast<std::uint8_t>(distance));
    else
        mixer::set_position(*channel, 0, 0);
    mixer::set_volume(*channel, options.sound_volume * sound.volume / 8);
    mixer::play(*channel, loop ? -1 : 1);
}

void play_by_id(const std::string& id, int angle, int distance, bool loop, bool allow_duplicate)
{
    const auto sound = find_sound(id);
    if (!sound)
    {
        log::error("audio") << "Cannot load sound " << id;
        return;
    }
    play_sound(*sound, angle, distance, loop, allow_duplicate);
}

void play_at(const std::string& id, const Position& position, bool loop, bool allow_duplicate)
{
    const auto [angle, distance] = sound_placement(position);
    play_by_id(id, angle, distance, loop, allow_duplicate);
}

void start_music(const std::string& id, bool loop)
{
    const auto music = find_music(id);
    if (!music)
        return;
    namespace mixer = snail::audio::music;
    // What stop_music() does, but for its reset tune: loading the track
    // frees that tune before any of it is heard, and the synthesizer that
    // the tune would start takes a few megabytes and a long time to set up.
    mixer::stop();
    try
    {
        mixer::load(music->file);
        mixer::set_volume(seams::audio_options().music_volume * music->volume / 8);
        mixer::play(loop ? -1 : 1);
    }
    catch (const snail::detail::SDLError& error)
    {
        log::error("audio") << "Cannot play music " << id << " from " << music->file.string() << ": "
                            << error.what();
    }
}

void reset_music()
{
    namespace music = snail::audio::music;
    music::stop();
    const auto reset_file = filesystem::dirs::sound() / "gm_on.mid";
    try
    {
        music::load(reset_file);
        music::play(1);
    }
    catch (const snail::detail::SDLError& error)
    {
        log::error("audio") << "Cannot play " << reset_file.string() << ": " << error.what();
    }
}

} // namespace audio_detail

bool audio_init_sound()
{
    try
    {
        snail::audio::sound::init();
    }
    catch (const std::exception& error)
    {
        log::error("audio") << "Cannot start the sound channels: " << error.what();
        return false;
    }
    audio_detail::soundlist.assign(6, std::string{});
    audio_detail::load_fixed_channel_sounds();
    return true;
}

void audio_init_music()
{
    snail::audio::music::init();
}

void snd(const std::string& id, bool loop, bool allow_duplicate)
{
    ui::platform().sound(id, loop, allow_duplicate);
}

void snd_at(const std::string& id, const Position& position, bool loop, bool allow_duplicate)
{
    ui::platform().sound_at(id, position, loop, allow_duplicate);
}

std::optional<std::string> sound_id_for_element(int element)
{
    switch (element)
    {
    case 50: return "core.atk_fire";
    case 51: return "core.atk_ice";
    case 52: return "core.atk_elec";
    case 53: return "core.atk_dark";
    case 54: return "core.atk_mind";
    case 55: return "core.atk_poison";
    case 56: return "core.atk_hell";
    case 57: return "core.atk_sound";
    case 58: return "core.atk_nerve";
    case 59: return "core.atk_chaos";
    case 63: return "core.atk_poison";
    default: return std::nullopt;
    }
}

void sound_kill(const Position& position)
{
    static const std::vector<std::string> ids{"core.kill1", "core.kill2"};
    snd_at(choice(ids), position, false, false);
}

void sound_pick_up()
{
    static const std::vector<std::string> ids{"core.get1", "core.get2"};
    snd(choice(ids), false, true);
}

void sound_footstep(int n)
{
    switch (n % 2)
    {
    case 0: snd("core.foot1a", false, true); break;
    case 1: snd("core.foot1b", false, true); break;
    default: break;
    }
}

void sound_footstep2(int n)
{
    switch (n % 3)
    {
    case 0: snd("core.foot2a", false, true); break;
    case 1: snd("core.foot2b", false, true); break;
    case 2: snd("core.foot2c", false, true); break;
    default: break;
    }
}

void sound_play_environmental()
{
    const auto options = seams::audio_options();
    const auto& header = map_data;

    std::optional<std::string> weather_sound;
    switch (game_data.weather)
    {
    case 3: weather_sound = "core.bg_rain"; break;
    case 4: weather_sound = "core.bg_thunder"; break;
    case 1: weather_sound = "core.bg_wind"; break;
    default: break;
    }

    auto& platform = ui::platform();
    if (weather_sound != audio_detail::envwprev)
    {
        audio_detail::envwprev = weather_sound;
        if (options.sound)
        {
            if (weather_sound)
                snd(*weather_sound, true, true);
            else
                platform.stop_loop(13);
        }
    }

    if (header.indoors_flag == 2)
        platform.set_loop_volume(13, options.sound_volume * 102 / 8);
    else if (game_data.current_dungeon_level == 1 || game_data.current_map == 30)
        platform.set_loop_volume(13, options.sound_volume * 25 / 8);
    else
        platform.set_loop_volume(13, options.sound_volume * 16);

    if (game_data.current_map == 11)
        snd("core.bg_sea", true, true);
    else
        platform.stop_loop(14);
    if (header.type == 3)
        snd("core.bg_town", true, true);
    else
        platform.stop_loop(15);
    if (header.play_campfire_sound == 1)
        snd("core.bg_fire", true, true);
    else
        platform.stop_loop(16);
}

void stop_music()
{
    ui::platform().stop_music();
}

void play_music(const std::string& id, bool loop)
{
    sound_play_environmental();

    const auto options = seams::audio_options();
    if (!options.music || id == audio_detail::musicprev)
        return;

    const auto music = audio_detail::find_music(id);
    if (!music)
    {
        log::error("audio") << "Cannot load music " << id;
        return;
    }
    boost::system::error_code ec;
    if (!boost::filesystem::exists(music->file, ec))
    {
        log::error("audio") << "Cannot load file " << music->file.string() << " for music " << id;
        return;
    }

    audio_detail::musicprev = id;
    ui::platform().music(id, loop);
}

void play_music(const char* id, bool loop)
{
    play_music(std::string{id}, loop);
}

void play_music(bool loop)
{
    play_music(get_default_music(), loop);
}

std::string get_default_music()
{
    const auto& area = area_data[game_data.current_map];
    if (area.type == 4)
        return audio_detail::musicprev;

    std::optional<std::string> chosen;
    if (area.type == 3)
        chosen = "core.mcTown1";
    if (area.type == 5)
        chosen = "core.mcHome";

    if (const int bgm = map_data.bgm; bgm != 0)
        chosen = audio_detail::music_id_of_legacy_id(bgm);

    if (area.type >= 20 && area.type <= 23)
    {
        static const std::vector<std::string> dungeon{
            "core.mcDungeon1",
            "core.mcDungeon2",
            "core.mcDungeon3",
            "core.mcDungeon4",
            "core.mcDungeon5",
            "core.mcDungeon6"};
        chosen = dungeon[static_cast<std::size_t>((game_data.date.hour % 6 + 6) % 6)];
    }

    if ((area.id == 42 || area.id == 8) && game_data.current_dungeon_level == area.deepest_level &&
        area.has_been_conquered != -1)
    {
        chosen = "core.mcBoss";
    }

    if (game_data.current_map == 13)
    {
        switch (game_data.executing_immediate_quest_type)
        {
        case 1001: chosen = "core.mcBattle1"; break;
        case 1006: chosen = "core.mcVillage1"; break;
        case 1009: chosen = "core.mcCasino"; break;
        case 1008: chosen = "core.mcBoss"; break;
        case 1010: chosen = "core.mcArena"; break;
        default: break;
        }
    }

    switch (game_data.current_map)
    {
    case 6: chosen = "core.mcArena"; break;
    case 25: chosen = "core.mcVillage1"; break;
    case 11: chosen = "core.mcTown2"; break;
    case 36: chosen = "core.mcTown2"; break;
    case 12: chosen = "core.mcVillage1"; break;
    case 14: chosen = "core.mcTown3"; break;
    case 15: chosen = "core.mcTown4"; break;
    case 21: chosen = "core.mcTown5"; break;
    case 33: chosen = "core.mcTown6"; break;
    default: break;
    }

    if (chosen && area.type != 1)
        return *chosen;
    static const std::vector<std::string> field{"core.mcField1", "core.mcField2", "core.mcField3"};
    return field[static_cast<std::size_t>((game_data.date.day % 3 + 3) % 3)];
}

} // namespace quarn
