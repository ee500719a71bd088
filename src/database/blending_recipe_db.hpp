#pragma once

// Blending recipes: mixing items into a new one over some time.

#include <string>
#include <unordered_map>

#include "database/base_database.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn
{

struct BlendingRecipeData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// Kind 0 calls `on_success` without arguments, any other kind with a
    /// table whose "materials" holds the materials used.
    int type = 0;
    int required_turns = 1;
    int required_hours = 0;
    /// "core.ability" id to the skill level the recipe asks for.
    std::unordered_map<data::InstanceId, int> required_skills;
    /// Number of material slots; the entries stay in the definition.
    int materials = 0;
    /// Known from the start of a new game.
    bool known = false;
    /// Among the recipes a new recipe item may teach.
    bool generated = false;
    lua::WrappedFunction on_success;
};

class BlendingRecipeDB;

template <>
struct data::DatabaseTraits<BlendingRecipeDB>
{
    using DataType = BlendingRecipeData;
    static constexpr const char* type_id = "core.blending_recipe";
};

class BlendingRecipeDB : public data::BaseDatabaseWithLegacyIdTable<BlendingRecipeDB>
{
public:
    static BlendingRecipeData convert(const lua::ConfigTable& data, const std::string& id);
};

extern BlendingRecipeDB the_blending_recipe_db;

} // namespace quarn
