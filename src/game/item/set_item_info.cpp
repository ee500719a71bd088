#include "game/item/set_item_info.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "database/item_db.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// The sorts whose unidentified kinds are shown under a random look: the
// unit word, the six looks and the sort's own word.
struct RandomizableSort
{
    std::string_view word;
    const char* looks;
    const char* name;
};

constexpr std::array<RandomizableSort, 5> randomizables{{
    {"potion", "core.ui.random_item.potion", "core.ui.random_item.potion.name"},
    {"spellbook", "core.ui.random_item.spellbook", "core.ui.random_item.spellbook.name"},
    {"scroll", "core.ui.random_item.scroll", "core.ui.random_item.scroll.name"},
    {"rod", "core.ui.random_item.rod", "core.ui.random_item.rod.name"},
    {"ring", "core.ui.random_item.ring", "core.ui.random_item.ring.name"},
}};

const RandomizableSort* sort_of(const std::string& word)
{
    for (const auto& sort : randomizables)
    {
        if (sort.word == word)
        {
            return &sort;
        }
    }
    return nullptr;
}

constexpr int appearances = 6;

} // namespace



bool is_randomizable(const std::string& word)
{
    return sort_of(word) != nullptr;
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
            const auto* sort = sort_of(kind.originalnameref2);
            // Taken in 64 bits: a seed near the top of int must not wrap.
            const auto sum =
                static_cast<long long>(kind.legacy_id) + game_data.random_seed;
            const auto n =
                static_cast<int>((sum % appearances + appearances) % appearances);
            iknownnameref(k) = i18n::s.get_enum(sort->looks, n) +
                i18n::space_if_needed() + i18n::s.get(sort->name);
        }
        else
        {
            iknownnameref(k) = ioriginalnameref(k);
        }
        maxitemid = std::max(maxitemid, kind.legacy_id + 3);
    }
}

} // namespace quarn
