/*
 * Carries out the chosen talk menu entry and supplies the small windows that the service code is
 * built from. talk_service handles trade, investment, ammo, spellbooks and training itself and
 * offers other choices to the paid, household and arena groups in turn. A window is made by
 * resetting listmax, putting the line in buff(0), adding rows and calling talk_window_query, which
 * answers with the id of the chosen row. Code that opens another menu calls talk_start afterwards,
 * so that the talk window has its picture again.
 */
#include "game/talk/talk_services.hpp"
#include "game/menu/ally_list.hpp"

#include <algorithm>
#include <string>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "lua_env/data_id.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/talk/talk.hpp"
#include "game/town/shop_stock.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int player_home = 7;
constexpr int ammo_shop_role = 1001;

void service_redraw()
{
    screenupdate = -1;
    update_screen();
}

// Appends at row listmax, so the caller has to set listmax to 0 before the first row or the rows
// of an older list stay in front.
void service_add(int id, const std::string& key)
{
    const auto row = static_cast<std::size_t>(listmax);
    list(0, row) = id;
    listn(0, row) = i18n::s.get(key);
    ++listmax;
}

// A confirmation: the line, the consent entry when it is offered, the
// refusal entry; true on consent.
bool service_confirm(Character& npc, const std::string& line, bool offer_consent,
    const char* consent_key, const char* refusal_key)
{
    listmax = 0;
    buff(0) = line;
    // Without the consent row the window can only answer 0 or -1, both of which count as refusal.
    // Callers pass their affordability test here and may charge on true without testing again.
    if (offer_consent)
        service_add(1, consent_key);
    service_add(0, refusal_key);
    // Allows the cancel key to close the window; its -1 is then treated like the refusal row.
    chatesc = 1;
    return talk_window_query(npc) == 1;
}

void service_thanks(const Character& npc)
{
    buff(0) = i18n::s.get("core.talk.npc.common.thanks", npc);
}

void service_refusal(const Character& npc)
{
    buff(0) = i18n::s.get("core.talk.npc.common.you_kidding", npc);
}

int service_shop(Character& npc, int operation)
{
    // The operation is 11 for buying and 12 for selling. It and the NPC's stock id are put in
    // place before the trade menu opens.
    invctrl(0) = operation;
    invfile = npc.shop_store_id;
    shop_sell_item(&npc);
    // The trade menu draws its own pictures over the talk window's.
    talk_start();
    service_redraw();
    cs = 0;
    buff(0) = "";
    return TalkResult::talk_npc;
}

int service_invest(Character& npc)
{
    auto& player = cdata.player();
    const int cost = calcinvestvalue(npc);
    const bool agreed = service_confirm(npc,
        i18n::s.get("core.talk.npc.shop.invest.ask", cost, npc), player.gold >= cost,
        "core.talk.npc.shop.invest.choices.invest", "core.talk.npc.shop.invest.choices.reject");
    if (agreed)
    {
        snd("core.paygold1");
        // Charged before the experience gain and the higher shop rank, so the amount is worked out
        // from the same state as the quoted cost.
        player.gold -= calcinvestvalue(npc);
        chara_gain_exp_investing(player);
        npc.shop_rank += 2 + rnd(2);
        service_thanks(npc);
    }
    else
    {
        service_refusal(npc);
    }
    if (game_data.current_map == player_home)
        calccosthire();
    return TalkResult::talk_npc;
}

int service_attack_shop(Character& npc)
{
    const bool agreed = service_confirm(npc, i18n::s.get("core.talk.npc.shop.attack.dialog", npc),
        true, "core.talk.npc.shop.attack.choices.attack", "core.talk.npc.shop.attack.choices.go_back");
    if (agreed)
    {
        // Consent ends the conversation at once; there is no further reply in buff(0).
        go_hostile();
        return TalkResult::talk_end;
    }
    service_refusal(npc);
    return TalkResult::talk_npc;
}

int service_reload_ammo(Character& npc)
{
    auto& player = cdata.player();
    const int cost = calc_ammo_reloading_cost(player, false);
    // A cost of 0 is taken to mean that there is no ammo to reload, so no confirmation is shown.
    if (cost == 0)
    {
        buff(0) = i18n::s.get("core.talk.npc.shop.ammo.no_ammo", npc);
        return TalkResult::talk_npc;
    }
    const bool agreed = service_confirm(npc, i18n::s.get("core.talk.npc.shop.ammo.cost", cost, npc),
        player.gold >= cost, "core.talk.npc.shop.ammo.choices.pay",
        "core.talk.npc.shop.ammo.choices.go_back");
    if (agreed)
    {
        snd("core.paygold1");
        // The calls with false give the quote and the charge. The call with true comes once, after
        // the payment, and only on consent.
        player.gold -= calc_ammo_reloading_cost(player, false);
        p(0) = calc_ammo_reloading_cost(player, true);
        service_thanks(npc);
    }
    else
    {
        service_refusal(npc);
    }
    return TalkResult::talk_npc;
}

int service_trade(Character& npc)
{
    invsubroutine = 1;
    // The NPC's goods are fully identified before the menu opens, and they stay so even if the
    // trade is called off.
    for (const auto& item : g_inv.for_chara(npc))
        item->identify_state = IdentifyState::completely;
    invctrl(0) = 20;
    invctrl(1) = 0;
    const auto result = ctrl_inventory(&npc);
    talk_start();
    if (result.succeeded)
        service_thanks(npc);
    else
        service_refusal(npc);
    return TalkResult::talk_npc;
}

int service_reserve_spellbook()
{
    service_redraw();
    invctrl(0) = 0;
    show_spell_writer_menu();
    talk_start();
    buff(0) = "";
    return TalkResult::talk_npc;
}

// Trains a skill the player has, or teaches a new one, for platinum coins.
void talk_trainer(Character& trainer, bool training)
{
    tcbk = trainer.index;
    menucycle = 0;
    const auto chosen = menu_character_sheet_trainer(training);
    talk_start();
    // Empty when the sheet was left without picking a skill; nothing has been charged by then.
    if (!chosen)
    {
        buff(0) = i18n::s.get("core.talk.npc.trainer.leave", trainer);
        return;
    }
    auto& player = cdata.player();
    const int skill = *chosen;
    const auto name = the_ability_db.get_text(skill, "name");
    // Quote and charge go through the same function, so both use the formula that fits training or
    // learning.
    auto cost = [&] {
        return training ? calc_skill_training_cost(skill, player, false)
                        : calc_skill_learning_cost(skill, player, false);
    };
    const int price = cost();
    const bool agreed = service_confirm(trainer,
        i18n::s.get(training ? "core.talk.npc.trainer.cost.training"
                             : "core.talk.npc.trainer.cost.learning",
            name, price, trainer),
        player.platinum >= price,
        training ? "core.talk.npc.trainer.choices.train.accept"
                 : "core.talk.npc.trainer.choices.learn.accept",
        "core.talk.npc.trainer.choices.go_back");
    if (!agreed)
    {
        buff(0) = i18n::s.get("core.talk.npc.trainer.leave", trainer);
        return;
    }
    snd("core.paygold1");
    // Taken before the potential, the skill or the counter of learned skills changes, because a
    // later call could give another price than the one agreed to.
    player.platinum -= cost();
    if (training)
    {
        const int potential = player.skills[skill].potential;
        modify_potential(player, skill, trainer_training_amount(potential));
        buff(0) = i18n::s.get("core.talk.npc.trainer.finish.training", trainer);
    }
    else
    {
        chara_gain_skill(player, skill, 0, 0);
        ++game_data.trainer_learned_skill_count;
        buff(0) = i18n::s.get("core.talk.npc.trainer.finish.learning", trainer);
    }
}

} // namespace

// Low potential gains most: 0 gives 15, 100 gives 15 - 6 = 9 and 180 gives 3. From 195 upward the
// lower bound of 2 holds, and a negative potential cannot exceed 15.
int trainer_training_amount(int potential)
{
    return std::clamp(15 - potential / 15, 2, 15);
}

// The cap matters only while the trainer's amount is above 5. At potential 30 the amount is 13,
// which skill 18 keeps and skill 10 has cut to 5; at potential 165 both get 4.
int adventurer_training_amount(int skill, int potential)
{
    return std::min(trainer_training_amount(potential), skill >= 18 ? 15 : 5);
}

// Takes finished text, for labels such as map names that are not looked up by key. The row goes in
// at listmax, so a new list needs listmax reset first.
void talk_add_choice(int id, const std::string& label)
{
    const auto row = static_cast<std::size_t>(listmax);
    list(0, row) = id;
    listn(0, row) = label;
    ++listmax;
}

void talk_add_choice_key(int id, const char* key)
{
    talk_add_choice(id, i18n::s.get(key));
}

// Returns nothing, as picking "more" and cancelling mean the same. A caller that must know whether
// the scene was cut asks talk_scene_skipped afterwards.
void talk_more_step(Character& npc, const std::string& line)
{
    listmax = 0;
    buff(0) = line;
    talk_add_choice_key(0, "core.ui.more");
    chatesc = 1;
    talk_window_query(npc);
}

bool talk_confirm(Character& npc, const std::string& line, bool offer_consent,
    const char* consent_key, const char* refusal_key)
{
    return service_confirm(npc, line, offer_consent, consent_key, refusal_key);
}

Character* talk_find_chara(const char* data_id)
{
    const data::InstanceId id{data_id};
    // The kind is looked up first, so chara_find is only asked about an id that the database has.
    return the_character_db[id] ? chara_find(id) : nullptr;
}

bool talk_scene_skipped()
{
    // Both tests are needed: scene_cut alone could still be 1 from an earlier scene.
    return scenemode != 0 && scene_cut == 1;
}

void talk_thanks(const Character& npc)
{
    service_thanks(npc);
}

void talk_refusal(const Character& npc)
{
    service_refusal(npc);
}

int talk_ctrl_ally(int operation)
{
    // The number is cast without a range check, so callers must pass one of the operations listed
    // in the header.
    return ctrl_ally(static_cast<ControlAllyOperation>(operation));
}

int talk_service(Character& npc, int choice)
{
    namespace c = talk_choice;
    switch (choice)
    {
    case c::buy: return service_shop(npc, 11);
    case c::sell: return service_shop(npc, 12);
    case c::invest: return service_invest(npc);
    case c::attack_shop: return service_attack_shop(npc);
    case c::reload_ammo:
        // Any role other than 1001 goes straight back to the menu, with buff(0) left as it was.
        return npc.role == ammo_shop_role ? service_reload_ammo(npc) : TalkResult::talk_npc;
    case c::trade: return service_trade(npc);
    case c::reserve_spellbook: return service_reserve_spellbook();
    case c::train:
    case c::learn:
        talk_trainer(npc, choice == c::train);
        return TalkResult::talk_npc;
    default:
        // The first group that knows the choice wins, so an id used in two groups would never
        // reach the later one. A choice that none of them knows returns to the menu.
        if (const auto paid = talk_paid_service(npc, choice))
            return *paid;
        if (const auto household = talk_household_service(npc, choice))
            return *household;
        if (const auto other = talk_arena_guard_maid_service(npc, choice))
            return *other;
        return TalkResult::talk_npc;
    }
}

} // namespace quarn
