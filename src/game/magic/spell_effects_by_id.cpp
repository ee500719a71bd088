// The spells and special actions of the handler by id.

#include "game/magic/spell_effects_by_id.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/buff_db.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/combat/attack.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/audio/audio.hpp"
#include "game/quest/quest.hpp"
#include "game/mef/mef.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_create.hpp"
#include "game/item/kind_data.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/item_name.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/chara_changes.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/general_magic.hpp"
#include "game/wish/wish.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/menu/self_analysis.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"
#include "config/config.hpp"
#include "game/activity/activity.hpp"
#include "game/world/world.hpp"
#include "media/hsp_routines.hpp"
#include "game/screen/animation.hpp"
#include "game/menu/hire_menu.hpp"
#include "game/screen/map_view.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// ---- Shared steps ----

void se_say(const std::string& text)
{
    seams::print_message(text);
}

void se_say(ColorIndex color, const std::string& text)
{
    seams::print_message(text, color);
}

bool se_seen(const Character& c)
{
    return is_in_fov(c);
}

// Clearing `obvious` tells the caller that the effect gave nothing to notice.
void se_nothing_happens()
{
    se_say(i18n::s.get("core.common.nothing_happens"));
    obvious = 0;
}

// The curse state arrives in the global `efstatus`: below 0 counts as cursed and exactly 1 as
// blessed, so at 0 both this and `se_blessed` are false.
bool se_cursed()
{
    return efstatus < 0;
}

bool se_blessed()
{
    return efstatus == 1;
}

// The fraction is cut off, so an offset of 3 and 3 (about 4.24) counts as 4. Range tests with this
// distance therefore reach slightly further on diagonals.
int se_distance(int dx, int dy)
{
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

int se_distance(const Position& a, const Position& b)
{
    return se_distance(a.x - b.x, a.y - b.y);
}

// Has to be asked before `cell_data` or `chip_data` is read at a computed position, since targets
// and random offsets can lie beyond the map edge.
bool se_inside_map(int x, int y)
{
    return x >= 0 && y >= 0 && x < map_data.width && y < map_data.height;
}

bool se_chip_blocks(int x, int y)
{
    return (chip_data.for_cell(x, y).effect & 4) != 0;
}

bool se_alive(const Character& c)
{
    return c.state() == Character::State::alive;
}


void se_mef_add(int x, int y, int type, int image, int turns, int power, int owner)
{
    mef_add(x, y, type, image, turns, power, owner, 0, 0, 0);
}

void se_bright_aura(const Position& at)
{
    BrightAuraAnimation{at, 2}.play();
}

void se_miracle(int mode, const Character& c)
{
    MiracleAnimation{mode, c}.play();
}

// The callers set `invsubroutine` and `invctrl` beforehand to say what the menu is for. Cancelling
// and closing without a selection both come back as an empty result.
std::optional<ItemRef> se_choose_item()
{
    snd("core.inv");
    const auto result = ctrl_inventory(nullptr);
    if (!result.succeeded || !result.selected_item)
        return std::nullopt;
    return result.selected_item.unwrap();
}

// The reach of a special action: its ability's range, plus one.
int se_reach()
{
    const auto* ability = the_ability_db[efid];
    // The remainder drops any thousands: ranges 3 and 1003 both give a reach of 4. An ability
    // missing from the database gives 1.
    return (ability ? ability->range : 0) % 1000 + 1;
}

// ---- Hexes, uncursing and curses ----

} // namespace

// Tries the target's hexes from the last buff slot down to the first, then grants a holy veil
// whether or not a hex was lifted. A cursed effect does neither and passes to `magic_curse`.
bool spell_lift_hexes(EffectContext& e)
{
    auto& target = e.target;
    if (se_cursed())
    {
        if (se_seen(target))
            se_say(i18n::s.get("core.magic.common.cursed", target));
        magic_curse(e.caster, target);
        return true;
    }
    int lifted = 0;
    // Each pass either moves on or lifts a hex, so this ends.
    for (int k = 0, passes = 0; k < 16 && passes < 64; ++passes)
    {
        // Id 406 stops after its first success; the other id's walk covers all slots.
        if (e.efid == 406 && lifted > 0)
            break;
        const int slot = 15 - k;
        const auto& buff = target.buffs[static_cast<std::size_t>(slot)];
        const auto* data = buff.id == 0 ? nullptr : the_buff_db[buff.id];
        // Empty slots, buff id 13, ids without data and buffs that are not hexes are passed over
        // without a random draw.
        if (buff.id == 0 || buff.id == 13 || !data || data->type != BuffType::hex)
        {
            ++k;
            continue;
        }
        // The draws sit in separate statements because C++ does not fix the order of two calls
        // within one comparison. With `efp` 100 against a hex of power 50, the ranges are 0 to 200
        // and 0 to 50; a tie keeps the hex.
        const int a = rnd_capped(efp * 2 + 1);
        const int b = rnd_capped(buff.power + 1);
        if (a > b)
        {
            // `k` stays put after a deletion, so the same slot is looked at again in case another
            // buff now occupies it.
            buff_delete(target, slot);
            ++lifted;
        }
        else
        {
            ++k;
        }
    }
    buff_add(target, data::InstanceId{"core.holy_veil"}, efp, efp / 30 + 5, &e.caster);
    animeload(11, target);
    return true;
}

// Rolls for each cursed item the target holds. An unblessed effect reaches only items with a body
// part, while a blessed one covers the whole inventory and halves the rolls.
bool spell_uncurse(EffectContext& e)
{
    auto& target = e.target;
    const bool seen = se_seen(target);
    if (efstatus == 0 && seen)
        se_say(i18n::s.get("core.magic.uncurse.apply", target));
    if (se_blessed() && seen)
        se_say(i18n::s.get("core.magic.uncurse.blessed", target));
    if (se_cursed())
    {
        if (seen)
            se_say(i18n::s.get("core.magic.common.cursed", target));
        magic_curse(e.caster, target);
        return true;
    }
    int uncursed = 0;
    int resisted = 0;
    auto& inventory = g_inv.for_chara(target);
    for (const auto& item : inventory)
    {
        if (static_cast<int>(item->curse_state) >= 0)
            continue;
        int roll = 0;
        // With `efp` 100 a cursed item succeeds in half the cases (rolls 1 to 200) and a doomed
        // one in a tenth (1 to 1000). A blessing turns a roll of 200 into 101, so `efp` 101 then
        // lifts every plain curse.
        if (item->curse_state == CurseState::cursed)
            roll = rnd(200) + 1;
        else if (item->curse_state == CurseState::doomed)
            roll = rnd(1000) + 1;
        if (se_blessed())
            roll = roll / 2 + 1;
        else if (roll == 0 || item->body_part == 0)
            continue;
        if (efp >= roll)
        {
            ++uncursed;
            // The state is cleared before stacking, so that the item is compared with others in
            // its new state.
            item->curse_state = CurseState::none;
            inv_stack(inventory, item, true);
        }
        else
        {
            ++resisted;
        }
    }
    if (uncursed > 0 && seen)
        se_say(i18n::s.get(se_blessed() ? "core.magic.uncurse.item" : "core.magic.uncurse.equipment", target));
    if (resisted > 0 && seen)
        se_say(i18n::s.get("core.magic.uncurse.resist"));
    // Resisted items count as an event: the animation plays even if no curse was lifted. The
    // no-effect message needs both counters at 0.
    if (uncursed == 0 && resisted == 0)
        se_nothing_happens();
    else
        animeload(10, target);
    // Equipped items may have changed state, so the target's derived values are worked out again.
    chara_refresh(target);
    return true;
}

bool spell_curse(EffectContext& e)
{
    magic_curse(e.caster, e.target);
    return true;
}

// ---- Restoration and mana ----

bool spell_restore(EffectContext& e)
{
    // The sequence of ids is also the sequence of random draws in the cursed case, so reordering
    // the entries changes which attribute receives which draw.
    static constexpr int body[] = {10, 11, 12, 17, 18};
    static constexpr int mind[] = {14, 13, 16, 15, 19};
    auto& target = e.target;
    const bool is_body = e.efid == 439;
    if (se_seen(target))
    {
        if (se_cursed())
        {
            snd("core.curse3");
            se_say(i18n::s.get(is_body ? "core.magic.restore.body.cursed" : "core.magic.restore.mind.cursed", target));
        }
        else
        {
            se_say(i18n::s.get(is_body ? "core.magic.restore.body.apply" : "core.magic.restore.mind.apply", target));
            animeload(10, target);
        }
        if (se_blessed())
        {
            se_say(i18n::s.get(
                is_body ? "core.magic.restore.body.blessed" : "core.magic.restore.mind.blessed", target));
            animeload(10, target);
        }
    }
    // Runs whether or not the target is seen; visibility governs just the messages, sounds and
    // animations above.
    for (const int id : is_body ? body : mind)
    {
        auto& adjustment = target.attr_adjs.at(static_cast<std::size_t>(id - 10));
        const int base = target.skills.base_level(id);
        // A cursed effect lowers targets of quality 3 or less. Higher qualities fall through to
        // the repair below and lose their negative adjustments instead.
        if (se_cursed() && static_cast<int>(target.quality) <= 3)
        {
            // For a base of 50 the loss is 0 to 9 plus 0 to 4, so at most 13. Storing the first
            // draw fixes the order of the two random calls, which a single expression would leave
            // open.
            const int first = rnd(base) / 5;
            adjustment = adjustment - first - rnd(5);
            continue;
        }
        if (adjustment < 0)
            adjustment = 0;
        // The bonus replaces the adjustment rather than adding to it, so repeated use does not
        // build up: a base of 50 gives 50 / 10 + 5 = 10 each time.
        if (se_blessed())
            adjustment = base / 10 + 5;
    }
    chara_refresh(target);
    return true;
}

bool spell_mana(EffectContext& e)
{
    auto& target = e.target;
    // Id 621 takes its amount from power alone: `efp` 100 restores 50 to 100. The other id uses
    // the dice set by the caller.
    if (e.efid == 621)
        heal_mp(target, rnd_capped(efp / 2 + 1) + efp / 2);
    else
        heal_mp(target, roll(dice1, dice2, bonus));
    if (se_seen(target))
    {
        se_say(i18n::s.get(e.efid == 621 ? "core.magic.harvest_mana" : "core.magic.absorb_magic", target));
        se_bright_aura(target.position);
    }
    return true;
}

// ---- Knowledge and detection ----

bool spell_identify(EffectContext& e)
{
    if (!e.caster.is_player())
    {
        se_nothing_happens();
        return true;
    }
    // The menu reads its purpose from these globals, so they are set before it opens. The returned
    // choice is not needed here, as identifying is the menu's own operation.
    invsubroutine = 1;
    invctrl(0) = static_cast<int>(InventoryOperation::identify);
    se_choose_item();
    return true;
}

// Reads out the stored artifact lines and then empties the list, so a second use reports no
// artifacts until new lines have been stored. A cursed effect empties it unread.
bool spell_oracle(EffectContext& e)
{
    if (!e.target.is_player_or_ally())
    {
        // Prints the message directly instead of through `se_nothing_happens`, so `obvious` keeps
        // its value here.
        se_say(i18n::s.get("core.common.nothing_happens"));
        return true;
    }
    if (se_cursed())
    {
        artifactlocation.clear();
        se_say(i18n::s.get("core.magic.oracle.cursed"));
        return true;
    }
    if (artifactlocation.empty())
    {
        se_say(i18n::s.get("core.magic.oracle.no_artifacts"));
        return true;
    }
    for (const auto& line : artifactlocation)
        se_say(cnven(line));
    artifactlocation.clear();
    return true;
}

// Reveals map cells by copying the real chip into the remembered one. Mapping (id 429) considers
// every cell once; sensing makes two sweeps, giving far cells a second chance, but limits itself
// to cells with a feature or remembered items.
bool spell_sense(EffectContext& e)
{
    auto& target = e.target;
    if (!target.is_player_or_ally())
    {
        se_nothing_happens();
        return true;
    }
    const bool mapping = e.efid == 429;
    const int sweeps = mapping ? 1 : 2;
    for (int sweep = 0; sweep < sweeps; ++sweep)
    {
        for (int y = 0; y < map_data.height; ++y)
        {
            for (int x = 0; x < map_data.width; ++x)
            {
                auto& cell = cell_data.at(x, y);
                // A cursed effect ignores distance and makes the target's side forget the whole
                // map: mapping resets the remembered terrain, sensing the remembered items.
                if (se_cursed())
                {
                    if (mapping)
                        cell.remembered_chip = tile_default(0);
                    else
                        cell.remembered_items = 0;
                    continue;
                }
                const int d = se_distance(target.position.x - x, target.position.y - y);
                // Cells nearer than 7 need no roll. At distance 20 with `efp` 200, 0 to 200 must
                // beat 0 to 160. Both numbers are drawn even when a blessing already settles the
                // result.
                bool revealed = d < 7;
                if (!revealed)
                {
                    const int a = rnd_capped(efp + 1);
                    const int b = rnd(d * 8 + 1);
                    revealed = se_blessed() || a > b;
                }
                if (revealed && (mapping || cell.feat_word != 0 || cell.remembered_items != 0))
                    cell.remembered_chip = cell.chip;
            }
        }
    }
    if (se_cursed())
        se_say(i18n::s.get("core.magic.sense.cursed"));
    else
        se_say(i18n::s.get(mapping ? "core.magic.sense.magic_mapping" : "core.magic.sense.sense_object", target));
    animeload(10, target);
    // The remembered chips have changed by now, so the minimap and the screen are redrawn from the
    // new state.
    update_minimap();
    update_screen();
    return true;
}

bool spell_mirror(EffectContext& e)
{
    se_say(i18n::s.get("core.magic.mirror"));
    animeload(10, e.target);
    screen_analyze_self();
    return true;
}

// ---- Terrain and map effects ----

bool spell_cloud(EffectContext& e)
{
    const int id = e.efid;
    const int radius = id == 436 || id == 437 ? 3 : 2;
    const char* key = id == 436 ? "core.magic.map_effect.web"
        : id == 437             ? "core.magic.map_effect.fog"
        : id == 455             ? "core.magic.map_effect.acid"
        : id == 456             ? "core.magic.map_effect.fire"
                                : "core.magic.map_effect.ether_mist";
    // With `efp` 300, id 634 gives 1 to 5 placements; the other ids with `efp` 100 give 2 to 4.
    const auto draw_count = [&] {
        return id == 634 ? rnd_capped(efp / 100 + 2) + 1 : rnd_capped(efp / 50 + 1) + 2;
    };
    int count = 0;
    // Id 436 draws its count before the message and the others after it; exactly one of the two
    // draws happens for each id.
    if (id == 436)
        count = draw_count();
    se_say(i18n::s.get(key));
    if (id != 436)
        count = draw_count();
    snd("core.web");

    const int owner = e.caster.index;
    // Retries are drawn one in two; the bound only guards against an
    // endless run of them.
    for (int i = 0, attempts = 0; i < count && attempts < 10000; ++attempts)
    {
        // The difference of two draws centres the offsets on the target: a radius of 3 gives -2 to
        // 2, with small offsets the likeliest.
        const int x = tlocx + rnd(radius) - rnd(radius);
        const int y = tlocy + rnd(radius) - rnd(radius);
        // The map test must stand first, because `&&` then keeps the chip lookup away from
        // positions outside the map.
        const bool usable = se_inside_map(x, y) && !se_chip_blocks(x, y);
        const int d = se_distance(tlocx - x, tlocy - y);
        if (d < radius && usable)
        {
            switch (id)
            {
            case 634: se_mef_add(x, y, 4, 20, rnd(4) + 2, efp, owner); break;
            case 455: se_mef_add(x, y, 3, 19, rnd(10) + 5, efp, owner); break;
            case 456:
                se_mef_add(x, y, 5, 24, rnd(10) + 5, efp, owner);
                // Items lying on the cell are exposed to the fire as well, with the caster passed
                // as its source.
                mapitem_fire(&e.caster, x, y);
                break;
            // Webs and the default kind are recorded under owner 0, while the others carry the
            // caster's index. The web also gets double power. For the default kind, `efp` 100
            // gives 8 to 26 turns.
            case 436: se_mef_add(x, y, 1, 11, -1, efp * 2, 0); break;
            default: se_mef_add(x, y, 2, 30, rnd_capped(efp / 25 + 15) + 8, efp, 0); break;
            }
            ++i;
        }
        else if (rnd(2) == 0)
        {
            // A blocked or outside cell uses up a placement half of the time, so a cast into a
            // cramped spot tends to leave fewer effects.
            ++i;
        }
    }
    return true;
}

// Places a wall (id 438) or a closed door at the target cell. With `homemapmode` at 1 it acts as
// an editing tool: it may overwrite blocking terrain and uses the selected `tile`.
bool spell_create_terrain(EffectContext& e)
{
    const bool wall = e.efid == 438;
    const bool editor = homemapmode == 1;
    x(0) = tlocx;
    y(0) = tlocy;
    const int cx = tlocx;
    const int cy = tlocy;
    // Position is settled before the cell is read, since an outside position has no cell to look
    // at.
    bool fails = !se_inside_map(cx, cy);
    if (!fails)
    {
        const auto& cell = cell_data.at(cx, cy);
        // Outside the editor a wall needs a cell that does not already block. A door may replace
        // blocking terrain unless its kind is 3.
        if (se_chip_blocks(cx, cy) && !editor && (wall || chip_data.for_cell(cx, cy).kind == 3))
            fails = true;
        // A character or an existing feature rules the cell out in both modes; building there
        // would enclose the one or overwrite the other.
        if (cell.chara_plus_one != 0 || cell.feat_word != 0)
            fails = true;
    }
    if (fails)
    {
        if (editor)
            obvious = 0;
        else
            se_nothing_happens();
        return true;
    }
    auto& cell = cell_data.at(cx, cy);
    if (wall)
    {
        int chip = 0;
        if (editor)
        {
            chip = tile(0);
        }
        else
        {
            se_say(i18n::s.get("core.magic.create.wall"));
            chip = tile_wall(0);
        }
        // The sound is tied to a real change, so painting the same tile again stays silent.
        if (cell.chip != chip)
            snd("core.offer1");
        cell.chip = chip;
        // The remembered chip is set along with the real one, so the wall shows without the cell
        // having to be seen again.
        cell.remembered_chip = chip;
        return true;
    }
    snd("core.offer1");
    if (chip_data.for_cell(cx, cy).kind == 6)
    {
        se_say(i18n::s.get("core.magic.create.door.resist"));
        return true;
    }
    se_say(i18n::s.get("core.magic.create.door.apply"));
    // The last but one argument grows with power: `efp` 200 gives 0 to 20.
    cell_featset(cx, cy, tile_doorclosed, 21, rnd_capped(efp / 10 + 1), 0);
    // A door set into blocking terrain needs passable ground beneath it, so that cell becomes a
    // tunnel tile.
    if (se_chip_blocks(cx, cy))
        cell.chip = tile_tunnel(0);
    return true;
}

// Goes over the whole map once, without a target or range: about a third of the cells change
// terrain, one in 40 catches fire, and every occupant is hit, the caster included.
bool spell_meteor(EffectContext& e)
{
    se_say(ColorIndex::blue, i18n::s.get("core.magic.meteor"));
    MeteorAnimation{}.play();
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            if (rnd(3) == 0)
                cell_data.at(x, y).chip = 12 + rnd(2);
            if (rnd(40) == 0)
                se_mef_add(x, y, 5, 24, rnd(4) + 3, 50, 0);
            // `chara_plus_one` holds the character index plus one, so 0 marks an empty cell and
            // becomes -1 here.
            const int slot = cell_data.at(x, y).chara_plus_one - 1;
            if (slot >= 0)
            {
                // With `efp` 100 and a level of 20 in skill 16, each victim takes 100 * 20 / 10 =
                // 200.
                dmg = efp * e.caster.skills.level(16) / 10;
                damage_hp(cdata[slot], dmg, e.caster.index, 50, 1000);
            }
        }
    }
    return true;
}

bool spell_gravity(EffectContext& e)
{
    for (auto& c : cdata)
    {
        // The mine immunity flag also protects against gravity. There is no test of sides, so the
        // caster's friends within 4 cells are affected too.
        if (c.index == e.caster.index || !se_alive(c) || c.flag(CharaFlag::is_immune_to_mine))
            continue;
        if (se_distance(c.position, e.caster.position) > 4)
            continue;
        if (se_seen(c))
            se_say(i18n::s.get("core.magic.gravity", c));
        // Adds 100 to 199 to what the character already carries, so repeated casts build up.
        c.gravity += rnd(100) + 100;
    }
    return true;
}

// Does nothing, without a message, on maps of type 1 or where the cell already holds a feature,
// which the mine would overwrite. The caster's index is stored with the mine.
bool spell_drop_mine(EffectContext& e)
{
    auto& caster = e.caster;
    if (map_data.type == 1)
        return true;
    if (cell_data.at(caster.position.x, caster.position.y).feat_word != 0)
        return true;
    cell_featset(caster.position.x, caster.position.y, 0, 14, 7, caster.index);
    if (se_seen(caster))
        se_say(i18n::s.get("core.magic.drop_mine", caster));
    return true;
}

// ---- Return, pocket, wishes, harvest and charges ----

bool spell_return(EffectContext& e)
{
    if (!e.target.is_player())
    {
        se_nothing_happens();
        return true;
    }
    // A running countdown turns the effect into its own cancellation, so using it twice calls the
    // return off.
    if (game_data.return_countdown != 0)
    {
        se_say(i18n::s.get("core.magic.return.cancel"));
        game_data.return_countdown = 0;
        return true;
    }
    try_to_return();
    // In one cursed case out of three the destination is replaced. This follows `try_to_return`,
    // so these values win over a destination set there.
    if (se_cursed() && rnd(3) == 0)
    {
        game_data.destination_map = 41;
        game_data.destination_dungeon_level = 1;
    }
    return true;
}

bool spell_wish(EffectContext& e)
{
    what_do_you_wish_for(e.caster, std::nullopt);
    screenupdate = -1;
    update_screen();
    return true;
}

namespace
{

constexpr const char* pocket_file = "shop8.s2";

} // namespace

// Opens a stored temporary inventory, lets the player move items through the menu and puts it away
// again. Opening and closing must use the same file name, and the menu has to run between them, or
// its changes would miss the stored contents.
bool spell_pocket(EffectContext&)
{
    snd("core.teleport1");
    se_say(i18n::s.get("core.magic.four_dimensional_pocket"));
    inv_open_tmp_inv(pocket_file);
    shoptrade = 0;
    menucycle = 1;
    invsubroutine = 1;
    invctrl(0) = static_cast<int>(InventoryOperation::take);
    invctrl(1) = 5;
    // The menu finds the capacity here. It goes back to 0 afterwards so that the limit does not
    // carry over to the next container.
    invcontainer(0) = four_dimensional_pocket_capacity(efp);
    mode = 6;
    se_choose_item();
    invcontainer(0) = 0;
    inv_close_tmp_inv(pocket_file);
    mode = 0;
    return true;
}

bool spell_harvest(EffectContext& e)
{
    const int wait = g_config.anime_wait;
    animeload(10, e.target);
    // With `efp` 200 this makes 4 to 8 items; the cap of 15 holds however strong the effect is.
    const int count = std::min(rnd_capped(efp / 50 + 1) + 4, 15);
    std::string collected;
    for (int n = 0; n < count; ++n)
    {
        snd("core.pray1");
        flt(calcobjlv(efp / 10), calcfixlv(Quality::good));
        // All four draws are made on every pass, whatever they give. The rarest hit wins: id 290
        // at 1 in 2000, then 622 at 1 in 80, then 55 at 1 in 30, else 54. With `efp` 200, id 54
        // comes in amounts of 400 to 599 and the others singly.
        const int a = rnd_capped(efp);
        const bool b = rnd(30) == 0;
        const bool c = rnd(80) == 0;
        const bool d = rnd(2000) == 0;
        const int id = d ? 290 : c ? 622 : b ? 55 : 54;
        const int number = b || c || d ? 1 : a + 400;
        // Set again before each creation, so every pass asks for a separate item instead of a
        // merged stack.
        nostack = 1;
        const auto item = itemcreate_map_inv(id, e.caster.position, number);
        if (!item)
            continue;
        const auto text = i18n::s.get("core.magic.wizards_harvest", item.unwrap());
        // Without an animation wait the texts are gathered and shown as one message after the
        // loop; otherwise each is shown at once and followed by a pause and redraw.
        if (wait == 0)
        {
            collected += text;
        }
        else
        {
            se_say(text);
            quarn::await(wait * 4);
            quarn::redraw();
        }
    }
    if (wait == 0 && !collected.empty())
        se_say(collected);
    return true;
}

// Destroys a chosen item for its charges and adds them to `charge_power`, the store from which
// `recharge_effect` takes 10 points per casting of the recharge spell.
bool spell_draw_charge(EffectContext& e)
{
    if (!e.caster.is_player())
    {
        se_nothing_happens();
        return true;
    }
    invsubroutine = 1;
    invctrl(0) = static_cast<int>(InventoryOperation::select_for_effect);
    invctrl(1) = 5;
    const auto chosen = se_choose_item();
    if (!chosen)
        return true;
    const auto& item = *chosen;
    item_db_get_charge_level(item, static_cast<int>(item->id));
    const int level = ichargelevel;
    // The fewer charges an item can hold, the more each is worth: 100 at level 1, 25 at level 2, 5
    // at levels 3 and 4, 3 at levels 5 and 6, and 1 above. Four charges at level 3 yield 20
    // points.
    const int per_charge = level == 2 ? 25 : level == 1 ? 100 : level < 5 ? 5 : level <= 6 ? 3 : 1;
    animeload(8, e.caster);
    p(0) = per_charge * item->count;
    game_data.charge_power += p(0);
    // The message names the item, so it has to come before the removal.
    se_say(i18n::s.get("core.magic.draw_charge", item, p(0), game_data.charge_power));
    item->remove();
    refresh_burden_state();
    return true;
}

// ---- Domination, change, mutation and resurrection ----

bool spell_dominate(EffectContext& e)
{
    auto& caster = e.caster;
    auto& target = e.target;
    if (!caster.is_player() || target.is_player() || target.relationship == 10)
    {
        se_nothing_happens();
        return true;
    }
    if (map_prevents_domination())
    {
        obvious = 0;
        se_say(i18n::s.get("core.magic.domination.does_not_work_in_area"));
        return true;
    }
    // `f` holds the outcome: 1 charmed, 0 resisted, -1 for a target that cannot be charmed at all.
    f = 1;
    if (itemfind(g_inv.for_chara(caster), ItemId{663}))
        efp = efp * 3 / 2;
    // With `efp` 300 the draw is 0 to 24, so a target of level 10 gives in 15 times out of 25 and
    // one of level 25 cannot be won. Holding item 663 raises `efp` to 450 and the draw to 0 to 34.
    if (rnd_capped(efp / 15 + 5) < target.level)
        f = 0;
    // Targets above quality 3, with a role, or ruling a dungeon are refused even after a good
    // roll.
    if (static_cast<int>(target.quality) <= 3 && target.role == 0 &&
        !target.flag(CharaFlag::is_lord_of_dungeon))
    {
        if (f == 1)
        {
            // The ally joins before `quest_check`, so quests are judged with the target already on
            // the player's side.
            new_ally_joins(target);
            quest_check();
        }
        else
        {
            se_say(i18n::s.get("core.magic.common.resists", target));
        }
        return true;
    }
    f = -1;
    se_say(i18n::s.get("core.magic.domination.cannot_be_charmed", target));
    return true;
}

bool spell_mutation(EffectContext& e)
{
    magic_mutation(e.caster, e.target, false);
    return true;
}

bool spell_change(EffectContext& e)
{
    magic_change_creature(e.caster, e.target);
    return true;
}

// Global characters and those above quality 3 are spared without a message. Quests are checked
// after the removal, so they see the character gone.
bool spell_vanish(EffectContext& e)
{
    auto& target = e.target;
    if (target.is_global() || static_cast<int>(target.quality) > 3)
        return true;
    se_say(i18n::s.get("core.magic.vanish", target));
    chara_vanquish(target);
    quest_check();
    return true;
}

bool spell_pregnancy(EffectContext& e)
{
    if (se_seen(e.target))
        se_say(i18n::s.get("core.magic.pregnant", e.caster, e.target));
    get_pregnant(e.target);
    return true;
}

// Lets one dead character be picked from a menu and tries to bring it back beside the caster. A
// cursed effect skips the menu and surrounds the player with 4 to 7 undead.
bool spell_resurrection(EffectContext& e)
{
    auto& caster = e.caster;
    auto& player = cdata.player();
    if (map_data.type == 1)
    {
        se_nothing_happens();
        return true;
    }
    if (se_cursed())
    {
        se_say(i18n::s.get("core.magic.resurrection.cursed"));
        const int count = 4 + rnd(4);
        for (int n = 0; n < count; ++n)
        {
            flt(calcobjlv(player.level), calcfixlv(Quality::good));
            // The name filter follows `flt` in each pass, so it applies on top of the level and
            // quality chosen there.
            fltn("undead");
            chara_create(-1, 0, player.position.x, player.position.y);
        }
        obvious = 0;
        return true;
    }
    const int slot = show_hire_menu(2);
    if (slot == -1)
    {
        se_nothing_happens();
        return true;
    }
    // The comparison includes equality, so `bonus` 50 succeeds in 51 of 100 cases and `bonus` 0
    // still in one.
    if (rnd(100) <= bonus)
    {
        auto& revived = cdata[slot];
        do_chara_revival(revived);
        // `chara_place` takes its starting point from these two globals, so they must be set
        // before the call.
        cxinit = caster.position.x;
        cyinit = caster.position.y;
        chara_place(revived);
        revived.current_map = 0;
        se_say(ColorIndex::orange, i18n::s.get("core.magic.resurrection.apply", cnven(revived.basename), revived));
        se_say(i18n::s.get("core.magic.resurrection.dialog"));
        se_miracle(0, revived);
        snd("core.pray2");
        revived.emotion_icon = 317;
        if (caster.is_player())
        {
            chara_modify_impression(revived, 15);
            // Karma is granted for characters in slot 16 or higher; reviving one from a lower slot
            // improves the impression alone.
            if (slot >= 16)
                modify_karma(player, 2);
        }
        return true;
    }
    if (se_seen(caster))
        se_say(i18n::s.get("core.magic.resurrection.fail", caster));
    return true;
}

// ---- Monster special actions ----

bool spell_swarm(EffectContext& e)
{
    auto& caster = e.caster;
    se_say(ColorIndex::blue, i18n::s.get("core.magic.swarm"));
    const int reach = se_reach();
    for (auto& c : cdata)
    {
        // The caster is tested again on every pass, because an earlier exchange of blows may have
        // killed it; the rest of the swarm then lapses.
        if (!se_alive(caster) || c.index == caster.index || !se_alive(c) || belong_to_same_team(caster, c))
            continue;
        if (se_distance(caster.position, c.position) > reach || !fov_los(caster.position, c.position))
            continue;
        SwarmAnimation{c.position}.play();
        try_to_melee_attack(caster, c);
    }
    return true;
}

bool spell_eye_of_ether(EffectContext& e)
{
    if (!e.target.is_player())
        return true;
    se_say(ColorIndex::purple, i18n::s.get("core.magic.eye_of_ether", e.caster));
    modify_ether_disease_stage(100);
    return true;
}

bool spell_insanity(EffectContext& e)
{
    se_say(ColorIndex::purple, i18n::s.get("core.magic.insanity", e.caster, e.target));
    // The dice set an upper limit, not the damage itself: a roll of 20 leads to 0 to 20.
    damage_insanity(e.target, rnd_capped(roll(dice1, dice2, bonus) + 1));
    return true;
}

bool spell_dimming(EffectContext& e)
{
    auto& target = e.target;
    if (se_seen(target))
    {
        if (e.efid == 648)
        {
            se_say(i18n::s.get("core.magic.insult.apply", e.caster, target));
            se_say(ColorIndex::cyan,
                   i18n::s.get(e.caster.sex != 0 ? "core.magic.insult.woman" : "core.magic.insult.man"));
        }
        else
        {
            se_say(i18n::s.get("core.magic.gaze", e.caster, target));
        }
    }
    // Applies whether or not the scene was visible; the branches above affect messages alone.
    status_ailment_damage(target, StatusAilment::dimmed, 200);
    return true;
}

bool spell_scavenge(EffectContext& e)
{
    auto& caster = e.caster;
    auto& target = e.target;
    const bool seen = se_seen(target);
    if (seen)
        se_say(i18n::s.get("core.magic.scavenge.apply", caster, target));
    auto& inventory = g_inv.for_chara(target);
    // Item 618 is preferred wherever it lies in the inventory. Failing that, the first item of
    // category 57000 that is not precious is taken.
    OptionalItemRef food = itemfind(inventory, ItemId{618});
    if (!food)
    {
        for (const auto& item : inventory)
        {
            const auto* kind = the_item_db[static_cast<int>(item->id)];
            if (!item->has_flag(ItemFlag::is_precious) && kind && kind->category == 57000)
            {
                food = item;
                break;
            }
        }
    }
    if (!food)
        return true;
    const auto item = food.unwrap();
    // Food with this flag is turned down: the item stays with its holder and the caster is not
    // healed.
    if (item->has_flag(ItemFlag::is_aphrodisiac))
    {
        if (seen)
            se_say(i18n::s.get("core.magic.scavenge.rotten", caster, item));
        return true;
    }
    rowact_item(item);
    if (seen)
    {
        snd("core.eat1");
        // The message is built before `activity_eating_finish`, while the item is still as it was
        // found.
        se_say(i18n::s.get("core.magic.scavenge.eats", caster, item));
    }
    heal_hp(caster, caster.max_hp / 3);
    activity_eating_finish(caster, item);
    refresh_burden_state();
    return true;
}

bool spell_mana_gaze(EffectContext& e)
{
    if (se_seen(e.target))
        se_say(i18n::s.get("core.magic.gaze", e.caster, e.target));
    damage_mp(e.target, rnd(20) + 1);
    return true;
}

bool spell_cheer(EffectContext& e)
{
    auto& caster = e.caster;
    if (se_seen(caster))
        se_say(i18n::s.get("core.magic.cheer.apply", caster));
    const int reach = se_reach();
    const int s = caster.skills.level(17);
    for (auto& c : cdata)
    {
        if (c.index == caster.index || !se_alive(c))
            continue;
        // A caster from the player's party cheers just party members with its own relationship
        // value.
        if (caster.is_player_or_ally() && (!c.is_player_or_ally() || c.relationship != caster.relationship))
            continue;
        if (se_distance(caster.position, c.position) > reach || !fov_los(caster.position, c.position))
            continue;
        if (se_seen(c))
            se_say(ColorIndex::blue, i18n::s.get("core.magic.cheer.is_excited", c));
        // A level of 20 in skill 17 gives 20 * 5 + 50 = 150 for speed and 200 for hero;
        // contingency has the same strength at every level.
        buff_add(c, data::InstanceId{"core.speed"}, s * 5 + 50, 15, &caster);
        buff_add(c, data::InstanceId{"core.hero"}, s * 5 + 100, 60, &caster);
        buff_add(c, data::InstanceId{"core.contingency"}, 1500, 30, &caster);
    }
    return true;
}

// Strikes every living character but the caster, with no regard for side, distance or sight. The
// loop ends its work early if the caster itself dies on the way.
bool spell_mewmewmew(EffectContext& e)
{
    auto& caster = e.caster;
    se_say(ColorIndex::blue, i18n::s.get("core.magic.mewmewmew"));
    se_miracle(1, caster);
    for (auto& c : cdata)
    {
        if (!se_alive(caster) || c.index == caster.index || !se_alive(c))
            continue;
        damage_hp(c, 9999999, caster.index, 0, 0);
    }
    return true;
}

bool spell_vorpal(EffectContext& e)
{
    auto& target = e.target;
    // The blow needs a target at an eighth of its maximum or less: with 80 maximum hit points, 10
    // qualifies and 11 does not. The damage equals the full maximum.
    if (target.hp > target.max_hp / 8)
        return true;
    if (se_seen(target))
    {
        snd("core.atksword");
        se_say(ColorIndex::red, i18n::s.get("core.magic.vorpal.sound"));
        if (target.is_player_or_ally())
        {
            se_say(i18n::s.get("core.magic.vorpal.ally", e.caster, target));
        }
        else
        {
            // These two globals are set before the damage is dealt, so the message that follows
            // the hit can continue the sentence printed here.
            game_data.damage_message_mode = 2;
            txt3rd = 1;
            se_say(i18n::s.get("core.magic.vorpal.other", e.caster, target));
        }
    }
    damage_hp(target, target.max_hp, e.caster.index, 658, 0);
    return true;
}



int four_dimensional_pocket_capacity(int power)
{
    // Power 500 gives 60 and power 2900 reaches the limit of 300; zero or negative power still
    // gives 10.
    return std::clamp(power / 10 + 10, 10, 300);
}

} // namespace quarn
