/*
 * Covers how characters turn hostile, warm to the player, wake, calm down under a disguise, get
 * ridden and speak lines from talk files. Characters are put on the map by the fixture's helper
 * and count as in sight, so what they say lands in the recorded messages that the tests search by
 * text key. The talk tests extend the fixture with a temporary user folder, because the code under
 * test reads real files from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/filesystem.hpp"
#include "conditions_fixture.hpp"
#include "database/race_db.hpp"
#include "i18n/i18n.hpp"
#include <unistd.h>
#include "game/chara/conditions.hpp"

using namespace quarn;
using quarn::testing::ConditionsTest;

namespace
{

using HostilityTest = ConditionsTest;

TEST_F(HostilityTest, ANeutralTargetGlaresThenGetsFurious)
{
    auto& player = alive(0, {1, 1});
    auto& target = alive(60, {4, 4});
    // An activity in progress makes the interruption visible: the hostile act must reset it to 0.
    target.activity.type = 2;
    chara_act_hostile_action(player, target);
    EXPECT_EQ(target.relationship, -2);
    EXPECT_EQ(player.karma, -2);
    EXPECT_TRUE(said("core.misc.hostile_action.glares_at_you"));
    EXPECT_EQ(target.activity.type, 0);
    // The first act took the target from 0 to -2 with a glare and a karma loss. The second
    // completes the step to -3, sets hate to 80 and makes the player, slot 0, the enemy.
    chara_act_hostile_action(player, target);
    EXPECT_EQ(target.relationship, -3);
    EXPECT_EQ(target.hate, 80);
    EXPECT_EQ(target.enemy_id, 0);
    EXPECT_EQ(player.karma, -2) << "karma is lost once";
    EXPECT_EQ(count_said("core.misc.hostile_action.gets_furious"), 1);

    messages.clear();
    // An already hostile target says nothing more, but its faded hate is raised to 80 again and
    // its enemy becomes the latest offender, the ally in slot 2.
    target.hate = 3;
    auto& ally = alive(2, {2, 2});
    chara_act_hostile_action(ally, target);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(target.hate, 80);
    EXPECT_EQ(target.enemy_id, 2);
}

TEST_F(HostilityTest, OnlyThePlayersSideProvokesAndFriendsOnlyGlare)
{
    auto& player = alive(0, {1, 1});
    auto& npc = alive(60, {4, 4});
    auto& other = alive(61, {5, 4});
    // Neither an act between two others nor one aimed at the player changes any relation or
    // produces a message.
    chara_act_hostile_action(npc, other);
    chara_act_hostile_action(npc, player);
    EXPECT_EQ(other.relationship, 0);
    EXPECT_TRUE(messages.empty());
    // At relationship 10 the target keeps its value and merely glares, unlike the neutral one,
    // which drops to -2.
    other.relationship = 10;
    chara_act_hostile_action(player, other);
    EXPECT_EQ(other.relationship, 10);
    EXPECT_TRUE(said("core.misc.hostile_action.glares_at_you"));
}

// The sides are -2 and below, exactly -1, and 0 and above. Neighbouring values such as -2 and -1
// are therefore on different sides, while 0 and 10 share one.
TEST_F(HostilityTest, TeamsAreThreeSides)
{
    Character a, b;
    for (const auto& [ra, rb, same] : {std::tuple{-3, -2, true}, {-2, -1, false}, {-1, -1, true},
                                       {0, 10, true}, {-1, 0, false}})
    {
        a.relationship = ra;
        b.relationship = rb;
        EXPECT_EQ(belong_to_same_team(a, b), same) << ra << " " << rb;
    }
}

// A gain is scaled by the level already reached: the same 10 adds 12 at impression 50 but only 1
// at 300. A loss is taken as given, so -1 turns 100 into 99.
TEST_F(HostilityTest, ImpressionGrowsByItsLevel)
{
    auto& c = alive(60);
    c.impression = 50;
    chara_modify_impression(c, 10);
    EXPECT_EQ(c.impression, 62);
    c.impression = 300;
    chara_modify_impression(c, 10);
    EXPECT_EQ(c.impression, 301);
    c.impression = 100;
    messages.clear();
    chara_modify_impression(c, -1);
    EXPECT_EQ(c.impression, 99);
    EXPECT_TRUE(said("core.chara.impression.lose"));
    // The pairs 9 and 10, and 299 and 300, stand on either side of a level boundary, so a
    // comparison that is off by one shows up here.
    for (const auto& [value, level] : {std::pair{9, 0}, {10, 1}, {39, 2}, {74, 3}, {299, 7}, {300, 8}})
    {
        EXPECT_EQ(chara_impression_level(value), level) << value;
    }
}

// The noise has range 5. The near sleeper is 2 cells away and wakes, the far one is 14 columns and
// 9 rows away and sleeps on, and the player stays asleep despite standing at the source.
TEST_F(HostilityTest, NoiseWakesSleepersInRangeButNeverThePlayer)
{
    auto& player = alive(0, {1, 1});
    player.sleep = 10;
    auto& near = alive(60, {3, 1});
    near.sleep = 10;
    auto& far = alive(61, {15, 10});
    far.sleep = 10;
    make_sound(player, 5, 1, false);
    EXPECT_EQ(player.sleep, 10);
    EXPECT_EQ(near.sleep, 0);
    EXPECT_EQ(near.emotion_icon, 221);
    EXPECT_EQ(far.sleep, 10);
}

TEST_F(HostilityTest, DaylightWakesMostSleepers)
{
    auto& c = alive(60);
    for (const auto& [hour, woken] : {std::pair{23, false}, {6, false}, {12, true}})
    {
        game_data.date.hour = hour;
        int awake = 0;
        // Waking is a matter of chance, so each hour is tried 30 times and judged by whether more
        // than half woke. Sleep is set anew for every try.
        for (int i = 0; i < 30; ++i)
        {
            c.sleep = 5;
            wake_up();
            awake += c.sleep == 0 ? 1 : 0;
        }
        EXPECT_EQ(awake > 15, woken) << hour;
    }
}

// Only the character whose original relationship was 0 returns to it and loses its hate. The one
// that was hostile from the start has nothing milder to go back to.
TEST_F(HostilityTest, TheDisguiseCalmsOnlyThoseMadeHostile)
{
    auto& made = alive(60);
    made.original_relationship = 0;
    made.relationship = -3;
    made.hate = 50;
    auto& born = alive(61, {6, 5});
    born.original_relationship = -3;
    born.relationship = -3;
    incognitobegin();
    EXPECT_EQ(made.relationship, 0);
    EXPECT_EQ(made.hate, 0);
    EXPECT_EQ(born.relationship, -3);

    // When the disguise ends, a character of role 14 turns hostile again at once because the
    // player's karma is -31.
    made.role = 14;
    cdata.player().karma = -31;
    incognitoend();
    EXPECT_EQ(made.relationship, -3);
    EXPECT_EQ(made.hate, 80);
}

TEST_F(HostilityTest, SmallRulesOfACharacter)
{
    Character c;
    // The armor class changes at exactly 15000 and 35000, and the values one below each still
    // belong to the lighter class.
    for (const auto& [weight, skill] : {std::pair{14999, 171}, {15000, 170}, {34999, 170}, {35000, 169}})
    {
        c.equipment_weight = weight;
        EXPECT_EQ(chara_armor_class(c), skill) << weight;
    }
    auto& race = the_race_db.storage[data::InstanceId{"core.testfolk"}];
    race.id = data::InstanceId{"core.testfolk"};
    race.breed_power = 700;
    c.race = race.id;
    c.level = 0;
    EXPECT_EQ(chara_breed_power(c), 700);
    c.level = 20;
    // Breeding power falls with level: the race's full 700 at level 0 is halved by level 20.
    EXPECT_EQ(chara_breed_power(c), 350);
    // The race table is global, so the entry made here is removed again.
    the_race_db.storage.clear();

    auto& wet = alive(60);
    // A stamp older than the current sight pass hides the character: it still gets wet, but
    // silently.
    wet.fov_stamp = msync - 1; // out of sight
    chara_get_wet(wet, 20);
    EXPECT_EQ(wet.wet, 20);
    EXPECT_TRUE(messages.empty());
    wet.fov_stamp = msync;
    // In sight, getting wet is reported, and an invisible character is also given away by a second
    // message.
    wet.set_flag(CharaFlag::is_invisible);
    chara_get_wet(wet, 5);
    EXPECT_TRUE(said("core.misc.wet.gets_wet"));
    EXPECT_TRUE(said("core.misc.wet.is_revealed"));
}

// The mount's cell entry, 4 for slot 3, must go back to 0 so that the cell can be entered by
// others. Riding also ends the mount's activity, and a mount value of 0 means nobody is ridden.
TEST_F(HostilityTest, RidingTakesTheMountOffItsCell)
{
    alive(0, {1, 1});
    auto& mount = alive(3, {2, 2});
    mount.activity.type = 5;
    mount.set_flag(CharaFlag::is_suitable_for_mount);
    ride_begin(3);
    EXPECT_EQ(game_data.mount, 3);
    EXPECT_TRUE(mount.flag(CharaFlag::is_ridden));
    EXPECT_EQ(cell_data.at(2, 2).chara_plus_one, 0);
    EXPECT_EQ(mount.activity.type, 0);
    EXPECT_TRUE(said("core.magic.mount.mount.suitable"));
    ride_end();
    EXPECT_EQ(game_data.mount, 0);
    EXPECT_FALSE(mount.flag(CharaFlag::is_ridden));
}



// Talk files live in the user folder's talk/ of a temporary profile.
class CustomTalkTest : public ConditionsTest
{
protected:
    void SetUp() override
    {
        ConditionsTest::SetUp();
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
            ("quarn_talk_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "talk");
        filesystem::dirs::set_base_user_directory(lib::filesystem::path{folder.string()});
    }

    void TearDown() override
    {
        // The override is dropped before the folder is deleted, so the user directory never points
        // at a removed path.
        filesystem::dirs::set_base_user_directory({});
        std::filesystem::remove_all(folder);
        ConditionsTest::TearDown();
    }

    void write_talk(const std::string& name, const std::string& text)
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the code under test reads it.
        std::ofstream{folder / "talk" / name} << text;
    }

    std::filesystem::path folder;
};

// A tag line names the kind of talk and the language; the lines after it, up to the next line with
// a percent sign, form its block.
const std::vector<std::string> jp_talk{"%txtCalm,JP", "Hello.", "Nice day.", "%txtAggro,JP", "Die!", "%END"};

TEST_F(CustomTalkTest, BlocksAreFoundByKindAndLanguage)
{
    // The choice within a block is random, so several seeds check that a line of the neighbouring
    // block never slips in.
    for (int seed = 0; seed < 10; ++seed)
    {
        randomize(seed);
        const auto calm = custom_talk_pick(jp_talk, 100, "JP");
        ASSERT_TRUE(calm);
        EXPECT_TRUE(*calm == "Hello." || *calm == "Nice day.") << *calm;
    }
    EXPECT_EQ(custom_talk_pick(jp_talk, 101, "JP"), std::optional<std::string>{"Die!"});
    EXPECT_FALSE(custom_talk_pick(jp_talk, 100, "EN"));
    // A tag followed directly by another tag gives nothing, and so does a block that is never
    // closed.
    EXPECT_FALSE(custom_talk_pick({"%txtCalm,JP", "%txtAggro,JP", "x", "%END"}, 100, "JP"));
    EXPECT_FALSE(custom_talk_pick({"%txtCalm,JP", "never closed"}, 100, "JP"));
    // The percent sign ends the block even in the middle of a line, which leaves a single line to
    // choose from.
    EXPECT_EQ(custom_talk_pick({"%txtCalm,JP", "one", "50% two", "three"}, 100, "JP"),
              std::optional<std::string>{"one"});
}

TEST_F(CustomTalkTest, ATalkFileSpeaksInCyanOrFillsTheOpeningLine)
{
    // The language tag is taken from the loaded texts, so the file matches whatever language the
    // test runs in.
    const auto tag = i18n::s.get("core.meta.tag");
    write_talk("mine.txt", "%txtAggro," + tag + "\nDie!\n%txtDialog," + tag + "\nWell met.\n%END\n");
    auto& c = alive(60);
    c.set_flag(CharaFlag::has_custom_talk);
    c.talk = "mine.txt";
    EXPECT_TRUE(chara_custom_talk(c, 101));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, int>{"Die!", static_cast<int>(ColorIndex::cyan)}));
    // Talk of kind 106 is handed back through the text buffer for a dialog to show, not printed as
    // a message.
    EXPECT_TRUE(chara_custom_talk(c, 106));
    EXPECT_EQ(buff(0), "Well met.");
}

TEST_F(CustomTalkTest, BrokenOrUnsafeTalkIsNothingToSay)
{
    write_talk("broken.txt", "no tags here\n");
    auto& c = alive(60);
    c.set_flag(CharaFlag::has_custom_talk);
    // A file without tags, a missing file, an empty name and names that contain a path all end the
    // same way: false and no message.
    for (const auto* name : {"broken.txt", "missing.txt", "", "../secret", "/etc/passwd", "a/b", ".."})
    {
        c.talk = name;
        EXPECT_FALSE(chara_custom_talk(c, 100)) << name;
    }
    EXPECT_TRUE(messages.empty());

    auto& plain = alive(61, {6, 6});
    // Without a talk file the character's own setting decides: 0 keeps it silent, and 1 allows
    // ordinary lines but still no dialog opening.
    plain.can_talk = 0;
    EXPECT_FALSE(chara_custom_talk(plain, 100));
    plain.can_talk = 1;
    EXPECT_FALSE(chara_custom_talk(plain, 106));
    EXPECT_TRUE(chara_custom_talk(plain, 100));

    auto& user_made = alive(62, {7, 7});
    user_made.legacy_id = 343;
    user_made.custom_talk_id = 4;
    usertxt.clear();
    EXPECT_FALSE(chara_custom_talk(user_made, 100));
    // The list is grown to 5 so that index 4 exists; the new entry holds no text, so there is
    // nothing to say.
    EXPECT_EQ(usertxt.size(), 5u);
    usertxt.clear();
}

} // namespace
