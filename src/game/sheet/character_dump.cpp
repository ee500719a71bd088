// The character dump: a plain-text record of the player's character, its
// equipment, traits, allies and titles, written to "<playerid>.txt" in the
// save folder and to standard output. The layout is fixed line by line.

#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/version.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/traits.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/economy/economy.hpp"
#include "game/state/game_data.hpp"
#include "game/god/god.hpp"
#include "game/item/item_desc.hpp"
#include "game/item/item_name.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/screen/map_view.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "saves/archive.hpp"
#include "text/look_texts.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

const std::string dump_rule = "------------------------------ ";

std::string dump_sex(const Character& c)
{
    return i18n::s.get_enum("core.ui.sex", c.sex);
}

std::string dump_race(const Character& c)
{
    return i18n::s.get_data_text("core.race", c.race, "name");
}

// Writes the current level with the base level in brackets, such as 25(20) for a skill raised by
// 5.
std::string dump_level_pair(const Character& c, int id)
{
    return std::to_string(c.skills.level(id)) + "(" + std::to_string(c.skills.base_level(id)) + ")";
}

// Slots of type 2, 9 and 3 drop out of the record while trait 206, 203 or 205 respectively is
// nonzero.
bool dump_slot_hidden(int type)
{
    return (type == 2 && trait(206) != 0) || (type == 9 && trait(203) != 0) || (type == 3 && trait(205) != 0);
}

void dump_header(std::ostringstream& out, const Character& pc)
{
    const auto& d = game_data.date;
    out << "Quarn 1.22\n";
    out << "Quarn vantor " << latest_version.long_string() << "\n";
    out << "キャラクター情報 " << d.year << "年" << d.month << "月" << d.day << "日 " << d.hour << "時" << d.minute
        << "分" << "  " << mdatan(0) << "\n\n";
    // A blank keeps the alias apart from the name ("Song of Mist Lyra").
    const auto full_name = pc.alias.empty() ? pc.basename : pc.alias + " " + pc.basename;
    out << "  " << fixtxt(full_name, 34) << dump_sex(pc) << " " << calc_age(pc) << "歳  " << pc.height
        << "cm " << pc.weight << "kg\n\n";

    // Writes one line of two columns; the widths 30 and 32 are set here once, so a change moves
    // the whole block together.
    const auto cell = [&out](const std::string& left, const std::string& right) {
        out << fixtxt(left, 30) << fixtxt(right, 32) << "\n";
    };
    cell("種族       : " + dump_race(pc), "信仰      : " + god_name(pc.god));
    cell("職業       : " + class_get_name(pc.class_), "所属      : " + guildname());
    cell("レベル     : " + std::to_string(pc.level), "経過日数  : " + std::to_string(game_data.play_days));
    cell("残りBP     : " + std::to_string(pc.skill_bonus), "経過ターン: " + std::to_string(game_data.play_turns));
    cell("金貨       : " + std::to_string(pc.gold), "殺害数    : " + std::to_string(game_data.kill_count));
    cell(
        "プラチナ   : " + std::to_string(pc.platinum),
        "最深到達  : " + std::to_string(game_data.deepest_dungeon_level) + "階相当");
    // Adds the seconds since `time_begin` to the stored play time: 3600 stored, a clock at 500 s
    // and a start at 200 s make 3900. `timeGetTime` counts milliseconds, hence the division before
    // the subtraction.
    const int played = game_data.play_time + static_cast<int>(timeGetTime() / 1000) - time_begin;
    out << fixtxt("プレイ時間 : " + cnvplaytime(played), 30) << "\n\n";
}

void dump_attributes(std::ostringstream& out, const Character& pc)
{
    // Each entry shares a line with the attribute at the same position: entry 0 stands beside
    // skill id 10, entry 7 beside 17. Adding or removing one means changing the loop bound too.
    const std::string extras[8] = {
        "生命力    : " + dump_level_pair(pc, 2),
        "マナ      : " + dump_level_pair(pc, 3),
        "狂気度    : " + std::to_string(pc.insanity),
        "速度      : " + std::to_string(pc.current_speed),
        "名声度    : " + std::to_string(pc.fame),
        "カルマ    : " + std::to_string(pc.karma),
        "DV        : " + std::to_string(pc.dv),
        "PV        : " + std::to_string(pc.pv),
    };
    for (int i = 0; i < 8; ++i)
    {
        const auto& ability = pc.skills[10 + i];
        const std::string left = i18n::s.get_enum("core.ui.attribute", i) + "    : " + std::to_string(ability.level) +
            "(" + std::to_string(ability.base_level) + ")";
        out << fixtxt(left, 24) << fixtxt(dump_potential_grade(ability.potential), 15) << extras[i] << "\n";
    }
    out << "\n";
}

void dump_combat(std::ostringstream& out, const Character& pc)
{
    std::vector<std::string> lines;
    append_accuracy_info(pc, &lines);
    for (const auto& line : lines)
        out << line << "\n";
    // Sets the shared attack skill before the evasion and protection figures are computed and
    // leaves it at 106 afterwards. The accuracy lines above are made before this change.
    attackskill = 106;
    out << "回避    : " << calc_evasion(pc) << "%\n";
    const auto protection = calc_attack_protection(pc);
    // Integer arithmetic turns the protection value into a percentage: 0 gives 100 - 100 = 0%, 50
    // gives 100 - 66 = 34%, and 100 gives 50%.
    out << "軽減    : " << (100 - 10000 / (protection.value + 100)) << "% + " << protection.dice_count << "d"
        << protection.dice_faces << "\n\n";
}

void dump_equipment(std::ostringstream& out, const Character& pc)
{
    out << dump_rule << "装備品 合計重量" << cnvweight(pc.equipment_weight) << " " << get_armor_class_name(pc)
        << "\n\n";
    for (const auto& slot : pc.equipment_slots)
    {
        if (slot.type == 0 || dump_slot_hidden(slot.type))
            continue;
        out << i18n::s.get_enum("core.ui.body_part", slot.type) << ":\n";
        if (!slot.equipment)
        {
            out << "なし \n\n";
            continue;
        }
        const ItemRef item = slot.equipment.unwrap();
        out << itemname(item, 0, true) << " " << cnvweight(item->weight) << "\n";
        // The description lines come back in the shared `listn` and `listmax`, so they have to be
        // printed before the next slot's item overwrites them.
        item_dump_desc(item);
        for (int r = 0; r < listmax; ++r)
            out << listn(0, r) << "\n";
        out << "\n";
    }
}

void dump_traits(std::ostringstream& out, Character& pc)
{
    out << dump_rule << "特徴\n\n";
    trait_load_desc(pc);
    for (int r = 0; r < listmax; ++r)
    {
        // Of the rows that `trait_load_desc` leaves in the shared list, those with a negative
        // first column or a second column under 10000 are skipped.
        if (list(0, r) >= 0 && list(1, r) >= 10000)
            out << listn(0, r) << "\n";
    }
    out << "\n";
}

void dump_allies(std::ostringstream& out)
{
    out << dump_rule << "仲間\n\n";
    // Slots 1 to 15 are walked in order. A slot in any state but empty gets an entry, and the
    // entry does not tell the state.
    for (int i = 1; i <= 15; ++i)
    {
        const auto& ally = cdata[i];
        if (ally.state() == Character::State::empty)
            continue;
        out << ally.basename << " " << dump_race(ally) << "の" << class_get_name(ally.class_) << " " << dump_sex(ally)
            << " " << calc_age(ally) << "歳" << "  " << ally.height << "cm" << " " << ally.weight << "kg\n";
        out << "レベル " << ally.level << (ally.flag(CharaFlag::is_married) ? " 婚約済み" : "") << "\n\n";
    }
}

void dump_titles(std::ostringstream& out)
{
    out << dump_rule << "称号\n\n";
    for (int i = 0; i < 9; ++i)
    {
        const int rank = game_data.ranks[static_cast<std::size_t>(i)];
        // A rank of 10000 or more gets no entry. Below that, a hundred points make one step of the
        // printed rank: 2550 prints as 25.
        if (rank >= 10000)
            continue;
        out << ranktitle(i) << " Rank." << rank / 100 << "\n";
        out << "給料: 約 " << calcincome(i) << " gold  ノルマ: ";
        // These four ranks print "none" in place of a deadline, so their `rank_deadlines` values
        // do not reach the record.
        if (i == 3 || i == 4 || i == 5 || i == 8)
            out << "なし";
        else
            out << game_data.rank_deadlines[static_cast<std::size_t>(i)] << "日以内";
        out << "\n";
    }
}

} // namespace

// Lowercases the first letter by its distance from 'A', so 'S' becomes 's', and keeps the rest of
// the grade. This relies on `ui::potential_grade` returning a non-empty text that begins with a
// capital letter.
std::string dump_potential_grade(int potential)
{
    std::string grade = ui::potential_grade(potential);
    grade[0] = static_cast<char>(grade[0] - 'A' + 'a');
    return grade;
}

// Building the text has side effects: the sections use the shared `list`, `listn` and `listmax`
// and set `attackskill`, so a menu that keeps its rows there has to rebuild them afterwards.
std::string player_info_text()
{
    auto& pc = cdata.player();
    std::ostringstream out;
    dump_header(out, pc);
    dump_attributes(out, pc);
    dump_combat(out, pc);
    dump_equipment(out, pc);
    dump_traits(out, pc);
    dump_allies(out);
    dump_titles(out);
    return out.str();
}

bool dump_player_info()
{
    const std::string text = player_info_text();
    // Printed before the file is tried, so the record reaches standard output even when writing
    // fails.
    std::cout << text << std::flush;
    const auto path = filesystem::dirs::save() / lib::filesystem::from_u8string(playerid + ".txt");
    // A failed write ends in a log entry, a message with the path and a false result, so the
    // caller needs no handler of its own for it.
    try
    {
        serialization::binary::write_bytes(path, text + "\n");
        // The player is told where the record went.
        sheet_message(i18n::s.get("core.ui.dump.written", lib::filesystem::to_u8string(path)), false);
        return true;
    }
    catch (const std::exception& e)
    {
        log::error("dump") << "The character dump was not written: " << e.what();
        sheet_message(i18n::s.get("core.ui.dump.failed", lib::filesystem::to_u8string(path)), true);
        return false;
    }
}

} // namespace quarn
