// The built-in behaviours that an item's use function selects: music
// discs, torches, snow, the money box, statues, tools, secret treasures,
// balls, ropes and deadly toys, and the table that picks one by number. The
// devices aimed at a character, the things set up on the map and the gene
// machine have files of their own beside this one.

#include "app/random.hpp"
#include "database/buff_db.hpp"
#include "database/music_db.hpp"
#include "game/tcg/collection.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/command/read.hpp"
#include "game/building/building.hpp"
#include "game/combat/damage.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/use_functions_internal.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/prompt.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Runs the behaviour that a use-function number selects. run_use_function switches on the number,
// and its handlers mostly finish through usefn::spent, which ends the turn, or usefn::refused,
// which gives the turn back. Several behaviours are only a spell effect: usefn_effect loads the
// shared efid and efp and calls magic with the player in both character roles. Items that are used
// up are reduced inside their own handler, after the checks that can refuse.
constexpr int usefn_card_deck_item = 701;
constexpr int usefn_snowman_item = 541;
constexpr int usefn_monster_ball_slot = 56;

// A power of 0 means "do not set one": efp then keeps the value it already had. Callers that need
// a definite strength must pass a nonzero power.
TurnResult usefn_effect(int id, int power, const OptionalItemRef& item = nullptr)
{
    efid = id;
    if (power != 0)
        efp = power;
    magic(cdata.player(), cdata.player(), item);
    return usefn::spent();
}

// An instrument played before listeners whose rocks could take all the
// life the player has left asks first, as a cast that could kill does; a no
// plays nothing and spends no time.
TurnResult usefn_perform(const ItemRef& instrument)
{
    const auto& player = cdata.player();
    const int risk = performance_rock_risk(player);
    // The question comes only when skill 183 is above zero and the risk reaches the current hp:
    // risk 40 asks at 40 hp but not at 41.
    if (player.skills.level(183) != 0 && risk >= player.hp)
    {
        Message::instance().linebreak();
        usefn::say(i18n::s.get("core.activity.perform.rocks_can_kill", risk, player.hp));
        if (yes_no() != 1)
            return usefn::refused();
    }
    return usefn_effect(183, 0, instrument);
}

TurnResult usefn_music_disc(const ItemRef& disc)
{
    usefn::say(i18n::s.get("core.action.use.music_disc.play", disc));
    // The disc's number is shifted by 51 and capped at 97: param1 0 gives 51, 46 gives 97, and so
    // does 60. The result is stored on the map even if the database has no such track, in which
    // case no new music is started here.
    map_data.bgm = std::min(disc->param1 + 51, 97);
    if (const auto* track = the_music_db[map_data.bgm])
        play_music(track->id.get(), true);
    return usefn::spent();
}

// The lit state is kept in game_data and not on the item, so the handler needs no item and any
// torch toggles the same light. The player is refreshed after the flag has changed, so that the
// refresh sees the new state.
TurnResult usefn_torch()
{
    snd("core.fire1");
    if (game_data.torch_lit != 0)
    {
        game_data.torch_lit = 0;
        usefn::say(i18n::s.get("core.action.use.torch.put_out"));
    }
    else
    {
        game_data.torch_lit = 1;
        usefn::say(i18n::s.get("core.action.use.torch.light"));
    }
    chara_refresh(cdata.player());
    return usefn::spent();
}

TurnResult usefn_snow(const ItemRef& snow)
{
    auto& player = cdata.player();
    // A snowman costs five pieces, so a stack of 4 is refused and a stack of 5 is used up.
    if (snow->number <= 4)
    {
        usefn::say(i18n::s.get("core.action.use.snow.need_more"));
        return usefn::refused();
    }
    snow->modify_number(-5);
    flt(0, 0);
    itemcreate_map_inv(usefn_snowman_item, player.position, 0);
    // Visibility decides only the sound and the message; the snowman has already been made.
    if (is_in_fov(player))
    {
        snd("core.snow");
        usefn::say(i18n::s.get("core.action.use.snow.make_snowman", player));
    }
    return usefn::spent();
}

TurnResult usefn_money_box(const ItemRef& box)
{
    auto& player = cdata.player();
    // A negative param2 is raised to 0 first, because converting it to std::size_t would give a
    // huge index.
    const int amount = moneybox(static_cast<std::size_t>(std::max(box->param2, 0)));
    if (player.gold < amount)
    {
        usefn::say(i18n::s.get("core.action.use.money_box.not_enough_gold"));
        return usefn::refused();
    }
    // The limit is tested before the deposit, so a box holding 999,999,999 still accepts one more.
    if (box->param1 >= 1000000000)
    {
        usefn::say(i18n::s.get("core.action.use.money_box.full"));
        return usefn::refused();
    }
    // Both refusals lie above this point, so a refused use leaves the box and the player's gold as
    // they were.
    item_separate(box);
    snd("core.paygold1");
    player.gold -= amount;
    box->param1 += amount;
    // The weight grows by 100 per deposit, whatever the amount.
    box->weight += 100;
    return usefn::spent();
}

// Takes two text keys and the cause of death, while the cyan lines are common to both toys. The
// toy works through ordinary damage of 9999, so the function still returns a result for a player
// who survives it.
TurnResult usefn_deadly_toy(const char* use, const char* someone, int source)
{
    usefn::say(i18n::s.get(use));
    usefn::say(i18n::s.get("core.action.use.iron_maiden.interesting"), ColorIndex::cyan);
    usefn::say(i18n::s.get(someone));
    usefn::say(i18n::s.get("core.action.use.iron_maiden.grin"), ColorIndex::cyan);
    damage_hp(cdata.player(), 9999, source);
    return usefn::spent();
}

// A reading that began returns turn_end directly, without the burden refresh that spent() does;
// one that did not begin costs no time.
TurnResult usefn_textbook(const ItemRef& book)
{
    if (read_textbook(cdata.player(), book))
        return TurnResult::turn_end;
    return usefn::refused();
}

TurnResult usefn_rune(const ItemRef& rune)
{
    snd("core.enc");
    // The rune is used up only on map types 2 and 3. Elsewhere it is kept, yet the turn is spent
    // either way.
    if (map_data.type == 2 || map_data.type == 3)
    {
        rune->modify_number(-1);
        usefn::say(i18n::s.get("core.action.use.rune.use"));
    }
    else
    {
        usefn::say(i18n::s.get("core.action.use.rune.only_in_town"));
    }
    return usefn::spent();
}

// The two traits exclude each other.
TurnResult usefn_secret_treasure(const ItemRef& treasure)
{
    // The trait number comes from param1, with negatives raised to 0 before the unsigned
    // conversion. A treasure with param1 169 sets trait 169 to 1 and clears 162; one with 162 does
    // the reverse.
    const auto id = static_cast<std::size_t>(std::max(treasure->param1, 0));
    trait(id) = 1;
    if (treasure->param1 == 169)
        trait(162) = 0;
    if (treasure->param1 == 162)
        trait(169) = 0;
    treasure->modify_number(-1);
    usefn::say(i18n::s.get("core.action.use.secret_treasure.use"));
    usefn::animation(10, cdata.player());
    chara_refresh(cdata.player());
    return usefn::spent();
}

// A subname of 0 marks an empty ball. An empty ball or a full party keeps the ball but still
// spends the turn.
TurnResult usefn_monster_ball(const ItemRef& ball)
{
    if (ball->subname == 0)
    {
        usefn::say(i18n::s.get("core.action.use.monster_ball.empty"));
        return usefn::spent();
    }
    if (chara_get_free_slot_ally() == 0)
    {
        usefn::say(i18n::s.get("core.action.use.monster_ball.party_is_full"));
        return usefn::spent();
    }
    usefn::say(i18n::s.get("core.action.use.monster_ball.use", ball));
    // Copied before the ball is reduced, since the ball may have been the last of its stack.
    const int kind = ball->subname;
    ball->modify_number(-1);
    flt(0, 0);
    novoidlv = 1;
    // The creature is first made in slot 56 and only then passed to new_ally_joins, which is
    // skipped if creation fails.
    if (chara_create(usefn_monster_ball_slot, kind, -3, 0))
        new_ally_joins(cdata[usefn_monster_ball_slot]);
    return usefn::spent();
}

TurnResult usefn_card(const ItemRef& card_item)
{
    if (!itemfind(g_inv.pc(), static_cast<ItemId>(usefn_card_deck_item)))
    {
        usefn::say(i18n::s.get("core.action.use.deck.no_deck"));
        return usefn::refused();
    }
    tcg_use_card(card_item);
    return usefn::spent();
}

TurnResult usefn_secret_experience_of_vavazera(const ItemRef& book)
{
    // The required level rises by 10 with each book. With a threshold of 15, a level 15 player may
    // read, gains one feat to choose, and needs level 25 for the next.
    if (cdata.player().level < game_data.secret_experience_level)
    {
        usefn::say(i18n::s.get("core.action.use.secret_experience.vavazera.not_enough_exp"));
        return usefn::refused();
    }
    snd("core.pray1");
    game_data.secret_experience_level += 10;
    book->modify_number(-1);
    ++game_data.acquirable_feat_count;
    usefn::say(i18n::s.get("core.action.use.secret_experience.vavazera.use.dialog"));
    usefn::say(i18n::s.get("core.action.use.secret_experience.vavazera.use.text"), ColorIndex::orange);
    return usefn::spent();
}

TurnResult usefn_rope()
{
    Message::instance().linebreak();
    usefn::say(i18n::s.get("core.action.use.rope.prompt"));
    // Declining still ends the turn, unlike the refusals that go through refused().
    if (yes_no() != 1)
        return TurnResult::turn_end;
    damage_hp(cdata.player(), 99999, static_cast<int>(DamageSource::hanging));
    return usefn::spent();
}

} // namespace



namespace usefn
{

// The burden is recomputed here because many handlers have just used up or changed carried items;
// a handler that returns turn_end directly skips this.
TurnResult spent()
{
    refresh_burden_state();
    return TurnResult::turn_end;
}

TurnResult refused()
{
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

void say(const std::string& text, ColorIndex color)
{
    seams::print_message(text, color);
}

void animation(int kind, const Character& chara)
{
    animeload(kind, chara);
}

} // namespace usefn



bool player_torch_lit()
{
    return game_data.torch_lit != 0;
}



// An empty optional means that the number selects nothing, which is different from a behaviour
// that ran and was refused. do_use_command passes only 5 to 49.
std::optional<TurnResult> run_use_function(const ItemRef& item, int function)
{
    auto& player = cdata.player();
    switch (function)
    {
    case 5: return usefn::stethoscope();
    case 6: return usefn_music_disc(item);
    case 7: return usefn::shelter(item);
    case 8: return use_house_board();
    case 9: return usefn_textbook(item);
    case 10:
        screenupdate = -1;
        update_screen();
        return TurnResult::play_scene;
    case 11: return usefn_money_box(item);
    case 13: return usefn_torch();
    case 14: return usefn_snow(item);
    case 15: return usefn_effect(184, 0, item);
    case 16: return usefn_effect(185, 0, item);
    case 17: return usefn_perform(item);
    case 19: return usefn::dresser();
    case 20: return usefn_effect(458, 400);
    case 21:
        usefn::say(i18n::s.get("core.action.use.hammer.use", item));
        snd("core.build1");
        // The material is saved in a global before the hammer is reduced, because effect 21 is
        // called without the item and could not read it from there.
        fixmaterial = item->material;
        item->modify_number(-1);
        return usefn_effect(21, 500);
    case 22: return usefn_rune(item);
    case 23: return usefn::leash(item);
    case 24: return usefn::mine(item);
    case 25:
        usefn::say(i18n::s.get("core.action.use.unicorn_horn.use", item));
        item->modify_number(-1);
        return usefn_effect(637, 500);
    case 26:
        usefn::say(i18n::s.get("core.action.use.statue.activate", item));
        // Only raises a flag; nothing else about the world changes in this branch.
        game_data.force_diastrophism = 1;
        snd("core.pray1");
        usefn::say(i18n::s.get("core.action.use.statue.didori"), ColorIndex::orange);
        return usefn::spent();
    case 27: return usefn::statue_of_vozev(item);
    case 28: return usefn::nuke(item);
    case 29: return usefn_secret_treasure(item);
    case 30:
        usefn::say(i18n::s.get("core.action.use.statue.activate", item));
        efstatus = 0;
        // The item itself supplies the effect and its strength: param1 637 with param2 500 would
        // run the same effect as the unicorn horn. A param2 of 0 leaves efp as it was.
        return usefn_effect(item->param1, item->param2);
    case 31: return usefn::gem_stone_of_vavazera();
    case 32: return usefn::gene_machine();
    case 33: return usefn_monster_ball(item);
    case 34:
        usefn::say(i18n::s.get("core.action.use.statue.activate", item));
        usefn::say(i18n::s.get("core.action.use.statue.zevada"), ColorIndex::orange);
        // The same effect as the unicorn horn at ten times the power, and the statue is not used
        // up.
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
    case 37:
        tcg_use_card_deck();
        return usefn::spent();
    case 38: return usefn_card(item);
    case 39:
        usefn::say(i18n::s.get("core.action.use.whistle.use"), ColorIndex::cyan);
        make_sound(player, 10, 1, true);
        return usefn::spent();
    case 41: return usefn_secret_experience_of_vavazera(item);
    case 42:
        snd("core.curse1");
        usefn::say(i18n::s.get("core.action.use.secret_experience.ruvidu"), ColorIndex::purple);
        return usefn::spent();
    case 43:
        usefn::say(i18n::s.get("core.action.use.statue.activate", item));
        snd("core.pray1");
        usefn::say(i18n::s.get("core.action.use.statue.rovodez"), ColorIndex::orange);
        // Without a database entry for the buff, the messages still appear and the turn is spent,
        // but nothing is added.
        if (the_buff_db[data::InstanceId{"core.luck"}])
            buff_add(player, data::InstanceId{"core.luck"}, 77, 2500);
        return usefn::spent();
    case 44: return usefn::chair(item);
    case 45: return usefn::sand_bag(item);
    case 46: return usefn_rope();
    case 47:
        usefn::say(i18n::s.get("core.action.use.summoning_crystal.use"));
        return usefn::spent();
    case 48:
        usefn::say(i18n::s.get(
            game_data.current_map == 35 && usermapid != 0 ? "core.action.use.statue.creator.in_usermap"
                                                          : "core.action.use.statue.creator.normal"));
        return usefn::spent();
    case 49:
        usefn::say(i18n::s.get("core.action.use.hammer.use", item));
        snd("core.build1");
        // Unlike the hammer of case 21, this one is passed on to the effect and is not reduced
        // here.
        return usefn_effect(49, 100, item);
    default:
        // 8, the house board, is the buildings' own; 12, 18 and 40 have no
        // behaviour.
        return std::nullopt;
    }
}

} // namespace quarn
