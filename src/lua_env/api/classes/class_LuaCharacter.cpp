/*
 * Exposes the game's characters to Lua as the LuaCharacter usertype. Plain fields are bound
 * directly, while enum fields are read and written as names through the enum tables. The methods
 * translate script arguments (names, ids, handles) into what the game's operations take and then
 * forward to them, often skipping calls that make no sense for the character. The ten growth
 * bonuses get a small list view type of their own, which reads and writes the character's record
 * in place.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/ability_db.hpp"
#include "game/chara/conditions.hpp"
#include "database/buff_db.hpp"
#include "database/god_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/element.hpp"
#include "game/combat/pools.hpp"
#include "game/map/cell_ops.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/god/god.hpp"
#include "game/item/food.hpp"
#include "lua_env/api/classes/classes.hpp"
#include "lua_env/api/classes/lua_ability.hpp"
#include "lua_env/handle_manager.hpp"
#include "ui/screen_update.hpp"
#include "lua_env/api/classes/lua_record_support.hpp"
#include "lua_env/enums.hpp"
#include "text/text_convert.hpp"

namespace quarn::lua::api::classes::class_LuaCharacter
{

namespace
{

/// The character's ten growth bonuses as a live list: Lua index i is value
/// i - 1 of the record. The record always keeps exactly ten values, so an
/// index outside 1 to 10 reads as nil and cannot be assigned.
struct LuaGrowthBuffs
{
    // Not owned. The view keeps no copy of the values, so it must not be used after the character
    // object is gone.
    Character* chara;
};

// Gives a mutable reference even from a const view, since const covers the pointer and not the
// character behind it; the assignment handler depends on this.
std::vector<int>& growth_values(const LuaGrowthBuffs& view)
{
    return view.chara->growth_buffs;
}

// Replaces the ten values from a sequence table (index 0 first when it is
// there) or another list view; values past ten are dropped, missing ones are
// 0.
void set_growth_buffs(Character& chara, const Object& value)
{
    std::vector<int> values;
    if (value.is<LuaGrowthBuffs>())
    {
        // The values are copied here, so assigning a character's own view back to it works as
        // well.
        values = growth_values(value.as<LuaGrowthBuffs>());
    }
    else if (value.get_type() == Type::table)
    {
        const Table table{value};
        // With an entry at index 0 the list is read from there: {[0]=5, 6, 7} gives 5, 6, 7 and
        // seven zeros. Without one, index 1 supplies the first value.
        if (table.raw_get<Object>(0).get_type() != Type::nil)
            values.push_back(table.raw_get<Object>(0).as<int>());
        // Reading ends at ten values or at the first gap, so {1, nil, 3} gives 1 and nine zeros.
        for (int i = 1; values.size() < Character::attribute_count; ++i)
        {
            const auto element = table.raw_get<Object>(i);
            if (element.get_type() == Type::nil)
                break;
            values.push_back(element.as<int>());
        }
    }
    else
    {
        throw std::runtime_error{"growth_buffs takes a list of integers"};
    }
    // Another view already has ten values; a short table is filled up with zeros here, which keeps
    // the record at its fixed length.
    values.resize(Character::attribute_count, 0);
    // The record is replaced only after the whole list has been read, so an error on the way
    // leaves the old bonuses in place.
    chara.growth_buffs = std::move(values);
}

void bind_growth_buffs(State& state)
{
    state.new_usertype<LuaGrowthBuffs>("LuaGrowthBuffs")
        .meta("__len", [](const LuaGrowthBuffs& view) {
            return static_cast<int>(growth_values(view).size());
        })
        .index_fallback([](const LuaGrowthBuffs& view, const Object& key) -> std::optional<int> {
            // A key of any other type reads as nil, not as an error.
            if (key.get_type() != Type::integer)
                return std::nullopt;
            // Read as a wide integer so that a very large index is compared as it is and not cut
            // down into the valid range.
            const auto i = key.as<long long>();
            const auto& values = growth_values(view);
            if (i < 1 || i > static_cast<long long>(values.size()))
                return std::nullopt;
            return values[static_cast<std::size_t>(i - 1)];
        })
        .new_index_fallback([](const LuaGrowthBuffs& view, const Object& key, const Object& value) {
            auto& values = growth_values(view);
            // A key that is not an integer becomes 0, which fails the range test below, so bad
            // keys of both sorts end in the same error.
            const auto i = key.get_type() == Type::integer ? key.as<long long>() : 0;
            if (i < 1 || i > static_cast<long long>(values.size()))
                throw std::runtime_error{"growth_buffs holds exactly ten values"};
            values[static_cast<std::size_t>(i - 1)] = value.as<int>();
        });
}

std::string chara_to_string(const Character& chara)
{
    return "LuaCharacter(" + chara.obj_id.to_string() + ")";
}

// ---- Methods: each forwards to the game's own operation ----

void LuaCharacter_damage_hp(Character& c, int amount)
{
    // Without a source from the script the damage is put down to the unseen hand.
    damage_hp(c, amount, static_cast<int>(LuaEnums::DamageSourceTable.ensure_from_string("unseen_hand")));
}

void LuaCharacter_damage_hp_source(Character& c, int amount, const std::string& source)
{
    damage_hp(c, amount, static_cast<int>(LuaEnums::DamageSourceTable.ensure_from_string(source)));
}

// Passes the attacker's slot index in the same integer parameter that carries a damage source in
// the other two overloads.
void LuaCharacter_damage_hp_chara(Character& c, int amount, Table attacker)
{
    damage_hp(c, amount, lua::ref<Character>(attacker).index);
}

void LuaCharacter_apply_ailment(Character& c, const std::string& ailment, int power)
{
    // Returns before the name is looked up, so a misspelt ailment goes unnoticed when the power is
    // 0 or less.
    if (power <= 0)
        return;
    const auto id = LuaEnums::StatusAilmentTable.ensure_from_string(ailment);
    status_ailment_damage(c, id, power);
}

void LuaCharacter_heal_ailment(Character& c, const std::string& ailment, int amount)
{
    // Only negative amounts stop here; 0 goes on to the lookup and the heal, unlike in
    // apply_ailment.
    if (amount < 0)
        return;
    const auto id = LuaEnums::StatusAilmentTable.ensure_from_string(ailment);
    status_ailment_heal(c, id, amount);
}

void LuaCharacter_add_buff(Character& c, const std::string& id, int power, int turns)
{
    // The result is not used; the call is there to check the id before the buff is added.
    the_buff_db.ensure(data::InstanceId{id});
    buff_add(c, data::InstanceId{id}, power, turns, nullptr);
}

void LuaCharacter_add_buff_doer(Character& c, const std::string& id, int power, int turns, Table doer)
{
    the_buff_db.ensure(data::InstanceId{id});
    // The handle is resolved to the live character, whose address is passed on as the buff's doer;
    // the shorter overload passes none.
    auto& who = lua::ref<Character>(doer);
    buff_add(c, data::InstanceId{id}, power, turns, &who);
}

// Counts from 0, unlike the growth_buffs list: set_growth_buff(0, v) writes the same value as
// growth_buffs[1] = v. An index outside 0 to 9 is ignored without an error.
void LuaCharacter_set_growth_buff(Character& c, int index, int value)
{
    if (index >= 0 && index < static_cast<int>(Character::attribute_count))
        c.growth_buffs[static_cast<std::size_t>(index)] = value;
}

bool LuaCharacter_recruit_as_ally(Character& c)
{
    // An empty slot, the player and present allies cannot be recruited and give false without any
    // attempt.
    if (c.state() == Character::State::empty || c.is_player_or_ally())
        return false;
    return new_ally_joins(c) != nullptr;
}

bool LuaCharacter_get_flag(Character& c, const std::string& flag)
{
    return c.flags[static_cast<std::size_t>(LuaEnums::CharaFlagTable.ensure_from_string(flag))];
}

void LuaCharacter_set_flag(Character& c, const std::string& flag, bool value)
{
    c.flags[static_cast<std::size_t>(LuaEnums::CharaFlagTable.ensure_from_string(flag))] = value;
}

std::optional<LuaAbility> LuaCharacter_get_skill(Character& c, const std::string& id)
{
    // An unknown ability gives nil here, and the two gain methods below ignore it silently, so a
    // misspelt id raises no error in any of them.
    const auto* ability = the_ability_db[data::InstanceId{id}];
    if (!ability)
        return std::nullopt;
    // Refers to the character by its object id and not by address.
    return LuaAbility{LuaRef<Character>{c.obj_id}, ability->legacy_id};
}

void LuaCharacter_gain_skill_stock(Character& c, const std::string& id, int level, int stock)
{
    if (const auto* ability = the_ability_db[data::InstanceId{id}])
        chara_gain_skill(c, ability->legacy_id, level, stock);
}

// The two-argument form of gain_skill: the same gain with a stock of 0.
void LuaCharacter_gain_skill(Character& c, const std::string& id, int level)
{
    LuaCharacter_gain_skill_stock(c, id, level, 0);
}

void LuaCharacter_gain_skill_exp(Character& c, const std::string& id, int amount)
{
    if (const auto* ability = the_ability_db[data::InstanceId{id}])
        chara_gain_fixed_skill_exp(c, ability->legacy_id, amount);
}

void LuaCharacter_modify_resistance(Character& c, const std::string& element, int delta)
{
    const auto id = LuaEnums::ElementTable.ensure_from_string(element);
    chara_gain_registance(c, static_cast<int>(id), delta);
}

void LuaCharacter_modify_sanity(Character& c, int delta)
{
    // The game has separate operations for loss and recovery, both given a non-negative amount: -5
    // becomes damage of 5, while 0 and up go to healing.
    if (delta < 0)
        damage_insanity(c, -delta);
    else
        heal_insanity(c, delta);
}

// Does nothing for anyone but the player.
void LuaCharacter_modify_karma(Character& c, int delta)
{
    if (c.is_player())
        modify_karma(c, delta);
}

// The game's operation takes no character, so without this test a call on another character would
// change the disease stage all the same.
void LuaCharacter_modify_corruption(Character& c, int delta)
{
    if (c.is_player())
        modify_ether_disease_stage(delta);
}

void LuaCharacter_make_pregnant(Character& c)
{
    get_pregnant(c);
}

void LuaCharacter_eat_rotten_food(Character& c)
{
    eat_rotten_food(c);
}

void LuaCharacter_vanquish(Character& c)
{
    chara_vanquish(c);
}

void LuaCharacter_act_hostile_against(Character& c, Table target)
{
    auto& other = lua::ref<Character>(target);
    chara_act_hostile_action(c, other);
}

void LuaCharacter_refresh(Character& c)
{
    chara_refresh(c);
}

// The refresh names no character either, so calls on anyone but the player are dropped.
void LuaCharacter_refresh_burden_state(Character& c)
{
    if (c.is_player())
        refresh_burden_state();
}

// Only a move of the player redraws the screen at once; for others the script sees no immediate
// redraw from this method.
void LuaCharacter_move_to_xy(Character& c, int x, int y)
{
    cell_movechara(c, x, y);
    if (c.is_player())
        update_screen();
}

void LuaCharacter_move_to(Character& c, const Position& position)
{
    LuaCharacter_move_to_xy(c, position.x, position.y);
}

void LuaCharacter_switch_religion(Character& c, const std::string& god)
{
    // The id is checked before the field is overwritten, and the field is set before the switch,
    // which takes no arguments and goes by the god stored by then.
    the_god_db.ensure(data::InstanceId{god});
    c.god = god;
    switch_religion();
}

int LuaCharacter_get_ailment(Character& c, const std::string& ailment)
{
    return ailment_field(c, LuaEnums::StatusAilmentTable.ensure_from_string(ailment));
}

// Where a name has several overloads, the arguments of the call decide: damage_hp takes nothing
// more, a source name or an attacker's handle after the amount, gain_skill an optional stock, and
// move_to either a position or two coordinates.
void bind_methods(Usertype<Character>& ut)
{
    ut.method(
          "damage_hp",
          overload(&LuaCharacter_damage_hp, &LuaCharacter_damage_hp_source, &LuaCharacter_damage_hp_chara))
        .method("apply_ailment", &LuaCharacter_apply_ailment)
        .method("heal_ailment", &LuaCharacter_heal_ailment)
        .method("add_buff", overload(&LuaCharacter_add_buff, &LuaCharacter_add_buff_doer))
        .method("set_growth_buff", &LuaCharacter_set_growth_buff)
        .method("recruit_as_ally", &LuaCharacter_recruit_as_ally)
        .method("get_flag", &LuaCharacter_get_flag)
        .method("set_flag", &LuaCharacter_set_flag)
        .method("get_skill", &LuaCharacter_get_skill)
        .method("gain_skill", overload(&LuaCharacter_gain_skill, &LuaCharacter_gain_skill_stock))
        .method("gain_skill_exp", &LuaCharacter_gain_skill_exp)
        .method("modify_resistance", &LuaCharacter_modify_resistance)
        .method("modify_sanity", &LuaCharacter_modify_sanity)
        .method("modify_karma", &LuaCharacter_modify_karma)
        .method("modify_corruption", &LuaCharacter_modify_corruption)
        .method("make_pregnant", &LuaCharacter_make_pregnant)
        .method("eat_rotten_food", &LuaCharacter_eat_rotten_food)
        .method("vanquish", &LuaCharacter_vanquish)
        .method("act_hostile_against", &LuaCharacter_act_hostile_against)
        .method("refresh", &LuaCharacter_refresh)
        .method("refresh_burden_state", &LuaCharacter_refresh_burden_state)
        .method("move_to", overload(&LuaCharacter_move_to, &LuaCharacter_move_to_xy))
        .method("switch_religion", &LuaCharacter_switch_religion)
        .method("get_ailment", &LuaCharacter_get_ailment);
}

} // namespace



// The list view type is registered first, so it is in place before any character can hand one out
// through growth_buffs.
void bind(State& state)
{
    bind_growth_buffs(state);

    auto ut = state.new_usertype<Character>("LuaCharacter");
    // Two references are equal when they lead to the same character object; characters with equal
    // values are still different.
    ut.equality([](const Character& a, const Character& b) { return &a == &b; });

    // Accepts any arguments and ignores them, so it can be called with or without the object.
    ut.method("lua_type", [](VariadicArgs) { return std::string{"LuaCharacter"}; });

    // Its slot: 0 the player, 1 to 15 the allies, 57 and up the current map's.
    ut.readonly_member("index", &Character::index)
        // The legacy id of its kind.
        .readonly_member("legacy_id", &Character::legacy_id)
        .readonly_member("hp", &Character::hp)
        .readonly_member("max_hp", &Character::max_hp)
        .readonly_member("sp", &Character::sp)
        .readonly_member("max_sp", &Character::max_sp)
        .readonly_member("mp", &Character::mp)
        .readonly_member("max_mp", &Character::max_mp)
        .member("god", &Character::god)
        .member("position", &Character::position)
        .member("initial_position", &Character::initial_position)
        .member("shop_rank", &Character::shop_rank)
        .property(
            "role",
            [](const Character& c) { return c.role; },
            [](Character& c, StrictInteger v) { c.role = v.value; })
        .member("gold", &Character::gold)
        .member("experience", &Character::experience)
        .member("fame", &Character::fame)
        .member("level", &Character::level)
        .member("talk_type", &Character::talk_type)
        .member("pv", &Character::pv)
        .member("dv", &Character::dv)
        .member("hit_bonus", &Character::hit_bonus)
        .property(
            "growth_buffs",
            [](Character& c) { return LuaGrowthBuffs{&c}; },
            [](Character& c, Object value) { set_growth_buffs(c, value); })
        .member("hate", &Character::hate)
        .member("emotion_icon", &Character::emotion_icon)
        .member("karma", &Character::karma)
        .member("enemy_id", &Character::enemy_id)
        // Its picture: a cell of graphic/character.bmp (33 a row) plus
        // 1000 times its colour.
        .member("image", &Character::image)
        .member("portrait", &Character::portrait)
        .member("impression", &Character::impression)
        .member("interest", &Character::interest)
        .member("ai_calm", &Character::ai_calm)
        // The full id of its kind ("core.putit").
        .property("id", [](const Character& c) { return c.new_id().get(); })
        // Its name as messages give it ("the putit"); "something" when the
        // player cannot see it.
        .property("name", [](const Character& c) { return name(c.index); })
        // Its own name, without article.
        .member("basename", &Character::basename)
        .property("alias", [](const Character& c) { return c.alias; })
        .property(
            "sex",
            [](const Character& c) { return LuaEnums::GenderTable.convert_to_string(c.sex); },
            [](Character& c, std::string v) { c.sex = LuaEnums::GenderTable.ensure_from_string(v); })
        .property(
            "relationship",
            [](const Character& c) {
                return LuaEnums::RelationshipTable.convert_to_string(c.relationship);
            },
            [](Character& c, std::string v) {
                // The name is converted before the assignment, so a conversion that throws leaves
                // the old relationship unchanged.
                c.relationship = LuaEnums::RelationshipTable.ensure_from_string(v);
            })
        .property(
            "original_relationship",
            [](const Character& c) {
                return LuaEnums::RelationshipTable.convert_to_string(c.original_relationship);
            },
            [](Character& c, std::string v) {
                c.original_relationship = LuaEnums::RelationshipTable.ensure_from_string(v);
            })
        .property(
            "quality",
            [](const Character& c) { return LuaEnums::QualityTable.convert_to_string(c.quality); },
            [](Character& c, std::string v) { c.quality = LuaEnums::QualityTable.ensure_from_string(v); })
        // The definition table of its kind, as its data script wrote it.
        .property("prototype", [](const Character& c) {
            // Looked up by the current id on each read, and not stored with the character.
            return definition_table("core.chara", c.new_id().get());
        });

    bind_methods(ut);
    ut.to_string(&chara_to_string);
}

} // namespace quarn::lua::api::classes::class_LuaCharacter
