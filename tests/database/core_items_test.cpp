/*
 * Creates items of the core mod's kinds and checks the names the game gives them. The fixture
 * prepares a small map and the global arrays, and each test then calls `use` to choose a language
 * before it creates or names anything. Inventories, language and seed are global state, so
 * teardown clears the items and restores the language. Two tests look for broken names on created
 * items; the last compares the name tables with the locale texts they come from.
 */
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "draw/core_mod_support.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/set_item_info.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/lua_env.hpp"
#include "media/media_support.hpp"

using namespace quarn;

namespace
{

// The core mod's item kinds made and named as the game does, in both
// languages.
struct CoreItemsTest : quarn_test::CoreModItemsSuite
{
    void SetUp() override
    {
        saved_language = quarn::g_config.language;
        map_data.width = map_data.height = 30;
        cell_data.init(30, 30);
        allocate_and_clear_vector(fixeditemenc, 20);
        allocate_and_clear_vector(rtval, 10);
        itemmemory.allocate_and_clear(3, 800);
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        map_data.width = map_data.height = 0;
        cell_data.init(0, 0);
        artifactlocation.clear();
        quarn::g_config.language = saved_language;
        jp = 0;
        en = 1;
    }

    void use(const std::string& language)
    {
        // The language must be set before `init`, which takes no argument to choose it.
        quarn::g_config.language = language;
        i18n::s.init();
        jp = language == "jp";
        en = !jp;
        // The seed is fixed before `set_item_info`, because the look of an unidentified kind is
        // worked out from it.
        game_data.random_seed = 12345;
        set_item_info();
    }

    std::string saved_language;
};

} // namespace

TEST_F(CoreItemsTest, RandomItemsOfEveryLevelHaveNamesInBothLanguages)
{
    for (const char* language : {"en", "jp"})
    {
        use(language);
        // Reseeding inside the loop starts both languages from the same seed.
        randomize(21);
        for (int n = 0; n < 120; ++n)
        {
            flt(1 + n % 40, 1 + n % 5);
            nostack = 1;
            // Each of the 120 items gets a cell of its own: x runs from 5 to 24 and y from 5 to
            // 10, inside the 30 by 30 map. The last, n = 119, lands on 24, 10.
            auto item = itemcreate_map_inv(0, 5 + n % 20, 5 + n / 20, 0);
            ASSERT_TRUE(item) << n;
            const auto created = item.unwrap();
            // Both states are tried because an unidentified item can go by a different text from
            // an identified one.
            for (const auto state : {IdentifyState::unidentified, IdentifyState::completely})
            {
                created->identify_state = state;
                const auto name = itemname(created, 0, true);
                EXPECT_FALSE(name.empty());
                EXPECT_EQ(name.find("<Unknown"), std::string::npos)
                    << language << " " << static_cast<int>(created->id) << ": " << name;
            }
        }
        for (auto& inv : g_inv.all())
            inv.clear();
    }
}

TEST_F(CoreItemsTest, EveryKindOfTheModCanBeCreatedAndNamed)
{
    use("en");
    randomize(3);
    std::vector<int> ids;
    for (const auto& [id, kind] : the_item_db.storage)
        ids.push_back(kind.legacy_id);
    for (const int id : ids)
    {
        flt(10, 2);
        nostack = 1;
        auto item = itemcreate_tmp_inv(id, 0);
        ASSERT_TRUE(item) << id;
        // Creation may succeed and still leave a count of zero; such an item is neither named nor
        // removed.
        if (item.unwrap()->number == 0)
            continue;
        const auto name = itemname(item.unwrap(), 0, true);
        EXPECT_EQ(name.find("<Unknown"), std::string::npos) << id << ": " << name;
        // Removed at once, so that items do not pile up in the temporary inventory over the run.
        item.unwrap()->remove();
    }
}

TEST_F(CoreItemsTest, EveryKindsNamesAreTheTextsOfItsKeysInBothLanguages)
{
    for (const char* language : {"en", "jp"})
    {
        use(language);
        for (const auto& [id, kind] : the_item_db.storage)
        {
            // A negative number cannot be an index: the cast below would turn -1 into the largest
            // size_t.
            if (kind.legacy_id < 0)
                continue;
            const auto k = static_cast<std::size_t>(kind.legacy_id);
            const auto& prefix = kind.locale_key_prefix;
            EXPECT_EQ(ioriginalnameref(k), i18n::s.get(prefix + ".name")) << prefix;
            EXPECT_EQ(ialphanameref(k), i18n::s.get_optional(prefix + ".katakana_name").value_or("")) << prefix;
            // The expected name falls back in order: an `unidentified_name` text wins, then a
            // random look, and otherwise the original name stands.
            std::string known = ioriginalnameref(k);
            if (auto unidentified = i18n::s.get_optional(prefix + ".unidentified_name"))
            {
                known = *unidentified;
            }
            else if (kind.has_random_name && is_randomizable(kind.originalnameref2))
            {
                // One of six looks, by the kind and the game's seed.
                const std::string sort = "core.ui.random_item." + kind.originalnameref2;
                // With the seed 12345, kind 27 gives 12372 % 6 = 0 and kind 28 gives 1. Negative
                // ids were skipped above, so the look stays between 0 and 5.
                const int look = static_cast<int>((kind.legacy_id + game_data.random_seed) % 6);
                known = i18n::s.get_enum(sort, look) + i18n::space_if_needed() + i18n::s.get(sort + ".name");
            }
            EXPECT_EQ(iknownnameref(k), known) << prefix;
        }
    }
}
