/*
 * Answers questions about a character kind from its numeric id, either by a lookup in
 * the_character_db or by a switch on ids written into the code. The getters give 0 or an empty
 * string for an id without a record, which a caller cannot tell from a record holding the same
 * value. The equipment query returns nothing and leaves its answer in the shared eq* variables.
 * The talk query tries the title-using kinds before the data text, and shows the line itself.
 */
#include "database/character_db.hpp"
#include "game/lua/lua_events.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int talk_color = 9;

// The talk lines of the kinds that speak to the player by a title.
struct FamilyTalk
{
    const char* title; // enumerated by the player's sex
    const char* random; // kind 100
    const char* die; // kind 102; null when the kind has none
    const char* welcome; // kind 104
};

// Gives nullopt, which sends chara_db_get_talk on to the data text, for an id outside the switch,
// for a kind other than 100, 102 or 104, and for a null key. Id 176 with kind 102 is such a case:
// sister has no die line, so text_102 of its own record is tried instead.
std::optional<std::string> family_talk(CharaId id, int kind)
{
    static const FamilyTalk sister{
        "core.ui.onii", "core.ui.young_sister.random", nullptr, "core.ui.young_sister.okaeri"};
    static const FamilyTalk maid{
        "core.ui.syujin", "core.ui.maid.random", "core.ui.maid.die", "core.ui.maid.okaeri"};
    static const FamilyTalk cat_sister{
        "core.ui.onii", "core.ui.cat_sister.random", nullptr, "core.ui.cat_sister.okaeri"};
    const FamilyTalk* talk = nullptr;
    switch (id)
    {
    case 176:
    case 249: talk = &sister; break;
    case 205: talk = &maid; break;
    case 210: talk = &cat_sister; break;
    default: return std::nullopt;
    }
    const char* key = kind == 100 ? talk->random
        : kind == 102             ? talk->die
        : kind == 104             ? talk->welcome
                                  : nullptr;
    if (!key)
    {
        return std::nullopt;
    }
    // The title is looked up at each call, as it depends on the player's sex; the static tables
    // therefore hold keys and not finished text.
    return i18n::s.get_optional(key, i18n::s.get_enum(talk->title, cdata.player().sex));
}

} // namespace



int chara_db_get_item_type(CharaId id)
{
    const auto* kind = the_character_db[id];
    return kind ? kind->item_type : 0;
}

std::string chara_db_get_filter(CharaId id)
{
    const auto* kind = the_character_db[id];
    return kind ? kind->filter : std::string{};
}

std::string chara_db_get_name(CharaId id)
{
    const auto* kind = the_character_db[id];
    return kind ? i18n::s.get_data_text("core.chara", kind->id, "name")
                : std::string{};
}

void chara_db_invoke_eating_effect(Character& eater, CharaId id)
{
    const auto* kind = the_character_db[id];
    // Both the record and its callback may be absent, and either case has to end here, before the
    // callback is dereferenced.
    if (!kind || !kind->corpse_eating_callback)
    {
        return;
    }
    lua::events().call_export(*kind->corpse_eating_callback, eater);
}

// Writes just the entries that the kind fixes and resets none, so values from an earlier call stay
// unless the caller clears them first. Id 50, for example, sets eqtwohand and leaves eqweapon1(0)
// as it was; an id outside the switch changes nothing.
void chara_db_get_special_equipments(CharaId id)
{
    auto weapon = [](int item) { eqweapon1(0) = item; };
    switch (id)
    {
    case 2: weapon(63); break;
    case 23: weapon(64); break;
    case 28: weapon(73); break;
    case 33: weapon(206); break;
    case 34:
        weapon(1);
        eqrange(0) = 207;
        eqammo(0) = 25001;
        eqammo(1) = 3;
        break;
    case 141: weapon(358); break;
    case 143: weapon(359); break;
    case 144: weapon(356); break;
    case 145: eqring1(0) = 357; break;
    case 163:
    case 170: eqrange(0) = 210; break;
    case 177:
        weapon(1);
        eqrange(0) = 514;
        eqammo(0) = 25030;
        eqammo(1) = 3;
        break;
    case 212: weapon(56); break;
    case 300:
        weapon(695);
        eqtwohand = 1;
        break;
    case 50:
    case 90:
    case 151:
    case 156:
    case 299:
    case 301:
    case 303: eqtwohand = 1; break;
    case 307:
        weapon(735);
        eqtwohand = 1;
        break;
    case 308: weapon(735); break;
    case 309: eqmultiweapon = 2; break;
    case 310: eqmultiweapon = 266; break;
    case 311: eqmultiweapon = 224; break;
    case 317:
    case 351:
        weapon(232);
        eqtwohand = 1;
        break;
    case 318:
        eqrange(0) = 496;
        eqrange(1) = 4;
        eqammo(0) = 25020;
        eqammo(1) = 3;
        break;
    case 336:
    case 338:
    case 339:
    case 340:
    case 342:
        weapon(739);
        eqtwohand = 1;
        break;
    default: break;
    }
}

void chara_db_get_talk(CharaId id, int kind)
{
    auto text = family_talk(id, kind);
    if (!text)
    {
        // The key is built from the number, so kind 102 reads text_102. When the record or that
        // text is missing, text stays empty and nothing is said.
        if (const auto* data = the_character_db[id])
        {
            text = i18n::s.get_data_text_optional(
                "core.chara", data->id, "text_" + std::to_string(kind));
        }
    }
    if (text)
    {
        conditions_detail::say(*text, talk_color);
    }
}

} // namespace quarn
