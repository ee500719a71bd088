// The floor of start-up: the least that a program of this kind pays to come
// up. It opens a window and renderer of the game's window size, presents one
// frame with one picture blended onto it (a game's first screen is a
// picture, and the renderer's first textured, blended draw is what makes the
// graphics driver build its shaders), starts a Lua state, runs one chunk and
// exits. ./scripts/bench
// startup times the game program's start-up against it, as whole processes.

#include <cstdio>

#include <SDL.h>
#include <lua.hpp>

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "Error: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(
        "Quarn vantor start-up floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600, SDL_WINDOW_SHOWN);
    if (!window)
    {
        std::fprintf(stderr, "Error: %s\n", SDL_GetError());
        return 1;
    }
    // The same kind of renderer as the game's: accelerated where there is
    // one, else the software renderer.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        std::fprintf(stderr, "Error: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    if (!picture)
    {
        std::fprintf(stderr, "Error: %s\n", SDL_GetError());
        return 1;
    }
    static Uint32 pixels[64 * 64];
    for (int i = 0; i < 64 * 64; ++i)
        pixels[i] = 0x80000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    SDL_UpdateTexture(picture, nullptr, pixels, 64 * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    const SDL_Rect where{368, 268, 64, 64};
    SDL_RenderCopy(renderer, picture, nullptr, &where);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(picture);

    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    const int status = luaL_dostring(lua, "local t = {} for i = 1, 100 do t[i] = i * i end return #t");
    lua_close(lua);

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status == LUA_OK ? 0 : 1;
}
