#pragma once

// The world's adventurers and their news. Slots 16 to 54 of `cdata` hold 39
// characters of role 13 who live off-screen: every game hour they may
// travel, gain experience and fame, find equipment, come back from death or
// retire. What happens to them is posted as news: printed at once and kept
// in `newsbuff(0)`, which the journal shows and the save writes.
//
//     create_all_adventurers();          // a new game
//     adventurer_update();               // once an hour
//     adventurer_add_news(NewsType::growth, chara, "");
//
// It calls character creation, item creation and the message window.

#include <string>

namespace quarn
{

class Character;

inline constexpr int first_adventurer_slot = 16;
inline constexpr int last_adventurer_slot = 54;
inline constexpr int adventurer_role_id = 13;
/// The news buffer keeps at most this many lines after an hourly update.
inline constexpr int max_news_lines = 195;

enum class NewsType : int
{
    discovery = 0,
    growth = 1,
    recovery = 2,
    accomplishment = 3,
    retirement = 4,
};

/// Posts one news item: the topic line, the wrapped text and an empty line;
/// the text is also printed as "[News] " + text in light brown. `extra` is
/// the item's name of a discovery and the fame gained of an accomplishment.
void adventurer_add_news(NewsType kind, const Character& chara, const std::string& extra);

/// Drops the oldest lines of `newsbuff(0)` until at most `max_news_lines`
/// remain.
void trim_news_buffer();

/// Turns the slot into a new adventurer somewhere in the world.
void create_adventurer(Character& chara);
/// An adventurer in each of the slots 16 to 54.
void create_all_adventurers();
/// The hourly life of all adventurers.
void adventurer_update();
/// A new piece of equipment of miracle quality, when the inventory has room.
void adventurer_discover_equipment(Character& chara);
/// One of the slot's two fixed skills (100 to 399).
int adventurer_favorite_skill(const Character& chara);
/// The slot's fixed attribute (10 to 17).
int adventurer_favorite_stat(const Character& chara);

} // namespace quarn
