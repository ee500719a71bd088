/*
 * Gives item kinds their names, puts pieces of them into the player's inventory and compares the
 * string that itemname builds. The earlier tests write the name tables by hand through named();
 * the later ones let set_item_info fill the same tables from kind records and loaded texts, which
 * overwrites hand-written entries. load() decides the language and must run before the names are
 * built, since it replaces the Lua environment and the texts. Tables, seed and language flags are
 * globals that TearDown has to clear or restore.
 */
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item.hpp"
#include "game/item/set_item_info.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "item_fixture.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "text/random_title.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;

namespace
{

// Item kinds of the test's own, named through the per-kind tables, with
// the core mod's texts and a test material "steel".
class ItemNameTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        saved_language = quarn::g_config.language;
        load("en");
        maxitemid = 800;
        auto steel = kind(600, 10000);
        add(steel);
        // Legacy id 20 is what piece() gives its items. load() supplies the matching texts, steel
        // as the name and steel-forged as the alias.
        ItemMaterialData m;
        m.id = data::InstanceId{"test.steel"};
        m.legacy_id = 20;
        the_item_material_db.storage.insert_or_assign(m.id, m);
        the_item_material_db.legacy_id_table.insert_or_assign(20, m.id);
    }

    void TearDown() override
    {
        lua::lua.reset();
        quarn::g_config.language = saved_language;
        jp = 0;
        en = 1;
        maxitemid = 0;
        egoname = {};
        random_title_rows().clear();
        for (auto* table : {&ioriginalnameref, &ioriginalnameref2, &iknownnameref, &ialphanameref})
            *table = {};
        irandomname = {};
        ItemTest::TearDown();
    }

    void load(const std::string& language)
    {
        quarn::g_config.language = language;
        // The old environment is destroyed first; a plain assignment would build the new one while
        // the old one still lived.
        lua::lua.reset();
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        auto& mods = lua::lua->get_mod_manager();
        lua::ModManifest test;
        test.id = "test";
        mods.create_mod_env_manifest(test);
        const auto folder = filesystem::dirs::mod() / "core-0.2.6";
        auto& core = mods.create_mod_env_manifest(lua::ModManifest::load(folder / "mod.json"));
        mods.load_order.push_back(core.manifest.id);
        i18n::s.init();
        i18n::s.load_from_string(
            "QUARN.i18n.add_data_text('core.item_material', "
            "{ steel = { name = 'steel', alias = 'steel-forged' } })",
            "test");
        jp = language == "jp";
        en = !jp;
    }

    // A kind named `name` (unit word `unit`) in category `category`.
    static void named(int id, int category, const std::string& name, const std::string& unit = "")
    {
        add(kind(id, category));
        ioriginalnameref(id) = name;
        iknownnameref(id) = name;
        ioriginalnameref2(id) = unit;
    }

    ItemRef piece(int id, int number, IdentifyState state = IdentifyState::completely)
    {
        // Keeps pieces of one kind made in the same test as separate stacks, so changing one
        // leaves the others alone.
        nostack = 1;
        auto item = put(g_inv.pc(), id, number);
        item->identify_state = state;
        item->material = 20;
        return item;
    }

    std::string saved_language;
};

} // namespace

TEST_F(ItemNameTest, TheWorkedEnglishExample)
{
    named(600, 10000, "long sword");
    egoname(3) = "of fire";
    auto sword = piece(600, 1);
    sword->curse_state = CurseState::blessed;
    sword->quality = Quality::miracle;
    // 10003 points at egoname(3), that is subname minus 10000, which puts "of fire" after the
    // kind's name.
    sword->subname = 10003;
    sword->enhancement = 2;
    sword->dice_x = 2;
    sword->dice_y = 8;
    sword->damage_bonus = 3;
    sword->hit_bonus = 1;
    // From left to right: the article, the blessing, the material's alias, the kind's name, the
    // ego name and the +2 enhancement, then dice 2d8 with damage bonus 3, and hit bonus 1 in
    // brackets of its own.
    EXPECT_EQ(
        itemname(sword, 0, true),
        "the blessed steel-forged long sword of fire+2  (2d8+3)(1)");
    EXPECT_EQ(skip_, 0);
}

TEST_F(ItemNameTest, EnglishPluralsAndArticles)
{
    const std::pair<const char*, const char*> plurals[] = {
        {"staff", "2 staves"}, {"leaf", "2 leaves"}, {"knife", "2 knifes"},
        {"box", "2 boxes"}, {"key", "2 keys"}, {"berry", "2 berries"},
        {"toy", "2 toys"}, {"brush", "2 brushes"}, {"potato", "2 potatoes"},
        {"stairs", "2 stairs"}, {"bus", "2 buses"}, {"fez", "2 fezs"},
        // A kind named "<noun> of <what>" pluralises the noun.
        {"scroll of plain words", "2 scrolls of plain words"},
        {"strip of dried meat", "2 strips of dried meat"},
        {"staff of light", "2 staves of light"},
    };
    // Each word gets a kind of its own, ids 460 to 474 for the fifteen entries.
    int id = 460;
    for (const auto& [name, plural] : plurals)
    {
        named(id, 59000, name);
        EXPECT_EQ(itemname(piece(id, 2), 0, true), plural);
        ++id;
    }

    named(700, 59000, "apple");
    named(701, 59000, "Ivory comb");
    EXPECT_EQ(itemname(piece(700, 1), 0, true), "an apple");
    EXPECT_EQ(itemname(piece(701, 1), 0, true), "a Ivory comb");
    auto blessed = piece(700, 1);
    blessed->curse_state = CurseState::blessed;
    // The article is chosen for the finished phrase, so the b of blessed decides, not the a of
    // apple.
    EXPECT_EQ(itemname(blessed, 0, true), "a blessed apple");
    EXPECT_EQ(itemname(blessed, 0, false), "blessed apple");
    // A number other than 0 stands in for the stack's own count: this stack holds one piece but is
    // named as two.
    EXPECT_EQ(itemname(blessed, 2, true), "2 blessed apples");
}

TEST_F(ItemNameTest, UnitWordsAndRandomAppearances)
{
    named(620, 52000, "healing", "potion");
    // named() has set both names to healing; this gives the unidentified look its own name, used
    // without the unit word. Once identified, the unit word takes the plural and the name follows
    // it, as in "3 potions of healing".
    iknownnameref(620) = "cloudy potion";
    irandomname(620) = 1;
    EXPECT_EQ(itemname(piece(620, 3, IdentifyState::unidentified), 0, true), "3 cloudy potions");
    EXPECT_EQ(itemname(piece(620, 3), 0, true), "3 potions of healing");
    EXPECT_EQ(itemname(piece(620, 1), 0, true), "a potion of healing");

    named(621, 18000, "gauntlets");
    EXPECT_EQ(itemname(piece(621, 2, IdentifyState::partly), 0, true), "2 pairs of gauntlets");

    // A fish stack takes no plural ending.
    named(618, 57000, "trout");
    auto fish = piece(618, 3);
    EXPECT_EQ(itemname(fish, 0, true), "3 trout");
}

TEST_F(ItemNameTest, JapaneseCountersAndMarks)
{
    load("jp");
    named(620, 52000, "回復の薬");
    named(618, 57000, "鱒");
    named(600, 10000, "長剣");
    EXPECT_EQ(itemname(piece(620, 1), 0, true), "回復の薬");
    // The counter depends on the category, 服 for 52000 and 匹 for 57000. A single item is named
    // without one.
    EXPECT_EQ(itemname(piece(620, 2), 0, true), "2服の回復の薬");
    EXPECT_EQ(itemname(piece(618, 3), 0, true), "3匹の鱒");

    auto sword = piece(600, 1);
    // One sword goes through three qualities. Godly puts ☆ before the material's alias, special
    // puts ★ and drops the material, and good uses the material's plain name joined by の.
    sword->quality = Quality::godly;
    EXPECT_EQ(itemname(sword, 0, true), "☆steel-forged長剣");
    sword->quality = Quality::special;
    sword->curse_state = CurseState::cursed;
    EXPECT_EQ(itemname(sword, 0, true), "★呪われた長剣");
    sword->quality = Quality::good;
    sword->curse_state = CurseState::none;
    EXPECT_EQ(itemname(sword, 0, true), "steelの長剣");
}

TEST_F(ItemNameTest, TailFactsAndTheTitleSeed)
{
    named(600, 10000, "long sword");
    named(602, 56000, "wand of light");
    auto wand = piece(602, 1);
    wand->set_flag(ItemFlag::has_charge);
    wand->count = 4;
    EXPECT_EQ(itemname(wand, 0, false), "wand of light (Charges: 4)");

    // count has two meanings: charges under has_charge, and under has_cooldown_time the hour at
    // which the wand is ready again. The first flag is cleared so that only the second reading
    // applies. Three hours ahead of the date gives "3h."; at the present hour the note is gone.
    wand->set_flag(ItemFlag::has_charge, false);
    wand->set_flag(ItemFlag::has_cooldown_time);
    game_data.date = DateTime{1, 0, 0, 5, 0, 0};
    wand->count = game_data.date.hours() + 3;
    // The note stands apart from the name in English.
    EXPECT_EQ(itemname(wand, 0, false), "wand of light (Next: 3h.)");
    wand->count = game_data.date.hours();
    EXPECT_EQ(itemname(wand, 0, false), "wand of light");

    named(361, 72000, "deed of a shop");
    auto deed = piece(361, 1);
    EXPECT_EQ(itemname(deed, 1, true), "a deed of a shop (Temporal)");
    deed->set_flag(ItemFlag::is_poisoned);
    EXPECT_EQ(itemname(deed, 1, true), "a deed of a shop (Temporal) (Poisoned)");

    // Without a table of title words a titled piece shows no empty brackets.
    auto titled = piece(600, 1);
    titled->quality = Quality::godly;
    titled->subname = 40000 + 77;
    EXPECT_EQ(itemname(titled, 0, false), "steel-forged long sword");

    // The same title seed gives the same title every time.
    random_title_rows() = {{"Ash", "Ash", "", "", "", "", "", "", "", "", "", "", "", "", "万能"},
        {"Ember", "Ember", "", "", "", "", "", "", "", "", "", "", "", "", "万能"}};
    const auto first = itemname(titled, 0, false);
    // Moves the shared generator on between the two calls. A title drawn from it, and not from the
    // 77 in subname, could come out different the second time.
    rnd(10);
    EXPECT_EQ(itemname(titled, 0, false), first);
    EXPECT_TRUE(first.find("Ash") != std::string::npos || first.find("Ember") != std::string::npos) << first;

    // An unknown kind reads as such, and naming leaves it alone.
    auto stray = piece(600, 1);
    // 799 is below maxitemid but has no kind record, so being in range is not enough to be known.
    stray->id = ItemId{799};
    EXPECT_EQ(itemname(stray, 0, true), i18n::s.get("core.item.unknown_item"));
}

TEST_F(ItemNameTest, UnidentifiedAppearancesRotateWithTheSeed)
{
    for (const int id : {630, 631, 636})
    {
        auto potion = kind(id, 52000);
        potion.originalnameref2 = "potion";
        potion.has_random_name = true;
        add(potion);
    }
    auto plain = kind(632, 52000);
    plain.originalnameref2 = "potion";
    add(plain);

    game_data.random_seed = 1000;
    set_item_info();
    EXPECT_EQ(maxitemid, 800); // never lowered
    // The look depends on id and seed together. One step of the seed acts like one step of the id:
    // 630 at seed 1001 gets the look that 631 had at 1000.
    const auto first = iknownnameref(630);
    const auto second = iknownnameref(631);
    EXPECT_NE(first, second);
    EXPECT_EQ(iknownnameref(636), first); // six apart: the same look
    EXPECT_NE(first.find("potion"), std::string::npos);
    EXPECT_EQ(iknownnameref(632), ioriginalnameref(632));

    game_data.random_seed = 1001;
    set_item_info();
    EXPECT_EQ(iknownnameref(630), second);
}

TEST_F(ItemNameTest, AFillAgainGivesWhatTheKindsTextsAndTablesGiveNow)
{
    auto potion = kind(630, 52000);
    potion.originalnameref2 = "potion";
    potion.has_random_name = true;
    add(potion);
    auto flask = kind(632, 52000);
    flask.image = 40;
    add(flask);
    // The key follows from the kind's locale_key_prefix, test.item.kind632, with test passed as
    // the mod.
    i18n::s.load_from_string("QUARN.i18n.add { item = { kind632 = { name = 'flask' } } }", "test");
    game_data.random_seed = 1000;
    set_item_info();
    ASSERT_EQ(ioriginalnameref(632), "flask");
    const auto look = iknownnameref(630);
    set_item_info();
    EXPECT_EQ(ioriginalnameref(632), "flask");
    EXPECT_EQ(iknownnameref(630), look);

    // Tables written since the last fill.
    ioriginalnameref(632) = "jar";
    iknownnameref(630) = "jar";
    ipicref(632) = 7;
    set_item_info();
    EXPECT_EQ(ioriginalnameref(632), "flask");
    EXPECT_EQ(iknownnameref(630), look);
    EXPECT_EQ(ipicref(632), 40);

    // A text added, a kind changed, a kind added.
    i18n::s.load_from_string("QUARN.i18n.add { item = { kind632 = { name = 'vial' } } }", "test");
    set_item_info();
    EXPECT_EQ(ioriginalnameref(632), "vial");
    flask.weight = 999;
    // flask is a local copy, so the stored record changes only when add() writes it again.
    add(flask);
    set_item_info();
    EXPECT_EQ(iorgweight(632), 999);
    auto urn = kind(633, 52000);
    urn.image = 41;
    add(urn);
    set_item_info();
    EXPECT_EQ(ipicref(633), 41);

    // A text that is a function is asked at every fill.
    i18n::s.load_from_string(
        "local n = 0 QUARN.i18n.add { item = { kind632 = { name = function() n = n + 1 return 'vial ' .. n end } } }",
        "test");
    // The function counts its own calls, so a reused name would show the same number twice. Only
    // the start is compared further down, because the number depends on how often a fill asks.
    set_item_info();
    const auto first = ioriginalnameref(632);
    set_item_info();
    EXPECT_NE(ioriginalnameref(632), first);
    EXPECT_EQ(ioriginalnameref(632).substr(0, 5), "vial ");
}

TEST_F(ItemNameTest, ADishOfNoNamedFishShowsNoUnknownIdMarker)
{
    named(618, 57000, "fish");
    auto dish = piece(618, 1);
    dish->param1 = 6000;
    dish->param2 = 5;
    // With subname 0 there is no fish to look up, and the name has to do without that part.
    dish->subname = 0;
    EXPECT_EQ(itemname(dish, 1).find("Unknown ID"), std::string::npos) << itemname(dish, 1);
}

// Vomit is food, and the food rule names who made it: the name says so
// once ("vomit of hare"), not once more by the vomit's own rule.
TEST_F(ItemNameTest, VomitNamesItsMakerOnce)
{
    named(704, 57000, "vomit");
    auto vomit = piece(704, 1);
    vomit->subname = 3;
    const auto name = itemname(vomit, 1);
    std::size_t ofs = 0;
    // The search goes on one place past the last hit, so each " of " counts once. A name that
    // leaves out the maker gives 0 and fails as well.
    for (auto at = name.find(" of "); at != std::string::npos; at = name.find(" of ", at + 1))
        ++ofs;
    EXPECT_EQ(ofs, 1u) << name;
}
