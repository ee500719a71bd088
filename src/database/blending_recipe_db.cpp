/*
 * Converts blending recipe definitions into records. The materials are only counted, while the
 * success function is kept as a callable tied to the recipe's id. A missing materials table or
 * success function makes the conversion fail, so the recipe gets no record.
 */
#include "database/blending_recipe_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<BlendingRecipeDB>;
template class data::BaseDatabaseWithLegacyIdTable<BlendingRecipeDB>;

namespace
{
/// The length of a table as Lua's length operator gives it (`__len`
/// honoured), as an integer.
int length_of(const lua::Table& table)
{
    lua_State* L = table.lua_state();
    const lua::detail::StackRestore restore{L, lua_gettop(L)};
    // A __len metamethod may raise an error, and outside a protected call that would end in Lua's
    // panic handler. The length is therefore taken inside lua_pcall and a failure becomes a C++
    // exception.
    lua_pushcfunction(L, [](lua_State* L) -> int {
        lua_len(L, 1);
        return 1;
    });
    table.push(L);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK)
    {
        throw lua::detail::pop_call_error(L, lua::CallStatus::runtime, false);
    }
    return lua::to_int_unchecked(lua::Object{L, -1});
}
} // namespace

BlendingRecipeData BlendingRecipeDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    BlendingRecipeData r;
    r.id = data::InstanceId{id};
    r.legacy_id = data.optional_or<int>("legacy_id", -1);
    r.type = data.optional_or<int>("type", 0);
    r.required_turns = data.optional_or<int>("required_turns", 1);
    r.required_hours = data.optional_or<int>("required_hours", 0);
    r.required_skills = data::convert_id_number_table(data, "required_skills");
    // Three entries in the table give 3 here.
    r.materials = length_of(data.required<lua::Table>("materials"));
    r.known = data.optional_or<bool>("known", false);
    r.generated = data.optional_or<bool>("generated", false);
    r.on_success =
        lua::WrappedFunction{id, data.required<lua::ProtectedFunction>("on_success")};
    return r;
}

} // namespace quarn
