// What the player senses on stepping onto a cell, and the table of steps
// of the map's events and sensing.

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/autopick/proc_autopick.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/chara_seams.hpp"
#include "game/map/chip_data.hpp"
#include "game/combat/damage.hpp"
#include "game/core/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/food.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_events.hpp"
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

MapEventSteps map_event_defaults()
{
    MapEventSteps steps;
    steps.create_chara = [](int id, int x, int y, int level) {
        flt(0, 0);
        objlv = level;
        return chara_create(-1, id, x, y);
    };
    steps.damage_hp = [](Character& c, int amount, int source) { return damage_hp(c, amount, source); };
    steps.message = [](const std::string& text, int color) {
        if (color != 0)
            Message::instance().txtef(static_cast<ColorIndex>(color));
        seams::print_message(text);
    };
    steps.play_sound = [](const std::string& id) { snd(id, false, true); };
    steps.maybe_show_ex_help = [](int topic) {
        if (const auto& help = chara_seams::maybe_show_ex_help())
            help(topic);
    };
    steps.quest_update_journal_msg = [] { quest_update_journal_msg(); };
    steps.show_eating_message = [](Character& c) { show_eating_message(c); };
    steps.proc_autopick = [] { quarn::proc_autopick(); };
    steps.txtitemoncell = [](int x, int y) { return quarn::txtitemoncell(x, y); };
    steps.mapname = [](int area) { return quarn::mapname(area, true); };
    steps.txtbuilding = [](int a, int b) { return quarn::txtbuilding(a, b); };
    steps.sound_footstep = [](int n) { quarn::sound_footstep(n); };
    steps.sound_footstep2 = [](int n) { quarn::sound_footstep2(n); };
    steps.walk_pace = [] { return g_config.start_run_wait * g_config.walk_wait; };
    return steps;
}

void sense_say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    map_event_steps().message(text, static_cast<int>(color));
}

void sense_footprint(int x, int y, int kind, int variant)
{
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
    const auto& steps = map_event_steps();
    const bool world_map = map_data.type == static_cast<int>(MapType::world_map);
    p(0) = chip_data.for_cell(x, y).kind;
    switch (p(0))
    {
    case sense_kind_dry_rock:
    case sense_kind_field:
        sense_say(i18n::s.get(
            "core.action.move.walk_into",
            i18n::s.get(p(0) == sense_kind_dry_rock ? "core.map.chip.dryrock" : "core.map.chip.field")));
        return;
    case sense_kind_water: steps.play_sound("core.water2"); return;
    case sense_kind_snow:
        sense_footprint(x, y, 3, rnd(2));
        if (keybd_wait <= steps.walk_pace() || pc.turns % 2 == 0 || world_map)
        {
            steps.sound_footstep2(foot);
            foot += rnd(2) + 1;
        }
        return;
    default:
        if (p(0) == 0 && world_map)
        {
            sense_footprint(x, y, 2, 0);
            steps.sound_footstep(foot);
            ++foot;
        }
        return;
    }
}

void sense_plant()
{
    static const char* const seed_kinds[] = {"vegetable", "fruit", "herb", "strange", "artifact", "gem", "magic"};
    s(0) = "";
    if (feat(2) >= 36 && feat(2) <= 42)
        s(0) = i18n::s.get(std::string{"core.action.move.feature.seed.type."} + seed_kinds[feat(2) - 36]);
    static const char* const growth[] = {"seed", "bud", "tree", "withered"};
    const int stage = feat(0) - tile_plant;
    if (stage < 0 || stage > 3)
        return;
    sense_say(i18n::s.get(std::string{"core.action.move.feature.seed.growth."} + growth[stage], s(0)));
}

void sense_feat(int x, int y)
{
    const auto& steps = map_event_steps();
    cell_featread(x, y);
    const int id = feat(1);
    switch (id)
    {
    case 32: sense_say(i18n::s.get("core.action.move.twinkle"), ColorIndex::orange); break;
    case 15: {
        const int area = feat(2) + feat(3) * 100;
        sense_say(steps.mapname(area));
        if (area >= 0 && area < static_cast<int>(AreaData::size) &&
            area_data[area].id == sense_random_dungeon_id)
            steps.maybe_show_ex_help(6);
        break;
    }
    case 34: sense_say(steps.txtbuilding(feat(2), feat(3))); break;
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
    if (id >= 24 && id <= 28)
        steps.maybe_show_ex_help(5);
}

} // namespace



MapEventSteps& map_event_steps()
{
    static MapEventSteps steps = map_event_defaults();
    return steps;
}

void reset_map_event_steps()
{
    map_event_steps() = map_event_defaults();
}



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
    if (!cell_data.contains(cx, cy))
        return;
    const auto& steps = map_event_steps();
    const auto& cell = cell_data.at(cx, cy);
    if (cell.shown_items != 0)
    {
        if (chara.blinded != 0)
        {
            sense_say(i18n::s.get("core.action.move.sense_something"));
        }
        else
        {
            sense_say(steps.txtitemoncell(cx, cy));
            steps.proc_autopick();
        }
    }
    sense_ground(chara, cx, cy);
    if (cell_data.at(cx, cy).feat_word != 0)
        sense_feat(cx, cy);
}

} // namespace quarn
