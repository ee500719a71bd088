#pragma once

// The window of a readable book: the book's text, looked up by its number
// in the core mod's `book.txt` of the current language, shown forty lines
// a page, twenty on each half of an open book. Reading a plain book opens
// it; nothing opens when the book has no text.

#include <optional>
#include <string>

#include "game/item/item.hpp"
#include "app/filesystem.hpp"

namespace quarn
{

/// The text of book `number` in the whole book file `text`: everything
/// after the line of its marker (the number, a comma and `tag`) up to the
/// first "%END" after the marker, or to the end. A marker counts only where
/// its number is not preceded by a digit, so "1,EN" is not found inside
/// "11,EN". None when no marker is found.
std::optional<std::string> book_entry_text(const std::string& text, int number, const std::string& tag);

/// Shows book `number` of the book file at `path` until closed; false (no
/// window) when the file cannot be read or has no entry for the book.
bool show_book_window(int number, const lib::filesystem::path& path);

/// Shows the book whose number is the item's first parameter.
void show_book_window(const ItemRef& item);

} // namespace quarn
