// The console's built-in commands: a listing of the loaded mods and the
// cheats for trying the game out. Most need wizard mode. The shell gives
// them their names and descriptions and splits typed lines into the text
// arguments they receive.

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/wizard.hpp"
#include "database/ability_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/wish/wish.hpp"
#include "game/state/variables.hpp"
#include "game/lua/console_screen.hpp"
#include "lua_env/console.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "media/hsp_routines.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/ui_input.hpp"

namespace quarn::lua
{

namespace
{

// An argument counts only when it is a Lua string.
std::optional<std::string> console_builtin_argument(const VariadicArgs& args, int i)
{
    // A bare Lua number is therefore treated as missing: a count given as 3 is ignored, while "3"
    // is used.
    if (args.type(i) != Type::string)
        return std::nullopt;
    return args.get<std::string>(i);
}

int console_builtin_number(const VariadicArgs& args, int i, const char* fallback)
{
    return quarn::stoi(console_builtin_argument(args, i).value_or(fallback));
}

int console_saturating_add(int a, int b)
{
    // The sum is made in `long long` and then cut to the range of `int`. Adding 1000000000 to
    // 2000000000 gives 2147483647 instead of overflowing, and a negative amount stops at `INT_MIN`
    // in the same way.
    const auto sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

constexpr const char* console_cheat_options[] = {
    "core.wizard.can_cast_all_spells",
    "core.wizard.can_unlock_all_keys",
    "core.wizard.no_hp_damage",
    "core.wizard.no_hungry",
    "core.wizard.no_mp_damage",
    "core.wizard.no_sleepy",
    "core.wizard.no_sp_damage",
    "core.wizard.no_spellstock_cost",
};

} // namespace



// Builds the table `builtin_commands` in the console's environment and fills it with one function
// per command. Several of them keep a reference to `console`, so it must outlive the table. The
// commands that change the player first ask `wizard_mode_or_say`, which prints a hint and makes
// them return when wizard mode is off.
void register_console_builtins(Console& console)
{
    const auto commands = console.state().create_table();
    console.env().set("builtin_commands", commands);

    // Prints and tells whether wizard mode is on.
    const auto wizard_mode_or_say = [&console] {
        if (debug_is_wizard())
            return true;
        console.term.println("Activate wizard mode to run the command.");
        return false;
    };

    commands.set_function("ls", [&console] {
        const auto& mods = console.lua_env().get_mod_manager();
        // A copy is sorted for the listing, because `load_order` itself must keep the order in
        // which the mods were loaded.
        auto ids = mods.load_order;
        std::sort(ids.begin(), ids.end());
        for (const auto& id : ids)
        {
            // A mod without a recorded version is still listed, with "?" in its place.
            const auto version = mods.mod_versions.find(id);
            console.term.println(
                id + " v" + (version == mods.mod_versions.end() ? std::string{"?"} : version->second.to_string()));
        }
    });

    commands.set_function("wizard", [&console] {
        debug_enable_wizard();
        console.term.println("Wizard mode activated.");
    });

    // Needs no wizard mode beforehand: it turns the mode on when it is off, then sets every option
    // of `console_cheat_options` to true.
    commands.set_function("voldemort", [&console] {
        if (!debug_is_wizard())
        {
            debug_enable_wizard();
            console.term.println("Wizard mode activated.");
        }
        for (const auto* option : console_cheat_options)
            config_set<bool>(option, true);
        console.term.println("I AM LORD VOLDEMORT.");
    });

    commands.set_function("muggle", [&console] {
        debug_disable_wizard();
        console.term.println("Wizard mode inactivated.");
    });

    commands.set_function("wish", [wizard_mode_or_say](VariadicArgs args) {
        if (!wizard_mode_or_say())
            return;
        const auto text = console_builtin_argument(args, 0);
        // At least one wish is made, so "0" or "-5" counts as 1. The text may be absent, in which
        // case an empty optional is passed on.
        const auto count = std::max(1, console_builtin_number(args, 1, "1"));
        for (int i = 0; i < count; ++i)
            what_do_you_wish_for(cdata.player(), text);
    });

    commands.set_function("gain_spell", [wizard_mode_or_say] {
        if (!wizard_mode_or_say())
            return;
        // Covers the ids 400 to 466 except 426 and 427, which makes 65 skills.
        for (int id = 400; id <= 466; ++id)
        {
            if (id != 426 && id != 427)
                chara_gain_skill(cdata.player(), id, 100, 10000);
        }
    });

    commands.set_function("gain_spact", [wizard_mode_or_say] {
        if (!wizard_mode_or_say())
            return;
        // Only the numbers that name an action of the loaded data: a
        // number without one would be known but do nothing anywhere.
        for (int i = 2; i <= 60; ++i)
        {
            // Action `i` is described by the ability numbered 600 + `i`, so `spact(2)` is set only
            // if ability 602 exists.
            if (the_ability_db[600 + i])
                spact(i) = 1;
        }
    });

    commands.set_function("gain_exp", [wizard_mode_or_say](VariadicArgs args) {
        if (!wizard_mode_or_say())
            return;
        auto& player = cdata.player();
        // The experience is raised first and `gain_level` is called afterwards, so that it sees
        // the new total. Without an argument the amount is 1000000000, which the saturating sum
        // keeps within `int` however often the command is repeated.
        player.experience =
            console_saturating_add(player.experience, console_builtin_number(args, 0, "1000000000"));
        gain_level(player);
    });

    commands.set_function("gain_fame", [wizard_mode_or_say](VariadicArgs args) {
        if (!wizard_mode_or_say())
            return;
        auto& player = cdata.player();
        // Uses the same saturating sum, so repeated calls stop at `INT_MAX` instead of wrapping to
        // a negative fame.
        player.fame = console_saturating_add(player.fame, console_builtin_number(args, 0, "1000000"));
    });
}

} // namespace quarn::lua
