// A character's talk and the scenes it can play fit its kind. Whoever a
// player can talk to draws the lines of the talk file, which are
// townspeople's lines (the default, personality and area sections), and
// the offers of the talk menu; a beast or a monster draws none of them:
// it is either no one the player talks to (its relationship below
// neutral, so that a talk ends in "will not listen") or a person. The
// kinds whose number the rules give a townsperson's lines, offers or
// scenes are people.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "content_support.hpp"
#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/item/item.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "i18n/i18n.hpp"
#include "game/map/map_entry.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"

using namespace quarn;
using namespace quarn_test::content;

namespace
{

// A person speaks (the kind's "can_talk").
bool is_person(const CharacterData& kind)
{
    return kind.can_talk != 0;
}

const CharacterData* kind_of(int legacy_id)
{
    for (const auto& [id, kind] : the_character_db.storage)
    {
        if (kind.legacy_id == legacy_id)
            return &kind;
    }
    return nullptr;
}

struct ContentTalk : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

// The rules give these numbers a townsperson's talk, offers and scenes.
TEST_F(ContentTalk, KindsTheRulesGiveTownspeoplesTalkArePeople)
{
    struct Case
    {
        int legacy_id;
        const char* what;
    };
    for (const auto& c : {Case{335, "the lines of the courtesan's section, the offer of a paid night, and a search for "
                                    "a partner whose scene it acts out"},
             Case{352, "a search for a partner whose scene it acts out"}})
    {
        const auto* kind = kind_of(c.legacy_id);
        ASSERT_TRUE(kind) << "no kind has the number " << c.legacy_id;
        EXPECT_TRUE(is_person(*kind)) << kind->id.get() << " (legacy_id " << c.legacy_id << ") has " << c.what
                                      << ", but can_talk is 0: it is no person";
        EXPECT_NE(kind->filter.find("/man/"), std::string::npos)
            << kind->id.get() << " (legacy_id " << c.legacy_id << ") has " << c.what << ", but its tags are "
            << kind->filter;
    }
}

// A player bumping into a neutral character talks to it: the townspeople's
// lines and the talk menu.
TEST_F(ContentTalk, NoBeastOrMonsterIsTalkedToAsATownsperson)
{
    ASSERT_FALSE(the_character_db.storage.empty());
    for (const auto& [id, kind] : the_character_db.storage)
    {
        if (is_person(kind))
            continue;
        EXPECT_FALSE(kind.original_relationship == 0)
            << id.get() << ": original_relationship is neutral, so a player bumping into it opens the talk of the "
            << "townspeople, but can_talk is 0 (tags " << kind.filter << ")";
    }
}

// The towns as their builders make them: whoever has a role there (a trade,
// a service, a place of its own) or can be talked to is a person.
TEST_F(ContentTalk, EveryoneATownMakesToTalkToIsAPerson)
{
    for (int town = 0; town < 450; ++town)
    {
        if (area_data[town].id == 0 || area_data[town].type != 3)
            continue;
        enter_place(town, 1);
        for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
        {
            const auto& c = cdata[slot];
            if (c.state() != Character::State::alive)
                continue;
            const auto* kind = kind_of(c.legacy_id);
            ASSERT_TRUE(kind);
            // Roles 3 and 4 (a resident, a citizen) offer nothing in talk.
            const bool offers = c.role != 0 && c.role != 3 && c.role != 4;
            if (!offers && c.relationship < 0)
                continue;
            EXPECT_TRUE(is_person(*kind)) << kind->id.get() << " in town " << town << " has role " << c.role
                                          << " and relationship " << c.relationship << ", but is no person";
        }
    }
}

} // namespace



// A blow is told with the weapon of its skill: "You smash the rat" with a
// mace. The words of a melee skill name a weapon that the core mod's hand
// weapons of that skill are (the rules give each kind its skill by its
// number); they read "You hack" for a mace when they went by another
// numbering of the skills. What names the weapons: the kinds' ids and the
// skill's name and description.
TEST_F(ContentTalk, ABlowIsToldWithAWeaponOfItsSkill)
{
    std::map<int, std::vector<std::string>> names_by_skill;
    for (const auto& [id, kind] : the_item_db.storage)
    {
        if (kind.category != 10000)
            continue;
        flt();
        auto item = itemcreate_chara_inv(cdata.player(), kind.legacy_id, 1);
        ASSERT_TRUE(item) << id.get();
        names_by_skill[item->skill].push_back(bare(id.get()));
        item->remove();
    }
    const auto lower = [](std::string s) {
        for (auto& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const int skill : {100, 101, 102, 103, 104, 105, 107})
    {
        const auto words = i18n::s.get_enum_property("core.damage.weapon", "name", skill);
        const auto weapon = lower(words.substr(words.find_last_of(' ') + 1));
        auto names = names_by_skill[skill];
        EXPECT_FALSE(names.empty()) << "no hand weapon strikes by skill " << skill;
        // The skill's own words name its weapons too ("Polearm": a spear).
        for (const auto& [ability_id, ability] : the_ability_db.storage)
        {
            if (ability.legacy_id != skill)
                continue;
            names.push_back(i18n::s.get_data_text("core.ability", ability_id, "name"));
            names.push_back(i18n::s.get_data_text("core.ability", ability_id, "description"));
        }
        const bool named = std::any_of(
            names.begin(), names.end(), [&](const auto& n) { return lower(n).find(weapon) != std::string::npos; });
        std::string kinds;
        for (const auto& n : names)
            kinds += (kinds.empty() ? "" : ", ") + n;
        EXPECT_TRUE(named) << "core.damage.weapon._" << skill << ".name is \"" << words
                           << "\", and none of these names a weapon of skill " << skill << ": " << kinds;
    }
}
