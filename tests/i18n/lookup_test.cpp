// The typed lookups: the argument table they build, how they read the Lua
// side's answer, the composed keys, and texts formatted by the real locale
// files.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "lua_env/handle_manager.hpp"
#include "support/message_rules.hpp"
#include "text/look_texts.hpp"
#include "text/text_convert.hpp"
#include "game/state/variables.hpp"
#include "ui/hint_texts.hpp"
#include "i18n/store_fixture.hpp"

using namespace quarn;

namespace
{

// Replaces the Lua side of the lookups by recorders: they keep the key and
// the argument table, and answer `answer` (a key containing "missing" has
// no text).
constexpr const char* recorder_code = R"lua(
local function record(key, args)
   seen_key, seen_args = key, args
   if key:find("missing", 1, true) then return nil end
   if answer ~= nil then return answer end
   return key .. "|" .. #args
end
get_optional = record
get_data_text_optional = record

-- "i:5 s3:a\0b f:1e+19 u:LuaItem t" and the count of all entries.
function describe(t)
   local out = {}
   for i, v in ipairs(t) do
      local kind = math.type(v) or type(v)
      if kind == "integer" then out[i] = "i:" .. v
      elseif kind == "float" then out[i] = "f:" .. string.format("%.17g", v)
      elseif kind == "string" then out[i] = "s" .. #v .. ":" .. v:gsub("%z", "\\0")
      else out[i] = kind end
   end
   local count = 0
   for _ in pairs(t) do count = count + 1 end
   return table.concat(out, " ") .. " #" .. count
end
)lua";

class LookupTest : public quarn::testing::StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        run(recorder_code);
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
        {
            inv.clear();
        }
        StoreTest::TearDown();
    }

    std::string seen_args()
    {
        return run("return describe(seen_args)").as<std::string>();
    }

    static ItemRef make_item(int number)
    {
        auto item = Inventory::create(*g_inv.ground().get_free_slot());
        item->id = ItemId{10};
        item->set_number(number);
        return item;
    }
};

} // namespace


TEST_F(LookupTest, arguments_arrive_in_order_as_lua_values)
{
    const lua::Object lua_table = run("return {}");
    const lua::Object lua_nil;
    const lua::Object lua_number = run("return 2.5");
    const std::string with_zero{"a\0b", 3};
    const auto max_integer =
        static_cast<unsigned long>(std::numeric_limits<std::int64_t>::max());
    const Character chara; // has no Lua handle

    struct Case
    {
        std::string expected;
        std::function<void()> lookup;
    };
    const Case cases[] = {
        {" #0", [&] { i18n::s.get("core.k"); }},
        {"i:5 i:-7 s3:a\\0b s3:lit #4",
         [&] { i18n::s.get("core.k", 5, -7LL, with_zero, "lit"); }},
        {"i:9223372036854775807 #1",
         [&] { i18n::s.get("core.k", max_integer); }},
        {"f:9.2233720368547758e+18 #1",
         [&] { i18n::s.get("core.k", max_integer + 1); }},
        {"i:3 table f:2.5 #3",
         [&] { i18n::s.get("core.k", lua_nil, 3, lua_table, lua_number); }},
        {"i:4 #1", [&] { i18n::s.get("core.k", chara, 4); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        c.lookup();
        EXPECT_EQ(run("return seen_key").as<std::string>(), "core.k");
        EXPECT_EQ(seen_args(), c.expected);
    }
}


TEST_F(LookupTest, an_item_argument_is_a_lua_item_holding_its_own_reference)
{
    auto item = make_item(3);
    const auto count = [&] { return eobject::internal::ref_count(item.cell()); };
    // The item's creation event may still hold it until collected.
    state().collect_garbage();
    const auto before = count();

    i18n::s.get("core.k", item, 2);
    EXPECT_EQ(seen_args(), "userdata i:2 #2");
    EXPECT_EQ(count(), before + 1);
    {
        const auto table = manager().env().raw_get<lua::Table>("seen_args");
        EXPECT_TRUE(table.raw_get<ItemRef>(1) == item);
    }

    run("seen_args = nil");
    state().collect_garbage();
    EXPECT_EQ(count(), before);
}


TEST_F(LookupTest, a_character_argument_is_its_lua_handle)
{
    auto& chara = cdata[20];
    chara.set_state(Character::State::alive);
    const auto handle = lua::lua->get_handle_manager().get_handle(chara);
    ASSERT_TRUE(handle);

    i18n::s.get("core.k", chara, "x");
    EXPECT_EQ(seen_args(), "table s1:x #2");
    EXPECT_TRUE(
        manager().env().raw_get<lua::Table>("seen_args").raw_get<lua::Object>(1) ==
        *handle);

    chara.set_state(Character::State::empty);
    chara.obj_id = eobject::Id{};
}


TEST_F(LookupTest, only_a_lua_string_is_a_text)
{
    struct Case
    {
        const char* answer; // Lua expression
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"'A text.'", "A text."},
        {"''", ""},
        {"5", std::nullopt},
        {"{}", std::nullopt},
        {"false", std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        run(std::string{"answer = "} + c.answer);
        EXPECT_EQ(i18n::s.get_optional("core.k"), c.text);
        EXPECT_EQ(i18n::s.get("core.k"), c.text.value_or("<Unknown ID: core.k>"));
        EXPECT_EQ(i18n::s.get_enum_optional("core.k", 1), c.text);
        EXPECT_EQ(
            i18n::s.get_data_text("core.chara", "core.putit", "name"),
            c.text.value_or("<Unknown ID: core.chara#core.putit.name>"));
    }
}


TEST_F(LookupTest, composed_keys_and_their_markers)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {i18n::s.get("core.missing.plain"), "<Unknown ID: core.missing.plain>"},
        {i18n::s.get_enum("core.x", 0), "core.x._0|0"},
        {i18n::s.get_enum("core.x", -1), "core.x._-1|0"},
        {i18n::s.get_enum("core.x", 12, 1, "two"), "core.x._12|2"},
        {i18n::s.get_enum("core.missing", 3), "<Unknown ID: core.missing._3>"},
        {i18n::s.get_enum_property("core.x", "name", 3), "core.x._3.name|0"},
        {i18n::s.get_enum_property("core.x", "", 3), "core.x._3.|0"},
        {i18n::s.get_enum_property("core.x", "name", -2, 7), "core.x._-2.name|1"},
        {i18n::s.get_enum_property("core.missing", "name", 1),
         "<Unknown ID: core.missing._1.name>"},
        {i18n::s.get_data_text("core.chara", "core.chicken", "name"),
         "core.chara#core.chicken.name|0"},
        {i18n::s.get_data_text("core.chara", "core.missing", "name"),
         "<Unknown ID: core.chara#core.missing.name>"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.text, c.expected);
    }
    EXPECT_EQ(i18n::s.get_enum_optional("core.missing", 3), std::nullopt);
    EXPECT_EQ(
        i18n::s.get_enum_property_optional("core.missing", "name", 1),
        std::nullopt);
    EXPECT_EQ(
        i18n::s.get_data_text_optional("core.chara", "core.missing", "name"),
        std::nullopt);
}


TEST_F(LookupTest, without_a_lua_environment_every_text_is_missing)
{
    lua::lua.reset();
    EXPECT_EQ(i18n::s.get("core.k", 1), "<Unknown ID: core.k>");
    EXPECT_EQ(i18n::s.raising().get_optional("core.k"), std::nullopt);
    EXPECT_THROW(i18n::s.init(), std::runtime_error);
}


namespace
{

class CoreTextsTest : public quarn::testing::StoreTest
{
protected:
    void TearDown() override
    {
        forget_alive();
        for (auto& inv : g_inv.all())
        {
            inv.clear();
        }
        StoreTest::TearDown();
    }

    // A character of `slot`, alive with its Lua handle, named `basename`;
    // `forget_alive` (and TearDown) empties it again.
    Character& alive(int slot, const std::string& basename)
    {
        auto& chara = cdata[slot];
        chara.set_state(Character::State::alive);
        chara.basename = basename;
        EXPECT_TRUE(lua::lua->get_handle_manager().get_handle(chara));
        _alive.push_back(&chara);
        return chara;
    }

    void forget_alive()
    {
        for (auto* chara : _alive)
        {
            chara->set_state(Character::State::empty);
            chara->obj_id = eobject::Id{};
            chara->basename.clear();
        }
        _alive.clear();
    }

    // Stands in for item naming with the Lua function `function_code`.
    void register_itemname(const std::string& function_code)
    {
        manager().register_function("core", "itemname", lua::ProtectedFunction{run("return " + function_code)});
    }

    // Stands in for item naming: "<number> × kind <id>".
    void register_itemname()
    {
        manager().register_function(
            "core",
            "itemname",
            state().create_function([](const ItemRef& item) {
                return std::to_string(item->number) + " x kind " +
                    std::to_string(static_cast<int>(item->id));
            }));
    }

private:
    std::vector<Character*> _alive;
};

} // namespace


TEST_F(CoreTextsTest, the_core_mods_texts_format_their_typed_arguments)
{
    struct Case
    {
        std::string language;
        std::string stacked;
    };
    const Case cases[] = {
        {"en", "You add 5 x kind 40 to the stack. (Total: 5)"},
        // The stop after the bracket: the next message ran on from it.
        {"jp", "5 x kind 40をひとまとめにした（合計5個）。"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        use_language(c.language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        register_itemname();
        auto item = Inventory::create(*g_inv.ground().get_free_slot());
        item->id = ItemId{40};
        item->set_number(5);
        EXPECT_EQ(i18n::s.get("core.item.stacked", item, 5), c.stacked);
        EXPECT_EQ(
            i18n::s.get("core.item.no_such_text"),
            "<Unknown ID: core.item.no_such_text>");
        g_inv.ground().clear();
    }
}


TEST_F(CoreTextsTest, the_name_functions_of_texts_are_always_registered)
{
    add_mod_folder(core_mod_folder());
    i18n::s.init();
    // A character without a handle is left out of the arguments: the name
    // function then names nothing, and the text still reads.
    const Character nobody;
    EXPECT_EQ(i18n::s.get("core.magic.healed.normal", nobody), " is healed.");
    EXPECT_EQ(i18n::s.get("core.misc.spell_passes_through", nobody), "The spell passes through  harmlessly.");
}


TEST_F(CoreTextsTest, the_core_locale_texts_name_a_character_by_its_handle)
{
    // No stand-in is registered: the name function reached here is the one
    // the localisation manager sets up, seen by the core mod's real texts.
    add_mod_folder(core_mod_folder());
    i18n::s.init();
    auto& chara = cdata[21];
    chara.set_state(Character::State::alive);
    chara.basename = "Tovin";
    ASSERT_TRUE(lua::lua->get_handle_manager().get_handle(chara));
    const auto expected = name(chara.index) + " is healed.";
    EXPECT_EQ(i18n::s.get("core.magic.healed.normal", chara), expected);
    EXPECT_NE(expected.find("Tovin"), std::string::npos);

    chara.set_state(Character::State::empty);
    chara.obj_id = eobject::Id{};
    chara.basename.clear();
}


TEST_F(CoreTextsTest, english_verbs_agree_with_the_player_and_with_others)
{
    // The real locale files with the manager's own text functions: the
    // player is "you" and takes the plain verb, anyone else the third
    // person, in every ending the texts use.
    use_language("en");
    add_mod_folder(core_mod_folder());
    i18n::s.init();
    auto& player = cdata[0];
    auto& other = cdata[21];
    for (auto* c : {&player, &other})
        c->set_state(Character::State::alive);
    other.basename = "Tovin";
    other.sex = 1;
    ASSERT_TRUE(lua::lua->get_handle_manager().get_handle(player));
    ASSERT_TRUE(lua::lua->get_handle_manager().get_handle(other));
    const auto them = name(other.index);

    struct Case
    {
        const char* key;
        std::string you;
        std::string other;
    };
    const Case cases[] = {
        {"core.activity.cancel.item", "you have nothing left to work on.", them + " has nothing left to work on."},
        {"core.damage.is_healed", "you are healed.", them + " is healed."},
        {"core.damage.splits", "you split in two!", them + " splits in two!"},
        {"core.damage.reactions.screams", "you cry out.", them + " cries out."},
        {"core.magic.teleport.disappears", "you vanish.", them + " vanishes."},
        {"core.magic.healed.slightly", "your wounds close a little.", them + "'s wounds close a little."},
        {"core.status_ailment.message.dimmed.heal", "you clear your head.", them + " clears her head."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(i18n::s.get(c.key, player), c.you);
        EXPECT_EQ(i18n::s.get(c.key, other), c.other);
    }
    // Two characters: the verb follows the subject, not the object.
    EXPECT_EQ(
        i18n::s.get("core.action.eat.snatches", other, player),
        them + " snatches the food from you.");
    EXPECT_EQ(
        i18n::s.get("core.action.eat.snatches", player, other),
        "you snatch the food from " + them + ".");

    // A fight: the attack verb handed in (a weapon's, or an unarmed one
    // such as "punch") and the wound that follows agree with the attacker.
    // A blow on a stranger and its wound make one sentence, as the message
    // window joins them, and name the victim once (the wound had named it a
    // second time: "You stab the putit and wound the putit.").
    const auto verb_and = [](int skill) {
        return i18n::s.get_enum_property("core.damage.weapon", "verb_and", skill);
    };
    const auto cut = i18n::s.get_enum_property("core.damage.weapon", "verb", 100);
    const auto blow = [](const std::string& attack, const std::string& wound) { return attack + " " + wound; };
    const auto wound = [&](const char* key) { return i18n::s.get(key, other, player); };
    struct Blow
    {
        std::string text;
        std::string expected;
    };
    const Blow blows[] = {
        {blow(i18n::s.get("core.damage.weapon.attacks_and", player, verb_and(103), other),
              wound("core.damage.levels.slightly.by_chara")),
         "you hack and lightly wound " + them + "."},
        {blow(i18n::s.get("core.damage.weapon.attacks_and", player, verb_and(105), other),
              wound("core.damage.levels.scratch.by_chara")),
         "you lunge but do no harm to " + them + "."},
        {blow(i18n::s.get("core.damage.weapon.attacks_and", player, verb_and(110), other),
              wound("core.death_by.chara.killed.active.by_chara")),
         "you fire and slay " + them + "."},
        {blow(i18n::s.get("core.damage.weapon.attacks_throwing", player, verb_and(111), other, "a dagger"),
              wound("core.damage.levels.moderately.by_chara")),
         "you throw a dagger and wound " + them + "."},
        {blow(i18n::s.get("core.damage.weapon.attacks_unarmed_and", player, "punch", other),
              wound("core.damage.levels.scratch.by_chara")),
         "you punch but do no harm to " + them + "."},
        {blow(i18n::s.get("core.magic.sucks_blood.other", other, player),
              i18n::s.get("core.damage.levels.severely.by_chara", player, other)),
         them + " sinks its fangs in and badly wounds you."},
        {blow(i18n::s.get("core.magic.touch.other", player, other, "frost", "hand", "touch"),
              wound("core.damage.levels.slightly.by_chara")),
         "With a hand of frost, you touch and lightly wound " + them + "."},
        {i18n::s.get("core.damage.weapon.attacks_with", other, cut, player, "a long blade"),
         them + " cuts you with a long blade."},
        {i18n::s.get("core.damage.weapon.attacks_unarmed", other, "punch", player), them + " punches you."},
        {i18n::s.get("core.damage.levels.scratch.by_chara", player, other), "but does no harm to you."},
        {i18n::s.get("core.death_by.chara.minced.active.by_chara", player, other), "and minces you."},
    };
    for (const auto& b : blows)
        EXPECT_EQ(b.text, b.expected);

    // Attack verbs come in as arguments, plain; the text makes them agree,
    // the first word of a phrase only.
    const std::tuple<const char*, const char*, std::string, std::string> attacks[] = {
        {"core.damage.weapon.attacks_unarmed", "punch", "you punch " + them + ".", them + " punches you."},
        {"core.damage.weapon.attacks_unarmed", "bite", "you bite " + them + ".", them + " bites you."},
        {"core.damage.weapon.attacks_unarmed", "touch", "you touch " + them + ".", them + " touches you."},
        {"core.damage.weapon.attacks_and", "hack at", "you hack at", them + " hacks at"},
    };
    for (const auto& [key, verb, you, others] : attacks)
    {
        SCOPED_TRACE(verb);
        EXPECT_EQ(i18n::s.get(key, player, std::string{verb}, other), you);
        EXPECT_EQ(i18n::s.get(key, other, std::string{verb}, player), others);
    }

    // An item stack agrees as well: many take the plural verb, one the
    // singular.
    register_itemname();
    auto item = Inventory::create(*g_inv.ground().get_free_slot());
    item->id = ItemId{40};
    for (const auto& [number, verb] : {std::pair{4, "are"}, {1, "is"}})
    {
        item->set_number(number);
        EXPECT_EQ(
            i18n::s.get("core.item.item_on_the_ground_get_broiled", item),
            std::to_string(number) + " x kind 40 " + verb + " roasted by the heat.");
    }
    g_inv.ground().clear();

    for (auto* c : {&player, &other})
    {
        c->set_state(Character::State::empty);
        c->obj_id = eobject::Id{};
        c->basename.clear();
        c->sex = 0;
    }
}


TEST_F(CoreTextsTest, a_trips_report_tells_the_days_and_hours_it_took)
{
    // The report said "0 days and 10 hours have passed since you left Your
    // Home": a part that is 0 is left out, and a kind of place reads as a
    // common noun inside the sentence.
    const std::tuple<const char*, int, int, const char*, std::string> trips[] = {
        {"en", 0, 10, "Your Home", "10 hours have passed since you left your home on 517 8/12."},
        {"en", 0, 1, "Harlow", "1 hour has passed since you left Harlow on 517 8/12."},
        {"en", 1, 0, "Harlow", "1 day has passed since you left Harlow on 517 8/12."},
        {"en", 2, 1, "Harlow", "2 days and 1 hour have passed since you left Harlow on 517 8/12."},
        {"jp", 0, 10, "わが家", "517 8/12にわが家を発ってから、10時間が経った。"},
        {"jp", 3, 0, "わが家", "517 8/12にわが家を発ってから、3日が経った。"},
        {"jp", 3, 5, "わが家", "517 8/12にわが家を発ってから、3日と5時間が経った。"},
    };
    for (const auto& [language, days, hours, place, expected] : trips)
    {
        SCOPED_TRACE(expected);
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        EXPECT_EQ(
            i18n::s.get("core.map.since_leaving.time_passed", days, hours, std::string{place}, std::string{"517 8/12"}),
            expected);
    }
}


TEST_F(CoreTextsTest, the_question_before_attacking_a_peaceful_one_names_it_once)
{
    // The question follows the line telling how strong the target is, as
    // the message window joins them. It had named the target again: "The
    // wild hare is stronger than you. Really attack the wild hare?"
    for (const std::string language : {"en", "jp"})
    {
        SCOPED_TRACE(language);
        load_core_in(language);
        auto& player = alive(0, "");
        auto& hare = alive(21, language == "en" ? "Hopwick" : "跳ね丸");
        player.level = 1;
        hare.level = 9;
        const auto told = txttargetlevel(player, hare);
        const auto asked = i18n::s.get("core.action.really_attack", hare);
        const auto line = told + (language == "en" ? " " : "") + asked;
        EXPECT_NE(told.find(hare.basename), std::string::npos) << line;
        EXPECT_EQ(asked.find(hare.basename), std::string::npos) << line;
        // The question says why it is asked: the target is not hostile, and
        // killing it may cost karma.
        EXPECT_EQ(line, language == "en"
                ? "Hopwick could kill you easily. It is not hostile, and killing it may cost karma. Attack anyway? "
                : "跳ね丸はあなたを簡単に殺せる。敵意のない相手で、倒すとカルマが下がることがある。それでも攻撃する？ ");
        forget_alive();
    }
}


TEST_F(CoreTextsTest, the_amount_questions_count_the_stack_once)
{
    // "2個の餅をいくつ買う（1〜2）？" counted the stack twice: the question
    // names the kind, and the range gives the count. In English the stack
    // is "the 2 rice cakes", where it read "How many of 2 rice cakes".
    const std::tuple<const char*, const char*, const char*, const char*> questions[] = {
        {"jp", "core.ui.inv.buy.how_many", "'餅'", "餅をいくつ買う（1〜2）？"},
        {"jp", "core.ui.inv.sell.how_many", "'餅'", "餅をいくつ売る（1〜2）？"},
        {"jp", "core.ui.inv.drop.how_many", "'餅'", "餅をいくつ（1〜2）？"},
        {"en", "core.ui.inv.buy.how_many", "'a rice cake'", "How many of the 2 rice cakes do you buy? (1 to 2)"},
        {"en", "core.ui.inv.sell.how_many", "'a rice cake'", "How many of the 2 rice cakes do you sell? (1 to 2)"},
        {"en", "core.ui.inv.drop.how_many", "'a rice cake'", "How many of the 2 rice cakes? (1 to 2)"},
    };
    for (const auto& [language, key, one, expected] : questions)
    {
        SCOPED_TRACE(key);
        load_core_in(language);
        const std::string stack = std::string{language} == "jp" ? "'2個の餅'" : "'2 rice cakes'";
        register_itemname("function(item, number) if number == 1 then return " + std::string{one} + " end return " +
                          stack + " end");
        EXPECT_EQ(i18n::s.get(key, 2, std::string{"stack"}), expected);
    }
}

TEST_F(CoreTextsTest, a_pick_up_is_told_in_the_present_as_the_other_messages)
{
    // "You picked up a pair of gloves." stood among "You pick up 797 gold
    // pieces." and "You open the door.".
    load_core_in("en");
    const auto you = i18n::s.get("core.action.pick_up.you");
    EXPECT_EQ(i18n::s.get("core.action.pick_up.execute", you, std::string{"a pair of gloves"}), "You pick up a pair of gloves.");
    EXPECT_EQ(i18n::s.get("core.action.pick_up.execute", std::string{"the cat"}, std::string{"a dagger"}), "the cat picks up a dagger.");

    // The owner comes as text; one out of sight, 何か, takes が: the robot
    // read 「何かは35枚の金貨を拾った。」.
    load_core_in("jp");
    const std::string coins{"35枚の金貨"};
    const std::pair<std::string, std::string> owners[] = {
        {i18n::s.get("core.action.pick_up.you"), "あなたは35枚の金貨を拾った。"},
        {"猫", "猫は35枚の金貨を拾った。"},
        {i18n::s.get("core.chara.something"), "何かが35枚の金貨を拾った。"},
    };
    for (const auto& [owner, expected] : owners)
        EXPECT_EQ(i18n::s.get("core.action.pick_up.execute", owner, coins), expected);
}


TEST_F(CoreTextsTest, japanese_texts_tell_of_one_out_of_sight_as_something_that_acts)
{
    // One out of sight is named 何か, which takes が: the robot read
    // 「何かは破壊された。」, 「何かはかたつむりめがけて噛み付いて、」 and
    // 「何かは恐ろしい悲鳴をあげた！」.
    load_core_in("jp");
    auto& player = alive(0, "");
    auto& bat = alive(21, "黄昏蝙蝠");
    auto& snail = alive(22, "かたつむり");
    const std::pair<std::string, std::string> texts[] = {
        {"core.death_by.chara.destroyed.passive", "破壊された。"},
        {"core.death_by.other._3.text", "飢え死にした。"},
        {"core.death_by.element._50.passive", "燃える傷で死んだ。"},
        {"core.event.popup._15.scream", "恐ろしい悲鳴をあげた！"},
        {"core.damage.weapon.attacks_unarmed_and", "かたつむりめがけて噛み付いて、"},
    };
    for (const auto& [key, predicate] : texts)
    {
        SCOPED_TRACE(key);
        const auto told = [&] { return i18n::s.get(key, bat, std::string{"噛み付いて"}, snail); };
        EXPECT_EQ(told(), "黄昏蝙蝠は" + predicate);
        // The bat out of sight, the snail in it: the player's view is what
        // names them, so the bat alone is made invisible to it.
        bat.set_flag(CharaFlag::is_invisible);
        EXPECT_EQ(told(), "何かが" + predicate);
        bat.set_flag(CharaFlag::is_invisible, false);
    }
    // The player is never something.
    player.blinded = 5;
    EXPECT_EQ(i18n::s.get("core.death_by.chara.destroyed.passive", player), "あなたは破壊された。");
    player.blinded = 0;
}


TEST_F(CoreTextsTest, a_harvest_tells_the_crops_weight_within_its_sentence)
{
    // It read 「黄金小麦を収穫した。(0.4s)あなたは黄金小麦を拾った。」 and
    // "You have gathered a wheat. (0.4s)", the weight after the full stop.
    const std::tuple<const char*, const char*, std::string> harvests[] = {
        {"jp", "'黄金小麦'", "黄金小麦を収穫した（0.4s）。"},
        {"en", "'a golden wheat'", "You harvest a golden wheat (0.4s)."},
    };
    for (const auto& [language, crop, expected] : harvests)
    {
        SCOPED_TRACE(language);
        load_core_in(language);
        register_itemname("function() return " + std::string{crop} + " end");
        const auto line = i18n::s.get("core.activity.harvest.finish", std::string{"crop"}, std::string{"0.4s"});
        EXPECT_EQ(line, expected);
        EXPECT_TRUE(quarn::text_rules::check_line(line, std::string{language} == "jp").empty()) << line;
    }
}


TEST_F(CoreTextsTest, a_material_gain_reads_with_the_total_its_rule_adds)
{
    // The gain's text is followed by "(", the new total and ") ": it read
    // "You get 1 hemp twine.(4) You get 1 ink pot.(1)".
    const std::tuple<const char*, const char*, const char*, std::string> gains[] = {
        {"en", "core.activity.material.get_verb.get", "hemp twine", "You get 1 hemp twine. Total: (4) "},
        {"jp", "core.activity.material.get_verb.get", "麻ひも", "麻ひもを1個手に入れた。合計(4) "},
    };
    for (const auto& [language, verb, material, expected] : gains)
    {
        SCOPED_TRACE(language);
        load_core_in(language);
        const auto line =
            i18n::s.get("core.activity.material.get", i18n::s.get(verb), 1, std::string{material}) + "(4) ";
        EXPECT_EQ(line, expected);
        EXPECT_TRUE(quarn::text_rules::check_line(line, std::string{language} == "jp").empty()) << line;
    }
}


TEST_F(CoreTextsTest, japanese_blows_read_with_the_verb_tables_forms)
{
    // The unarmed verbs come from the start-up table: the passive form (with
    // its full stop) when our side is hit, the joining form otherwise. The
    // texts put the one who is hit first for the passive, and aim the
    // joining form with "めがけて", which reads with every verb of the table.
    use_language("jp");
    add_mod_folder(core_mod_folder());
    i18n::s.init();
    jp = 1;
    text_set();
    auto& hound = cdata[21];
    auto& cat = cdata[22];
    for (auto* c : {&hound, &cat})
        c->set_state(Character::State::alive);
    hound.basename = "ポチ";
    cat.basename = "タマ";
    ASSERT_TRUE(lua::lua->get_handle_manager().get_handle(hound));
    ASSERT_TRUE(lua::lua->get_handle_manager().get_handle(cat));
    const auto h = name(hound.index);
    const auto c = name(cat.index);
    constexpr int bite = 3;
    EXPECT_EQ(i18n::s.get("core.damage.weapon.attacks_unarmed", cat, _melee(1, bite), hound), h + "は" + c + "に噛み付かれた。");
    EXPECT_EQ(i18n::s.get("core.damage.weapon.attacks_unarmed_and", hound, _melee(0, bite), cat), h + "は" + c + "めがけて噛み付いて、");
    EXPECT_EQ(i18n::s.get("core.magic.touch.ally", cat, hound, "燃える", _melee(1, bite)), h + "は" + c + "に燃える力で噛み付かれた。");
    EXPECT_EQ(
        i18n::s.get("core.magic.touch.other", hound, cat, "燃える", _melee(2, bite), _melee(0, bite)),
        h + "は燃える牙で" + c + "めがけて噛み付いて、");
    // A blow and its wound name the one hit once; a spell's first half does
    // not name it, so its wound and its kill do.
    EXPECT_EQ(
        i18n::s.get("core.damage.weapon.attacks_unarmed_and", hound, _melee(0, bite), cat) +
            i18n::s.get("core.damage.levels.slightly.by_chara", cat, hound),
        h + "は" + c + "めがけて噛み付いて、軽い傷を負わせた。");
    EXPECT_EQ(
        i18n::s.get("core.magic.bolt.other", cat) + i18n::s.get("core.damage.levels.slightly.by_spell", cat),
        "魔法の矢は" + c + "に軽い傷を負わせた。");
    EXPECT_EQ(
        i18n::s.get("core.magic.bolt.other", cat) + i18n::s.get("core.death_by.chara.killed.active.by_spell", cat),
        "魔法の矢は" + c + "を倒した。");
    // A shop window names the trader's purse by the trader's known name,
    // handed in as text: it reads the same in or out of sight.
    EXPECT_EQ(i18n::s.get("core.ui.inv.window.partner_gold", known_name(cat.index)), known_name(cat.index) + "の所持金");
    jp = 0;
    for (auto* ch : {&hound, &cat})
    {
        ch->set_state(Character::State::empty);
        ch->obj_id = eobject::Id{};
        ch->basename.clear();
    }
}
