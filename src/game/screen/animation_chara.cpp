/*
 * Shows effects on a single character: a sheet played over it, or the spray of its death with an
 * optional burst for the element. Both are plain functions that do not go through
 * AbstractAnimation::play(), so they check the wait and the sight themselves and update the screen
 * first. Each saves the area around the character in buffer 4, and every frame draws, redraws and
 * then puts that area back before waiting.
 */
#include <string>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/map/fov.hpp"
#include "game/state/variables.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/animation_internal.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

struct CharaAnimeSetting
{
    int frames;
    // Multiplies the configured wait: 20 ms at 3.5 becomes 70 ms a frame.
    double wait_factor;
    // Multiplied by the frame number, so 0.2 over 8 frames ends at 1.4.
    double rotation;
    // Null for an effect without sound.
    const char* sound;
};

CharaAnimeSetting chara_anime_setting(int type)
{
    switch (type)
    {
    case 8: return {5, 3.5, 0.0, "core.offer1"};
    case 10: return {8, 2.5, 0.2, "core.enc2"};
    case 11: return {5, 3.5, 0.0, "core.enc"};
    case 14: return {6, 3.5, 0.0, nullptr};
    default: return {5, 3.5, 0.0, nullptr};
    }
}

struct ElementBurst
{
    const char* sheet;
    // Added to the burst's top edge at Y - 32. The saved area starts at Y - 56, so -24 is the
    // lowest value whose picture is still fully restored.
    int offset;
};

// An element outside the table gets a null sheet, which animeblood() takes as no burst and a
// shorter wait.
ElementBurst chara_death_burst(int element)
{
    switch (element)
    {
    case 50: return {"anime20.bmp", -20};
    case 51: return {"anime19.bmp", -16};
    case 52: return {"anime18.bmp", -16};
    case 53: return {"anime21.bmp", -16};
    case 54: return {"anime23.bmp", -16};
    case 55: return {"anime27.bmp", -16};
    case 56: return {"anime22.bmp", -24};
    case 57: return {"anime24.bmp", -16};
    case 58: return {"anime26.bmp", -16};
    case 59: return {"anime25.bmp", -16};
    case 63: return {"anime27.bmp", -16};
    default: return {nullptr, 0};
    }
}

} // namespace

void animeload(int type, const Character& chara)
{
    using namespace animation_detail;
    if (mode != 0 || wait_ms() == 0 || !is_in_fov(chara))
        return;
    screenupdate = -1;
    update_screen();
    load_sheet("anime" + std::to_string(type) + ".bmp");
    const int X = cell_left(chara.position.x);
    const int Y = cell_top(chara.position.y);
    cv().gsel(4);
    cv().gmode(0, 255);
    cv().gcopy(0, X - 24, Y - 40, 96, 96, 0, 0);
    cv().gsel(0);
    cv().gmode(2, 255);
    const auto setting = chara_anime_setting(type);
    const int wait = static_cast<int>(wait_ms() * setting.wait_factor);
    if (setting.sound)
        snd(setting.sound);
    for (int k = 0; k < setting.frames; ++k)
    {
        cv().gmode(2, 255);
        // The picture is centred on (X + 24, Y + 8), so unturned it covers exactly the 96 by 96
        // square saved from (X - 24, Y - 40).
        cv().grotate(7, 96 * k, 0, 96, 96, X + 24, Y + 8, k * setting.rotation);
        cv().gmode(0, 255);
        cv().redraw();
        cv().gcopy(4, 0, 0, 96, 96, X - 24, Y - 40);
        cv().await(wait);
    }
    cv().gmode(2, 255);
}

void animeblood(const Character& chara, int type, int element)
{
    using namespace animation_detail;
    if (wait_ms() == 0 || !is_in_fov(chara))
        return;
    screenupdate = -1;
    update_screen();
    // Any other type prepares no chip, and the drops then use whatever the scratch cell holds.
    if (type == 1)
        cv().prepare_item_image(18, 0);
    else if (type == 0)
        cv().prepare_item_image(16, 0);
    const int T = inf_tiles;
    const int X = cell_left(chara.position.x);
    const int Y = cell_top(chara.position.y);
    cv().gsel(4);
    cv().gmode(0, 255);
    cv().gcopy(0, X - 48, Y - 56, 144, 160, 0, 0);
    cv().gsel(7);
    const auto burst = chara_death_burst(element);
    if (burst.sheet)
        cv().picload_resized(burst.sheet);
    cv().gmode(2, 255);
    cv().gsel(0);

    int ox[20];
    int oy[20];
    for (int i = 0; i < 20; ++i)
    {
        ox[i] = rnd(48) - 24;
        oy[i] = rnd(16);
    }
    const int wait = static_cast<int>(wait_ms() * (burst.sheet ? 2.75 : 1.75));
    for (int f = 0; f < 6; ++f)
    {
        cv().gmode(2, 255);
        if (burst.sheet)
            cv().gcopy(7, 96 * f, 0, 96, 96, X - 24, Y - 32 + burst.offset);
        // Goes from 24 down to 4 in the last frame, so it never reaches 0.
        const int size = 24 - 4 * f;
        for (int i = 0; i < 20; ++i)
        {
            const int a = i % 2 == 0 ? 2 : 1;
            // Unlike the cell kinds, drops lean right from 3 on.
            const int dir = ox[i] >= 3 ? 1 : ox[i] <= -4 ? -1 : 0;
            // Even drops move 4 pixels a frame and odd ones 2, and the fall is 2 * f * f. The
            // lowest, in frame 5, is at Y - 12 + 19 + 15 + 50 = Y + 72, inside the saved area that
            // ends at Y + 104.
            cv().grotate_stretched(1, 0, 960, T, T, X + 24 + ox[i] + dir * a * 2 * f,
                                   Y - 12 + i + oy[i] + 2 * f * f, size, size, 0.2 * i);
        }
        cv().gmode(0, 255);
        cv().redraw();
        cv().gcopy(4, 0, 0, 144, 160, X - 48, Y - 56);
        cv().await(wait);
    }
    cv().gmode(2, 255);
}

} // namespace quarn
