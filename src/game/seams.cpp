#include "game/seams.hpp"

#include "game/character.hpp"
#include "game/item.hpp"

namespace quarn::seams
{

ItemDatabase& item_database()
{
    static ItemDatabase database;
    return database;
}



MapCells& map_cells()
{
    static MapCells cells;
    return cells;
}



std::function<void(std::string_view, const eobject::Ref<Item>&)>&
item_events()
{
    static std::function<void(std::string_view, const eobject::Ref<Item>&)>
        announce;
    return announce;
}



std::function<std::string(std::string_view, const TextArgs&)>& text_lookup()
{
    static std::function<std::string(std::string_view, const TextArgs&)>
        lookup = default_text;
    return lookup;
}



std::string default_text(std::string_view key, const TextArgs& args)
{
    std::string text{key};
    if (args.empty())
    {
        return text;
    }
    text += '(';
    bool first = true;
    for (const auto& arg : args)
    {
        if (!first)
        {
            text += ", ";
        }
        first = false;
        if (const auto* n = std::get_if<int>(&arg))
        {
            text += std::to_string(*n);
        }
        else if (const auto* s = std::get_if<std::string>(&arg))
        {
            text += *s;
        }
        else if (const auto* item = std::get_if<eobject::Ref<Item>>(&arg))
        {
            text += "item#" + std::to_string((*item)->global_index());
        }
        else if (const auto* chara = std::get_if<const Character*>(&arg))
        {
            text += "chara#" + std::to_string(*chara ? (*chara)->index : -1);
        }
    }
    text += ')';
    return text;
}



std::function<void(const std::string&)>& message_output()
{
    static std::function<void(const std::string&)> output;
    return output;
}



void print_text(std::string_view key, const TextArgs& args)
{
    const auto& lookup = text_lookup();
    const std::string text = lookup ? lookup(key, args) : default_text(key, args);
    if (const auto& output = message_output())
    {
        output(text);
    }
}



CharacterHandles& character_handles()
{
    static CharacterHandles handles;
    return handles;
}



std::function<void()>& burden_refresh()
{
    static std::function<void()> refresh;
    return refresh;
}



TmpInvFiles& tmp_inv_files()
{
    static TmpInvFiles files;
    return files;
}

} // namespace quarn::seams
