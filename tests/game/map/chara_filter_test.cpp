#include "database/mapdef_db.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_fixture.hpp"

namespace quarn::testing
{

class CharaFilterTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        auto& f = map_seams::generation_filter();
        f.calcobjlv = [](int level) { return level * 10; };
        f.calcfixlv = [](int quality) { return quality + 100; };
        f.player_level = [] { return 7; };
        f.chara_legacy_id = [](const std::string& id) -> std::optional<int> {
            if (id == "core.putit")
                return 3;
            return std::nullopt;
        };
        f.fltn = [this](const std::string& tags) { this->tags = tags; };
        dbid = 99;
    }

    void TearDown() override
    {
        map_seams::generation_filter() = {};
        the_mapdef_db.storage.clear();
        the_mapdef_db.legacy_id_table.clear();
        MapTest::TearDown();
    }

    void with_filter(std::optional<CharaFilterResult> result)
    {
        game_data.current_map = 40;
        area_data[40].id = 40;
        MapDefData def;
        def.id = data::InstanceId{"test.filtered"};
        def.legacy_id = 40;
        def.chara_filter = lua::WrappedFunction{};
        the_mapdef_db.legacy_id_table.insert_or_assign(40, def.id);
        the_mapdef_db.storage.insert_or_assign(def.id, def);
        map_seams::generation_filter().call = [result](const MapDefData&) { return result; };
    }

    std::string tags;
};

TEST_F(CharaFilterTest, LevelsFollowTheDungeonOrThePlayer)
{
    game_data.current_map = 41;
    game_data.current_dungeon_level = 4;
    map_data.type = 20;
    map_set_chara_generation_filter();
    EXPECT_EQ(objlv, 40);
    EXPECT_EQ(fixlv, 101);
    EXPECT_EQ(dbid, 0);
    map_data.type = 3;
    map_set_chara_generation_filter();
    EXPECT_EQ(objlv, 70);
}

TEST_F(CharaFilterTest, DefinitionFilterKeys)
{
    with_filter(CharaFilterResult{});
    map_set_chara_generation_filter();
    EXPECT_EQ(objlv, 0);
    EXPECT_EQ(fixlv, 0);

    CharaFilterResult both;
    both.objlv = 5;
    both.level = 2;
    both.fixlv = 3;
    both.quality = 1;
    both.id = "core.putit";
    both.fltn = "wild";
    both.flttypemajor = 72000;
    with_filter(both);
    map_set_chara_generation_filter();
    EXPECT_EQ(objlv, 20);
    EXPECT_EQ(fixlv, 101);
    EXPECT_EQ(dbid, 3);
    EXPECT_EQ(flttypemajor, 72000);
    EXPECT_EQ(tags, "wild");

    objlv = 33;
    with_filter(std::nullopt);
    map_set_chara_generation_filter();
    EXPECT_EQ(objlv, 33) << "no table keeps the filter";
    EXPECT_EQ(dbid, 0);
}

TEST_F(CharaFilterTest, HarvestQuestLevelsAreClamped)
{
    game_data.current_map = 13;
    game_data.executing_immediate_quest_type = 1006;
    for (const auto& [target, expected] : {std::pair{0, 2}, {-1, 1}, {3, 8}})
    {
        map_seams::generation_filter().immediate_quest_level = [t = target] { return t; };
        map_set_chara_generation_filter();
        EXPECT_EQ(objlv, expected) << target;
    }
    EXPECT_EQ(tags, "wild");
}

} // namespace quarn::testing
