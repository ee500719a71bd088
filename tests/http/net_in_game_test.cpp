// The real program with the online option on and the loopback rig as its
// community server: the player's turn fetches the feed and shows its lines.
// The server's host and its CA reach the program through the environment.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>

#include "app/startup_test_support.hpp"
#include "app/xvfb_process_support.hpp"
#include "http/loopback_rig.hpp"

namespace
{

namespace fs = boost::filesystem;
using namespace std::chrono_literals;
using quarn::testing::LoopbackServer;
using quarn::testing::Reply;
using quarn::testing::Seen;

std::size_t net_count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Presses `key` until the log shows `marker` once more than before.
bool net_press_until(
    quarn::testing::WindowedProgram& game,
    const lib::filesystem::path& log_file,
    const std::string& key,
    const std::string& marker)
{
    const auto before = net_count_of(quarn::testing::read_file(log_file), marker);
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        game.press_key(key);
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < until)
        {
            if (net_count_of(quarn::testing::read_file(log_file), marker) > before)
                return true;
            if (game.poll())
                return false;
            std::this_thread::sleep_for(100ms);
        }
    }
    return false;
}

TEST(NetInGame, FeedLinesAppearInThePlayersTurn)
{
    if (!quarn::testing::xvfb_display())
        GTEST_SKIP() << "QUARN_XVFB_DISPLAY is not set: no virtual X server for the real program";
    quarn::testing::TempDir folder;
    quarn::testing::TempDir elsewhere;
    quarn::testing::copy_program_folder(folder.path());

    const auto profile = folder.path() / "profile" / "default";
    fs::create_directories(profile);
    quarn::testing::write_file(
        profile / "config.json",
        R"({core: {language: {language: "en"}, net: {is_enabled: true, chat_receive_interval: 1}}})");
    quarn::testing::write_file(folder.path() / "ca.pem", quarn::testing::test_pki().ca_pem);

    LoopbackServer server{
        [](const Seen& seen) {
            if (seen.method == "GET" && seen.target == "/v1/chats/")
                return Reply{200, {}, R"([{"id":1,"kind":0,"created_at":"","message":"Greetings from the rig!"}])"};
            return Reply{404, {}, ""};
        },
        quarn::testing::test_pki().localhost};
    ::setenv("QUARN_COMMUNITY_HOST", ("localhost:" + std::to_string(server.port())).c_str(), 1);
    ::setenv("SSL_CERT_FILE", (folder.path() / "ca.pem").c_str(), 1);

    quarn::testing::WindowedProgram game{
        folder.path() / "Quarn vantor", {}, elsewhere.path(), quarn::testing::xvfb_display()};
    ::unsetenv("QUARN_COMMUNITY_HOST");
    ::unsetenv("SSL_CERT_FILE");
    const auto log_file = folder.path() / "log" / "0.log";

    // A new character, as the title screen makes one: an Adventurer from
    // the top rows, the rolled attributes, three feats, the first alias and
    // a name; then the first map and the player's turn.
    const auto until = std::chrono::steady_clock::now() + 90s;
    while (net_count_of(quarn::testing::read_file(log_file), "Step 0") == 0 && !game.poll()
           && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(100ms);
    for (const auto& [key, marker] : std::initializer_list<std::pair<const char*, const char*>>{
             {"b", "Step 11"},
             {"a", "Step 12"},
             {"a", "Step 14"},
             {"a", "Step 16"},
             {"b", "Step 18"},
             {"c", "2 left"},
             {"d", "1 left"},
             {"e", "Step 19"},
             {"b", "Step 21"},
             {"Return", "Step 22"},
             {"Escape", "Asking whether the character is accepted"},
             {"a", "Asking for the name"},
         })
    {
        ASSERT_TRUE(net_press_until(game, log_file, key, marker)) << marker << quarn::testing::read_file(log_file);
    }
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(game.type_text("Corvin"));
    ASSERT_TRUE(net_press_until(game, log_file, "Return", "New game in save_1")) << quarn::testing::read_file(log_file);

    // The player's turn, past the opening scene and talk, polls the chat.
    ASSERT_TRUE(game.page_through_opening_then(
        "Return", [&] { return server.wait_for_seen(1, 0s); }, 180s))
        << quarn::testing::read_file(folder.path() / "log" / "0.log") << game.diagnosis();
    const auto seen = server.seen().at(0);
    EXPECT_EQ(seen.target, "/v1/chats/");
    EXPECT_EQ(seen.field("Connection"), "close");
    EXPECT_EQ(seen.field("User-Agent").value_or("").rfind("Quarn_vantor/", 0), 0u);

    // For a person to look at: the line in yellow in the message window.
    if (const char* shot = std::getenv("QUARN_NET_SCREENSHOT"))
    {
        std::this_thread::sleep_for(3s);
        quarn::testing::run_on_display(
            quarn::testing::xvfb_display(), {"import", "-window", "root", std::string{shot}});
    }
    const auto log = quarn::testing::read_file(folder.path() / "log" / "0.log");
    EXPECT_EQ(log.find("WARN  [Failed"), std::string::npos) << log;
    EXPECT_FALSE(game.poll()) << log;
}

} // namespace
