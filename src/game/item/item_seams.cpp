#include "game/item/item_seams.hpp"

#include "game/seams.hpp"

namespace quarn::item_seams
{

std::function<void(const std::string&, int, bool)>& message()
{
    static std::function<void(const std::string&, int, bool)> f =
        [](const std::string& text, int, bool) { seams::print_message(text); };
    return f;
}

std::function<void(const std::string&)>& play_sound()
{
    static std::function<void(const std::string&)> f;
    return f;
}

std::function<void()>& play_music()
{
    static std::function<void()> f;
    return f;
}

std::function<void()>& update_museum()
{
    static std::function<void()> f;
    return f;
}

std::function<void()>& building_update_home_rank()
{
    static std::function<void()> f;
    return f;
}

std::function<std::string()>& random_weapon_title()
{
    static std::function<std::string()> f;
    return f;
}

std::function<std::string(int)>& god_name()
{
    static std::function<std::string(int)> f;
    return f;
}

std::function<std::string(int)>& blending_recipe_name()
{
    static std::function<std::string(int)> f;
    return f;
}

std::function<std::string(int, const std::string&, int, int)>& foodname()
{
    static std::function<std::string(int, const std::string&, int, int)> f;
    return f;
}

std::function<void(int, const std::string&)>& adventurer_item_news()
{
    static std::function<void(int, const std::string&)> f;
    return f;
}

std::function<bool()>& yes_no()
{
    static std::function<bool()> f;
    return f;
}

std::function<void(const ItemRef&)>& activity_others()
{
    static std::function<void(const ItemRef&)> f;
    return f;
}

std::function<void(const std::string&)>& delete_map_files()
{
    static std::function<void(const std::string&)> f;
    return f;
}

std::function<void(const ItemRef&)>& item_db_on_zap()
{
    static std::function<void(const ItemRef&)> f;
    return f;
}

std::function<void()>& sound_pick_up()
{
    static std::function<void()> f;
    return f;
}

} // namespace quarn::item_seams
