#include "lua_api/game_host.hpp"

#include "game/item/item.hpp"
#include "game/item/item_name.hpp"
#include "game/lua/chara_handles.hpp"
#include "game/lua/console_screen.hpp"
#include "lua_api/classes/classes.hpp"
#include "lua_api/modules/modules.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/host.hpp"
#include "text/message.hpp"

namespace quarn::lua::api
{

namespace
{

class GameHost final : public Host
{
public:
    void bind_api(State& state, const Table& core) const override
    {
        modules::bind(core);
        classes::bind(state);
        classes::bind_api(state, core);
    }

    void bind_text_functions(const Table& locale_env) const override
    {
        locale_env.set_function("item_name_with_number", [](const ItemRef& item, lua_Integer number) {
            return itemname(item, static_cast<int>(number), true);
        });
    }

    void append_item(const Table& args, const eobject::Ref<Item>& item) const override
    {
        args.raw_set(static_cast<lua_Integer>(args.raw_length()) + 1, item);
    }

    void register_console_commands(Console& console) const override
    {
        register_console_builtins(console);
    }

    void remove_handles(HandleManager& handles) const override
    {
        remove_all_chara_handles(handles);
    }

    void show_script_error(const std::string& message) const override
    {
        // While the mods load there is no font to show it with yet: the
        // report then goes to standard error and the log only, and the
        // start goes on.
        if (message_window_ready())
            txt(message, ColorIndex::red);
    }
};

} // namespace

const Host& game_host()
{
    static const GameHost host;
    return host;
}

} // namespace quarn::lua::api
