#include "media/audio.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include <SDL.h>
#include <SDL_mixer.h>

#include "app/fileutil.hpp"
#include "media/application.hpp"
#include "media/sdl_error.hpp"

namespace quarn::snail::audio
{
namespace
{
std::vector<Mix_Chunk*> chunks;
Mix_Music* played_music = nullptr;

// The file each channel's sound was read from, as it stood then: a sound
// played again on its channel is not read and decoded again while its file
// is unchanged.
struct ChunkSource
{
    std::string path;
    fileutil::FileFacts facts;

    friend bool operator==(const ChunkSource&, const ChunkSource&) = default;
};
std::vector<ChunkSource> chunk_sources;

ChunkSource source_of(const boost::filesystem::path& path)
{
    const auto facts = fileutil::file_facts(path);
    if (!facts)
        return {};
    return {path.string(), *facts};
}

Mix_Chunk* chunk_of(int channel)
{
    if (channel < 0 || static_cast<std::size_t>(channel) >= chunks.size())
        return nullptr;
    return chunks[static_cast<std::size_t>(channel)];
}

// The last few tracks read, each with its file as it stood then: going back
// and forth between two maps' tracks does not open and set up the track's
// decoder again while its file is unchanged. A track played again starts
// from its beginning, as one read anew.
struct KeptMusic
{
    Mix_Music* music = nullptr;
    ChunkSource source;
};
constexpr std::size_t music_kept_most = 3;
std::vector<KeptMusic> kept_music;

bool is_kept(const Mix_Music* music)
{
    return std::any_of(kept_music.begin(), kept_music.end(), [&](const KeptMusic& kept) { return kept.music == music; });
}

void free_music()
{
    if (!played_music)
        return;
    Mix_HaltMusic();
    if (!is_kept(played_music))
        Mix_FreeMusic(played_music);
    played_music = nullptr;
}

void free_kept_music()
{
    free_music();
    for (auto& kept : kept_music)
        Mix_FreeMusic(kept.music);
    kept_music.clear();
}
} // namespace

namespace sound
{
void init()
{
    Mix_AllocateChannels(channel_count);
    chunks.assign(channel_count, nullptr);
    chunk_sources.assign(channel_count, ChunkSource{});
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
    auto& loaded_from = chunk_sources.at(static_cast<std::size_t>(channel));
    const auto source = source_of(path);
    if (slot && !source.path.empty() && source == loaded_from)
    {
        // As a sound read anew: stopped, at the full volume.
        Mix_HaltChannel(channel);
        Mix_VolumeChunk(slot, MIX_MAX_VOLUME);
        return;
    }
    loaded_from = ChunkSource{};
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
    loaded_from = source;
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
    Application::instance().register_finalizer([] { free_kept_music(); });
}

void load(const boost::filesystem::path& path)
{
    free_music();
    const auto source = source_of(path);
    const auto same = std::find_if(kept_music.begin(), kept_music.end(), [&](const KeptMusic& kept) {
        return !source.path.empty() && kept.source == source;
    });
    if (same != kept_music.end())
    {
        // The track read last comes last.
        std::rotate(same, same + 1, kept_music.end());
        played_music = kept_music.back().music;
        return;
    }
    Mix_Music* music = detail::enforce_mixer_internal(Mix_LoadMUS(path.string().c_str()));
    played_music = music;
    // Not kept, so read anew every time as before: a file that cannot be
    // looked at again, and a MIDI track, whose synthesizer takes a few
    // megabytes; either is freed when the next track is read.
    if (source.path.empty() || Mix_GetMusicType(music) == MUS_MID)
        return;
    // Another track read from the same path is stale now.
    const auto stale = std::find_if(kept_music.begin(), kept_music.end(), [&](const KeptMusic& kept) {
        return kept.source.path == source.path;
    });
    if (stale != kept_music.end())
    {
        Mix_FreeMusic(stale->music);
        kept_music.erase(stale);
    }
    kept_music.push_back({music, source});
    while (kept_music.size() > music_kept_most)
    {
        Mix_FreeMusic(kept_music.front().music);
        kept_music.erase(kept_music.begin());
    }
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
