/*
 * Converts Lua definitions into ability, god, character, race, class, trait, item, material and
 * fish records and checks the result field by field. Empty or minimal tables show the defaults,
 * filled ones show how values are read, and faulty ones show which message comes out first. The
 * same reading rules recur throughout: fractions round with halves going away from zero, a string
 * in an optional number field leaves the default, and a flag changes only for a real Lua boolean.
 * Where many fields default to zero, their sum is compared with 0 in one step.
 */
#include <gtest/gtest.h>

#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "database/class_db.hpp"
#include "database/fish_db.hpp"
#include "database/god_db.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "database/race_db.hpp"
#include "database/trait_db.hpp"
#include "database_helpers.hpp"

using namespace quarn;
using quarn::testing::failure_of;
using quarn::testing::LuaStateTest;

namespace
{

data::InstanceId id(const char* text)
{
    return data::InstanceId{text};
}
} // namespace

using RecordsTest = LuaStateTest;

TEST_F(RecordsTest, AbilitiesAndGods)
{
    // No failure is expected, so definition gets no id here; the id in the record comes from the
    // second argument of convert.
    const auto empty = AbilityDB::convert(definition("{}"), "core.x");
    EXPECT_EQ(empty.id, id("core.x"));
    EXPECT_EQ(empty.legacy_id, -1);
    EXPECT_EQ(empty.related_basic_attribute, 0);
    EXPECT_EQ(empty.ability_type + empty.cost + empty.range + empty.difficulty, 0);

    // The cost of 12.5 rounds up to 13, and the other whole numbers pass through unchanged, with
    // no upper limit applied to a range of 8002.
    const auto spell = AbilityDB::convert(
        definition(R"({ legacy_id = 411, related_basic_attribute = 16, ability_type = 2,
                        cost = 12.5, range = 8002, difficulty = "10" })"),
        "core.x");
    EXPECT_EQ(spell.legacy_id, 411);
    EXPECT_EQ(spell.related_basic_attribute, 16);
    EXPECT_EQ(spell.ability_type, 2);
    EXPECT_EQ(spell.cost, 13);
    EXPECT_EQ(spell.range, 8002);
    EXPECT_EQ(spell.difficulty, 0); // a string is no number

    EXPECT_EQ(GodDB::convert(definition("{}"), "core.g").legacy_id, -1);
    EXPECT_EQ(GodDB::convert(definition("{ legacy_id = 3 }"), "core.g").legacy_id, 3);
}

TEST_F(RecordsTest, AnEmptyCharacterTakesEveryDefault)
{
    const auto c = CharacterDB::convert(definition("{}"), "core.c");
    EXPECT_EQ(c.id, id("core.c"));
    EXPECT_EQ(c.legacy_id, -1);
    // Rarity and coefficient have defaults other than zero, so they can't join the sum at the end
    // of this test.
    EXPECT_EQ(c.rarity, 10000);
    EXPECT_EQ(c.coefficient, 400);
    EXPECT_EQ(c.sex, -1);
    // Without normal actions the list holds a single -1 and is not empty, whereas special actions
    // stay empty. Code that walks the normal actions has to expect that entry.
    EXPECT_EQ(c.normal_actions, std::vector<int>{-1});
    EXPECT_TRUE(c.special_actions.empty());
    EXPECT_TRUE(c.resistances.empty());
    EXPECT_EQ(c.portrait_male, "");
    EXPECT_EQ(c.portrait_female, "");
    EXPECT_TRUE(c.race_id.empty());
    EXPECT_TRUE(c.class_id.empty());
    EXPECT_EQ(c.filter, "");
    // The callback and the dialog id are optional values, so absence differs from an empty string,
    // unlike the portraits and the filter above.
    EXPECT_FALSE(c.corpse_eating_callback);
    EXPECT_FALSE(c.dialog_id);
    EXPECT_TRUE(c.flags.none());
    EXPECT_FALSE(c.has_random_name);
    EXPECT_EQ(c.color, ColorIndex::none);
    EXPECT_EQ(c.original_relationship, 0);
    EXPECT_EQ(c.level + c.image + c.ai_calm + c.fixlv + c.category + c.fltselect, 0);
}

TEST_F(RecordsTest, CharacterFieldsWithConversionsOfTheirOwn)
{
    // One table covers the fields that are not plain copies: names turned into numbers or enums,
    // lists, maps, flags and joined tags.
    const auto c = CharacterDB::convert(
        definition(R"({
            legacy_id = 84, level = 2.5, image = 10, color = "gold",
            original_relationship = "friend", sex = "female", has_random_name = 1,
            race = "core.norlan", class_ = "core.ranger",
            portrait = { male = "core.m1" },
            normal_actions = {}, special_actions = { 410, 411 },
            resistances = { ["core.fire"] = 100 },
            flags = { "is_floating", "is_floating", "drops_gold" },
            tags = { "man", "town" },
            corpse_eating_callback = "core.Impl.corpse.eat", dialog_id = "core.guard" })"),
        "core.c");
    EXPECT_EQ(c.legacy_id, 84);
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.color, ColorIndex::gold);
    // Names become numbers here: "friend" is stored as 10 and "female" as 1.
    EXPECT_EQ(c.original_relationship, 10);
    EXPECT_EQ(c.sex, 1);
    // The number 1 is not a boolean, so the default of false stays.
    EXPECT_FALSE(c.has_random_name);
    EXPECT_EQ(c.race_id, id("core.norlan"));
    EXPECT_EQ(c.class_id, id("core.ranger"));
    EXPECT_EQ(c.portrait_male, "core.m1");
    // A portrait table may name one sex; the other stays empty and is not filled from its partner.
    EXPECT_EQ(c.portrait_female, "");
    // An empty list is treated like a missing one and also gives the single -1.
    EXPECT_EQ(c.normal_actions, std::vector<int>{-1});
    EXPECT_EQ(c.special_actions, (std::vector<int>{410, 411}));
    EXPECT_EQ(c.resistances.at(id("core.fire")), 100);
    // Flags form a set, so the repeated "is_floating" counts once and three names give two bits.
    EXPECT_EQ(c.flags.count(), 2u);
    EXPECT_TRUE(c.flags.test(5));
    EXPECT_TRUE(c.flags.test(17));
    // Tags are joined with a slash before, between and after them, so a search for "/man/" can't
    // match part of a longer tag.
    EXPECT_EQ(c.filter, "/man/town/");
    EXPECT_EQ(c.corpse_eating_callback, "core.Impl.corpse.eat");
    EXPECT_EQ(c.dialog_id, "core.guard");

    // A plain string serves as the portrait for both sexes. The level of -2.5 becomes -3, which
    // shows that halves round away from zero and not upwards. "random" gives the same -1 as
    // leaving sex out.
    const auto same = CharacterDB::convert(definition(R"({ portrait = "core.p", level = -2.5, sex = "random" })"), "core.c");
    EXPECT_EQ(same.portrait_male, "core.p");
    EXPECT_EQ(same.portrait_female, "core.p");
    EXPECT_EQ(same.level, -3);
    EXPECT_EQ(same.sex, -1);
    // A portrait that is a number is ignored without a failure, even though Lua could turn it into
    // text.
    const auto number = CharacterDB::convert(definition("{ portrait = 5, level = '7' }"), "core.c");
    EXPECT_EQ(number.portrait_male, "");
    EXPECT_EQ(number.portrait_female, "");
    EXPECT_EQ(number.level, 0);
}

TEST_F(RecordsTest, UnknownNamesFailACharacterInReadingOrder)
{
    // Where a table holds two bad names, the message shows which field is read first: colour
    // before sex, and sex before flags. The last case shows that a valid flag ahead of a bad one
    // does not prevent the failure.
    const struct
    {
        const char* definition;
        const char* message;
    } cases[] = {
        {R"({ color = "crimson", sex = "other" })", "Enum value crimson for Color not found."},
        {R"({ original_relationship = "enemy" })", "Enum value enemy for Relationship not found."},
        {R"({ sex = "other", flags = { "nope" } })", "Enum value other for Gender not found."},
        {R"({ flags = { "is_floating", "nope" } })", "Enum value nope for CharaFlag not found."},
    };
    for (const auto& c : cases)
    {
        // The conversion runs inside a lambda so that failure_of can catch what it throws. The
        // definition is added to the output to tell which case went wrong.
        EXPECT_EQ(
            failure_of([&] { CharacterDB::convert(definition(c.definition), "core.c"); }),
            c.message)
            << c.definition;
    }
}

TEST_F(RecordsTest, RacesAndClasses)
{
    // A race left empty is marked as extra and gets an ordering of 30000, while a class further
    // down starts at 0.
    const auto race = RaceDB::convert(definition("{}"), "core.r");
    EXPECT_TRUE(race.is_extra);
    EXPECT_EQ(race.ordering, 30000);
    EXPECT_EQ(race.male_image, 174);
    EXPECT_EQ(race.female_image, 174);
    EXPECT_EQ(race.breed_power, 500);
    EXPECT_EQ(race.min_age, 1);
    EXPECT_EQ(race.max_age, 1);
    EXPECT_EQ(race.height, 2);
    EXPECT_EQ(race.male_ratio, 50);
    EXPECT_FALSE(race.is_made_of_rock);
    EXPECT_EQ(race.melee_attack_type + race.special_attack_type, 0);
    EXPECT_EQ(race.dv_multiplier, 100);
    EXPECT_EQ(race.pv_multiplier, 100);
    EXPECT_TRUE(race.body_parts.empty() && race.skills.empty() && race.resistances.empty());

    // The 0 in is_extra is a number, so the default of true stays; Lua itself treats 0 as true as
    // well. Body parts keep their order and their duplicates, so two entries of 3 remain two,
    // unlike character flags.
    const auto given = RaceDB::convert(
        definition(R"({ is_extra = 0, ordering = 10.5, body_parts = { 2, 3, 3 },
                        skills = { ["core.strength"] = 8 }, resistances = { ["core.fire"] = 2 } })"),
        "core.r");
    EXPECT_TRUE(given.is_extra);
    EXPECT_EQ(given.ordering, 11);
    EXPECT_EQ(given.body_parts, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(given.skills.at(id("core.strength")), 8);
    EXPECT_EQ(given.resistances.at(id("core.fire")), 2);
    // A real false is what turns the flag off.
    EXPECT_FALSE(RaceDB::convert(definition("{ is_extra = false }"), "core.r").is_extra);

    const auto cls = ClassDB::convert(definition("{}"), "core.k");
    EXPECT_EQ(cls.ordering, 0);
    EXPECT_TRUE(cls.is_extra);
    EXPECT_EQ(cls.item_type + cls.equipment_type, 0);
    EXPECT_TRUE(cls.skills.empty());
    const auto ranger = ClassDB::convert(
        definition(R"({ ordering = 2, is_extra = false, item_type = 3, equipment_type = 4,
                        skills = { ["core.bow"] = 6 } })"),
        "core.k");
    EXPECT_EQ(ranger.ordering, 2);
    EXPECT_FALSE(ranger.is_extra);
    EXPECT_EQ(ranger.item_type, 3);
    EXPECT_EQ(ranger.equipment_type, 4);
    EXPECT_EQ(ranger.skills.at(id("core.bow")), 6);
}

TEST_F(RecordsTest, Traits)
{
    const auto t = TraitDB::convert(definition("{ min = 0, max = 2 }"), "core.t");
    EXPECT_EQ(t.legacy_id, -1);
    EXPECT_EQ(t.trait_type, 0);
    EXPECT_EQ(t.min, 0);
    EXPECT_EQ(t.max, 2);
    // Levels are kept as given, for every kind: nothing checks or reorders
    // them (the feat list shows no level name for a feat without levels).
    for (const char* kind : {"feat", "mutation"})
    {
        const auto odd = TraitDB::convert(
            definition(std::string{"{ trait_type = \""} + kind + "\", min = 3, max = -3 }"), "core.t");
        EXPECT_EQ(odd.min, 3);
        EXPECT_EQ(odd.max, -3);
    }
    // Kinds are given by name, and "ether_disease" is stored as 3. The number 2 on the next line
    // is not taken as a kind and leaves the default of 0.
    EXPECT_EQ(TraitDB::convert(definition(R"({ trait_type = "ether_disease", min = 0, max = 1 })"), "core.t").trait_type, 3);
    EXPECT_EQ(TraitDB::convert(definition(R"({ trait_type = 2, min = 0, max = 1 })"), "core.t").trait_type, 0);

    // Both levels are required, so a string in min can't fall back to a default as an optional
    // number would. It is reported just like a missing field.
    const struct
    {
        const char* definition;
        const char* message;
    } failures[] = {
        {R"({ trait_type = "gift" })", "Enum value gift for TraitType not found."},
        {R"({ max = 1 })", "core.t: Expected required field \"min\""},
        {R"({ min = 1 })", "core.t: Expected required field \"max\""},
        {R"({ min = "1", max = 1 })", "core.t: Expected required field \"min\""},
    };
    for (const auto& f : failures)
    {
        EXPECT_EQ(failure_of([&] { TraitDB::convert(definition(f.definition, "core.t"), "core.t"); }), f.message);
    }
}

TEST_F(RecordsTest, Items)
{
    // The locale key prefix is the one field an item can't do without; the rest of this record is
    // defaults.
    const auto plain = ItemDB::convert(definition(R"({ locale_key_prefix = "core.stone" })"), "core.i");
    EXPECT_EQ(plain.legacy_id, -1);
    EXPECT_EQ(plain.value + plain.weight + plain.image + plain.category + plain.material, 0);
    EXPECT_FALSE(plain.is_usable || plain.is_readable || plain.is_zappable || plain.is_drinkable || plain.is_cargo);
    EXPECT_EQ(plain.originalnameref2, "");
    EXPECT_EQ(plain.tags, "");
    EXPECT_EQ(plain.rftags, "");
    EXPECT_EQ(plain.color, ColorIndex::none);
    EXPECT_EQ(plain.locale_key_prefix, "core.stone");
    EXPECT_FALSE(plain.on_use_callback);

    const auto used = ItemDB::convert(
        definition(R"({ locale_key_prefix = "core.horn", on_use_callback = "core.Impl.horn.use",
                        is_usable = false, tags = { "a", "b" }, rftags = {}, color = "random_any",
                        category = 52000, value = 1.5, weight = "3", is_drinkable = true })"),
        "core.i");
    // Having a use callback makes the item usable, even though the definition says is_usable =
    // false.
    EXPECT_TRUE(used.is_usable);
    EXPECT_EQ(used.on_use_callback, "core.Impl.horn.use");
    EXPECT_EQ(used.tags, "/a/b/");
    // An empty tag list gives an empty string, not a lone slash.
    EXPECT_EQ(used.rftags, "");
    // "random_any" is stored as the number 23, so the cast compares the stored value itself.
    EXPECT_EQ(static_cast<int>(used.color), 23);
    EXPECT_EQ(used.category, 52000);
    EXPECT_EQ(used.value, 2);
    EXPECT_EQ(used.weight, 0);
    EXPECT_TRUE(used.is_drinkable);

    EXPECT_EQ(
        failure_of([&] { ItemDB::convert(definition("{ value = 4 }", "core.i"), "core.i"); }),
        "core.i: Expected required field \"locale_key_prefix\"");
    // The colour is read first, and names match exactly.
    EXPECT_EQ(
        failure_of([&] { ItemDB::convert(definition(R"({ color = "Random_any" })", "core.i"), "core.i"); }),
        "Enum value Random_any for Color not found.");
}

TEST_F(RecordsTest, MaterialsAndFish)
{
    const auto empty = ItemMaterialDB::convert(definition("{}"), "core.m");
    EXPECT_EQ(empty.legacy_id, -1);
    EXPECT_EQ(empty.weight + empty.value + empty.hit_bonus + empty.damage_bonus + empty.dv + empty.pv + empty.dice_y + empty.color, 0);
    EXPECT_TRUE(empty.enchantments.empty());
    EXPECT_FALSE(empty.fireproof || empty.acidproof);
    // The enchantment keys are numbers in their own right, not list positions: 20 and 35 must
    // survive as given.
    const auto mat = ItemMaterialDB::convert(
        definition(R"({ enchantments = { [20] = 100, [35] = 50 }, color = "red", fireproof = 1, acidproof = true, weight = 120 })"),
        "core.m");
    EXPECT_EQ(mat.enchantments.size(), 2u);
    EXPECT_EQ(mat.enchantments.at(20), 100);
    EXPECT_EQ(mat.enchantments.at(35), 50);
    // A material's colour is a plain number, so the name "red" is ignored and leaves 0, where
    // characters and items look colour names up.
    EXPECT_EQ(mat.color, 0);
    EXPECT_FALSE(mat.fireproof);
    EXPECT_TRUE(mat.acidproof);
    EXPECT_EQ(mat.weight, 120);

    const auto fish = FishDB::convert(definition("{}"), "core.f");
    EXPECT_EQ(fish.legacy_id, -1);
    EXPECT_FALSE(fish.no_generate);
    EXPECT_EQ(fish.rank + fish.rarity + fish.difficulty, 0);
    // Weight and value default to 1 and the item id to 618, so an empty fish still has usable
    // numbers.
    EXPECT_EQ(fish.weight, 1);
    EXPECT_EQ(fish.value, 1);
    EXPECT_EQ(fish.item_id, 618);
    // An explicit 0 must not be mistaken for a missing weight, which would give 1. Negative ranks
    // are kept too.
    const auto given = FishDB::convert(definition("{ weight = 0, no_generate = 1, rank = -2 }"), "core.f");
    EXPECT_EQ(given.weight, 0);
    EXPECT_FALSE(given.no_generate);
    EXPECT_EQ(given.rank, -2);
}
