/*
 * Animates the weather by one step per call, so the call rate sets its speed. Each effect keeps
 * its particles in a static list between calls; a particle that ends is set to (0, 0), gets a new
 * place on the next call and is drawn on the one after. The drifting effects compare the weather
 * with weatherbk, which is read but not updated here.
 */
#include <vector>

#include "app/random.hpp"
#include "ui/draw_asset.hpp"
#include "game/map/map_data.hpp"
#include "app/position.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"
#include "game/screen/map_view.hpp"

namespace quarn
{

namespace
{

// The particles of one effect, sized once on its first frame; (0, 0) is a
// dead particle.
std::vector<Position>& sized(std::vector<Position>& list, int count)
{
    // A filled list is never resized, even if the window changes later.
    if (list.empty() && count > 0)
    {
        list.assign(static_cast<std::size_t>(count), Position{0, 0});
    }
    return list;
}

int particle_count()
{
    // A window of 800 by 600 gives 137 particles; the snow's divisor of 1750 gives 274.
    return windoww * windowh / 3500;
}

bool dead(const Position& p)
{
    return p.x == 0 && p.y == 0;
}

// Etherwind rises and snow falls, both drifting sideways; a particle of an
// effect that was not the last drawn weather is drawn once more and then
// respawned.
void render_drift(int weather, bool rising)
{
    static std::vector<Position> etherwind;
    static std::vector<Position> snow;
    auto& list = rising ? sized(etherwind, particle_count())
                        : sized(snow, windoww * windowh / 1750);
    const bool resumed = weatherbk == weather;
    const int column = rising ? 2 : 0;
    const int alpha_every = rising ? 20 : 30;
    for (std::size_t n = 0; n < list.size(); ++n)
    {
        const int i = static_cast<int>(n);
        auto& p = list[n];
        // This runs before the dead check because the mode holds for the particles that follow:
        // etherwind particles 20 to 39 use alpha 120 even when particle 20 is dead.
        if (i % alpha_every == 0)
        {
            gmode(2, i % 150 + 100);
        }
        const auto respawn = [&] {
            p.x = rnd(windoww);
            p.y = rising ? windowh - inf_verh - 8 - rnd(100) : -rnd(windowh / 2);
        };
        if (dead(p))
        {
            respawn();
            continue;
        }
        draw_indexed_region("weather_particle", p.x, p.y, p.x % 2 + column, i % 6, 1, 1);
        if (!resumed)
        {
            respawn();
            continue;
        }
        p.x += rnd(3) - 1;
        if (rising)
        {
            p.y -= i % 5 + rnd(2);
            if (p.y < 0)
                p = {0, 0};
        }
        else
        {
            p.y += i % 5 + rnd(2);
            if (p.y > windowh - 10 - inf_verh || rnd(500) == 0)
                p = {0, 0};
        }
    }
}

// Rain and hard rain: short slanted lines that move every frame.
void render_rain(bool hard)
{
    static std::vector<Position> rain;
    static std::vector<Position> hard_rain;
    const int n = particle_count();
    auto& list = sized(hard ? hard_rain : rain, 2 * n);
    // The count follows the current window but the list keeps its first size, so the smaller of
    // the two keeps the index in range.
    const auto count = std::min(list.size(), static_cast<std::size_t>(map_data.type == 1 ? 2 * n : n));
    // The margins are one more than the longest line's drop, 8 for hard rain and 3 for rain, so a
    // drop that passes this limit ends before its line could cross windowh - inf_verh.
    const int bottom = windowh - (hard ? 9 : 4) - inf_verh;
    for (std::size_t k = 0; k < count; ++k)
    {
        const int i = static_cast<int>(k);
        auto& p = list[k];
        if (dead(p))
        {
            p.x = rnd(windoww);
            p.y = rnd(windowh - inf_verh) - 6;
            continue;
        }
        // One random number shifts all three channels, keeping the blue tint; at 99 the blue is
        // 249, which still fits in eight bits.
        const int c = rnd(100);
        const snail::Color color{
            static_cast<std::uint8_t>(c + 70),
            static_cast<std::uint8_t>(c + 100),
            static_cast<std::uint8_t>(c + 150),
            255};
        if (hard)
        {
            line(p.x, p.y, p.x + i % 2 + 1, p.y + i % 5 + 4, color);
            p.x += 1;
            p.y += i % 8 + 24;
        }
        else
        {
            line(p.x, p.y, p.x + i % 2 + 1, p.y + i % 3 + 1, color);
            p.x += 2;
            p.y += i % 8 + 16;
        }
        if (p.y > bottom)
        {
            p = {0, 0};
        }
    }
}

} // namespace



void render_weather_effect(int weather)
{
    switch (weather)
    {
    case 1: render_drift(weather, true); break;
    case 2: render_drift(weather, false); break;
    case 3: render_rain(false); break;
    case 4: render_rain(true); break;
    default: break;
    }
}

} // namespace quarn
