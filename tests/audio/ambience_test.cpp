/*
 * Checks the ambient loops, sounds played by id, and the starting and choosing of music by running
 * the game's audio code against real mixer channels. A test sets the weather, map and area
 * globals, calls the audio functions, then looks at the playing channels, their volumes and the
 * remembered ids. The mixer stays up between tests, and the audio code keeps the last weather
 * sound and track in globals, so set-up resets that memory while tear-down silences the channels
 * and empties the databases.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <SDL_mixer.h>

#include "config/config.hpp"
#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "database/music_db.hpp"
#include "database/sound_db.hpp"
#include "game/audio/audio.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/data_table.hpp"
#include "media/application.hpp"
#include "media/audio.hpp"
#include "audio_support.hpp"
#include "media/media_support.hpp"

namespace sound = quarn::snail::audio::sound;
using quarn::data::InstanceId;

namespace
{
// Sound and music records over short files of a temporary folder; the
// music tracks are the program's own.
class Ambience : public testing::Test
{
protected:
    // gtest runs this once, before the suite's first test. The channels then outlive each fixture,
    // which is why TearDown halts them.
    static void SetUpTestSuite()
    {
        quarn_test::start_audio_once();
    }

    void SetUp() override
    {
        quarn_test::write_wav(dir / "loop.wav", 3000);
        // The five names take legacy ids 100 to 104, clear of the low ids such as 2 that are tied
        // to a channel of their own.
        int legacy = 100;
        for (const char* name : {"bg_rain", "bg_wind", "bg_thunder", "get1", "get2"})
            add_sound(name, legacy++);
        // For looping sounds the legacy id decides the channel: 78 goes to 14, 79 to 15 and 80 to
        // 16.
        add_sound("bg_sea", 78);
        add_sound("bg_town", 79);
        add_sound("bg_fire", 80);
        add_sound("fixed", 2);
        add_music("mcTown1", 51, quarn::filesystem::dirs::sound() / "mcTown1.ogg");
        add_music("mcBoss", 65, quarn::filesystem::dirs::sound() / "mcBoss.ogg");
        // Nothing creates this file, so the id is found but its track cannot be loaded.
        add_music("mcGone", 66, dir / "gone.ogg");
        quarn::map_data.clear();
        quarn::area_data.clear();
        // The sound options as a new profile has them.
        quarn::g_config.screen_sound = true;
        quarn::g_config.sound_volume = 8;
        quarn::g_config.music = true;
        quarn::g_config.music_volume = 8;
        quarn::g_config.stereo_sound = true;
        quarn::game_data = quarn::GameData{};
        // Both globals survive from test to test. A track id left in musicprev would make the next
        // play_music of that id count as a repeat and start nothing.
        quarn::audio_detail::envwprev.reset();
        quarn::audio_detail::musicprev.clear();
    }

    void TearDown() override
    {
        // In SDL_mixer, channel -1 means all channels.
        Mix_HaltChannel(-1);
        quarn::snail::audio::music::stop();
        quarn::the_sound_db.storage.clear();
        quarn::the_music_db.storage.clear();
        quarn::the_music_db.legacy_id_table.clear();
        quarn::the_music_db.data_table = quarn::lua::DataTable{};
        quarn::map_data.clear();
        quarn::area_data.clear();
        quarn::game_data = quarn::GameData{};
    }

    void add_sound(const std::string& name, int legacy_id)
    {
        const InstanceId id{"core." + name};
        quarn::the_sound_db.storage.emplace(id, quarn::SoundData{id, legacy_id, dir / "loop.wav", 128});
    }

    void add_music(const std::string& name, int legacy_id, const boost::filesystem::path& file)
    {
        const InstanceId id{"core." + name};
        quarn::the_music_db.storage.emplace(id, quarn::MusicData{id, legacy_id, file, 128});
    }

    // Built with the fixture, anew for each test, and destroyed only after TearDown, so the files
    // outlast the playing sounds.
    quarn_test::TempDir dir;
    // The current map's header, which the ambience reads.
    quarn::MapData& header = quarn::map_data;
};
} // namespace

TEST_F(Ambience, WeatherSoundsStartAndStopOnce)
{
    quarn::game_data.weather = 3;
    quarn::sound_play_environmental();
    EXPECT_TRUE(sound::is_playing(13));
    EXPECT_EQ(quarn::audio_detail::envwprev, "core.bg_rain");

    quarn::game_data.weather = 0;
    quarn::sound_play_environmental();
    EXPECT_FALSE(sound::is_playing(13));

    // Staying clear stops nothing: a sound started on 13 meanwhile plays on.
    sound::play(13, -1);
    quarn::sound_play_environmental();
    EXPECT_TRUE(sound::is_playing(13));
}

TEST_F(Ambience, TheWeatherChannelIsLouderOutdoors)
{
    quarn::game_data.weather = 1;
    header.indoors_flag = 2;
    quarn::sound_play_environmental();
    // Record and option are both at full, 128 * 8 / 8 = 128, and about 0.8 of that is left here.
    // On level 1 indoors about 0.2 is left, giving 25.
    EXPECT_EQ(sound::get_volume(13), 102);

    header.indoors_flag = 1;
    quarn::game_data.current_dungeon_level = 1;
    quarn::sound_play_environmental();
    EXPECT_EQ(sound::get_volume(13), 25);

    quarn::game_data.current_dungeon_level = 4;
    quarn::g_config.sound_volume = 4;
    // The weather is unchanged, yet the volume must follow the new level and option: 128 * 4 / 8 =
    // 64, with no further reduction.
    quarn::sound_play_environmental();
    EXPECT_EQ(sound::get_volume(13), 64);
}

TEST_F(Ambience, PlaceSoundsOnTheirOwnChannels)
{
    // Map number, header type and campfire flag are all set before a single call, so the three
    // place channels have to play side by side.
    quarn::game_data.current_map = 11;
    header.type = 3;
    header.play_campfire_sound = 1;
    quarn::sound_play_environmental();
    EXPECT_TRUE(sound::is_playing(14));
    EXPECT_TRUE(sound::is_playing(15));
    EXPECT_TRUE(sound::is_playing(16));

    quarn::game_data.current_map = 12;
    header.clear();
    quarn::sound_play_environmental();
    EXPECT_FALSE(sound::is_playing(14));
    EXPECT_FALSE(sound::is_playing(15));
    EXPECT_FALSE(sound::is_playing(16));
}

TEST_F(Ambience, SoundsByIdAndTheFixedChannels)
{
    // An unknown id is logged and stays silent.
    quarn::log::Logger::instance().init(dir.path() / "log");
    EXPECT_NO_THROW(quarn::snd("core.nothing"));
    // The log is read back while the logger is still in use, so the message must have reached the
    // file by the time snd returns.
    std::ifstream in{(dir.path() / "log" / "0.log").string()};
    std::stringstream log_text;
    log_text << in.rdbuf();
    EXPECT_NE(log_text.str().find("Cannot load sound core.nothing"), std::string::npos) << log_text.str();
    // One-shots take the highest free channel of 7 to 12. This one gets 12 and keeps it busy, so
    // the pick-up sound lands on 11.
    quarn::snd("core.get1");
    EXPECT_TRUE(sound::is_playing(12));
    quarn::sound_pick_up();
    EXPECT_TRUE(sound::is_playing(11));

    // What start-up does once the channels exist.
    quarn::audio_detail::load_fixed_channel_sounds();
    EXPECT_GT(sound::get_volume(2), 0) << "the fixed sound is loaded into its channel";
    quarn::snd("core.fixed");
    EXPECT_TRUE(sound::is_playing(2));
}

TEST_F(Ambience, MusicStartsOnceAndFailuresAreLogged)
{
    quarn::play_music("core.mcTown1");
    EXPECT_EQ(quarn::audio_detail::musicprev, "core.mcTown1");
    EXPECT_TRUE(quarn::snail::audio::music::is_loaded());

    // The same id again only refreshes the ambience.
    quarn::game_data.weather = 3;
    quarn::play_music("core.mcTown1");
    EXPECT_TRUE(sound::is_playing(13));
    EXPECT_TRUE(quarn::snail::audio::music::is_loaded());

    // An unknown id and a missing file both leave musicprev at the last track that did start, as
    // does a request made while music is switched off.
    EXPECT_NO_THROW(quarn::play_music("core.mcNothing"));
    EXPECT_NO_THROW(quarn::play_music("core.mcGone"));
    EXPECT_EQ(quarn::audio_detail::musicprev, "core.mcTown1");

    quarn::g_config.music = false;
    quarn::play_music("core.mcBoss");
    EXPECT_EQ(quarn::audio_detail::musicprev, "core.mcTown1");

    EXPECT_NO_THROW(quarn::stop_music());
}

TEST_F(Ambience, AMapNamesItsTrackByLegacyId)
{
    // The state is local and is destroyed before TearDown runs, so the table taken from it is
    // dropped at the end of the body.
    quarn::lua::State state;
    state.open_libraries();
    auto result = state.safe_script(R"(
        return {
            _instance_storages = { ["core.music"] = {} },
            _by_legacy_id_tables = { ["core.music"] = { [65] = { id = "core.mcBoss" } } },
        })");
    quarn::the_music_db.initialize(quarn::lua::DataTable{quarn::lua::Table{result.get<quarn::lua::Object>(0)}});

    quarn::area_data[quarn::game_data.current_map].type = 3;
    header.bgm = 65;
    EXPECT_EQ(quarn::get_default_music(), "core.mcBoss");
    // Legacy id 90 is not in the table. The area type 3 set above does not bring back the town
    // track; the choice falls through to the field music.
    header.bgm = 90;
    EXPECT_EQ(quarn::get_default_music(), "core.mcField1") << "an unknown track leaves no choice";
    quarn::the_music_db.data_table = quarn::lua::DataTable{};
}
