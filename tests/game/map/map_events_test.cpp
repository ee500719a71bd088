#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_events.hpp"
#include "game/quest/quest.hpp"
#include "i18n/i18n.hpp"
#include "map_fixture.hpp"

namespace quarn::testing
{

namespace
{

// A 30 x 30 open map with the player alive at (5, 5); the events' and the
// sensing's neighbours record what they are asked to do.
class MapEventsTest : public MapTest
{
protected:
    struct Created
    {
        int id;
        int x;
        int y;
        int level;
    };

    void SetUp() override
    {
        MapTest::SetUp();
        open(30, 30);
        efmap.allocate_and_clear(4, 30, 30);
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.position = {5, 5};
        tile_downstairs = 231;
        tile_dooropen = 236;
        tile_plant = 247;
        randomize(77);
        auto& steps = map_event_steps();
        steps.create_chara = [this](int id, int x, int y, int level) -> Character* {
            created.push_back({id, x, y, level});
            auto& c = cdata[100];
            c = Character{};
            c.index = 100;
            return &c;
        };
        steps.damage_hp = [this](Character& c, int amount, int source) {
            damages.push_back(amount);
            EXPECT_EQ(source, -9);
            c.hp -= amount;
            return true;
        };
        steps.message = [this](const std::string& text, int) { messages.push_back(text); };
        steps.play_sound = [this](const std::string& id) { sounds.push_back(id); };
        steps.maybe_show_ex_help = [this](int topic) { helps.push_back(topic); };
        steps.quest_update_journal_msg = [] {};
        steps.show_eating_message = [](Character&) {};
        steps.proc_autopick = [this] { ++autopicks; };
        steps.txtitemoncell = [](int, int) { return std::string{"items here"}; };
        steps.mapname = [](int area) { return "place " + std::to_string(area); };
        steps.txtbuilding = [](int a, int b) { return "building " + std::to_string(a * 100 + b); };
        steps.sound_footstep = [this](int) { sounds.push_back("foot"); };
        steps.sound_footstep2 = [this](int) { sounds.push_back("foot2"); };
        steps.walk_pace = [] { return 0; };
    }

    void TearDown() override
    {
        reset_map_event_steps();
        keybd_wait = 0;
        foot = 0;
        MapTest::TearDown();
    }

    int said(const char* key) const
    {
        const auto text = i18n::s.get(key);
        int n = 0;
        for (const auto& m : messages)
            n += m == text;
        return n;
    }

    std::vector<Created> created;
    std::vector<int> damages;
    std::vector<std::string> messages;
    std::vector<std::string> sounds;
    std::vector<int> helps;
    int autopicks = 0;
};

} // namespace

TEST_F(MapEventsTest, TheKamikazeAttackOpensTheStairsOnItsTurnOnly)
{
    game_data.current_map = 11;
    game_data.current_dungeon_level = 25;
    for (int turn = 1; turn <= 260; ++turn)
    {
        map_proc_special_events();
        cell_featread(18, 9);
        ASSERT_EQ(feat(1) == 11, turn >= kamikaze_attack_stairs_turn) << turn;
    }
    EXPECT_EQ(game_data.duration_of_kamikaze_attack, 260);
    EXPECT_EQ(game_data.kamikaze_attack, 3);
    EXPECT_EQ(said("core.misc.quest.kamikaze_attack.stairs_appear"), 1);
    ASSERT_EQ(created.size(), 260u);
    std::vector<int> kinds_early;
    for (std::size_t i = 0; i < created.size(); ++i)
    {
        const auto& c = created[i];
        EXPECT_TRUE(c.x >= 0 && c.x < 30 && c.y >= 0 && c.y < 30);
        EXPECT_EQ(c.level, 0) << "the attackers come with the filter only reset";
        if (i < 50)
        {
            EXPECT_EQ(c.id, 237) << "the stronger attackers wait for later waves";
        }
    }
    EXPECT_EQ(cdata[100].hate, 1000);
}

TEST_F(MapEventsTest, TheFireMapBurnsByTheFireResistance)
{
    game_data.current_map = 16;
    struct Case
    {
        int resistance;
        int damage; // 0: none ever
    };
    for (const auto& c : {Case{0, 72}, Case{120, 32}, Case{299, 2}, Case{300, 0}})
    {
        SCOPED_TRACE(c.resistance);
        damages.clear();
        cdata.player().skills[50].level = c.resistance;
        for (int i = 0; i < 60; ++i)
            map_proc_special_events();
        if (c.damage == 0)
        {
            EXPECT_TRUE(damages.empty());
            continue;
        }
        ASSERT_FALSE(damages.empty());
        for (int d : damages)
            EXPECT_EQ(d, c.damage);
    }
}

TEST_F(MapEventsTest, TheShelterSpeedsTimeThroughTheStormAndStopsAfter)
{
    game_data.current_map = 30;
    game_data.weather = 4;
    game_data.continuous_active_hours = 20;
    map_data.turn_cost = 10000;
    auto& pc = cdata.player();
    pc.nutrition = 4999;
    cdata[7].energy = 999999;
    map_proc_special_events();
    EXPECT_EQ(map_data.turn_cost, 1000000);
    EXPECT_EQ(pc.nutrition, 9999);
    EXPECT_EQ(game_data.continuous_active_hours, 13);
    EXPECT_EQ(said("core.misc.map.shelter.eat_stored_food"), 1);
    map_proc_special_events();
    EXPECT_EQ(pc.nutrition, 9999) << "eats only when hungry";

    game_data.weather = 0;
    map_proc_special_events();
    EXPECT_EQ(map_data.turn_cost, 10000);
    EXPECT_EQ(cdata[7].energy, 0);
    EXPECT_EQ(said("core.misc.map.shelter.no_longer_need_to_stay"), 1);
    map_proc_special_events();
    EXPECT_EQ(said("core.misc.map.shelter.no_longer_need_to_stay"), 1);
}

TEST_F(MapEventsTest, ReinforcementsComeOnlyWhileTheMapIsNotCrowded)
{
    struct Case
    {
        const char* what;
        int crowd;
        bool comes;
    };
    // The festival town's raid while its raider lives.
    for (const auto& c : {Case{"raid, 69 here", 69, true}, Case{"raid, 70 here", 70, false}})
    {
        SCOPED_TRACE(c.what);
        created.clear();
        game_data.current_map = 33;
        game_data.zorav_event_flag = 1;
        game_data.zorav_event_chara = 60;
        cdata[60].set_state(Character::State::alive);
        game_data.crowd_density = c.crowd;
        for (int i = 0; i < 100; ++i)
            map_proc_special_events();
        EXPECT_EQ(!created.empty(), c.comes);
        for (const auto& made : created)
        {
            EXPECT_TRUE(made.id == 204 || made.id == 185);
            EXPECT_EQ(made.level, 1);
        }
    }

    // A conquer quest with 720 minutes left: fewer than 12 present.
    game_data.current_map = 2;
    game_data.executing_immediate_quest_type = 1008;
    game_data.executing_immediate_quest = 4;
    game_data.left_minutes_of_executing_quest = 720;
    quest_data.immediate().field(13) = 42;
    for (const auto& c : {Case{"conquer, 11 here", 11, true}, Case{"conquer, 12 here", 12, false}})
    {
        SCOPED_TRACE(c.what);
        created.clear();
        game_data.crowd_density = c.crowd;
        for (int i = 0; i < 100; ++i)
            map_proc_special_events();
        EXPECT_EQ(!created.empty(), c.comes);
        for (const auto& made : created)
            EXPECT_EQ(made.level, 1);
    }
    EXPECT_EQ(cdata[100].enemy_id, 42);
    EXPECT_EQ(cdata[100].relationship, -1);
    quest_data.clear();
}

TEST_F(MapEventsTest, AMuseumWithoutVisitorsIsSilent)
{
    game_data.current_map = 5;
    area_data[5].id = 101;
    game_data.crowd_density = 0;
    for (int i = 0; i < 300; ++i)
        map_proc_special_events();
    EXPECT_TRUE(messages.empty());
    game_data.crowd_density = 3;
    for (int i = 0; i < 300; ++i)
        map_proc_special_events();
    EXPECT_GT(said("core.misc.map.museum.chats"), 0);
}

TEST_F(MapEventsTest, ABlindStepOntoItemsOnlySensesThem)
{
    auto& pc = cdata.player();
    game_data.feat_sense_x = 9;
    cell_data.at(5, 5).shown_items = 1;
    pc.blinded = 3;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(messages, (std::vector<std::string>{i18n::s.get("core.action.move.sense_something")}));
    EXPECT_EQ(autopicks, 0);
    EXPECT_EQ(game_data.feat_sense_x, -1);

    messages.clear();
    pc.blinded = 0;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(messages, (std::vector<std::string>{"items here"}));
    EXPECT_EQ(autopicks, 1);

    // Only the player senses.
    messages.clear();
    cdata[20].position = {5, 5};
    sense_map_feats_on_move(cdata[20]);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MapEventsTest, TheGroundTellsWhatItIsAndKeepsFootprints)
{
    constexpr int rock_chip = 60;
    constexpr int snow_chip = 61;
    constexpr int water_chip = 62;
    chip_data.at(0)[rock_chip].kind = 1;
    chip_data.at(0)[snow_chip].kind = 4;
    chip_data.at(0)[water_chip].kind = 3;
    auto& pc = cdata.player();

    cell_data.at(5, 5).chip = rock_chip;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(messages.at(0), i18n::s.get("core.action.move.walk_into", i18n::s.get("core.map.chip.dryrock")));

    cell_data.at(5, 5).chip = water_chip;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(sounds.back(), "core.water2");

    cell_data.at(5, 5).chip = snow_chip;
    dirsub = 6;
    pc.turns = 4;
    sense_map_feats_on_move(pc);
    EXPECT_EQ(efmap(0, 5, 5), 3);
    EXPECT_EQ(efmap(1, 5, 5), 10);
    EXPECT_EQ(efmap(2, 5, 5), 6);
    EXPECT_EQ(sounds.back(), "foot2");
    EXPECT_GT(foot, 0);

    // A run over snow is quiet every other step.
    sounds.clear();
    keybd_wait = 5;
    pc.turns = 5;
    sense_map_feats_on_move(pc);
    EXPECT_TRUE(sounds.empty());

    // Plain ground of the world map keeps prints too.
    map_data.type = 1;
    cell_data.at(5, 5).chip = floor_chip;
    efmap.allocate_and_clear(4, 30, 30);
    sense_map_feats_on_move(pc);
    EXPECT_EQ(efmap(0, 5, 5), 2);
    EXPECT_EQ(sounds.back(), "foot");
}

TEST_F(MapEventsTest, FeatsUnderfootAreNamed)
{
    struct Case
    {
        int tile;
        int id;
        int param1;
        int param2;
        std::string text;
        int help;
    };
    const std::vector<Case> cases = {
        {0, 11, 0, 0, i18n::s.get("core.action.move.feature.stair.down"), -1},
        {0, 10, 0, 0, i18n::s.get("core.action.move.feature.stair.up"), -1},
        {0, 25, 0, 0, i18n::s.get("core.action.move.feature.material.mining"), 5},
        {0, 15, 7, 1, "place 107", -1},
        {0, 34, 2, 3, "building 203", -1},
        {249, 29, 37, 0,
         i18n::s.get("core.action.move.feature.seed.growth.tree",
                     i18n::s.get("core.action.move.feature.seed.type.fruit")),
         -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        messages.clear();
        helps.clear();
        cell_featset(5, 5, c.tile, c.id, c.param1, c.param2);
        sense_map_feats_on_move(cdata.player());
        EXPECT_EQ(messages, (std::vector<std::string>{c.text}));
        EXPECT_EQ(helps, c.help < 0 ? std::vector<int>{} : std::vector<int>{c.help});
    }
}

} // namespace quarn::testing
