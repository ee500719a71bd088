// A class's kit agrees with the class, as character making gives it (new
// characters of every class on several seeds): a weapon of the class's
// best weapon skill (the skill its screen says it is proficient in), worn
// pieces of materials their kinds can be made of (a leather kind seldom
// of a metal) and never of a food, a
// spellbook or a spell where the class's text promises magic, and tools
// the new character can use (a cooking tool only with Cooking).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "balance_fights.hpp"
#include "content_support.hpp"
#include "database/ability_db.hpp"
#include "database/class_db.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_name.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

using namespace quarn;
using namespace quarn_test::content;

namespace
{

constexpr int seeds = 8;
// The material whose food rots (the rules' number).
constexpr int food_material = 35;
// Kinds whose material is this number are made of a leather the rules draw.
constexpr int leather_request = 1001;
// The core mod's metals, which a leather kind (boots, belts, light
// armour) is seldom made of.
const std::set<std::string> metals{
    "core.iron", "core.silver", "core.gold", "core.bronze", "core.copper", "core.mithril", "core.adamant",
    "core.meteoric_iron", "core.steel", "core.platinum", "core.silversteel", "core.star_metal", "core.tin",
};

// The weapon skills (100 to 111 but 106, fighting bare-handed).
bool is_weapon_skill(int id)
{
    return id >= 100 && id <= 111 && id != 106;
}

// The weapon skills the class trains most (its data's values).
std::set<int> best_weapon_skills(const ClassData& klass)
{
    std::set<int> best;
    int top = 0;
    for (const auto& [ability, value] : klass.skills)
    {
        const int id = the_ability_db.ensure(ability).legacy_id;
        if (!is_weapon_skill(id))
            continue;
        if (value > top)
        {
            top = value;
            best.clear();
        }
        if (value == top)
            best.insert(id);
    }
    return best;
}

// The class's description in Japanese, read from the locale file.
std::string japanese_description(const std::string& class_id)
{
    const auto dir = std::filesystem::path{QUARN_SOURCE_DIR} / "runtime" / "mod" / "core-0.2.6" / "locale" / "jp";
    const std::regex line{"^\\s*" + bare(class_id) + " = \\{ name = \"[^\"]*\", description = \"([^\"]*)\""};
    for (const auto& file : std::filesystem::directory_iterator{dir})
    {
        std::ifstream in{file.path()};
        std::string text;
        std::smatch m;
        while (std::getline(in, text))
        {
            if (std::regex_search(text, m, line))
                return m[1];
        }
    }
    return {};
}

// Words by which a class's text promises magic.
bool promises_magic(const std::string& text)
{
    for (const char* word : {"magic", "Magic", "arcane", "arcana", "spell", "sorcer", "魔法", "魔術", "呪文", "秘術"})
    {
        if (text.find(word) != std::string::npos)
            return true;
    }
    return false;
}

// Use functions that need a skill of the user, and the skill: a cooking
// tool (function 15) asks Cooking (184).
const std::map<int, int> skill_of_use{{15, 184}};

struct ContentKits : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

TEST_F(ContentKits, EveryClassSetsOutWithAWeaponOfItsBestWeaponSkill)
{
    for (const auto& class_id : balance::playable_classes())
    {
        const auto& klass = the_class_db.ensure(data::InstanceId{class_id});
        const auto best = best_weapon_skills(klass);
        if (best.empty())
            continue;
        for (int seed = 1; seed <= seeds; ++seed)
        {
            balance::new_character(class_id, seed);
            std::vector<std::string> weapons;
            bool fits = false;
            for (const auto& item : g_inv.for_chara(cdata.player()))
            {
                const auto* kind = the_item_db[static_cast<int>(item->id)];
                if (!kind || (kind->category != 10000 && kind->category != 24000))
                    continue;
                weapons.push_back(itemname(item) + " (skill " + std::to_string(item->skill) + ")");
                fits = fits || best.count(item->skill);
            }
            std::string skills;
            for (const int id : best)
                skills += " " + std::to_string(id);
            EXPECT_TRUE(fits) << class_id << ", seed " << seed << ": equipment_type "
                              << klass.equipment_type << " gives " << joined(weapons)
                              << ", none of the best weapon skills of the class:" << skills;
        }
    }
}

TEST_F(ContentKits, WornPiecesAreOfMaterialsTheirKindsAllowNeverOfFood)
{
    int leather_pieces = 0;
    int metal_ones = 0;
    std::string metal_examples;
    for (const auto& class_id : balance::playable_classes())
    {
        for (int seed = 1; seed <= seeds; ++seed)
        {
            balance::new_character(class_id, seed);
            for (const auto& item : g_inv.for_chara(cdata.player()))
            {
                if (item->body_part == 0)
                    continue;
                const auto* kind = the_item_db[static_cast<int>(item->id)];
                ASSERT_TRUE(kind);
                const std::string what = class_id + ", seed " + std::to_string(seed) + ": " + kind->id.get();
                EXPECT_NE(item->material, food_material)
                    << what << " is made of the food material " << food_material;
                EXPECT_TRUE(the_item_material_db[item->material]) << what << ": material " << item->material
                                                                  << " has no record";
                if (kind->material < 1000)
                {
                    EXPECT_EQ(item->material, kind->material) << what << " is of another material than its kind's";
                }
                const auto* material = the_item_material_db[item->material];
                if (kind->material == leather_request && material)
                {
                    ++leather_pieces;
                    if (metals.count(material->id.get()))
                    {
                        ++metal_ones;
                        metal_examples += " " + what + " (" + material->id.get() + ")";
                    }
                }
            }
        }
    }
    // The rules make one leather piece in ten of a metal; the commonest
    // leather of the rules' table is what the rest are made of.
    EXPECT_GT(leather_pieces, 0);
    EXPECT_LE(metal_ones * 3, leather_pieces)
        << metal_ones << " of " << leather_pieces << " leather pieces are of a metal:" << metal_examples;
}

TEST_F(ContentKits, AClassWhoseTextPromisesMagicSetsOutAbleToCast)
{
    for (const auto& class_id : balance::playable_classes())
    {
        const auto english = i18n::s.get_data_text("core.class", data::InstanceId{class_id}, "description");
        const auto japanese = japanese_description(class_id);
        EXPECT_FALSE(japanese.empty()) << class_id << " has no Japanese description";
        if (!promises_magic(english) && !promises_magic(japanese))
            continue;
        for (int seed = 1; seed <= 3; ++seed)
        {
            const auto c = balance::new_character(class_id, seed);
            int books = 0;
            for (const auto& item : g_inv.for_chara(cdata.player()))
            {
                const auto* kind = the_item_db[static_cast<int>(item->id)];
                books += kind && kind->category == 54000;
            }
            EXPECT_TRUE(c.spells > 0 || books > 0)
                << class_id << " (\"" << english << "\", 「" << japanese
                << "」) promises magic, but sets out with no spell and no spellbook";
        }
    }
}

TEST_F(ContentKits, TheKitsToolsAreOnesTheClassCanUse)
{
    for (const auto& class_id : balance::playable_classes())
    {
        for (int seed = 1; seed <= 3; ++seed)
        {
            balance::new_character(class_id, seed);
            const auto& pc = cdata.player();
            for (const auto& item : g_inv.for_chara(pc))
            {
                const auto need = skill_of_use.find(item->function);
                if (need == skill_of_use.end())
                    continue;
                EXPECT_GT(pc.skills.level(need->second), 0)
                    << class_id << " sets out with " << the_item_db[static_cast<int>(item->id)]->id.get()
                    << ", whose use asks skill " << need->second << ", which a new " << class_id << " lacks";
            }
        }
    }
}

} // namespace
