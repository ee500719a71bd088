#include <optional>
#include <string>
#include <vector>

#include "game/chara/character.hpp"
#include "game/magic/wish.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/enums.hpp"

namespace quarn::lua::api::modules::module_Wish
{

/// Lets the player make a wish: asks for it, or takes `text`; true when
/// something was granted.
bool Wish_wish()
{
    return what_do_you_wish_for(cdata.player(), std::nullopt);
}

bool Wish_wish_with_str(const std::string& text)
{
    return what_do_you_wish_for(cdata.player(), text);
}

// The extra words in the table's own order: strings as they are, numbers as
// their text, anything else as the empty word.
bool Wish_match(const std::string& text, const std::string& type, const std::string& key, Table words)
{
    const auto match_type = LuaEnums::WishMatchTypeTable.ensure_from_string(type);
    if (words.get_type() != Type::table)
        throw std::runtime_error{"Wish.match takes a table of words"};
    std::vector<std::string> extra;
    words.for_each([&](Object, Object value) {
        const auto kind = value.get_type();
        extra.push_back(
            kind == Type::string || kind == Type::integer || kind == Type::number
                ? value.as<std::string>()
                : std::string{});
    });
    return wish_match(text, match_type, key, extra);
}

/// Adds a handler of the wish hook `hook`, called while a wish is worked out.
void Wish_add(const std::string& hook, ProtectedFunction callback)
{
    const auto id = LuaEnums::WishHookTable.ensure_from_string(hook);
    wish_add(id, WrappedFunction{"wish(" + hook + ")", callback});
}

void bind(const Table& module)
{
    module.set_function("wish", overload(&Wish_wish, &Wish_wish_with_str));
    module.set_function("match", overload(&Wish_match));
    module.set_function("add", overload(&Wish_add));
}

} // namespace quarn::lua::api::modules::module_Wish
