// The gods' shared rules: ids and numbers, names and talk, piety and the
// gift stage, the NPCs' religion, switching religion and the penalties.

#include "game/god/god.hpp"

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/magic/magic.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "ui/platform.hpp"
#include "game/screen/hud.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"
#include "game/map/map_data.hpp"

namespace quarn
{

namespace
{

// Turns god ids into numbers, names and spoken lines, and changes the player's faith. A change of
// god goes through god_proc_switching_penalty, which punishes a believer under the old god, then
// writes the new id and calls switch_religion. That function resets piety, prayer charge, gift
// stage and special actions, so the new id must be in place before it runs. Divine effects reach
// the player through the shared efid and efp, which the effect dispatcher reads.
constexpr const char* god_ids[] = {
    "", "core.mezoro", "core.vozev", "core.dazirov", "core.rovodez",
    "core.didori", "core.zevada", "core.vavazera",
};
constexpr int god_count = 7;
constexpr int faith_skill = 181;
constexpr int npc_religion_decided = 990;

// Indexed by god_talk::Kind, so the order must follow that enum. Slot 0 is a filler because the
// kinds start at 1.
constexpr const char* god_talk_keys[] = {
    "", "betray", "take_over", "fail_to_take_over", "offer", "believe", "receive_gift",
    "ready_to_receive_gift", "ready_to_receive_gift2", "kill", "night", "welcome", "random",
};

// Casts an effect of the gods on the player, by the player.
void god_cast_on_player(int effect, int power)
{
    efid = effect;
    efp = power;
    auto& pc = cdata.player();
    magic(pc, pc);
}

} // namespace



namespace core_god
{

int godid2int(const std::string& id)
{
    if (id.empty())
        return 0;
    // Starts at 1 so that the empty slot 0 is not compared.
    for (int n = 1; n <= god_count; ++n)
    {
        if (id == god_ids[n])
            return n;
    }
    return 0;
}

std::string int2godid(int number)
{
    return number >= 1 && number <= god_count ? god_ids[number] : "";
}

} // namespace core_god



std::string god_name(const std::string& id)
{
    // core.ezdovar stands for having no god. It is not in god_ids, so godid2int gives 0 for it.
    return i18n::s.get_data_text("core.god", id.empty() ? "core.ezdovar" : id, "name");
}

std::string god_name(int number)
{
    return god_name(core_god::int2godid(number));
}

std::string txtgod_text(const std::string& id, int kind)
{
    // The range test also keeps kind inside god_talk_keys.
    if (id.empty() || kind < 1 || kind > 12)
        return "";
    return i18n::s.get_data_text_optional("core.god", id, god_talk_keys[kind]).value_or("");
}

void txtgod(const std::string& id, int kind)
{
    if (id.empty())
        return;
    seams::print_message(txtgod_text(id, kind), ColorIndex::orange);
}

void god_modify_piety(int amount)
{
    auto& pc = cdata.player();
    // Piety moves the stage only from 0, 2 and 4, by one step per call, and is tested before the
    // amount is added. A gain from 1490 to 1510 leaves stage 0 until the next call.
    if (game_data.god_rank == 4 && pc.piety >= 4000)
    {
        game_data.god_rank = 5;
        txtgod(pc.god, god_talk::ready_to_receive_gift2);
    }
    else if (game_data.god_rank == 2 && pc.piety >= 2500)
    {
        game_data.god_rank = 3;
        txtgod(pc.god, god_talk::ready_to_receive_gift);
    }
    else if (game_data.god_rank == 0 && pc.piety >= 1500)
    {
        game_data.god_rank = 1;
        txtgod(pc.god, god_talk::ready_to_receive_gift);
    }
    // With skill 181 at 15 the cap is 1500. Exactly 1500 still accepts a gain, which may then go
    // past the cap; 1501 does not.
    if (pc.skills.level(faith_skill) * 100 < pc.piety)
    {
        seams::print_message(i18n::s.get("core.god.indifferent"));
        return;
    }
    // The division drops fractions, so in the user map a gain below 10 adds nothing.
    pc.piety += game_data.current_map == user_map_id ? amount / 10 : amount;
}

void set_npc_religion(Character& chara)
{
    const auto decided = static_cast<CharaFlag>(npc_religion_decided);
    if (!chara.god.empty() || chara.flag(decided) || chara.is_player())
        return;
    // A seed made from the game seed and the map number gives each NPC on that map the same draw.
    // The plain randomize call afterwards ends the fixed sequence before other rolls.
    randomize(static_cast<std::int64_t>(game_data.random_seed) + game_data.current_map);
    chara.god = core_god::int2godid(rnd(8));
    randomize();
    if (chara.god.empty())
    {
        // An empty god alone would look like an NPC not yet decided, so the flag records that the
        // draw gave none.
        chara.set_flag(decided);
        return;
    }
    if (rnd(4) == 0)
        chara.set_flag(decided);
}

void switch_religion()
{
    auto& pc = cdata.player();
    pc.piety = 0;
    pc.prayer_point = 500;
    game_data.god_rank = 0;
    // All three special actions are cleared first, so at most the new god's own remains. Only
    // three of the seven gods grant one.
    spact(25) = 0;
    spact(23) = 0;
    spact(24) = 0;
    if (pc.god.empty())
    {
        seams::print_message(i18n::s.get("core.god.switch.unbeliever"), ColorIndex::orange);
        return;
    }
    MiracleAnimation{0, pc}.play();
    snd("core.complete1");
    seams::print_message(i18n::s.get("core.god.switch.follower", god_name(pc.god)), ColorIndex::orange);
    if (pc.god == "core.dazirov")
        spact(24) = 1;
    else if (pc.god == "core.zevada")
        spact(23) = 1;
    else if (pc.god == "core.vozev")
        spact(25) = 1;
    txtgod(pc.god, god_talk::believe);
}

void god_proc_switching_penalty(const std::string& new_god)
{
    auto& pc = cdata.player();
    // Any value but 0 means the player did not choose to switch, so only the refresh is done.
    if (rtval(0) != 0)
    {
        chara_refresh(pc);
        return;
    }
    auto& c = ui::platform();
    // Repaints the altar picture and the HUD as the altar screen does, but without its window, so
    // the messages appear over a clear background.
    c.gmode(0, 255);
    c.gcopy(4, 0, 0, windoww, windowh - inf_verh, 0, 0);
    c.gmode(2, 255);
    render_hud();
    c.redraw();
    if (pc.god.empty())
    {
        pc.god = new_god;
        switch_religion();
        msg_halt();
        chara_refresh(pc);
        return;
    }
    mode = 9;
    // The anger message and the betrayal line both read pc.god, so the old id must stay until the
    // punishment is over.
    seams::print_message(i18n::s.get("core.god.enraged", god_name(pc.god)), ColorIndex::purple);
    txtgod(pc.god, god_talk::betray);
    c.redraw();
    god_cast_on_player(622, 10000);
    snd("core.punish1");
    mode = 0;
    c.await(g_config.anime_wait * 20);
    pc.god = new_god;
    switch_religion();
    msg_halt();
    chara_refresh(pc);
}

void god_fail_to_take_over_penalty()
{
    // The first effect is certain. The other two are rolled separately at one in two each, so both
    // strike a quarter of the time. Effect 622 has power 250 here against 10000 for leaving a god.
    god_cast_on_player(1114, 500);
    if (rnd(2) == 0)
    {
        god_cast_on_player(622, 250);
        snd("core.punish1");
    }
    if (rnd(2) == 0)
        god_cast_on_player(1106, 100);
}

bool god_is_offerable(const ItemRef& item, Character& chara)
{
    // Without a Lua environment, or without a handle for the character, nothing can be offered.
    // The false passed to the call is its default result.
    if (!lua::lua)
        return false;
    auto& env = *lua::lua;
    const auto handle = env.get_handle_manager().get_handle(chara);
    if (!handle)
        return false;
    return env.get_export_manager().call_with_result<bool>(
        "core.Impl.God.is_offerable", false, item, *handle);
}

} // namespace quarn
