// Where gathering meets the activity step, the dig, search and trap
// commands, the fishing and material effects and the quest rewards.

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/map_chip.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/combat/pools.hpp"
#include "game/command/command.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/gather/gather.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_services.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Casts a rod and turns a creation effect into materials. The fishing effect runs through its
// refusals first, each with a return of false, then stores the water cell in x, y, fishx and
// fishy, spends one bait and hands over to spot_fishing. The material effect sets atxspot, asks
// random_material for an id and passes it to matgetmain, once per piece.
constexpr int effect_fish = 185;
constexpr int effect_create_materials = 1117;
constexpr int chip_kind_water = 3;

void gather_say(const std::string& text)
{
    seams::print_message(text);
}


// The bounds test comes before the chip lookup, so a caster at the map edge may ask about cells
// outside the map and get false.
bool gather_is_water(int x, int y)
{
    if (x < 0 || y < 0 || x >= cell_data.width() || y >= cell_data.height())
        return false;
    const auto* chip = cell_chip_or_null(x, y);
    return chip && chip->kind == chip_kind_water;
}

} // namespace

// Casting a rod into the water next to the caster.
bool gather_fish_effect(EffectContext& e)
{
    auto& player = cdata.player();
    if (player.skills.level(185) == 0)
    {
        gather_say(i18n::s.get("core.magic.fish.do_not_know"));
        return false;
    }
    if (!g_inv.pc().has_free_slot())
    {
        gather_say(i18n::s.get("core.ui.inv.common.inventory_is_full"));
        return false;
    }
    if (!e.item)
        return false;
    const ItemRef rod = e.item.unwrap();
    if (rod->count == 0)
    {
        gather_say(i18n::s.get("core.magic.fish.need_bait"));
        return false;
    }
    const int cx = e.caster.position.x;
    const int cy = e.caster.position.y;
    // The first water cell in this order wins. With water both above and to the right of the
    // caster, the cell above is taken.
    const Position around[] = {{cx, cy - 1}, {cx, cy}, {cx, cy + 1}, {cx - 1, cy}, {cx, cy}, {cx + 1, cy}};
    const Position* spot = nullptr;
    for (const auto& at : around)
    {
        if (gather_is_water(at.x, at.y))
        {
            spot = &at;
            break;
        }
    }
    if (!spot)
    {
        gather_say(i18n::s.get("core.magic.fish.not_good_place"));
        update_screen();
        return false;
    }
    x(0) = spot->x;
    y(0) = spot->y;
    // A player standing in water is refused even when a water cell was found. x(0) and y(0)
    // already hold that cell by then.
    if (gather_is_water(player.position.x, player.position.y))
    {
        gather_say(i18n::s.get("core.magic.fish.cannot_during_swim"));
        update_screen();
        return false;
    }
    // The row test comes second and overrides the column test. A spot at a smaller x gives 1, a
    // larger x 2, a smaller y 3 and a larger y 0.
    if (player.position.x > spot->x)
        player.direction = 1;
    else if (player.position.x < spot->x)
        player.direction = 2;
    if (player.position.y > spot->y)
        player.direction = 3;
    else if (player.position.y < spot->y)
        player.direction = 0;
    game_data.player_direction = player.direction;
    fishx = spot->x;
    fishy = spot->y;
    addefmap(fishx, fishy, 1, 3, 0, 0);
    // Failing the stamina check ends the cast with true, unlike the refusals above, and before any
    // bait is taken.
    if (!skill_action_stamina(e.caster, effect_fish))
        return true;
    // The pole cast is the one piece left in the chosen stack: it alone
    // spends the bait.
    item_separate(rod);
    --rod->count;
    // The digging routines read a nonzero value here as work on a material spot, so it is cleared
    // before the fishing starts.
    rowactre(0) = 0;
    spot_fishing(e.caster, OptionalItemRef{rod});
    return true;
}

// Materials (or junk, when cursed) for the player or an ally.
bool gather_create_materials_effect(EffectContext& e)
{
    if (!e.target.is_player() && !e.target.is_ally())
    {
        effect_nothing_happens();
        return true;
    }
    const bool cursed = effect_cursed();
    const bool blessed = effect_blessed();
    const auto what = i18n::s.get(
        cursed ? "core.magic.create_material.junks" : "core.magic.create_material.materials");
    snd("core.ding2");
    gather_say(i18n::s.get("core.magic.create_material.apply", what));
    save_set_autosave();
    // Gives 3 to 5 pieces, or 9 to 11 when blessed.
    const int n = rnd(3) + 3 + (blessed ? 6 : 0);
    for (int k = 0; k < n; ++k)
    {
        // No row of the material table lists kind 19, so random_material can accept only materials
        // marked with 18, the kind found anywhere.
        atxspot = 19;
        // Power sets both limits: efp 500 gives level 50 and rarity 10. A cursed cast skips the
        // draw and gives material 0 each time.
        const int material = cursed ? 0 : random_material(efp / 10, efp / 50);
        p(0) = material;
        matgetmain(material, 1, 0);
    }
    return true;
}

} // namespace quarn
