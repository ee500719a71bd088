/*
 * Builds the text of the quest journal in buff(0), from the progress flags in game_data and the
 * translated texts. The main quest picks its text by ranges of its flag, while the sub-quests run
 * through a table that says which flag to read, how its value selects a text and which extra
 * values the text takes. Progress texts are wrapped in s1(0) and appended raw, and
 * journal_add_line then closes them. All sections append to the same buffer, so the order of the
 * calls is the order on the page.
 */
#include <string>

#include "game/chara/chara.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/talk_conv.hpp"

namespace quarn
{

namespace
{

// Which of a sub-quest's texts a flag value shows: the index, or -1 for
// none.
enum class JournalStages
{
    one,       // 1 -> 0
    two,       // 1 -> 0, 2 -> 1
    three,     // 1 -> 0, 2 -> 1, 3 -> 2
    alternate, // 1 to 10: odd -> 0, even -> 1
    countdown, // 1 to 5 (and below 0) -> 0
};

enum class JournalArgs
{
    none,
    countdown,     // 6 - value
    mages_quota,   // the mages' guild quota
    fighters,      // the fighters' guild quota and target
    thieves_quota, // the thieves' guild quota
};

struct SubQuest
{
    // Part of the translation keys for the title and the progress texts, so it must match the name
    // used there.
    const char* id;
    // A pointer to the member rather than a value, so the table can be constant and still show the
    // flag as it is when the journal is built.
    int GameData::*flag;
    JournalStages stages;
    JournalArgs args;
};

// Entries appear in the journal in this order. A new sub-quest needs a row here and texts under
// its id, with as many progress texts as its stages can select.
const SubQuest subquests[] = {
    {"puvoz_attacks", &GameData::puvoz_attacks, JournalStages::two, JournalArgs::none},
    {"thieves_hideout", &GameData::thieves_hideout, JournalStages::two, JournalArgs::none},
    {"puppys_cave", &GameData::puppys_cave, JournalStages::one, JournalArgs::none},
    {"nightmare", &GameData::nightmare, JournalStages::three, JournalArgs::none},
    {"pevira_and_her_mom", &GameData::pevira_and_her_mom, JournalStages::alternate, JournalArgs::none},
    {"wife_collector", &GameData::wife_collector, JournalStages::one, JournalArgs::none},
    {"cat_house", &GameData::cat_house, JournalStages::two, JournalArgs::none},
    {"defense_line", &GameData::defense_line, JournalStages::three, JournalArgs::none},
    {"novice_knight", &GameData::novice_knight, JournalStages::two, JournalArgs::none},
    {"kamikaze_attack", &GameData::kamikaze_attack, JournalStages::three, JournalArgs::none},
    {"mivas_dream", &GameData::mivas_dream, JournalStages::one, JournalArgs::none},
    {"rare_books", &GameData::rare_books, JournalStages::one, JournalArgs::none},
    {"pyramid_trial", &GameData::pyramid_trial, JournalStages::one, JournalArgs::none},
    {"red_blossom_in_zizive", &GameData::red_blossom_in_zizive, JournalStages::two, JournalArgs::none},
    {"ambitious_scientist", &GameData::ambitious_scientist, JournalStages::countdown, JournalArgs::countdown},
    {"sewer_sweeping", &GameData::sewer_sweeping, JournalStages::two, JournalArgs::none},
    {"joining_mages_guild", &GameData::joining_mages_guild, JournalStages::one, JournalArgs::mages_quota},
    {"joining_thieves_guild", &GameData::joining_thieves_guild, JournalStages::one, JournalArgs::none},
    {"joining_fighters_guild", &GameData::joining_fighters_guild, JournalStages::one, JournalArgs::fighters},
    {"quota_mages_guild", &GameData::mages_guild_quota_recurring, JournalStages::one, JournalArgs::mages_quota},
    {"quota_fighters_guild", &GameData::fighters_guild_quota_recurring, JournalStages::one, JournalArgs::fighters},
    {"quota_thieves_guild", &GameData::thieves_guild_quota_recurring, JournalStages::one, JournalArgs::thieves_quota},
    {"minotaur_king", &GameData::minotaur_king, JournalStages::two, JournalArgs::none},
    {"little_sister", &GameData::little_sister, JournalStages::one, JournalArgs::none},
};

// A value outside the listed range gives -1, which makes append_subquest_journal leave the quest
// out. A two-stage quest with flag 3, for example, is not shown.
int journal_stage_index(JournalStages stages, int value)
{
    switch (stages)
    {
    case JournalStages::one: return value == 1 ? 0 : -1;
    case JournalStages::two: return value >= 1 && value <= 2 ? value - 1 : -1;
    case JournalStages::three: return value >= 1 && value <= 3 ? value - 1 : -1;
    // Odd and even values switch between two texts, so 7 shows the first and 4 the second.
    case JournalStages::alternate: return value >= 1 && value <= 10 ? (value % 2 == 1 ? 0 : 1) : -1;
    case JournalStages::countdown: return value != 0 && value <= 5 ? 0 : -1;
    }
    return -1;
}

std::string journal_progress(const SubQuest& quest, int index, int value)
{
    const std::string key = std::string{"core.quest.journal.sub."} + quest.id + ".progress";
    switch (quest.args)
    {
    case JournalArgs::none: return i18n::s.get_enum(key, index);
    // The number shown falls as the flag rises: flag 2 gives 4 and flag 5 gives 1.
    case JournalArgs::countdown: return i18n::s.get_enum(key, index, 6 - value);
    case JournalArgs::mages_quota: return i18n::s.get_enum(key, index, game_data.mages_guild_quota);
    case JournalArgs::thieves_quota: return i18n::s.get_enum(key, index, game_data.thieves_guild_quota);
    case JournalArgs::fighters:
        return i18n::s.get_enum(
            key, index, game_data.fighters_guild_quota, chara_db_get_name(game_data.fighters_guild_target));
    }
    return std::string{};
}

int journal_width()
{
    // The wrapping width is 40 when en is 0 and 36 when it is 1.
    return 40 - 4 * en;
}

// Appends `line` as the journal's last line; raw text appended before it
// (a wrapped progress text) is closed first.
void journal_add_line(const std::string& line)
{
    // The check adds a line break only when the text does not end with one. An empty `line`
    // therefore closes raw text and leaves a blank line after it.
    auto& text = buff(0);
    if (!text.empty() && text.back() != '\n')
        text += "\n";
    text += line + "\n";
}

} // namespace



// Values below 30 and from 1000 up share text 0. In between, each range has its own text, so 115
// gives 5. The ranges join without gaps, and a change to one limit needs the matching change in
// its neighbour.
int main_quest_journal_index(int value)
{
    if (value >= 30 && value <= 49)
        return 1;
    if (value >= 50 && value <= 59)
        return 2;
    if (value >= 60 && value <= 99)
        return 3;
    if (value >= 100 && value <= 109)
        return 4;
    if (value >= 110 && value <= 124)
        return 5;
    if (value >= 125 && value <= 179)
        return 6;
    if (value >= 180 && value <= 999)
        return 7;
    return 0;
}

void quest_update_main_quest_journal()
{
    journal_add_line("@QM[" + i18n::s.get("core.quest.journal.main.title") + "]");
    s1(0) = i18n::s.get_enum("core.quest.journal.main.progress", main_quest_journal_index(game_data.main_quest));
    // The wrapping changes s1(0) in place, so it has to come before the text is added to the
    // buffer.
    talk_conv(s1(0), journal_width());
    buff(0) += s1(0);
    journal_add_line("");
}

// Mode 0 lists running sub-quests with title and progress, and mode 1 lists finished ones by title
// alone. Any other mode adds nothing.
void append_subquest_journal(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    if (mode == 0)
    {
        journal_add_line("");
        journal_add_line("@QM[" + i18n::s.get("core.quest.journal.sub.title") + "]");
    }
    for (const auto& quest : subquests)
    {
        const int value = game_data.*quest.flag;
        p(0) = value;
        if (value == 0)
            continue;
        s(0) = i18n::s.get(std::string{"core.quest.journal.sub."} + quest.id + ".title");
        if (mode == 1)
        {
            // A flag of 1000 or more means finished. Mode 1 shows only these, and mode 0 skips
            // them below.
            if (value >= 1000)
                journal_add_line("[" + i18n::s.get("core.quest.journal.sub.done") + "]" + s(0));
            continue;
        }
        if (value >= 1000)
            continue;
        const int index = journal_stage_index(quest.stages, value);
        if (index < 0)
            continue;
        s1(0) = journal_progress(quest, index, value);
        talk_conv(s1(0), journal_width());
        // Added directly because the wrapped text may already contain line breaks. The empty
        // journal_add_line that follows ends it and separates it from the next quest.
        buff(0) += "(" + s(0) + ")\n" + s1(0);
        journal_add_line("");
    }
}

void append_quest_item_journal()
{
    const auto item = [](const char* id) {
        journal_add_line("[" + i18n::s.get(std::string{"core.quest.journal.item."} + id) + "]");
    };
    // Listed without a condition, unlike the others. The letter appears from main quest value 30,
    // the same point at which the journal moves on to its second text, and each stone once its
    // flag is not 0.
    item("old_talisman");
    if (game_data.main_quest >= 30)
        item("letter_to_the_king");
    if (game_data.fools_magic_stone != 0)
        item("fools_magic_stone");
    if (game_data.kings_magic_stone != 0)
        item("kings_magic_stone");
    if (game_data.sages_magic_stone != 0)
        item("sages_magic_stone");
}

} // namespace quarn
