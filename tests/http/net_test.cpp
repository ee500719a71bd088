/*
 * Tests the game's community-server client against a loopback HTTPS server: the JSON it posts, its
 * rate limits, how it treats bad replies, and the pseudonyms it can send in place of the player's
 * name. The NetTest fixture sets up configuration, Lua, texts, a message window and a clock the
 * test can move, then points the client at the server. A test sets the replies in ServerScript,
 * calls a net function and checks what the server saw, what was printed in `shown` and what
 * reached the log. Posts finish in the background, so tests wait for them through seen_after().
 */
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "app/json5.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "app/xxhash.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/wish/wish.hpp"
#include "game/seams.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "http/loopback_rig.hpp"
#include "game/net/net.hpp"
#include "game/net/net_detail.hpp"
#include "http/server_waits.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/config_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "text/message.hpp"
#include "text/random_title.hpp"
#include "support/printed_messages.hpp"
#include "ui/headless_platform.hpp"
#include "lua_api/game_host.hpp"

namespace
{

using namespace std::chrono_literals;
using namespace quarn;
using quarn::testing::LoopbackServer;
using quarn::testing::Reply;
using quarn::testing::Seen;

// What the rig answers, set by each test.
struct ServerScript
{
    // The server's thread reads the replies while the test thread replaces them, so both sides
    // take this lock.
    std::mutex mutex;
    Reply chats{200, {}, "[]"};
    Reply polls{200, {}, "[]"};
    Reply posts{201, {}, "{}"};

    // A GET for anything but the polls gets the chat reply, and every other method gets `posts`.
    // The reply is copied out while the lock is held.
    Reply answer(const Seen& seen)
    {
        std::lock_guard lock{mutex};
        if (seen.method == "GET")
            return seen.target == "/v1/polls/" ? polls : chats;
        return posts;
    }
};

class NetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device device;
        // Two random numbers name the folder, so test programs running side by side do not share
        // logs.
        dir = boost::filesystem::temp_directory_path() /
            ("quarn-net-" + std::to_string(device()) + "-" + std::to_string(device()));
        boost::filesystem::create_directories(dir / "log");
        log::Logger::instance().init(dir / "log");

        g_config = Config{};
        // Language flags that a test may swap; they are set again here because TearDown() leaves
        // them alone.
        jp = 0;
        en = 1;
        quarn::g_config.language = "en";
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        lua::lua->load_mods();
        config_load_all_schema();
        i18n::s.init();
        const auto lazy = filesystem::dirs::mod() / "core-0.2.6" / "locale" / "en" / "lazy";
        load_random_title_table(lazy / "ndata.csv");
        load_random_name_table(lazy / "name.csv");

        set_enabled(true);
        // Each kind starts with both directions allowed; tests narrow single kinds from there.
        for (const char* kind : {"core.net.chat", "core.net.death", "core.net.wish", "core.net.news"})
            config_set<std::string>(kind, "send_receive");
        config_set<bool>("core.net.is_alias_vote_enabled", true);
        cdata.player().alias = "the Tester";
        cdata.player().basename = "Mira";

        // The notices are printed in the real message window, on the
        // headless platform whose clock the test moves.
        message_window.emplace();
        // The colour table outlives the fixture, so it is allocated just for the first test that
        // finds it empty.
        if (c_col.size() == 0)
            c_col.allocate_and_clear(3, 30);
        screen.emplace();

        // The lambda runs on the server's thread and reaches the fixture through `this`, so
        // `script` has to outlive the server.
        server = std::make_unique<LoopbackServer>(
            [this](const Seen& seen) { return script.answer(seen); }, quarn::testing::test_pki().localhost);
        // Clears the last chat id and the send times, which would otherwise carry over from the
        // test before.
        net_detail::reset_state();
        // The port is the system's choice, so the host can be set only once the server exists.
        net_detail::set_server_host("localhost:" + std::to_string(server->port()));
        net_detail::set_request_timeout(10s);
    }

    void TearDown() override
    {
        // Goes first: destroying the server joins its thread, after which nothing calls
        // script.answer() any more.
        server.reset();
        net_detail::reset_state();
        net_detail::set_request_timeout(30s);
        screen.reset();
        message_window.reset();
        lua::lua.reset();
        g_config = Config{};
        boost::system::error_code ignored;
        boost::filesystem::remove_all(dir, ignored);
    }

    // The option and its cached copy, which the option's setter keeps
    // current in the program.
    static void set_enabled(bool on)
    {
        config_set<bool>("core.net.is_enabled", on);
        g_config.net_enabled = on;
    }

    // The chat line's text as the message alone.
    void chat_text_is_the_message()
    {
        i18n::s.load_from_string("QUARN.i18n.add { net = { chat = { sent_message = '{$3}' } } }", "core");
    }

    // Waits for the rig to have seen `count` requests, and gives them (an
    // empty request stands in for each one missing).
    std::vector<Seen> seen_after(std::size_t count)
    {
        if (!server->wait_for_seen(count, 10s))
        {
            // A receive reports posts that failed earlier, so the log printed below can say why
            // the request is missing.
            net_receive_chats(false);
            ADD_FAILURE() << "request " << count << " not seen; " << " log:\n" << log_text();
        }
        auto seen = server->seen();
        seen.resize(std::max(seen.size(), count));
        return seen;
    }

    // Gives the server time to see a request that should not come.
    std::size_t seen_count_after_a_while()
    {
        std::this_thread::sleep_for(150ms);
        return server->seen().size();
    }

    // Opens the file afresh on each call, so it returns what has been written up to now.
    std::string log_text()
    {
        std::ifstream in{(dir / "log" / "0.log").string()};
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Replaces the whole reply, so fields and ending go back to their defaults.
    void set_chats(const std::string& body, unsigned status = 200)
    {
        std::lock_guard lock{script.mutex};
        script.chats = Reply{status, {}, body};
    }

    boost::filesystem::path dir;
    ServerScript script;
    std::unique_ptr<LoopbackServer> server;
    std::optional<quarn_test::TestMessageWindow> message_window;
    std::optional<quarn::testing::ServerWaits<HeadlessPlatform>> screen;
    // What the message window printed.
    std::vector<std::string> shown;
    // Declared after `shown`, which it fills, so that it is built later and destroyed earlier.
    quarn_test::PrintedMessages printed{shown};
};



TEST_F(NetTest, PostBodiesAreCompactJsonWithTheirHeaders)
{
    chat_text_is_the_message();
    struct Case
    {
        std::string message;
        std::string body;
    };
    const Case cases[] = {
        {R"(say "hi"\)", R"({"kind":0,"message":"say \"hi\"\\"})"},
        {"fucking fuck", R"({"kind":0,"message":"nyoro~n nyou talk funny"})"},
        {"Fuck", R"({"kind":0,"message":"Fuck"})"},
        {"a\tb\nc\rd\x01", R"({"kind":0,"message":"a\u0009b\nc\rd\u0001"})"},
    };
    std::size_t count = 0;
    for (const auto& c : cases)
    {
        net_send_chat(c.message);
        const auto seen = seen_after(++count).back();
        EXPECT_EQ(seen.body, c.body);
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.target, "/v1/chats/");
        // One second past the 300 s between chats; without it the next case would be held back and
        // never reach the server.
        screen->advance(301s);
    }
    const auto last = server->seen().back();
    EXPECT_EQ(last.field("Content-Type"), "application/json");
    EXPECT_EQ(last.field("Connection"), "close");
    EXPECT_EQ(last.field("User-Agent").value_or("").rfind("Quarn_vantor/", 0), 0u);

    // From here on the clock stands still: votes and registrations follow one another without
    // waiting for the chat interval.
    net_send_vote(5);
    EXPECT_EQ(seen_after(++count).back().body, R"({"poll":5})");
    EXPECT_EQ(server->seen().back().target, "/v1/votes/");
    net_register_your_name();
    EXPECT_EQ(seen_after(++count).back().body, R"({"name":"the Tester Mira"})");
    EXPECT_EQ(server->seen().back().target, "/v1/polls/");
    // Japanese joins alias and name without a space, so "the Tester Mira" becomes "the
    // TesterMira".
    jp = 1;
    en = 0;
    net_register_your_name();
    EXPECT_EQ(seen_after(++count).back().body, R"({"name":"the TesterMira"})");
}

TEST_F(NetTest, RateLimitsArePerKindAndStartAsNeverSent)
{
    EXPECT_TRUE(net_can_send_chat_now());
    // Nothing was sent before: the first wish goes out at the clock's start.
    net_send_wish("a wish", "granted");
    seen_after(1);
    // Sent at the same clock time as the wish, which shows that the two kinds are timed apart.
    net_send_chat("hello");
    seen_after(2);
    EXPECT_FALSE(net_can_send_chat_now());

    screen->advance(2min);
    net_send_death("fell", "the well", "oops");
    // Position 1 is right after the opening brace, so the kind is the body's first member.
    EXPECT_EQ(seen_after(3).back().body.find(R"("kind":1)"), 1u);

    screen->advance(3min); // exactly 300 s after the chat
    net_send_chat("again");
    EXPECT_FALSE(net_can_send_chat_now());
    EXPECT_EQ(seen_count_after_a_while(), 3u);
    // Now 301 s after the first chat. The limit needs more than 300 s to pass, and the refused
    // attempt at exactly 300 s did not start it again.
    screen->advance(1s);
    EXPECT_TRUE(net_can_send_chat_now());
    net_send_chat("again");
    seen_after(4);
    // The first wish was also 301 s ago, yet this one is held back: wishes wait longer than chats.
    net_send_wish("a second wish", "refused");
    EXPECT_EQ(seen_count_after_a_while(), 4u);
}

TEST_F(NetTest, PeriodicFetchesKeepNewerLinesAndWaitTheirInterval)
{
    set_chats(R"([{"id":5,"kind":0,"created_at":"t5 ","message":"five"},)"
              R"({"id":3,"kind":0,"created_at":"t3 ","message":"three"},)"
              R"({"id":7,"kind":7,"created_at":"t7","message":"seven","extra":true}])");
    auto lines = net_receive_chats(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].id, 5);
    EXPECT_EQ(lines[1].id, 7);
    EXPECT_EQ(static_cast<int>(lines[1].kind), 7);
    // The log form is the bare message, while the history form puts the time stamp in front with
    // nothing added between.
    EXPECT_EQ(lines[0].as_log(), "five");
    EXPECT_EQ(lines[1].as_chat_history(), "t7seven");
    EXPECT_EQ(net_detail::last_received_chat_id(), 7);
    EXPECT_EQ(server->seen().size(), 1u);

    // Within the interval of five minutes no request goes out.
    screen->advance(5min - 1s);
    EXPECT_TRUE(net_receive_chats(true).empty());
    EXPECT_EQ(server->seen().size(), 1u);
    // Exactly five minutes is enough for a fetch, unlike the chat limit, which needs a second
    // more.
    screen->advance(1s);
    EXPECT_TRUE(net_receive_chats(true).empty()); // all seen already
    EXPECT_EQ(server->seen().size(), 2u);

    // Not periodic: every line, seen or not; a disabled kind is dropped
    // while other kinds stay.
    config_set<std::string>("core.net.chat", "disabled");
    lines = net_receive_chats(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].id, 7);
    config_set<std::string>("core.net.chat", "receive");
    // Asked for at the same clock time as the fetch before: the interval holds back periodic calls
    // only.
    EXPECT_EQ(net_receive_chats(false).size(), 3u);
    // Listing older lines again does not move the newest id backwards.
    EXPECT_EQ(net_detail::last_received_chat_id(), 7);
    EXPECT_TRUE(shown.empty());
}

TEST_F(NetTest, FailedPostsAreReportedAtTheNextReceive)
{
    {
        // The inner scope frees the lock before the vote is sent; the server needs it to answer
        // and would otherwise be stuck.
        std::lock_guard lock{script.mutex};
        script.posts = Reply{500, {}, "down\nfor repair"};
    }
    net_send_vote(3);
    seen_after(1);
    // The reply may still be on its way to the queue.
    for (int i = 0; i < 500 && shown.empty(); ++i)
    {
        // With the option off the receive makes no request of its own but still reports queued
        // failures, so the count of requests at the end stays at 1.
        set_enabled(false);
        net_receive_chats(true);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], i18n::s.get("core.net.failed_to_send"));
    // The newline in the server's text is written as \x0A, which keeps the reply on one log line.
    EXPECT_NE(
        log_text().find("WARN  [net.post] " + net_detail::vote_url() + " 500 down\\x0Afor repair"),
        std::string::npos)
        << log_text();
    EXPECT_EQ(server->seen().size(), 1u);
}

TEST_F(NetTest, UnusableRepliesAreFailedFetchesThatKeepTheLastId)
{
    set_chats(R"([{"id":4,"kind":0,"created_at":"","message":"four"}])");
    // Sets the last id to 4, the value each bad reply below must leave in place.
    ASSERT_EQ(net_receive_chats(false).size(), 1u);
    // A wrong outer type, a wrong element type, a good line followed by one whose id is a string,
    // a missing time stamp, text that is not JSON, and a valid empty list under an error status.
    // In the third, id 9 is fine by itself, but one bad line spoils the whole reply, so the last
    // id must not become 9.
    const std::pair<std::string, unsigned> replies[] = {
        {"{}", 200},
        {"[1]", 200},
        {R"([{"id":9,"kind":0,"created_at":"","message":"ok"},{"id":"10","kind":0,"created_at":"","message":"x"}])", 200},
        {R"([{"id":9,"kind":0,"message":"no stamp"}])", 200},
        {"not json", 200},
        {"[]", 503},
    };
    for (const auto& [body, status] : replies)
    {
        // Cleared each time so that the comparison below demands exactly one notice per reply.
        shown.clear();
        set_chats(body, status);
        EXPECT_TRUE(net_receive_chats(false).empty()) << body;
        EXPECT_EQ(shown, std::vector<std::string>{i18n::s.get("core.net.failed_to_receive")}) << body;
        EXPECT_EQ(net_detail::last_received_chat_id(), 4) << body;
    }
    EXPECT_NE(log_text().find("WARN  [net.get] " + net_detail::chat_url() + " 503 []"), std::string::npos);
}

TEST_F(NetTest, SilentServerEndsTheFetchAtTheDeadline)
{
    {
        std::lock_guard lock{script.mutex};
        script.chats = Reply{200, {}, "", quarn::testing::Ending::silent};
    }
    // Far below the fixture's 10 s. The 5 s bound further down leaves room for a slow machine and
    // still fails if this value is not used.
    net_detail::set_request_timeout(300ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(net_receive_chats(true).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(shown, std::vector<std::string>{i18n::s.get("core.net.failed_to_receive")});
    EXPECT_NE(log_text().find("WARN  [Timed out: " + net_detail::chat_url() + "] "), std::string::npos);
}

// A granted wish goes to the server with the lines printed while granting
// it, and only those; a wish not granted sends nothing.
TEST_F(NetTest, AGrantedWishIsPostedWithOnlyItsOwnLines)
{
    // Cuts the text down to its third and fourth arguments, the wish and the lines it printed,
    // with a bar between them to search for.
    i18n::s.load_from_string("QUARN.i18n.add { net = { wish = { sent_message = '{$3}|{$4}' } } }", "core");
    // The message window's lines reach the log, where the wish's copy
    // listens.
    txt("An earlier line.");
    auto& pc = cdata.player();
    pc.karma = -6;
    EXPECT_TRUE(what_do_you_wish_for(pc, std::string{"redemption"}));
    // The change from -6 to -3 shows that the wish really took effect and was not merely posted.
    EXPECT_EQ(pc.karma, -3);
    const auto body = seen_after(1).back().body;
    // The wish's line as the JSON body writes it, its quotes escaped.
    std::string line;
    // The text is searched for inside JSON, where each quote has a backslash before it.
    for (const char ch : i18n::s.get("core.wish.your_wish", "redemption"))
        line += ch == '"' ? std::string{"\\\""} : std::string(1, ch);
    const auto outcome = i18n::s.get("core.wish.wish_redemption.what_a_convenient_wish");
    EXPECT_NE(body.find(R"("kind":2)"), std::string::npos) << body;
    EXPECT_NE(body.find(line + "|"), std::string::npos) << body;
    EXPECT_NE(body.find(outcome), std::string::npos) << body;
    EXPECT_EQ(body.find("An earlier line."), std::string::npos) << body;

    // Moves well past the wish interval, so that the rate limit cannot be the reason why nothing
    // is sent.
    screen->advance(1h);
    EXPECT_FALSE(what_do_you_wish_for(pc, std::string{" "}));
    EXPECT_EQ(seen_count_after_a_while(), 1u);
}

TEST_F(NetTest, SwitchedOffMakesNoRequest)
{
    set_enabled(false);
    net_send_chat("hi");
    net_send_death("a", "b", "c");
    net_send_wish("a", "b");
    net_send_news("fire", "x");
    net_register_your_name();
    net_send_vote(1);
    EXPECT_TRUE(net_receive_chats(false).empty());
    EXPECT_TRUE(net_receive_polls().empty());
    EXPECT_EQ(seen_count_after_a_while(), 0u);
    // A chat dropped because the option is off does not count as sent, so the limit has not
    // started.
    EXPECT_TRUE(net_can_send_chat_now());
    EXPECT_TRUE(shown.empty());
}

TEST_F(NetTest, PollsListEveryCandidate)
{
    {
        std::lock_guard lock{script.mutex};
        // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1.
        script.polls = Reply{200, {}, R"([{"id":2,"name":"the Bold Ann","vote_count":4294967297}])"};
    }
    const auto polls = net_receive_polls();
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].id, 2);
    EXPECT_EQ(polls[0].name, "the Bold Ann");
    EXPECT_EQ(polls[0].vote_count, 1); // the low 32 bits
}

TEST_F(NetTest, EveryTextExistsInBothLanguages)
{
    for (const char* language : {"en", "jp"})
    {
        // Set before the Lua environment and the texts are built again, so that they load for this
        // language and not for the one SetUp() chose.
        quarn::g_config.language = language;
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        lua::lua->load_mods();
        i18n::s.init();
        for (const char* key : {
                 "core.net.chat.sent_message",
                 "core.net.death.sent_message",
                 "core.net.wish.sent_message",
                 "core.net.news.fire",
                 "core.net.news.bomb",
                 "core.net.news.void",
                 "core.net.news.rovodez",
                 "core.net.failed_to_send",
                 "core.net.failed_to_receive",
             })
        {
            // A missing key gives an empty optional, and the failure then names the language and
            // the key.
            EXPECT_TRUE(i18n::s.get_optional(key)) << language << " " << key;
        }
    }
    quarn::g_config.language = "en";
}

TEST_F(NetTest, NewsLinesCarryTheGameDate)
{
    game_data.date.year = 517;
    game_data.date.month = 8;
    game_data.date.day = 2;
    // Shows the arguments as they are passed: date, alias, name and text. The date comes out as
    // 517/8/2, without leading zeros.
    i18n::s.load_from_string("QUARN.i18n.add { net = { news = { bomb = '{$1}|{$2}|{$3}|{$4}' } } }", "core");
    net_send_news("bomb", "boom");
    EXPECT_EQ(seen_after(1).back().body, R"({"kind":3,"message":"517/8/2|the Tester|Mira|boom"})");
}

TEST(NetLogText, ServerTextIsCappedAndControlBytesShown)
{
    // The literal is split because "\x7fb" would be read as a single, longer hex escape.
    EXPECT_EQ(net_detail::log_safe("a\x01\x7f" "b"), "a\\x01\\x7Fb");
    const std::string flood(5000, 'z');
    const auto capped = net_detail::log_safe(flood);
    EXPECT_EQ(capped, std::string(1024, 'z') + "…");
    // A cut never splits a character.
    const auto wide = net_detail::log_safe(std::string(1023, 'z') + "あい");
    EXPECT_EQ(wide, std::string(1023, 'z') + "…");
}



TEST_F(NetTest, PseudonymsAreStableAndLeaveTheEngineAsRandomizeDoes)
{
    // Options off: the real texts, the engine untouched.
    const auto before = detail::engine;
    EXPECT_EQ(net_detail::get_pc_alias(), "the Tester");
    EXPECT_EQ(net_detail::get_pc_name(), "Mira");
    EXPECT_EQ(detail::engine, before);

    config_set<bool>("core.net.hide_your_alias", true);
    config_set<bool>("core.net.hide_your_name", true);
    const auto alias = net_detail::get_pc_alias();
    // Moves the engine on between the two calls; the alias must not depend on where it stands.
    for (int i = 0; i < 10; ++i)
        rnd(100);
    EXPECT_EQ(net_detail::get_pc_alias(), alias);
    EXPECT_NE(alias, "the Tester");
    EXPECT_FALSE(net_detail::get_pc_name().empty());

    // Afterwards the engine stands where randomize() puts it.
    game_data.random_seed = 1234;
    // Read before the call, which moves the offset on by one. With an offset of 7 the engine would
    // be seeded with 1234 + 7 + 1 = 1242.
    const int offset = game_data.random_seed_offset;
    net_detail::get_pc_name();
    xoshiro256::xoshiro256_engine expected;
    expected.seed(static_cast<std::uint64_t>(std::int64_t{1234} + offset + 1));
    EXPECT_EQ(detail::engine, expected);
}

TEST_F(NetTest, HashesOfTwoToTheThirtyFirstOrMoreSeedNegative)
{
    config_set<bool>("core.net.hide_your_name", true);
    // Names whose hash has the top bit set and clear, found by trying.
    std::string high;
    // Stops at the first name whose hash has the top bit set. That name is left as the player's
    // own, which the final check relies on.
    for (int i = 0; high.empty() && i < 1000; ++i)
    {
        cdata.player().basename = "name" + std::to_string(i);
        const auto hash = xxhash::xxhash32(cdata.player().basename, net_detail::pseudonym_seed);
        if (hash >= 0x8000'0000u)
            high = cdata.player().basename;
    }
    ASSERT_FALSE(high.empty());
    const auto hash = xxhash::xxhash32(high, net_detail::pseudonym_seed);
    // Goes through a signed 32-bit value first: 0x80000000 becomes -2147483648 and stays negative
    // when widened. The direct cast below gives +2147483648, a different seed.
    randomize(static_cast<std::int64_t>(static_cast<std::int32_t>(hash)));
    const auto widened = random_name();
    randomize(static_cast<std::int64_t>(hash));
    const auto unsigned_seed = random_name();
    // If both seeds gave the same name, the last check could not tell the two conversions apart.
    ASSERT_NE(widened, unsigned_seed);
    EXPECT_EQ(net_detail::get_pc_name(), widened);
}

} // namespace
