#include "media/audio.hpp"

#include <boost/filesystem/path.hpp>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "media/application.hpp"
#include "media/sdl_error.hpp"

namespace quarn::snail::audio
{
namespace
{
std::vector<Mix_Chunk*> chunks;
Mix_Music* played_music = nullptr;

Mix_Chunk* chunk_of(int channel)
{
    if (channel < 0 || static_cast<std::size_t>(channel) >= chunks.size())
        return nullptr;
    return chunks[static_cast<std::size_t>(channel)];
}

void free_music()
{
    if (played_music)
    {
        Mix_FreeMusic(played_music);
        played_music = nullptr;
    }
}
} // namespace

namespace sound
{
void init()
{
    Mix_AllocateChannels(channel_count);
    chunks.assign(channel_count, nullptr);
    Application::instance().register_finalizer([] {
        for (auto& chunk : chunks)
        {
            if (chunk)
            {
                Mix_FreeChunk(chunk);
                chunk = nullptr;
            }
        }
    });
}

void load(int channel, const boost::filesystem::path& path)
{
    auto& slot = chunks.at(static_cast<std::size_t>(channel));
    if (slot)
    {
        Mix_FreeChunk(slot);
        slot = nullptr;
    }
    SDL_RWops* file = detail::enforce_sdl_internal(SDL_RWFromFile(path.string().c_str(), "rb"));
    // The stream is closed here: the mixer leaves it open when it cannot
    // tell the format.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    slot = detail::enforce_mixer_internal(chunk);
}

int play(int channel, int times)
{
    if (times == 0)
        return 0;
    Mix_Chunk* chunk = chunk_of(channel);
    if (!chunk)
        return -1;
    const int loops = times == -1 ? -1 : times - 1;
    return Mix_PlayChannelTimed(channel, chunk, loops, -1);
}

void stop(int channel)
{
    Mix_HaltChannel(channel);
}

int get_volume(int channel)
{
    Mix_Chunk* chunk = chunk_of(channel);
    return chunk ? Mix_VolumeChunk(chunk, -1) : 0;
}

void set_volume(int channel, int volume)
{
    if (Mix_Chunk* chunk = chunk_of(channel))
        Mix_VolumeChunk(chunk, volume);
}

void set_position(int channel, std::int16_t angle, std::uint8_t distance)
{
    Mix_SetPosition(channel, angle, distance);
}

bool is_playing(int channel)
{
    return Mix_Playing(channel) != 0;
}
} // namespace sound

namespace music
{
void init()
{
    Application::instance().register_finalizer([] { free_music(); });
}

void load(const boost::filesystem::path& path)
{
    free_music();
    played_music = detail::enforce_mixer_internal(Mix_LoadMUS(path.string().c_str()));
}

void play(int times)
{
    if (!played_music)
    {
        SDL_SetError("No music is loaded");
        detail::throw_sdl_error();
    }
    detail::enforce_mixer(Mix_PlayMusic(played_music, times));
}

void stop()
{
    Mix_HaltMusic();
    free_music();
}

int get_volume()
{
    return Mix_VolumeMusic(-1);
}

void set_volume(int volume)
{
    Mix_VolumeMusic(volume);
}

bool is_loaded()
{
    return played_music != nullptr;
}
} // namespace music
} // namespace quarn::snail::audio
