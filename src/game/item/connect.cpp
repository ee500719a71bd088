#include "game/audio/audio.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/item/item_ops.hpp"
#include "text/message.hpp"
#include "text/random_title.hpp"
#include "ui/prompt.hpp"
#include "game/chara/chara_seams.hpp"
#include "game/chara/equipment.hpp"
#include "game/item/inventory.hpp"
#include "game/item/items.hpp"
#include "game/item/item_seams.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/seams.hpp"

namespace quarn
{

void connect_item_seams()
{
    mapgen::seams::create_ground_item() = [](int id, int x, int y, int count) {
        flt();
        return itemcreate_map_inv(id, x, y, count);
    };
    // A floor's random items keep the filter the floor has set (its level
    // and the dungeon's categories).
    mapgen::seams::create_filtered_item() = [](int id, int x, int y) {
        return itemcreate_map_inv(id, x, y, 0);
    };

    chara_seams::create_player_item() = [](int id, int number) {
        flt();
        if (auto item = itemcreate_player_inv(id, 0))
        {
            item.unwrap()->set_number(number);
        }
    };

    item_seams::message() = [](const std::string& text, int color, bool no_repeat) {
        auto& window = Message::instance();
        if (color != 0)
            window.txtef(static_cast<ColorIndex>(color));
        if (no_repeat)
            window.no_repeat = true;
        txt(text);
    };
    chara_seams::supply_initial_equipments() = [](Character& c) {
        supply_initial_equipments(c);
    };

    item_seams::play_sound() = [](const std::string& id) { snd(id); };
    item_seams::random_weapon_title() = [] { return random_title(RandomTitleType::weapon); };
}

} // namespace quarn
