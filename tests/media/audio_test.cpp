#include <gtest/gtest.h>

#include <fstream>

#include <SDL_mixer.h>

#include "media/application.hpp"
#include "media/audio.hpp"
#include "media/sdl_error.hpp"
#include "media_support.hpp"

namespace snail = quarn::snail;
namespace sound = quarn::snail::audio::sound;
namespace music = quarn::snail::audio::music;

namespace
{
class Audio : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        snail::Application::instance();
        static bool initialized = false;
        if (!initialized)
        {
            sound::init();
            music::init();
            initialized = true;
        }
    }

    void SetUp() override
    {
        quarn_test::write_wav(dir / "short.wav", 50);
        quarn_test::write_wav(dir / "long.wav", 2000);
    }

    void TearDown() override
    {
        Mix_HaltChannel(-1);
        music::stop();
    }

    quarn_test::TempDir dir;
};
} // namespace

TEST_F(Audio, SeventeenChannels)
{
    EXPECT_EQ(Mix_AllocateChannels(-1), 17);
}

TEST_F(Audio, PlayCountsAndLoops)
{
    sound::load(7, dir / "long.wav");
    EXPECT_EQ(sound::play(7, 0), 0);
    EXPECT_FALSE(sound::is_playing(7));

    EXPECT_EQ(sound::play(7, 1), 7);
    EXPECT_TRUE(sound::is_playing(7));
    sound::stop(7);
    EXPECT_FALSE(sound::is_playing(7));

    sound::load(13, dir / "short.wav");
    EXPECT_EQ(sound::play(13, -1), 13);
    // A 50 ms sound still plays well after it would have ended once.
    SDL_Delay(300);
    EXPECT_TRUE(sound::is_playing(13));
    sound::stop(13);
    EXPECT_FALSE(sound::is_playing(13));

    sound::set_position(13, 90, 200);
    EXPECT_EQ(sound::play(13, 1), 13);
    SDL_Delay(400);
    EXPECT_FALSE(sound::is_playing(13));
}

TEST_F(Audio, VolumeBelongsToTheLoadedSound)
{
    EXPECT_EQ(sound::get_volume(9), 0);
    sound::set_volume(9, 40);
    EXPECT_EQ(sound::get_volume(9), 0);
    EXPECT_EQ(sound::play(9, 1), -1);

    sound::load(9, dir / "short.wav");
    EXPECT_EQ(sound::get_volume(9), MIX_MAX_VOLUME);
    sound::set_volume(9, 40);
    EXPECT_EQ(sound::get_volume(9), 40);

    // A second load frees the first sound; the new one has the default volume.
    sound::load(9, dir / "long.wav");
    EXPECT_EQ(sound::get_volume(9), MIX_MAX_VOLUME);
}

TEST_F(Audio, ASoundLoadedAgainIsAsNewAndAChangedFileIsReadAgain)
{
    sound::load(10, dir / "long.wav");
    sound::set_volume(10, 40);
    EXPECT_EQ(sound::play(10, 1), 10);
    // The same file again (not read again while it is unchanged): the
    // channel stops and the volume is the default, as for a sound read anew.
    sound::load(10, dir / "long.wav");
    EXPECT_FALSE(sound::is_playing(10));
    EXPECT_EQ(sound::get_volume(10), MIX_MAX_VOLUME);
    EXPECT_EQ(sound::play(10, 1), 10);

    // The file changed since: it is read again.
    {
        std::ofstream junk((dir / "long.wav").string());
        junk << "not a sound";
    }
    EXPECT_THROW(sound::load(10, dir / "long.wav"), snail::detail::SDLError);
    EXPECT_EQ(sound::get_volume(10), 0);
    quarn_test::write_wav(dir / "long.wav", 2000);
    sound::load(10, dir / "long.wav");
    EXPECT_EQ(sound::play(10, 1), 10);
}

TEST_F(Audio, BadSoundLeavesTheChannelEmpty)
{
    sound::load(8, dir / "short.wav");
    {
        std::ofstream junk((dir / "junk.wav").string());
        junk << "not a sound";
    }
    EXPECT_THROW(sound::load(8, dir / "junk.wav"), snail::detail::SDLError);
    EXPECT_EQ(sound::get_volume(8), 0);
    EXPECT_THROW(sound::load(8, dir / "missing.wav"), snail::detail::SDLError);
}

TEST_F(Audio, MusicLoadsPlaysAndStops)
{
    // Halting with nothing loaded only halts the stream.
    music::stop();
    EXPECT_FALSE(music::is_loaded());

    music::load(dir / "long.wav");
    music::set_volume(50);
    EXPECT_EQ(music::get_volume(), 50);
    music::play(-1);
    EXPECT_TRUE(Mix_PlayingMusic());
    music::stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(music::is_loaded());

    EXPECT_THROW(music::load(dir / "missing.ogg"), snail::detail::SDLError);
    EXPECT_FALSE(music::is_loaded());
    EXPECT_THROW(music::play(1), snail::detail::SDLError);
}

TEST_F(Audio, ATrackLoadedAgainStartsFromItsBeginningAndAChangedFileIsReadAgain)
{
    music::load(dir / "long.wav");
    music::play(1);
    SDL_Delay(300);
    ASSERT_GT(Mix_GetMusicPosition(nullptr), 0.1);
    // Another track in between, then the first again (kept while its file
    // is unchanged): it plays from its beginning, as one read anew.
    music::load(dir / "short.wav");
    EXPECT_FALSE(Mix_PlayingMusic());
    music::play(1);
    music::load(dir / "long.wav");
    EXPECT_FALSE(Mix_PlayingMusic());
    music::play(1);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_LT(Mix_GetMusicPosition(nullptr), 0.1);
    music::stop();
    EXPECT_FALSE(music::is_loaded());

    // The file changed since it was read: it is read again.
    {
        std::ofstream junk((dir / "long.wav").string());
        junk << "not a sound";
    }
    EXPECT_THROW(music::load(dir / "long.wav"), snail::detail::SDLError);
    EXPECT_FALSE(music::is_loaded());
    quarn_test::write_wav(dir / "long.wav", 2000);
    music::load(dir / "long.wav");
    music::play(1);
    EXPECT_TRUE(Mix_PlayingMusic());
}
