#include <optional>
#include <string>

#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/traits.hpp"
#include "game/chara/character.hpp"
#include "game/core/enums.hpp"
#include "game/state/variables.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "text/message.hpp"

namespace quarn::lua::api::modules::module_Trait
{

namespace
{

enum class TraitDirection
{
    none,
    rising,
    falling,
};

void trait_announce(const std::string& text, ColorIndex color)
{
    snd("core.ding3", false, true);
    txt(text, color);
}

// Prints the rising or falling text of the trait (filled by
// trait_get_info), stores `level` clamped to the trait's bounds (max wins
// over min) and refreshes the player.
void trait_store(int id, int level, TraitDirection direction)
{
    const int current = trait(static_cast<std::size_t>(id));
    const int min = traitref(1);
    const int max = traitref(2);
    const std::string rise_text = traitrefn(0);
    const std::string fall_text = traitrefn(1);
    if (direction == TraitDirection::rising && current < max && !rise_text.empty())
        trait_announce(rise_text, ColorIndex::green);
    else if (direction == TraitDirection::falling && current > min && !fall_text.empty())
        trait_announce(fall_text, ColorIndex::red);
    int stored = level < min ? min : level;
    stored = stored > max ? max : stored;
    trait(static_cast<std::size_t>(id)) = stored;
    chara_refresh(cdata.player());
}

bool trait_known(int id)
{
    return trait_get_info(0, id) != 0;
}

} // namespace

/// The player's level of the trait `id` (its legacy id); nil for an unknown
/// trait.
std::optional<int> Trait_level(int id)
{
    if (!trait_known(id))
        return std::nullopt;
    return trait(static_cast<std::size_t>(id));
}

/// The lowest level of the trait; nil for an unknown trait.
std::optional<int> Trait_min(int id)
{
    if (!trait_known(id))
        return std::nullopt;
    return traitref(1);
}

/// The highest level of the trait; nil for an unknown trait.
std::optional<int> Trait_max(int id)
{
    if (!trait_known(id))
        return std::nullopt;
    return traitref(2);
}

/// Sets the player's level of the trait `id`, kept within its bounds, with the
/// trait's message of a rise or a fall; nothing for an unknown trait.
void Trait_set(int id, int level)
{
    if (!trait_known(id))
        return;
    const int current = trait(static_cast<std::size_t>(id));
    const auto direction = current < level ? TraitDirection::rising
        : current > level                  ? TraitDirection::falling
                                           : TraitDirection::none;
    trait_store(id, level, direction);
}

/// Adds `change` to the player's level of the trait, as `set` does.
void Trait_modify(int id, int change)
{
    if (!trait_known(id))
        return;
    const int current = trait(static_cast<std::size_t>(id));
    const auto direction = change > 0 ? TraitDirection::rising
        : change < 0                  ? TraitDirection::falling
                                      : TraitDirection::none;
    trait_store(id, current + change, direction);
}

void bind(const Table& module)
{
    module.set_function("level", overload(&Trait_level));
    module.set_function("min", overload(&Trait_min));
    module.set_function("max", overload(&Trait_max));
    module.set_function("set", overload(&Trait_set));
    module.set_function("modify", overload(&Trait_modify));
}

} // namespace quarn::lua::api::modules::module_Trait
