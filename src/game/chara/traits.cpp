/*
 * Looks up what a trait is called and does, and builds the rows of the trait window from that.
 * trait_get_info leaves its answer in the shared buffers traitref, traitrefn and traitrefn2, which
 * the next lookup overwrites. trait_load_desc therefore asks twice: once per id to choose the
 * rows, and once per row after sorting to fetch the texts. Rows are collected in list and listn,
 * with listmax as the running count.
 */
#include "game/chara/traits.hpp"

#include <cstdlib>

#include "database/trait_db.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/list_draw.hpp"

namespace quarn
{

namespace
{

// Feats whose gain asks for something of the player; -1 when it is not met.
int gain_requirement(int id)
{
    const auto& pc = cdata.player();
    const int level = pc.level;
    // Gives 1 or -1 but never 0, because trait_get_info uses 0 for a trait that is not defined.
    const auto needs_skill = [&](int skill) { return pc.skills.base_level(skill) < 1 ? -1 : 1; };
    switch (id)
    {
    case 4:
    // The first level is open to everyone; going further takes character level 5.
    case 7: return trait(id) != 0 && level < 5 ? -1 : 1;
    case 6: return needs_skill(159);
    case 10: return needs_skill(173);
    case 12: return needs_skill(172);
    case 16: return needs_skill(156);
    case 19: return needs_skill(166);
    case 43: return needs_skill(168);
    default: return 1;
    }
}

// Level texts of an ether disease, with the arguments its stage needs.
std::string ether_disease_level_text(const std::string& key, int id, int index, int t)
{
    // The numbers must match those trait_apply_effect really applies. At level 30, id 208 shows
    // -15, -11, 21 and 7.
    const int l = cdata.player().level;
    switch (id)
    {
    case 202: return i18n::s.get_enum(key, index, (l / 5 + 4) * t);
    case 203: return i18n::s.get_enum(key, index, l / 2 + 20);
    case 204: return i18n::s.get_enum(key, index, l / 3 + 5, -5 - l / 3);
    case 205: return i18n::s.get_enum(key, index, l / 4 + 12);
    case 206: return i18n::s.get_enum(key, index, -5 - l / 5, l + 12);
    case 207: return i18n::s.get_enum(key, index, -15 - (3 * l) / 2, (2 * l) / 3 + 5);
    case 208: return i18n::s.get_enum(key, index, -5 - l / 3, -4 - l / 4, l / 2 + 6, l / 6 + 2);
    case 211:
    case 212: return i18n::s.get_enum(key, index, -4 - l / 2);
    case 213: return i18n::s.get_enum(key, index, l / 2 + 15, -20 - l / 2);
    default: return i18n::s.get_enum(key, index);
    }
}

void set_optional(int index, const std::string& key)
{
    // A missing key leaves the entry untouched, so the caller has to blank it beforehand or an
    // earlier trait's text would show.
    if (auto text = i18n::s.get_optional(key))
        traitrefn(index) = *text;
}

void add_row(int id, int key)
{
    // Column 0 holds the id and column 1 the key that decides the row's place and, below or above
    // 10000, its kind.
    list(0, listmax) = id;
    list(1, listmax) = key;
    ++listmax;
}

void add_etc_row(const std::string& text)
{
    add_row(1, 99999);
    // The row's text is set at once because these rows are added after the sorting and naming
    // pass. add_row has already advanced listmax, hence the - 1.
    listn(0, listmax - 1) = "[" + i18n::s.get("core.trait.window.category.etc") + "]" + text;
}

} // namespace



void clear_trait_data()
{
    // The nine traitrefn entries are three general texts and, from index 3, up to six level texts.
    // traitrefn2 has room for six level names, so a trait can have at most six levels on either
    // side.
    allocate_and_clear_vector(traitref, 10);
    allocate_and_clear_vector(traitrefn, 9);
    allocate_and_clear_vector(traitrefn2, 6);
}

// With mode 0 it fills the buffers and returns 1 when the trait may be gained, -1 when a
// requirement is not met. Any other mode applies the effect and leaves the buffers alone. An
// undefined id gives 0 in both.
int trait_get_info(int mode, int id)
{
    const TraitData* data = the_trait_db[id];
    if (!data)
        return 0;
    if (mode != 0)
        return trait_apply_effect(id);

    traitref(0) = data->trait_type;
    traitref(1) = data->min;
    traitref(2) = data->max;
    // Only the three general texts are blanked; level texts are replaced just as far as the trait
    // defines levels.
    traitrefn(0) = "";
    traitrefn(1) = "";
    traitrefn(2) = "";
    const std::string prefix = "core.trait._" + std::to_string(id);
    const int v = trait(id);

    // Having a name for the first level marks a trait with named levels. Only these fill
    // traitrefn2, and a negative level goes to the other layout below.
    if (v >= 0 && i18n::s.get_enum_property_optional(prefix + ".levels", "name", 0))
    {
        traitrefn(2) = i18n::s.get(prefix + ".desc");
        for (int k = 0; k < data->max; ++k)
        {
            traitrefn2(k) = i18n::s.get_enum_property(prefix + ".levels", "name", k);
            traitrefn(3 + k) = i18n::s.get_enum_property(prefix + ".levels", "desc", k);
        }
        return gain_requirement(id);
    }

    set_optional(0, prefix + ".positive.gain");
    set_optional(1, prefix + ".negative.gain");
    if (id < 200)
    {
        if (v < 0)
        {
            set_optional(2, prefix + ".negative.name");
            // min is negative here, so -min counts the stages: a min of -3 fills entries 3 to 5.
            for (int k = 0; k < -data->min; ++k)
                traitrefn(3 + k) = i18n::s.get_enum(prefix + ".negative.levels", k);
        }
        else
        {
            set_optional(2, prefix + ".positive.name");
            for (int k = 0; k < data->max; ++k)
                traitrefn(3 + k) = i18n::s.get_enum(prefix + ".positive.levels", k);
        }
    }
    else if (v < 0 && data->min < 0)
    {
        // From id 200 up, only the negative stages get level texts, with v passed on because one
        // of them scales with it.
        for (int k = 0; k < -data->min; ++k)
            traitrefn(3 + k) = ether_disease_level_text(prefix + ".negative.levels", id, k, v);
    }
    return gain_requirement(id);
}

void trait_load_desc(Character& c)
{
    listmax = 0;
    if (c.is_player())
    {
        // The keys set the final order: this heading at 0, feats on offer from 1 to 217, the
        // second heading at 10000, and traits the player has from 10001.
        if (game_data.acquirable_feat_count > 0)
            add_row(-1, 0);
        bool has_any = false;
        for (int id = 0; id <= 216; ++id)
        {
            const int r = trait_get_info(0, id);
            if (r == 0)
                continue;
            // traitref(0) is still the type of the id just looked up; type 0 is a feat. A feat
            // already taken can be listed here and again below.
            if (r == 1 && traitref(0) == 0 && game_data.acquirable_feat_count > 0)
                add_row(id, id + 1);
            if (trait(id) != 0)
            {
                add_row(id, id + 10001);
                has_any = true;
            }
        }
        if (has_any)
            add_row(-2, 10000);
        // Has to come before the texts are written, since those are stored by row number.
        sort_list_by_column1();

        for (int row = 0; row < listmax; ++row)
        {
            const int id = list(0, row);
            if (id == -1)
            {
                listn(0, row) = i18n::s.get("core.trait.window.available_feats");
                continue;
            }
            if (id == -2)
            {
                listn(0, row) = i18n::s.get("core.trait.window.feats_and_traits");
                continue;
            }
            // The buffers still describe the last trait looked up, so they are filled again for
            // this row.
            trait_get_info(0, id);
            const int v = trait(id);
            if (list(1, row) < 10000)
            {
                // A feat defined without levels has no name to show.
                const int m = traitref(2);
                // Offers the next level by name: at level 1, traitrefn2(1) is the second one. At
                // the maximum the last name is repeated with a mark.
                if (m < 1)
                    listn(0, row) = "";
                else if (v < m)
                    listn(0, row) = traitrefn2(v < 0 ? 0 : v);
                else
                    listn(0, row) = traitrefn2(m - 1) + i18n::space_if_needed() + "(MAX)";
                continue;
            }
            static const char* categories[] = {
                "core.trait.window.category.feat",
                "core.trait.window.category.mutation",
                "core.trait.window.category.race",
                "core.trait.window.category.ether_disease",
            };
            // Level texts start at index 3, so level 1 or -1 reads traitrefn(3) and level 2 or -2
            // reads traitrefn(4).
            std::string text = "[";
            if (traitref(0) >= 0 && traitref(0) <= 3)
                text += i18n::s.get(categories[traitref(0)]);
            // "[Feat] Your strength..." in English, no blank in Japanese.
            text += "]" + i18n::space_if_needed() + traitrefn(std::abs(v) + 2);
            listn(0, row) = text;
        }
    }

    // These rows apply to any character and come after the sort, so they stay at the end in this
    // order. For anyone but the player they are the whole list.
    if (c.flag(CharaFlag::is_incognito))
        add_etc_row(i18n::s.get("core.trait.incognito"));
    if (c.flag(CharaFlag::is_pregnant))
        add_etc_row(i18n::s.get("core.trait.pregnant"));
    if (c.flag(CharaFlag::has_anorexia))
        add_etc_row(i18n::s.get("core.trait.anorexia"));
    if (c.speed_correction != 0)
        add_etc_row(i18n::s.get("core.trait.body_is_complicated", c.speed_correction));
    // The disease speed is kept in game_data rather than on the character, so it is shown for the
    // player alone; below 0 reads as slow, above as fast.
    if (c.is_player() && game_data.ether_disease_speed != 0)
    {
        add_etc_row(i18n::s.get(
            game_data.ether_disease_speed < 0 ? "core.trait.ether_disease_grows.slow"
                                              : "core.trait.ether_disease_grows.fast"));
    }
}

} // namespace quarn
