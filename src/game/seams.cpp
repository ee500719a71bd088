#include "game/seams.hpp"

#include "game/chara/character.hpp"
#include "game/item/item.hpp"
#include "text/message.hpp"

namespace quarn::seams
{



std::function<void(const std::string&)>& message_output()
{
    static std::function<void(const std::string&)> output;
    return output;
}



void print_message(const std::string& text)
{
    if (const auto& output = message_output())
    {
        output(text);
    }
}

void print_message(const std::string& text, ColorIndex color)
{
    Message::instance().txtef(color);
    print_message(text);
}






} // namespace quarn::seams
