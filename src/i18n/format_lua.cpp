/*
 * Turns the parser's C++ piece tree into nested Lua tables by way of the stack of `L`. push_piece
 * leaves exactly one value on top, and set_next moves it into the table beneath, so the stack is
 * level again before the next piece. push_piece and push_call recurse into one another, following
 * the nesting of calls.
 */
#include "i18n/format_lua.hpp"

#include <lua.hpp>

#include "i18n/format_parser.hpp"

namespace quarn::lua::fmt
{

namespace
{

void push_piece(lua_State* L, const Piece& piece);

// Pops the top value into the table just below it, which must therefore sit at -2. The increment
// comes first because Lua arrays start at 1.
void set_next(lua_State* L, lua_Integer& index)
{
    lua_rawseti(L, -2, ++index);
}

void push_call(lua_State* L, const CallPiece& call)
{
    // The 3 extra slots hold the tag, the namespace and the name.
    lua_createtable(L, static_cast<int>(call.args.size()) + 3, 0);
    lua_Integer index = 0;
    lua_pushliteral(L, "f");
    set_next(L, index);
    lua_pushlstring(L, call.ns.data(), call.ns.size());
    set_next(L, index);
    lua_pushlstring(L, call.name.data(), call.name.size());
    set_next(L, index);
    for (const auto& arg : call.args)
    {
        push_piece(L, arg);
        set_next(L, index);
    }
}

void push_piece(lua_State* L, const Piece& piece)
{
    // Calls nest: every level needs room for its table and one value.
    luaL_checkstack(L, 3, "text nested too deeply");
    if (const auto* literal = std::get_if<std::string>(&piece.value))
    {
        lua_pushlstring(L, literal->data(), literal->size());
    }
    else if (const auto* arg = std::get_if<ArgPiece>(&piece.value))
    {
        lua_createtable(L, 2, 0);
        lua_pushliteral(L, "v");
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, arg->index);
        lua_rawseti(L, -2, 2);
    }
    else if (const auto* integer = std::get_if<std::int64_t>(&piece.value))
    {
        lua_pushinteger(L, static_cast<lua_Integer>(*integer));
    }
    else if (const auto* boolean = std::get_if<bool>(&piece.value))
    {
        lua_pushboolean(L, *boolean ? 1 : 0);
    }
    else if (std::holds_alternative<NilPiece>(piece.value))
    {
        // A real nil would leave a hole in the enclosing array.
        lua_pushliteral(L, "");
    }
    else
    {
        push_call(L, std::get<CallPiece>(piece.value));
    }
}

} // namespace


std::pair<Object, std::optional<std::string>>
parse_fmt(std::string_view text, lua_State* L)
{
    auto [pieces, error] = parse(text);
    if (!pieces)
    {
        // Nothing has been pushed yet, so the stack needs no tidying.
        return {Object{}, std::move(error)};
    }
    lua_createtable(L, static_cast<int>(pieces->size()), 0);
    lua_Integer index = 0;
    for (const auto& piece : *pieces)
    {
        push_piece(L, piece);
        set_next(L, index);
    }
    return {Object::pop_from(L), std::nullopt};
}

} // namespace quarn::lua::fmt
