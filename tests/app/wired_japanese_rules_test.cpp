// Rules met in a Japanese game, played as the program plays them: the core
// mod's data and its Japanese texts as start-up loads them, the item, verb
// and book tables as start-up builds them, and the messages in the real
// message log. The program folder is a scratch one (its data linked to the
// real one) with a tmp/ and a save folder of its own. This suite runs in a
// process of its own: start-up changes the state of the whole process.

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/activity/activity.hpp"
#include "game/ai/ai.hpp"
#include "game/chara/character.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/damage.hpp"
#include "game/command/read.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/set_item_info.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "game/turn/hourly_tick.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_fs.hpp"
#include "startup_test_support.hpp"
#include "wired_support.hpp"
#include "ui/headless_platform.hpp"
#include "ui/hint_texts.hpp"

using namespace quarn;
using snail::Key;

namespace
{

constexpr int spear_kind = 229;
constexpr int weathered_diary_kind = 23;
constexpr int torn_notebook_kind = 25;
constexpr int random_book_kind = 24;
constexpr int spellbook_of_blink_kind = 20;

class WiredJapaneseRules : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<quarn::testing::TempDir>();
        saved_language = g_config.language;
        g_config.language = "jp";
        jp = 1;
        en = 0;
        quarn_test::start_wired_program(folder->path());

        // The tables start-up builds from the core mod: the attack verbs,
        // the item names and the books.
        text_set();
        set_item_info();
        initialize_set_of_random_generation();
    }

    static void TearDownTestSuite()
    {
        quarn_test::stop_wired_program();
        folder.reset();
        g_config.language = saved_language;
        jp = 0;
        en = 1;
    }

    // No character, no item and a new game.
    static void clear_world()
    {
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        for (auto& inv : g_inv.all())
            inv.clear();
        game_data = GameData{};
    }

    void SetUp() override
    {
        clear_world();
        map_data = MapData{};
        map_data.width = 30;
        map_data.height = 30;
        map_data.type = 2;
        cell_data.init(30, 30);
        save_fs_clear();
        allocate_and_clear_vector(trait, 500);
        msync = 7;
        mode = 0;
        randomize(20261217);
        message_log.clear();
    }

    void TearDown() override
    {
        clear_world();
        cell_data.init(0, 0);
    }

    // A living character in sight at (x, y), with plenty of life.
    static Character& chara(int slot, int x, int y)
    {
        auto& c = cdata[slot];
        c.set_state(Character::State::alive);
        c.level = 10;
        c.hp = c.max_hp = 10000;
        c.mp = c.max_mp = 1000;
        c.sp = c.max_sp = 100;
        c.nutrition = 9000;
        c.position = {x, y};
        c.relationship = slot <= 15 ? 10 : -3;
        c.original_relationship = c.relationship;
        c.fov_stamp = msync;
        cell_setchara(c, x, y);
        return c;
    }

    // The player, without mana, unread and unwise, reads a cursed spellbook
    // of one reading until the reading ends (or the reader does); the
    // book's name.
    static std::string read_a_book_too_hard(Character& pc)
    {
        pc.mp = 0;
        pc.skills[150] = Ability{1, 1, 0, 100};
        pc.skills[16] = Ability{1, 1, 0, 100};
        flt(0, 2);
        const auto book = itemcreate_player_inv(spellbook_of_blink_kind, 1);
        EXPECT_TRUE(book);
        book->curse_state = CurseState::cursed;
        book->count = 1;
        const auto name = itemname(book.unwrap(), 1, true);
        // Warned that a failure could kill, the reader reads all the same.
        ScriptedInput input;
        input.idle(2).press(Key::key_y).idle(2);
        do_read_command(pc, book.unwrap());
        for (int turn = 0; turn < 50 && pc.activity.type != 0 && pc.state() == Character::State::alive; ++turn)
            do_read_command(pc, book.unwrap());
        return name;
    }

    static std::string message_history()
    {
        return quarn_test::message_history();
    }

    static inline std::unique_ptr<quarn::testing::TempDir> folder;
    static inline std::string saved_language;
};

} // namespace



// A blow that does no harm is joined to its wound with が: 「あなたは揺らめ
// く影を突き、傷ひとつ負わせられなかった。」 said the thrust had done
// something. A blow that hurts still reads 「突き、…傷を負わせた。」.
TEST_F(WiredJapaneseRules, AHarmlessBlowIsJoinedToItsWoundWithGa)
{
    struct Case
    {
        const char* what;
        bool unarmed;
        bool harmless;
        const char* joined;
    };
    const Case cases[] = {
        {"a spear's thrust", false, true, "突いたが、傷ひとつ負わせられなかった。"},
        {"a bite", true, true, "を襲ったが、傷ひとつ負わせられなかった。"},
        {"a spear's wound", false, false, "を突き、"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        auto& attacker = chara(c.unarmed ? 20 : 0, 5, 5);
        auto& target = chara(21, 6, 5);
        attacker.skills[10] = Ability{50, 50, 0, 100};
        attacker.skills[12] = Ability{50, 50, 0, 100};
        attacker.skills[105] = Ability{50, 50, 0, 100};
        attacker.skills[106] = Ability{50, 50, 0, 100};
        attacker.melee_attack_type = 3; // a bite
        target.nullify_damage = c.harmless ? 100 : 0;
        OptionalItemRef spear;
        if (!c.unarmed)
        {
            flt(0, 2);
            spear = itemcreate_chara_inv(attacker, spear_kind, 1);
            ASSERT_TRUE(spear);
        }
        bool told = false;
        for (int n = 0; n < 100 && !told; ++n)
        {
            attackskill = c.unarmed ? 106 : 105; // a spear strikes by Polearm
            attackrange = 0;
            do_physical_attack_internal(attacker, target, spear, OptionalItemRef{});
            told = message_history().find(c.joined) != std::string::npos;
        }
        EXPECT_TRUE(told) << message_history();
        // No harmless blow reads 「突き、傷ひとつ…」.
        const auto history = message_history();
        const std::string ga = "が";
        int joined_otherwise = 0;
        for (auto at = history.find("、傷ひとつ"); at != std::string::npos; at = history.find("、傷ひとつ", at + 1))
            joined_otherwise += at >= ga.size() && history.compare(at - ga.size(), ga.size(), ga) == 0 ? 0 : 1;
        EXPECT_EQ(joined_otherwise, 0) << history;
        TearDown();
    }
}

// A failed read whose backlash hurts the reader ends the reading at once;
// the hurt is looked at on the reader's next turn, when nothing runs any
// more: it told 「あなたは何もしないことを中断した。」.
TEST_F(WiredJapaneseRules, AFailedReadThatHurtsTellsNoStopOfNothing)
{
    bool hurt_while_reading = false;
    for (int seed = 0; seed < 200 && !hurt_while_reading; ++seed)
    {
        SetUp();
        randomize(seed);
        auto& pc = chara(0, 5, 5);
        read_a_book_too_hard(pc);
        if (pc.activity_interrupted != 1 || pc.state() != Character::State::alive)
        {
            TearDown();
            continue;
        }
        hurt_while_reading = true;
        activity_handle_damage(pc);
        EXPECT_EQ(pc.activity_interrupted, 0);
        EXPECT_EQ(message_history().find("中断"), std::string::npos) << message_history();
        TearDown();
    }
    EXPECT_TRUE(hurt_while_reading) << "a failed read's backlash hurt the reader";
}

// A failed read that kills the reader: the death lays the book on the
// ground, and the failure must not tell it falling apart while it lies
// there whole.
TEST_F(WiredJapaneseRules, ABookDroppedAtTheReadersDeathIsNotToldToFallApart)
{
    bool dropped = false;
    for (int seed = 0; seed < 400 && !dropped; ++seed)
    {
        SetUp();
        randomize(seed);
        auto& pc = chara(0, 5, 5);
        pc.hp = pc.max_hp = 1;
        const auto name = read_a_book_too_hard(pc);
        const auto history = message_history();
        if (pc.state() == Character::State::alive || history.find(name + "を落とした") == std::string::npos)
        {
            TearDown();
            continue;
        }
        dropped = true;
        EXPECT_EQ(history.find("ばらばらになった"), std::string::npos) << history;
        int on_ground = 0;
        for (const auto& item : g_inv.ground())
            on_ground += static_cast<int>(item->id) == spellbook_of_blink_kind ? item->number : 0;
        EXPECT_EQ(on_ground, 1) << "the book the death dropped lies on the ground";
        TearDown();
    }
    EXPECT_TRUE(dropped) << "a failed read killed the reader, who dropped the book";
}

// The two fixed books open their own texts, and the random books never
// draw them: the old diary opened 《旅人の第一歩》.
TEST_F(WiredJapaneseRules, TheFixedBooksHaveTheirOwnTextsAndNoRandomBookDrawsThem)
{
    struct Case
    {
        int kind;
        const char* title;
    };
    for (const auto& c : {Case{weathered_diary_kind, "古びた日記"}, Case{torn_notebook_kind, "破れた手帳"}})
    {
        auto& pc = chara(0, 5, 5);
        flt(0, 2);
        const auto book = itemcreate_player_inv(c.kind, 1);
        ASSERT_TRUE(book);
        ui::HeadlessPlatform screen;
        screen.idle(2).press(Key::escape).idle(2);
        do_read_command(pc, book.unwrap());
        EXPECT_FALSE(screen.with("mes ").empty());
        bool titled = false;
        for (const auto& call : screen.with("mes "))
            titled = titled || call.find(std::string{"["} + c.title + "]") != std::string::npos;
        EXPECT_TRUE(titled) << c.title;
    }
    int fixed_drawn = 0;
    for (int n = 0; n < 300; ++n)
    {
        flt(0, 2);
        const auto book = itemcreate_player_inv(random_book_kind, 1);
        ASSERT_TRUE(book);
        fixed_drawn += book->param1 == 1 || book->param1 == 2 ? 1 : 0;
        book->remove();
    }
    EXPECT_EQ(fixed_drawn, 0);
}

// The new day's pay comes with its message and, the first time, a note:
// the date plate under them shows the pay day, not the day before.
TEST_F(WiredJapaneseRules, ThePayDaysNoteStandsOverThePayDaysDate)
{
    auto& pc = chara(0, 5, 5);
    pc.fame = 1000;
    for (auto& rank : game_data.ranks)
        rank = 10000;
    g_config.extra_help = true;
    // Every note but the pay day's has been shown: the weather's may not
    // come between.
    for (auto& shown : game_data.exhelp_flags)
        shown = 1;
    game_data.exhelp_flags.at(16) = 0;
    game_data.date.year = 517;
    game_data.date.month = 8;
    game_data.date.day = 14;
    game_data.date.hour = 24;
    dbg_skipevent = 1;
    ui::HeadlessPlatform screen;
    for (int page = 0; page < 8; ++page)
        screen.idle(2).press(Key::enter);
    screen.idle(2);
    weather_changes();
    dbg_skipevent = 0;
    g_config.extra_help = false;
    EXPECT_EQ(game_data.date.day, 15);
    // The last date drawn before the note's window.
    std::string date_before_note;
    bool noted = false;
    for (const auto& call : screen.calls)
    {
        if (call.find("[517/8/") != std::string::npos)
            date_before_note = call;
        if (call.rfind("draw deco_help_a", 0) == 0)
        {
            noted = true;
            break;
        }
    }
    EXPECT_TRUE(noted);
    EXPECT_NE(date_before_note.find("[517/8/15]"), std::string::npos) << date_before_note;
}

// A mad character babbles on in its sleep and its confusion comes and
// goes while the madness lasts: the babble must fit a sleeper (it spoke of
// what it saw), and the end of its confusion must not tell sanity back
// (「正気に返った」 was followed at once by more babble).
TEST_F(WiredJapaneseRules, AMadSleeperBabblesWithoutSeeingAndKeepsItsMadness)
{
    auto& cat = chara(20, 6, 5);
    cat.relationship = cat.original_relationship = 10;
    for (int turn = 0; turn < 120; ++turn)
    {
        cat.insane = 50;
        cat.sleep = std::max(cat.sleep, 5);
        if (cat.confused == 0)
            cat.confused = 1;
        proc_turn_end(cat);
    }
    const auto history = message_history();
    EXPECT_NE(history.find("うわごと"), std::string::npos) << history;
    EXPECT_NE(history.find("混乱"), std::string::npos) << history;
    EXPECT_EQ(history.find("見え"), std::string::npos) << history;
    EXPECT_EQ(history.find("正気"), std::string::npos) << history;
}

// A blow that leaves its victim at the last of its life is grave, not
// fatal: 「致命的な傷を負わせた」 was told of a slime that fled on.
TEST_F(WiredJapaneseRules, AGraveWoundIsNotToldFatalWhileTheVictimLives)
{
    chara(0, 5, 5);
    auto& slime = chara(21, 6, 5);
    slime.hp = slime.max_hp = 100;
    game_data.damage_message_mode = 2;
    EXPECT_TRUE(damage_hp(slime, 95, 0));
    EXPECT_GT(slime.hp, 0);
    const auto history = message_history();
    EXPECT_NE(history.find("傷を負わせた"), std::string::npos) << history;
    EXPECT_EQ(history.find("致命"), std::string::npos) << history;
}

// A found purse gives its gold before its window opens: the window stands
// over the world as the gold left it, not over the HUD's count from before
// (452 shown where the purse made it 462: a plainly wrong result, as the
// rule draws nothing between the effect and the window).
TEST_F(WiredJapaneseRules, AFoundPursesWindowStandsOverTheGoldItGave)
{
    auto& pc = chara(0, 5, 5);
    gspd = 100;
    bool found = false;
    for (int seed = 0; seed < 2000 && !found; ++seed)
    {
        randomize(seed);
        pc.gold = 452;
        game_data.date.hour = 10;
        ui::HeadlessPlatform screen;
        for (int key = 0; key < 4; ++key)
            screen.idle(2).press(Key::enter);
        screen.idle(2);
        weather_changes();
        // The gold last drawn on the HUD before the purse's window.
        std::string gold_before_window;
        for (const auto& call : screen.calls)
        {
            if (call.find(" gp]") != std::string::npos)
                gold_before_window = call;
            if (call.find("落とし物の財布") != std::string::npos)
            {
                found = true;
                break;
            }
        }
        if (!found)
            continue;
        ASSERT_GT(pc.gold, 452);
        EXPECT_NE(gold_before_window.find("[" + std::to_string(pc.gold) + " gp]"), std::string::npos)
            << gold_before_window;
    }
    EXPECT_TRUE(found) << "a purse was found";
}
