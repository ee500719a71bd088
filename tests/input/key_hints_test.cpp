// The key hint globals, the selection key labels and the shortcut labels
// follow the bindings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui_support.hpp"
#include "game/state/variables.hpp"
#include "ui/key_hints.hpp"
#include "input_test_support.hpp"

using namespace quarn;
using snail::Key;

namespace
{

class KeyHintsTest : public quarn::testing::DefaultBindingsTest
{
};

TEST_F(KeyHintsTest, HintGlobalsShowTheDefaultKeys)
{
    keybind_regenerate_key_names();
    const std::vector<std::pair<const std::string*, std::string>> hints{
        {&key_prev, "Home"},
        {&key_next, "Page Up"},
        {&key_wait, "."},
        {&key_enter, "Enter"},
        {&key_pageup, "+"},
        {&key_pagedown, "-"},
        {&key_mode, "z"},
        {&key_mode2, "*"},
        {&key_target, "*"},
        {&key_zap, "Z"},
        {&key_godown, ">"},
        {&key_goup, "<"},
        {&key_help, "?"},
        {&key_msglog, "/"},
        {&key_charainfo, "c"},
        {&key_identify, "x"},
        {&key_get, "g"},
        {&key_cancel, ""},
    };
    for (const auto& [global, expected] : hints)
        EXPECT_EQ(*global, expected);
}

// With the primary key empty the label comes from the alternate, and with both empty from the
// joystick key. The word Keypad goes only when the key stands alone: wait's default alternate
// "Keypad 5" becomes "5", but "Ctrl+Keypad 1" stays whole. An unknown action gives an empty label
// here, although binding() throws for one.
TEST_F(KeyHintsTest, BindingNameFallsBackAndDropsTheKeypadWordAlone)
{
    auto& wait = manager().binding("wait");
    wait.primary = Keybind{};
    EXPECT_EQ(_binding_name(manager(), "wait"), "5");
    wait.alternate = Keybind{Key::keypad_1, 1};
    EXPECT_EQ(_binding_name(manager(), "wait"), "Ctrl+Keypad 1");
    wait.alternate = Keybind{};
    wait.joystick = Key::f4;
    EXPECT_EQ(_binding_name(manager(), "wait"), "F4");
    wait.joystick = Key::none;
    EXPECT_EQ(_binding_name(manager(), "wait"), "");
    EXPECT_EQ(_binding_name(manager(), "no_such"), "");
}

TEST_F(KeyHintsTest, SelectionLabelsFollowTheBindings)
{
    quarn::ui::HeadlessPlatform canvas;
    // Starts with the wrong size and stale text, so the checks below prove that regenerating both
    // resizes the array and overwrites its entries.
    key_select.vector().assign(3, "junk");

    keybind_regenerate_key_select();
    ASSERT_EQ(key_select.size(), 20u);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(key_select(i), std::string(1, static_cast<char>('a' + i)));
    // There are 19 selection actions for 20 entries, so the last entry has no binding to take a
    // label from and stays blank.
    EXPECT_EQ(key_select(19), "");
    // The list menus' key sheet is drawn anew: 18 labels on buffer 3.
    EXPECT_EQ(canvas.with("gsel 3").size(), 1u);
    const auto labels = canvas.with("bmes");
    ASSERT_EQ(labels.size(), 18u);
    EXPECT_NE(labels.front().find("[a]"), std::string::npos);

    // A selection label is the key's one-character name. Shift picks the shifted name ("A"), Ctrl
    // is left out ("a"), F1 has no such name and gives a blank, and an empty primary falls back to
    // the alternate, where Keypad 9 gives "9".
    manager().binding("select_1").primary = Keybind{Key::key_a, 2};
    manager().binding("select_2").primary = Keybind{Key::key_a, 1};
    manager().binding("select_3").primary = Keybind{Key::f1};
    manager().binding("select_4").primary = Keybind{};
    manager().binding("select_5").primary = Keybind{};
    manager().binding("select_5").alternate = Keybind{Key::keypad_9};
    keybind_regenerate_key_select();
    EXPECT_EQ(key_select(0), "A");
    EXPECT_EQ(key_select(1), "a");
    EXPECT_EQ(key_select(2), "");
    EXPECT_EQ(key_select(3), "");
    EXPECT_EQ(key_select(4), "9");
}

TEST_F(KeyHintsTest, ShortcutLabelsAndSelectionKeys)
{
    // The index counts from 0, so index 9 is shortcut_10. Index 10 is shortcut_11, whose primary
    // key Ctrl+1 is shown as "11".
    EXPECT_EQ(get_bound_shortcut_key_name_by_index(0), "1");
    EXPECT_EQ(get_bound_shortcut_key_name_by_index(9), "0");
    EXPECT_EQ(get_bound_shortcut_key_name_by_index(10), "11");
    EXPECT_EQ(get_bound_shortcut_key_name_by_index(19), "10");
    manager().binding("shortcut_3").primary = Keybind{Key::keypad_3, 2};
    EXPECT_EQ(get_bound_shortcut_key_name_by_index(2), "1Keypad 3");
    manager().binding("shortcut_3").primary = Keybind{Key::key_q, 1};
    EXPECT_EQ(get_bound_shortcut_key_name_by_index(2), "Ctrl+q");
    manager().binding("shortcut_3").primary = Keybind{};
    EXPECT_EQ(get_bound_shortcut_key_name_by_index(2), "");
    // Index 19 is the last of the 20 shortcuts. One past it has to throw, not give a blank label,
    // which would look like an unbound shortcut.
    EXPECT_THROW(get_bound_shortcut_key_name_by_index(20), std::runtime_error);

    // The 19 selection keys run from a to s, as 'a' + 18 is 's'. An index outside 0 to 18,
    // negative ones included, gives Key::none.
    EXPECT_EQ(keybind_selection_key_from_index(0), Key::key_a);
    EXPECT_EQ(keybind_selection_key_from_index(18), Key::key_s);
    EXPECT_EQ(keybind_selection_key_from_index(19), Key::none);
    EXPECT_EQ(keybind_selection_key_from_index(-5), Key::none);
    // Only the key code is returned: Ctrl+z gives plain key_z.
    manager().binding("select_2").primary = Keybind{Key::key_z, 1};
    EXPECT_EQ(keybind_selection_key_from_index(1), Key::key_z);
}

} // namespace
