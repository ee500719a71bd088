// The house board of a player-owned map: its report, the stayers and
// workers, moving the home's residents, hiring servants and enlarging a
// shop.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/audio/audio.hpp"
#include "game/building/building.hpp"
#include "game/combat/targeting.hpp"
#include "game/mapeditor/mapeditor.hpp"
#include "saves/ctrl_file.hpp"
#include "game/world/world.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/core/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "config/config.hpp"
#include "media/hsp_routines.hpp"
#include "ui/ally_list.hpp"
#include "ui/hire_menu.hpp"
#include "ui/prompt.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

// Runs the menu through which the player manages a map of their own. `show_house_board` prints a
// report, builds the entries that fit the area, and passes the chosen number to `board_run`, which
// calls one of the prompts. It then returns `show_house_board` so that the board opens again until
// it is cancelled. Assignments live in each ally's `current_map`, while servants are map
// characters with a role, limited by the home's scale. Hiring candidates are real characters in a
// temporary state, and must be removed before the prompt ends.
constexpr int board_furniture_category = 60000;
constexpr int board_default_item_limit = 400;
constexpr int board_max_item_limit = 400;
constexpr int hiring_candidate_numbers = 10;
constexpr int shopkeeper_id = 1;

// One possible candidate. For the shopkeeper rows the role is provisional, since
// `hiring_make_candidate` replaces it with a role from `shop_kinds`.
struct HireRow
{
    int chara_id;
    int role;
};

// The characters who offer themselves as servants, with their roles.
constexpr HireRow hire_rows[9] = {
    {205, 18}, {70, 9}, {74, 12}, {41, 5}, {69, 8}, {76, 14}, {1, 1008}, {1, 1008}, {1, 1008},
};

// The role given to a shopkeeper candidate, with the text key that builds its shop name around the
// character's own name.
struct ShopKind
{
    int role;
    const char* name_key;
};

// What a shopkeeper candidate sells; the armory takes two of the six draws.
constexpr ShopKind shop_kinds[6] = {
    {1001, "core.building.guests.armory"},
    {1006, "core.building.guests.general_store"},
    {1004, "core.building.guests.magic_store"},
    {1008, "core.building.guests.goods_store"},
    {1001, "core.building.guests.armory"},
    {1007, "core.building.guests.blackmarket"},
};

void board_newline()
{
    Message::instance().linebreak();
}

void board_say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    if (color == ColorIndex::none)
        seams::print_message(text);
    else
        seams::print_message(text, color);
}


int board_area_id()
{
    return area_data[game_data.current_map].id;
}

bool board_in_home()
{
    return game_data.current_map == home_area;
}

void board_report_worker(const char* none_key, const char* current_key)
{
    // Without a second argument `getworker` accepts whichever ally works here, and the first one
    // found is named.
    const int worker = getworker(game_data.current_map);
    if (worker == -1)
        board_say(i18n::s.get(none_key));
    else
        board_say(i18n::s.get(current_key, cdata[worker]));
}

void board_report()
{
    // Both numbers count stacks, not pieces: a stack of twenty potions adds one to `items`.
    int furniture = 0;
    int items = 0;
    for (const auto& item : g_inv.ground())
    {
        if (item->number <= 0)
            continue;
        const auto* kind = the_item_db[static_cast<int>(item->id)];
        if (kind && kind->category == board_furniture_category)
            ++furniture;
        else
            ++items;
    }
    // A stored limit of 0 means none has been set, and the report then shows 400.
    const int limit = map_data.max_item_count != 0 ? map_data.max_item_count : board_default_item_limit;
    board_say(i18n::s.get(
        "core.building.house_board.item_count", mapname(game_data.current_map), items, furniture, limit));

    if (board_area_id() == shop_map_id)
        board_report_worker("core.building.shop.no_assigned_shopkeeper", "core.building.shop.current_shopkeeper");
    if (board_area_id() == ranch_map_id)
        board_report_worker("core.building.ranch.no_assigned_breeder", "core.building.ranch.current_breeder");
    if (board_in_home())
        board_say(i18n::s.get("core.building.home.staying.count", servant_count(), game_data.home_scale + 2));
}

// Builds the menu from the area's id, the home check and the level. The numbers are the contract
// with `board_run`; the order only affects display. Value 4 stands behind three labels, because
// assigning a shopkeeper, a breeder or a home stayer is the same operation.
std::vector<std::pair<std::string, int>> board_entries()
{
    std::vector<std::pair<std::string, int>> entries;
    const int id = board_area_id();
    if (id == shop_map_id)
    {
        entries.emplace_back("assign_a_shopkeeper", 4);
        // The extension is offered only below the maximum of 400, so a full-sized shop cannot be
        // charged for nothing.
        if (map_data.max_item_count <= board_max_item_limit - 1)
            entries.emplace_back(i18n::s.get("core.building.house_board.choices.extend", calcshopreform()), 5);
    }
    if (id == ranch_map_id)
        entries.emplace_back("assign_a_breeder", 4);
    entries.emplace_back("design", 0);
    if (board_in_home())
    {
        entries.emplace_back("home_rank", 2);
        entries.emplace_back("allies_in_your_home", 4);
        if (game_data.current_dungeon_level == 1)
            entries.emplace_back("recruit_a_servant", 6);
        entries.emplace_back("move_a_stayer", 3);
    }
    return entries;
}

void board_run(int value)
{
    switch (value)
    {
    case 0: mapeditor::start_home_map_mode(); break;
    case 2: show_home_value(); break;
    case 3: prompt_move_ally(); break;
    case 4: prompt_ally_staying(); break;
    case 5: try_extend_shop(); break;
    case 6: prompt_hiring(); break;
    default: break;
    }
}

// Takes the gold only when it covers the whole cost; exactly enough is accepted. On false nothing
// has changed, so callers must test the result before giving anything.
bool board_pay(int cost)
{
    auto& player = cdata.player();
    if (player.gold < cost)
    {
        board_say(i18n::s.get("core.building.not_enough_money"));
        return false;
    }
    snd("core.paygold1");
    player.gold -= cost;
    return true;
}

void board_vanquish(Character& chara)
{
    chara_vanquish(chara);
}

// Makes the candidate of number u, or none; the engine is reseeded by the
// day of the month, so one game day keeps its candidates.
void hiring_make_candidate(int u)
{
    randomize(static_cast<std::int64_t>(game_data.date.day + u));
    // The engine is saved before the two draws below and restored after them, so character
    // creation starts from the same random state whichever row was drawn.
    const auto kept = detail::engine;
    // About half of the ten numbers give no candidate, so the list varies in length from day to
    // day.
    if (rnd(2) == 1)
        return;
    // Number 0 always uses the first row when it appears; the others draw from all nine, three of
    // which are shopkeepers.
    const int row = u == 0 ? 0 : rnd(9);
    detail::engine = kept;
    flt(20, 0);
    auto* candidate = chara_create(-1, hire_rows[row].chara_id, -3, 0);
    if (!candidate)
        return;
    // This state marks the character as a candidate: `servant_count` does not count it, and
    // `prompt_hiring` finds the rejected ones by it.
    candidate->set_state(Character::State::servant_being_selected);
    candidate->role = hire_rows[row].role;
    if (hire_rows[row].chara_id == shopkeeper_id)
    {
        const auto& kind = shop_kinds[rnd(6)];
        candidate->role = kind.role;
        candidate->basename = i18n::s.get(kind.name_key, candidate->basename);
        // The kind of shop is drawn from the seeded engine, but the rank is not: reseeding here
        // lets it differ each time the list is made on the same day.
        randomize();
        candidate->shop_rank = rnd(15) + 1;
    }
    // The final name must be unique among the map's characters, including earlier candidates and
    // servants already living here. The newcomer is the one removed. This runs after the shop name
    // is set, because that changes what is compared.
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        const auto& other = cdata[i];
        if (other.index != candidate->index && other.state() != Character::State::empty &&
            other.basename == candidate->basename)
        {
            board_vanquish(*candidate);
            return;
        }
    }
}

} // namespace



// The search covers slots 1 to 15 only, so index 0 is never an ally and can serve as "anyone".
// With several stayers, as in the home, the lowest slot wins.
int getworker(int area, int chara)
{
    for (int i = CData::first_ally; i <= CData::last_ally; ++i)
    {
        const auto& c = cdata[i];
        if (c.current_map == area && (chara == 0 || c.index == chara))
            return c.index;
    }
    return -1;
}

void removeworker(int area)
{
    for (int i = CData::first_ally; i <= CData::last_ally; ++i)
        if (cdata[i].current_map == area)
            cdata[i].current_map = 0;
}

// The global `area` is set first for the file deletion at the end. The parameter has its own name
// because calling it `area` would hide that global. The record is freed before the world map is
// prepared, so the preparation sees the slot as empty.
void remove_building(int building_area)
{
    area = building_area;
    area_data[building_area].id = 0;
    removeworker(building_area);
    map_global_prepare();
    ctrl_file(FileOperation::area_delete);
}

int servant_count()
{
    int count = 0;
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        const auto& c = cdata[i];
        const auto state = c.state();
        // A servant who has died but is kept still fills a place, so its death does not make room
        // for another hire.
        if ((state == Character::State::alive || state == Character::State::villager_dead) && c.role != 0)
            ++count;
    }
    return count;
}

int house_board_choose(const std::vector<std::pair<std::string, int>>& entries)
{
    Prompt prompt{"core.building.house_board.choices"};
    for (const auto& [text, value] : entries)
        prompt.append(text, snail::Key::none, value);
    return prompt.query(promptx, prompty, 240);
}

TurnResult show_house_board()
{
    board_newline();
    if (map_data.type != static_cast<int>(MapType::player_owned))
    {
        board_say(i18n::s.get("core.building.house_board.only_use_in_home"));
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    board_report();
    board_newline();
    board_say(i18n::s.get("core.building.house_board.what_do"));

    const int chosen = house_board_choose(board_entries());
    if (chosen == -1)
    {
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    board_run(chosen);
    // Clears the targeting start position that an action may have left behind, before the board
    // opens again.
    tlocinitx = 0;
    tlocinity = 0;
    screenupdate = -1;
    update_screen();
    return TurnResult::show_house_board;
}

// Works as a switch: choosing an ally already assigned here releases it, choosing another assigns
// it. The home can hold several stayers, while other buildings keep one worker.
void prompt_ally_staying()
{
    // A cancelled list gives a slot outside the range and changes nothing.
    const int slot = ctrl_ally(ControlAllyOperation::staying);
    if (slot < 0 || slot >= CData::max_chara)
        return;
    auto& ally = cdata[slot];
    const int here = game_data.current_map;
    snd("core.ok1");
    board_newline();
    if (getworker(here, ally.index) == ally.index)
    {
        if (board_in_home())
        {
            ally.current_map = 0;
            board_say(i18n::s.get("core.building.home.staying.remove.ally", ally));
        }
        else
        {
            removeworker(here);
            board_say(i18n::s.get("core.building.home.staying.remove.worker", ally));
        }
        return;
    }
    if (board_in_home())
    {
        // The ally's present cell becomes its starting position in the home.
        ally.initial_position = ally.position;
        board_say(i18n::s.get("core.building.home.staying.add.ally", ally));
    }
    else
    {
        // The previous worker is relieved before the new one is written below. In the opposite
        // order this call would clear the new assignment too, leaving the building without a
        // worker.
        removeworker(here);
        board_say(i18n::s.get("core.building.home.staying.add.worker", ally));
    }
    // Overwrites a job or stay elsewhere, so an ally has at most one place at a time.
    ally.current_map = here;
}

void prompt_move_ally()
{
    // Every pass either ends or moves one character; the bound only guards
    // against a chooser that never cancels.
    for (int pass = 0; pass < 1000; ++pass)
    {
        board_newline();
        board_say(i18n::s.get("core.building.home.move.who"));
        const int slot = show_hire_menu(0);
        if (slot < 0 || slot >= CData::max_chara)
            return;
        auto& chara = cdata[slot];
        // A character this hostile refuses, and the refusal ends the whole prompt rather than
        // asking for someone else.
        if (chara.relationship <= -3)
        {
            board_newline();
            board_say(i18n::s.get("core.building.home.move.dont_touch_me", chara), ColorIndex::cyan);
            return;
        }
        bool moved = false;
        for (int tries = 0; tries < 1000 && !moved; ++tries)
        {
            // Each pick of a cell, the first and each after an invalid one,
            // is asked for anew.
            snd("core.ok1");
            board_newline();
            board_say(i18n::s.get("core.building.home.move.where", chara));
            // Cancelling the cell leaves this character where it is and goes back to the question
            // of whom to move.
            if (target_position() == -1)
                break;
            const int x = tlocx;
            const int y = tlocy;
            // The bounds are tested first because the chip and cell lookups below need a valid
            // cell. An occupied cell is refused, and that includes the one the character is
            // standing on.
            const bool inside = x >= 0 && y >= 0 && x < map_data.width && y < map_data.height;
            if (!inside || (chip_data.for_cell(x, y).effect & 4) != 0 ||
                cell_data.at(x, y).chara_plus_one != 0)
            {
                board_say(i18n::s.get("core.building.home.move.invalid"));
                continue;
            }
            // The old cell is cleared while `position` still holds it; after the assignment below
            // that cell would be lost and stay occupied.
            cell_removechara(chara.position);
            cell_setchara(chara, x, y);
            chara.position = {x, y};
            chara.initial_position = {x, y};
            // A running activity is dropped with its item reference, so the character does not
            // continue it at the new place.
            chara.activity.type = 0;
            chara.activity.turns = 0;
            chara.activity.item = nullptr;
            board_newline();
            board_say(i18n::s.get("core.building.home.move.is_moved", chara));
            snd("core.foot");
            moved = true;
        }
    }
}

void try_extend_shop()
{
    board_newline();
    if (!board_pay(calcshopreform()))
        return;
    // Each payment adds ten places up to 400: from 390 the limit becomes 400, and from 395 also
    // 400 instead of 405.
    map_data.max_item_count = std::clamp(map_data.max_item_count + 10, 1, board_max_item_limit);
    board_say(i18n::s.get("core.building.shop.extend", map_data.max_item_count), ColorIndex::green);
}

void prompt_hiring()
{
    board_newline();
    // The limit is the scale plus two: a home of scale 3 takes five servants. It is tested before
    // candidates are made, so this return leaves nothing to remove.
    if (servant_count() >= game_data.home_scale + 2)
    {
        board_say(i18n::s.get("core.building.home.hire.too_many_guests"));
        return;
    }
    for (int u = 0; u < hiring_candidate_numbers; ++u)
        hiring_make_candidate(u);
    // Candidate creation leaves the engine seeded by the date; this makes later draws
    // unpredictable again.
    randomize();

    board_newline();
    board_say(i18n::s.get("core.building.home.hire.who"));
    const int slot = show_hire_menu(1);
    if (slot >= 0 && slot < CData::max_chara)
    {
        auto& chosen = cdata[slot];
        board_newline();
        // The price is twenty times the servant's hire cost: a cost of 50 asks for 1000 gold.
        const int fee = 20 * calc_servant_hire_cost(chosen);
        if (board_pay(fee))
        {
            await(10 * g_config.anime_wait);
            // Leaving the candidate state is what saves the hired servant from the removal loop
            // below.
            chosen.set_state(Character::State::alive);
            board_say(i18n::s.get("core.building.home.hire.you_hire", chosen), ColorIndex::green);
            snd("core.pray1");
        }
    }
    // Runs after a hire, a cancel and a lack of gold alike, so no candidate stays on the map. A
    // chosen one who could not be paid for goes too.
    for (auto& c : cdata)
        if (c.state() == Character::State::servant_being_selected)
            board_vanquish(c);
    calccosthire();
}

TurnResult use_house_board()
{
    if (map_data.type != static_cast<int>(MapType::player_owned))
    {
        seams::print_message(i18n::s.get("core.action.use.house_board.cannot_use_it_here"));
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    screenupdate = -1;
    update_screen();
    return TurnResult::show_house_board;
}

void house_board_update_screen()
{
    screenupdate = -1;
    update_screen();
}

} // namespace quarn
