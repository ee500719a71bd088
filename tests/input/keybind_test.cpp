// The action table, key names, the text form of key combinations and the
// registry's defaults and conflicts.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "input/key_names.hpp"
#include "input/keybind.hpp"
#include "input/keybind_manager.hpp"
#include "input_test_support.hpp"

using namespace quarn;
using snail::Key;

namespace
{

// Modifiers are bits that combine with |, so Ctrl+Shift is 1 | 2 = 3 and all four together are 15.
constexpr int ctrl = 1;
constexpr int shift = 2;
constexpr int gui = 4;
constexpr int alt = 8;

class ActionTableTest : public quarn::testing::DefaultBindingsTest
{
};

TEST_F(ActionTableTest, HoldsEveryActionInTableOrderWithItsCategory)
{
    // The six category counts below add up to this total: 11 + 20 + 19 + 8 + 49 + 4 = 111. A new
    // action changes the total and the count of its category, and also the sizes expected in the
    // file and registry tests.
    ASSERT_EQ(keybind::actions.size(), 111u);
    EXPECT_EQ(keybind::actions.begin()->first, "escape");
    EXPECT_EQ((keybind::actions.end() - 1)->first, "wizard_delete_map");

    std::map<ActionCategory, int> counts;
    std::vector<std::string> selects;
    for (const auto& [id, action] : keybind::actions)
    {
        ++counts[action.category];
        if (action.category == ActionCategory::selection)
            selects.push_back(id);
    }
    EXPECT_EQ(counts[ActionCategory::default_], 11);
    EXPECT_EQ(counts[ActionCategory::shortcut], 20);
    EXPECT_EQ(counts[ActionCategory::selection], 19);
    EXPECT_EQ(counts[ActionCategory::menu], 8);
    EXPECT_EQ(counts[ActionCategory::game], 49);
    EXPECT_EQ(counts[ActionCategory::wizard], 4);
    ASSERT_EQ(selects.size(), 19u);
    // The ids were collected in table order, so this checks that the selection actions stand in
    // number order and not only that they all exist.
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(selects[i], "select_" + std::to_string(i + 1));

    // Every action has one or two defaults, at most one of them unnamed.
    for (const auto& [id, action] : keybind::actions)
    {
        EXPECT_TRUE(action.default_keybinds.size() == 1 || action.default_keybinds.size() == 2) << id;
        // A default key without a name cannot be rebound and becomes the permanent key, as Up does
        // for north. A binding has one permanent field, so a second unnamed default would have no
        // place.
        int unnamed = 0;
        for (const auto& key : action.default_keybinds)
            unnamed += keybind_is_bindable_key(key.main) ? 0 : 1;
        EXPECT_LE(unnamed, 1) << id;
    }
}

TEST_F(ActionTableTest, IndexNumbersAndCategoryQuestions)
{
    // The number at the end of the id less one, so "shortcut_20" gives 19. An id without a number
    // and an unknown id both give 0, the same as select_1, so 0 alone does not prove that the
    // action is numbered.
    EXPECT_EQ(keybind_index_number("select_1"), 0);
    EXPECT_EQ(keybind_index_number("select_19"), 18);
    EXPECT_EQ(keybind_index_number("shortcut_10"), 9);
    EXPECT_EQ(keybind_index_number("shortcut_20"), 19);
    EXPECT_EQ(keybind_index_number("north"), 0);
    EXPECT_EQ(keybind_index_number("no_such"), 0);

    // An empty or unknown id belongs to no category and gives false instead of throwing.
    EXPECT_FALSE(keybind_action_has_category("", ActionCategory::default_));
    EXPECT_FALSE(keybind_action_has_category("no_such", ActionCategory::game));
    EXPECT_TRUE(keybind_action_has_category("tcg", ActionCategory::game));
    EXPECT_FALSE(keybind_action_has_category("tcg", ActionCategory::wizard));
}

TEST_F(ActionTableTest, CategoriesConflictWhenSomeContextListensToBoth)
{
    using C = ActionCategory;
    using Set = std::unordered_set<ActionCategory>;
    const Set all{C::default_, C::shortcut, C::selection, C::menu, C::game, C::wizard};
    // Selection and menu actions are listened to together, and so are game and wizard actions, but
    // the two pairs never meet. Default and shortcut actions belong to both sides and therefore
    // conflict with all six categories.
    const Set menu{C::default_, C::shortcut, C::selection, C::menu};
    const Set game{C::default_, C::shortcut, C::game, C::wizard};
    EXPECT_EQ(keybind_conflicting_action_categories(C::default_), all);
    EXPECT_EQ(keybind_conflicting_action_categories(C::shortcut), all);
    EXPECT_EQ(keybind_conflicting_action_categories(C::selection), menu);
    EXPECT_EQ(keybind_conflicting_action_categories(C::menu), menu);
    EXPECT_EQ(keybind_conflicting_action_categories(C::game), game);
    EXPECT_EQ(keybind_conflicting_action_categories(C::wizard), game);
}

TEST(KeyNamesTest, NamesCodesAndShortNames)
{
    EXPECT_EQ(key_names().size(), 109u);
    // The flag says whether shifted names count. With it "A" finds the a key and ":" finds the
    // semicolon key; without it "A" finds nothing and ":" finds the separate colon key.
    EXPECT_EQ(keybind_key_code("A", true), Key::key_a);
    EXPECT_EQ(keybind_key_code("A", false), std::nullopt);
    EXPECT_EQ(keybind_key_code(":", true), Key::semicolon);
    EXPECT_EQ(keybind_key_code(":", false), Key::colon);
    EXPECT_EQ(keybind_key_code("Keypad Enter", false), Key::keypad_enter);
    // A key is bindable when it has a name. Enter has none, while Keypad Enter has one and can be
    // bound.
    EXPECT_EQ(keybind_key_name(Key::enter, false), std::nullopt);
    EXPECT_FALSE(keybind_is_bindable_key(Key::enter));
    EXPECT_TRUE(keybind_is_bindable_key(Key::keypad_enter));
    // The 1 key has no shifted name, which is why its shifted form is written "Shift+1" and not as
    // a symbol.
    EXPECT_EQ(keybind_key_name(Key::key_1, true), std::nullopt);
    EXPECT_EQ(keybind_key_name(Key::f24, false), "F24");
    EXPECT_EQ(keybind_key_name(Key::keypad_f, false), "Keypad f");

    // Short names are for one-character labels. A keypad key loses its "Keypad" word, so Keypad 5
    // gives "5", and a key whose name is still longer than one character, such as F1 or Keypad
    // Enter, gives an empty text.
    const std::vector<std::tuple<Key, bool, std::string>> shorts{
        {Key::key_a, false, "a"},
        {Key::key_a, true, "A"},
        {Key::keypad_5, false, "5"},
        {Key::keypad_plus, false, "+"},
        {Key::keypad_enter, false, ""},
        {Key::f1, false, ""},
        {Key::space, false, ""},
        {Key::escape, false, ""},
        {Key::key_1, true, ""},
    };
    for (const auto& [key, shifted, expected] : shorts)
        EXPECT_EQ(keybind_key_short_name(key, shifted), expected) << static_cast<int>(key);

    for (int k = 0; k < snail::key_count; ++k)
        EXPECT_FALSE(keybind_is_joystick_key(static_cast<Key>(k)));

    // Unbindable: no key, arrows, locks, modifiers, Enter, Escape, brackets
    // and the symbol keys.
    for (const int k : {0, 61, 64, 67, 68, 75, 86, 89, 90, 100, 101, 104, 107, 109, 120})
        EXPECT_FALSE(keybind_is_bindable_key(static_cast<Key>(k))) << k;
}

TEST(KeybindTextTest, ToStringAndFromString)
{
    // Modifiers are written in the order Ctrl, Shift, Alt, Gui. Where the key has a shifted name,
    // that name replaces the word Shift: Ctrl and Shift with a give "Ctrl+A", but with Tab they
    // stay spelled out.
    const std::vector<std::pair<Keybind, std::string>> forms{
        {{Key::none, 0}, ""},
        {{Key::key_a, 0}, "a"},
        {{Key::key_a, shift}, "A"},
        {{Key::key_a, ctrl | shift}, "Ctrl+A"},
        {{Key::key_1, shift}, "Shift+1"},
        {{Key::tab, ctrl | alt}, "Ctrl+Alt+Tab"},
        {{Key::tab, ctrl | shift | alt | gui}, "Ctrl+Shift+Alt+Gui+Tab"},
        {{Key::period, shift}, ">"},
        {{Key::colon, shift}, "*"},
        {{Key::backspace, shift}, "Shift+Backspace"},
        {{Key::keypad_1, ctrl}, "Ctrl+Keypad 1"},
        {{Key::enter, 0}, "<unbindable key 89>"},
    };
    for (const auto& [keybind, text] : forms)
        EXPECT_EQ(keybind.to_string(), text);

    // Reading is stricter than it may seem: modifiers must be in the written order, in the right
    // case and given once. "Z" and "Shift+Z" mean the same key. The texts for no key and for an
    // unbindable key are refused, so those two forms do not read back.
    const std::vector<std::pair<std::string, std::optional<Keybind>>> parses{
        {"Keypad Enter", Keybind{Key::keypad_enter, 0}},
        {"Ctrl+Tab", Keybind{Key::tab, ctrl}},
        {"Z", Keybind{Key::key_z, shift}},
        {"Shift+Z", Keybind{Key::key_z, shift}},
        {":", Keybind{Key::semicolon, shift}},
        {"Ctrl+Shift+Alt+Gui+F5", Keybind{Key::f5, ctrl | shift | alt | gui}},
        {"Shift+Ctrl+a", std::nullopt},
        {"ctrl+a", std::nullopt},
        {"Ctrl+Ctrl+a", std::nullopt},
        {"", std::nullopt},
        {"<unbindable key 89>", std::nullopt},
    };
    for (const auto& [text, expected] : parses)
        EXPECT_EQ(Keybind::from_string(text), expected) << text;
}

TEST(KeybindTextTest, EveryBindableCombinationReadsBack)
{
    for (const auto& [key, name] : key_names())
    {
        // 0 to 15 covers every combination of the four modifier bits.
        for (int modifiers = 0; modifiers < 16; ++modifiers)
        {
            const Keybind keybind{key, modifiers};
            // Without Shift the colon key is written ":", which reads back as Shift with
            // semicolon: Ctrl and colon (1) return as semicolon with 1 | 2 = 3. With Shift it is
            // written "*", which reads back as itself.
            if (key == Key::colon && (modifiers & shift) == 0)
            {
                // ":" is also the Shift name of ";", which wins.
                EXPECT_EQ(Keybind::from_string(keybind.to_string()), (Keybind{Key::semicolon, modifiers | shift}));
                continue;
            }
            EXPECT_EQ(Keybind::from_string(keybind.to_string()), keybind) << keybind.to_string();
        }
    }
}

class KeybindManagerTest : public quarn::testing::DefaultBindingsTest
{
};

TEST_F(KeybindManagerTest, DefaultsGivePrimaryAlternateAndPermanentKeys)
{
    // Named defaults fill the primary and then the alternate, while an unnamed one goes to the
    // permanent field. north has one of each, northwest has two named keys, and escape has only an
    // unnamed one, so its primary stays empty.
    const auto& north = manager().binding("north");
    EXPECT_EQ(north.primary, (Keybind{Key::keypad_8}));
    EXPECT_EQ(north.alternate, Keybind{});
    EXPECT_EQ(north.permanent, (Keybind{Key::up}));

    const auto& northwest = manager().binding("northwest");
    EXPECT_EQ(northwest.primary, (Keybind{Key::home}));
    EXPECT_EQ(northwest.alternate, (Keybind{Key::keypad_7}));
    EXPECT_EQ(northwest.permanent, Keybind{});

    const auto& escape = manager().binding("escape");
    EXPECT_EQ(escape.primary, Keybind{});
    EXPECT_EQ(escape.alternate, Keybind{});
    EXPECT_EQ(escape.permanent, (Keybind{Key::escape}));

    const auto& shortcut = manager().binding("shortcut_11");
    EXPECT_EQ(shortcut.primary, (Keybind{Key::key_1, ctrl}));
    EXPECT_EQ(shortcut.alternate, (Keybind{Key::key_1, shift}));

    EXPECT_EQ(manager().binding("target").alternate.to_string(), "*");
    EXPECT_EQ(manager().bindings().size(), 111u);
}

// The two lookups fail in different ways: binding() throws a runtime_error that names the action,
// find_conflicts() throws out_of_range. A caller that handles one does not handle the other.
TEST_F(KeybindManagerTest, UnregisteredBindingThrowsNamingTheAction)
{
    try
    {
        manager().binding("no_such");
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Binding for action no_such not registered");
    }
    EXPECT_THROW(manager().find_conflicts("no_such", Keybind{Key::key_a}), std::out_of_range);
}

TEST_F(KeybindManagerTest, ConflictsFollowTheContextsCategories)
{
    using V = std::vector<std::string>;
    // The action asked about is listed too when it already has the key, so a result holding only
    // its own id means that no other action is in the way.
    EXPECT_EQ(manager().find_conflicts("tcg", Keybind{Key::f3}), (V{"tcg", "wizard_mewmewmew"}));
    EXPECT_EQ(manager().find_conflicts("quick_menu", Keybind{Key::key_z}), (V{"quick_menu"}));
    EXPECT_EQ(manager().find_conflicts("select_1", Keybind{Key::key_a}), (V{"select_1"}));
    // "a" is bound to both select_1 and skill, yet neither reports the other, because no context
    // listens to selection and game actions together.
    EXPECT_EQ(manager().find_conflicts("skill", Keybind{Key::key_a}), (V{"skill"}));
    // A shortcut conflicts with every category: "a" is select_1's and skill's.
    EXPECT_EQ(manager().find_conflicts("shortcut_1", Keybind{Key::key_a}), (V{"select_1", "skill"}));
    // Modifiers are part of the comparison, so the plain "a" bindings do not clash with Ctrl+a.
    EXPECT_EQ(manager().find_conflicts("wait", Keybind{Key::key_a, ctrl}), V{});
    // Permanent keys are not compared.
    EXPECT_EQ(manager().find_conflicts("north", Keybind{Key::up}), V{});
}

TEST_F(KeybindManagerTest, CategoryListIsInCategoryThenTableOrder)
{
    const auto list = KeybindManager::create_category_to_action_list();
    ASSERT_EQ(list.size(), 111u);
    EXPECT_EQ(list.begin()->second, "escape");
    // The list is keyed by category with many actions under each key, so equal_range gives the
    // whole menu group. Its order has to match the table, as anything that shows the actions by
    // category would follow it.
    const auto [first, last] = list.equal_range(ActionCategory::menu);
    std::vector<std::string> menu;
    for (auto it = first; it != last; ++it)
        menu.push_back(it->second);
    EXPECT_EQ(menu, (std::vector<std::string>{"next_page", "previous_page", "next_menu", "previous_menu", "switch_mode", "switch_mode_2", "identify", "portrait"}));
    EXPECT_EQ(std::prev(list.end())->second, "wizard_delete_map");
}

} // namespace
