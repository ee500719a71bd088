// Visitors of the player's home: the beggar, the punk and the mysterious
// producer, the travelling merchant, the trainer, the plain visitor and the
// visiting adventurer with its presents, moods and topics.

#include <algorithm>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/command/map_commands.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/magic.hpp"
#include "game/map/map_data.hpp"
#include "game/mef/mef.hpp"
#include "game/quest/adventurers.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/town/shop_stock.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

constexpr int role_adventurer = 13;
constexpr int role_beggar = 2000;
constexpr int role_punk = 2001;
// Also given to a travelling merchant whose offer was declined, which turns later talks into a
// plain greeting.
constexpr int role_plain_visitor = 2002;
constexpr int role_merchant = 2003;
constexpr int role_trainer = 2005;
constexpr int role_producer = 2006;

constexpr int new_year_present = 752;
constexpr int vomit = 704;
constexpr int gift_of_liking = 730;
constexpr int rare_friendship_gift = 622;
constexpr int friendship_gift = 55;
constexpr int souvenir = 729;
constexpr int effect_materials = 1117;

void visitor_redraw()
{
    screenupdate = -1;
    update_screen();
}

constexpr int thrown_fire_chip = 223;

// The thrown object's flight from the visitor to the cell.
void visitor_throw_animation(const Character& visitor, int x, int y)
{
    ThrowingObjectAnimation{visitor.position, Position{x, y}, thrown_fire_chip, 0}.play();
}

int hv_beggar(Character& visitor)
{
    auto& player = cdata.player();
    listmax = 0;
    // Giving is offered only to a player with gold, which also guarantees that the amount worked
    // out below can be paid.
    if (player.gold > 0)
        talk_add_choice_key(1, "core.talk.visitor.choices.yes");
    talk_add_choice_key(0, "core.talk.visitor.choices.no");
    buff(0) = i18n::s.get("core.talk.visitor.beggar.dialog", visitor);
    chatesc = 1;
    if (talk_window_query(visitor) == 1)
    {
        // A twentieth plus 1: 1000 gold gives 51, and a single gold piece gives 0 + 1 = 1, so the
        // gift is never 0 and never more than the player has.
        const int amount = player.gold / 20 + 1;
        seams::print_message(i18n::s.get("core.talk.visitor.beggar.spare", amount, visitor));
        player.gold -= amount;
        snd("core.paygold1");
        earn_gold(visitor, amount);
        modify_karma(player, 2);
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.beggar.after", visitor));
    }
    else
    {
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.beggar.cheap"));
    }
    return TalkResult::talk_end;
}

// The punk's and the producer's offer; on consent the night begins.
int hv_offer_of_the_night(Character& visitor, const char* question, const char* consent_line)
{
    // Both roles share this course and the refusal line; only the question and the consent text
    // come from the caller.
    listmax = 0;
    talk_add_choice_key(1, "core.talk.visitor.choices.yes");
    talk_add_choice_key(0, "core.talk.visitor.choices.no");
    buff(0) = i18n::s.get(question, visitor);
    chatesc = 1;
    const int answer = talk_window_query(visitor);
    // Clears yes and no, so that the second window shows just its own response.
    listmax = 0;
    if (answer == 1)
    {
        buff(0) = i18n::s.get(consent_line, visitor);
        talk_add_choice_key(0, "core.talk.npc.common.sex.response");
        chatesc = 1;
        talk_window_query(visitor);
        // The second window can be cut short, and then the activity does not start even though the
        // player agreed.
        if (!talk_scene_skipped())
        {
            activity_sex(cdata.player(), &visitor);
        }
    }
    else
    {
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.punk.hump"));
    }
    return TalkResult::talk_end;
}

int hv_merchant(Character& visitor)
{
    listmax = 0;
    talk_add_choice_key(0, "core.talk.visitor.merchant.choices.buy");
    talk_add_choice_key(1, "core.talk.visitor.merchant.choices.sell");
    talk_add_choice_key(2, "core.talk.visitor.merchant.choices.not_now");
    buff(0) = i18n::s.get("core.talk.visitor.merchant.dialog", visitor);
    chatesc = 1;
    const int answer = talk_window_query(visitor);
    // Tested against both trade answers by value, so "not now" and any other result count as
    // declining.
    if (answer == 0 || answer == 1)
    {
        // invctrl(0) and invfile tell the trade menu its mode and whose stock to use, so both must
        // be in place before it opens: 11 for buying, 12 for selling.
        invctrl(0) = answer == 0 ? 11 : 12;
        invfile = visitor.shop_store_id;
        shop_sell_item(&visitor);
        // The trade menu draws its own pictures over the talk window's.
        talk_start();
        visitor_redraw();
        cs = 0;
        buff(0) = "";
        // Leads back into the visitor talk instead of ending it. The role is unchanged, so the
        // merchant asks again and the player can trade until declining.
        return TalkResult::talk_house_visitor;
    }
    talk_more_step(visitor, i18n::s.get("core.talk.visitor.merchant.regret", visitor));
    // Declining closes the offer for good, as the dispatch then sees a plain visitor. If the scene
    // was cut, the merchant keeps the role and can be asked again.
    if (!talk_scene_skipped())
        visitor.role = role_plain_visitor;
    return TalkResult::talk_end;
}

int hv_trainer(Character& visitor)
{
    // One offer a month, shared by all trainers, as the month is kept in the game data and not
    // with the visitor.
    if (game_data.date.month == game_data.last_trainer_visit_month)
    {
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.trainer.no_more_this_month", visitor));
        return TalkResult::talk_end;
    }
    // Stored before the offer is made, so declining or having too little platinum also uses up
    // this month's visit.
    game_data.last_trainer_visit_month = game_data.date.month;
    int price = 3;
    std::vector<int> offered;
    if (game_data.belongs_to_mages_guild != 0)
        offered = {16, 15, 14};
    else if (game_data.belongs_to_fighters_guild != 0)
        offered = {10, 11, 12};
    else if (game_data.belongs_to_thieves_guild != 0)
        offered = {12, 13, 11, 14};
    else
    {
        // Three neighbouring abilities starting at 10, 11 or 12: r = 2 offers 12, 13 and 14.
        // Without a guild the price is 4 instead of 3.
        const int r = rnd(3);
        offered = {r + 10, r + 11, r + 12};
        price = 4;
    }
    // Membership is read back from the price, so the two prices must stay different, or the wrong
    // dialog would be shown.
    const bool member = price == 3;
    buff(0) = member ? i18n::s.get("core.talk.visitor.trainer.dialog.member", guildname(), price, visitor)
                     : i18n::s.get("core.talk.visitor.trainer.dialog.nonmember", price, visitor);
    auto& player = cdata.player();
    listmax = 0;
    talk_add_choice_key(0, "core.talk.visitor.trainer.choices.not_today");
    // With too little platinum only the refusal is listed, so no further check is needed when the
    // price is taken.
    if (player.platinum >= price)
    {
        for (const int ability : offered)
            talk_add_choice(ability,
                i18n::s.get("core.talk.visitor.trainer.choices.improve", the_ability_db.get_text(ability, "name")));
    }
    chatesc = 1;
    const int chosen = talk_window_query(visitor);
    if (chosen != 0 && chosen != -1)
    {
        player.platinum -= price;
        snd("core.ding3");
        seams::print_message(i18n::s.get("core.talk.visitor.trainer.potential_expands", player,
            the_ability_db.get_text(chosen, "name")), ColorIndex::green);
        modify_potential(player, chosen, 10);
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.trainer.after", visitor));
    }
    else
    {
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.trainer.regret", visitor));
    }
    return TalkResult::talk_end;
}

// ---- The visiting adventurer ----

// A more step of the visit; true when the scene is cut.
bool adv_more(Character& visitor, const std::string& line)
{
    talk_more_step(visitor, line);
    return talk_scene_skipped();
}

// The result is empty when no item was made, so callers test it before setting fields or naming
// the item in a message.
OptionalItemRef adv_create_on_ground(int id)
{
    flt();
    return itemcreate_map_inv(id, cdata.player().position, 0);
}

// Either window can be cut, and then no present appears. The present is made only after both have
// been shown.
void adv_new_year(Character& visitor)
{
    if (adv_more(visitor, i18n::s.get("core.talk.visitor.adventurer.new_year.happy_new_year", visitor)))
        return;
    if (adv_more(visitor, i18n::s.get("core.talk.visitor.adventurer.new_year.gift", visitor)))
        return;
    if (const auto present = adv_create_on_ground(new_year_present))
    {
        // The visitor's impression plus 0 to 49: an impression of 100 gives a value from 100 to
        // 149.
        present->param3 = visitor.impression + rnd(50);
        seams::print_message(i18n::s.get("core.talk.visitor.adventurer.new_year.throws", visitor, present.unwrap()));
    }
}

void adv_hate(Character& visitor)
{
    if (adv_more(visitor, i18n::s.get("core.talk.visitor.adventurer.hate.dialog", visitor)))
        return;
    seams::print_message(i18n::s.get("core.talk.visitor.adventurer.hate.text", visitor));
    // This draw and the one for vomiting are separate, so a visit can bring both, one of them or
    // neither.
    if (rnd(2) == 0)
    {
        // 28 is the number of attempts, not of hits, because a skipped cell uses up its round.
        for (int i = 0; i < 28; ++i)
        {
            // Four draws in this order: x's two, then y's two.
            const int x_plus = rnd(3);
            // The first draw is stored beforehand, since C++ does not fix the order of two calls
            // within one expression. The offset runs from -2 to 2: draws of 2 and 0 give +2.
            const int x = visitor.position.x + x_plus - rnd(3);
            const int y_minus = rnd(3);
            const int y = visitor.position.y - y_minus + rnd(3);
            // Cells off the map must be dropped before anything is placed on them. The visitor's
            // own cell is left out too, so the fire does not start underfoot.
            if (x < 0 || y < 0 || x >= map_data.width || y >= map_data.height ||
                (x == visitor.position.x && y == visitor.position.y))
                continue;
            seams::print_message(i18n::s.get("core.talk.visitor.adventurer.hate.throws", visitor));
            snd("core.throw2");
            visitor_throw_animation(visitor, x, y);
            // The duration-like argument is drawn afresh for each cell and lies between 20 and 34;
            // the visitor's index is passed along with it.
            mef_add(x, y, 5, 24, rnd(15) + 20, 50, visitor.index, 0, 0, 0);
            mapitem_fire(&visitor, x, y);
        }
    }
    if (rnd(2) == 1)
    {
        // Between 8 and 10 rounds, each with its own item, message, sound and redraw, so the
        // player sees them one after another.
        const int n = 8 + rnd(3);
        for (int i = 0; i < n; ++i)
        {
            flt();
            itemcreate_map_inv(vomit, -1, -1, 0);
            seams::print_message(i18n::s.get("core.food.vomits", visitor));
            snd("core.vomit");
            await(g_config.anime_wait / 2);
            visitor_redraw();
        }
    }
}

void adv_liking_gift(Character& visitor)
{
    // Makes room on the ground before the gift is created, so a full map inventory does not cost
    // the player the gift.
    inv_make_free_slot_force(g_inv.ground());
    talk_more_step(visitor, i18n::s.get("core.talk.visitor.adventurer.like.dialog", visitor));
    // The caller tests this flag, so the gift comes once per adventurer. It is set before the item
    // is made, and a cut scene does not prevent it.
    visitor.set_flag(CharaFlag::is_best_friend);
    if (const auto gift = adv_create_on_ground(gift_of_liking))
    {
        seams::print_message(i18n::s.get("core.talk.visitor.receive", gift.unwrap(), visitor));
        seams::print_message(i18n::s.get("core.talk.visitor.adventurer.like.wonder_if"));
    }
    // The visit goes on to a topic after this gift, so the choice list is left empty for it.
    listmax = 0;
}

void adv_training(Character& visitor)
{
    auto& player = cdata.player();
    int skill = adventurer_favorite_skill(visitor);
    // The draw is made only from an impression of 300 up; one time in three a favorite stat then
    // replaces the skill.
    if (visitor.impression >= 300 && rnd(3) == 0)
        skill = adventurer_favorite_stat(visitor);
    listmax = 0;
    talk_add_choice_key(0, "core.talk.visitor.adventurer.train.choices.pass");
    const auto name = the_ability_db.get_text(skill, "name");
    const auto price_text = [](int price) { return std::to_string(price) + i18n::s.get("core.ui.platinum"); };
    // A base level of 0 means not learned yet. This one test picks the price, the dialog and the
    // choice, so the three cannot disagree.
    const bool known = player.skills[skill].base_level != 0;
    const int price = known ? calc_skill_training_cost(skill, player, true)
                            : calc_skill_learning_cost(skill, player, true);
    buff(0) = i18n::s.get(known ? "core.talk.visitor.adventurer.train.train.dialog"
                                : "core.talk.visitor.adventurer.train.learn.dialog",
        name, price_text(price), visitor);
    // The choice is listed only when it can be paid, which is why the platinum is not checked
    // again below. Value 2 trains a known skill and 1 learns a new one.
    if (player.platinum >= price)
    {
        if (known)
            talk_add_choice_key(2, "core.talk.visitor.adventurer.train.choices.train");
        else
            talk_add_choice_key(1, "core.talk.visitor.adventurer.train.choices.learn");
    }
    chatesc = 1;
    const int chosen = talk_window_query(visitor);
    if (chosen == 0 || chosen == -1)
    {
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.adventurer.train.pass", visitor));
        return;
    }
    snd("core.paygold1");
    if (chosen == 2)
    {
        player.platinum -= price;
        // The gain is worked out from the potential before the change, as the argument is
        // evaluated before modify_potential() runs.
        modify_potential(player, skill, adventurer_training_amount(skill, player.skills[skill].potential));
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.adventurer.train.train.after", visitor));
    }
    else
    {
        player.platinum -= price;
        chara_gain_skill(player, skill, 0, 0);
        // Only newly learned skills are counted; training a known one leaves the counter alone.
        ++game_data.trainer_learned_skill_count;
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.adventurer.train.learn.after", visitor));
    }
}

void adv_friendship(Character& visitor)
{
    if (adv_more(visitor, i18n::s.get("core.talk.visitor.adventurer.friendship.dialog", visitor)))
        return;
    inv_make_free_slot_force(g_inv.ground());
    // One gift in four is the rare one.
    const int id = rnd(4) == 0 ? rare_friendship_gift : friendship_gift;
    if (const auto gift = adv_create_on_ground(id))
    {
        seams::print_message(i18n::s.get("core.talk.visitor.receive", gift.unwrap(), visitor));
        snd("core.get1");
    }
}

void adv_souvenir(Character& visitor)
{
    if (adv_more(visitor, i18n::s.get("core.talk.visitor.adventurer.souvenir.dialog", visitor)))
        return;
    // This gift goes into the player's own inventory, where no room is forced as it is on the
    // ground. A full inventory means a message and no souvenir.
    if (!g_inv.pc().has_free_slot())
    {
        seams::print_message(i18n::s.get("core.talk.visitor.adventurer.souvenir.inventory_is_full"));
        return;
    }
    flt();
    if (const auto item = itemcreate_player_inv(souvenir, 0))
    {
        seams::print_message(i18n::s.get("core.talk.visitor.adventurer.souvenir.receive", item.unwrap()));
        snd("core.get1");
    }
}

void adv_materials(Character& visitor)
{
    if (adv_more(visitor, i18n::s.get("core.talk.visitor.adventurer.materials.dialog", visitor)))
        return;
    seams::print_message(i18n::s.get("core.talk.visitor.adventurer.materials.receive", visitor));
    auto& player = cdata.player();
    // magic() takes its effect and power from these globals, so they are set directly before the
    // call. The player is passed for both characters.
    efid = effect_materials;
    efp = 100;
    magic(player, player);
}

void adv_conversation(Character& visitor)
{
    if (adv_more(visitor,
            i18n::s.get("core.talk.visitor.adventurer.conversation.dialog", cdata.player(), visitor)))
        return;
    seams::print_message(i18n::s.get("core.talk.visitor.adventurer.conversation.hold", visitor));
    // The impression rises only if the window was not cut, so skipping the talk earns nothing.
    chara_modify_impression(visitor, 10);
}

void adv_drink(Character& visitor)
{
    if (adv_more(visitor, i18n::s.get("core.talk.visitor.adventurer.drink.dialog", visitor)))
        return;
    snd("core.drink1");
    seams::print_message(i18n::s.get("core.talk.visitor.adventurer.drink.cheers", visitor));
    seams::print_message(i18n::s.get("core.magic.alcohol.normal"), ColorIndex::cyan);
    // Visitor and player get the same strength of 1000, and the visit adds 15 to the impression,
    // more than the 10 of a conversation.
    status_ailment_damage(visitor, StatusAilment::drunk, 1000);
    status_ailment_damage(cdata.player(), StatusAilment::drunk, 1000);
    chara_modify_impression(visitor, 15);
}

} // namespace

int talk_hv_visitor(Character& visitor)
{
    // Also the last resort of the adventurer's visit, when none of its topics was drawn.
    talk_more_step(visitor, i18n::s.get("core.talk.visitor.wanted_to_say_hi", visitor));
    return TalkResult::talk_end;
}

void talk_hv_adventurer(Character& visitor)
{
    // Taken once at the start, so the thresholds below all judge the visit by the impression the
    // adventurer came with.
    const int impression = visitor.impression;
    // In January three visits in four are new year visits. This is tested before the dislike
    // below, so even an adventurer who hates the player may bring a present.
    if (game_data.date.month == 1 && rnd(4) != 0)
    {
        adv_new_year(visitor);
        return;
    }
    if (impression <= 24)
    {
        adv_hate(visitor);
        return;
    }
    // Does not end the visit: a topic is still drawn afterwards, so a gift and a training offer
    // can come together.
    if (impression >= 100 && !visitor.flag(CharaFlag::is_best_friend))
        adv_liking_gift(visitor);

    // The topic: each draw is made before its impression is looked at.
    if (rnd(4) == 0 && impression >= 150)
        return adv_training(visitor);
    // Reached only when training was not chosen, so from an impression of 150 up the chance is 3/4
    // * 1/5 = 15 percent, against 25 percent for training.
    if (rnd(5) == 0 && impression >= 150)
        return adv_friendship(visitor);
    if (rnd(4) == 0 && impression >= 100)
        return adv_souvenir(visitor);
    if (rnd(5) == 0 && impression >= 100)
        return adv_materials(visitor);
    // This topic and the next need no impression. At an impression of 50 they, a drink and the
    // plain greeting are all that can come up.
    if (rnd(8) == 0)
    {
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.adventurer.favorite_skill.dialog",
            the_ability_db.get_text(adventurer_favorite_skill(visitor), "name"), visitor));
        return;
    }
    if (rnd(10) == 0)
    {
        talk_more_step(visitor, i18n::s.get("core.talk.visitor.adventurer.favorite_stat.dialog",
            the_ability_db.get_text(adventurer_favorite_stat(visitor), "name"), visitor));
        return;
    }
    if (rnd(3) == 0 && impression >= 75)
        return adv_conversation(visitor);
    if (rnd(3) == 0)
        return adv_drink(visitor);
    talk_hv_visitor(visitor);
}

int talk_house_visitor(Character& visitor)
{
    // Clears choices left by an earlier window, as some of the visitors below open theirs without
    // setting up a list.
    listmax = 0;
    switch (visitor.role)
    {
    // The adventurer's routine returns nothing, so the end of the talk is decided here for all of
    // its topics.
    case role_adventurer: talk_hv_adventurer(visitor); return TalkResult::talk_end;
    case role_beggar: return hv_beggar(visitor);
    case role_punk:
        return hv_offer_of_the_night(visitor, "core.talk.visitor.punk.dialog", "core.talk.npc.common.sex.start");
    case role_plain_visitor: return talk_hv_visitor(visitor);
    case role_merchant: return hv_merchant(visitor);
    case role_trainer: return hv_trainer(visitor);
    case role_producer:
        return hv_offer_of_the_night(visitor, "core.talk.visitor.mysterious_producer.want_to_be_star",
            "core.talk.visitor.mysterious_producer.no_turning_back");
    // A character with any other role gets no window; the talk just ends.
    default: return TalkResult::talk_end;
    }
}

} // namespace quarn
