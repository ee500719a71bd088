#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/heard_sounds.hpp"
#include "support/printed_messages.hpp"
#include "support/recording_events.hpp"
#include "app/random.hpp"
#include "database/character_db.hpp"
#include "game/chara/chara.hpp"
#include "game/state/game_data.hpp"
#include "game/map/map_fixture.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "draw/core_mod_support.hpp"
#include "media/media_support.hpp"

namespace quarn::testing
{

// Fresh slots, game data and trait levels on an open map, the real message
// window and sounds, and a recorder of the character events. The
// character kinds are the ones a test adds to the database's storage.
class CharaTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        randomize(1234);
        allocate_and_clear_vector(trait, 500);
        allocate_and_clear_vector(spact, 500);
        allocate_and_clear_vector(spell, 200);
        allocate_and_clear_vector(rtval, 10);
        npcmemory.allocate_and_clear(2, 800);
        fltnrace(0) = "";
        filtermax = fltselect = flttypemajor = fixlv = objlv = 0;
        initlv = voidlv = novoidlv = mode = r2 = cm = 0;
        open(20, 15);
        // The message window prints for real, each colour index in a colour
        // of its own.
        quarn_test::prepare_message_window();
        quarn_test::distinct_text_colours();
        the_character_db.storage.clear();
    }

    void TearDown() override
    {
        the_character_db.storage.clear();
        the_character_db.legacy_id_table.clear();
        MapTest::TearDown();
    }

    // Every attribute at `value`, life and mana at 100.
    static void set_attributes(Character& c, int value)
    {
        for (int id = 10; id <= 19; ++id)
        {
            c.skills[id].base_level = value;
        }
        c.skills[2].base_level = 100;
        c.skills[3].base_level = 100;
    }

    static CharacterData& add_kind(const std::string& id, int legacy_id, int level)
    {
        auto& kind = the_character_db.storage[data::InstanceId{id}];
        kind.id = data::InstanceId{id};
        kind.legacy_id = legacy_id;
        kind.level = level;
        kind.rarity = 10000;
        kind.coefficient = 400;
        kind.sex = 0;
        the_character_db.legacy_id_table[legacy_id] = kind.id;
        return kind;
    }

    // Living map-local characters in slot order.
    static std::vector<const Character*> people()
    {
        std::vector<const Character*> found;
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        {
            if (cdata[i].state() == Character::State::alive)
                found.push_back(&cdata[i]);
        }
        return found;
    }

    // What the message window printed, with each text's colour index.
    std::vector<std::pair<std::string, int>> messages;
    quarn_test::ColouredMessages printed{messages};
    quarn_test::HeardSounds sounds{"core.ding3", "core.pray1"};
    quarn_test::RecordingEvents lua_events;
    std::vector<std::string>& events = lua_events.character_events;
};

// A CharaTest whose suite has the core mod's data loaded once (its items,
// pictures and maps); the character kinds stay the test's own.
class CoreModMapTest : public CharaTest
{
protected:
    static void SetUpTestSuite()
    {
        quarn_test::open_test_window();
        quarn_test::load_core_mod_data();
        quarn_test::forget_database(the_character_db);
    }

    static void TearDownTestSuite()
    {
        quarn_test::unload_core_mod_item_data();
    }
};

} // namespace quarn::testing
