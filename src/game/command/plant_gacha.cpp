// Planting a seed on the player's cell, and the gacha machines that trade
// one gacha material for a capsule.

#include "database/map_chip.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/command/command.hpp"
#include "game/command/map_commands.hpp"
#include "game/economy/economy.hpp"
#include "game/gather/gather.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int plant_feat = 29;
constexpr int plant_chip_kind_field = 2;
constexpr int plant_skill_gardening = 180;
constexpr int gacha_silver_machine = 413;

void plant_update_screen()
{
    screenupdate = -1;
    update_screen();
}

void plant_say(const std::string& text)
{
    seams::print_message(text);
}

// The name of gacha material 40 or 41; the material table fills `matname`
// at start-up once it is in place.
std::string gacha_material_name(int material)
{
    // Before the table is filled the name comes from the translations, where anything other than
    // 40 is treated as 41.
    if (!matname(static_cast<std::size_t>(material)).empty())
        return matname(static_cast<std::size_t>(material));
    return material == 40 ? i18n::s.get_enum_property("core.material", "name", 40)
                          : i18n::s.get_enum_property("core.material", "name", 41);
}

} // namespace



TurnResult do_plant(const ItemRef& seed)
{
    plant_update_screen();
    const auto at = cdata.player().position;
    // Planting overwrites the feat of the cell, so only a cell without one will do. A refusal uses
    // up neither the seed nor the turn.
    if (map_data.type == 1 || map_is_town_or_guild() || cell_data.at(at.x, at.y).feat_word != 0)
    {
        plant_say(i18n::s.get("core.action.plant.cannot_plant_it_here"));
        plant_update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    const auto* chip = cell_chip_or_null(at.x, at.y);
    const bool on_field = chip && chip->kind == plant_chip_kind_field;
    // try_to_grow_plant takes no plant as an argument, so the feat globals must describe it
    // beforehand; feat(3) is read back when the cell is written.
    feat(0) = tile_plant;
    feat(1) = plant_feat;
    feat(2) = seed->material;
    feat(3) = 0;
    try_to_grow_plant(on_field ? 1 : 0);
    s(0) = i18n::s.get(on_field ? "core.action.plant.on_field" : "core.action.plant.execute", seed);
    plant_say(s(0));
    snd("core.bush1");
    // Kept, like the message text above, before the count drops, because the last seed of a stack
    // may no longer be valid afterwards.
    const int kind = seed->material;
    seed->modify_number(-1);
    cell_featset(at.x, at.y, tile_plant, plant_feat, kind, feat(3));
    chara_gain_skill_exp(cdata.player(), plant_skill_gardening, 300, 0, 0);
    return TurnResult::turn_end;
}



// Trades one piece of material for a capsule: the silver machine takes 40 and gives item 415, any
// other takes 41 and gives 416. Declining or lacking the material still ends the turn, but costs
// nothing else.
TurnResult do_gatcha(const ItemRef& machine)
{
    plant_update_screen();
    const bool silver = static_cast<int>(machine->id) == gacha_silver_machine;
    const int material = silver ? 40 : 41;
    plant_say(i18n::s.get("core.action.gatcha.prompt", gacha_material_name(material)));
    if (yes_no() != 1)
        return TurnResult::turn_end;
    // Checked before matdelmain, so the stock is not drawn below zero.
    if (mat(static_cast<std::size_t>(material)) < 1)
    {
        plant_say(i18n::s.get("core.action.gatcha.do_not_have", gacha_material_name(material)));
        return TurnResult::turn_end;
    }
    snd("core.gasha");
    matdelmain(material, 1);
    flt(0, 0);
    // Creation can fail, hence the test. With param2 at 0 do_open_command skips try_unlock, so the
    // capsule opens without a lockpick.
    if (const auto capsule = itemcreate_map_inv(silver ? 415 : 416, cdata.player().position, 0))
        capsule.unwrap()->param2 = 0;
    plant_say(i18n::s.get("core.common.something_is_put_on_the_ground"));
    return TurnResult::turn_end;
}

} // namespace quarn
