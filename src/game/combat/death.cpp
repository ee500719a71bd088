// The death of a character: its message, its marks on the map, its slot's
// after-death state, the killer's reward, the story's kills, the kill
// credit, the drops and the Lua event.

#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/map/fov.hpp"
#include "game/chara/conditions.hpp"
#include "game/god/god.hpp"
#include "game/quest/quest.hpp"
#include "game/mef/mef.hpp"
#include "game/screen/animation.hpp"
#include "game/item/item_name.hpp"
#include "game/combat/element.hpp"
#include "game/combat/kill_credit.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_services.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/event_result.hpp"
#include "game/lua/events.hpp"

namespace quarn
{

namespace
{

bool in_view(const Character& c)
{
    return is_in_fov(c);
}



// The heaviest item of the pack that weighs anything; the first of equals.
std::string heaviest_item_name(Character& victim)
{
    // Starts unset and stays unset when the pack is empty or nothing in it has a positive weight,
    // which leads to the fixed word below. The comparison is strict, so a later item of the same
    // weight doesn't replace the first.
    OptionalItemRef heaviest;
    for (const auto& item : g_inv.for_chara(victim))
    {
        if (item->weight > 0 && (!heaviest || item->weight > heaviest.unwrap()->weight))
        {
            heaviest = item;
        }
    }
    if (!heaviest)
    {
        // The property index 6 matches source -6, the one source for which print_death asks for
        // this name.
        return i18n::s.get_enum_property("core.death_by.other", "backpack", 6);
    }
    return itemname(heaviest.unwrap(), 0, true);
}

// Every death is told in red. The second half of a blow's sentence is told
// as its first half was; any other death only when the player sees the one
// who dies: a kill beyond the view would read "Something is destroyed."
void print_death(Character& victim, Character* attacker, int element, int source, int wording)
{
    constexpr auto red = ColorIndex::red;
    // An active sentence carries on from the blow, so it needs mode 2 and a victim outside the
    // player's party. It also counts as told without a look at the field of view.
    const bool active = game_data.damage_message_mode == 2 && !victim.is_player_or_ally();
    const bool told = active || victim.is_player() || in_view(victim);
    const auto tell = [told](const std::string& text) {
        if (told)
        {
            combat_detail::say(text, red);
        }
    };
    combat_detail::say_held_blow(false);
    if (active)
    {
        combat_detail::continue_sentence();
    }
    if (attacker)
    {
        // The rnd(4) of the wording is drawn whether or not it is told.
        static constexpr const char* kinds[] = {
            "transformed_into_meat", "destroyed", "minced", "killed"};
        if (element != 0)
        {
            if (active)
            {
                // A null attacker makes txteledmg pick its by_spell text, so wording 1 gives the
                // same kind of sentence here as in the branch without an element. Only the active
                // and told cases print, because kinds 1 and 2 of txteledmg don't test the view
                // themselves.
                txteledmg(1, wording == 1 ? nullptr : attacker, victim, element, red);
            }
            else if (told)
            {
                txteledmg(2, nullptr, victim, element, red);
            }
        }
        else
        {
            // The key is built before tell decides whether to print. The random sequence therefore
            // doesn't depend on what the player can see. With an element there is no draw at all.
            const std::string key =
                std::string{"core.death_by.chara."} + kinds[rnd(4)];
            if (active && wording == 1)
            {
                tell(i18n::s.get(key + ".active.by_spell", victim));
            }
            else if (active)
            {
                tell(i18n::s.get(key + ".active.by_chara", victim, *attacker));
            }
            else
            {
                tell(i18n::s.get(key + ".passive", victim));
            }
        }
        // Set for whichever victim a character kills, while the branches without an attacker set
        // it only when the player dies.
        ndeathcause = i18n::s.get("core.death_by.chara.death_cause", *attacker);
        return;
    }
    if (source == -6)
    {
        // Looked up once so that the message and the recorded cause name the same item.
        const auto name = heaviest_item_name(victim);
        tell(i18n::s.get_enum_property("core.death_by.other", "text", 6, victim, name));
        if (victim.is_player())
        {
            ndeathcause = i18n::s.get_enum_property("core.death_by.other", "death_cause", 6, name);
        }
        return;
    }
    // Without an attacker the source is a damage source of zero or below, and its negation is the
    // index of the text: source -3 reads entry 3.
    const int index = -source;
    tell(i18n::s.get_enum_property("core.death_by.other", "text", index, victim));
    if (victim.is_player())
    {
        ndeathcause = i18n::s.get_enum_property("core.death_by.other", "death_cause", index);
    }
}

// Picks the state by role first and lets the ally block override it, so an ally with a role ends
// as pet_dead or empty, never as a dead villager or adventurer. The choice matters later:
// character_dies lowers the crowd density only for a slot left empty.
void set_after_death_state(Character& victim)
{
    auto state = Character::State::empty;
    if (victim.role == 13)
    {
        // Dates are counted in hours. Role 13 may return 24 to 35 hours from now, any other
        // nonzero role after exactly 48.
        victim.revive_date = combat_detail::now_hours() + 24 + rnd(12);
        state = Character::State::adventurer_dead;
    }
    else if (victim.role != 0)
    {
        victim.revive_date = combat_detail::now_hours() + 48;
        state = Character::State::villager_dead;
    }
    if (victim.is_ally())
    {
        chara_modify_impression(victim, -10);
        victim.current_map = 0;
        state = Character::State::pet_dead;
        // An escorted ally isn't kept for revival: its slot is emptied and event 15 is queued with
        // its id. The sub-quest escort below empties the slot too but queues nothing here.
        if (victim.flag(CharaFlag::is_escorted))
        {
            event_add(15, victim.legacy_id, 0);
            state = Character::State::empty;
        }
        else if (victim.flag(CharaFlag::is_escorted_in_sub_quest))
        {
            state = Character::State::empty;
        }
    }
    victim.set_state(state);
}

void leave_remains(Character& victim, int element)
{
    // Debris is seen and heard only in view, yet the fragments are spilled on the map either way,
    // so they are there when the player arrives later.
    if (victim.flag(CharaFlag::breaks_into_debris))
    {
        if (in_view(victim))
        {
            combat_detail::sound_at("core.crush1", victim.position, false);
            animeblood(victim, 1, element);
        }
        spillfrag(victim.position.x, victim.position.y, 3);
        return;
    }
    sound_kill(victim.position);
    animeblood(victim, 0, element);
    spillblood(victim.position.x, victim.position.y, 4);
}

void reward_killer(Character& killer, const Character& victim)
{
    if (!killer.is_player())
    {
        chara_custom_talk(killer, 103);
    }
    const int l = victim.level;
    // Three clamped factors keep the product at 8,000,000 at the most, well inside an int. A level
    // 10 victim gives 10 * 11 * 12 / 20 + 8 = 74, and level 0 or below still gives 8.
    int e = std::clamp(l, 1, 200) * std::clamp(l + 1, 1, 200) * std::clamp(l + 2, 1, 200) / 20
        + 8;
    // Both cuts are integer divisions and can apply together. The 74 of a level 10 victim becomes
    // 18 for a level 5 killer, and 0 if that victim also splits.
    if (victim.level > killer.level)
    {
        e /= 4;
    }
    if (victim.flag(CharaFlag::splits) || victim.flag(CharaFlag::splits2))
    {
        e /= 20;
    }
    killer.experience += e;
    if (killer.is_player())
    {
        game_data.sleep_experience += e;
    }
    killer.hate = 0;
    // A kill by anyone in the party ends the player's own targeting too, not just the killer's.
    if (killer.is_player_or_ally())
    {
        killer.enemy_id = 0;
        cdata.player().enemy_id = 0;
        game_data.last_attacked_character = 0;
    }
}

void obtain_stone(const char* key, int& flag)
{
    combat_detail::say(i18n::s.get(key), ColorIndex::green);
    combat_detail::sound("core.complete1");
    flag = 1;
}

// The comparison shows that has_been_conquered holds a character's slot index here, not a yes or
// no. The flag is needed as well, so a character that merely sits in that slot doesn't count.
bool is_lord_of(const Area& area, const Character& victim)
{
    return area.has_been_conquered == victim.index
        && victim.flag(CharaFlag::is_lord_of_dungeon);
}

void story_kills(Character& victim)
{
    const int area = game_data.current_map;
    // Areas 35 and 42 return early: kills there touch none of the story progress below and don't
    // reach quest_check. Area 42 queues the lord's event on any level, while the general test
    // further down also wants the deepest one.
    if (area == 35)
    {
        return;
    }
    if (area == 42)
    {
        if (is_lord_of(area_data[42], victim))
        {
            event_add(5, 0, 0);
        }
        return;
    }
    const auto quest_journal = [] { quest_update_journal_msg(); };
    switch (victim.legacy_id)
    {
    case 2: event_add(1, 0, 0); break;
    case 141: obtain_stone("core.scenario.obtain_stone.fool", game_data.fools_magic_stone); break;
    case 143: obtain_stone("core.scenario.obtain_stone.king", game_data.kings_magic_stone); break;
    case 144: obtain_stone("core.scenario.obtain_stone.sage", game_data.sages_magic_stone); break;
    case 242:
        // Progress of 1000 or more is left alone, so a later kill can't set a finished value back
        // to 2. The same guard protects the other two quests; the pyramid one writes 1000 itself
        // and so pays out its message once.
        if (game_data.novice_knight <= 999)
        {
            game_data.novice_knight = 2;
            quest_journal();
        }
        break;
    case 257:
        if (game_data.pyramid_trial <= 999)
        {
            game_data.pyramid_trial = 1000;
            quest_journal();
            combat_detail::say(i18n::s.get("core.quest.completed"));
            combat_detail::sound("core.complete1");
        }
        break;
    case 300:
        if (game_data.minotaur_king <= 999)
        {
            game_data.minotaur_king = 2;
            quest_journal();
        }
        break;
    case 318: event_add(27, victim.position.x, victim.position.y); break;
    case 319:
        game_data.kill_count_of_little_sister += 1;
        combat_detail::say(
            i18n::s.get(
                "core.talk.unique.strange_scientist.saved_count",
                game_data.save_count_of_little_sister,
                game_data.kill_count_of_little_sister),
            ColorIndex::red);
        break;
    default: break;
    }
    const Area& here = area_data[area];
    if (game_data.current_dungeon_level == here.deepest_level && is_lord_of(here, victim))
    {
        event_add(5, 0, 0);
    }
    // The id is tested first, so the one in four chance is drawn only for this character.
    if (victim.legacy_id == 331 && rnd(4) == 0)
    {
        event_add(28, victim.position.x, victim.position.y);
    }
    quest_check();
}

// Leaves its outcome in the shared catitem and rollanatomy. Both are cleared first so that nothing
// from an earlier death carries over, and character_dies calls this before the drops so that they
// hold this death's values by then.
void roll_anatomy(Character* attacker)
{
    catitem = 0;
    rollanatomy = 0;
    int bonus = 0;
    if (rnd(60) == 0)
    {
        rollanatomy = 1;
        bonus = 4;
    }
    if (!attacker)
    {
        return;
    }
    if (attacker->legacy_id == 260)
    {
        catitem = attacker->index;
    }
    const int anatomy = attacker->skills.level(161);
    // The chance out of 150 is the whole part of the root of the skill: level 100 gives 10 in 150,
    // level 99 gives 9. The max keeps a negative level from giving sqrt an invalid argument.
    if (rnd(150) < static_cast<int>(std::sqrt(static_cast<double>(std::max(anatomy, 0)))))
    {
        rollanatomy = 1;
        bonus = 4;
    }
    // Each kill by a character trains the skill, by 10, or by 14 when either roll succeeded. Two
    // successes don't add up, because the bonus is set and not summed.
    chara_gain_skill_exp(*attacker, 161, 10 + bonus, 0, 0);
}

// The death word lifts the hex of buff 16 from every living character.
void break_death_word()
{
    for (auto& c : cdata)
    {
        if (c.state() != Character::State::alive)
        {
            continue;
        }
        std::size_t k = 0;
        // An id of 0 ends the list. After a deletion k stays put, so whatever now stands in that
        // place is examined too; the guard ends the loop after 64 rounds even if the place never
        // changed.
        for (int guard = 0; k < Character::buff_count && guard < 64; ++guard)
        {
            if (c.buffs[k].id == 0)
            {
                break;
            }
            if (c.buffs[k].id != 16)
            {
                ++k;
                continue;
            }
            buff_delete(c, static_cast<int>(k));
        }
    }
}

} // namespace



namespace combat_detail
{

// Runs the whole death in a fixed order: message, removal from the map, after-death state, reward,
// story, drops and last the Lua event. It returns false in every case, which is the "no longer
// alive" answer that damage_hp promises its callers.
bool character_dies(
    Character& victim,
    Character* attacker,
    int damage,
    int element,
    int element_power,
    int source,
    int wording)
{
    // The death cry and its message.
    if (const auto id = sound_id_for_element(element))
    {
        sound_at(*id, victim.position, false);
    }
    print_death(victim, attacker, element, source, wording);

    // Flames stay where a burning character fell.
    if (combat_detail::is_source(source, DamageSource::burn) ||
        combat_detail::is_element(element, Element::fire))
    {
        mef_add(victim.position.x, victim.position.y, 5, 24, rnd(10) + 5, 100, source, 0, 0, 0);
    }

    // A nether kill drains once more.
    if (element == 56 && attacker && damage > 0)
    {
        // With damage 100 and power 100 the bound is 100 * 300 / 1000 + 5 = 35, so the attacker
        // regains 0 to 34 points, held to its maximum.
        attacker->hp = std::min(
            attacker->hp + rnd_capped(damage * (element_power + 200) / 1000 + 5),
            attacker->max_hp);
    }

    // The slot leaves the map and takes its after-death state.
    const bool is_mount = game_data.mount != 0 && victim.index == game_data.mount;
    if (!(is_mount && !victim.is_player()))
    {
        cell_removechara(victim.position);
    }
    set_after_death_state(victim);
    leave_remains(victim, element);

    if (victim.is_player())
    {
        game_data.score_state += 1;
    }
    if (game_data.last_attacked_character == victim.index)
    {
        game_data.last_attacked_character = 0;
    }

    if (attacker)
    {
        reward_killer(*attacker, victim);
    }

    if (!victim.is_player())
    {
        story_kills(victim);
        // Counts kills by legacy id. The max sends a negative id to entry 0 instead of turning it
        // into a huge index.
        npcmemory(0, static_cast<std::size_t>(std::max(victim.legacy_id, 0))) += 1;
        chara_custom_talk(victim, 102);
        if (victim.is_ally())
        {
            say(i18n::s.get("core.damage.you_feel_sad"));
        }
    }
    // A slot that waits for revival still belongs to the crowd. This reads the state chosen by
    // set_after_death_state, so it must come after that call.
    if (victim.state() == Character::State::empty)
    {
        modify_crowd_density(victim.index, -1);
    }
    if (is_mount)
    {
        say(i18n::s.get("core.damage.get_off_corpse", victim));
        ride_end();
    }

    // Credit, anatomy and what the dead leave behind.
    check_kill(attacker, victim);
    roll_anatomy(attacker);
    character_drops_item(victim);

    if (game_data.current_map == 40 && rnd(5) == 0)
    {
        sound("core.cheer");
    }
    if (victim.flag(CharaFlag::is_death_master))
    {
        say(i18n::s.get("core.damage.death_word_breaks"));
        break_death_word();
    }
    if (attacker && attacker->is_player() && game_data.hears_god != 0 && rnd(20) == 0)
    {
        txtgod(cdata.player().god, 9);
    }

    // Fired after rewards, drops and the after-death state, so a Lua handler sees the finished
    // result of the death and not a character still alive.
    fire_event(lua::CharacterKilledEvent{
        "core.character_killed", victim, damage, element, source});
    end_dmghp(victim);
    return false;
}

} // namespace combat_detail

} // namespace quarn
