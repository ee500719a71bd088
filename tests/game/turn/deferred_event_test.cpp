#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "game/turn/turn_fixture.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/lua_env.hpp"

using namespace quarn;
using quarn::testing::TurnTest;

namespace
{

struct Seen
{
    int id;
    int param1;
    int param2;
    int front;
    bool found;
};

class DeferredEventTest : public TurnTest
{
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        dir = boost::filesystem::temp_directory_path() /
            boost::filesystem::unique_path("quarn-events-%%%%%%%%");
        boost::filesystem::create_directories(dir);
        file = dir / "deferred_events.s1";
        for (int id = 0; id < 31; ++id)
        {
            deferred_event_handlers()[static_cast<std::size_t>(id)] =
                [this, id](int p1, int p2) {
                    seen.push_back(
                        {id, p1, p2, event_processing_event(), event_find(id)});
                };
        }
    }

    void TearDown() override
    {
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

    // Runs every queued event as turn_begin does; the ids in the order run.
    std::vector<int> drain()
    {
        std::vector<int> ids;
        for (int guard = 0; guard < 100 && event_has_pending_events(); ++guard)
            EXPECT_EQ(turn_begin(), TurnResult::turn_begin);
        for (const auto& s : seen)
            ids.push_back(s.id);
        return ids;
    }

    boost::filesystem::path dir;
    boost::filesystem::path file;
    std::vector<Seen> seen;
};

} // namespace

TEST_F(DeferredEventTest, QueuedEventsRunFirstAndInOrderBeforeTimePasses)
{
    cdata.player().energy = 40;
    deferred_event_handlers()[2] = [this](int, int) {
        seen.push_back({2, 0, 0, event_processing_event(), event_find(2)});
        event_add(7);
    };
    event_add(24);
    event_add(2);
    event_add(24, 5, 6);
    EXPECT_EQ(drain(), (std::vector<int>{24, 2, 24, 7}));
    // The event being run is still at the front of the queue.
    for (const auto& s : seen)
    {
        EXPECT_EQ(s.front, s.id);
        EXPECT_TRUE(s.found);
    }
    EXPECT_EQ(seen[2].param1, 5);
    EXPECT_EQ(seen[2].param2, 6);
    EXPECT_EQ(game_data.date, (DateTime{517, 8, 12, 16, 10, 0}));
    EXPECT_EQ(cdata.player().energy, 40);
    EXPECT_EQ(event_processing_event(), -1);
    EXPECT_EQ(turn_begin(), TurnResult::pass_one_turn);
}

TEST_F(DeferredEventTest, IdsWithoutHandlersAreConsumed)
{
    deferred_event_handlers() = {};
    for (const int id : {0, -3, 7, 9, 19, 31, 1000})
        event_add(id);
    EXPECT_TRUE(drain().empty());
    EXPECT_FALSE(event_has_pending_events());
}

TEST_F(DeferredEventTest, AHandlerThatLeavesTheMapMakesTheNextStepExitMap)
{
    deferred_event_handlers()[11] = [](int, int) { chatteleport = 1; };
    event_add(11);
    event_add(3);
    EXPECT_EQ(event_start_proc(), TurnResult::exit_map);
    EXPECT_EQ(chatteleport, 0);
    EXPECT_EQ(event_processing_event(), 3);
}

TEST_F(DeferredEventTest, TheSaveFileRoundTripsByteForByte)
{
    event_add(14, 0, 0);
    event_add(21, 3, 4);
    event_save(file);
    const std::string expected{
        "\x02\0\0\0\0\0\0\0"
        "\x0e\0\0\0\0\0\0\0\0\0\0\0"
        "\x15\0\0\0\x03\0\0\0\x04\0\0\0",
        32};
    EXPECT_EQ(bytes_of_file(), expected);

    event_clear();
    event_add(99);
    event_load(file);
    EXPECT_EQ(drain(), (std::vector<int>{14, 21}));
    EXPECT_EQ(seen[1].param1, 3);
    EXPECT_EQ(seen[1].param2, 4);

    // Negative values and an empty queue.
    event_add(-1, -2, -2147483647 - 1);
    event_save(file);
    event_clear();
    event_load(file);
    seen.clear();
    EXPECT_EQ(drain(), std::vector<int>{});
    write_file(std::string(8, '\0'));
    event_add(5);
    event_load(file);
    EXPECT_FALSE(event_has_pending_events());
}

TEST_F(DeferredEventTest, AFileOfTheWrongSizeIsRefusedAndTheQueueKept)
{
    const std::string one_event{"\x01\0\0\0\0\0\0\0\x0e\0\0\0\0\0\0\0\0\0\0\0", 20};
    for (const auto& bytes :
         {one_event.substr(0, 19), one_event + "x", std::string{"\x01\0\0", 3},
             std::string{}, std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8) +
                 one_event.substr(8)})
    {
        write_file(bytes);
        event_clear();
        event_add(4, 1, 2);
        try
        {
            event_load(file);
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
    EXPECT_THROW(event_load(file), std::runtime_error);
}

TEST_F(DeferredEventTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    event_add(14);
    event_save(file);
    const auto before = bytes_of_file();
    event_add(21);
    const auto missing = dir / "no such folder" / "deferred_events.s1";
    EXPECT_THROW(event_save(missing), std::runtime_error);
    EXPECT_EQ(bytes_of_file(), before);
}

TEST(WorldModule, QueuesAndReportsDeferredEvents)
{
    event_clear();
    quarn::lua::LuaEnv env;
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
    std::vector<std::vector<int>> seen;
    deferred_event_handlers()[20] = [&](int p1, int p2) { seen.push_back({20, p1, p2}); };
    deferred_event_handlers()[29] = [&](int p1, int p2) { seen.push_back({29, p1, p2}); };
    event_start_proc();
    event_start_proc();
    event_start_proc();
    // A parameter that is not a number counts as absent.
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{20, 3, 0}, {29, 0, 0}, {20, 0, 4}}));
    deferred_event_handlers() = {};
}
