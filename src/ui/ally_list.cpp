/*
 * Lets the player pick an ally from a paged menu, for purposes ranging from calling one back to
 * entering a pet arena. The filter decides which slots qualify, the populate step writes them to
 * the global `list` and `listmax`, and the menu class draws those rows and turns a key press into
 * a result. Most operations end with the chosen slot; the pet arena instead toggles marks in the
 * global `followerin` until the player confirms. Populating must come before drawing or key
 * handling, since both look up slots in `list`.
 */
#include "ui/ally_list.hpp"

#include <string>
#include <utility>

#include "database/ability_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/gene_engineering.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

using Op = ControlAllyOperation;

// Stored in the same list column as ally slots, so it must never equal one of them.
constexpr int ally_proceed_entry = 99;
// Paging, drawing and the step from cursor to list index all use this value and have to agree on
// it.
constexpr int ally_page_size = 16;
constexpr int ally_ranch_id = 31;
constexpr int ally_shop_id = 102;
// Compared with game_data.current_map directly, unlike the two ids above, which are compared with
// the id in the area record.
constexpr int ally_home_area = 7;

// Counted afresh from the marks on each call, so there is no separate total to keep in step with
// them.
int ally_chosen_count()
{
    int n = 0;
    for (int i = 0; i <= 15; ++i)
        if (followerin(static_cast<std::size_t>(i)) == 1)
            ++n;
    return n;
}

int ally_current_area_id()
{
    return area_data[game_data.current_map].id;
}

std::string ally_hp_percent(const Character& ally)
{
    // A maximum of 0 or less counts as 1 to avoid dividing by zero. Below, the product comes
    // before the division: 45 of 60 gives 4500 / 60 = 75, where 45 / 60 alone would be 0.
    const int max_hp = ally.max_hp > 0 ? ally.max_hp : 1;
    return "(Hp: " + std::to_string(ally.hp * 100 / max_hp) + "%)";
}

} // namespace



// Each test rules an ally out for certain operations, and whoever passes them all is shown unless
// being ridden. `target` matters only for gene engineering and may be null.
bool ally_list_shows(Op operation, const Character& ally, const Character* target)
{
    const auto state = ally.state();
    if (state == Character::State::empty)
        return false;
    // Dead allies stay in the lists for calling back, investigating and the pet arena, though the
    // arena refuses to mark them.
    if (operation == Op::sell && state == Character::State::pet_dead)
        return false;
    // These two operations need a living ally, which also leaves out one in the
    // pet_moving_by_dialog state.
    if ((operation == Op::staying || operation == Op::gene_engineer) && state != Character::State::alive)
        return false;
    // Once a target is given, it cannot be chosen as its own gene partner.
    if (operation == Op::gene_engineer && target && target->index == ally.index)
        return false;
    // A non-zero current_map means the ally is recorded on some map, whose name the row shows in
    // brackets; such an ally can be neither sold nor entered in the arena.
    if ((operation == Op::sell || operation == Op::pet_arena) && ally.current_map != 0)
        return false;
    // Escorted characters appear in the selling list and in no other.
    if (operation != Op::sell &&
        (ally.flag(CharaFlag::is_escorted) || ally.flag(CharaFlag::is_escorted_in_sub_quest)))
        return false;
    return !ally.flag(CharaFlag::is_ridden);
}

int ally_list_sell_price(const Character& ally)
{
    // Doubling before dividing keeps the rounding loss below one coin: a value of 100 gives 200 /
    // 3 = 66.
    return 2 * calc_slave_value(ally) / 3;
}

// Fills column 0 of the global list with slots and column 1 with sort keys. For the pet arena it
// also rewrites the marks in `followerin`, so calling it again discards the player's selection.
void ally_list_populate(Op operation, const Character* target)
{
    listmax = 0;
    auto add = [](int slot, int key) {
        list(0, static_cast<std::size_t>(listmax)) = slot;
        list(1, static_cast<std::size_t>(listmax)) = key;
        ++listmax;
    };
    // The key lies below the negated level of any ally under level 9999, which puts this entry
    // ahead of them in ascending order.
    if (operation == Op::pet_arena)
        add(ally_proceed_entry, -9999);
    // Levels are negated so that an ascending sort puts the strongest first: level 30 has key -30
    // and precedes level 12 with key -12.
    for (int i = CData::first_ally; i <= CData::last_ally; ++i)
        if (ally_list_shows(operation, cdata[i], target))
            add(i, -cdata[i].level);
    sort_list_by_column1();

    if (operation != Op::pet_arena)
        return;
    // Marks from an earlier selection are cleared before new ones are set.
    for (int i = 0; i <= 15; ++i)
        followerin(static_cast<std::size_t>(i)) = 0;
    int marked = 0;
    // Runs after the sort, so the party is filled from the top of the list, up to the limit in
    // arenaop(1). With a limit of 2 and allies of level 30, 25 (dead) and 12, the first and the
    // last are marked.
    for (int k = 0; k < listmax && marked < arenaop(1); ++k)
    {
        const int slot = list(0, static_cast<std::size_t>(k));
        // The proceed entry is no ally and must be skipped before its number is used as an index.
        if (slot == ally_proceed_entry || cdata[slot].state() == Character::State::pet_dead)
            continue;
        followerin(static_cast<std::size_t>(slot)) = 1;
        ++marked;
    }
}

// Handles one key press on a pet arena row. The return value tells the menu whether to close,
// carry on or print the prompt again; the selection itself lives in `followerin`.
PetArenaChoice ally_list_select_pet_arena(int slot)
{
    // Taken before any mark changes, so the comparison with the limit further down asks whether
    // one more ally fits.
    const int chosen = ally_chosen_count();
    if (slot == ally_proceed_entry)
    {
        if (chosen > 0)
        {
            snd("core.ok1");
            return PetArenaChoice::confirmed;
        }
        seams::print_message(i18n::s.get("core.ui.ally_list.pet_arena.need_at_least_one"));
        snd("core.fail1");
        return PetArenaChoice::refused;
    }
    auto& ally = cdata[slot];
    if (ally.state() == Character::State::pet_dead)
    {
        seams::print_message(i18n::s.get("core.ui.ally_list.pet_arena.is_dead", ally));
        snd("core.fail1");
        return PetArenaChoice::refused;
    }
    // A reference, so the assignments below change the shared mark itself.
    auto& mark = followerin(static_cast<std::size_t>(slot));
    // Unmarking is tried before the limit is looked at; otherwise a full party could not be
    // changed. With 2 of 2 marked, the player clears one and then marks another.
    if (mark == 1)
    {
        mark = 0;
        snd("core.ok1");
        return PetArenaChoice::toggled;
    }
    if (chosen < arenaop(1))
    {
        mark = 1;
        snd("core.ok1");
        return PetArenaChoice::toggled;
    }
    snd("core.fail1");
    seams::print_message(i18n::s.get("core.ui.ally_list.pet_arena.too_many"));
    return PetArenaChoice::refused;
}

namespace ui
{

namespace
{

// The result is the chosen ally's slot, except in the pet arena, where it is just 1 for confirmed.
// Rows, cursor and page are globals shared with the other interface code, so the class itself
// holds only the operation, the target and the texts of the window.
class UIMenuCtrlAlly : public UIMenu<int>
{
public:
    UIMenuCtrlAlly(Op operation, Character* target)
        : _operation(operation)
        , _target(target)
    {
    }

protected:
    bool init() override
    {
        snd("core.pop2");
        page = 0;
        pagesize = ally_page_size;
        cs = 0;
        cs_bk = -1;
        ally_list_populate(_operation, _target);
        windowshadow(0) = 1;
        return true;
    }

    void update() override
    {
        cs_bk = -1;
        // 16 entries give page 0 as the last page and 17 give page 1. An empty list gives -1 / 16,
        // which truncates to 0, so there is still one page to show.
        pagemax = (listmax - 1) / ally_page_size;
        // Paging wraps round at both ends.
        if (page < 0)
            page = pagemax;
        else if (page > pagemax)
        {
            page = 0;
            Message::instance().linebreak();
        }
        // This also prints the operation's prompt, so each update adds a message; that is why the
        // key handler asks for an update sparingly.
        _set_texts();
    }

    void draw() override
    {
        auto& c = platform();
        ui_display_window(_title, _hint, (windoww - 620) / 2 + inf_screenx, winposy(400, 0), 620, 400);
        display_topic(_header1, wx + 28, wy + 36);
        display_topic(_header2, wx + 350 + _header2_dx, wy + 36);
        list_page_keys(
            {.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 500},
            ally_page_size);
        // The font is 14, or 12 when `en` is 1.
        c.font(14 - 2 * en, 0);
        draw_list_page_rows(
            [this](int j, int index) {
                const int slot = list(0, static_cast<std::size_t>(index));
                // Drawn without a character picture, and left early because the slot number below
                // must belong to an ally.
                if (slot == ally_proceed_entry)
                {
                    cs_list(cs == j, i18n::s.get("core.ui.ally_list.proceed"), wx + 84, wy + 65 + 19 * j, 0,
                        list_row_text_color);
                    return;
                }
                const auto& ally = cdata[slot];
                draw_chara_scale_height(ally, wx + 40, wy + 66 + 19 * j);
                _draw_entry(j, ally);
            },
            ally_page_size);
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        // A cursor of -1 means no row was chosen, and keyrange bounds the rows that can be picked
        // on this page.
        if (cursor != -1 && cursor < keyrange)
        {
            // On page 1 with the cursor on row 3 the index is 1 * 16 + 3 = 19.
            const int slot = list(0, static_cast<std::size_t>(page * ally_page_size + cursor));
            if (_operation == Op::pet_arena)
            {
                const auto choice = ally_list_select_pet_arena(slot);
                if (choice == PetArenaChoice::confirmed)
                    return Result::finish(1);
                // A mark set or cleared shows in the row at the next frame;
                // only a refusal prints the party count again.
                update_requested = choice == PetArenaChoice::refused;
                return std::nullopt;
            }
            if (_operation == Op::gene_engineer)
            {
                // At skill level 10 an ally of level 15 is accepted and one of level 16 refused.
                // _row_color makes the same comparison the other way round, so the two have to
                // change together.
                if (cdata.player().skills.level(151) + 5 >= cdata[slot].level)
                    return Result::finish(slot);
                snd("core.fail1");
                seams::print_message(i18n::s.get("core.ui.ally_list.gene_engineer.skill_too_low"));
                update_requested = true;
                return std::nullopt;
            }
            return Result::finish(slot);
        }
        if (turn_page_and_update(action))
            return std::nullopt;
        if (action == "cancel")
            return Result::cancel();
        return std::nullopt;
    }

private:
    void _set_texts()
    {
        _hint = strhint2 + strhint3;
        _header1 = i18n::s.get("core.ui.ally_list.name");
        // Prints the prompt at once, but keeps the title and second header for draw. `dx` shifts
        // that header to the right of its usual place.
        auto set = [this](const char* prompt, const char* title, const char* header, int dx) {
            seams::print_message(i18n::s.get(prompt));
            _title = i18n::s.get(title);
            _header2 = i18n::s.get(header);
            _header2_dx = dx;
        };
        switch (_operation)
        {
        case Op::call_back:
            set("core.ui.ally_list.call.prompt", "core.ui.ally_list.call.title", "core.ui.ally_list.status", 0);
            break;
        case Op::sell:
            set("core.ui.ally_list.sell.prompt", "core.ui.ally_list.sell.title", "core.ui.ally_list.sell.value", 20);
            break;
        case Op::pet_arena:
        {
            // The count is read at each update, and the message is blue while there is room and
            // orange once the party is full.
            const int chosen = ally_chosen_count();
            seams::print_message(
                i18n::s.get("core.ui.ally_list.pet_arena.prompt") + ": " + std::to_string(chosen) + " / " +
                    std::to_string(arenaop(1)),
                chosen < arenaop(1) ? ColorIndex::blue : ColorIndex::orange);
            _title = i18n::s.get("core.ui.ally_list.pet_arena.title");
            _header2 = i18n::s.get("core.ui.ally_list.status");
            _header2_dx = 20;
            break;
        }
        case Op::staying:
            // Outside a shop, a ranch and the home the stayer texts serve
            // too, rather than whatever the previous list left behind.
            if (ally_current_area_id() == ally_shop_id)
                set("core.ui.ally_list.shop.prompt", "core.ui.ally_list.shop.title",
                    "core.ui.ally_list.shop.chr_negotiation", 20);
            else if (ally_current_area_id() == ally_ranch_id)
                set("core.ui.ally_list.ranch.prompt", "core.ui.ally_list.ranch.title",
                    "core.ui.ally_list.ranch.breed_power", 20);
            else
                set("core.ui.ally_list.stayer.prompt", "core.ui.ally_list.stayer.title",
                    "core.ui.ally_list.status", 20);
            break;
        // Both operations share their texts; the header for parts and skills appears only when
        // there is a target, the same condition under which _info fills that column with them.
        case Op::investigate:
        case Op::gene_engineer:
            set("core.ui.ally_list.gene_engineer.prompt", "core.ui.ally_list.gene_engineer.title",
                _operation == Op::gene_engineer && _target ? "core.ui.ally_list.gene_engineer.body_skill"
                                                           : "core.ui.ally_list.status",
                0);
            break;
        }
    }

    snail::Color _row_color(const Character& ally) const
    {
        // Marks in red the allies that on_key would refuse.
        if (_operation == Op::gene_engineer && ally.level > cdata.player().skills.level(151) + 5)
            return {160, 10, 10, 255};
        return {10, 10, 10, 255};
    }

    std::string _name(const Character& ally) const
    {
        std::string name = ally.alias + " " + ally.basename;
        // Names the map of an ally recorded on one, which tells allies elsewhere from those with
        // the player.
        if (ally.current_map != 0)
            name += "(" + mapname(ally.current_map, false) + ")";
        if (_operation == Op::pet_arena && followerin(static_cast<std::size_t>(ally.index)) == 1)
            name += i18n::s.get("core.ui.ally_list.pet_arena.in");
        return name;
    }

    std::string _general_info(const Character& ally) const
    {
        std::string info = "Lv." + std::to_string(ally.level) + " ";
        switch (ally.state())
        {
        case Character::State::pet_dead: info += i18n::s.get("core.ui.ally_list.dead"); break;
        // When calling back, the waiting text stands alone; other operations show the hit points
        // as well.
        case Character::State::pet_moving_by_dialog:
            if (_operation == Op::call_back)
                info += i18n::s.get("core.ui.ally_list.call.waiting");
            else
                info += ally_hp_percent(ally) + " " + i18n::s.get("core.ui.ally_list.waiting");
            break;
        case Character::State::alive:
            if (_operation == Op::call_back)
                info += i18n::s.get("core.ui.ally_list.alive");
            else
                info += ally_hp_percent(ally);
            break;
        default: break;
        }
        return info;
    }

    // Gives the figures that matter for a ranch or a shop. Elsewhere the result is empty, so a
    // staying list outside those two and the home area has a blank column.
    std::string _specific_info(const Character& ally) const
    {
        if (ally_current_area_id() == ally_ranch_id)
            return "   " + std::to_string(chara_breed_power(ally));
        if (ally_current_area_id() == ally_shop_id)
            return "   " + std::to_string(ally.skills.level(17)) + " / " + std::to_string(ally.skills.level(156));
        return "";
    }

    std::string _info(const Character& ally) const
    {
        std::string info = _operation == Op::staying && game_data.current_map != ally_home_area
            ? _specific_info(ally)
            : _general_info(ally);
        if (_operation == Op::gene_engineer && _target)
        {
            // The body part is looked up first and copied out of `rtval` on the next line, because
            // the skill lookup after it leaves its own results in the same shared array.
            const bool gains_part = transplant_body_parts(*_target, ally) != -1;
            const int part = rtval(0);
            const bool gains_skills = gain_skills_by_geen_engineering(*_target, ally) > 0;
            // -1 stands for no skill, so old contents of `rtval` are not mistaken for a gain.
            const int first = gains_skills ? rtval(0) : -1;
            const int second = gains_skills ? rtval(1) : -1;
            // Replaces the general information set above. The row reads as part, slash, then one
            // or two skills, with the "none" text on either side that has nothing to offer.
            info = !gains_part ? i18n::s.get("core.ui.ally_list.gene_engineer.none")
                               : i18n::s.get_enum("core.ui.body_part", part);
            info += "/";
            if (first == -1)
                info += i18n::s.get("core.ui.ally_list.gene_engineer.none");
            else
            {
                info += the_ability_db.get_text(first, "name");
                if (second != -1)
                    info += ", " + the_ability_db.get_text(second, "name");
            }
        }
        return info;
    }

    void _draw_entry(int row, const Character& ally)
    {
        auto& c = platform();
        const int y = wy + 65 + 19 * row;
        // Selling has its own layout, with the level beside the name and the price in the second
        // column, so _name and _info are not used.
        if (_operation == Op::sell)
        {
            cs_list(cs == row, ally.alias + " " + ally.basename + " Lv." + std::to_string(ally.level), wx + 84, y, 0,
                {10, 10, 10, 255});
            c.mes(wx + 390, y + 3, std::to_string(ally_list_sell_price(ally)) + i18n::s.get("core.ui.gold"),
                {0, 0, 0, 255});
            return;
        }
        const auto color = _row_color(ally);
        cs_list(cs == row, _name(ally), wx + 84, y, 0, color);
        c.mes(wx + 370, y + 3, _info(ally), color);
    }

    Op _operation;
    // Not owned, and null when the operation has no target; it must stay valid until the menu
    // closes.
    Character* _target;
    std::string _title;
    std::string _hint;
    std::string _header1;
    std::string _header2;
    int _header2_dx = 0;
};

} // namespace

} // namespace ui

// Runs the menu to its end and returns the chosen slot, or -1 when the player cancels. For the pet
// arena 1 means confirmed, and the caller reads the party from `followerin`; a cancel does not
// undo marks already changed there.
int ctrl_ally(Op operation, Character* target)
{
    const auto result = ui::UIMenuCtrlAlly{operation, target}.show();
    if (result.canceled || !result.value)
        return -1;
    return *result.value;
}

} // namespace quarn
