#pragma once

#include <string>

#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn::testing
{

// The shared game state with item kinds and materials of the test's own,
// a 20 x 20 map whose cells take items, and the generation filter at
// level 10, quality good.
class ItemTest : public GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        map_data.width = 20;
        map_data.height = 20;
        cell_data.init(20, 20);
        allocate_and_clear_vector(fixeditemenc, 20);
        allocate_and_clear_vector(rtval, 10);
        allocate_and_clear_vector(trait, 500);
        artifactlocation.clear();
        reset_filter();
        material(1, 100, 100);
        // The kind that stands for "nothing matched"; never drawn itself.
        ItemData fallback = kind(25, 52000);
        fallback.fltselect = 9;
        add(fallback);
    }

    void TearDown() override
    {
        the_item_material_db.storage.clear();
        the_item_material_db.legacy_id_table.clear();
        map_data.width = map_data.height = 0;
        cell_data.init(0, 0);
        mode = 0;
        cm = 0;
        nostack = 0;
        objfix = 0;
        artifactlocation.clear();
        GameStateTest::TearDown();
    }

    static void reset_filter()
    {
        objlv = 10;
        fixlv = 2;
        fltselect = flttypemajor = flttypeminor = filtermax = 0;
        nooracle = 0;
    }

    // A kind record that any test can adjust before adding it.
    static ItemData kind(int legacy_id, int category, int subcategory = 0)
    {
        ItemData k;
        k.id = data::InstanceId{"test.kind" + std::to_string(legacy_id)};
        k.legacy_id = legacy_id;
        k.category = category;
        k.subcategory = subcategory;
        k.level = 1;
        k.rarity = 10000;
        k.coefficient = 100;
        k.value = 100;
        k.weight = 50;
        k.material = 1;
        k.locale_key_prefix = "test.item.kind" + std::to_string(legacy_id);
        return k;
    }

    static void add(const ItemData& k)
    {
        the_item_db.storage.insert_or_assign(k.id, k);
        the_item_db.legacy_id_table.insert_or_assign(k.legacy_id, k.id);
    }

    static void material(int legacy_id, int weight, int value)
    {
        ItemMaterialData m;
        m.id = data::InstanceId{"test.material" + std::to_string(legacy_id)};
        m.legacy_id = legacy_id;
        m.weight = weight;
        m.value = value;
        m.hit_bonus = m.damage_bonus = m.dv = m.pv = m.dice_y = 100;
        the_item_material_db.storage.insert_or_assign(m.id, m);
        the_item_material_db.legacy_id_table.insert_or_assign(legacy_id, m.id);
    }
};

} // namespace quarn::testing
