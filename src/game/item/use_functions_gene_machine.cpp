// The gene machine: the first ally chosen gains from the second, which
// leaves the game for good: a body part, up to two skills and, from a donor
// of higher level, levels and attribute experience.

#include <algorithm>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/gene_engineering.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/use_functions_internal.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/prompt.hpp"
#include "text/message.hpp"
#include "game/menu/ally_list.hpp"
#include "game/screen/animation.hpp"
#include "ui/list_draw.hpp"
#include "saves/save_game.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Merges one ally into another. gene_machine asks for a recipient and a donor, confirms, then
// applies body part, skills and levels in that order before removing the donor. The helpers take
// their details from the shared rtval, list and lv, so those values must be read before another
// call overwrites them. A cancelled choice changes neither ally but still ends the turn.
int gene_choose_ally(Character* recipient)
{
    return ctrl_ally(ControlAllyOperation::gene_engineer, recipient);
}


void gene_transplant(Character& recipient, const Character& donor)
{
    const int slot = transplant_body_parts(recipient, donor);
    if (slot == -1)
        return;
    // The transplant returns the slot and leaves the part's type in rtval(0), so the type is read
    // at once.
    const int type = rtval(0);
    // Slot numbers start at 100, so slot 103 is index 3. The new part begins with nothing
    // equipped.
    recipient.equipment_slots.at(static_cast<std::size_t>(slot - 100)) = EquipmentSlot{type, nullptr};
    usefn::say(
        i18n::s.get("core.action.use.gene_machine.gains.body_part", recipient, i18n::s.get_enum("core.ui.body_part", type)),
        ColorIndex::green);
    refresh_speed_correction_value(recipient);
}

void gene_learn_skills(Character& recipient, const Character& donor)
{
    if (gain_skills_by_geen_engineering(recipient, donor) <= 0)
        return;
    // Copied out of the shared rtval before the loop, so the calls inside it cannot disturb the
    // second id. An id of -1 is an unused place.
    const int skills[] = {rtval(0), rtval(1)};
    for (int id : skills)
    {
        if (id == -1)
            continue;
        chara_gain_skill(recipient, id, 1, 0);
        usefn::say(
            i18n::s.get("core.action.use.gene_machine.gains.ability", recipient, the_ability_db.get_text(id, "name")),
            ColorIndex::green);
    }
}

// Levels, and experience in the donor's three best attributes.
void gene_gain_levels(Character& recipient, const Character& donor)
{
    if (donor.level <= recipient.level)
        return;
    // Half the difference, rounded down, plus one: a level 30 donor gives a level 20 recipient 6
    // levels, and a difference of 1 still gives one.
    const int n = (donor.level - recipient.level) / 2 + 1;
    lv = n;
    for (int i = 0; i < n; ++i)
    {
        r2 = 1;
        gain_level(recipient);
    }
    usefn::say(i18n::s.get("core.action.use.gene_machine.gains.level", recipient, recipient.level), ColorIndex::green);

    listmax = 0;
    for (int id = 10; id <= 17; ++id)
    {
        list(0, listmax) = id;
        list(1, listmax) = donor.skills.base_level(id);
        ++listmax;
    }
    sort_list_by_column1();
    // The sort puts the highest base levels at the end, so with eight attributes this visits rows
    // 7, 6 and 5.
    for (int row = listmax - 1; row >= listmax - 3; --row)
    {
        const int id = list(0, row);
        const int gap = list(1, row) - recipient.skills.base_level(id);
        if (gap <= 0)
            continue;
        // More levels gained mean less experience per point of gap. With 6 levels, a gap of 8
        // gives 40000 / 6 = 6666, a gap of 1 gives 833 and is raised to 1000, and a gap of 20 is
        // cut to 10000.
        const int amount = std::clamp(gap * 5000 / std::clamp(lv, 2, 10), 1000, 10000);
        chara_gain_fixed_skill_exp(recipient, id, amount);
    }
}

} // namespace



namespace usefn
{

TurnResult gene_machine()
{
    Message::instance().linebreak();
    say(i18n::s.get("core.action.use.gene_machine.choose_original"));
    const int recipient_slot = gene_choose_ally(nullptr);
    if (recipient_slot == -1)
        return TurnResult::turn_end;
    auto& recipient = cdata[recipient_slot];

    Message::instance().linebreak();
    say(i18n::s.get("core.action.use.gene_machine.choose_subject"));
    int donor_slot = gene_choose_ally(&recipient);
    // The player is asked again until the choice is not a precious ally or
    // is cancelled; there are only sixteen allies to go through.
    for (int tries = 0; donor_slot != -1 && tries < 100; ++tries)
    {
        if (!cdata[donor_slot].flag(CharaFlag::has_been_used_stethoscope))
            break;
        say(i18n::s.get("core.action.use.gene_machine.precious_ally", cdata[donor_slot]));
        donor_slot = gene_choose_ally(&recipient);
    }
    // The flag is tested again because the loop can also stop after 100 tries with a precious ally
    // still chosen.
    if (donor_slot == -1 || cdata[donor_slot].flag(CharaFlag::has_been_used_stethoscope))
        return TurnResult::turn_end;
    auto& donor = cdata[donor_slot];

    update_screen();
    Message::instance().linebreak();
    say(i18n::s.get("core.action.use.gene_machine.prompt", donor, recipient));
    if (yes_no() != 1)
        return TurnResult::turn_end;

    Message::instance().linebreak();
    say(i18n::s.get("core.action.use.gene_machine.has_inherited", recipient, donor), ColorIndex::orange);
    GeneEngineeringAnimation(recipient.position).play();

    // All three steps read the donor, so they must come before chara_vanquish. Levels come last,
    // so body part and skills are worked out at the recipient's old level.
    gene_transplant(recipient, donor);
    gene_learn_skills(recipient, donor);
    gene_gain_levels(recipient, donor);

    chara_vanquish(donor);
    save_set_autosave();
    chara_gain_skill_exp(cdata.player(), 151, 1200, 0, 0);
    randomize();
    screenupdate = -1;
    update_screen();
    snd("core.pop2");
    // Shown last, so that the sheet includes everything the recipient has gained.
    menu_character_sheet_investigate(recipient);
    return spent();
}

} // namespace usefn

} // namespace quarn
