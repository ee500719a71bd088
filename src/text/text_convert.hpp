#pragma once

// Small text helpers that turn numbers, names and game values into display
// text: ordinals, dates, play time, weights, signed bonuses, capitals,
// display names of characters, item kind and filter names, and helpers that
// fit a text to a column width or split a delimited line. They draw and
// print nothing; the words come from the localisation store.

#include <string>

#include "app/quarn_vector.hpp"

namespace quarn
{

std::string zentohan(const std::string& text);
/// 1st, 2nd, 3rd, 4th ... in English; the plain number in Japanese.
std::string cnvrank(int n);
std::string cnvarticle(const std::string& text);
/// The identified name of the item kind with that legacy id.
std::string cnvitemname(int id);
/// English: the first letter upper-cased (the second after a "*").
std::string cnven(const std::string& text);
/// "+n" for n >= 0, "-n" below.
std::string cnvfix(int n);
/// The calendar date of a count of hours since year 0.
std::string cnvdate(int hours, bool with_hour = true);
std::string cnvplaytime(int seconds);
/// A weight with one decimal and the unit; negative weights as positive.
std::string cnvweight(int weight);
/// The name of an item filter category.
std::string fltname(int category);
/// The display name of character slot cc inside a message.
std::string name(int cc);
/// The name of character slot cc as `name` gives it in sight, wherever the
/// character is: for reports on someone the player knows to be elsewhere
/// (an ally minding a shop on another map).
std::string known_name(int cc);
/// Appends spaces up to `width` display columns, but at least one.
void lenfix(std::string& text, int width);
/// The text padded or cut to exactly fit `width` display columns (a
/// two-column character that would straddle the limit is left out).
std::string fixtxt(const std::string& text, int width);
/// The text cut to at most `width` display columns, never padded (a
/// two-column character that would straddle the limit is left out).
std::string cut_to_columns(const std::string& text, int width);
/// Splits the text at `delim` into out(0), out(1) ..., at most 40 fields;
/// entries past the last one written keep their contents.
void csvsort(
    quarn_vector1<std::string>& out,
    const std::string& text,
    char delim);

} // namespace quarn
