#include "media/surface.hpp"

#include <boost/filesystem/path.hpp>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <list>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include <SDL.h>
#include <SDL_image.h>

#include "app/fileutil.hpp"
#include "media/sdl_error.hpp"

namespace quarn::snail
{
Surface::Surface(const boost::filesystem::path& path, std::optional<Color> key, std::optional<Format> format)
    : _ptr(IMG_Load(path.string().c_str()), SDL_FreeSurface)
{
    if (!_ptr)
    {
        // Named here, so that a missing or broken picture says which file.
        throw detail::SDLError{"Cannot read the picture file " + path.string() + ": " + SDL_GetError()};
    }
    if (key)
    {
        detail::enforce_sdl(SDL_SetColorKey(_ptr.get(), SDL_TRUE, SDL_MapRGB(_ptr->format, key->r, key->g, key->b)));
    }
    if (format)
    {
        _ptr.reset(detail::enforce_sdl_internal(SDL_ConvertSurfaceFormat(_ptr.get(), *format, 0)), SDL_FreeSurface);
    }
}

Surface::Surface(SDL_Surface* surface)
    : _ptr(surface, SDL_FreeSurface)
{
}

int Surface::width() const
{
    return _ptr->w;
}

int Surface::height() const
{
    return _ptr->h;
}

namespace
{
std::uint32_t surface_le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t surface_be32(const unsigned char* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
        (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// The size in a BMP or PNG header; nothing for another kind of file or a
// header that does not make sense, which is then read whole.
std::optional<std::pair<int, int>> size_from_picture_header(const unsigned char* h, std::size_t n)
{
    constexpr int largest = 1 << 16;
    const auto sane = [](long long w, long long h) { return w > 0 && h > 0 && w <= largest && h <= largest; };
    if (n >= 26 && h[0] == 'B' && h[1] == 'M')
    {
        const auto info_size = surface_le32(h + 14);
        long long w = 0;
        long long ht = 0;
        if (info_size == 12)
        {
            w = static_cast<std::int16_t>(h[18] | (h[19] << 8));
            ht = static_cast<std::int16_t>(h[20] | (h[21] << 8));
        }
        else if (info_size >= 40)
        {
            w = static_cast<std::int32_t>(surface_le32(h + 18));
            ht = static_cast<std::int32_t>(surface_le32(h + 22));
        }
        // A negative height is a picture stored top row first.
        if (ht < 0)
            ht = -ht;
        if (sane(w, ht))
            return std::pair{static_cast<int>(w), static_cast<int>(ht)};
        return std::nullopt;
    }
    static constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::equal(png_signature, png_signature + 8, h) && std::equal(h + 12, h + 16, "IHDR"))
    {
        const long long w = surface_be32(h + 16);
        const long long ht = surface_be32(h + 20);
        if (sane(w, ht))
            return std::pair{static_cast<int>(w), static_cast<int>(ht)};
    }
    return std::nullopt;
}
} // namespace

std::pair<int, int> read_picture_size(const boost::filesystem::path& path)
{
    std::ifstream in{path.string(), std::ios::binary};
    unsigned char header[32] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto n = static_cast<std::size_t>(in.gcount());
    if (const auto size = size_from_picture_header(header, n))
        return *size;
    const Surface whole{path};
    return {whole.width(), whole.height()};
}

namespace
{
// A picture in the form that the game's own pictures take: a BMP of 24
// bits a pixel, uncompressed, with the plain 40-byte header, read straight
// into ARGB8888 pixels. The key colour's pixels keep their colour with alpha
// 0, the others are opaque, as SDL's conversion of a keyed picture leaves
// them. Nothing for any other kind of file (which SDL_image reads), nor for
// a file that ends before its pixels do.
SDL_Surface* read_plain_bmp(const boost::filesystem::path& path, std::optional<Color> key)
{
    std::ifstream in{path.string(), std::ios::binary};
    unsigned char h[54] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return nullptr;
    if (h[0] != 'B' || h[1] != 'M' || surface_le32(h + 14) != 40)
        return nullptr;
    const auto offset = surface_le32(h + 10);
    const auto width = static_cast<std::int32_t>(surface_le32(h + 18));
    const auto signed_height = static_cast<std::int32_t>(surface_le32(h + 22));
    const int planes = h[26] | (h[27] << 8);
    const int bits = h[28] | (h[29] << 8);
    const auto compression = surface_le32(h + 30);
    constexpr std::int32_t largest = 1 << 16;
    if (planes != 1 || bits != 24 || compression != 0 || width <= 0 || width > largest || signed_height == 0 ||
        signed_height < -largest || signed_height > largest || offset < sizeof h)
    {
        return nullptr;
    }
    const int height = signed_height < 0 ? -signed_height : signed_height;
    const bool bottom_up = signed_height > 0;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    if (!in.seekg(offset))
        return nullptr;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    const std::uint32_t key_rgb = key ? (std::uint32_t{key->r} << 16) | (std::uint32_t{key->g} << 8) | key->b : 0;
    std::unique_ptr<unsigned char[]> row{new unsigned char[stride]};
    for (int y = 0; y < height; ++y)
    {
        if (!in.read(reinterpret_cast<char*>(row.get()), static_cast<std::streamsize>(stride)))
        {
            SDL_FreeSurface(surface);
            return nullptr;
        }
        auto* out = reinterpret_cast<std::uint32_t*>(
            static_cast<unsigned char*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(bottom_up ? height - 1 - y : y) * surface->pitch);
        const unsigned char* bgr = row.get();
        for (int x = 0; x < width; ++x, bgr += 3)
        {
            const std::uint32_t rgb =
                (std::uint32_t{bgr[2]} << 16) | (std::uint32_t{bgr[1]} << 8) | std::uint32_t{bgr[0]};
            out[x] = key && rgb == key_rgb ? rgb : 0xFF000000u | rgb;
        }
    }
    return surface;
}
} // namespace

namespace
{
using Stamp = fileutil::FileFacts;

// The pictures read last, kept decoded: entering a map reads the same map
// sheet and interface pictures again. A file is known by its path, its key
// colour, its size and its time of last change, so a file changed on disk
// is read again. A picture is kept from its second reading on: the many
// read only once, at start-up, into a buffer that keeps them anyway, would
// otherwise be held twice. The least recently read go first once the kept
// pixels pass the budget.
class DecodedPictures
{
public:
    std::optional<Surface> find(const std::string& path, std::optional<Color> key, const Stamp& stamp)
    {
        for (auto it = _kept.begin(); it != _kept.end(); ++it)
        {
            if (it->path == path && it->key == key && it->stamp == stamp)
            {
                _kept.splice(_kept.begin(), _kept, it);
                return _kept.front().pixels;
            }
        }
        return std::nullopt;
    }

    void keep(const std::string& path, std::optional<Color> key, const Stamp& stamp, const Surface& pixels)
    {
        const auto bytes = static_cast<std::size_t>(pixels.ptr()->pitch) * static_cast<std::size_t>(pixels.height());
        if (bytes > budget)
            return;
        if (_read_once.insert(path).second)
            return;
        _kept.remove_if([&](const Entry& e) { return e.path == path && e.key == key; });
        _kept.push_front({path, key, stamp, pixels, bytes});
        std::size_t total = 0;
        for (const auto& e : _kept)
            total += e.bytes;
        while (total > budget)
        {
            total -= _kept.back().bytes;
            _kept.pop_back();
        }
    }

private:
    // Three map sheets and the interface pictures.
    static constexpr std::size_t budget = 40 * 1024 * 1024;

    struct Entry
    {
        std::string path;
        std::optional<Color> key;
        Stamp stamp;
        Surface pixels;
        std::size_t bytes;
    };
    std::list<Entry> _kept;
    // The files read so far (by path alone).
    std::unordered_set<std::string> _read_once;
};

DecodedPictures& decoded_pictures()
{
    static DecodedPictures pictures;
    return pictures;
}
} // namespace

Surface read_texture_pixels(const boost::filesystem::path& path, std::optional<Color> key)
{
    const auto stamp = fileutil::file_facts(path);
    const auto name = path.string();
    if (stamp)
    {
        if (auto kept = decoded_pictures().find(name, key, *stamp))
            return *kept;
    }
    SDL_Surface* plain = read_plain_bmp(path, key);
    Surface pixels = plain ? Surface{plain} : Surface{path, key, SDL_PIXELFORMAT_ARGB8888};
    if (stamp)
        decoded_pictures().keep(name, key, *stamp, pixels);
    return pixels;
}

std::optional<Surface> cleared_where_transparent(const Surface& pixels)
{
    const SDL_Surface* in = pixels.ptr();
    if (!in || in->format->format != SDL_PIXELFORMAT_ARGB8888)
        return std::nullopt;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, in->w, in->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return std::nullopt;
    Surface cleared{out};
    bool two_kinds = true;
    for (int y = 0; y < in->h; ++y)
    {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(in->pixels) + static_cast<std::ptrdiff_t>(y) * in->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(
            static_cast<unsigned char*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < in->w; ++x)
        {
            two_kinds &= opaque_or_clear(from[x]);
            to[x] = (from[x] >> 24) == 0 ? 0 : from[x];
        }
    }
    if (!two_kinds)
        return std::nullopt;
    return cleared;
}

void Surface::save(const boost::filesystem::path& path) const
{
    const std::string extension = path.extension().string();
    const std::string file = path.string();
    if (extension.empty())
    {
        throw std::runtime_error("File extension is required to determine image file format.");
    }
    if (extension == ".bmp" || extension == ".BMP")
    {
        detail::enforce_sdl(SDL_SaveBMP_RW(_ptr.get(), SDL_RWFromFile(file.c_str(), "wb"), 1));
    }
    else if (extension == ".png" || extension == ".PNG")
    {
        detail::enforce_img(IMG_SavePNG(_ptr.get(), file.c_str()));
    }
    else if (extension == ".jpg" || extension == ".JPG" || extension == ".jpeg" || extension == ".JPEG")
    {
        detail::enforce_img(IMG_SaveJPG(_ptr.get(), file.c_str(), 80));
    }
    else
    {
        throw std::runtime_error("Unknown image file format: " + extension);
    }
}
} // namespace quarn::snail
