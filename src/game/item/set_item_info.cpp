#include "game/item/set_item_info.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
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

// What a kind gives the tables, as its record held it at the last fill.
struct KindFacts
{
    int legacy_id;
    int light;
    int weight;
    int image;
    bool has_random_name;
    std::string originalnameref2;
    std::string locale_key_prefix;

    explicit KindFacts(const ItemData& kind)
        : legacy_id(kind.legacy_id)
        , light(kind.light)
        , weight(kind.weight)
        , image(kind.image)
        , has_random_name(kind.has_random_name)
        , originalnameref2(kind.originalnameref2)
        , locale_key_prefix(kind.locale_key_prefix)
    {
    }

    bool same_as(const ItemData& kind) const
    {
        return legacy_id == kind.legacy_id && light == kind.light && weight == kind.weight &&
            image == kind.image && has_random_name == kind.has_random_name &&
            originalnameref2 == kind.originalnameref2 && locale_key_prefix == kind.locale_key_prefix;
    }
};

// The last fill: the kinds in the database's order, the three texts each
// was given (true name, alphabet name, known name), the seed and the
// language it was made with, and the number of its text lookup.
struct LastFill
{
    std::vector<KindFacts> kinds;
    std::vector<std::array<std::string, 3>> texts;
    long long seed = 0;
    int jp = 0;
    std::uint64_t lookup = 0;
};

LastFill last_fill;

// Whether a fill now would write what the tables hold: the same kinds in
// the same order, the same seed and language, the texts of the last
// lookup still what the texts would give, and the tables still holding
// what the last fill wrote (anything else that writes them makes the next
// fill write them afresh).
bool tables_hold_a_fill()
{
    if (last_fill.lookup == 0 || last_fill.seed != game_data.random_seed || last_fill.jp != jp)
    {
        return false;
    }
    std::size_t i = 0;
    for (const auto& [data_id, kind] : the_item_db.storage)
    {
        if (kind.legacy_id < 0)
        {
            continue;
        }
        if (i == last_fill.kinds.size() || !last_fill.kinds[i].same_as(kind))
        {
            return false;
        }
        const auto k = static_cast<std::size_t>(kind.legacy_id);
        const auto& texts = last_fill.texts[i];
        if (ilight(k) != kind.light || iorgweight(k) != kind.weight ||
            ioriginalnameref2(k) != kind.originalnameref2 || ipicref(k) != kind.image ||
            irandomname(k) != (kind.has_random_name ? 1 : 0) || ioriginalnameref(k) != texts[0] ||
            ialphanameref(k) != texts[1] || iknownnameref(k) != texts[2])
        {
            return false;
        }
        ++i;
    }
    return i == last_fill.kinds.size() && i18n::listed_lookup_would_repeat(last_fill.lookup);
}

} // namespace



bool is_randomizable(const std::string& word)
{
    return sort_of(word) != nullptr;
}



void set_item_info()
{
    the_item_db.load_all();
    if (tables_hold_a_fill())
    {
        // A load of a game with the seed of the game before: the tables
        // hold what a fill would write.
        for (const auto& kind : last_fill.kinds)
        {
            maxitemid = std::max(maxitemid, kind.legacy_id + 3);
        }
        return;
    }
    last_fill = {};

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
    last_fill.lookup = i18n::last_listed_lookup();
    last_fill.seed = game_data.random_seed;
    last_fill.jp = jp;
    last_fill.kinds.reserve(kinds.size());
    last_fill.texts.reserve(kinds.size());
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
        last_fill.kinds.emplace_back(kind);
        last_fill.texts.push_back({ioriginalnameref(k), ialphanameref(k), iknownnameref(k)});
    }
}

} // namespace quarn
