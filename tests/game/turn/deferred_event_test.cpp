/*
 * Exercises the queue of deferred events: running order, effect on the turn, saved form and Lua
 * access. Most tests queue events with event_add and step through them with event_start_proc,
 * passing a runner that notes what it sees instead of the game's own. An event stays at the front
 * while its runner works and is removed afterwards, which is what the recorded snapshots verify.
 * The queue and the `seen` list are global, so tests clear them where leftovers would count.
 */
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "game/turn/turn_fixture.hpp"
#include "saves/archive.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;
using quarn::testing::TurnTest;

namespace
{

// A snapshot taken inside the runner: the arguments it was given, the id at the front of the
// queue, and whether event_find located the running event.
struct Seen
{
    int id;
    int param1;
    int param2;
    int front;
    bool found;
};

// The queue's tests run the events through a runner of their own, which
// sees the queue while an event runs; the game's events are the game's
// runner (the event tests run those).
std::vector<Seen> seen;

// The snapshot is taken before event 7 is added, so it shows the queue as the event found it. Only
// id 2 adds something, and 7 adds nothing, so draining comes to an end.
void record(int id, int param1, int param2)
{
    seen.push_back({id, param1, param2, event_processing_event(), event_find(id)});
    // The second event adds one more while it runs.
    if (id == 2)
        event_add(7);
}

// The events file as a save writes and reads it on disk.
void save_events(const boost::filesystem::path& file)
{
    serialization::binary::write_bytes(file, event_bytes());
}

void load_events(const boost::filesystem::path& file)
{
    // The path is passed along with the bytes so that an error can name the file; a test below
    // looks for it in the message.
    event_read(serialization::binary::read_file(file), file);
}

class DeferredEventTest : public TurnTest
{
protected:
    void SetUp() override
    {
        // The unique folder keeps tests that run side by side from sharing a file.
        TurnTest::SetUp();
        dir = boost::filesystem::temp_directory_path() /
            boost::filesystem::unique_path("quarn-events-%%%%%%%%");
        boost::filesystem::create_directories(dir);
        file = dir / "deferred_events.s1";
        seen.clear();
    }

    void TearDown() override
    {
        // With an error code, a failed removal does not throw, and the base class still gets its
        // TearDown.
        boost::system::error_code ec;
        boost::filesystem::remove_all(dir, ec);
        TurnTest::TearDown();
    }

    std::string bytes_of_file() const
    {
        std::ifstream in{file.native(), std::ios::binary};
        return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
    }

    void write_file(const std::string& bytes) const
    {
        std::ofstream out{file.native(), std::ios::binary | std::ios::trunc};
        out << bytes;
    }

    // Runs every queued event through the recorder; the ids in the order run.
    static std::vector<int> drain()
    {
        // The ids come from `seen`, which is not cleared here: a test that drains twice must clear
        // it in between or get the earlier ids again. The guard of 100 steps turns a queue that
        // never empties into a failed check instead of a hang.
        std::vector<int> ids;
        for (int guard = 0; guard < 100 && event_has_pending_events(); ++guard)
            EXPECT_EQ(event_start_proc(record), TurnResult::turn_begin);
        for (const auto& s : seen)
            ids.push_back(s.id);
        return ids;
    }

    boost::filesystem::path dir;
    boost::filesystem::path file;
};

} // namespace

TEST_F(DeferredEventTest, QueuedEventsRunInOrderWithTheRunningOneInFront)
{
    event_add(24);
    event_add(2);
    event_add(24, 5, 6);
    // Event 7 was added while 2 was running, yet comes after the second 24: new events join at the
    // back.
    EXPECT_EQ(drain(), (std::vector<int>{24, 2, 24, 7}));
    // The event being run is still at the front of the queue.
    for (const auto& s : seen)
    {
        EXPECT_EQ(s.front, s.id);
        EXPECT_TRUE(s.found);
    }
    EXPECT_EQ(seen[2].param1, 5);
    EXPECT_EQ(seen[2].param2, 6);
    EXPECT_EQ(event_processing_event(), -1);
}

TEST_F(DeferredEventTest, TheTurnRunsEveryQueuedEventBeforeTimePasses)
{
    // Ids that name no event of the game are consumed, one a turn cycle,
    // and no time passes until the queue is empty.
    cdata.player().energy = 40;
    for (const int id : {0, -3, 7, 9, 19, 31, 1000})
        event_add(id);
    // Each call may consume one event and must ask for another turn_begin. Only the call made with
    // an empty queue, at the end of the test, goes on to pass_one_turn.
    for (int guard = 0; guard < 100 && event_has_pending_events(); ++guard)
        EXPECT_EQ(turn_begin(), TurnResult::turn_begin);
    EXPECT_FALSE(event_has_pending_events());
    EXPECT_EQ(game_data.date, (DateTime{517, 8, 12, 16, 10, 0}));
    EXPECT_EQ(cdata.player().energy, 40);
    EXPECT_EQ(turn_begin(), TurnResult::pass_one_turn);
}

TEST_F(DeferredEventTest, AnEventThatLeavesTheMapMakesTheNextStepExitMap)
{
    event_add(11);
    event_add(3);
    // A single step does it all: the runner sets chatteleport for event 11, and the same call
    // returns exit_map, resets the flag and drops 11, leaving 3 at the front for later.
    EXPECT_EQ(event_start_proc([](int id, int, int) {
        if (id == 11)
            chatteleport = 1;
    }),
        TurnResult::exit_map);
    EXPECT_EQ(chatteleport, 0);
    EXPECT_EQ(event_processing_event(), 3);
}

TEST_F(DeferredEventTest, TheSaveFileRoundTripsByteForByte)
{
    event_add(14, 0, 0);
    event_add(21, 3, 4);
    save_events(file);
    // An 8-byte count, then three 4-byte numbers per event, lowest byte first: 8 + 2 * 12 = 32
    // bytes. The length is given explicitly because the text would otherwise end at its first zero
    // byte.
    const std::string expected{
        "\x02\0\0\0\0\0\0\0"
        "\x0e\0\0\0\0\0\0\0\0\0\0\0"
        "\x15\0\0\0\x03\0\0\0\x04\0\0\0",
        32};
    EXPECT_EQ(bytes_of_file(), expected);

    event_clear();
    // Loading must replace the queue, not extend it, so 99 may not show up in the drain.
    event_add(99);
    load_events(file);
    EXPECT_EQ(drain(), (std::vector<int>{14, 21}));
    EXPECT_EQ(seen[1].param1, 3);
    EXPECT_EQ(seen[1].param2, 4);

    // Negative values and an empty queue.
    event_add(-1, -2, -2147483647 - 1);
    save_events(file);
    event_clear();
    load_events(file);
    seen.clear();
    EXPECT_EQ(drain(), std::vector<int>{-1});
    EXPECT_EQ(seen[0].param1, -2);
    // Written as a subtraction because 2147483648 does not fit in an int before the minus sign
    // applies.
    EXPECT_EQ(seen[0].param2, -2147483647 - 1);
    // Eight zero bytes are a count of 0 with nothing after it: a valid file, which must also empty
    // the queue of the 5 added below.
    write_file(std::string(8, '\0'));
    event_add(5);
    load_events(file);
    EXPECT_FALSE(event_has_pending_events());
}

TEST_F(DeferredEventTest, AFileOfTheWrongSizeIsRefusedAndTheQueueKept)
{
    // One valid event takes 8 + 12 = 20 bytes. The cases are one byte short, one byte long, too
    // short for the count, empty, and a count with all bits set followed by a single event.
    const std::string one_event{"\x01\0\0\0\0\0\0\0\x0e\0\0\0\0\0\0\0\0\0\0\0", 20};
    for (const auto& bytes :
         {one_event.substr(0, 19), one_event + "x", std::string{"\x01\0\0", 3},
             std::string{}, std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8) +
                 one_event.substr(8)})
    {
        write_file(bytes);
        event_clear();
        // Stands for the queue in memory; draining it after the refusal shows that the failed load
        // did not touch it.
        event_add(4, 1, 2);
        try
        {
            load_events(file);
            ADD_FAILURE() << "accepted " << bytes.size() << " bytes";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string{e.what()}.find(file.string()), std::string::npos);
        }
        seen.clear();
        EXPECT_EQ(drain(), std::vector<int>{4});
    }
    boost::filesystem::remove(file);
    EXPECT_THROW(load_events(file), std::runtime_error);
}

TEST_F(DeferredEventTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    event_add(14);
    save_events(file);
    const auto before = bytes_of_file();
    event_add(21);
    // The parent folder does not exist, so this save must throw, while the first file keeps its
    // one-event bytes although the queue now holds two.
    const auto missing = dir / "no such folder" / "deferred_events.s1";
    EXPECT_THROW(save_events(missing), std::runtime_error);
    EXPECT_EQ(bytes_of_file(), before);
}

TEST(WorldModule, QueuesAndReportsDeferredEvents)
{
    // This test has no fixture, so it empties the global queue itself; otherwise the first id read
    // by the script might not be -1.
    event_clear();
    quarn::lua::LuaEnv env{quarn::lua::api::game_host()};
    auto& api = env.get_api_manager();
    const auto result = api.safe_script(
                               "local W = api_table.core.World\n"
                               "local before = W.deferred_event_id()\n"
                               "W.add_deferred_event(20, 3, nil)\n"
                               "W.add_deferred_event(29, nil, nil)\n"
                               "W.add_deferred_event(20, 'three', 4)\n"
                               "return before .. ',' .. W.deferred_event_id()",
                               api.env())
                            .get<std::string>();
    EXPECT_EQ(result, "-1,20");
    // Static, so the lambda below can use it without a capture; cleared because it would keep its
    // contents if the test ran again in the same process.
    static std::vector<std::vector<int>> queued;
    queued.clear();
    for (int i = 0; i < 3; ++i)
        event_start_proc([](int id, int p1, int p2) { queued.push_back({id, p1, p2}); });
    // A parameter that is not a number counts as absent.
    EXPECT_EQ(queued, (std::vector<std::vector<int>>{{20, 3, 0}, {29, 0, 0}, {20, 0, 4}}));
}
