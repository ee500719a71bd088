// The built-in behaviours that an item's use function selects: music
// discs, torches, snow, the money box, statues, tools and deadly toys. The
// ones that open other parts of the game wait for those parts.

#include "app/random.hpp"
#include "database/buff_db.hpp"
#include "database/music_db.hpp"
#include "game/tcg/collection.hpp"
#include "game/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/character.hpp"
#include "game/combat/damage.hpp"
#include "game/game_data.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/item_functions.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

// Lit by using a torch. The game data has no place for it yet, so it is
// not saved with the game.
bool torch_is_lit = false;

TurnResult usefn_spent()
{
    refresh_burden_state();
    return TurnResult::turn_end;
}

TurnResult usefn_refused()
{
    if (const auto& update = seams::update_screen())
        update();
    return TurnResult::pc_turn_no_advance;
}

TurnResult usefn_effect(int id, int power, const OptionalItemRef& item = nullptr)
{
    efid = id;
    if (power != 0)
        efp = power;
    magic(cdata.player(), cdata.player(), item);
    return usefn_spent();
}

TurnResult usefn_music_disc(const ItemRef& disc)
{
    seams::print_message(i18n::s.get("core.action.use.music_disc.play", disc));
    map_data.bgm = std::min(disc->param1 + 51, 97);
    if (const auto* track = the_music_db[map_data.bgm])
        play_music(track->id.get(), true);
    return usefn_spent();
}

TurnResult usefn_snow(const ItemRef& snow)
{
    auto& player = cdata.player();
    if (snow->number <= 4)
    {
        seams::print_message(i18n::s.get("core.action.use.snow.need_more"));
        return usefn_refused();
    }
    snow->modify_number(-5);
    flt(0, 0);
    itemcreate_map_inv(541, player.position, 0);
    if (is_in_fov(player))
    {
        snd("core.snow");
        seams::print_message(i18n::s.get("core.action.use.snow.make_snowman", player));
    }
    return usefn_spent();
}

TurnResult usefn_money_box(const ItemRef& box)
{
    auto& player = cdata.player();
    const int amount = moneybox(static_cast<std::size_t>(std::max(box->param2, 0)));
    if (player.gold < amount)
    {
        seams::print_message(i18n::s.get("core.action.use.money_box.not_enough_gold"));
        return usefn_refused();
    }
    if (box->param1 >= 1000000000)
    {
        seams::print_message(i18n::s.get("core.action.use.money_box.full"));
        return usefn_refused();
    }
    item_separate(box);
    snd("core.paygold1");
    player.gold -= amount;
    box->param1 += amount;
    box->weight += 100;
    return usefn_spent();
}

TurnResult usefn_deadly_toy(const char* use, const char* someone, int source)
{
    seams::print_message(i18n::s.get(use));
    seams::print_message(i18n::s.get("core.action.use.iron_maiden.interesting"), ColorIndex::cyan);
    seams::print_message(i18n::s.get(someone));
    seams::print_message(i18n::s.get("core.action.use.iron_maiden.grin"), ColorIndex::cyan);
    damage_hp(cdata.player(), 9999, source);
    return usefn_spent();
}

} // namespace



bool player_torch_lit()
{
    return torch_is_lit;
}



std::optional<TurnResult> run_use_function(const ItemRef& item, int function)
{
    auto& player = cdata.player();
    switch (function)
    {
    case 6: return usefn_music_disc(item);
    case 13:
        snd("core.fire1");
        if (torch_is_lit)
        {
            torch_is_lit = false;
            seams::print_message(i18n::s.get("core.action.use.torch.put_out"));
        }
        else
        {
            torch_is_lit = true;
            seams::print_message(i18n::s.get("core.action.use.torch.light"));
        }
        chara_refresh(player);
        return usefn_spent();
    case 10:
        screenupdate = -1;
        if (const auto& update = seams::update_screen())
            update();
        return TurnResult::play_scene;
    case 14: return usefn_snow(item);
    case 11: return usefn_money_box(item);
    case 15: return usefn_effect(184, 0, item);
    case 16: return usefn_effect(185, 0, item);
    case 17: return usefn_effect(183, 0, item);
    case 20: return usefn_effect(458, 400);
    case 21:
        seams::print_message(i18n::s.get("core.action.use.hammer.use", item));
        snd("core.build1");
        fixmaterial = item->material;
        item->modify_number(-1);
        return usefn_effect(21, 500);
    case 25:
        seams::print_message(i18n::s.get("core.action.use.unicorn_horn.use", item));
        item->modify_number(-1);
        return usefn_effect(637, 500);
    case 26:
        seams::print_message(i18n::s.get("core.action.use.statue.activate", item));
        game_data.force_diastrophism = 1;
        snd("core.pray1");
        seams::print_message(i18n::s.get("core.action.use.statue.didori"), ColorIndex::orange);
        return usefn_spent();
    case 30:
        seams::print_message(i18n::s.get("core.action.use.statue.activate", item));
        efstatus = 0;
        return usefn_effect(item->param1, item->param2);
    case 34:
        seams::print_message(i18n::s.get("core.action.use.statue.activate", item));
        seams::print_message(i18n::s.get("core.action.use.statue.zevada"), ColorIndex::orange);
        return usefn_effect(637, 5000);
    case 35:
        return usefn_deadly_toy(
            "core.action.use.iron_maiden.use",
            "core.action.use.iron_maiden.someone_activates",
            static_cast<int>(DamageSource::iron_maiden));
    case 36:
        return usefn_deadly_toy(
            "core.action.use.guillotine.use",
            "core.action.use.guillotine.someone_activates",
            static_cast<int>(DamageSource::guillotine));
    case 42:
        snd("core.curse1");
        seams::print_message(i18n::s.get("core.action.use.secret_experience.ruvidu"), ColorIndex::purple);
        return usefn_spent();
    case 43:
        seams::print_message(i18n::s.get("core.action.use.statue.activate", item));
        snd("core.pray1");
        seams::print_message(i18n::s.get("core.action.use.statue.rovodez"), ColorIndex::orange);
        if (the_buff_db[data::InstanceId{"core.luck"}])
            buff_add(player, data::InstanceId{"core.luck"}, 77, 2500);
        return usefn_spent();
    case 37:
        tcg_use_card_deck();
        return usefn_refused();
    case 38:
        tcg_use_card(item);
        return usefn_spent();
    case 47:
        seams::print_message(i18n::s.get("core.action.use.summoning_crystal.use"));
        return usefn_spent();
    case 48:
        seams::print_message(i18n::s.get(
            game_data.current_map == 35 && usermapid != 0 ? "core.action.use.statue.creator.in_usermap"
                                                          : "core.action.use.statue.creator.normal"));
        return usefn_spent();
    case 49:
        seams::print_message(i18n::s.get("core.action.use.hammer.use", item));
        snd("core.build1");
        return usefn_effect(49, 100, item);
    default:
        // The stethoscope, shelters, boards, textbooks, scenes, the dresser,
        // leashes, sand bags, chairs, the gene machine, whistles, the
        // other statues and secret experiences, ropes and balls come with
        // the subsystems they open.
        return std::nullopt;
    }
}

} // namespace quarn
