#pragma once

// The read command: scrolls, spellbooks, ancient books, recipes, plain
// books and textbooks, for the player and for NPCs. The kind of the item
// picks the routine (game/magic/item_effects.hpp); the routines of later
// work go through `read_steps()`.

#include <functional>
#include <string>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// What reading calls of the subsystems built elsewhere. An empty step is
/// left out.
struct ReadSteps
{
    /// A deed becomes a building. Empty until the buildings are built: the
    /// turn ends.
    std::function<TurnResult(const ItemRef& deed)> build_new_building;
    /// The book window of a plain book.
    std::function<void(const ItemRef& book)> show_book_window;
    /// Studying a textbook (the "other" activity).
    std::function<void(Character&, const ItemRef& book)> activity_others;
    /// Stacks a decoded ancient book into the player's inventory, with its
    /// message. When empty the book stays where it is.
    std::function<void(const ItemRef& book)> stack_into_inventory;
    std::function<bool()> yes_no;
    std::function<void(const std::string& id)> play_sound;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("build_new_building", build_new_building);
        v("show_book_window", show_book_window);
        v("activity_others", activity_others);
        v("stack_into_inventory", stack_into_inventory);
        v("yes_no", yes_no);
        v("play_sound", play_sound);
    }
};

ReadSteps& read_steps();

/// The reader reads the item; 7 (turn end) unless a deed builds.
TurnResult do_read_command(Character& reader, const ItemRef& item);
bool read_scroll(Character& reader, const ItemRef& scroll);
/// Starts, advances or finishes reading a spellbook, an ancient book or a
/// recipe.
bool decode_book(Character& reader, const ItemRef& book);
bool read_normal_book(Character& reader, ItemRef book);
bool read_textbook(Character& reader, ItemRef book);

/// Installs the reading routines in the item effect tables.
void connect_reading();

} // namespace quarn
