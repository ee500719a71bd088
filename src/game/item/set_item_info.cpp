#include "game/item/set_item_info.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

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

    // The texts of all the kinds are looked up in one list, in the order
    // the kinds ask for them: the name, the katakana name and the
    // unidentified name, and, for a kind shown under a random look while
    // it has no unidentified name, the look and the sort's word.
    struct KindTexts
    {
        const ItemData* kind;
        std::size_t first;
        bool random_look;
    };
    std::vector<KindTexts> kinds;
    std::vector<i18n::ListedLookup> lookups;
    kinds.reserve(the_item_db.storage.size());
    lookups.reserve(the_item_db.storage.size() * 3);
    for (const auto& [data_id, kind] : the_item_db.storage)
    {
        if (kind.legacy_id < 0)
        {
            continue;
        }
        const auto first = lookups.size();
        const auto& prefix = kind.locale_key_prefix;
        lookups.push_back({prefix + ".name"});
        lookups.push_back({prefix + ".katakana_name"});
        lookups.push_back({prefix + ".unidentified_name"});
        const auto* sort = kind.has_random_name ? sort_of(kind.originalnameref2) : nullptr;
        if (sort)
        {
            // Taken in 64 bits: a seed near the top of int must not wrap.
            const auto sum =
                static_cast<long long>(kind.legacy_id) + game_data.random_seed;
            const auto n =
                static_cast<int>((sum % appearances + appearances) % appearances);
            const auto unidentified = static_cast<int>(first + 2);
            lookups.push_back({i18n::detail::enum_key(sort->looks, n), unidentified});
            lookups.push_back({sort->name, unidentified});
        }
        kinds.push_back({&kind, first, sort != nullptr});
    }
    auto texts = i18n::get_optional_many(lookups);
    const auto text_or_marker = [&](std::size_t i) {
        return texts[i] ? std::move(*texts[i]) : i18n::detail::missing_text(lookups[i].key);
    };

    for (const auto& [kind_pointer, first, random_look] : kinds)
    {
        const auto& kind = *kind_pointer;
        const auto k = static_cast<std::size_t>(kind.legacy_id);
        ilight(k) = kind.light;
        iorgweight(k) = kind.weight;
        ioriginalnameref2(k) = kind.originalnameref2;
        ipicref(k) = kind.image;
        irandomname(k) = kind.has_random_name ? 1 : 0;
        ioriginalnameref(k) = text_or_marker(first);
        ialphanameref(k) = texts[first + 1].value_or("");

        if (texts[first + 2])
        {
            iknownnameref(k) = *texts[first + 2];
        }
        else if (random_look)
        {
            iknownnameref(k) = text_or_marker(first + 3) +
                i18n::space_if_needed() + text_or_marker(first + 4);
        }
        else
        {
            iknownnameref(k) = ioriginalnameref(k);
        }
        maxitemid = std::max(maxitemid, kind.legacy_id + 3);
    }
}

} // namespace quarn
