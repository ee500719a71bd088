// The line checker that the text tests and the robot player share: each
// kind of fault seen in play fails its rule, and lines that read right pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_rules.hpp"

namespace
{

// Runs the shared line checker over a table of sample lines and holds it to two promises: a line
// that reads right gives no fault, and a broken line gives the expected rule as its first fault.
// Each case carries its text, its language and the rule it breaks, so one loop serves both kinds.
// A second test covers the entry point for spoken lines, which adds a rule about the closing stop
// in Japanese and still applies the others. The fault lists are turned into text for the failure
// messages.
struct LineCase
{
    const char* line;
    // Passed on to the checker, since the verdict depends on the language: "1 items" breaks
    // count_and_noun as an English line but english_in_japanese as a Japanese one.
    bool japanese;
    // The rule the line breaks; "" for a line that reads right.
    const char* rule;
};

// Many good lines are near twins of broken ones and mark where a rule must stay quiet: "a deed of
// a shop (Temporal)" passes, while the same text without the blank breaks missing_separator. When
// adding a line that breaks several rules, name the one the checker reports first, because only
// that one is compared.
const std::vector<LineCase> line_cases = {
    // Lines that read right.
    {"You hit the putit and kill it.", false, ""},
    {"\"Who goes there?\" the town guard asks.", false, ""},
    {"\"Take everything I have.\" The moonstruck hare gets furious.", false, ""},
    {"Ivorlyn the innkeeper is fast asleep.", false, ""},
    {"(Ivorlyn the innkeeper is fast asleep.)", false, ""},
    {"You have 1 item. The pack holds 3 items.", false, ""},
    {"Dawn Shadow Gwenane has found a gold piece in Vantor Highlands.", false, ""},
    {"You lose 201 gold pieces.", false, ""},
    {"a deed of a shop (Temporal)", false, ""},
    {"Song of Mist Lyra", false, ""},
    {"Something stirs... the wind, perhaps.", false, ""},
    {"An hour passes. You use a unicorn horn on an orc.", false, ""},
    {"You get 3 copper bolts.", false, ""},
    {"(Distance from the nearest town: 2) Enemy strength: weak", false, ""},
    {"Page.1/2", false, ""},
    {"You stab and lightly wound the puddle slime. The dusk bat misses you.", false, ""},
    {"You throw a dagger but do no harm to the putit.", false, ""},
    {"The wild hare is stronger than you. Attack anyway? ", false, ""},
    {"You are hungry. Do you want to eat it?", false, ""},
    {"Buy what? How many of 2 travel breads do you buy? (1 to 2)", false, ""},
    {"Mirel waves. Talk to Mirel's dog?", false, ""},
    {"月に浮かれた野兎はあなたより強い。それでも攻撃する？ ", true, ""},
    {"あなたは空腹だ。あなたを休ませる？", true, ""},
    {"The bolt strikes home and wounds the putit.", false, ""},
    {"You give the putit a carrot and the putit eats it.", false, ""},
    {"あなたは回復のポーションを飲んだ。", true, ""},
    {"3本の回復のポーションを40ゴールドで買う？", true, ""},
    {"ルヴィドゥ「どれも最高の品だわ」", true, ""},
    {"「ぐわっ！」", true, ""},
    {"カルマ変動(1) 町の女から受けた依頼を果たした！", true, ""},
    {"Lyraは『水たまりスライム』めがけて噛み付いた。", true, ""},
    {"あなたは水たまりスライムを刺し、軽い傷を負わせた。", true, ""},
    {"魔法の矢は水たまりスライムに軽い傷を負わせた。", true, ""},
    {"あなたの膂力が上昇した。Lv5 HP 20/30 (F11)", true, ""},
    {"ニャーニャーと鳴いた。", true, ""},
    {"それでも唱える？", true, ""},
    {"あなたは黄昏蝙蝠を殴り、肉塊に変えた。何かが破壊された。", true, ""},
    // The marks the game writes in English in both languages.
    {"[News] 町で祭りが始まった。", true, ""},
    {"あなたは「秘術の矢」を習得した。", true, ""},

    // Lines seen in play, each with the rule it breaks.
    {"1 items", false, "count_and_noun"},
    {"You pick up 1 gold pieces.", false, "count_and_noun"},
    {"You pick up 2 gold piece.", false, "count_and_noun"},
    {"You see a apple.", false, "count_and_noun"},
    {"You see an bolt.", false, "count_and_noun"},
    {"Pick up the item(s)?", false, "count_and_noun"},
    {"Dawn Shadow Gwenane has found gold piece in Vantor Highlands.", false, "count_and_noun"},
    {"You is hungry.", false, "agreement"},
    {"You hear a voice beneath the stones..", false, "doubled_stop"},
    {"About the job..", false, "doubled_stop"},
    {"(the townswoman is fast asleep.)", false, "capital_at_start"},
    {"You wake up. the town guard is fast asleep.", false, "capital_at_start"},
    {"You wake up.  The guard sleeps.", false, "spacing"},
    {"You wake up.The guard sleeps.", false, "spacing"},
    {"You open {$1}.", false, "raw_text"},
    {"You pick up <Unknown ID>.", false, "raw_text"},
    {"You stop LuaCharacter(07702490-bdbf) from its work.", false, "raw_text"},
    {"core.ui.inv.title", false, "raw_text"},
    {"キャラクター情報", false, "japanese_in_english"},
    {"You buy 2 carrots2 carrots for 40 gold pieces.", false, "repeated_name"},
    {"You see the the putit.", false, "repeated_name"},
    {"You start to eat a vomit of moonstruck hare of moonstruck hare.", false, "repeated_name"},
    {"The snail touches you. The snail touches you. You wake up.", false, "repeated_sentence"},
    {"\"Ah...\" \"Ah...\" The hare wakes up.", false, "repeated_sentence"},
    {"You stab the puddle slime and lightly wound the puddle slime.", false, "named_twice"},
    {"You stab the puddle slime but do no harm to the puddle slime. The dusk bat misses you.", false, "named_twice"},
    {"The dusk bat bites the putit and slays the putit.", false, "named_twice"},
    {"あなたは水たまりスライムを刺し、水たまりスライムに軽い傷を負わせた。", true, "named_twice"},
    {"ポチはタマめがけて噛み付いて、タマに傷を負わせた。", true, "named_twice"},
    {"The wild hare is stronger than you. Really attack the wild hare? ", false, "named_twice"},
    {"Hopwick could kill you easily. Really attack Hopwick?", false, "named_twice"},
    {"月に浮かれた野兎はあなたより強い。本当に月に浮かれた野兎を攻撃する？ ", true, "named_twice"},
    {"\"Take everything I have.\"the moonstruck hare gets furious.", false, "missing_separator"},
    {"a deed of a shop(Temporal)", false, "missing_separator"},
    {"(Distance from the nearest town: 2 Enemy strength: weak", false, "missing_separator"},
    {"Song of MistLyra", false, "missing_separator"},
    {"You welcome a traveller.", false, "spelling"},
    {"12 items（重量10.0s）", true, "english_in_japanese"},
    {"1 items", true, "english_in_japanese"},
    {"hit", true, "english_in_japanese"},
    {"[Info] 町で祭りが始まった。", true, "english_in_japanese"},
    {"NEXT TURN", true, "english_in_japanese"},
    {"2個の畑人参2個の畑人参を40ゴールドで買う？", true, "repeated_name"},
    {"うぐっ…息が…できない…うぐっ…息が…できない…あなたは倒れた。", true, "repeated_sentence"},
    {"カルマ変動(1)町の女から受けた依頼を果たした！", true, "missing_separator"},
    {"それでも唱える?", true, "half_width_question"},
    {"あなたは黄昏蝙蝠を殴り、肉塊に変えた。何かは破壊された。", true, "unseen_topic"},
    {"あなたは回復のポーションを飲んだ。。", true, "doubled_stop"},
    {"{$1}を拾った。", true, "raw_text"},
};

// Gives one indented row per fault, and an empty string for an empty list. The tests stream it
// after a gtest assertion, so it is called only when that assertion fails.
std::string shown(const std::vector<quarn::text_rules::Fault>& faults)
{
    std::string out;
    for (const auto& f : faults)
        out += "  " + f.rule + ": " + f.detail + "\n";
    return out;
}

TEST(MessageRules, each_fault_seen_in_play_fails_its_rule_and_good_lines_pass)
{
    for (const auto& c : line_cases)
    {
        const auto faults = quarn::text_rules::check_line(c.line, c.japanese);
        // The rule is a plain C string, so comparing it with "" by == would compare addresses; the
        // wrapped copy tests the content.
        if (std::string{c.rule}.empty())
        {
            EXPECT_TRUE(faults.empty()) << c.line << "\n" << shown(faults);
        }
        else
        {
            // Must be an ASSERT: front() on an empty vector is undefined, and this leaves the test
            // before the next line reaches it. The price is that the cases further down the table
            // do not run after such a failure, while the EXPECT checks let the loop go on.
            ASSERT_FALSE(faults.empty()) << c.line << " passes; it breaks " << c.rule;
            // Later faults in the list are not compared, so a case still passes if its line breaks
            // further rules as well. The whole list is printed on a mismatch, which shows whether
            // the expected rule came later or not at all.
            EXPECT_EQ(faults.front().rule, c.rule) << c.line << "\n" << shown(faults);
        }
    }
}

TEST(MessageRules, a_line_of_speech_ends_with_a_stop_in_japanese)
{
    using quarn::text_rules::check_speech_line;
    // The accepted endings are the full stop, the exclamation mark, the question mark and the
    // ellipsis, which passes even as the whole line.
    for (const auto* good : {"どれも最高の品だわ。", "いらっしゃい！", "やあ、何か用かい？", "…"})
        EXPECT_TRUE(check_speech_line(good, true).empty()) << good << "\n" << shown(check_speech_line(good, true));
    // The first good line above without its final "。", so the missing stop is the only thing that
    // can cause the fault.
    const auto faults = check_speech_line("どれも最高の品だわ", true);
    // Guards the index below, and also shows that no other rule fires on this line.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rule, "speech_closing_stop");
    // The other rules still hold.
    EXPECT_EQ(check_speech_line("それでも唱える?", true).front().rule, "half_width_question");
    // No stop at the end and still no fault: the closing stop is asked for in Japanese only.
    EXPECT_TRUE(check_speech_line("Fine wares, all of them", false).empty());
}

} // namespace
