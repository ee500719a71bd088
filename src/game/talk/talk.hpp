#pragma once

// Talk: every conversation with a character. `talk_to_npc` prepares the
// conversation and runs its steps through `talk_wrapper`, a small state
// machine over `TalkResult`; each step fills the talk state (`buff(0)` the
// text, `list`/`listn`/`listmax` the choices, `chatesc` whether the window
// may be cancelled) and shows the talk window:
//
//     listmax = 0;
//     buff(0) = i18n::s.get("core.talk.ignores_you", npc);
//     list(0, 0) = 0;
//     listn(0, 0) = i18n::s.get("core.ui.bye");
//     listmax = 1;
//     chatesc = 1;
//     talk_window_query(npc);          // the chosen value, or -1
//
// This folder owns the conversation entry and its simple steps, the talk
// window, the talk file of NPC lines with its text tags, and the NPC talk
// menu. It calls the characters, the message window, the screen update,
// the menu input, the quests and their texts, the gods, the world map, the
// help pages and the Lua dialogs; the menu's services (talk_services.hpp)
// hold the quest offer and the opening conversation of a new game.

#include <optional>
#include <string>
#include <utility>

namespace quarn
{

class Character;

/// The result of every talk step: the next step to run.
namespace TalkResult
{
enum : int
{
    talk_npc = 0,
    talk_unique = 1,
    talk_quest_giver = 2,
    talk_house_visitor = 3,
    talk_sleeping = 4,
    talk_busy = 5,
    talk_ignored = 6,
    talk_finish_escort = 7,
    talk_game_begin = 8,
    talk_more = 9,
    talk_end = 10,
};
} // namespace TalkResult

// ---- Conversations ----

/// Runs a whole conversation with the character.
void talk_to_npc(Character& chara);
/// The preparation of a conversation; false when the character refuses
/// to talk (no window may open then).
bool talk_setup_variables(Character& chara);
/// Runs talk steps from `first` until the conversation ends. Bounded: a
/// conversation that keeps coming back after `max_talk_steps` steps ends.
void talk_wrapper(Character& chara, int first);
inline constexpr int max_talk_steps = 10000;

int talk_more(Character& chara);
int talk_sleeping(Character& chara);
int talk_busy(Character& chara);
int talk_ignored(Character& chara);
int talk_unique(Character& chara);
/// Closes the conversation.
void talk_end();
/// The quest clients on this map the player should be guided to; their
/// slots are left in `rtval(0 .. n - 1)`.
int talk_guide_quest_client();

/// The unique character being talked to (its legacy id), if any.
extern std::optional<int> chatval_unique_chara_id;
/// Whether the talk window shows the speaker's impression and interest.
extern bool chatval_show_impress;
/// 1 once the maid's talk section was picked: the tag "ref" then names the
/// waiting guests.
extern int talkref;

// ---- The talk window ----

/// Loads the window picture and selects buffer 0.
void talk_start();
/// The window for a character with `buff(0)` as its text.
int talk_window_query(const Character& chara);
/// The window: the chosen choice's value, or -1 when cancelled. With no
/// choice and no cancel allowed it returns -1 at once.
int talk_window_query(
    const std::string* portrait_id,
    std::optional<int> chip_id,
    const std::string& speaker_name,
    std::string& text,
    std::optional<std::pair<int, int>> impress_interest);
/// Wraps the text and places the window.
void talk_window_init(std::string& text);
/// One frame of the window without its choices.
void talk_window_show(
    const std::string* portrait_id,
    std::optional<int> chip_id,
    const std::string& speaker_name,
    const std::string& text,
    std::optional<std::pair<int, int>> impress_interest);
/// The name line of the window.
std::string talk_get_speaker_name(const Character& chara);

// ---- Talk lines ----

/// Leaves a random line of section `name` ("%COOKIE1") of the talk file,
/// or of its default section, in `buff(0)`, tags replaced with no speaker.
void read_talk_file(const std::string& name);
/// Leaves a line that fits the character in `buff(0)`.
void get_npc_talk(Character& chara);
/// The second half of both: cuts the section at `p(0)` out of `buff(0)`
/// and picks a line.
void parse_talk_file(const Character* chara);

/// The value of a talk tag for the speaker (none: no speaker).
std::string replace_tag(const std::string& name, const Character* chara);
/// Replaces every talk tag in `buff(0)`. Bounded: at most
/// `max_tag_rounds` tags are replaced and the text grows to at most
/// `max_tag_text_length` bytes; a "{" without "}" is plain text.
void text_replace_tags_in_quest_board(const Character* chara);
inline constexpr int max_tag_rounds = 100;
inline constexpr std::size_t max_tag_text_length = 10000;
/// Replaces up to 20 quest tags in `buff(0)`.
void text_replace_tags_in_quest_text(const Character* chara);

// ---- The NPC talk menu ----

/// The NPC's line with the choices of its role; the next step.
int talk_npc(Character& npc);

/// The core mod's talk file of the configured language.
std::string core_talk_file_path();

/// Runs the Lua dialog `dialog_id` of a unique character: the core mod's
/// export "core.Impl.show_dialog" with the character's handle and the id.
void dialog_start(Character& chara, const std::string& dialog_id);

} // namespace quarn
