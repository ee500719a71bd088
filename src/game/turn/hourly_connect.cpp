// Where the hourly tick and the weather meet the map view, the sounds, the
// items, the ranks, the quests, the help and the map's properties.

#include "game/audio/audio.hpp"
#include "game/chara/chara_seams.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/food.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/quest/adventurers.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/weather/weather.hpp"
#include "game/world/world.hpp"

namespace quarn
{

void connect_hourly_tick()
{
    auto& steps = hourly_steps();
    steps.sound_play_environmental = [] { sound_play_environmental(); };
    steps.draw_prepare_map_chips = [] { draw_prepare_map_chips(); };
    steps.adventurer_update = [] { adventurer_update(); };
    steps.foods_get_rotten = [] { foods_get_rotten(); };
    steps.maybe_show_ex_help = [](int topic) {
        if (const auto& help = chara_seams::maybe_show_ex_help())
            help(topic);
    };
    steps.modrank = [](int id, std::int64_t amount, int cap) { modrank(id, amount, cap); };
    steps.play_sound = [](const char* id) { snd(id); };
    steps.quest_update_journal_msg = [] { quest_update_journal_msg(); };
    steps.update_screen = [] {
        if (const auto& f = seams::update_screen())
            f();
    };
    steps.map_prevents_random_events = [] { return map_prevents_random_events(); };
    steps.current_area_id = [] { return area_data.current().id; };

}

} // namespace quarn
