// The crafting loop and its place in the use command.

#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/craft/craft.hpp"
#include "game/craft/crafting_menu.hpp"
#include "app/enums.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/hud.hpp"
#include "ui/list_draw.hpp"

namespace quarn
{

// Runs the crafting menu again and again until it is cancelled, making one product per choice.
// Each round takes the materials, rolls the quality, sets the generation filter from skill and
// quality, creates the item, and then grants experience by the amount of material used. The menu
// returns only products that passed crafting_can_produce_item, so nothing is checked again before
// the materials are taken.
void crafting_menu()
{
    for (;;)
    {
        const auto result = ui::UIMenuCrafting{prodtype, invctrl(0)}.show();
        if (result.canceled)
            return;
        if (!result.value)
            continue;
        const int product = *result.value;
        const auto& recipe = recipes.at(product);
        int total = 0;
        for (const auto& material : recipe.required_materials)
        {
            mat(static_cast<std::size_t>(material.id)) -= material.amount;
            total += material.amount;
        }
        snd("core.build1");
        auto& player = cdata.player();
        const int skill = player.skills.level(recipe.skill_used);
        const int quality = crafting_roll_quality(recipe.required_skill_level, skill);
        fixlv = quality;
        flt(calcobjlv(skill), calcfixlv(static_cast<Quality>(quality)));
        nostack = 1;
        // The materials are already spent, and the experience below is granted whether or not an
        // item was created.
        if (auto created = itemcreate_player_inv(product, 0))
        {
            const ItemRef item = created.unwrap();
            seams::print_message(i18n::s.get("core.crafting.you_crafted", item));
            // Merged only after the message, so that the message names the item as it was created.
            inv_stack(g_inv.pc(), item);
        }
        chara_gain_exp_crafting(player, recipe.skill_used, total);
        chara_refresh(player);
        render_hud();
        page_save();
    }
}
} // namespace quarn
