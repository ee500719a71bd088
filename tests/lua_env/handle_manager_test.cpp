/*
 * Follows the Lua handle of a character slot through its life: made when the slot comes alive,
 * replaced when it is reused, dropped with the map, and bound again after a load. The fixture
 * registers Lua handlers that add each created or removed event, with the uuid it carried, to the
 * global list `fired`. The tests compare that list with the slot's `obj_id` and ask the
 * `HandleManager` whether a handle still holds. The slots in `cdata` outlive a test, so they are
 * reset after each one.
 */
#include <gtest/gtest.h>

#include "game/chara/character.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env_test_support.hpp"
#include "game/lua/chara_handles.hpp"

using namespace quarn;
using namespace quarn::lua;
using quarn::testing::ModProgramFolder;
using quarn::testing::run_in;

namespace
{

class Handles : public ::testing::Test
{
protected:
    // `e.chara and` lets the handler cope with an event that carries no handle; its entry then
    // ends in ":nil".
    void SetUp() override
    {
        // Records the character events with the handle they carried.
        run_in(folder.env().get_event_manager().env(), R"(
            fired = {}
            for _, id in ipairs({ 'core.character_created', 'core.character_removed' }) do
                Event.register(id, function(e)
                    fired[#fired + 1] = id .. ':' .. tostring(e.chara and e.chara.__uuid)
                end)
            end
        )");
    }

    void TearDown() override
    {
        for (auto& chara : cdata)
        {
            chara.set_state(Character::State::empty);
            // Emptying a slot leaves its object id in place, so the id is cleared by hand.
            // Otherwise the next test would find a slot with an id from an environment that is
            // gone.
            chara.obj_id = eobject::Id{};
        }
    }

    HandleManager& handles()
    {
        return folder.env().get_handle_manager();
    }

    // Copies the Lua list in the order the events fired; Lua counts from 1, hence the loop's
    // bounds.
    std::vector<std::string> fired()
    {
        std::vector<std::string> result;
        const Table t = folder.env().get_event_manager().env().get<Table>("fired");
        for (std::size_t i = 1; i <= t.raw_length(); ++i)
            result.push_back(t.get<std::string>(static_cast<int>(i)));
        return result;
    }

    ModProgramFolder folder{"diamond"};
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(Handles, ASlotComingToLifeGetsAHandle)
{
    auto& chara = cdata[20];
    // Going from empty to alive is what makes the handle, gives the slot its object id and fires
    // the created event.
    chara.set_state(Character::State::alive);
    ASSERT_FALSE(chara.obj_id.is_nil());
    const auto uuid = chara.obj_id.to_string();
    // A uuid in its usual text form has 32 hex digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(fired(), Texts{"core.character_created:" + uuid});

    const auto handle = handles().get_handle(chara);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->get<std::string>("__kind"), "LuaCharacter");
    EXPECT_TRUE(handle->get<bool>("__handle"));
    EXPECT_TRUE(handles().handle_is_valid(*handle));
    // Comparing addresses shows that the handle leads to the slot itself and not to a copy.
    EXPECT_EQ(&ref<Character>(*handle), &chara);

    // Setting a live state again touches no handle.
    chara.set_state(Character::State::alive);
    EXPECT_EQ(chara.obj_id.to_string(), uuid);
    EXPECT_EQ(fired().size(), 1u);

    // A handle-shaped table of the same id works as the handle.
    const api::classes::LuaRef<Character> named{chara.obj_id};
    EXPECT_TRUE(named.is_valid());
    EXPECT_EQ(named.get_ref(), &chara);

    // The removed event still carries the uuid, although the slot's id is nil once the call
    // returns, so the handlers run while the handle can still be read.
    remove_chara_handle_run_callbacks(handles(), chara);
    EXPECT_EQ(fired(), (Texts{"core.character_created:" + uuid, "core.character_removed:" + uuid}));
    EXPECT_TRUE(chara.obj_id.is_nil());
    EXPECT_FALSE(handles().handle_is_valid(*handle));
    EXPECT_FALSE(named.is_valid());
    // For a handle that no longer holds, `ref_opt` gives a null pointer where `ref` raises.
    EXPECT_EQ(ref_opt<Character>(*handle), nullptr);
    // Caught by hand because the exact text matters; `FAIL` is reached only if `ref` returns.
    try
    {
        ref<Character>(*handle);
        FAIL();
    }
    catch (const Error& e)
    {
        EXPECT_STREQ(e.what(), "lua: error: Handle reference is not valid. Was the object removed?");
    }
    // Lua code using the old handle gets the same words.
    folder.env().get_state()->globals().set("old", *handle);
    const auto message = run_in(
        folder.env().get_state()->globals(),
        "local ok, e = pcall(function() return old.anything end) return e");
    EXPECT_NE(message.as<std::string>().find("Handle reference is not valid. Was the object removed?"),
        std::string::npos);
}

TEST_F(Handles, AStaleHandleGoesBeforeTheNewOne)
{
    auto& chara = cdata[40];
    chara.set_state(Character::State::alive);
    const auto first = chara.obj_id.to_string();
    chara.set_state(Character::State::empty);
    EXPECT_EQ(fired().size(), 1u); // emptying keeps the handle
    // Coming alive again finds the old handle still there. It is removed with its event first and
    // only then is a new one made, so the list grows from one entry to three.
    chara.set_state(Character::State::alive);
    const auto second = chara.obj_id.to_string();
    EXPECT_NE(first, second);
    EXPECT_EQ(fired(),
        (Texts{"core.character_created:" + first, "core.character_removed:" + first,
            "core.character_created:" + second}));
}

TEST_F(Handles, CallbacksWithoutAHandle)
{
    auto& empty = cdata[30];
    // The slot has no object id. The created event fires all the same, with no character in it,
    // and no handle comes into being.
    create_chara_handle_run_callbacks(handles(), empty);
    EXPECT_EQ(fired(), Texts{"core.character_created:nil"});
    EXPECT_FALSE(handles().get_handle(empty));

    const auto id = eobject::Id::generate();
    // An id that the manager never made a handle for: removal then fires no event and leaves the
    // id as it was.
    empty.obj_id = id;
    remove_chara_handle_run_callbacks(handles(), empty);
    EXPECT_EQ(fired().size(), 1u);
    EXPECT_EQ(empty.obj_id, id);
}

TEST_F(Handles, MapLocalHandlesGoWithTheMap)
{
    // Slots 56 and 57 lie on either side of the limit: clearing the map-local handles spares 56
    // and drops 57 and 244.
    cdata[56].set_state(Character::State::alive);
    cdata[57].set_state(Character::State::alive);
    cdata[244].set_state(Character::State::alive);
    // The handles are copied out first, since a dropped one can't be fetched from its slot
    // afterwards.
    const auto kept = *handles().get_handle(cdata[56]);
    const auto dropped = *handles().get_handle(cdata[57]);

    clear_map_local_handles(handles());
    EXPECT_TRUE(handles().handle_is_valid(kept));
    EXPECT_FALSE(handles().handle_is_valid(dropped));
    EXPECT_FALSE(handles().get_handle(cdata[244]));
    EXPECT_TRUE(cdata[57].obj_id.is_nil());
    EXPECT_EQ(fired().size(), 3u); // only the three creations

    // A whole reset removes the rest silently.
    folder.env().clear();
    EXPECT_FALSE(handles().handle_is_valid(kept));
    EXPECT_TRUE(cdata[56].obj_id.is_nil());
}

TEST_F(Handles, LoadingBindsTheSameUuidsAgain)
{
    cdata[3].set_state(Character::State::alive);
    // This Lua table is kept across the clearing below, to show that the restored handle is
    // reached through the same uuid.
    const auto old_handle = *handles().get_handle(cdata[3]);
    const auto saved_id = cdata[3].obj_id;

    // As if a save were loaded: the handles are gone, the record comes back
    // with its object id.
    handles().clear_all_handles();
    EXPECT_FALSE(handles().handle_is_valid(old_handle));
    cdata[3].obj_id = saved_id;

    // Works from the object ids in the slots: slot 3 has its saved id back, so the table taken
    // before the clearing is valid again. Slot 4 has none and is passed over.
    restore_handles(0, 57);
    EXPECT_TRUE(handles().handle_is_valid(old_handle));
    EXPECT_EQ(&ref<Character>(old_handle), &cdata[3]);
    EXPECT_FALSE(handles().get_handle(cdata[4])); // no id, no handle
    EXPECT_NE(folder.log_text().find("INFO  [lua.mod] Loaded handle data for LuaCharacter in [0,57]\n"),
        std::string::npos);

    // A character moving to another slot takes its handle along.
    handles().relocate_handle(cdata[3], cdata[10]);
    EXPECT_FALSE(handles().get_handle(cdata[3]));
    EXPECT_EQ(&ref<Character>(old_handle), &cdata[10]);
}
