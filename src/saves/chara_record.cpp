/*
 * Maps a line number from 0 to 5 to one text field of a character, for getting and for setting.
 * Both switches must keep the same numbering, or text would return to another field. Other numbers
 * give an empty string or change nothing.
 */
#include "saves/chara_record.hpp"

namespace quarn::serialization
{

std::string name_line(const Character& c, int k)
{
    switch (k)
    {
    case 0: return c.basename;
    case 1: return c.alias;
    case 2: return c.race.get();
    case 3: return c.class_.get();
    case 4: return c.talk;
    case 5: return c.talk_text;
    default: return {};
    }
}

void set_name_line(Character& c, int k, const std::string& text)
{
    switch (k)
    {
    case 0: c.basename = text; break;
    case 1: c.alias = text; break;
    case 2: c.race = data::InstanceId{text}; break;
    case 3: c.class_ = data::InstanceId{text}; break;
    case 4: c.talk = text; break;
    case 5: c.talk_text = text; break;
    default: break;
    }
}

int chara_level(const Character& c)
{
    return c.level;
}

} // namespace quarn::serialization
