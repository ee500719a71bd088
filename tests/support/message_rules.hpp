#pragma once

// The rules that a line of text the player reads must keep, as one checker
// that the text tests and the robot player's message detector share. A line
// is given as the player sees it: filled, capitalised as the message window
// capitalises it. Each broken rule gives one fault naming the rule:
//
//     for (const auto& fault : quarn::text_rules::check_line(line, japanese))
//         report(fault.rule + ": " + fault.detail + " in " + line);
//
// The rules (the `rule` names):
//   count_and_noun     "1 items", "2 gold piece", "a 3", "an bolt", "item(s)",
//                      "has found gold piece" (a unit noun with no count)
//   agreement          "you is", "you has"
//   doubled_stop       "stones..", "。。"
//   capital_at_start   "(the guard is asleep.)", "Done. the door opens."
//   spacing            a doubled blank, a blank before a stop, "done.The"
//   raw_text           "{$1}", "<Unknown ID>", "core.ui.inv.title", "%s"
//   japanese_in_english  kana or kanji in an English line
//   english_in_japanese  "1 items", "[Info]", "NEXT TURN" in Japanese (the words
//                      the game's rules write in both languages pass: "[News]")
//   repeated_name      "2個の畑人参2個の畑人参", "the the"
//   repeated_sentence  "The snail bites you. The snail bites you."
//   named_twice        "You stab the putit and wound the putit.",
//                      "あなたはスライムを刺し、スライムに傷を負わせた。",
//                      "The hare is stronger than you. Really attack the hare?"
//   missing_separator  `"Take it."the hare`, "shop(Temporal)", "(Temporal)a",
//                      "2 Enemy", "MistLyra", "カルマ変動(1)町の"
//   half_width_question  "唱える?" in Japanese
//   unseen_topic       "何かは倒れた。": one out of sight, named 何か, takes が
//   speech_closing_stop  (check_speech_line only) a line a character says
//                      in the talk window ends with a stop in Japanese, as
//                      the story's lines do: "どれも最高の品だわ" fails. Speech
//                      in 「」 in the message window keeps no stop before 」.
//   spelling           "traveller" (the game writes "traveler")

#include <string>
#include <string_view>
#include <vector>

namespace quarn::text_rules
{

struct Fault
{
    std::string rule;
    std::string detail;
};

// Checks one message line as the player sees it; `japanese` picks the rules.
std::vector<Fault> check_line(std::string_view line, bool japanese);

// The same, for a line a character says in the talk window (without 「」):
// the rules of `check_line` and those of speech.
std::vector<Fault> check_speech_line(std::string_view line, bool japanese);

} // namespace quarn::text_rules
