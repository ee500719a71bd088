// A text whose Lua side fails while it is built: game code gets the
// missing-text marker and the error goes to the log; scripts get the error.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/log.hpp"
#include "i18n/store_fixture.hpp"

using namespace quarn;

namespace
{

constexpr const char* failing_texts = R"lua(
QUARN.i18n.add {
   broken = function() error("the text broke") end,
   broken_with_value = function() error({ code = 42 }) end,
   unknown_function = "{nosuch($1)}",
}
)lua";

class FailingTextTest : public quarn::testing::StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        add_texts(failing_texts);
        // A script's door to the lookups, as the Lua I18N module has it.
        state().globals().set_function("script_get", [](const std::string& key) {
            return i18n::s.raising().get(key, 1);
        });
    }
};

struct TempDir
{
    std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("quarn_i18n_log_" + std::to_string(std::random_device{}()));
    TempDir()
    {
        std::filesystem::create_directories(path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace


TEST_F(FailingTextTest, game_code_gets_the_marker_and_the_log_the_error)
{
    TempDir dir;
    log::Logger::instance().init(lib::filesystem::path{dir.path.string()});

    EXPECT_EQ(i18n::s.get("test.broken"), "<Unknown ID: test.broken>");
    EXPECT_EQ(i18n::s.get_optional("test.broken"), std::nullopt);
    EXPECT_EQ(
        i18n::s.get("test.unknown_function", 1),
        "<Unknown ID: test.unknown_function>");
    // The environment is still usable afterwards.
    add_texts("QUARN.i18n.add { fine = 'Fine.' }");
    EXPECT_EQ(i18n::s.get("test.fine"), "Fine.");

    std::ifstream in(dir.path / "0.log");
    std::stringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    EXPECT_NE(text.find("ERROR [i18n] Failed building the text 'test.broken'"), std::string::npos)
        << text;
    EXPECT_NE(text.find("the text broke"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown text function 'core.nosuch'"), std::string::npos)
        << text;
}


TEST_F(FailingTextTest, scripts_get_the_error_raised_again)
{
    EXPECT_THROW(i18n::s.raising().get("test.broken"), lua::Error);
    EXPECT_THROW(
        i18n::s.raising().get_optional("test.unknown_function", 1), lua::Error);

    const auto message = state().safe_script(
        "local ok, e = pcall(script_get, 'test.broken') return tostring(ok) .. ': ' .. tostring(e)");
    const auto text = message.get<std::string>(0);
    EXPECT_EQ(text.rfind("false: ", 0), 0u) << text;
    EXPECT_NE(text.find("the text broke"), std::string::npos) << text;

    // The error value travels back to the script unchanged.
    const auto code = state().safe_script(
        "local ok, e = pcall(script_get, 'test.broken_with_value') "
        "return type(e) == 'table' and e.code or tostring(e)");
    EXPECT_EQ(code.get<lua::Object>(0).as<int>(), 42)
        << code.get<lua::Object>(0).as<std::string>();
}


TEST_F(FailingTextTest, a_failing_listed_lookup_is_logged_and_the_others_are_made)
{
    TempDir dir;
    log::Logger::instance().init(lib::filesystem::path{dir.path.string()});
    add_texts("QUARN.i18n.add { fine = 'Fine.' }");

    const auto texts = i18n::get_optional_many(
        {{"test.broken"}, {"test.fine", 0}, {"test.broken_with_value"}, {"test.fine"}});
    EXPECT_EQ(texts, (std::vector<std::optional<std::string>>{
                         std::nullopt, "Fine.", std::nullopt, "Fine."}));

    std::ifstream in(dir.path / "0.log");
    std::stringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    EXPECT_NE(text.find("ERROR [i18n] Failed building the text 'test.broken': "), std::string::npos)
        << text;
    EXPECT_NE(text.find("the text broke"), std::string::npos) << text;
    EXPECT_NE(text.find("Failed building the text 'test.broken_with_value': (error object is a table value)"),
        std::string::npos)
        << text;
}
