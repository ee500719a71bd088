#include <gtest/gtest.h>

#include "database/item_db.hpp"
#include "database/race_db.hpp"
#include "database/trait_db.hpp"
#include "database_helpers.hpp"

using namespace quarn;
using quarn::testing::CapturedLog;
using quarn::testing::failure_of;
using quarn::testing::LuaStateTest;

namespace
{
// A "t.x" without "min", a good trait, a legacy id whose entry has no
// string id, and a legacy id of an entry that is not in the storage.
constexpr const char* trait_storage = R"({
    _instance_storages = {
        ["core.trait"] = {
            ["t.x"] = { legacy_id = 5, max = 3 },
            ["core.good"] = { legacy_id = 6, trait_type = "mutation", min = 1, max = 2 },
        },
    },
    _by_legacy_id_tables = {
        ["core.trait"] = {
            [5] = { id = "t.x" },
            [6] = { id = "core.good" },
            [7] = { id = 7 },
            [8] = { id = "core.gone" },
        },
    },
})";
} // namespace

struct BaseDatabaseTest : LuaStateTest
{
    CapturedLog log;
    TraitDB db;

    void SetUp() override
    {
        db.initialize(data_table(trait_storage));
    }
};

TEST_F(BaseDatabaseTest, AFailedDefinitionIsReportedOnceAndRemembered)
{
    ::testing::internal::CaptureStderr();
    db.load_all();
    const std::string first = ::testing::internal::GetCapturedStderr();
    const std::string failure =
        "Error initializing core.trait#t.x: t.x: Expected required field \"min\"";
    EXPECT_EQ(first, failure + "\n");
    EXPECT_NE(log.text().find("WARN  [lua.data] " + failure + "\n"), std::string::npos)
        << log.text();
    EXPECT_EQ(db.errors.at(data::InstanceId{"t.x"}), "t.x: Expected required field \"min\"");
    EXPECT_EQ(db.storage.size(), 1u);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(db[data::InstanceId{"t.x"}], nullptr);
    EXPECT_EQ(db[5], nullptr);
    db.load_all();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(
        failure_of([&] { db.ensure(data::InstanceId{"t.x"}); }),
        "lua: error: No data entry with ID \"t.x\" of type \"core.trait\" exists.");
    // The legacy id resolves, so the failure names the entry's id.
    EXPECT_EQ(
        failure_of([&] { db.ensure(5); }),
        "lua: error: No data entry with ID \"t.x\" of type \"core.trait\" exists.");
}

TEST_F(BaseDatabaseTest, LookupsByIdAndLegacyIdGiveTheSameRecord)
{
    const TraitData* by_id = db[data::InstanceId{"core.good"}];
    ASSERT_NE(by_id, nullptr);
    EXPECT_EQ(by_id->trait_type, 1);
    EXPECT_EQ(by_id->min, 1);
    EXPECT_EQ(db[6], by_id);
    EXPECT_EQ(&db.ensure(6), by_id);
    EXPECT_EQ(db.legacy_id_table.at(6), data::InstanceId{"core.good"});
}

TEST_F(BaseDatabaseTest, MissingIdsAndLegacyIdsAreNotRemembered)
{
    EXPECT_EQ(db[data::InstanceId{"core.none"}], nullptr);
    EXPECT_EQ(
        failure_of([&] { db.ensure(data::InstanceId{"core.none"}); }),
        "lua: error: No data entry with ID \"core.none\" of type \"core.trait\" exists.");
    EXPECT_TRUE(db.errors.empty());

    for (const int legacy : {4, 7})
    {
        EXPECT_EQ(db[legacy], nullptr);
        EXPECT_EQ(
            failure_of([&] { db.ensure(legacy); }),
            "lua: error: No data entry with legacy ID \"" + std::to_string(legacy) +
                "\" of type \"core.trait\" exists.");
        EXPECT_EQ(db.legacy_id_table.count(legacy), 0u);
    }
    // A legacy id naming an entry the storage lacks resolves, the entry not.
    EXPECT_EQ(db[8], nullptr);
    EXPECT_EQ(db.legacy_id_table.at(8), data::InstanceId{"core.gone"});
}

TEST_F(BaseDatabaseTest, EntriesAddedAfterLoadingAreConvertedOnFirstLookup)
{
    ::testing::internal::CaptureStderr();
    db.load_all();
    ::testing::internal::GetCapturedStderr();
    eval(R"(return function(storage)
        storage._instance_storages["core.trait"]["core.late"] = { legacy_id = 9, min = 0, max = 1 }
        storage._by_legacy_id_tables["core.trait"][9] = { id = "core.late" }
    end)")
        .as<lua::Function>()
        .call(*db.data_table.storage());
    ASSERT_NE(db[9], nullptr);
    EXPECT_EQ(db[9]->id, data::InstanceId{"core.late"});
}

TEST_F(BaseDatabaseTest, RecordsStayWhereTheyAreWhileMoreAreAdded)
{
    const TraitData* good = db[data::InstanceId{"core.good"}];
    std::string entries;
    for (int i = 0; i < 500; ++i)
    {
        entries += "[\"core.t" + std::to_string(i) + "\"] = { min = " + std::to_string(i) +
            ", max = " + std::to_string(i + 1) + " },";
    }
    RaceDB races;
    races.initialize(data_table("{ _instance_storages = { [\"core.trait\"] = {" + entries +
                                "}, [\"core.race\"] = {} }, _by_legacy_id_tables = {} }"));
    TraitDB many;
    many.initialize(races.data_table);
    const TraitData* first = many[data::InstanceId{"core.t0"}];
    many.load_all();
    EXPECT_EQ(many.storage.size(), 500u);
    EXPECT_EQ(many[data::InstanceId{"core.t0"}], first);
    EXPECT_EQ(first->min, 0);
    EXPECT_EQ(db[data::InstanceId{"core.good"}], good);
    // A prototype without entries, or none at all, loads nothing.
    races.load_all();
    EXPECT_TRUE(races.storage.empty());
    ItemDB items;
    items.initialize(races.data_table);
    items.load_all();
    EXPECT_TRUE(items.storage.empty());
    EXPECT_EQ(items[1], nullptr);
}

// The registry's entries are fixed once the mods' data scripts have run, so
// a database remembers what its registry lacks and that it has converted
// all of it; that knowledge goes with the registry handle, and a change in
// the number of records walks the registry again.
TEST_F(BaseDatabaseTest, WhatADatabaseLearntOfItsRegistryGoesWithTheRegistry)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(db[data::InstanceId{"core.later"}], nullptr);
    db.load_all();
    EXPECT_EQ(db.storage.size(), 1u);
    // Records dropped are converted again at the next load_all.
    db.storage.clear();
    db.load_all();
    EXPECT_EQ(db.storage.size(), 1u);
    ::testing::internal::GetCapturedStderr();

    // Another registry, which defines the id the first one lacked and one
    // more entry: both are found.
    db.initialize(data_table(R"({
        _instance_storages = { ["core.trait"] = {
            ["core.good"] = { legacy_id = 6, min = 1, max = 2 },
            ["core.later"] = { legacy_id = 10, min = 0, max = 1 },
        } },
        _by_legacy_id_tables = { ["core.trait"] = { [6] = { id = "core.good" }, [10] = { id = "core.later" } } },
    })"));
    EXPECT_NE(db[data::InstanceId{"core.later"}], nullptr);
    db.storage.erase(data::InstanceId{"core.later"});
    db.load_all();
    EXPECT_EQ(db.storage.size(), 2u);
    // A registry handle assigned in place of the database's own counts as
    // another registry too.
    db.data_table = lua::DataTable{};
    db.storage.clear();
    db.errors.clear();
    db.load_all();
    EXPECT_TRUE(db.storage.empty());
    EXPECT_EQ(db[data::InstanceId{"core.later"}], nullptr);
}

TEST_F(BaseDatabaseTest, ADatabaseWithoutARegistryFindsNothing)
{
    TraitDB empty;
    empty.load_all();
    EXPECT_EQ(empty[data::InstanceId{"core.good"}], nullptr);
    EXPECT_EQ(empty[6], nullptr);
}

TEST_F(BaseDatabaseTest, TextsOfAnEntryByLegacyId)
{
    EXPECT_EQ(db.get_text(6, "name"), "<Unknown ID: core.trait#core.good.name>");
    EXPECT_EQ(db.get_text_optional(6, "name"), std::nullopt);
    EXPECT_EQ(db.get_text_optional(4, "name"), std::nullopt);
}
