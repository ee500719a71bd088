#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/character.hpp"
#include "lua_env/api/classes/classes.hpp"
#include "lua_env/api/classes/lua_record_support.hpp"
#include "lua_env/enums.hpp"
#include "text/text_convert.hpp"

namespace quarn::lua::api::classes::class_LuaCharacter
{

namespace
{

/// The character's ten growth bonuses as a live list: Lua index i is value
/// i - 1 of the record. The record always keeps exactly ten values, so an
/// index outside 1 to 10 reads as nil and cannot be assigned.
struct LuaGrowthBuffs
{
    Character* chara;
};

std::vector<int>& growth_values(const LuaGrowthBuffs& view)
{
    return view.chara->growth_buffs;
}

// Replaces the ten values from a sequence table (index 0 first when it is
// there) or another list view; values past ten are dropped, missing ones are
// 0.
void set_growth_buffs(Character& chara, const Object& value)
{
    std::vector<int> values;
    if (value.is<LuaGrowthBuffs>())
    {
        values = growth_values(value.as<LuaGrowthBuffs>());
    }
    else if (value.get_type() == Type::table)
    {
        const Table table{value};
        if (table.raw_get<Object>(0).get_type() != Type::nil)
            values.push_back(table.raw_get<Object>(0).as<int>());
        for (int i = 1; values.size() < Character::attribute_count; ++i)
        {
            const auto element = table.raw_get<Object>(i);
            if (element.get_type() == Type::nil)
                break;
            values.push_back(element.as<int>());
        }
    }
    else
    {
        throw std::runtime_error{"growth_buffs takes a list of integers"};
    }
    values.resize(Character::attribute_count, 0);
    chara.growth_buffs = std::move(values);
}

void bind_growth_buffs(State& state)
{
    state.new_usertype<LuaGrowthBuffs>("LuaGrowthBuffs")
        .meta("__len", [](const LuaGrowthBuffs& view) {
            return static_cast<int>(growth_values(view).size());
        })
        .index_fallback([](const LuaGrowthBuffs& view, const Object& key) -> std::optional<int> {
            if (key.get_type() != Type::integer)
                return std::nullopt;
            const auto i = key.as<long long>();
            const auto& values = growth_values(view);
            if (i < 1 || i > static_cast<long long>(values.size()))
                return std::nullopt;
            return values[static_cast<std::size_t>(i - 1)];
        })
        .new_index_fallback([](const LuaGrowthBuffs& view, const Object& key, const Object& value) {
            auto& values = growth_values(view);
            const auto i = key.get_type() == Type::integer ? key.as<long long>() : 0;
            if (i < 1 || i > static_cast<long long>(values.size()))
                throw std::runtime_error{"growth_buffs holds exactly ten values"};
            values[static_cast<std::size_t>(i - 1)] = value.as<int>();
        });
}

std::string chara_to_string(const Character& chara)
{
    return "LuaCharacter(" + chara.obj_id.to_string() + ")";
}

} // namespace



void bind(State& state)
{
    bind_growth_buffs(state);

    auto ut = state.new_usertype<Character>("LuaCharacter");
    ut.equality([](const Character& a, const Character& b) { return &a == &b; });

    ut.method("lua_type", [](VariadicArgs) { return std::string{"LuaCharacter"}; });

    ut.readonly_member("index", &Character::index)
        .readonly_member("legacy_id", &Character::legacy_id)
        .readonly_member("hp", &Character::hp)
        .readonly_member("max_hp", &Character::max_hp)
        .readonly_member("sp", &Character::sp)
        .readonly_member("max_sp", &Character::max_sp)
        .readonly_member("mp", &Character::mp)
        .readonly_member("max_mp", &Character::max_mp)
        .member("god", &Character::god)
        .member("position", &Character::position)
        .member("initial_position", &Character::initial_position)
        .member("shop_rank", &Character::shop_rank)
        .property(
            "role",
            [](const Character& c) { return c.role; },
            [](Character& c, StrictInteger v) { c.role = v.value; })
        .member("gold", &Character::gold)
        .member("experience", &Character::experience)
        .member("fame", &Character::fame)
        .member("level", &Character::level)
        .member("talk_type", &Character::talk_type)
        .member("pv", &Character::pv)
        .member("dv", &Character::dv)
        .member("hit_bonus", &Character::hit_bonus)
        .property(
            "growth_buffs",
            [](Character& c) { return LuaGrowthBuffs{&c}; },
            [](Character& c, Object value) { set_growth_buffs(c, value); })
        .member("hate", &Character::hate)
        .member("emotion_icon", &Character::emotion_icon)
        .member("karma", &Character::karma)
        .member("enemy_id", &Character::enemy_id)
        .member("image", &Character::image)
        .member("portrait", &Character::portrait)
        .member("impression", &Character::impression)
        .member("interest", &Character::interest)
        .member("ai_calm", &Character::ai_calm)
        .property("id", [](const Character& c) { return c.new_id().get(); })
        .property("name", [](const Character& c) { return name(c.index); })
        .member("basename", &Character::basename)
        .property("alias", [](const Character& c) { return c.alias; })
        .property(
            "sex",
            [](const Character& c) { return LuaEnums::GenderTable.convert_to_string(c.sex); },
            [](Character& c, std::string v) { c.sex = LuaEnums::GenderTable.ensure_from_string(v); })
        .property(
            "relationship",
            [](const Character& c) {
                return LuaEnums::RelationshipTable.convert_to_string(c.relationship);
            },
            [](Character& c, std::string v) {
                c.relationship = LuaEnums::RelationshipTable.ensure_from_string(v);
            })
        .property(
            "original_relationship",
            [](const Character& c) {
                return LuaEnums::RelationshipTable.convert_to_string(c.original_relationship);
            },
            [](Character& c, std::string v) {
                c.original_relationship = LuaEnums::RelationshipTable.ensure_from_string(v);
            })
        .property(
            "quality",
            [](const Character& c) { return LuaEnums::QualityTable.convert_to_string(c.quality); },
            [](Character& c, std::string v) { c.quality = LuaEnums::QualityTable.ensure_from_string(v); })
        .property("prototype", [](const Character& c) {
            return definition_table("core.chara", c.new_id().get());
        });

    ut.to_string(&chara_to_string);
}

} // namespace quarn::lua::api::classes::class_LuaCharacter
