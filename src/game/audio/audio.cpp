/*
 * Chooses the sound or track that fits the current game state and hands it to the platform layer.
 * Placed sounds pass through one helper that turns a cell offset into an angle and a distance.
 * Starting music refreshes the ambience loops first and only then looks at the track. The last
 * weather sound and the last track are remembered in audio_detail between calls, so an unchanged
 * choice is not started again. The default track comes from a chain of rules in which a later
 * match replaces an earlier one.
 */
#include "game/audio/audio.hpp"

#include <cmath>

#include <boost/filesystem/operations.hpp>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "config/config.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "app/position.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace audio_detail
{

std::pair<int, int> sound_placement(const Position& position)
{
    const auto& player = cdata.player();
    if (!seams::audio_options().stereo_sound || player.state() == Character::State::empty)
        return {0, 0};
    const int dx = position.x - player.position.x;
    const int dy = position.y - player.position.y;
    // Straight-line distance cut to whole cells: an offset of (3, 4) gives 5 and (1, 1) gives 1.
    const int cells = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    return {sound_angle(dx, dy), sound_distance(cells)};
}

} // namespace audio_detail

void snd_at(const std::string& id, const Position& position, bool loop, bool allow_duplicate)
{
    const auto [angle, distance] = audio_detail::sound_placement(position);
    ui::platform().sound_at(id, position, {angle, distance}, loop, allow_duplicate);
}

// Elements 55 and 63 share one sound. An element outside the table gives nullopt, so the caller
// has to test the result before playing it.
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

// A running step counter alternates the two sounds: 4 plays foot1a and 5 plays foot1b.
void sound_footstep(int n)
{
    switch (n % 2)
    {
    case 0: snd("core.foot1a", false, true); break;
    case 1: snd("core.foot1b", false, true); break;
    default: break;
    }
}

// Same idea with a cycle of three: step 7 leaves remainder 1 and plays foot2b.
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
    // The weather loop is started or stopped only when the choice differs from the remembered one,
    // so repeated calls under steady rain do not request it again.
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

    // The volume is set on each call, because the place can change while the weather stays the
    // same. A sound_volume of 8 gives 102, 25 or 128 for the three branches. Multiplying before
    // dividing keeps small settings audible: 1 gives 12, 3 or 16.
    if (header.indoors_flag == 2)
        platform.set_loop_volume(13, options.sound_volume * 102 / 8);
    else if (game_data.current_dungeon_level == 1 || game_data.current_map == 30)
        platform.set_loop_volume(13, options.sound_volume * 25 / 8);
    else
        platform.set_loop_volume(13, options.sound_volume * 16);

    // Unlike the weather, these three place loops keep no remembered state: each call either
    // requests the loop or stops its channel.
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

void play_music(const std::string& id, bool loop)
{
    // Runs ahead of the checks below, so the ambience follows the map even when music is off or
    // the track stays the same.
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
    // The error_code form does not throw; a failed lookup is handled like an absent file.
    if (!boost::filesystem::exists(music->file, ec))
    {
        log::error("audio") << "Cannot load file " << music->file.string() << " for music " << id;
        return;
    }

    // Recorded only after both lookups succeed. A failed request leaves the old id in place, so
    // asking for the same track again makes a new attempt.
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
    // Returning the remembered id makes play_music see no change and leave the current track
    // running.
    if (area.type == 4)
        return audio_detail::musicprev;

    std::optional<std::string> chosen;
    if (area.type == 3)
        chosen = "core.mcTown1";
    if (area.type == 5)
        chosen = "core.mcHome";

    // A nonzero bgm replaces the town or home choice even when its number is unknown: the result
    // is then nullopt and the choice is empty again.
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
        // The track changes with the hour: 14 gives index 2, mcDungeon3. The second remainder
        // keeps the index within 0 to 5 for a negative value too, so -1 gives 5.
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

    // Checked last, so a map listed here outranks the area type, bgm, dungeon, boss and quest
    // choices.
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

    // Area type 1 ignores whatever was chosen and takes a field track by day, as does a place for
    // which nothing was chosen. Day 31 gives index 1, mcField2.
    if (chosen && area.type != 1)
        return *chosen;
    static const std::vector<std::string> field{"core.mcField1", "core.mcField2", "core.mcField3"};
    return field[static_cast<std::size_t>((game_data.date.day % 3 + 3) % 3)];
}

} // namespace quarn
