/*
 * Lets scripts play the game's screen animations. The binder registers one wrapper per animation
 * in the module table; each wrapper builds a temporary animation object from the script's
 * arguments and calls play() on it at once, so nothing is kept between calls. Elements given by
 * name are turned into numbers first, and item pictures are checked against the chip and colour
 * tables first, so the animation objects receive plain integers for both.
 */
#include <string>

#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "app/position.hpp"
#include "game/state/variables.hpp"
#include "lua_api/modules/modules.hpp"
#include "lua_env/enums.hpp"
#include "game/screen/animation.hpp"

namespace quarn::lua::api::modules::module_Animation
{

namespace
{

// An item chip and colour that a script gives name a picture only when
// both lie inside their tables; otherwise the animation plays without a
// picture (chip -1 is never found), and no table is indexed with them.
struct AnimationItemPicture
{
    // An index into item_chips, or -1 when the pair was rejected.
    int chip;
    int color;
};

// The two numbers are judged as a pair: a valid chip with colour -1 still gives {-1, 0}, so a good
// chip is dropped along with a bad colour.
AnimationItemPicture animation_item_picture(int chip, int color)
{
    // The sign test has to come first: cast to std::size_t, a chip of -1 would become a huge
    // number, and the cast is only meant for values from 0 up.
    const bool chip_ok = chip >= 0 && static_cast<std::size_t>(chip) < item_chips.size();
    const bool color_ok = color >= 0 && static_cast<std::size_t>(color) < c_col.size();
    if (!chip_ok || !color_ok)
        return {-1, 0};
    return {chip, color};
}

int animation_element(const std::string& name)
{
    return static_cast<int>(LuaEnums::ElementTable.ensure_from_string(name));
}

} // namespace

void Animation_play_failure_to_cast(const Position& at)
{
    FailureToCastAnimation{at}.play();
}

void Animation_play_bright_aura(const Position& at, int kind)
{
    BrightAuraAnimation{at, kind}.play();
}

void Animation_play_breath(const Position& from, const Position& to, const std::string& element)
{
    const int e = animation_element(element);
    BreathAnimation{from, to, e}.play();
}

// Differs from the magic ball in the third argument, 1 instead of 0, and in a fixed element of 0;
// the script chooses only place and radius.
void Animation_play_ball_atomic_bomb(const Position& at, int radius)
{
    BallAnimation{at, radius, 1, 0}.play();
}

// Here the element arrives as a number and is passed on as it is, while breath and bolt take a
// name and look it up.
void Animation_play_ball_magic(const Position& at, int radius, int element)
{
    BallAnimation{at, radius, 0, element}.play();
}

void Animation_play_bolt(const Position& from, const Position& to, const std::string& element, int distance)
{
    const int e = animation_element(element);
    BoltAnimation{from, to, e, distance}.play();
}

void Animation_play_throwing_object(const Position& from, const Position& to, int chip, int color)
{
    const auto picture = animation_item_picture(chip, color);
    ThrowingObjectAnimation{from, to, picture.chip, picture.color}.play();
}

void Animation_play_swarm(const Position& at)
{
    SwarmAnimation{at}.play();
}

// Only chip and colour are checked; kind and subcategory reach the animation unchanged.
void Animation_play_ranged_attack(
    const Position& from, const Position& to, int kind, int subcategory, int chip, int color)
{
    const auto picture = animation_item_picture(chip, color);
    RangedAttackAnimation{from, to, kind, subcategory, picture.chip, picture.color}.play();
}

void Animation_play_melee_attack(const Position& at, bool particles, int skill, int damage_percent, bool critical)
{
    MeleeAttackAnimation{at, particles, skill, damage_percent, critical}.play();
}

void Animation_play_gene_engineering(const Position& at)
{
    GeneEngineeringAnimation{at}.play();
}

// Takes no position from the script: the animation is given the player character.
void Animation_play_miracle()
{
    MiracleAnimation{0, cdata.player()}.play();
}

void Animation_play_meteor()
{
    MeteorAnimation{}.play();
}

void Animation_play_ragnarok()
{
    RagnarokAnimation{}.play();
}

void Animation_play_breaking(const Position& at)
{
    BreakingAnimation{at}.play();
}

void bind(const Table& module)
{
    module.set_function("play_failure_to_cast", overload(&Animation_play_failure_to_cast));
    module.set_function("play_bright_aura", overload(&Animation_play_bright_aura));
    module.set_function("play_breath", overload(&Animation_play_breath));
    module.set_function("play_ball_atomic_bomb", overload(&Animation_play_ball_atomic_bomb));
    module.set_function("play_ball_magic", overload(&Animation_play_ball_magic));
    module.set_function("play_bolt", overload(&Animation_play_bolt));
    module.set_function("play_throwing_object", overload(&Animation_play_throwing_object));
    module.set_function("play_swarm", overload(&Animation_play_swarm));
    module.set_function("play_ranged_attack", overload(&Animation_play_ranged_attack));
    module.set_function("play_melee_attack", overload(&Animation_play_melee_attack));
    module.set_function("play_gene_engineering", overload(&Animation_play_gene_engineering));
    module.set_function("play_miracle", overload(&Animation_play_miracle));
    module.set_function("play_meteor", overload(&Animation_play_meteor));
    module.set_function("play_ragnarok", overload(&Animation_play_ragnarok));
    module.set_function("play_breaking", overload(&Animation_play_breaking));
}

} // namespace quarn::lua::api::modules::module_Animation
