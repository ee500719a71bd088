/*
 * Drives the event manager from both sides: Lua snippets register handlers through `Event`, C++
 * triggers event objects, and the tests then look at the returned result or at Lua globals the
 * handlers filled in. They cover how results are converted, how handler errors are reported, which
 * fields the event tables hold, how handlers are dropped, and what happens when handlers change
 * during a trigger. The last test compares the described event fields and the event list with the
 * real tables and the core mod's data file. Characters, areas and the ground inventory are global
 * game state, so the tests put back much of what they change.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/event_catalogue.hpp"
#include "lua_env/events.hpp"
#include "game/map/area_data.hpp"
#include "database/character_db.hpp"
#include "support/printed_messages.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env_test_support.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::ModProgramFolder;
using quarn::testing::run_in;

namespace
{

// Gives each test its own Lua environment and message recorder, as the test framework builds a new
// fixture object per test. The members are constructed before SetUp and destroyed after TearDown,
// so the environment exists during both.
class Events : public ::testing::Test
{
protected:
    void SetUp() override
    {
        quarn_test::prepare_message_window();
        // Two kinds the characters of the tests are of.
        for (const int slot : {5, 9})
        {
            // Slot 5 gets id 9005, which maps to "core.chara_5", and slot 9 gets 9009 for
            // "core.chara_9". The options test further down reads these names back.
            cdata[slot].legacy_id = 9000 + slot;
            the_character_db.legacy_id_table.insert_or_assign(
                9000 + slot, data::InstanceId{"core.chara_" + std::to_string(slot)});
        }
    }

    void TearDown() override
    {
        // cdata is global, so a character left alive here would still be alive in the next test.
        // All slots are emptied, whichever ones the test used.
        for (auto& chara : cdata)
            chara.set_state(Character::State::empty);
        for (const int slot : {5, 9})
        {
            the_character_db.legacy_id_table.erase(9000 + slot);
            cdata[slot].legacy_id = 0;
        }
        quarn_test::forget_message_window();
    }

    EventManager& events()
    {
        return folder.env().get_event_manager();
    }

    // Lua run where the kernel's `Event` lives.
    Object lua(const std::string& code)
    {
        // The chunk runs in the manager's own environment, so globals set by handlers, such as
        // `seen` or `calls`, can be read back by a later call.
        return run_in(events().env(), code);
    }

    ModProgramFolder folder{"diamond"};
    /// What the message window printed.
    quarn_test::PrintedMessages printed;
};

} // namespace

TEST_F(Events, ResultsComeBackAsTables)
{
    lua("Event.register('test.table', function() return { damage = 7, blocked = true } end)");
    lua("Event.register('test.number', function() return 42 end)");
    lua("Event.register('test.nothing', function() end)");

    const auto table = events().trigger(BaseEvent{"test.table"});
    EXPECT_EQ(table.optional_int("damage"), 7);
    EXPECT_EQ(table.optional_bool("blocked"), true);
    // The result carries a fixed display name, not the id of the event it came from.
    EXPECT_EQ(table.name(), "<Lua table>");

    const auto number = events().trigger(BaseEvent{"test.number"});
    // A result that is not a table is wrapped in one, so 42 is found at index 1 and named lookups
    // simply find nothing.
    EXPECT_EQ(number.table().get<int>(1), 42);
    EXPECT_FALSE(number.optional_int("damage"));

    // A handler that returns nothing and an event without handlers look the same to the caller: an
    // empty table, never a missing one.
    for (const char* id : {"test.nothing", "test.nobody_listens"})
    {
        const auto empty = events().trigger(BaseEvent{id});
        EXPECT_EQ(empty.table().raw_length(), 0u);
        EXPECT_FALSE(empty.optional_bool("blocked"));
    }

    // A value of another kind counts as absent.
    lua("Event.register('test.wrong', function() return { damage = 'x', blocked = 1 } end)");
    // There is no conversion: the string 'x' is not read as a number, and 1 is not taken for true
    // although Lua would treat it so in a condition.
    const auto wrong = events().trigger(BaseEvent{"test.wrong"});
    EXPECT_FALSE(wrong.optional_int("damage"));
    EXPECT_FALSE(wrong.optional_bool("blocked"));
    EXPECT_TRUE(printed.texts.empty());
}

TEST_F(Events, AFailingHandlerIsReportedAndTheGameGoesOn)
{
    lua("Event.register('test.fail', function() error('boom') end)");
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this one call, so the exact comparison below sees only
    // what the trigger wrote.
    const auto result = events().trigger(BaseEvent{"test.fail"});
    const auto err = ::testing::internal::GetCapturedStderr();

    // Even after a failure the result holds a table that can be indexed, so callers need no
    // separate error check before reading fields.
    EXPECT_EQ(result.table().get<Object>("damage").get_type(), Type::nil);
    ASSERT_EQ(printed.texts.size(), 1u);
    const auto& message = printed.texts[0];
    EXPECT_TRUE(printed.in_color(0, ColorIndex::red));
    const std::string prefix = "Error triggering event test.fail:";
    // rfind with position 0 tests whether the message starts with the prefix.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    EXPECT_NE(message.find(":1: boom"), std::string::npos) << message;
    // No blank between the colon and the Lua error text.
    EXPECT_NE(message.at(prefix.size()), ' ');
    // The same text goes to three places: the message window in red, standard error with a
    // newline, and the log under the lua.event tag.
    EXPECT_EQ(err, message + "\n");
    const auto log = folder.log_text();
    EXPECT_NE(log.find("ERROR [lua.event] " + message + "\n"), std::string::npos)
        << log;

    // Handlers registered later still run.
    lua("Event.register('test.after', function() return { ok = true } end)");
    EXPECT_EQ(events().trigger(BaseEvent{"test.after"}).optional_bool("ok"), true);
}

TEST_F(Events, CharacterAndDamageTables)
{
    // Slots 0 and 5 are made alive so that they have Lua handles. Slot 9 is deliberately left
    // alone and serves below as the character without one.
    cdata[0].set_state(Character::State::alive);
    cdata[5].set_state(Character::State::alive);
    lua(R"(
        seen = {}
        Event.register('core.calc_character_damage', function(e, result)
            seen[#seen + 1] = e
            return { damage = e.damage * 2 }
        end)
        Event.register('test.chara', function(e, result, opts)
            seen_chara = e
        end)
    )");

    // The arguments after the character are damage 10, element 50 and source -1. The handler sees
    // "fire" and "trap" in place of the last two and returns 10 * 2 = 20.
    const auto doubled = events().trigger(
        CalcCharacterDamageEvent{"core.calc_character_damage", cdata[5], 10, 50, -1});
    EXPECT_EQ(doubled.optional_int("damage"), 20);
    EXPECT_EQ(lua("return seen[1].element").as<std::string>(), "fire");
    EXPECT_EQ(lua("return seen[1].source").as<std::string>(), "trap");
    EXPECT_EQ(lua("return seen[1].chara.__uuid").as<std::string>(), cdata[5].obj_id.to_string());

    // Element 0: no element. Source 0: the player's handle.
    events().trigger(CharacterDamagedEvent{"core.calc_character_damage", cdata[5], 3, 0, 0});
    EXPECT_EQ(lua("return seen[2].element").get_type(), Type::nil);
    EXPECT_EQ(lua("return seen[2].source.__uuid").as<std::string>(), cdata[0].obj_id.to_string());

    // Values without a Lua name are left out with a warning, not thrown.
    const auto log_before = folder.log_text().size();
    // The remaining fields must survive: damage is still 3 although element 99 and source -99 are
    // left out.
    events().trigger(CharacterKilledEvent{"core.calc_character_damage", cdata[5], 3, 99, -99});
    EXPECT_EQ(lua("return seen[3].element").get_type(), Type::nil);
    EXPECT_EQ(lua("return seen[3].source").get_type(), Type::nil);
    EXPECT_EQ(lua("return seen[3].damage").as<int>(), 3);
    // A source that is not negative is taken as a character slot, so 300 gets a different warning
    // from -99, which is looked up as a named source.
    events().trigger(CharacterKilledEvent{"core.calc_character_damage", cdata[5], 3, 0, 300});
    EXPECT_EQ(lua("return seen[4].source").get_type(), Type::nil);
    const auto log = folder.log_text().substr(log_before);
    EXPECT_NE(log.find("WARN  [lua.event] Event core.calc_character_damage: element 99 has no Lua name"),
        std::string::npos) << log;
    EXPECT_NE(log.find("WARN  [lua.event] Event core.calc_character_damage: damage source -99 has no Lua name"),
        std::string::npos) << log;
    EXPECT_NE(log.find("damage source 300 is no character slot"), std::string::npos) << log;

    // The options list the handle and the data id; a character without a
    // handle has neither `chara` nor [1].
    const CharacterInstanceEvent with_handle{"test.chara", cdata[5]};
    const Table options = with_handle.make_event_options();
    // The instances list has fixed positions: the handle at 1 and the data id at 2, here found
    // through legacy id 9005.
    EXPECT_EQ(options.get<Table>("instances").get<std::string>(2), "core.chara_5");
    EXPECT_EQ(options.get<Table>("instances").get<Table>(1).get<std::string>("__uuid"),
        cdata[5].obj_id.to_string());

    const CharacterInstanceEvent without{"test.chara", cdata[9]};
    EXPECT_EQ(without.make_event_table().get<Object>("chara").get_type(), Type::nil);
    const Table bare = without.make_event_options().get<Table>("instances");
    EXPECT_EQ(bare.get<Object>(1).get_type(), Type::nil);
    // The id stays at index 2 and does not move up when there is no handle, so code reading the
    // list must go by position and not stop at the first nil.
    EXPECT_EQ(bare.get<std::string>(2), "core.chara_9");
}

TEST_F(Events, MapAndItemEvents)
{
    lua(R"(
        Event.register('core.map_initialized', function(e) map = e end)
        Event.register('core.item_created', function(e, r, o) item_event = e end)
    )");
    events().trigger(MapInitializedEvent{"core.map_initialized", true, "core.vernis", 5});
    EXPECT_EQ(lua("return map.regenerated").as<bool>(), true);
    EXPECT_EQ(lua("return map.id").as<std::string>(), "core.vernis");
    // math.type tells the integer 5 from the float 5.0, which a plain comparison in Lua would
    // treat as equal.
    EXPECT_EQ(lua("return math.type(map.index)").as<std::string>(), "integer");

    // Items announce themselves through the game state.
    auto item = Inventory::create(*g_inv.ground().get_free_slot());
    item->set_number(1);
    EXPECT_EQ(lua("return type(item_event.item)").as<std::string>(), "userdata");
    // The ground inventory is global, so the item is taken out again for later tests.
    item->remove();
}

TEST_F(Events, UnknownEventsAreDroppedOnceTheirDefinitionsAreKnown)
{
    lua("Event.register('core.known', function() return 1 end)");
    lua("Event.register('test.unknown', function() return 2 end)");

    // No "core.event" storage yet: every handler stays.
    events().remove_unknown_events();
    EXPECT_TRUE(lua("return Event.is_registered('test.unknown')").as<bool>());

    // The data registry defines "core.known".
    const Table registry = *folder.env().get_data_manager().get_data_table().storage();
    Table events_storage = folder.env().get_state()->create_table();
    // Having the key is enough for the event to count as known; its definition can be an empty
    // table.
    events_storage.set("core.known", folder.env().get_state()->create_table());
    registry.get<Table>("_instance_storages").set("core.event", events_storage);
    events().remove_unknown_events();
    EXPECT_FALSE(lua("return Event.is_registered('test.unknown')").as<bool>());
    EXPECT_TRUE(lua("return Event.is_registered('core.known')").as<bool>());

    // clear() drops every handler and publishes the new Event table.
    events().clear();
    EXPECT_FALSE(lua("return Event.is_registered('core.known')").as<bool>());
    // Both sides must hold the same object. Otherwise scripts reaching `Event` through the core
    // API would register with the table that clear() replaced.
    EXPECT_TRUE(
        folder.env().get_api_manager().get_core_api_table().get<Object>("Event") ==
        events().env().get<Object>("Event"));
}

TEST_F(Events, HandlersAddedOrRemovedDuringATriggerCountFromTheNextOne)
{
    // Lower priorities run first, so the handler at 10 runs before the one at 20. It adds `late`
    // at 1 and removes 'second' while the trigger is still under way.
    lua(R"(
        calls = {}
        local function late() calls[#calls + 1] = 'late' end
        Event.register('test.change', function()
            calls[#calls + 1] = 'first'
            Event.register('test.change', late, { priority = 1 })
            Event.unregister('test.change', 'second')
        end, { priority = 10 })
        Event.register('test.change', function()
            calls[#calls + 1] = 'second'
        end, { priority = 20, name = 'second' })
    )");
    events().trigger(BaseEvent{"test.change"});
    // The running trigger keeps the handlers it started with: 'second' still runs though already
    // unregistered, and `late` does not run yet.
    EXPECT_EQ(lua("return table.concat(calls, ',')").as<std::string>(), "first,second");

    lua("calls = {}");
    events().trigger(BaseEvent{"test.change"});
    // Now `late` at priority 1 comes before the handler at 10, and 'second' is gone. The 'first'
    // handler registers `late` once more here, which again does not show within this trigger.
    EXPECT_EQ(lua("return table.concat(calls, ',')").as<std::string>(), "late,first");
}


// The Lua API reference describes the events from lua_env/event_catalogue:
// each kind of event's table holds the fields described for it (all of
// them, when every optional one has a value), and every event of the core
// mod's list is described, in its order.
TEST_F(Events, TheReferenceDescribesEveryEventAndTheFieldsItsTableHolds)
{
    cdata[0].set_state(Character::State::alive);
    cdata[5].set_state(Character::State::alive);
    // Collects the field names of an event table as a set, since Lua gives no fixed order when
    // walking keys. The dereference relies on the keys being strings.
    const auto keys = [](const Table& table) {
        std::set<std::string> found;
        table.for_each([&](const Object& key, const Object&) { found.insert(*key.string_value()); });
        return found;
    };
    const auto names = [](const std::vector<EventField>& fields) {
        std::set<std::string> found;
        for (const auto& field : fields)
            found.insert(std::string{field.name});
        return found;
    };
    // Slot 5 is alive, so the optional `chara` field is present. Comparing whole sets catches both
    // a field missing from the description and a described field the table lacks.
    EXPECT_EQ(keys(CharacterInstanceEvent{"test.e", cdata[5]}.make_event_table()),
        names(character_event_fields()));
    // Element 50 (fire) and the player as the source.
    EXPECT_EQ(keys(CharacterKilledEvent{"test.e", cdata[5], 3, 50, 0}.make_event_table()),
        names(damage_event_fields()));
    // The first argument may be false: Lua keeps a key whose value is false and drops only nil, so
    // the field still counts.
    EXPECT_EQ(keys(MapInitializedEvent{"test.e", false, "core.vernis", 5}.make_event_table()),
        names(map_initialized_event_fields()));
    auto item = Inventory::create(*g_inv.ground().get_free_slot());
    item->set_number(1);
    EXPECT_EQ(keys(ItemInstanceEvent{"test.e", item}.make_event_table()), names(item_event_fields()));
    item->remove();
    EXPECT_EQ(keys(DezozCreatedEvent{"test.e", area_data[1]}.make_event_table()),
        names(dezoz_event_fields()));

    // The list is read as plain text from the source tree and not run as Lua, so the test depends
    // on how the file is laid out.
    const auto list = quarn::testing::read_file(
        lib::filesystem::path{QUARN_SOURCE_DIR} / "runtime" / "mod" / "core-0.2.6" / "data" / "event.lua");
    std::vector<std::string> defined;
    // Matches an opening brace followed directly by id = "name" and captures the name. An entry
    // with another field before its id would not be picked up.
    const std::regex entry{R"re(\{\s*id\s*=\s*"(\w+)")re"};
    // The iterators refer to `list` and `entry`, so both must be named objects that outlive the
    // loop. Matches come in file order, and each gets the "core." prefix that the described ids
    // carry.
    for (auto it = std::sregex_iterator{list.begin(), list.end(), entry}; it != std::sregex_iterator{}; ++it)
        defined.push_back("core." + (*it)[1].str());
    std::vector<std::string> described;
    for (const auto& event : game_events())
        described.emplace_back(event.id);
    // Comparing vectors checks order and number as well as names, so a new event has to be
    // described at the same position as in the data file.
    EXPECT_EQ(described, defined);
}
