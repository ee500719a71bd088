#pragma once

// The character record's runs of int32 are written from a list of member
// addresses; a place whose member the record does not hold (yet) is a
// zero that reading discards. The fixed part is 512 bytes:
// id 16, run 2 12 * 4, ai_item 16, run 5 39 * 4, run 7 32 * 4, activity item
// 16, run 9 33 * 4 (the portrait and god strings between them apart).

#include <array>
#include <initializer_list>

namespace quarn::serialization
{

namespace detail
{

template <typename Archive>
void int_run(Archive& ar, std::initializer_list<int*> fields)
{
    for (int* f : fields)
    {
        ar.int32(*f);
    }
}

// Places without a member: each starts at zero for writing.
struct Unkept
{
    std::array<int, 40> z{};
    int* operator()(int i)
    {
        z[static_cast<std::size_t>(i)] = 0;
        return &z[static_cast<std::size_t>(i)];
    }
};

} // namespace detail

template <typename Archive>
void serialize(Archive& ar, Character& c)
{
    detail::Unkept u;
    ar.id(c.obj_id);

    int state = static_cast<int>(c.state());
    detail::int_run(ar, {&state, &c.position.x, &c.position.y, u(0), u(1), u(2), u(3), &c.image, &c.sex, u(4), u(5), u(6)});
    if constexpr (Archive::is_reading)
        c.set_state_from_save(static_cast<Character::State>(state));
    ar.ref(c.ai_item);
    std::string portrait;
    ar.string(portrait);

    detail::int_run(ar, {u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7), u(8), u(9), u(10), u(11), &c.legacy_id, u(13), u(14), &c.gold, &c.platinum, u(17), u(18), &c.fame, &c.experience, u(21), u(22), u(23), u(24), u(25), u(26), u(27), u(28), u(29), u(30), u(31), u(32), u(33), u(34), u(35), u(36), u(37), u(38)});
    ar.string(c.god);

    detail::int_run(ar, {&c.piety, &c.prayer_point, u(2), u(3), u(4), u(5), u(6), u(7), u(8), u(9), u(10), u(11), u(12), u(13), u(14), u(15), u(16), u(17), u(18), u(19), u(20), u(21), u(22), u(23), u(24), u(25), u(26), u(27), u(28), u(29), &c.activity.type, &c.activity.turns});
    ar.ref(c.activity.item);

    detail::int_run(ar, {u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7), u(8), u(9), u(10), u(11), u(12), u(13), u(14), u(15), u(16), u(17), u(18), u(19), u(20), u(21), u(22), u(23), u(24), u(25), u(26), u(27), u(28), u(29), u(30), u(31), u(32)});

    std::vector<int> growth_buffs;
    ar.int32_vector(growth_buffs);
    ar.vector(c.equipment_slots, 20, [](Archive& a, EquipmentSlot& slot) {
        a.int32(slot.type);
        a.ref(slot.equipment);
    });
    std::vector<int> normal_actions, special_actions;
    ar.int32_vector(normal_actions);
    ar.int32_vector(special_actions);
    std::vector<std::array<int, 3>> buffs;
    ar.vector(buffs, 12, [](Archive& a, std::array<int, 3>& b) {
        for (auto& x : b)
            a.int32(x);
    });
    std::vector<int> attribute_adjustments;
    ar.int32_vector(attribute_adjustments);
    ar.bits(c.flags);
    detail::int_run(ar, {u(0), u(1), u(2), u(3)});
    std::vector<std::array<int, 4>> skills;
    ar.vector(skills, 16, [](Archive& a, std::array<int, 4>& s) {
        for (auto& x : s)
            a.int32(x);
    });
}

} // namespace quarn::serialization
