// Prayer and blessings: an answered prayer heals the player and hands out
// the gift of the stage (a servant, then two artifacts); every god adds its
// blessing to its follower's skills in proportion to piety.

#include <algorithm>

#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/god/god.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/magic.hpp"
#include "game/seams.hpp"
#include "game/turn/turn_result.hpp"
#include "game/audio/audio.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Turns a prayer into healing and gifts, and piety into skill bonuses, both looked up by god in
// fixed tables. do_pray asks for confirmation, checks piety and prayer points, casts two effects
// on the player and charges the cost. Only then does it look at game_data.god_rank: an even rank
// ends there, an odd one selects a gift and normally moves the rank up by one. The gift helpers
// drop artifacts on the player's cell. god_apply_blessing stands apart and works on the character
// it is handed.
struct GodGifts
{
    const char* god;
    int servant;
    const char* servant_desc;
    // The first artifact: a kind of its own, or the figure 672 with the
    // parameter given here.
    int artifact;
    // With an artifact of its own, 0 here means no figure, while a nonzero value adds the figure
    // as a second item.
    int figure_param;
    int second_artifact;
};

// The artifact and figure_param columns are read together. core.mezoro (683, 0) yields item 683
// alone, core.dazirov (0, 165) the figure alone, and core.zevada (681, 166) both.
constexpr GodGifts prayer_gifts[] = {
    {"core.mezoro", 262, "core.god.pray.servant.desc.mezoro", 683, 0, 674},
    {"core.vozev", 263, "core.god.pray.servant.desc.vozev", 680, 0, 673},
    {"core.dazirov", 264, "core.god.pray.servant.desc.dazirov", 0, 165, 676},
    {"core.rovodez", 260, "core.god.pray.servant.desc.rovodez", 0, 163, 678},
    {"core.didori", 265, "core.god.pray.servant.desc.didori", 0, 164, 679},
    {"core.zevada", 266, "core.god.pray.servant.desc.zevada", 681, 166, 677},
    {"core.vavazera", 261, "core.god.pray.servant.desc.vavazera", 682, 0, 675},
};

constexpr int god_figure = 672;
// Given instead of a god's own artifact when itemmemory already holds a nonzero entry for that
// artifact.
constexpr int replaced_first_artifact = 559;
constexpr int replaced_second_artifact = 621;

// One skill bonus: piety / divisor, at least 1 and at most bound plus a tenth of skill 181. With
// row {12, 400, 8} and skill 181 at 30, piety 2000 gives 5, while piety 10000 would give 25 and is
// cut to 3 + 8 = 11.
struct BlessingRow
{
    int skill;
    int divisor;
    int bound;
};

struct GodBlessing
{
    const char* god;
    // An initializer_list does not own its rows. They live as long as the static table below, so a
    // row set built in a local object must not be kept beyond it.
    std::initializer_list<BlessingRow> rows;
};

const GodBlessing god_blessings[] = {
    {"core.mezoro",
     {{12, 400, 8}, {13, 300, 14}, {154, 500, 8}, {110, 250, 18}, {159, 350, 8},
      {158, 250, 16}, {176, 300, 10}, {179, 350, 12}}},
    {"core.vozev",
     {{13, 450, 10}, {18, 350, 30}, {108, 350, 16}, {109, 450, 12}, {157, 450, 12},
      {174, 550, 8}}},
    {"core.dazirov", {{16, 300, 18}, {155, 350, 15}, {50, 50, 200}, {51, 50, 200}, {52, 50, 200}}},
    {"core.rovodez",
     {{17, 250, 20}, {19, 100, 50}, {173, 300, 15}, {164, 350, 17}, {185, 300, 12},
      {158, 450, 8}}},
    {"core.didori",
     {{10, 450, 11}, {11, 350, 16}, {168, 350, 15}, {153, 300, 16}, {163, 350, 12},
      {174, 450, 8}}},
    {"core.zevada",
     {{15, 300, 16}, {154, 250, 18}, {155, 400, 10}, {161, 400, 9}, {184, 450, 8},
      {174, 400, 10}, {164, 400, 12}}},
    {"core.vavazera",
     {{13, 400, 8}, {12, 350, 12}, {14, 250, 16}, {180, 300, 12}, {178, 350, 10},
      {177, 350, 9}, {150, 350, 8}}},
};

// Returns a pointer into the static table, or null for a god without a row. The gift helpers
// accept that null and fall back to id 0 or a figure without a parameter.
const GodGifts* prayer_gifts_of(const std::string& god)
{
    for (const auto& gifts : prayer_gifts)
    {
        if (god == gifts.god)
            return &gifts;
    }
    return nullptr;
}

// magic takes the effect and its power from the globals efid and efp, so both are set anew before
// each cast. The player is caster and target at once.
void prayer_cast(int effect, int power)
{
    efid = effect;
    efp = power;
    auto& pc = cdata.player();
    magic(pc, pc);
}

// The servant of stage 1; true when it joined.
bool prayer_give_servant(const GodGifts* gifts)
{
    int servants = 0;
    bool refused = false;
    for (int i = CData::first_ally; i <= CData::last_ally; ++i)
    {
        const auto& ally = cdata[i];
        if (ally.state() == Character::State::empty || ally.race != data::InstanceId{"core.servant"})
            continue;
        // One servant still leaves room for another; the second one found ends the count and
        // refuses the gift.
        if (++servants == 2)
        {
            seams::print_message(i18n::s.get("core.god.pray.servant.no_more"));
            refused = true;
            break;
        }
    }
    // Checked only if the servant limit has not refused already, so the player reads a single
    // reason. Slot 0 counts as no free slot.
    if (!refused && chara_get_free_slot_ally() == 0)
    {
        seams::print_message(i18n::s.get("core.god.pray.servant.party_is_full"));
        refused = true;
    }
    if (refused)
    {
        seams::print_message(i18n::s.get("core.god.pray.servant.prompt_decline"));
        // Answering 1 gives up the servant and moves the rank on here, from 1 to 2. Any other
        // answer keeps rank 1, so the next answered prayer offers the servant again. The false
        // result stops do_pray from raising the rank a second time.
        if (yes_no() == 1)
            ++game_data.god_rank;
        return false;
    }
    flt(0, 0);
    const int id = gifts ? gifts->servant : 0;
    if (gifts)
        seams::print_message(i18n::s.get(gifts->servant_desc), ColorIndex::blue);
    novoidlv = 1;
    if (auto* servant = chara_create(56, id, -3, 0))
        new_ally_joins(*servant);
    return true;
}

// A negative figure_param leaves param1 as created, while 0 or more is written to it. Nothing is
// written when no item was created.
void prayer_create_on_player_cell(int id, int figure_param = -1)
{
    const auto& at = cdata.player().position;
    if (auto item = itemcreate_map_inv(id, at, 0); item && figure_param >= 0)
        item.unwrap()->param1 = figure_param;
}

int prayer_unless_made(int id, int replacement)
{
    return itemmemory(1, static_cast<std::size_t>(id)) != 0 ? replacement : id;
}

void prayer_give_first_artifact(const GodGifts* gifts)
{
    flt(0, 0);
    if (gifts && gifts->artifact != 0)
    {
        prayer_create_on_player_cell(prayer_unless_made(gifts->artifact, replaced_first_artifact));
    }
    else
    {
        nostack = 1;
        prayer_create_on_player_cell(god_figure, gifts ? gifts->figure_param : -1);
    }
    // A row with both an artifact and a parameter gets its figure here as a second item. The
    // filter and nostack are set again for this separate creation.
    if (gifts && gifts->artifact != 0 && gifts->figure_param != 0)
    {
        flt(0, 0);
        nostack = 1;
        prayer_create_on_player_cell(god_figure, gifts->figure_param);
    }
    seams::print_message(i18n::s.get("core.common.something_is_put_on_the_ground"));
}

void prayer_give_second_artifact(const GodGifts* gifts)
{
    flt(0, 0);
    // A god without a row passes id 0 and skips the itemmemory lookup.
    const int id = gifts ? prayer_unless_made(gifts->second_artifact, replaced_second_artifact) : 0;
    prayer_create_on_player_cell(id);
    seams::print_message(i18n::s.get("core.common.something_is_put_on_the_ground"));
}

} // namespace



// Refusing the prompt costs no turn. Praying without a god, or to an indifferent one, costs the
// turn but leaves piety and prayer points alone.
TurnResult do_pray()
{
    auto& pc = cdata.player();
    if (pc.god.empty())
    {
        seams::print_message(i18n::s.get("core.god.pray.do_not_believe"));
        return TurnResult::turn_end;
    }
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.god.pray.prompt"));
    if (yes_no() != 1)
    {
        // Through the screen seam, as the turn loop redraws.
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    seams::print_message(i18n::s.get("core.god.pray.you_pray_to", god_name(pc.god)));
    // Both limits must be met: piety 5000 with 999 prayer points is still refused.
    if (pc.piety < 200 || pc.prayer_point < 1000)
    {
        seams::print_message(i18n::s.get("core.god.pray.indifferent", god_name(pc.god)));
        return TurnResult::turn_end;
    }
    MiracleAnimation{0, pc}.play();
    snd("core.pray2");
    prayer_cast(1120, 100);
    prayer_cast(451, 200);
    // The price is paid before the gift stage, so declining a servant does not return it.
    // Multiplying before dividing keeps the precision: piety 250 becomes 21250 / 100 = 212. From
    // the minimum of 200 it falls to 170, below the limit for another prayer.
    pc.prayer_point = 0;
    pc.piety = pc.piety * 85 / 100;
    if (game_data.god_rank % 2 == 0)
        return TurnResult::turn_end;

    txtgod(pc.god, god_talk::receive_gift);
    const auto* gifts = prayer_gifts_of(pc.god);
    switch (game_data.god_rank)
    {
    case 1:
        if (!prayer_give_servant(gifts))
            return TurnResult::turn_end;
        break;
    case 3: prayer_give_first_artifact(gifts); break;
    case 5: prayer_give_second_artifact(gifts); break;
    // Odd ranks beyond 5 bring the god's words and a higher rank, but no item.
    default: break;
    }
    ++game_data.god_rank;
    return TurnResult::turn_end;
}

// Adds to the current levels, so each further call on the same levels stacks another bonus. A god
// without a row changes nothing.
void god_apply_blessing(Character& chara)
{
    const int piety = chara.piety;
    const int faith = chara.skills.level(181) / 10;
    for (const auto& blessing : god_blessings)
    {
        if (chara.god != blessing.god)
            continue;
        for (const auto& row : blessing.rows)
        {
            auto& ability = chara.skills[row.skill];
            // A blessing strengthens a skill the character has but never grants one at level 0.
            // The lower limit of 1 means that even piety 0 earns a point.
            if (ability.level > 0)
                ability.level += std::min(std::max(piety / row.divisor, 1), faith + row.bound);
        }
        return;
    }
}

} // namespace quarn
