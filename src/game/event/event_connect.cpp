// Where the events join the game: the deferred events by id, and the bomb's
// animation.

#include <algorithm>

#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/event/event_window.hpp"
#include "game/event/events.hpp"
#include "game/event/random_event.hpp"
#include "app/position.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/world/world.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/platform.hpp"

namespace quarn
{

// Offers the event to one group after another. The chain stops at the first group that returns
// true, so a handler must return true for its own ids even if it had nothing to do. An id that no
// group knows is dropped without a message.
void run_deferred_event(int id, int param1, int param2)
{
    if (id == DeferredEventId::initialize_economy)
    {
        initialize_economy_event();
        return;
    }
    run_story_event(id, param1, param2) || run_quest_event(id) || run_home_event(id) ||
        run_disaster_event(id, param1, param2) || run_quest_deferred_event(id, param1, param2);
}



void play_bomb_explosion()
{
    const int w = windoww;
    const int h = windowh;
    gsel(7);
    picload(filesystem::dirs::graphic() / "bg22.bmp", 0, 0, true);
    gsel(4);
    gmode(0, 255);
    // The background is stretched into buffer 4 now because buffer 7 is loaded with the animation
    // sheet right after. The copy is slightly larger than the window and centred on it.
    gcopy_c(7, 0, 0, 640, 480, w / 2 - 1, h / 2 - 1, w + 4, h + 4);
    gsel(7);
    picload(filesystem::dirs::graphic() / "anime9.bmp", 0, 0, true);
    gsel(0);
    const int bx = w / 2;
    const int by = (h - inf_verh) / 2;
    int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    for (int m = 0; m < 40; ++m)
    {
        if (m == 14)
            snd("core.atk_fire");
        int shake_x = 0, shake_y = 0;
        if (m >= 16)
        {
            // From frame 16 on, the background is copied from a source offset of -4 to 5 pixels on
            // each axis, which shakes the picture.
            shake_x = 5 - rnd(10);
            shake_y = 5 - rnd(10);
        }
        gmode(0, 255);
        gcopy(4, 0, 0, w, h, shake_x, shake_y);

        // Grows to 9 by frame 8, then falls by one each frame. It reaches 0 at frame 17, where the
        // clamped size is 0 and this layer disappears.
        c0 += m < 9 ? 1 : -1;
        gmode(2, std::clamp(255 - c0 * 5, 0, 255));
        gcopy_c(7, ((m / 2) % 2) * 192, 408, 192, 48, bx, by, std::clamp(c0 * 32, 0, 192),
                std::clamp(c0 * 8, 0, 48));

        // Picks the sprite cell: two cells alternate every second frame up to frame 11, frames 12
        // to 14 show cells 0, 1 and 2, and from frame 15 the index moves on by one per frame.
        if (m <= 11)
            c1 = (m / 2) % 2;
        else if (m <= 14)
            c1 = m % 3;
        else
            ++c1;
        gmode(2, 255);
        gcopy_c(7, c1 * 96, 288, 96, 48, bx, by - std::min(m * 3 / 2, 18) - 16, std::min(m * 12, 144),
                std::min(m * 6, 72));

        // These counters start late, so the layers sized by them have no extent during the first
        // five frames. Both reach 35 in the last frame.
        if (m >= 5)
        {
            ++c2;
            ++c3;
        }
        gmode(2, std::clamp(c2 * 6, 0, 100));
        gcopy_c(7, 0, 0, 96, 96, bx, by - std::clamp(c2 * 2, 0, 40), std::clamp(c2 * 8, 0, 240),
                std::clamp(c2 * 5, 0, 96));
        const int s = std::clamp(c3 * 10, 0, 96);
        gmode(2, std::clamp(c3 * 10, 0, 255));
        gcopy_c(7, 96, 0, 96, 96, bx, by - 6 - std::clamp(c3 * 2, 0, 160), s, s);
        gmode(2, std::clamp(c3 * 5, 0, 100));
        gcopy_c(7, (m & 4) != 0 ? 192 : 0, 96, 192, 80, bx, by - 4, std::clamp(c2 * 8, 0, 400),
                std::clamp(c2, 0, 48));
        gmode(2, std::clamp(c3 * 10, 0, 255));
        gcopy_c(7, ((m / 3) % 2) * 192, 192, 96, 96, bx, by - 48 - std::clamp(c3 * 2, 0, 148), 192, 96);
        redraw();
        // The configured wait is stretched by 3.5 per frame: a setting of 20 gives 70.
        await(static_cast<int>(g_config.anime_wait * 3.5));
    }
    // The frames have painted over the whole screen, so the blend mode is put back and the screen
    // is composed again.
    gmode(2, 255);
    update_entire_screen();
}



void play_bomb_animation(int x, int y)
{
    play_bomb_explosion();
    BallAnimation{Position{x, y}, 31, 1, 59}.play();
    update_screen();
}

} // namespace quarn
