// Every item kind of the core mod shows a picture of its category: a food
// shows food, a drink a bottle or a cup, a scroll a scroll. What a picture
// shows is read from the source the asset tool draws it from (its tile or
// its drawing, picture_subjects.txt), not from the name the picture table
// gives it. The pictures the rules give by number show what the rules put
// there: the dishes of the cooking table, rotten food, the baits.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content_support.hpp"
#include "database/character_db.hpp"
#include "database/item_db.hpp"
#include "game/state/variables.hpp"

using namespace quarn;
using namespace quarn_test::content;

namespace
{

const Subjects weapons{"sword", "dagger", "axe", "blunt", "staff", "polearm", "scythe"};
const Subjects foods{"fruit", "vegetable", "herb", "grain", "meat", "fish", "bread", "sweets", "dish", "egg", "cheese",
    "drink", "noodles", "corpse", "rotten"};
// What is neither worn, wielded, drunk, read nor eaten.
const Subjects things{"tool", "instrument", "cookware", "apparatus", "stove", "furniture", "statue", "lantern", "vase",
    "bowl", "painting", "board", "card", "container", "music_box", "ring", "medal", "letter", "map", "paper", "snowman",
    "plant", "flower", "figure", "well", "fountain", "tree", "web", "portal", "altar", "gem", "charm", "rune", "coin",
    "salt", "bottle", "crown", "scarf", "amulet", "case", "fire", "cloud", "effect"};

Subjects with(Subjects set, std::initializer_list<const char*> more)
{
    for (const char* s : more)
        set.insert(s);
    return set;
}

// The subjects an item kind may show, by its category (and, where the
// rules give a subcategory a meaning, by that).
struct Rule
{
    const char* name;
    Subjects subjects;
};

const std::map<int, Rule>& category_rules()
{
    static const std::map<int, Rule> rules{
        {10000, {"melee weapon", weapons}},
        {12000, {"helmet", {"helmet"}}},
        {14000, {"shield", {"shield"}}},
        {16000, {"body armour", {"armour", "robe"}}},
        {18000, {"pair of boots", {"boots"}}},
        {19000, {"belt", {"belt"}}},
        {20000, {"cloak", {"cloak"}}},
        {22000, {"pair of gloves or bracers", {"gloves"}}},
        {24000, {"ranged weapon", {"bow", "crossbow", "sling", "thrown"}}},
        {25000, {"ammunition", {"arrow", "bolt"}}},
        {32000, {"ring", {"ring"}}},
        {34000, {"amulet", {"amulet"}}},
        // The snowball (a thrown potion of the rules) is the one drink that
        // is no bottle.
        {52000, {"potion", {"potion", "bottle", "drink", "snowball"}}},
        {53000, {"scroll", {"scroll", "letter", "map", "paper"}}},
        {54000, {"spellbook", {"book"}}},
        {55000, {"book", {"book"}}},
        {56000, {"rod", {"rod"}}},
        {57000, {"food", foods}},
        // Tools are anything one handles; bait is dough, the album a book
        // and a secret experience a scroll.
        {59000, {"tool", with(things, {"book", "bread", "scroll"})}},
        {60000, {"piece of furniture", things}},
        {60002, {"altar", {"altar"}}},
        {64000, {"piece of junk", with(with(things, {"herb", "vegetable", "egg"}), {"rotten"})}},
        {68000, {"money", {"coin"}}},
        {69000, {"money", {"coin"}}},
        {72000, {"container", {"container"}}},
        {77000, {"valuable", {"medal", "gem", "amulet", "paper", "charm"}}},
        {80000, {"tree", {"tree"}}},
    };
    return rules;
}

// Subcategories the rules read (seeds grow, fruit and vegetables are what
// a field or a tree gives).
const std::map<int, Rule>& subcategory_rules()
{
    static const std::map<int, Rule> rules{
        {57003, {"vegetable", {"vegetable", "herb", "grain"}}},
        {57004, {"fruit", {"fruit"}}},
        {58500, {"seed", {"seeds"}}},
        // A shop's deed is a container of the rules that reads as a deed.
        {72100, {"deed", {"scroll", "paper"}}},
    };
    return rules;
}

struct ContentPictures : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

TEST_F(ContentPictures, EveryItemKindShowsAPictureOfItsCategory)
{
    const auto& table = pictures();
    ASSERT_EQ(table.faults(), std::vector<std::string>{});
    ASSERT_FALSE(the_item_db.storage.empty());
    for (const auto& [id, kind] : the_item_db.storage)
    {
        const auto rule = category_rules().find(kind.category);
        ASSERT_NE(rule, category_rules().end()) << id.get() << ": category " << kind.category << " has no rule here";
        const auto sub = subcategory_rules().find(kind.subcategory);
        const Rule& r = sub != subcategory_rules().end() ? sub->second : rule->second;
        const auto* entry = table.of("item", bare(id.get()));
        if (!entry)
        {
            ADD_FAILURE() << id.get() << ": image " << kind.image << " has no line in the picture table";
            continue;
        }
        const auto shown = table.subjects(*entry);
        if (!shown)
        {
            ADD_FAILURE() << id.get() << ": image " << kind.image << " is drawn from \"" << Pictures::source_text(*entry)
                          << "\", which picture_subjects.txt does not describe";
            continue;
        }
        for (const auto& subject : *shown)
        {
            EXPECT_TRUE(r.subjects.count(subject))
                << id.get() << ": image " << kind.image << " (\"" << Pictures::source_text(*entry) << "\", line "
                << entry->line << " of the picture table) shows " << joined(*shown) << ", which no " << r.name
                << " shows";
        }
    }
}

// The cooking rules give a dish the picture of its food kind and quality
// (picfood): each of those cells shows a dish, and no other kind of item
// takes one of them for its own picture.
TEST_F(ContentPictures, TheCellsOfTheDishesShowDishes)
{
    const auto& table = pictures();
    std::set<int> dish_cells;
    for (int kind = 1; kind <= 8; ++kind)
        for (int quality = 0; quality < 10; ++quality)
            dish_cells.insert(picfood(quality, kind));
    ASSERT_GT(dish_cells.size(), 10u);
    for (const int cell : dish_cells)
    {
        auto lines = table.at("item", cell);
        for (const auto* e : table.at("effect", cell))
            lines.push_back(e);
        if (lines.empty())
        {
            ADD_FAILURE() << "dish picture " << cell << " has no line in the picture table";
            continue;
        }
        for (const auto* e : lines)
        {
            const auto shown = table.subjects(*e);
            EXPECT_TRUE(shown && *shown == std::vector<std::string>{"dish"})
                << e->id << " (line " << e->line << ") is drawn in cell " << cell
                << ", the picture the cooking rules give a dish, and shows "
                << (shown ? joined(*shown) : "what the subject table does not say");
        }
    }
    for (const auto& [id, kind] : the_item_db.storage)
    {
        EXPECT_FALSE(dish_cells.count(kind.image) && kind.category != 57000)
            << id.get() << ": image " << kind.image << " is a dish's picture";
    }
}

// Pictures the rules give by number: rotten food (336) and a corpse dried
// in the sun (337).
TEST_F(ContentPictures, ThePicturesTheRulesGiveByNumberShowWhatTheRulesPutThere)
{
    struct Case
    {
        int cell;
        const char* subject;
        const char* what;
    };
    const auto& table = pictures();
    for (const auto& c : {Case{336, "rotten", "rotten food"}, Case{337, "corpse", "a dried corpse"}})
    {
        const auto lines = table.at("item", c.cell);
        ASSERT_FALSE(lines.empty()) << "cell " << c.cell << " has no line in the picture table";
        for (const auto* e : lines)
        {
            const auto shown = table.subjects(*e);
            EXPECT_TRUE(shown && std::find(shown->begin(), shown->end(), c.subject) != shown->end())
                << e->id << " (line " << e->line << ") is cell " << c.cell << ", which the rules show as " << c.what;
        }
    }
}

} // namespace

namespace
{

// The rules draw an adventurer (and the housekeeper a home hires) as one of
// the figures 1 to 66: no other kind of character stands there, or a
// townsperson would look like an adventurer, and an adventurer like her.
TEST_F(ContentPictures, NoOtherKindWearsTheFiguresOfTheAdventurers)
{
    constexpr int housekeeper = 205;
    constexpr int players_kind = 84;
    const auto among_adventurers = [](int cell) { return cell >= 1 && cell <= 66; };
    for (const auto& [id, kind] : the_character_db.storage)
    {
        if (kind.legacy_id == housekeeper || kind.legacy_id == players_kind)
            continue;
        for (const auto& [field, cell] : {std::pair{"image", kind.image}, std::pair{"male_image", kind.male_image},
                 std::pair{"female_image", kind.female_image}})
        {
            EXPECT_FALSE(among_adventurers(cell))
                << id.get() << ": " << field << " " << cell << " is one of the figures the rules draw adventurers with";
        }
    }
}

} // namespace
