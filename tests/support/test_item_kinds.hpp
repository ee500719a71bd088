#pragma once

// Item kinds for tests that create items by legacy id (the map files, the
// events): one material of legacy id 1 and plain kinds made of it.

#include <string>

#include "database/item_db.hpp"
#include "database/item_material_db.hpp"

namespace quarn_test
{

// The material "test.material1" of legacy id 1, every figure 100.
inline void add_test_material()
{
    quarn::ItemMaterialData m;
    m.id = quarn::data::InstanceId{"test.material1"};
    m.legacy_id = 1;
    m.weight = m.value = m.hit_bonus = m.damage_bonus = m.dv = m.pv = m.dice_y = 100;
    quarn::the_item_material_db.storage.insert_or_assign(m.id, m);
    quarn::the_item_material_db.legacy_id_table.insert_or_assign(1, m.id);
}

// The kind "test.item<id>" of legacy id `id`: level 1, weight 50, made of
// the test material; the caller may change the stored record.
inline quarn::ItemData& add_test_item_kind(int id, int category = 60000)
{
    quarn::ItemData k;
    k.id = quarn::data::InstanceId{"test.item" + std::to_string(id)};
    k.legacy_id = id;
    k.category = category;
    k.level = 1;
    k.coefficient = 100;
    k.weight = 50;
    k.material = 1;
    quarn::the_item_db.legacy_id_table.insert_or_assign(id, k.id);
    return quarn::the_item_db.storage.insert_or_assign(k.id, k).first->second;
}

} // namespace quarn_test
