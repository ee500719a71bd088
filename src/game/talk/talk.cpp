// The conversation: its preparation, the choice of its first step, the
// state machine of talk steps, the simple one-window steps and the end.

#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/god/god.hpp"
#include "game/menu/game_help.hpp"
#include "game/world/world.hpp"
#include "game/town/shop_stock.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/export_manager.hpp"

#include "app/log.hpp"
#include "database/character_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"
#include "ui/ui_input.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

// Set together with chatval_show_impress in talk_to_npc: when an id is present the impression is
// hidden. Both are put back to their defaults before the speaker is examined, so one character's
// values do not reach the next conversation.
std::optional<int> chatval_unique_chara_id;
bool chatval_show_impress = true;
int talkref = 0;

namespace
{

constexpr int map_user = 35;

void talk_update_screen()
{
    screenupdate = -1;
    update_screen();
}

// One window of a single choice, whose answer does not matter.
int talk_one_window(Character& chara, const std::string& text, const std::string& choice)
{
    listmax = 0;
    // talk_more passes buff(0) itself as the text. Assigning a string to itself leaves it
    // unchanged, so the text prepared by the caller survives.
    buff(0) = text;
    list(0, 0) = 0;
    listn(0, 0) = choice;
    listmax = 1;
    chatesc = 1;
    talk_window_query(chara);
    return TalkResult::talk_end;
}

int talk_hours_now()
{
    return game_data.date.hours();
}

} // namespace



// Must run before any window opens, because a false result means that the talk is refused. The
// shop is refreshed last, so a character who will not listen does not cause a restock.
bool talk_setup_variables(Character& chara)
{
    ui::input::input_halt_input(0);
    if (chara.role == 1005)
        maybe_show_ex_help(7, true);
    if (chara.role == 7)
        maybe_show_ex_help(8, true);
    set_npc_religion(chara);
    if (scenemode == 0)
    {
        snd("core.chat");
        map_proc_regen_and_update();
    }
    cs = 0;
    chatesc = 1;
    // A negative relationship is overlooked while events are pending, so a conversation started by
    // an event can still take place.
    if (chara.relationship < 0 && !event_has_pending_events())
    {
        seams::print_message(i18n::s.get("core.talk.will_not_listen", chara));
        // A refused conversation never reaches talk_end, which normally clears this flag. Left
        // set, it would open the quest offer in the next conversation.
        quest_teleport = false;
        talk_update_screen();
        return false;
    }
    // get_npc_talk gives bored lines once interest is 0 or less. Reaching the renewal time
    // restores it to 100 before a line is picked.
    if (talk_hours_now() >= chara.interest_renew_date)
        chara.interest = 100;
    // Roles 1000 to 1999 and role 2003 count as shopkeepers, the same test get_npc_talk uses.
    // invfile is pointed at this character's store before the refresh is called.
    if (chara.role == 2003 || (chara.role >= 1000 && chara.role < 2000))
    {
        invfile = chara.shop_store_id;
        shop_refresh_on_talk(chara);
    }
    return true;
}

// Chooses the first step by priority: a processed event, then sleep, then a running activity, then
// the player's own character, and only then the ordinary choices. An event therefore wins even if
// the character is asleep. talk_wrapper runs everything after that first step.
void talk_to_npc(Character& chara)
{
    if (!talk_setup_variables(chara))
        return;
    talk_start();

    int first = TalkResult::talk_npc;
    // In scene mode the caller has already put the text in buff(0). It is shown as one window, and
    // the choice of a first step is passed over.
    if (scenemode == 1)
    {
        talk_wrapper(chara, TalkResult::talk_more);
        return;
    }
    chatval_unique_chara_id.reset();
    chatval_show_impress = true;
    if (chara.quality == Quality::special && !chara.is_player_or_ally())
    {
        chatval_unique_chara_id = chara.legacy_id;
        chatval_show_impress = false;
    }
    const int front = event_processing_event();
    if (front == DeferredEventId::talk_ruvidu)
        first = TalkResult::talk_game_begin;
    else if (front == DeferredEventId::escort_complete)
        first = TalkResult::talk_finish_escort;
    else if (chara.sleep != 0)
        first = TalkResult::talk_sleeping;
    else if (chara.activity.type != 0)
        first = TalkResult::talk_busy;
    else if (chara.is_player())
        first = TalkResult::talk_end;
    else
    {
        if (chara.flag(CharaFlag::visited_just_now))
        {
            // Cleared before the visit is played, so the same visit is not greeted again. The
            // visit is a complete run of talk_wrapper, whose talk_end also clears quest_teleport.
            // The ordinary conversation follows as a second run.
            chara.set_flag(CharaFlag::visited_just_now, false);
            talk_wrapper(chara, TalkResult::talk_house_visitor);
        }
        // On the map_user map a special character skips the unique dialog and talks like anyone
        // else.
        if (chatval_unique_chara_id && game_data.current_map != map_user)
            first = TalkResult::talk_unique;
        else if (quest_teleport)
        {
            // Cleared as it is used, so the request opens the offer once.
            quest_teleport = false;
            first = TalkResult::talk_quest_giver;
        }
        else
        {
            // Removes text left over from earlier work. talk_quest_offer, by contrast, returns to
            // talk_npc with its answer waiting in buff(0).
            buff(0) = "";
            first = TalkResult::talk_npc;
        }
    }
    talk_wrapper(chara, first);
}

// Each step names its successor. A unique character without a dialog goes from talk_unique to
// talk_ignored to talk_end: two steps, and a third round that closes. Values without a case,
// talk_end among them, reach the default branch, so talk_end() runs exactly once per call.
void talk_wrapper(Character& chara, int first)
{
    int next = first;
    for (int round = 0; round < max_talk_steps; ++round)
    {
        switch (next)
        {
        case TalkResult::talk_npc: next = talk_npc(chara); break;
        case TalkResult::talk_unique: next = talk_unique(chara); break;
        case TalkResult::talk_quest_giver: next = talk_quest_offer(chara); break;
        case TalkResult::talk_house_visitor: next = talk_house_visitor(chara); break;
        case TalkResult::talk_sleeping: next = talk_sleeping(chara); break;
        case TalkResult::talk_busy: next = talk_busy(chara); break;
        case TalkResult::talk_ignored: next = talk_ignored(chara); break;
        case TalkResult::talk_finish_escort: next = talk_escort_finished(chara); break;
        case TalkResult::talk_game_begin: next = talk_game_begin(chara); break;
        case TalkResult::talk_more: next = talk_more(chara); break;
        default:
            talk_end();
            return;
        }
    }
    // Closing takes a round of its own, so a conversation that ends quietly has at most 9999 steps
    // before it.
    log::warn("talk") << "A conversation ran " << max_talk_steps << " steps; it ends";
    talk_end();
}

int talk_more(Character& chara)
{
    return talk_one_window(chara, buff(0), i18n::s.get("core.ui.more"));
}

// These windows open with the NPC's name, which reads "the town guard" in
// English: the sentence starts with a capital, as a message does.
int talk_sleeping(Character& chara)
{
    return talk_one_window(
        chara, "(" + cnven(i18n::s.get("core.talk.is_sleeping", chara)) + ")", i18n::s.get("core.ui.bye"));
}

int talk_busy(Character& chara)
{
    return talk_one_window(
        chara, "(" + cnven(i18n::s.get("core.talk.is_busy", chara)) + ")", i18n::s.get("core.ui.bye"));
}

int talk_ignored(Character& chara)
{
    return talk_one_window(chara, cnven(i18n::s.get("core.talk.ignores_you", chara)), i18n::s.get("core.ui.bye"));
}

// A missing database entry, a missing dialog id and an empty one all lead to talk_ignored, so the
// player still sees a window.
int talk_unique(Character& chara)
{
    listmax = 0;
    const auto* data = the_character_db[chara.legacy_id];
    if (!data || !data->dialog_id || data->dialog_id->empty())
        return TalkResult::talk_ignored;
    dialog_start(chara, *data->dialog_id);
    return TalkResult::talk_end;
}

void dialog_start(Character& chara, const std::string& dialog_id)
{
    // Without a Lua environment, or without a handle for the character, no dialog opens.
    // talk_unique still returns talk_end, and the conversation closes normally.
    if (!lua::lua)
        return;
    auto& env = *lua::lua;
    if (const auto handle = env.get_handle_manager().get_handle(chara))
        env.get_export_manager().call("core.Impl.show_dialog", *handle, std::string{dialog_id});
}

void talk_end()
{
    quest_teleport = false;
    // The redraw is left out during scenes, as are the chat sound and the map update in
    // talk_setup_variables.
    if (scenemode == 0)
        talk_update_screen();
}

// Walks the taken quests and keeps those in progress whose person is on the current map, but only
// on dungeon level 1. Results are packed from rtval(0), in slot order. Entries past the returned
// count are not cleared, so callers must respect it.
int talk_guide_quest_client()
{
    int n = 0;
    const auto& taken = game_data.taken_quests;
    for (std::size_t slot = 0; slot < taken.size(); ++slot)
    {
        const int q = taken[slot];
        if (q < 0 || q >= QuestData::max_quests)
            continue;
        const auto& quest = quest_data[q];
        if (quest.progress != 1 || game_data.current_dungeon_level != 1)
            continue;
        int candidate = -1;
        if (quest.type == QuestType::deliver)
        {
            // A delivery goes to the client of another quest. If target_index is 8, quest_data[8]
            // supplies both the map to compare and the character slot to guide to.
            const int t = quest.target_index;
            if (t < 0 || t >= QuestData::max_quests)
                continue;
            const auto& target = quest_data[t];
            if (target.client_area != game_data.current_map || target.client_index == -1)
                continue;
            candidate = target.client_index;
        }
        else if (quest.type == QuestType::collect)
        {
            // For a collect quest target_index is already a character slot, and the quest's own
            // client area decides the map. An index of -1 means there is nobody to point at.
            if (quest.client_area != game_data.current_map || quest.target_index == -1)
                continue;
            candidate = quest.target_index;
        }
        else
        {
            continue;
        }
        // The same quest can sit in several slots. With 3, 3, 7 only the first 3 is reported. The
        // test compares quests, not people, so two quests with the same person give two entries.
        bool earlier = false;
        for (std::size_t k = 0; k < slot; ++k)
            earlier = earlier || taken[k] == q;
        if (earlier)
            continue;
        rtval(static_cast<std::size_t>(n)) = candidate;
        ++n;
    }
    return n;
}

} // namespace quarn
