// The data-driven spells, one routine per kind of ability record.

#include "game/magic/general_magic.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/buff_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/screen/animation.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/element.hpp"
#include "game/combat/pools.hpp"
#include "game/command/command.hpp"
#include "game/command/spell_cast.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/food.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/magic.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Carries out the spell whose id is in the global efid, by the kind its ability record names.
// proc_general_magic scales the power efp by the curse state efstatus, sends buffs and hexes off
// at once, has gm_fill_damage set the dice and element, and then switches to the routine of the
// kind. These routines share globals such as efp, ele, elep, dice1, dice2 and bonus instead of
// taking them as parameters, so that preparation has to come first. Bolts, balls and breaths start
// from the cell tlocx, tlocy and find their victims through gm_chara_on, while arrows, touches and
// heals act on the target passed in.
bool gm_seen(const Character& c)
{
    return is_in_fov(c);
}

void gm_say(const std::string& text)
{
    seams::print_message(text);
}

void gm_say(ColorIndex color, const std::string& text)
{
    seams::print_message(text, color);
}

// The length is cut to a whole number, which widens every circle a little: the offset (2, 2) is
// 2.83 long and counts as 2, while (3, 3) is 4.24 long and counts as 4.
int gm_truncated_distance(int cx, int cy)
{
    return static_cast<int>(std::sqrt(static_cast<double>(cx * cx + cy * cy)));
}

// The character standing on a cell of the map, or none.
Character* gm_chara_on(int x, int y)
{
    if (x < 0 || y < 0 || x >= map_data.width || y >= map_data.height)
        return nullptr;
    // A cell stores the slot plus one, so 0 stands for an empty cell and becomes -1 here, while
    // slot 0 is stored as 1.
    const int slot = cell_data.at(x, y).chara_plus_one - 1;
    return slot >= 0 ? &cdata[slot] : nullptr;
}

// A mount of 0 means nobody is ridden; without the first test the character in slot 0 would pass
// for a mount then.
bool gm_is_players_mount(const Character& c)
{
    return game_data.mount != 0 && c.index == game_data.mount;
}

// The victim's message of a damaging kind: ".other" words the damage as a
// spell's, ".ally" for the player and the allies.
void gm_victim_message(const char* other_key, const char* ally_key, const Character& victim)
{
    if (!gm_seen(victim))
        return;
    if (victim.index >= 16)
    {
        // Indices below 16 are the player and the allies, so only a stranger's message switches
        // these two globals. An unseen victim leaves them untouched, since the function has
        // returned by then.
        game_data.damage_message_mode = 2;
        txt3rd = 1;
        gm_say(i18n::s.get(other_key, victim));
    }
    else
    {
        gm_say(i18n::s.get(ally_key, victim));
    }
}

// Elements 50 and 51 also act on what lies on the cell; with another element nothing happens. Only
// the fire is told who caused it.
void gm_burn_or_freeze(Character& caster, int x, int y)
{
    if (ele == 50)
        mapitem_fire(&caster, x, y);
    else if (ele == 51)
        mapitem_cold(x, y);
}

// Turns the formula's result for efid and efp into the global dice. When the formula yields
// nothing, all five globals keep the values they had.
void gm_fill_damage(const Character& caster)
{
    if (const auto roll = calc_skill_damage(caster, efid, efp))
    {
        dice1 = roll->dice_count;
        dice2 = roll->dice_faces;
        bonus = roll->bonus;
        ele = roll->element;
        elep = roll->element_power;
    }
}


// ---- Buffs and hexes ----

void gm_buff(Character& caster, Character& target_in, int buff_legacy_id)
{
    const auto& buff = the_buff_db.ensure(buff_legacy_id);
    // A pointer, because the buff may be passed on to the mount below; the animation still plays
    // on the character first aimed at.
    Character* target = &target_in;
    if (buff.type == BuffType::buff)
        animeload(11, *target);
    else if (buff.type == BuffType::hex)
        BrightAuraAnimation{target->position, 0}.play();

    // These two buffs go to the mount when the riding player casts them on themselves, and also
    // whenever the mount is the caster.
    if ((efid == 446 || efid == 625) && game_data.mount != 0 &&
        ((caster.is_player() && target->is_player()) || gm_is_players_mount(caster)))
    {
        target = &cdata[game_data.mount];
    }
    buff_add(*target, buff.id, efp, buff_calc_duration(buff.id, efp), &caster);

    // A blessed cast also makes the target one to three years younger by moving the birth year
    // later.
    if (efid == 447 && efstatus == 1)
    {
        target->birth_year += rnd(3) + 1;
        const int year = game_data.date.year;
        // Keeps the target at least 12 years old. In the year 517 a birth year of 504 moved by 3
        // gives 507, which is too late, so it becomes 505.
        if (target->birth_year + 12 > year)
            target->birth_year = year - 12;
        if (gm_seen(*target))
            gm_say(ColorIndex::green, i18n::s.get("core.magic.slow", *target));
    }
    // The cursed counterpart adds one to three years of age, and here no limit applies.
    if (efid == 446 && efstatus < 0)
    {
        target->birth_year -= rnd(3) + 1;
        if (gm_seen(*target))
            gm_say(ColorIndex::purple, i18n::s.get("core.magic.speed", *target));
    }
    if (efid == 458 && target->is_player())
        incognitobegin();
}

// ---- Bolts, arrows and balls ----

void gm_bolt(Character& caster, int reach)
{
    // Without a route to the target cell the spell ends before its animation and harms nobody.
    if (get_route(caster.position.x, caster.position.y, tlocx, tlocy) == 0)
        return;
    BoltAnimation{caster.position, {tlocx, tlocy}, ele, reach}.play();
    int cx = caster.position.x;
    int cy = caster.position.y;
    for (int step = 0; step < 20; ++step)
    {
        // The route step moves cx and cy, which nothing else in this loop changes. A result of -1
        // passes over the step, and 0 ends the bolt.
        const int reached = route_info(cx, cy, step);
        if (reached == -1)
            continue;
        if (reached == 0)
            break;
        // Reach is measured in a straight line from the caster, not in steps. With reach 3 the
        // offset (3, 2) is still hit, as 3.6 is cut to 3, but (3, 3) counts as 4 and ends the
        // bolt.
        if (gm_truncated_distance(caster.position.x - cx, caster.position.y - cy) > reach)
            break;
        if (cx == caster.position.x && cy == caster.position.y)
            continue;
        // Comes before the search for a victim, so that fire and cold also work on cells where
        // nobody stands.
        gm_burn_or_freeze(caster, cx, cy);
        Character* victim = gm_chara_on(cx, cy);
        // The bolt passes over the caster, and a mount that casts spares its rider. It does not
        // stop at a victim, so one bolt can hit several in a row.
        if (!victim || victim->index == caster.index || (victim->is_player() && gm_is_players_mount(caster)))
            continue;
        // Rolled anew for each victim and before calc_magic_control, so a spared victim uses up
        // the same random draws as one that is hit.
        dmg = roll(dice1, dice2, bonus);
        if (calc_magic_control(caster, *victim))
            continue;
        gm_victim_message("core.magic.bolt.other", "core.magic.bolt.ally", *victim);
        damage_hp(*victim, dmg, caster.index, ele, elep);
    }
}

// Hits the given target directly: route, reach and calc_magic_control are not consulted here,
// unlike in gm_bolt.
void gm_arrow(Character& caster, Character& target)
{
    RangedAttackAnimation{caster.position, target.position, 0, 0, 0, 0}.play();
    dmg = roll(dice1, dice2, bonus);
    gm_victim_message("core.magic.arrow.other", "core.magic.arrow.ally", target);
    damage_hp(target, dmg, caster.index, ele, elep);
}

// The caster's side of a healing ball: the hostile ones for a hostile NPC,
// everybody else otherwise.
bool gm_on_healing_side(const Character& caster, const Character& c)
{
    // A relationship of 0 counts as not hostile. A caster at -3 therefore heals someone at -1 but
    // not someone at 0, and the player always takes the second rule.
    if (!caster.is_player() && caster.relationship < 0)
        return c.relationship < 0;
    return c.relationship >= 0;
}

void gm_heal_of_many(const Character& caster, Character& c)
{
    if (!gm_on_healing_side(caster, c))
        return;
    BrightAuraAnimation{c.position, 3}.play();
    // Only 404 and 637 lead here. The first restores health, the other lowers insanity by a tenth
    // of the power, 25 at power 250, and then clears the insane ailment.
    if (efid == 404)
    {
        if (gm_seen(c))
            gm_say(i18n::s.get("core.magic.healed.normal", c));
        heal_both_rider_and_mount(c);
    }
    else
    {
        gm_say(i18n::s.get("core.magic.rain_of_sanity", c));
        heal_insanity(c, efp / 10);
        status_ailment_heal(c, StatusAilment::insane, 9999);
    }
}

// Each pass of the outer loop is one blast. Only efid 644 puts anyone into the chain, so every
// other ball returns after its first pass. In an explosion, victims that explode themselves wait
// in the chain and become caster and centre of a later pass.
void gm_ball(Character& caster_in, int reach)
{
    Character* caster = &caster_in;
    if (efid == 644 && gm_seen(*caster))
        gm_say(i18n::s.get("core.magic.explosion.begins", *caster));
    std::vector<int> chain;
    // Every chained blast needs a new exploding character, so the chain
    // ends at the latest when every slot has exploded once.
    for (int blast = 0; blast <= static_cast<int>(cdata.size()); ++blast)
    {
        caster->set_flag(CharaFlag::will_explode_soon, false);
        // Explosions reach 2 cells whatever the record says, for the first blast and for the
        // chained ones.
        range_ = efid == 644 ? 2 : reach;
        // Copied, since tlocx and tlocy are overwritten with the next centre at the end of the
        // pass.
        const Position centre{tlocx, tlocy};
        if (efid != 404 && efid != 637)
        {
            BallAnimation{centre, range_, 0, ele}.play();
        }
        for (int cy = centre.y - range_; cy <= centre.y + range_; ++cy)
        {
            for (int cx = centre.x - range_; cx <= centre.x + range_; ++cx)
            {
                if (cx < 0 || cy < 0 || cx >= map_data.width || cy >= map_data.height)
                    continue;
                const int d = gm_truncated_distance(cx - centre.x, cy - centre.y);
                // The loops walk a square and this test rounds it off. At range 2 the corner (2,
                // 2) still counts as 2, so the whole square is in; at range 3 the corner (3, 3)
                // counts as 4 and drops out. Cells without a line of sight to the centre are
                // shielded.
                if (d > range_ || !fov_los(centre, {cx, cy}))
                    continue;
                Character* victim = gm_chara_on(cx, cy);
                if (!victim)
                    continue;
                // Handled before the caster is excluded, so a healing ball can also reach its own
                // caster.
                if (efid == 404 || efid == 637)
                {
                    gm_heal_of_many(*caster, *victim);
                    continue;
                }
                // Skips the whole cell, so neither the caster nor the rider of a casting mount is
                // hit, and nothing on their cell burns or freezes.
                if ((cx == caster->position.x && cy == caster->position.y) ||
                    (victim->is_player() && gm_is_players_mount(*caster)))
                    continue;
                gm_burn_or_freeze(*caster, cx, cy);
                if (victim->index == caster->index)
                    continue;
                // Damage falls with distance from the centre. A roll of 60 gives 80 at distance 0,
                // 60 at distance 1 and 48 at distance 2.
                dmg = roll(dice1, dice2, bonus) * 100 / (75 + 25 * d);
                if (calc_magic_control(*caster, *victim))
                    continue;
                if (efid == 644)
                    gm_victim_message("core.magic.explosion.other", "core.magic.explosion.ally", *victim);
                else
                    gm_victim_message("core.magic.ball.other", "core.magic.ball.ally", *victim);
                // A victim that will explode takes no damage now. It stays alive until its own
                // turn, because a chained character that is not alive ends the spell.
                if (efid == 644 && victim->flag(CharaFlag::explodes))
                {
                    chain.push_back(victim->index);
                    continue;
                }
                damage_hp(*victim, dmg, caster->index, ele, elep);
            }
        }
        // The exploding character dies by its own blast, after the cells are done, since the loop
        // still needs its position and index. The source is given as -16, not as a character's
        // index.
        if (efid == 644)
            damage_hp(*caster, 99999, -16, 0, 0);
        if (chain.empty())
            return;
        // The one hit last explodes first.
        Character& next = cdata[chain.back()];
        chain.pop_back();
        if (next.state() != Character::State::alive)
            return;
        // The next character takes over as caster, its cell becomes the centre, and the dice are
        // worked out anew from its own abilities.
        caster = &next;
        tlocx = next.position.x;
        tlocy = next.position.y;
        gm_fill_damage(next);
        if (gm_seen(next))
            gm_say(i18n::s.get("core.magic.explosion.chain", next));
    }
}

// ---- Heals, teleports and touches ----

void gm_heal(Character& target)
{
    if (gm_seen(target))
    {
        const char* key = nullptr;
        // A healing spell with an id not listed here still heals, only without a message.
        switch (efid)
        {
        case 400: key = "core.magic.healed.slightly"; break;
        case 401:
        case 405: key = "core.magic.healed.normal"; break;
        case 402: key = "core.magic.healed.greatly"; break;
        case 403: key = "core.magic.healed.completely"; break;
        default: break;
        }
        if (key)
            gm_say(i18n::s.get(key, target));
    }
    heal_both_rider_and_mount(target);
    // A blessed heal also eases sickness by 5 to 9.
    if (efstatus == 1)
        status_ailment_heal(target, StatusAilment::sick, rnd(5) + 5);
    // The draw is made whatever the curse state is, so it always uses up one random number.
    if (rnd(3) == 0)
        get_sick_if_cursed(static_cast<CurseState>(efstatus), target);
    BrightAuraAnimation{target.position, 2}.play();
}

// Where a teleport tries its attempt `attempt`; x is drawn before y.
Position gm_teleport_cell(const Character& caster, const Character& target, const Character& moving, int attempt)
{
    switch (efid)
    {
    case 410:
    case 627:
    {
        Position at = moving.position;
        // Each axis moves 3 to 7 cells either way, and the range shrinks by one after every 70
        // attempts, down to 1 to 5 from attempt 140. The offset never reaches 0, so both
        // coordinates change.
        int offset = rnd(5) + 3 - attempt / 70;
        at.x += rnd(2) == 0 ? -offset : offset;
        offset = rnd(5) + 3 - attempt / 70;
        at.y += rnd(2) == 0 ? -offset : offset;
        return at;
    }
    case 619:
    case 620:
    {
        const Position& around = efid == 619 ? target.position : caster.position;
        // The search starts next to its centre and widens as attempts fail: offsets of at most 1
        // at attempt 0, at most 11 at attempt 80 and at most 25 at attempt 199.
        const int spread = attempt / 8 + 2;
        Position at = around;
        at.x += rnd(spread) - rnd(spread);
        at.y += rnd(spread) - rnd(spread);
        return at;
    }
    default:
    {
        Position at;
        // Leaves out the outermost row and column on each side: a width of 50 gives x from 1 to
        // 48.
        at.x = rnd(map_data.width - 2) + 1;
        at.y = rnd(map_data.height - 2) + 1;
        return at;
    }
    }
}

// The theft of the suspicious hand; false when it stops the teleport.
bool gm_suspicious_hand(Character& caster, Character& victim)
{
    // Here the ban on teleporting is looked up on the thief, and it stops the theft as well as the
    // move.
    if (enchantment_find(caster, 22))
    {
        if (gm_seen(victim))
            gm_say(i18n::s.get("core.magic.teleport.prevented"));
        return false;
    }
    // The loot is drawn from about a tenth of the victim's gold: 1000 gold gives a bound of 101.
    // The added 1 keeps the bound above zero for a victim without gold.
    int amount = rnd_capped(victim.gold / 10 + 1);
    const int guard = rnd_capped(victim.skills.level(13));
    const int skill = rnd_capped(caster.skills.level(12) * 4);
    // The thief's skill counts fourfold, and a tie goes to the thief. A failed theft only sets the
    // amount to 0; the thief still teleports away.
    if (skill < guard || victim.flag(CharaFlag::is_protected_from_thieves))
    {
        gm_say(i18n::s.get("core.magic.teleport.suspicious_hand.prevented", victim));
        amount = 0;
    }
    if (amount != 0)
    {
        snd("core.paygold1");
        victim.gold -= amount;
        gm_say(i18n::s.get("core.magic.teleport.suspicious_hand.succeeded", caster, victim, amount));
        earn_gold(caster, amount);
    }
    // A mount may steal, but it does not leave its rider.
    return !gm_is_players_mount(caster);
}

void gm_teleport(Character& caster, Character& target)
{
    // A ridden mount is not moved away from under its rider, whether it is the target or would
    // itself step to someone.
    if (game_data.mount != 0 && (target.index == game_data.mount || (efid == 619 && gm_is_players_mount(caster))))
        return;
    // The target moves by default. 408 and 619 move the caster instead, and below 409 takes
    // whoever stands on the chosen cell and 635 the caster.
    Character* moving = &target;
    if (efid == 408 || efid == 619)
        moving = &caster;
    if (efid == 409 || efid == 635)
    {
        Character* on_cell = gm_chara_on(tlocx, tlocy);
        if (!on_cell)
        {
            gm_say(i18n::s.get("core.common.nothing_happens"));
            obvious = 0;
            return;
        }
        moving = efid == 409 ? on_cell : &caster;
        // Tested before the theft, so no gold changes hands on a map that prevents teleports.
        if (map_prevents_teleport())
        {
            if (gm_seen(*moving))
                gm_say(i18n::s.get("core.magic.teleport.prevented"));
            return;
        }
        if (efid == 635 && !gm_suspicious_hand(caster, *on_cell))
            return;
    }
    else if (map_prevents_teleport())
    {
        if (gm_seen(*moving))
            gm_say(i18n::s.get("core.magic.teleport.prevented"));
        return;
    }
    // The step of 619 ignores this enchantment, and for 635 the thief was already checked in
    // gm_suspicious_hand.
    if (efid != 619 && efid != 635 && enchantment_find(*moving, 22))
    {
        if (gm_seen(*moving))
            gm_say(i18n::s.get("core.magic.teleport.prevented"));
        return;
    }
    if (gm_seen(*moving))
        snd_at("core.teleport1", moving->position);
    tx = moving->position.x;
    ty = moving->position.y;
    bool found = false;
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        moving->next_position = gm_teleport_cell(caster, target, *moving, attempt);
        // The check leaves its answer in the global cellaccess, so it has to be read before
        // anything else checks a cell.
        cell_check(moving->next_position.x, moving->next_position.y);
        if (cellaccess == 1)
        {
            found = true;
            break;
        }
    }
    // After 200 unsuitable cells the character stays where it is, without a message.
    if (!found)
        return;
    if (gm_seen(caster))
    {
        switch (efid)
        {
        // Told once the caster stands beside the one it steps to, so that
        // the player sees whom (see below).
        case 619: break;
        case 620: gm_say(i18n::s.get("core.magic.teleport.draw_shadow", *moving)); break;
        case 635: gm_say(i18n::s.get("core.magic.teleport.suspicious_hand.after")); break;
        default: gm_say(i18n::s.get("core.magic.teleport.disappears", *moving)); break;
        }
    }
    caster.activity.type = 0;
    caster.activity.turns = 0;
    caster.activity.item = nullptr;
    move_character(*moving);
    if (moving->is_player())
        update_screen();
    if (efid == 619 && gm_seen(caster))
        gm_say(i18n::s.get("core.magic.teleport.shadow_step", caster, target));
}

void gm_touch_message(const Character& caster, const Character& target)
{
    if (!gm_seen(caster))
        return;
    // A special attack has a wording of its own that replaces all the texts below, including those
    // of 601 and 660.
    if (caster.special_attack_type != 0)
    {
        const auto style = i18n::s.get_enum("core.ui.cast_style", caster.special_attack_type);
        if (caster.is_player())
            gm_say(i18n::s.get("core.magic.special_attack.self", caster, the_ability_db.get_text(efid, "name"), style));
        else
            gm_say(i18n::s.get("core.magic.special_attack.other", caster, style));
        return;
    }
    const bool other = target.index >= 16;
    if (efid == 601)
    {
        if (other)
            game_data.damage_message_mode = 2;
        gm_say(i18n::s.get(other ? "core.magic.sucks_blood.other" : "core.magic.sucks_blood.ally", caster, target));
        return;
    }
    if (efid == 660)
    {
        gm_say(i18n::s.get("core.magic.disassembly"));
        return;
    }
    // Selects the words for the caster's way of striking: columns 2 and 0 describe a hit on
    // others, column 1 one on the player or an ally.
    const auto t = static_cast<std::size_t>(caster.melee_attack_type);
    if (other)
    {
        game_data.damage_message_mode = 2;
        gm_say(i18n::s.get("core.magic.touch.other", caster, target, elename(ele), _melee(2, t), _melee(0, t)));
    }
    else
    {
        gm_say(i18n::s.get("core.magic.touch.ally", caster, target, elename(ele), _melee(1, t)));
    }
}

void gm_weaken(Character& target)
{
    const int k = rnd(10);
    // Targets of quality 4 or higher resist three times in four.
    bool resists = static_cast<int>(target.quality) >= 4 && rnd(4) != 0;
    // The enchantment 60010 + k guards just the attribute 10 + k, so a target can be protected
    // against one loss and open to another.
    if (!resists && enchantment_find(target, 60010 + k))
        resists = true;
    if (resists)
        return;
    auto& adjustment = target.attr_adjs[static_cast<std::size_t>(k)];
    // What is left after earlier losses counts, so repeated touches take less and less, and
    // nothing once it is down to 0. With 40 left and power 500 the loss is 40 * 500 / 2000 + 1 =
    // 11.
    const int n = adjustment + target.skills.base_level(10 + k);
    if (n > 0)
        adjustment -= n * efp / 2000 + 1;
    if (gm_seen(target))
        gm_say(ColorIndex::purple, i18n::s.get("core.magic.weaken", target));
    chara_refresh(target);
}

void gm_touch(Character& caster, Character& target)
{
    gm_touch_message(caster, target);
    if (efid == 660)
    {
        // Sets the health outright and skips damage_hp, so the target survives: a maximum of 120
        // leaves 11.
        target.hp = target.max_hp / 12 + 1;
        return;
    }
    damage_hp(target, roll(dice1, dice2, bonus), caster.index, ele, elep);
    switch (efid)
    {
    case 617: status_ailment_damage(target, StatusAilment::fear, elep); break;
    case 618: status_ailment_damage(target, StatusAilment::sleep, elep); break;
    case 614:
        target.nutrition -= 800;
        if (gm_seen(target))
            gm_say(ColorIndex::purple, i18n::s.get("core.magic.hunger", target));
        // Called after the nutrition has dropped, so that it works with the new value.
        get_hungry(target);
        break;
    case 613: gm_weaken(target); break;
    default: break;
    }
}

// ---- Summons, breaths and distant strikes ----

void gm_summon(Character& caster, Character& target, SummonCreate create)
{
    // A crowded map stops only the player's summons; other casters go on.
    if (caster.is_player() && game_data.crowd_density >= 88)
    {
        gm_say(i18n::s.get("core.common.nothing_happens"));
        obvious = 0;
        return;
    }
    int most = 3;
    // Squared as unsigned, because a very large power would overflow a signed int, which is
    // undefined behaviour.
    const auto square = static_cast<std::uint32_t>(efp) * static_cast<std::uint32_t>(efp) / 10000U;
    // From here on efp is the level of the summons, no longer the spell's power. Power 200 at
    // caster level 10 gives (8 + 10 + 4) / 2 = 11. The ids 639 to 642 replace it with a level
    // range of their own, 2 to 19 for the first.
    efp = std::max(1, (efp / 25 + caster.level + static_cast<int>(square)) / 2);
    switch (efid)
    {
    case 639: efp = 2 + rnd(18); break;
    case 640: efp = 5 + rnd(12); break;
    case 641: efp = 15 + rnd(8); break;
    case 642: efp = 15 + rnd(15); break;
    case 643: most = 10; break;
    default: break;
    }
    const int count = 1 + rnd(most < 2 ? 1 : most);
    const char* tag = nullptr;
    switch (efid)
    {
    case 425: tag = "wild"; break;
    case 639: tag = "cat"; break;
    case 640: tag = "yeek"; break;
    case 641: tag = "pawn"; break;
    case 642: tag = "fire"; break;
    default: break;
    }
    for (int i = 0; i < count; ++i)
    {
        // A summon of the caster's own kind is drawn again, a bounded
        // number of times.
        for (int draw = 0; draw < summon_redraw_limit; ++draw)
        {
            flt(calcobjlv(efp), static_cast<int>(Quality::good));
            if (tag)
                fltn(tag);
            // 643 asks for kind 176 outright, so its result is accepted even if the caster is of
            // the same kind; otherwise 0 is passed and the filter narrows the choice.
            const int kind = efid == 643 ? 176 : 0;
            Character* summoned = create(kind, target.position.x, target.position.y);
            // A failed creation gives up this one summon only; the outer loop goes on with the
            // next.
            if (!summoned || efid == 643 || summoned->legacy_id != caster.legacy_id)
                break;
            // The creature already exists when its kind is known, so it must be removed before
            // another draw. After the last draw it is removed too, and the spell brings one summon
            // fewer.
            chara_vanquish(*summoned);
        }
    }
    if (gm_seen(caster))
        gm_say(i18n::s.get("core.magic.summon"));
}

void gm_breath(Character& caster)
{
    if (get_route(caster.position.x, caster.position.y, tlocx, tlocy) == 0)
        return;
    const std::string name = ele == 0
        ? i18n::s.get("core.magic.breath.no_element")
        : i18n::s.get("core.magic.breath.named", the_ability_db.get_text(ele, "name"));
    if (gm_seen(caster))
        gm_say(i18n::s.get("core.magic.breath.bellows", caster, name));
    // Has to run before the loop, which reads the cells it gathers from breathlist and their
    // number from maxbreath.
    breath_list(caster.position);
    BreathAnimation{caster.position, {tlocx, tlocy}, ele}.play();
    for (int k = 0; k < maxbreath; ++k)
    {
        const int cx = breathlist(0, static_cast<std::size_t>(k));
        const int cy = breathlist(1, static_cast<std::size_t>(k));
        if (!fov_los(caster.position, {cx, cy}) || (cx == caster.position.x && cy == caster.position.y))
            continue;
        gm_burn_or_freeze(caster, cx, cy);
        Character* victim = gm_chara_on(cx, cy);
        // Breath makes no calc_magic_control check, so among those in its cells this loop spares
        // only the caster.
        if (!victim || victim->index == caster.index)
            continue;
        dmg = roll(dice1, dice2, bonus);
        gm_victim_message("core.magic.breath.other", "core.magic.breath.ally", *victim);
        damage_hp(*victim, dmg, caster.index, ele, elep);
    }
}

} // namespace



Character* create_summoned_character(int legacy_id, int x, int y)
{
    return chara_create(-1, legacy_id, x, y);
}

// Skips the preparation in proc_general_magic: efp is taken as it stands, without scaling for
// blessing or curse.
void cast_summon(Character& caster, Character& target, SummonCreate create)
{
    gm_summon(caster, target, create);
}

// Moves nobody, but each call uses up random numbers, and the cell it returns may be blocked;
// gm_teleport leaves that judgement to cell_check.
Position teleport_attempt_cell(const Character& caster, const Character& target, const Character& moving, int attempt)
{
    return gm_teleport_cell(caster, target, moving, attempt);
}

std::optional<bool> proc_general_magic(Character& caster, Character& target)
{
    const auto* ability = the_ability_db[efid];
    // An empty result tells the caller that the spell was not handled here, which differs from a
    // spell that ran without effect.
    if (!ability)
        return std::nullopt;
    const int type = ability->ability_type;

    // Preparation: the buff, the curse scaling and the damage dice.
    f = 0;
    bool hex_or_summon = type == 7;
    // Types from 1000 to 1999 carry the buff's number in their last three digits: 1005 means buff
    // 5.
    if (type >= 1000 && type < 2000)
    {
        f = 1;
        p(0) = type % 1000;
        if (const auto* buff = the_buff_db[type % 1000])
            hex_or_summon = buff->type == BuffType::hex;
    }
    // A blessing favours the user. Power 200 becomes 300 for a helpful spell and a flat 50 for a
    // hex or summon; a curse swaps the two results.
    if (efstatus == 1)
        efp = hex_or_summon ? 50 : efp * 150 / 100;
    else if (efstatus < 0)
        efp = hex_or_summon ? efp * 150 / 100 : 50;
    // Buffs and hexes leave here because they need no damage dice.
    if (f == 1)
    {
        gm_buff(caster, target, type % 1000);
        return true;
    }
    gm_fill_damage(caster);
    // Trait 165 gives the player a quarter more faces per die for elements 50 to 52, so 8 faces
    // become 10.
    if (caster.is_player() && trait(165) != 0 && ele >= 50 && ele <= 52)
        dice2 = dice2 * 125 / 100;
    // Each value falls to about four fifths: 10 becomes 9. The added 1 keeps a single die or face
    // from dropping to 0.
    if (rapidmagic != 0)
    {
        elep = elep * 4 / 5 + 1;
        dice1 = dice1 * 4 / 5 + 1;
        dice2 = dice2 * 4 / 5 + 1;
        bonus = bonus * 4 / 5 + 1;
    }

    // The thousands of the range are dropped and one cell is added: 2007 gives a reach of 8.
    const int reach = ability->range % 1000 + 1;
    switch (type)
    {
    case 1: gm_bolt(caster, reach); return true;
    case 2: gm_arrow(caster, target); return true;
    case 3: gm_ball(caster, reach); return true;
    case 4: gm_heal(target); return true;
    case 5: gm_teleport(caster, target); return true;
    case 6: gm_touch(caster, target); return true;
    case 7: gm_summon(caster, target, create_summoned_character); return true;
    case 8: gm_breath(caster); return true;
    case 10:
        RangedAttackAnimation{caster.position, target.position, 1, 0, 0, 0}.play();
        try_to_melee_attack(caster, target);
        return true;
    default: return std::nullopt;
    }
}

} // namespace quarn
