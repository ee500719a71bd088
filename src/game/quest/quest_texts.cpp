/*
 * Puts the texts of one quest record into the shared text slots for the board, an offer, the
 * journal or the thanks. quest_set_data is the way in: with `rq` set, it fixes the random seed,
 * fills the reward and deadline, and lets the quest's type name a board section in s(0).
 * parse_quest_board_text then picks an entry of that section for title and description, the type
 * adds objective and details, tags are replaced, and the mode puts its own words around the
 * result. The order matters because a step reads slots that an earlier one wrote.
 */
#include "game/item/food.hpp"
#include "game/quest/quest_texts.hpp"

#include <cctype>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "app/strutil.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "text/talk_conv.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

constexpr int unknown_monster_kind = 343;
constexpr int heavy_weight = 50000;

std::string quest_item_phrase(int item_kind)
{
    return cnvarticle(cnvitemname(item_kind));
}

// Adds to s(10), so it has to run after the item phrase is put there and before s(4) is built from
// it.
void quest_heavy_note(int item_kind)
{
    if (iorgweight(static_cast<std::size_t>(item_kind)) > heavy_weight)
        s(10) += i18n::s.get("core.quest.info.heavy");
}

std::string quest_dish_name(int food_type, int rank)
{
    return cnvarticle(i18n::s.get("core.food.dish", foodname(food_type, "", rank, 0)));
}

// Step 4 of the description: the board section and the slots of the type.
void quest_type_texts(const Quest& q, int mode)
{
    // Adds the progress so far while this very quest is being played. It writes to s(4), so it
    // runs after s(4) is set and before s(4) is copied to s(6).
    const auto now_suffix = [&](const std::string& value) {
        if (game_data.executing_immediate_quest == rq)
            s(4) += i18n::s.get("core.quest.info.now", value);
    };
    switch (q.type)
    {
    case QuestType::harvest:
        s(0) = "%HARVEST";
        parse_quest_board_text(mode);
        s(10) = cnvweight(q.target_value);
        s(11) = mapname(q.client_area);
        s(4) = i18n::s.get("core.quest.info.harvest.text", s(10));
        now_suffix(cnvweight(q.current_value));
        s(6) = s(4);
        break;
    case QuestType::party:
        s(0) = "%PARTY";
        parse_quest_board_text(mode);
        s(10) = i18n::s.get("core.quest.info.party.points", q.target_value);
        s(11) = mapname(q.client_area);
        s(4) = i18n::s.get("core.quest.info.party.text", s(10));
        now_suffix(std::to_string(q.current_value));
        s(6) = s(4);
        break;
    case QuestType::escort:
        s(0) = "%ESCORT," + std::to_string(q.escort_kind);
        parse_quest_board_text(mode);
        s(11) = mapname(q.target_value);
        s(4) = i18n::s.get("core.quest.info.escort.text", s(11));
        s(6) = s(4);
        break;
    case QuestType::hunt:
        s(0) = "%HUNT";
        parse_quest_board_text(mode);
        s(4) = i18n::s.get("core.quest.info.hunt.text");
        s(6) = s(4);
        break;
    case QuestType::supply:
        s(0) = "%SUPPLY";
        parse_quest_board_text(mode);
        s(4) = quest_item_phrase(q.target_item);
        s(6) = i18n::s.get("core.quest.info.supply.text", s(4));
        break;
    case QuestType::deliver:
    {
        // The value is part of the section's name: a target_value of 3 asks for %DELIVER,3.
        // target_index is another quest record, whose client is the receiver and gives the place
        // and the name.
        s(0) = "%DELIVER," + std::to_string(q.target_value);
        parse_quest_board_text(mode);
        s(10) = quest_item_phrase(q.target_item);
        s(11) = mapname(quest_data[q.target_index].client_area);
        s(12) = quest_client_name(q.target_index);
        quest_heavy_note(q.target_item);
        s(4) = i18n::s.get("core.quest.info.deliver.text", s(10), s(11), s(12));
        s(6) = s(4) + i18n::s.get("core.quest.info.deliver.deliver");
        break;
    }
    case QuestType::cook:
        s(0) = "%COOK," + std::to_string(q.target_value);
        // One time in six the general section replaces the one for the food type. The engine is
        // already seeded from the client, so the same quest gets the same answer when it is
        // described again.
        if (rnd(6) == 0)
            s(0) = "%COOK,GENERAL";
        parse_quest_board_text(mode);
        s(4) = quest_dish_name(q.target_value, q.current_value);
        s(6) = i18n::s.get("core.quest.info.supply.text", s(4));
        break;
    case QuestType::conquer:
        s(0) = "%CONQUER";
        parse_quest_board_text(mode);
        s(4) = q.target_value == unknown_monster_kind
            ? i18n::s.get("core.quest.info.conquer.unknown_monster")
            : chara_db_get_name(q.target_value);
        // Whole-number division: a difficulty of 20 gives 200 / 6 = 33.
        s(10) = std::to_string(q.difficulty * 10 / 6);
        s(6) = i18n::s.get("core.quest.info.conquer.text", s(4));
        break;
    case QuestType::hunt_ex:
        s(0) = "%HUNTEX";
        parse_quest_board_text(mode);
        s(4) = chara_db_get_name(q.target_value);
        s(10) = std::to_string(q.difficulty * 3 / 2);
        s(6) = i18n::s.get("core.quest.info.huntex.text");
        break;
    case QuestType::collect:
        s(0) = "%COLLECT";
        parse_quest_board_text(mode);
        s(10) = quest_item_phrase(q.target_item);
        s(11) = mapname(q.client_area);
        // target_index is a character slot, and it names the right person only while the client's
        // map is the current one, at level 1; elsewhere a general phrase with the place name
        // stands in.
        if (game_data.current_map == q.client_area && game_data.current_dungeon_level == 1)
            s(12) = known_name(q.target_index);
        else
            s(12) = i18n::s.get("core.quest.info.collect.target", s(11));
        quest_heavy_note(q.target_item);
        s(4) = i18n::s.get("core.quest.info.collect.text", s(10), s(12));
        s(6) = s(4);
        break;
    default: break;
    }
}

std::string quest_talk(const std::string& key, const Character* client)
{
    return client ? i18n::s.get(key, *client) : i18n::s.get(key);
}

// Adds one quest to the end of the journal text, so earlier entries stay. It needs s(3), s(5),
// s(6) and nquestdate from the steps before it. The labels are joined to s(5) and s(4) before
// wrapping, so they count toward the line width.
void quest_journal_entry(const Quest& q)
{
    const int width = 40 - 10 * en;
    auto& text = buff(0);
    if (q.progress == 3)
        text += "@QC[" + i18n::s.get("core.quest.journal.complete") + "]" + s(3) + "\n";
    else
        text += "@QL[" + i18n::s.get("core.quest.journal.job") + "] " + s(3) + "\n";
    text += i18n::s.get("core.quest.journal.client") + qname(static_cast<std::size_t>(rq)) + "\n";
    text += i18n::s.get("core.quest.journal.location") + mapname(q.client_area) + "\n";
    text += i18n::s.get("core.quest.journal.deadline");
    if (q.deadline_days != -1)
        text += i18n::s.get("core.quest.journal.remaining");
    text += nquestdate + "\n";
    s(5) = i18n::s.get("core.quest.journal.reward") + s(5);
    talk_conv(s(5), width);
    text += s(5) + "\n";
    s(4) = i18n::s.get("core.quest.journal.detail") +
        (q.progress == 3 ? i18n::s.get("core.quest.journal.report_to_the_client") : s(6));
    talk_conv(s(4), width);
    text += s(4) + "\n";
}

void quest_thanks(const Quest& q, const Character* client)
{
    buff(0) = quest_talk("core.quest.giver.complete.done_well", client);
    int gold = 0;
    try
    {
        // stoi reads the number at the front of the reward text, so "400 gold pieces" gives 400.
        // Text that does not begin with a number, or one too large, throws and counts as 0, and
        // the reward message is left out.
        gold = std::stoi(s(5));
    }
    catch (const std::exception&)
    {
        gold = 0;
    }
    if (gold != 0)
    {
        seams::print_message(
            client ? i18n::s.get("core.quest.giver.complete.take_reward", s(5), *client)
                   : i18n::s.get("core.quest.giver.complete.take_reward", s(5)));
    }
    // The bonus line needs more than 125 percent of the goal: with a goal of 15000, 18750 is not
    // enough and 18751 is. For a party the bound is 150 percent.
    if (q.type == QuestType::harvest && q.current_value > q.target_value * 125 / 100)
        buff(0) += quest_talk("core.quest.giver.complete.extra_coins", client);
    if (q.type == QuestType::party && q.current_value > q.target_value * 150 / 100)
        buff(0) += quest_talk("core.quest.giver.complete.music_tickets", client);
}

} // namespace



// The quest's client as known in sight when it stands on this map under
// the stored name; elsewhere a stored name that begins in lower case is a
// kind's ("town guard"), and takes "the" as a kind's name in a message
// does. The rules pass the bare name: a mend of the English texts only.
std::string quest_client_name(int quest)
{
    const auto& name = qname(static_cast<std::size_t>(quest));
    if (!en || name.empty())
        return name;
    const auto& q = quest_data[quest];
    // The slot may since have gone to someone else, so the character must be alive and still bear
    // the stored name before known_name is used.
    if (q.client_area == game_data.current_map && q.client_index > 0 && q.client_index < CData::max_chara)
    {
        const auto& client = cdata[q.client_index];
        if (client.state() == Character::State::alive && client.basename == name)
            return known_name(q.client_index);
    }
    // Only ASCII is handed to islower, so a name that starts with a multi-byte character is
    // returned unchanged.
    const auto first = static_cast<unsigned char>(name.front());
    return first < 0x80 && std::islower(first) ? "the " + name : name;
}

void parse_quest_board_text(int mode)
{
    const auto key = s(0) + "," + i18n::s.get("core.meta.tag");
    const auto& board = buffboard(0);
    std::vector<std::string> lines;
    // The first place the key stands opens the section; the key ends in
    // a comma and the tag, so "%HUNT" never opens "%HUNTEX" and food type
    // 1 never opens 10, and the header may go on after the key.
    const auto start = board.find(key);
    if (start != std::string::npos)
    {
        const auto end = board.find("%END", start);
        lines = strutil::split_lines(board.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    // A missing section or one without entries gets the fixed texts, never
    // the last described quest's.
    std::string line;
    // lines[0] is the header, so entries start at 1. With three entries the size is 4, rnd(3)
    // gives 0 to 2 and the index is 1 to 3. A single entry is taken without a roll.
    if (lines.size() <= 1)
        line = i18n::s.get("core.quest.info.no_entry.title") + ":" + i18n::s.get("core.quest.info.no_entry.text");
    else if (lines.size() == 2)
        line = lines[1];
    else
        line = lines[1 + static_cast<std::size_t>(rnd(static_cast<int>(lines.size()) - 1))];
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // An entry is title, colon, description, cut at the first colon; an entry without one serves
    // as both.
    const auto colon = line.find(':');
    s(3) = colon == std::string::npos ? line : line.substr(0, colon);
    // In this mode buff(0) holds the journal built so far and must not be overwritten.
    if (mode == quest_text_mode::journal)
        return;
    buff(0) = colon == std::string::npos ? line : line.substr(colon + 1);
}

void quest_set_data(const Character* client, int mode)
{
    const Quest& q = quest_data[rq];
    // The same seed for the same client makes the rolls come out alike, so the board, the offer
    // and the journal choose the same entry for a quest. A roll added for one mode alone, ahead of
    // the entry's, would break that.
    randomize(static_cast<std::int64_t>(q.client_index) + 1);
    // A type without a case writes no s(6), and the journal would then show the last quest's
    // objective.
    s(6).clear();
    s(5) = i18n::s.get("core.quest.info.gold_pieces", q.reward_gold);
    if (q.reward_item_kind != 0)
    {
        s(5) += i18n::s.get("core.quest.info.and") +
            (q.reward_item_kind > 9999 ? fltname(q.reward_item_kind)
                                       : i18n::s.get_enum("core.ui.reward", q.reward_item_kind));
    }
    // The board has 48 pixels for the deadline between the title and the
    // client's name: it takes the short form.
    const bool board = mode == quest_text_mode::board;
    nquestdate = q.deadline_days == -1
        ? i18n::s.get(board ? "core.quest.info.no_deadline_short" : "core.quest.info.no_deadline")
        : i18n::s.get(board ? "core.quest.info.days_short" : "core.quest.info.days", q.deadline_days);
    // A job played on a map of its own runs on that map's clock, in
    // minutes: while it runs, its deadline is the minutes left, not "none".
    if (q.deadline_days == -1 && game_data.executing_immediate_quest_type != 0 &&
        game_data.executing_immediate_quest == rq && game_data.left_minutes_of_executing_quest > 0)
        nquestdate = i18n::s.get("core.quest.info.minutes_left", game_data.left_minutes_of_executing_quest);
    quest_type_texts(q, mode);
    // Runs after the type step has put the chosen entry and the slots in place, and before the
    // greeting and closing words are added around it.
    text_replace_tags_in_quest_text(client);
    switch (mode)
    {
    case quest_text_mode::offer:
        buff(0) = quest_talk("core.quest.giver.have_something_to_ask", client) + buff(0);
        if (q.deadline_days != -1)
        {
            buff(0) += client ? i18n::s.get("core.quest.giver.days_to_perform", q.deadline_days, *client)
                              : i18n::s.get("core.quest.giver.days_to_perform", q.deadline_days);
        }
        buff(0) += quest_talk("core.quest.giver.how_about_it", client);
        break;
    case quest_text_mode::journal: quest_journal_entry(q); break;
    case quest_text_mode::thanks: quest_thanks(q, client); break;
    default: break;
    }
    randomize();
}

} // namespace quarn
