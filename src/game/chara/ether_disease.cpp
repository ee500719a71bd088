// The player's ether disease and the body measures of any character: the
// disease takes an ether-disease trait level for every thousand it crosses
// upwards and gives one back for every thousand it recedes; weight and
// height change by percent.

#include <cstdlib>

#include "game/map/fov.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/menu/game_help.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/traits.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/animation.hpp"

namespace quarn
{

namespace
{

// Turns a disease value between 0 and 20000 into trait levels, one per thousand crossed. The entry
// point modify_ether_disease_stage moves the value, then runs a helper once per crossed thousand.
// The helpers share ether_disease_slots, where each thousand remembers the trait it worsened so
// that the same one can heal later. Disease levels run downwards from 0, so a lower trait value is
// worse.
constexpr int ether_color_green = 2;
constexpr int ether_color_red = 3;
constexpr int ether_color_purple = 8;
constexpr int ether_first_disease = 200;
constexpr int ether_disease_kinds = 17;
constexpr int ether_max_tries = 100000;
constexpr int ether_help_topic = 15;

void ether_say(const std::string& text, int color)
{
    conditions_detail::say(text, static_cast<ColorIndex>(color));
}

bool ether_is_disease(int id)
{
    // The lookup has to come first, because traitref is read for this id here and by the callers
    // right afterwards.
    return trait_get_info(0, id) != 0 && traitref(0) == 3;
}

int ether_sign(int n)
{
    return n > 0 ? 1 : n < 0 ? -1 : 0;
}

bool body_in_sight(const Character& c)
{
    return is_in_fov(c);
}

// The stage s + 1 is reached: one ether disease grows a level worse.
void ether_take_stage(int s)
{
    // Draws repeat until one fits; the limit ends the search with nothing changed when no disease
    // can get worse.
    for (int i = 0; i < ether_max_tries; ++i)
    {
        const int id = ether_first_disease + rnd(ether_disease_kinds);
        if (!ether_is_disease(id) || trait(id) <= traitref(1))
            continue;
        --trait(id);
        game_data.ether_disease_slots.at(static_cast<std::size_t>(s)) = id;
        ether_say(i18n::s.get("core.chara.corruption.add"), ether_color_purple);
        ether_say(traitrefn(1), ether_color_red);
        const int lost_type = id == 206 ? 2 : id == 205 ? 3 : id == 203 ? 9 : 0;
        if (lost_type != 0)
        {
            // The global body carries the type to lost_body_part, so it is set before the call.
            body = lost_type;
            lost_body_part(0);
        }
        return;
    }
}

// The stage s + 1 is left: one ether disease, the recorded one first,
// heals a level.
void ether_give_back_stage(int s)
{
    const int recorded = game_data.ether_disease_slots.at(static_cast<std::size_t>(s));
    for (int i = 0; i < ether_max_tries; ++i)
    {
        int id = ether_first_disease + rnd(ether_disease_kinds);
        // Only the first try uses the record; if that trait is already back at 0, later tries pick
        // at random.
        if (i == 0 && recorded != 0)
            id = recorded;
        if (!ether_is_disease(id) || trait(id) >= 0)
            continue;
        ++trait(id);
        ether_say(i18n::s.get("core.chara.corruption.remove"), ether_color_green);
        ether_say(traitrefn(0), ether_color_green);
        return;
    }
}

} // namespace



void modify_ether_disease_stage(int delta)
{
    const int old = game_data.ether_disease_stage;
    const int s0 = old / 1000;
    int amount = delta;
    if (delta > 0)
    {
        amount += game_data.ether_disease_speed;
        // Only rises are slowed, after the speed is added: 100 with speed 50 makes 150, then 100.
        if (trait(168) != 0)
            amount = amount * 100 / 150;
    }
    game_data.ether_disease_stage = std::clamp(old + amount, 0, 20000);
    const int s1 = game_data.ether_disease_stage / 1000;
    if (s1 == s0)
        return;
    auto& pc = cdata.player();
    if (s1 > s0)
    {
        if (s0 == 0)
        {
            ether_say(i18n::s.get("core.chara.corruption.symptom"), ether_color_purple);
            maybe_show_ex_help(ether_help_topic, false);
        }
        // From 2900 to 4100, s runs over 2 and 3. The clamp at 20000 keeps s at 19 or below.
        for (int s = s0; s < s1; ++s)
            ether_take_stage(s);
        animeload(8, pc);
    }
    else
    {
        // Stages are undone newest first: from 4100 to 2900, slot 3 and then slot 2.
        for (int i = 0; i < s0 - s1; ++i)
            ether_give_back_stage(s0 - 1 - i);
        animeload(10, pc);
    }
    chara_refresh(pc);
}

void modify_weight(Character& c, int percent, bool force)
{
    const unsigned h = static_cast<unsigned>(std::max(c.height, 0));
    const int w = c.weight;
    // Both bounds grow with the square of the height: 170 gives 20 and 69.
    const int lower = static_cast<int>(h * h * 9 / 12500);
    const int upper = static_cast<int>(h * h * 24 / 10000);
    if (w < lower)
    {
        // Below the lower bound percent is ignored, even for a loss.
        c.weight = lower;
        return;
    }
    if (percent > 0 && !force && w > upper)
        return;
    // The extra unit makes small changes count despite integer division: 10 plus 1 percent
    // truncates to 10, then becomes 11.
    c.weight = std::max(1, w * (100 + percent) / 100 + ether_sign(percent));
    if (!body_in_sight(c))
        return;
    if (percent >= 3)
        ether_say(i18n::s.get("core.chara.weight.gain", c), 0);
    else if (percent <= -3)
        ether_say(i18n::s.get("core.chara.weight.lose", c), 0);
}

void modify_height(Character& c, int percent)
{
    // The same rounding help as for weight: 170 plus 1 percent gives 171, then 172.
    c.height = std::max(1, (percent + 100) * c.height / 100 + ether_sign(percent));
    if (!body_in_sight(c))
        return;
    if (percent > 0)
        ether_say(i18n::s.get("core.chara.height.gain", c), 0);
    else if (percent < 0)
        ether_say(i18n::s.get("core.chara.height.lose", c), 0);
}

} // namespace quarn
