// The pray and offer commands. Praying at another god's altar opens the
// altar screen; elsewhere the player prays to the own god. Offering lays
// one piece of an item on the altar under the player: the own god's altar
// takes it as a gift, any other altar is taken over for the own god.

#include <algorithm>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/god/god.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/turn/turn_result.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"

namespace quarn
{

namespace
{

constexpr int altar_category = 60002;
constexpr int offered_corpse_kind = 204;

OptionalItemRef offer_find_altar()
{
    return item_find(ItemCategory{altar_category}, ItemFindLocation::player_inventory_and_ground);
}

// What an offering is worth to a god, 1 to 50.
int offer_value(const Item& item)
{
    if (static_cast<int>(item.id) != offered_corpse_kind)
        return 25;
    if (item.param3 < 0)
        return 1;
    return std::clamp(item.weight / 200, 1, 50);
}

void offer_to_own_god(const ItemRef& item, int value)
{
    auto& pc = cdata.player();
    if (value >= 15)
    {
        seams::print_message(i18n::s.get("core.action.offer.result.best", item), ColorIndex::green);
        txtgod(pc.god, god_talk::offer);
    }
    else if (value >= 10)
        seams::print_message(i18n::s.get("core.action.offer.result.good", item), ColorIndex::green);
    else if (value >= 5)
        seams::print_message(i18n::s.get("core.action.offer.result.okay", item), ColorIndex::green);
    else
        seams::print_message(i18n::s.get("core.action.offer.result.poor", item), ColorIndex::green);
    god_modify_piety(value);
    pc.prayer_point += value * 7;
}

void offer_take_over(const ItemRef& altar, int value)
{
    auto& pc = cdata.player();
    const int altar_god = altar->param1;
    bool success = true;
    if (altar_god != 0)
    {
        seams::print_message(i18n::s.get(
            "core.action.offer.take_over.attempt", god_name(pc.god), god_name(altar_god)));
        success = value >= rnd(17);
    }
    else
    {
        seams::print_message(i18n::s.get("core.action.offer.claim", god_name(pc.god)));
    }
    if (!success)
    {
        seams::print_message(i18n::s.get("core.action.offer.take_over.fail", god_name(altar_god)));
        txtgod(core_god::int2godid(altar_god), god_talk::fail_to_take_over);
        god_fail_to_take_over_penalty();
        return;
    }
    god_modify_piety(value * 5);
    pc.prayer_point += value * 30;
    MiracleAnimation{0, pc}.play();
    snd("core.pray2");
    if (altar_god != 0)
        seams::print_message(i18n::s.get("core.action.offer.take_over.shadow"));
    seams::print_message(
        i18n::s.get("core.action.offer.take_over.succeed", god_name(pc.god), altar),
        ColorIndex::orange);
    txtgod(pc.god, god_talk::take_over);
    altar->param1 = core_god::godid2int(pc.god);
}

} // namespace



TurnResult do_pray_command()
{
    if (const auto altar = offer_find_altar())
    {
        const int number = altar.unwrap()->param1;
        if (core_god::int2godid(number) != cdata.player().god)
        {
            begin_to_believe_god(number);
            return TurnResult::turn_end;
        }
    }
    return do_pray();
}

TurnResult do_offer_command(const ItemRef& offered)
{
    auto& pc = cdata.player();
    if (pc.god.empty())
    {
        seams::print_message(i18n::s.get("core.action.offer.do_not_believe"));
        return TurnResult::turn_end;
    }
    // An altar is the place of an offering, never the gift: laying the altar
    // on itself would destroy it.
    if (const auto* kind = the_item_db[static_cast<int>(offered->id)];
        kind && kind->category == altar_category)
        return TurnResult::pc_turn_no_advance;
    rowact_item(offered);
    item_separate(offered);
    seams::print_message(i18n::s.get("core.action.offer.execute", offered, god_name(pc.god)));
    snd("core.offer2");
    BrightAuraAnimation{pc.position, 1}.play();

    const auto altar = offer_find_altar();
    if (!altar)
        return TurnResult::turn_end;
    const int value = offer_value(*offered);
    if (core_god::int2godid(altar.unwrap()->param1) == pc.god)
        offer_to_own_god(offered, value);
    else
        offer_take_over(altar.unwrap(), value);
    offered->remove();
    return TurnResult::turn_end;
}

} // namespace quarn
