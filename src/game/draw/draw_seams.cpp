#include "game/draw/draw_seams.hpp"

#include "database/item_db.hpp"
#include "game/item/item.hpp"

namespace quarn::seams
{

std::function<MapHeader()>& map_header()
{
    static std::function<MapHeader()> f = [] { return MapHeader{}; };
    return f;
}

std::function<AreaRecord(int)>& area_record()
{
    static std::function<AreaRecord(int)> f = [](int) { return AreaRecord{}; };
    return f;
}

std::function<void(int)>& map_tileset()
{
    static std::function<void(int)> f;
    return f;
}

std::function<void()>& initialize_mef()
{
    static std::function<void()> f;
    return f;
}

int equipment_location_of_category(int category)
{
    switch (category)
    {
    case 10000:
    case 14000: return 5;
    case 12000: return 1;
    case 16000: return 4;
    case 18000: return 9;
    case 19000: return 8;
    case 20000: return 3;
    case 22000: return 7;
    case 24000: return 10;
    case 25000: return 11;
    case 32000: return 6;
    case 34000: return 2;
    default: return 0;
    }
}

std::function<int(const Item&)>& equipment_location()
{
    static std::function<int(const Item&)> f = [](const Item& item) {
        const ItemData* kind = the_item_db[static_cast<int>(item.id)];
        return kind ? equipment_location_of_category(kind->category) : 0;
    };
    return f;
}

std::function<void(int, int, int, int, int)>& fillbg()
{
    static std::function<void(int, int, int, int, int)> f;
    return f;
}

std::function<AudioOptions()>& audio_options()
{
    static std::function<AudioOptions()> f = [] { return AudioOptions{}; };
    return f;
}

std::function<void()>& draw_init_key_select_buffer()
{
    static std::function<void()> f;
    return f;
}

} // namespace quarn::seams
