#include "game/item/set_item_info.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "database/item_db.hpp"
#include "game/game_data.hpp"
#include "game/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr std::array<std::string_view, 5> randomizables{
    "potion", "spellbook", "scroll", "rod", "ring"};

constexpr int appearances = 6;

} // namespace



bool is_randomizable(const std::string& word)
{
    return std::find(randomizables.begin(), randomizables.end(), word) !=
        randomizables.end();
}



void set_item_info()
{
    the_item_db.load_all();
    for (const auto& [data_id, kind] : the_item_db.storage)
    {
        if (kind.legacy_id < 0)
        {
            continue;
        }
        const auto k = static_cast<std::size_t>(kind.legacy_id);
        const auto& prefix = kind.locale_key_prefix;
        ilight(k) = kind.light;
        iorgweight(k) = kind.weight;
        ioriginalnameref2(k) = kind.originalnameref2;
        ipicref(k) = kind.image;
        irandomname(k) = kind.has_random_name ? 1 : 0;
        ioriginalnameref(k) = i18n::s.get(prefix + ".name");
        ialphanameref(k) =
            i18n::s.get_optional(prefix + ".katakana_name").value_or("");

        if (auto unidentified =
                i18n::s.get_optional(prefix + ".unidentified_name"))
        {
            iknownnameref(k) = *unidentified;
        }
        else if (kind.has_random_name && is_randomizable(kind.originalnameref2))
        {
            const auto& word = kind.originalnameref2;
            // Taken in 64 bits: a seed near the top of int must not wrap.
            const auto sum =
                static_cast<long long>(kind.legacy_id) + game_data.random_seed;
            const auto n =
                static_cast<int>((sum % appearances + appearances) % appearances);
            iknownnameref(k) =
                i18n::s.get_enum("core.ui.random_item." + word, n) +
                i18n::space_if_needed() +
                i18n::s.get("core.ui.random_item." + word + ".name");
        }
        else
        {
            iknownnameref(k) = ioriginalnameref(k);
        }
        maxitemid = std::max(maxitemid, kind.legacy_id + 3);
    }
}

} // namespace quarn
