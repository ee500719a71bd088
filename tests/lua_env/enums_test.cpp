/*
 * Checks the tables that translate between the names Lua scripts use and the C++ enum values. The
 * first test pins chosen name and value pairs, the second pins how many rows each table has, and
 * the last two cover lookups that fail: the strict calls throw with a message naming the
 * enumeration, while the lenient one logs a warning and returns the caller's default. The lenient
 * test points the process-wide logger at a temporary folder and reads the warning back from the
 * file written there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/log.hpp"
#include "game/item/item.hpp"
#include "lua_env/enums.hpp"

using namespace quarn;
using namespace quarn::lua;

namespace
{
// Runs f and returns the text of the std::runtime_error it throws. When nothing is thrown it
// returns "<no error>", which matches none of the expected messages, so a lookup that wrongly
// succeeds fails the comparison. Exceptions of other types pass through to the test framework.
std::string message_of(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "<no error>";
}
} // namespace

TEST(LuaEnums, NamesAndValuesBothWays)
{
    EXPECT_EQ(LuaEnums::ElementTable.ensure_from_string("fire"), Element::fire);
    EXPECT_EQ(LuaEnums::ElementTable.convert_to_string(Element::fire), "fire");
    EXPECT_EQ(static_cast<int>(LuaEnums::ElementTable.ensure_from_string("vorpal")), 658);
    EXPECT_EQ(LuaEnums::CurseStateTable.convert_to_string(CurseState::doomed), "doomed");
    // This table works on plain integers, and its values have gaps: 10 is "friend", while 5 has no
    // row and fails in a later test.
    EXPECT_EQ(LuaEnums::RelationshipTable.convert_to_string(10), "friend");
    EXPECT_EQ(LuaEnums::StatusAilmentTable.ensure_from_string("sleep"), StatusAilment::sleep);
    EXPECT_EQ(static_cast<int>(LuaEnums::StatusAilmentTable.ensure_from_string("sick")), 12);
    EXPECT_EQ(LuaEnums::CharaFlagTable.ensure_from_string("is_floating"), 5);
    EXPECT_EQ(LuaEnums::CharaFlagTable.ensure_from_string("is_quick_tempered"), 32);
    EXPECT_EQ(LuaEnums::CharaFlagTable.ensure_from_string("is_livestock"), 960);
    // The key is spelled "daeth", and scripts must use it exactly so; the failure test below
    // expects the usual spelling to be unknown.
    EXPECT_EQ(LuaEnums::CharaFlagTable.ensure_from_string("is_sentenced_daeth"), 973);
    EXPECT_EQ(LuaEnums::CharaFlagTable.ensure_from_string("only_christmas"), 991);
    EXPECT_EQ(LuaEnums::MapTypeTable.ensure_from_string("dungeon_castle"), MapType::dungeon_castle);
}

TEST(LuaEnums, EveryTableHasItsRows)
{
    // These counts change with the tables: adding or removing a row needs the matching number
    // updated here.
    EXPECT_EQ(LuaEnums::DamageSourceTable.values().size(), 21u);
    EXPECT_EQ(LuaEnums::ColorIndexTable.values().size(), 24u);
    EXPECT_EQ(LuaEnums::CurseStateTable.values().size(), 4u);
    EXPECT_EQ(LuaEnums::IdentifyStateTable.values().size(), 4u);
    EXPECT_EQ(LuaEnums::StatusAilmentTable.values().size(), 11u);
    EXPECT_EQ(LuaEnums::ElementTable.values().size(), 15u);
    EXPECT_EQ(LuaEnums::TileKindTable.values().size(), 5u);
    EXPECT_EQ(LuaEnums::QualityTable.values().size(), 7u);
    EXPECT_EQ(LuaEnums::BuffTypeTable.values().size(), 3u);
    EXPECT_EQ(LuaEnums::MapTypeTable.values().size(), 11u);
    EXPECT_EQ(LuaEnums::MapEntranceTypeTable.values().size(), 8u);
    EXPECT_EQ(LuaEnums::MapTilesetTable.values().size(), 2u);
    EXPECT_EQ(LuaEnums::GenderTable.values().size(), 3u);
    EXPECT_EQ(LuaEnums::RelationshipTable.values().size(), 5u);
    EXPECT_EQ(LuaEnums::CharaFlagTable.values().size(), 60u);
    EXPECT_EQ(LuaEnums::TraitTypeTable.values().size(), 4u);
    EXPECT_EQ(LuaEnums::CharaFindLocationTable.values().size(), 2u);
    EXPECT_EQ(LuaEnums::ItemFindLocationTable.values().size(), 3u);
    EXPECT_EQ(LuaEnums::ControlAllyOperationTable.values().size(), 6u);
    EXPECT_EQ(LuaEnums::RandomTitleTypeTable.values().size(), 4u);
    EXPECT_EQ(LuaEnums::WishMatchTypeTable.values().size(), 4u);
    EXPECT_EQ(LuaEnums::WishHookTable.values().size(), 8u);
}

TEST(LuaEnums, UnknownNamesAndValuesFailWithTheEnumerationsName)
{
    // Names are matched by case: "fire" is found above, "Fire" is not.
    EXPECT_EQ(
        message_of([] { LuaEnums::ElementTable.ensure_from_string("Fire"); }),
        "Enum value Fire for Element not found.");
    // The message carries the enumeration's own name, here "Color", which differs from that of the
    // C++ table, ColorIndexTable. The same goes for "Buff" below.
    EXPECT_EQ(
        message_of([] { LuaEnums::ColorIndexTable.ensure_from_string("crimson"); }),
        "Enum value crimson for Color not found.");
    EXPECT_EQ(
        message_of([] { LuaEnums::BuffTypeTable.ensure_from_string("curse"); }),
        "Enum value curse for Buff not found.");
    EXPECT_EQ(
        message_of([] { LuaEnums::CharaFlagTable.ensure_from_string("is_sentenced_death"); }),
        "Enum value is_sentenced_death for CharaFlag not found.");
    // 10 falls into a gap between the values, since "sick" is already 12 in a table of 11 rows. In
    // this direction the message names only the type, not the value.
    EXPECT_EQ(
        message_of([] { LuaEnums::StatusAilmentTable.convert_to_string(StatusAilment{10}); }),
        "Could not convert a value of type StatusAilment");
    EXPECT_EQ(
        message_of([] { LuaEnums::RelationshipTable.convert_to_string(5); }),
        "Could not convert a value of type Relationship");
}

TEST(LuaEnums, GetFromStringWarnsAndGivesTheDefault)
{
    // The random suffix keeps test runs at the same time from sharing a folder and reading each
    // other's log.
    const auto dir = std::filesystem::temp_directory_path() /
        ("quarn_enums_" + std::to_string(std::random_device{}()));
    log::Logger::instance().init(lib::filesystem::path{dir.string()});
    EXPECT_EQ(LuaEnums::QualityTable.get_from_string("shiny", Quality::good), Quality::good);
    EXPECT_EQ(LuaEnums::QualityTable.get_from_string("great", Quality::good), Quality::great);
    // The file is read without shutting the logger down, so the warning must have reached it by
    // the time the lookup returns.
    std::ifstream in(dir / "0.log");
    const std::string text{std::istreambuf_iterator<char>{in}, {}};
    EXPECT_NE(
        text.find("WARN  [lua.enum] Enum value shiny for Quality not found, using default\n"),
        std::string::npos)
        << text;
    // A successful lookup must log nothing, so the name "great" may not turn up in the file.
    EXPECT_EQ(text.find("great"), std::string::npos);
    // With an error code, a failed removal does not throw, so leftover files cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
