// Opening boxes and containers, picking locks, and walking into a closed
// door.

#include "app/random.hpp"
#include "config/wizard.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/item/inventory_menu.hpp"
#include "media/hsp_routines.hpp"
#include "game/command/map_commands.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/magic.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/mef/mef.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "game/town/shop_stock.hpp"
#include "game/net/net.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "saves/save_game.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

constexpr int lockpick = 636;
constexpr int skeleton_key = 637;
constexpr int skill_lock_picking = 158;
constexpr int casting_chest = 394;
constexpr int lucky_chest = 239;
constexpr int rich_chest = 240;
constexpr int treasure_chest = 241;
constexpr int cursed_purse = 283;
constexpr int stolen_purse = 284;
constexpr int silver_capsule = 415;
constexpr int golden_capsule = 416;
constexpr int coin_chest = 734;
constexpr int new_year_gift = 752;
constexpr int great_item = 559;
constexpr int small_medal = 622;
constexpr int gold_pieces = 54;
constexpr int weighed_container = 641;
constexpr int map_home = 7;
constexpr int shop_area_id = 102;

void open_say(const std::string& text)
{
    seams::print_message(text);
}

// The shackle of the festival town's lord, opened once a game: the freed
// lord goes for the one who chained it, and from then on it raids the town.
void release_shackle()
{
    if (game_data.current_map != 33 || game_data.current_dungeon_level != 1 || game_data.zorav_event_flag != 0)
        return;
    const int slot = game_data.zorav_event_chara;
    auto* jailer = chara_find(data::InstanceId{"core.movaro"});
    // The slot is range-checked before it indexes cdata, and the jailer may be absent, so both
    // tests must precede the state checks.
    if (slot > 0 && slot < CData::max_chara && cdata[slot].state() == Character::State::alive && jailer &&
        jailer->state() == Character::State::alive)
    {
        seams::print_message(i18n::s.get("core.action.open.shackle.dialog"), ColorIndex::cyan);
        cdata[slot].enemy_id = jailer->index;
        cdata[slot].hate = 1000;
    }
    // Set even when one of the two is dead or absent, so the shackle has its effect at most once.
    game_data.zorav_event_flag = 1;
    net_send_news("fire", "");
}

void open_update_screen()
{
    screenupdate = -1;
    update_screen();
}

void open_wait()
{
    await(g_config.anime_wait * 5);
}

bool open_all_keys()
{
    return debug_has_wizard_flag("core.wizard.can_unlock_all_keys");
}

bool open_yes_no()
{
    return yes_no() == 1;
}

} // namespace



// Drops count items on the player's cell, not into the box. The generator is seeded from param3,
// so the rolls depend on the box rather than on the moment it is opened. The closing randomize()
// ends that seeding; without it later rolls in the game would follow from the box too.
void fill_box(const ItemRef& box, int count)
{
    const int id = static_cast<int>(box->id);
    const auto at = cdata.player().position;
    randomize(box->param3);
    for (int k = 0; k < count; ++k)
    {
        // The first item is the best of the box: great, with the rest good. In a lucky chest the
        // rest are great and the first has a 1 in 3 chance of miracle.
        Quality quality = k == 0 ? Quality::great : Quality::good;
        if (id == lucky_chest)
            quality = k == 0 && rnd(3) == 0 ? Quality::miracle : Quality::great;
        int kind = 0;
        if (id == lucky_chest && rnd(60) == 0)
            kind = great_item;
        // The level and quality filter is set first, and the branches below then overwrite the
        // category globals, so the last branch that applies decides.
        flt(calcobjlv(box->param1), calcfixlv(quality));
        flttypemajor = choice(fsetchest.vector());
        const auto change_category = [] {
            if (rnd(3) == 0)
            {
                flttypemajor = 0;
                flttypeminor = 77001;
            }
            else
            {
                flttypeminor = 0;
                flttypemajor = 68000;
            }
        };
        // The first item keeps its category from fsetchest; each later one has a 2 in 3 chance of
        // being moved to another.
        if (k > 0 && rnd(3) != 0)
            change_category();
        if (id == silver_capsule || id == golden_capsule)
        {
            flttypeminor = 0;
            flttypemajor = choice(fsetwear.vector());
            // Replaces the quality given to flt above, so the capsule's own grade counts and not
            // that of the first item.
            fixlv = static_cast<int>(id == silver_capsule ? Quality::great : Quality::miracle);
            if (rnd(30) == 0)
                kind = great_item;
        }
        if (id == treasure_chest)
            change_category();
        int amount = 0;
        if (id == coin_chest)
        {
            // Ends the seeding by param3 early, so the coins are not fixed by the box. With a
            // value of 500 the rare roll gives 25000, and otherwise the bound is 500 / 10 + 1 =
            // 51.
            randomize();
            amount = rnd(75) == 0 ? box->value * 50 : rnd_capped(box->value / 10 + 1) + 1;
            kind = gold_pieces;
        }
        if (id == stolen_purse)
        {
            // Each later roll replaces the amount: normally 1 to 1000, 1 time in 5 only 1 to 9, 1
            // in 10 from 5000 to 9999, and 1 in 20 from 10000 to 29999. The largest sum comes last
            // and so cannot be overwritten.
            amount = rnd(1000) + 1;
            if (rnd(5) == 0)
                amount = rnd(9) + 1;
            if (rnd(10) == 0)
                amount = rnd(5000) + 5000;
            if (rnd(20) == 0)
                amount = rnd(20000) + 10000;
            kind = gold_pieces;
        }
        itemcreate_map_inv(kind, at, amount);
    }
    randomize();
}

namespace
{

void gift_item(const quarn_vector1<int>& set)
{
    flt(0, 0);
    itemcreate_map_inv(choice(set.vector()), cdata.player().position, 1);
}

// Places the creature at the player's position. The result can be null, so test it before use.
Character* gift_creature(int kind)
{
    const auto at = cdata.player().position;
    return chara_create(-1, kind, at.x, at.y);
}

void gift_rings(int count)
{
    for (int k = 0; k < count; ++k)
    {
        flt(0, 0);
        // Each one is drawn separately as kind 328 or 329, so a group can be mixed.
        gift_creature(328 + rnd(2));
    }
}

} // namespace



// The grade in param3 picks the outcome: below 100 something harmful, 100 to 199 a modest gift,
// 200 and up the best ones. Unlike fill_box, the rolls are not seeded from the gift, so the same
// grade can turn out differently.
void open_new_year_gift(const ItemRef& gift)
{
    auto& player = cdata.player();
    snd("core.chest1");
    open_say(i18n::s.get("core.action.open.text", gift));
    msg_halt();
    snd("core.ding2");
    randomize();
    // Marks the gift as emptied; do_open_command reports a box with param1 0 as empty.
    gift->param1 = 0;
    // Taken once before the effects start. It silences only the messages; the creatures, spells
    // and items come either way.
    const bool seen = is_in_fov(player);
    const auto say = [seen](const std::string& key, ColorIndex color = ColorIndex::none) {
        if (!seen)
            return;
        Message::instance().txtef(color);
        open_say(i18n::s.get(key));
    };
    const int grade = gift->param3;
    if (grade < 100)
    {
        // Of the bad gifts 1/3 release creatures, 2/3 * 2/3 = 4/9 hold the letter and the
        // remaining 2/9 are traps.
        if (rnd(3) == 0)
        {
            say("core.action.open.new_year_gift.something_jumps_out");
            const int count = 3 + rnd(3);
            for (int k = 0; k < count; ++k)
            {
                // The creatures scale with the player: level 10 passes 10 * 3 / 2 + 3 = 18 to
                // calcobjlv.
                flt(calcobjlv(player.level * 3 / 2 + 3), calcfixlv(Quality::bad));
                gift_creature(0);
            }
        }
        else if (rnd(3) != 0)
        {
            say("core.action.open.new_year_gift.cursed_letter");
            efid = 1114;
            efp = 1000;
            magic(player, player, nullptr);
        }
        else
        {
            say("core.action.open.new_year_gift.trap");
            for (int k = 0; k < 6; ++k)
            {
                // The difference of two rolls lies between -2 and 2 and favours 0, so the fire
                // gathers around the player. Cells can repeat and those off the map are skipped,
                // so fewer than six may burn.
                const int x = player.position.x + rnd(3) - rnd(3);
                const int y = player.position.y + rnd(3) - rnd(3);
                if (x < 0 || y < 0 || x >= map_data.width || y >= map_data.height)
                    continue;
                mef_add(x, y, 5, 24, rnd(15) + 20, 50, 0, 0, 0, 0);
                mapitem_fire(&player, x, y);
            }
        }
    }
    else if (grade < 200)
    {
        // A minor item comes in 3/4 * 4/5 = 3/5 of cases, the sister in 3/20 and a single ring in
        // 1/4.
        if (rnd(4) != 0)
        {
            if (rnd(5) != 0)
            {
                say("core.action.open.new_year_gift.something_inside");
                gift_item(isetgiftminor);
            }
            else
            {
                say("core.action.open.new_year_gift.younger_sister");
                flt(0, 0);
                if (auto* sister = gift_creature(176))
                    sister->gold = 5000;
            }
        }
        else
        {
            say("core.action.open.new_year_gift.ring", ColorIndex::orange);
            gift_rings(1);
        }
    }
    else if (rnd(3) != 0)
    {
        // Two gifts in three are items, and 1 in 50 of those comes from the grand set; the other
        // third brings 2 to 4 rings.
        if (rnd(50) != 0)
        {
            say("core.action.open.new_year_gift.something_inside");
            gift_item(isetgiftmajor);
        }
        else
        {
            say("core.action.open.new_year_gift.wonderful");
            gift_item(isetgiftgrand);
        }
    }
    else
    {
        say("core.action.open.new_year_gift.ring", ColorIndex::orange);
        gift_rings(2 + rnd(3));
    }
}



// Empties a box that is already unlocked. The goods are created before param1 is cleared, because
// fill_box takes their level from it.
void open_box(const ItemRef& box)
{
    const int id = static_cast<int>(box->id);
    snd("core.chest1");
    open_say(i18n::s.get("core.action.open.text", box));
    msg_halt();
    if (id == casting_chest)
    {
        efid = 1117;
        // The power is read from param1 before it is zeroed: 5 gives 150. This chest casts its
        // spell and returns, so it holds no goods.
        efp = box->param1 * 10 + 100;
        box->param1 = 0;
        magic(cdata.player(), cdata.player(), nullptr);
        return;
    }
    // Ordinary boxes hold 3 to 7 items.
    int count = 3 + rnd(5);
    if (id == silver_capsule || id == golden_capsule || id == coin_chest)
        count = 1;
    fill_box(box, count);
    if (id != coin_chest)
    {
        // The medal has a 1 in 10 chance. Lucky and rich chests get a second roll on a miss, which
        // makes 0.1 + 0.9 * 0.2 = 28 in 100. fill_box has ended its seeding by now, so this does
        // not depend on param3.
        bool bonus = rnd(10) == 0;
        if (!bonus && (id == lucky_chest || id == rich_chest))
            bonus = rnd(5) == 0;
        if (bonus)
        {
            flt(0, 0);
            itemcreate_map_inv(small_medal, cdata.player().position, 1);
        }
    }
    snd("core.ding2");
    open_say(i18n::s.get("core.action.open.goods", box));
    save_set_autosave();
    box->param1 = 0;
    if (id == stolen_purse)
        modify_karma(cdata.player(), -4);
    if (id == cursed_purse)
        modify_karma(cdata.player(), -8);
}



// Makes one attempt with three answers: true when the lock gives way, false when there is no
// lockpick or the player gives up, and nothing when the player wants another try.
std::optional<bool> try_unlock_internal(int difficulty)
{
    auto& player = cdata.player();
    const auto pick = item_find(ItemId{lockpick}, ItemFindLocation::player_inventory_and_ground);
    if (!pick)
    {
        open_say(i18n::s.get("core.action.unlock.do_not_have_lockpicks"));
        return false;
    }
    open_say(i18n::s.get("core.action.unlock.use_lockpick"));
    snd("core.locked1");
    int skill = player.skills.level(skill_lock_picking);
    if (item_find(ItemId{skeleton_key}, ItemFindLocation::player_inventory_and_ground))
    {
        // The skeleton key only improves the skill, so a lockpick is still required: 20 becomes 20
        // * 150 / 100 + 5 = 35.
        skill = skill * 150 / 100 + 5;
        open_say(i18n::s.get("core.action.unlock.use_skeleton_key"));
    }
    i(0) = skill;

    bool success = false;
    bool attempted = true;
    // With skill 10 any difficulty from 21 up is beyond reach.
    if (skill * 2 < difficulty)
    {
        open_say(i18n::s.get("core.action.unlock.too_difficult"));
        attempted = open_all_keys();
    }
    if (attempted)
    {
        // Half the skill is enough for certain success: skill 40 opens difficulty 20 without a
        // roll. Otherwise two nested rolls must reach the difficulty, which makes low results more
        // likely than high ones.
        if (skill / 2 >= difficulty)
        {
            open_say(i18n::s.get("core.action.unlock.easy"));
            success = true;
        }
        else if (rnd(rnd_capped(skill * 2) + 1) >= difficulty)
        {
            success = true;
        }
        else
        {
            open_say(i18n::s.get("core.action.unlock.fail"));
        }
    }
    if (success)
    {
        open_say(i18n::s.get("core.action.unlock.succeed"));
        chara_gain_exp_lock_picking(player);
        return true;
    }
    // Reached after every failure, including a lock that was too difficult, so each failed try
    // carries a 1 in 3 risk of losing a pick.
    if (rnd(3) == 0)
    {
        pick.unwrap()->modify_number(-1);
        open_say(i18n::s.get("core.action.unlock.lockpick_breaks"));
    }
    Message::instance().linebreak();
    open_say(i18n::s.get("core.action.unlock.try_again"));
    if (open_yes_no())
        return std::nullopt;
    return false;
}



bool try_unlock(int difficulty)
{
    // Each try may break a lockpick, so the tries end when none is left;
    // the bound only guards a scripted answer that never says no.
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        // The condition tests whether there is an answer, not whether it is true, so a plain false
        // also ends the loop. Only an empty result leads to another try.
        if (const auto result = try_unlock_internal(difficulty))
            return *result;
    }
    return false;
}



// Handles a step into a closed door in the cell given by dx and dy, which the caller sets. A
// locked door is picked first, by the player alone, and then goes through the same opening code as
// an unlocked or stuck one. The turn ends in each case, and the character does not enter the cell
// yet.
TurnResult try_to_open_locked_door(Character& chara)
{
    const int x = dx(0);
    const int y = dy;
    cell_featread(x, y);
    if (feat(0) == tile_doorclosed4 && feat(2) > 0)
    {
        if (!chara.is_player())
            return TurnResult::turn_end;
        if (!try_unlock(feat(2)))
        {
            open_update_screen();
            open_wait();
            return TurnResult::turn_end;
        }
        // The lock is cleared both in feat and on the map: the first lets the door open in this
        // same turn, the second keeps it unlocked.
        feat(2) = 0;
        cell_featset(x, y, -1, -1, 0, -1);
    }
    const int stuck = feat(2);
    // A stuck door compares a roll with the skill: stuck 5 and skill 4 give rnd(250) < 100, or 40
    // in 100. With stuck 0 or less no roll is made.
    bool opens = stuck <= 0 ||
        rnd(stuck * 20 + 150) < chara.skills.level(skill_lock_picking) * 20 + 20;
    if (open_all_keys())
        opens = true;
    const bool seen = is_in_fov(chara);
    if (!opens)
    {
        if (seen)
        {
            snd("core.locked1");
            Message::instance().no_repeat = true;
            open_say(i18n::s.get("core.action.open.door.fail", chara));
        }
        if (chara.is_player())
            open_wait();
        return TurnResult::turn_end;
    }
    // A lock picked just now has set feat(2) to 0, so this does not add to the experience that
    // try_unlock_internal already gave.
    if (stuck > 0)
        chara_gain_exp_lock_picking(chara);
    cell_featset(x, y, tile_dooropen, 20, 0, -1);
    if (seen)
    {
        open_say(i18n::s.get("core.action.open.door.succeed", chara));
        const int tileset = map_data.tileset;
        snd(tileset == 9 ? "core.card1" : tileset == 8 ? "core.door2" : "core.door1");
    }
    if (chara.is_player())
        open_wait();
    return TurnResult::turn_end;
}



// Sorts the item by what it holds. A few ids have their own handling, a nonzero count names a
// stored inventory, and the rest are boxes whose param1 says whether anything is inside.
TurnResult do_open_command(const ItemRef& item, bool play_sound)
{
    // play_sound governs only the sounds started here; lock picking and the opening of a box play
    // theirs regardless.
    const auto sound = [play_sound](const char* id) {
        if (play_sound)
            snd(id);
    };
    const int id = static_cast<int>(item->id);
    if (id == 560 || id == 616)
    {
        invctrl(0) = 24;
        invctrl(1) = id == 560 ? 0 : 2;
        sound("core.inv");
        return ctrl_inventory(nullptr).turn_result;
    }
    if (id == 361)
    {
        modify_karma(cdata.player(), -10);
        invctrl(0) = 22;
        invctrl(1) = 0;
        invfile = item->param1;
        sound("core.chest1");
        shop_sell_item(nullptr);
        open_update_screen();
        return TurnResult::turn_end;
    }
    if (id == 600)
    {
        sound("core.locked1");
        open_say(i18n::s.get("core.action.open.shackle.text"));
        release_shackle();
        return TurnResult::turn_end;
    }
    if (item->count != 0)
    {
        const int file = item->count;
        invfile = file;
        invcontainer(1) = id;
        // These inventories are tied to one place. A refusal returns pc_turn_no_advance, before
        // any stored inventory is opened.
        if ((file == 3 || file == 4 || file == 6) && game_data.current_map != map_home)
        {
            open_say(i18n::s.get("core.action.open.only_in_home"));
            open_update_screen();
            return TurnResult::pc_turn_no_advance;
        }
        if (file == 5 && area_data.current().id != shop_area_id)
        {
            open_say(i18n::s.get("core.action.open.only_in_shop"));
            open_update_screen();
            return TurnResult::pc_turn_no_advance;
        }
        // The count becomes part of the file name, so 3 opens shop3.s2. Items with the same count
        // therefore share their contents.
        const std::string file_name = "shop" + std::to_string(file) + ".s2";
        inv_open_tmp_inv(file_name);
        shoptrade = 0;
        invsubroutine = 1;
        invctrl(0) = 22;
        invctrl(1) = 2;
        if (file == 3)
        {
            open_say(i18n::s.get("core.ui.inv.take.can_claim_more", game_data.inheritance_claims_left));
            invctrl(1) = 1;
        }
        if (file == 6 || id == weighed_container)
        {
            // File 6 is tested first and sets 15 even for a weighed container; otherwise the
            // container sets 4.
            invcontainer(0) = file == 6 ? 15 : 4;
            menucycle = 1;
            invctrl(1) = 3;
        }
        mode = 6;
        sound("core.inv");
        ctrl_inventory(nullptr).turn_result;
        invcontainer(0) = 0;
        // Weighed while the temporary inventory is still open, since g_inv.tmp() holds the
        // contents only until the close below. The container itself adds 2500.
        const int weight = id == weighed_container ? inv_weight(g_inv.tmp()) + 2500 : 0;
        inv_close_tmp_inv(file_name);
        if (id == weighed_container)
        {
            item->weight = weight;
            // Has to follow the new weight, or the burden would still be worked out from the old
            // one.
            refresh_burden_state();
        }
        open_update_screen();
        mode = 0;
        return TurnResult::turn_end;
    }

    // The box opened is the one piece left in the chosen stack; the rest
    // stays closed.
    item_separate(item);
    const ItemRef& box = item;
    // param2 is the difficulty of the lock. A box with param1 0 skips the picking, and a failed
    // attempt changes neither value, so the box can be tried again later.
    if (box->param1 != 0 && box->param2 != 0 && !try_unlock(box->param2))
    {
        open_update_screen();
        return TurnResult::turn_end;
    }
    if (box->param1 != 0)
    {
        if (static_cast<int>(box->id) == new_year_gift)
            open_new_year_gift(box);
        else
        {
            open_box(box);
        }
        // Runs after opening has set param1 to 0, so the box is offered for stacking in its
        // emptied state.
        inv_stack(g_inv.pc(), box, false);
    }
    else
    {
        open_say(i18n::s.get("core.action.open.empty"));
    }
    open_update_screen();
    return TurnResult::turn_end;
}

} // namespace quarn
