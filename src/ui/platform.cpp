/*
 * Routes the free functions bmes, await, timeGetTime and redraw to the platform in use. Live
 * scopes form a linked list from newest to oldest: platform() reads its head, a constructor pushes
 * there and a destructor unlinks.
 */
#include "ui/platform.hpp"

#include "ui/sdl_platform.hpp"

namespace quarn::ui
{

namespace
{

SdlPlatform the_sdl_platform;
// The newest scope alive; each scope links to the one made before it.
ScopedPlatform* newest_scope = nullptr;

} // namespace

Platform& platform()
{
    return newest_scope ? newest_scope->_platform : the_sdl_platform;
}

ScopedPlatform::ScopedPlatform(Platform& platform)
    : _platform(platform)
    , _older(newest_scope)
{
    newest_scope = this;
}

ScopedPlatform::~ScopedPlatform()
{
    if (newest_scope == this)
    {
        newest_scope = _older;
        return;
    }
    // Ended out of turn, this scope is not the head; the newer one pointing at it takes over its
    // _older, which would otherwise dangle.
    for (auto* scope = newest_scope; scope; scope = scope->_older)
    {
        if (scope->_older == this)
        {
            scope->_older = _older;
            return;
        }
    }
}

void bmes(const std::string& text, int x, int y, const snail::Color& color, const snail::Color& shadow)
{
    platform().text_with_outline(text, x, y, color, shadow);
}

} // namespace quarn::ui

namespace quarn
{

void await(int ms)
{
    ui::platform().await(ms);
}

std::uint32_t timeGetTime()
{
    return ui::platform().now();
}

void redraw()
{
    ui::platform().redraw();
}

} // namespace quarn
