#include "saves/chara_record.hpp"

namespace quarn::serialization
{

std::string name_line(const Character& c, int k)
{
    switch (k)
    {
    case 1: return c.alias;
    default: return {};
    }
}

void set_name_line(Character& c, int k, const std::string& text)
{
    switch (k)
    {
    case 1: c.alias = text; break;
    default: break;
    }
}

int chara_level(const Character&)
{
    return 0;
}

} // namespace quarn::serialization
