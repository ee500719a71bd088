/*
 * Moves one character between memory and its stored record, with a single function for both
 * directions. The archive type decides whether each call reads or writes, so the order of the
 * calls is itself the file layout. Plain integers go in runs of addresses, while ids, item
 * references, strings and vectors have calls of their own between the runs. Swapping, adding or
 * dropping an entry shifts all that follows and makes existing saves unreadable.
 */
#pragma once

// The character record's runs of int32 are written from lists of member
// addresses in declaration order. The fixed part is 512 bytes: id 16,
// run 2 12 * 4, ai_item 16, run 5 39 * 4, run 7 32 * 4, activity item 16,
// run 9 33 * 4 (the portrait and god strings between them apart).

#include <cstddef>
#include <initializer_list>

namespace quarn::serialization
{

namespace detail
{

template <typename Archive>
void int_run(Archive& ar, std::initializer_list<int*> fields)
{
    ar.int32_run(fields);
}

} // namespace detail

template <typename Archive>
void serialize(Archive& ar, Character& c)
{
    ar.id(c.obj_id);

    // The state is reached through accessors, so a local stands in for it in the run: filled
    // before a write, handed to load_state after a read.
    int state = static_cast<int>(c.state());
    detail::int_run(ar, {&state, &c.position.x, &c.position.y, &c.next_position.x, &c.next_position.y, &c.revive_date, &c.fov_stamp, &c.image, &c.sex, &c.relationship, &c.energy, &c.current_speed});
    if constexpr (Archive::is_reading)
        c.load_state(static_cast<Character::State>(state));
    // In a global load this may name an item of the current map, which is not read yet. The queue
    // then holds this member's address until map_items_read resolves it, so the character must
    // stay in place.
    ar.ref(c.ai_item);
    ar.string(c.portrait);

    int quality = static_cast<int>(c.quality);
    // The enum travels through the local as the 11th of 39 values. reserved2 keeps its 4 bytes in
    // the record too.
    detail::int_run(ar, {&c.interest, &c.interest_renew_date, &c.temperament, &c.impression, &c.talk_type, &c.height, &c.weight, &c.birth_year, &c.nutrition, &c.can_talk, &quality, &c.turns, &c.legacy_id, &c.vision_distance, &c.enemy_id, &c.gold, &c.platinum, &c.combat_style, &c.melee_attack_type, &c.fame, &c.experience, &c.required_experience, &c.speed_percentage, &c.level, &c.speed_percentage_in_next_turn, &c.skill_bonus, &c.total_skill_bonus, &c.inventory_weight, &c.max_inventory_weight, &c.burden_state, &c.max_level, &c.karma, &c.hp, &c.max_hp, &c.sp, &c.max_sp, &c.mp, &c.max_mp, &c.reserved2});
    if constexpr (Archive::is_reading)
        c.quality = static_cast<Quality>(quality);
    ar.string(c.god);

    detail::int_run(ar, {&c.piety, &c.prayer_point, &c.equipment_weight, &c.special_attack_type, &c.pierce_rate, &c.critical_rate, &c.speed_correction, &c.original_relationship, &c.pv, &c.dv, &c.hit_bonus, &c.damage_bonus, &c.pv_correction, &c.dv_correction, &c.damage_reaction_info, &c.emotion_icon, &c.current_map, &c.current_dungeon_level, &c.related_quest, &c.direction, &c.contract_end_date, &c.hire_count, &c.insanity, &c.curse_power, &c.extra_attack, &c.extra_shot, &c.decrease_physical_damage, &c.nullify_damage, &c.counterattack_damage, &c.anorexia_count, &c.activity.type, &c.activity.turns});
    ar.ref(c.activity.item);

    // These 33 values take 132 bytes and close the fixed part: 380 before them + 132 = 512.
    detail::int_run(ar, {&c.activity_interrupted, &c.performance_score, &c.performance_reward, &c.role, &c.shop_rank, &c.activity_partner, &c.shop_store_id, &c.shop_restock_date, &c.custom_talk_id, &c.initial_position.x, &c.initial_position.y, &c.hate, &c.ai_calm, &c.ai_move, &c.ai_dist, &c.ai_act_sub_freq, &c.ai_heal, &c.element_of_unarmed_attack, &c.poisoned, &c.sleep, &c.paralyzed, &c.blinded, &c.confused, &c.fear, &c.dimmed, &c.drunk, &c.bleeding, &c.wet, &c.insane, &c.sick, &c.gravity, &c.choked, &c.furious});

    ar.int32_vector(c.growth_buffs);
    // One element is 4 bytes of type and 16 of reference, 20 together. The references lie in the
    // vector's own storage, so a queued address dies when that storage is freed.
    ar.vector(c.equipment_slots, 20, [](Archive& a, EquipmentSlot& slot) {
        a.int32(slot.type);
        a.ref(slot.equipment);
    });
    ar.int32_vector(c.normal_actions);
    ar.int32_vector(c.special_actions);
    // id, power, turns: the record's three int32 fields in their order.
    static_assert(sizeof(Buff) == 12 && offsetof(Buff, id) == 0 && offsetof(Buff, power) == 4 &&
                  offsetof(Buff, turns) == 8);
    // The structs' memory layout is the file layout here: a fourth int in Buff would make it 16
    // bytes and stop the build at the assertion.
    ar.int32_records(c.buffs);
    ar.int32_vector(c.attr_adjs);
    ar.bits(c.flags);
    detail::int_run(ar, {&c.adventurer_mark, &c.move_target_turns, &c.move_target.x, &c.move_target.y});
    // level, base_level, experience, potential: the record's four int32
    // fields in their order, read and written in one piece.
    static_assert(sizeof(Ability) == 16 && offsetof(Ability, level) == 0 && offsetof(Ability, base_level) == 4 &&
                  offsetof(Ability, experience) == 8 && offsetof(Ability, potential) == 12);
    ar.int32_records(c.skills.records());
}

} // namespace quarn::serialization
