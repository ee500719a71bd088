/*
 * Checks how a sound is placed around the player, which mixer channel it gets and how loud it
 * plays. The placement tests call pure functions, while the others load short files into real
 * channels and ask the mixer what is playing. Channels 7 to 12 serve one-shots and 13 to 16 loops,
 * and low legacy ids such as 3 own a preloaded channel. Channels, soundlist and the player record
 * are shared globals, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "media/application.hpp"
#include "media/audio.hpp"
#include "audio_support.hpp"
#include "media/media_support.hpp"

namespace sound = quarn::snail::audio::sound;
namespace detail = quarn::audio_detail;
using detail::Playable;

namespace
{
class SoundChoice : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        quarn_test::start_audio_once();
    }

    void SetUp() override
    {
        quarn_test::write_wav(dir / "long.wav", 3000);
        quarn_test::write_wav(dir / "other.wav", 3000);
        std::ofstream{(dir / "broken.wav").string()} << "not a sound";
        // One entry for each one-shot channel: index 0 stands for channel 7 and index 5 for
        // channel 12.
        detail::soundlist.assign(6, std::string{});
        // The sound options as a new profile has them.
        quarn::g_config.screen_sound = true;
        quarn::g_config.sound_volume = 8;
        quarn::g_config.music = true;
        quarn::g_config.music_volume = 8;
        quarn::g_config.stereo_sound = true;
    }

    void TearDown() override
    {
        Mix_HaltChannel(-1);
        // The placement test brings this character to life and moves it. Other tests need the
        // blank record back, with its index still matching its slot.
        quarn::cdata[0] = quarn::Character{};
        quarn::cdata[0].index = 0;
    }

    Playable sound_of(const std::string& id, int legacy_id, const std::string& file = "long.wav", int volume = 128)
    {
        return Playable{id, legacy_id, dir / file, volume};
    }

    // Keeps a one-shot channel busy with a sound of its own.
    void occupy(int channel)
    {
        // Goes straight to the mixer, so soundlist gets no entry for this channel.
        sound::load(channel, dir / "other.wav");
        sound::play(channel, -1);
    }

    quarn_test::TempDir dir;
};
} // namespace

TEST(SoundPlacement, AnglesTurnClockwiseFromUpTheMap)
{
    // The arguments are offsets in cells with y growing down the map, so (0, 3) lies below the
    // listener and gives 180.
    EXPECT_EQ(detail::sound_angle(3, 0), 90);
    EXPECT_EQ(detail::sound_angle(0, 3), 180);
    EXPECT_EQ(detail::sound_angle(-3, 0), 270);
    EXPECT_EQ(detail::sound_angle(0, -3), 0);
    // The integer part of the degrees, not the rounded value.
    EXPECT_EQ(detail::sound_angle(2, -2), 44);
}

TEST(SoundPlacement, DistanceFollowsTheIncompleteGammaFunction)
{
    // The curve is flat close by, steep in the middle and levels off at 254: 5 cells give 60, 10
    // give 221, and 40 add little to 15.
    const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {2, 1}, {5, 60}, {7, 140}, {10, 221}, {15, 253}, {40, 254}};
    for (const auto& [cells, distance] : table)
        EXPECT_EQ(detail::sound_distance(cells), distance) << cells << " cells";
}

TEST_F(SoundChoice, PlacementAroundTheLivingPlayerWithStereoSound)
{
    auto& player = quarn::cdata[0];
    player.position = {10, 10};
    EXPECT_EQ(detail::sound_placement({13, 10}), (std::pair{0, 0})) << "no living player";
    player.set_state(quarn::Character::State::alive);
    // Three cells to the right give angle 90 and distance 8; seven cells down give 180 and 140, as
    // in the table above.
    EXPECT_EQ(detail::sound_placement({13, 10}), (std::pair{90, 8}));
    EXPECT_EQ(detail::sound_placement({10, 17}), (std::pair{180, 140}));
    EXPECT_EQ(detail::sound_placement({10, 10}).second, 0) << "the player's own cell plays centred";
    quarn::g_config.stereo_sound = false;
    EXPECT_EQ(detail::sound_placement({10, 17}), (std::pair{0, 0}));
}

TEST_F(SoundChoice, OneShotSoundsTakeTheHighestFreeChannel)
{
    for (const int k : {7, 8, 10, 12})
        occupy(k);
    // Channels 9 and 11 are free. The id is noted for both, at indices 2 and 4, though only the
    // higher channel is returned.
    const auto channel = detail::choose_channel(sound_of("core.a", 20), false, true);
    EXPECT_EQ(channel, 11);
    EXPECT_EQ(detail::soundlist[9 - 7], "core.a");
    EXPECT_EQ(detail::soundlist[11 - 7], "core.a");
    EXPECT_EQ(detail::soundlist[8 - 7], "");

    // All six busy: channel 7 is taken over, the list is left alone.
    for (const int k : {9, 11})
        occupy(k);
    EXPECT_EQ(detail::choose_channel(sound_of("core.b", 21), false, true), 7);
    EXPECT_EQ(detail::soundlist[0], "");
}

TEST_F(SoundChoice, TheSameSoundRestartsOnItsChannelUnlessDuplicatesAreAllowed)
{
    // The last argument allows duplicates. Without it the second call returns to 12 and leaves 11
    // idle; with it, 12 counts as busy and the sound also starts on 11.
    const auto a = sound_of("core.a", 20);
    detail::play_sound(a, 0, 0, false, false);
    EXPECT_TRUE(sound::is_playing(12));
    EXPECT_EQ(detail::choose_channel(a, false, false), 12);
    detail::play_sound(a, 0, 0, false, false);
    EXPECT_FALSE(sound::is_playing(11));
    detail::play_sound(a, 0, 0, false, true);
    EXPECT_TRUE(sound::is_playing(11));
}

TEST_F(SoundChoice, SoundsWithoutAFixedChannelAreOneShotsAndFixedOnesAreNotLoaded)
{
    // No legacy id, and legacy id 7: loaded into a chosen channel. Records
    // without a legacy id are told apart by their ids.
    detail::play_sound(sound_of("core.x", -1), 0, 0, false, false);
    // Both records have legacy id -1. Matching on that would restart channel 12 instead of using
    // 11.
    detail::play_sound(sound_of("core.y", -1), 0, 0, false, false);
    EXPECT_TRUE(sound::is_playing(12));
    EXPECT_TRUE(sound::is_playing(11));
    EXPECT_EQ(detail::choose_channel(sound_of("core.z", 7), false, true), 10);

    // A fixed channel plays what was loaded there at start.
    sound::load(3, dir / "other.wav");
    // The record names a file that cannot be decoded, so getting 3 back shows that this file is
    // not needed.
    EXPECT_EQ(detail::choose_channel(sound_of("core.fixed", 3, "broken.wav"), false, true), 3);

    // Looping sounds: the sea, town and fire ambience have channels of their
    // own, the rest share 13.
    EXPECT_EQ(detail::choose_channel(sound_of("core.sea", 78), true, true), 14);
    EXPECT_EQ(detail::choose_channel(sound_of("core.town", 79), true, true), 15);
    EXPECT_EQ(detail::choose_channel(sound_of("core.fire", 80), true, true), 16);
    EXPECT_EQ(detail::choose_channel(sound_of("core.rain", 76), true, true), 13);
}

TEST_F(SoundChoice, VolumeIsTheOptionTimesTheRecordOverEight)
{
    quarn::g_config.sound_volume = 8;
    detail::play_sound(sound_of("core.a", 20, "long.wav", 128), 0, 0, false, true);
    EXPECT_EQ(sound::get_volume(12), 128);
    // 5 * 100 / 8 is 62.5, cut down to 62. Channel 12 is still playing, so this sound is on 11 and
    // the next would take 10.
    quarn::g_config.sound_volume = 5;
    detail::play_sound(sound_of("core.b", 21, "long.wav", 100), 0, 0, false, true);
    EXPECT_EQ(sound::get_volume(11), 62);

    quarn::g_config.screen_sound = false;
    detail::play_sound(sound_of("core.c", 22), 0, 0, false, true);
    EXPECT_FALSE(sound::is_playing(10));
}

TEST_F(SoundChoice, AnUndecodableOrMissingFileIsLoggedAndPlaysNothing)
{
    EXPECT_NO_THROW(detail::play_sound(sound_of("core.broken", 20, "broken.wav"), 0, 0, false, true));
    // This one is asked to loop, so the check below covers the looping channels up to 16 as well
    // as the one-shots.
    EXPECT_NO_THROW(detail::play_sound(sound_of("core.gone", 20, "gone.wav"), 0, 0, true, true));
    for (int k = 7; k <= 16; ++k)
        EXPECT_FALSE(sound::is_playing(k)) << k;
}
