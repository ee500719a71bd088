#pragma once

#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace quarn::snail
{
// An open TrueType font of one size and style. Copies share the open font,
// which is closed when the last copy goes.
class Font
{
public:
    // SDL_ttf's style bits; the game combines them (6 is italic underline).
    enum Style : int
    {
        normal = 0,
        bold = 1,
        italic = 2,
        underline = 4,
        strikethrough = 8,
    };

    // No open font.
    Font() = default;

    Font(const std::string& path, int size, int style);

    virtual ~Font() = default;

    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    Font(Font&&) = default;
    Font& operator=(Font&&) = default;

    const std::string& path() const
    {
        return _path;
    }
    int size() const
    {
        return _size;
    }
    int style() const
    {
        return _style;
    }

    bool is_open() const
    {
        return static_cast<bool>(_ptr);
    }

    TTF_Font* ptr() const
    {
        return _ptr.get();
    }

private:
    std::string _path;
    int _size = 0;
    int _style = normal;
    std::shared_ptr<TTF_Font> _ptr;
};
} // namespace quarn::snail
