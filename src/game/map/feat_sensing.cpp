// What the player senses on stepping onto a cell.

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/autopick/proc_autopick.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/map/chip_data.hpp"
#include "game/combat/damage.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/food.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_events.hpp"
#include "game/menu/game_help.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/look_texts.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"

namespace quarn
{

namespace
{

constexpr int sense_kind_dry_rock = 1;
constexpr int sense_kind_field = 2;
constexpr int sense_kind_water = 3;
constexpr int sense_kind_snow = 4;
constexpr int sense_random_dungeon_id = 8;

// The colour is set just before the text is printed; with none given, the message state is left
// alone.
void sense_say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    if (color != ColorIndex::none)
        Message::instance().txtef(color);
    seams::print_message(text);
}

void sense_footprint(int x, int y, int kind, int variant)
{
    // Without an effect map there is nowhere to leave a print, and the writes below would have no
    // cell to go to.
    if (efmap.size() == 0)
        return;
    const auto ux = static_cast<std::size_t>(x);
    const auto uy = static_cast<std::size_t>(y);
    efmap(0, ux, uy) = kind;
    efmap(1, ux, uy) = 10;
    efmap(2, ux, uy) = dirsub;
    efmap(3, ux, uy) = variant;
}

void sense_ground(const Character& pc, int x, int y)
{
    const bool world_map = map_data.type == static_cast<int>(MapType::world_map);
    // The chip's kind is left in the shared p(0), which the rest of the function reads again.
    p(0) = chip_data.for_cell(x, y).kind;
    switch (p(0))
    {
    case sense_kind_dry_rock:
    case sense_kind_field:
        sense_say(i18n::s.get(
            "core.action.move.walk_into",
            i18n::s.get(p(0) == sense_kind_dry_rock ? "core.map.chip.dryrock" : "core.map.chip.field")));
        return;
    case sense_kind_water: snd("core.water2", false, true); return;
    case sense_kind_snow:
        sense_footprint(x, y, 3, rnd(2));
        // When keybd_wait is above the product of the two settings, the sound plays on even turns
        // only, except on the world map, where each step sounds. With settings 2 and 5 the limit
        // is 10: a wait of 11 is silent on turn 7 and heard on turn 8.
        if (keybd_wait <= g_config.start_run_wait * g_config.walk_wait || pc.turns % 2 == 0 || world_map)
        {
            sound_footstep2(foot);
            // Moves on by one or two, so the step number passed to the sound does not simply count
            // up.
            foot += rnd(2) + 1;
        }
        return;
    default:
        // Plain ground leaves prints and sounds on the world map only; other kinds, and kind 0
        // elsewhere, pass without a sign.
        if (p(0) == 0 && world_map)
        {
            sense_footprint(x, y, 2, 0);
            sound_footstep(foot);
            ++foot;
        }
        return;
    }
}

// Works on the feat values that cell_featread has just put in place, so it must run after it. The
// first parameter picks the seed's name: 38 is the third entry, "herb". Outside 36 to 42 the name
// stays empty and the growth line is still shown.
void sense_plant()
{
    static const char* const seed_kinds[] = {"vegetable", "fruit", "herb", "strange", "artifact", "gem", "magic"};
    s(0) = "";
    if (feat(2) >= 36 && feat(2) <= 42)
        s(0) = i18n::s.get(std::string{"core.action.move.feature.seed.type."} + seed_kinds[feat(2) - 36]);
    static const char* const growth[] = {"seed", "bud", "tree", "withered"};
    // The growth stage is the distance of the feat's tile from tile_plant: two tiles further on is
    // "tree". A tile outside the four stages prints nothing.
    const int stage = feat(0) - tile_plant;
    if (stage < 0 || stage > 3)
        return;
    sense_say(i18n::s.get(std::string{"core.action.move.feature.seed.growth."} + growth[stage], s(0)));
}

void sense_feat(int x, int y)
{
    // Fills feat(0) to feat(3), which the cases below and sense_plant read.
    cell_featread(x, y);
    const int id = feat(1);
    switch (id)
    {
    case 32: sense_say(i18n::s.get("core.action.move.twinkle"), ColorIndex::orange); break;
    case 15: {
        // The area number is split over both parameters: 5 and 2 give 205. The range test below
        // keeps the index into area_data valid.
        const int area = feat(2) + feat(3) * 100;
        sense_say(mapname(area, true));
        if (area >= 0 && area < static_cast<int>(AreaData::size) &&
            area_data[area].id == sense_random_dungeon_id)
            maybe_show_ex_help(6, false);
        break;
    }
    case 34: sense_say(txtbuilding(feat(2), feat(3))); break;
    case 11: sense_say(i18n::s.get("core.action.move.feature.stair.down")); break;
    case 10: sense_say(i18n::s.get("core.action.move.feature.stair.up")); break;
    case 24: sense_say(i18n::s.get("core.action.move.feature.material.spot")); break;
    case 27: sense_say(i18n::s.get("core.action.move.feature.material.remains")); break;
    case 25: sense_say(i18n::s.get("core.action.move.feature.material.mining")); break;
    case 26: sense_say(i18n::s.get("core.action.move.feature.material.spring")); break;
    case 28: sense_say(i18n::s.get("core.action.move.feature.material.plants")); break;
    case 29: sense_plant(); break;
    default: break;
    }
    // The help for material spots comes after the spot's own message, once for the whole group of
    // ids.
    if (id >= 24 && id <= 28)
        maybe_show_ex_help(5, false);
}

} // namespace



// Reports in a fixed order: items, then ground, then feat. Other characters leave at once, so the
// shared x(0), y(0) and the sensing position change for the player alone.
void sense_map_feats_on_move(Character& chara)
{
    if (!chara.is_player())
        return;
    game_data.feat_sense_x = -1;
    game_data.feat_sense_y = -1;
    const int cx = chara.position.x;
    const int cy = chara.position.y;
    x(0) = cx;
    y(0) = cy;
    // Off the grid there is no cell to read, but the shared coordinates have already been updated.
    if (!cell_data.contains(cx, cy))
        return;
    const auto& cell = cell_data.at(cx, cy);
    if (cell.shown_items != 0)
    {
        // A blinded player gets only a vague hint: the items are not named and autopick does not
        // run.
        if (chara.blinded != 0)
        {
            sense_say(i18n::s.get("core.action.move.sense_something"));
        }
        else
        {
            sense_say(txtitemoncell(cx, cy));
            proc_autopick();
        }
    }
    sense_ground(chara, cx, cy);
    if (cell_data.at(cx, cy).feat_word != 0)
        sense_feat(cx, cy);
}

} // namespace quarn
