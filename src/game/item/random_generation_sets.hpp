#pragma once

// The fixed sets from which the game draws at random (item categories of
// chests, rewards and floors, thrown potions, gifts, towns of quests), the
// money box and gift value tables, the book titles and the dish pictures.
// Built once at start-up, read for the rest of the run.

#include <string>

#include "app/quarn_vector.hpp"

namespace boost::filesystem
{
class path;
}

namespace quarn
{

// Sets that belong to the buildings, the random item generation and the
// player commands; they are built here with the others.
extern quarn_vector1<int> fsetincome, fsetplantartifact, fsetplantunknown,
    fsetrare, fsetbarrel, isetgiftminor, isetgiftmajor, isetgiftgrand;

// Fills every set and value table, then reads the book list of the core
// mod's locale folder in the configured language. A missing book list
// throws std::runtime_error "Could not open file <path>".
void initialize_set_of_random_generation();

// Reads a book list into booktitle and isetbook. The data lines lie between
// a line "%DEFINE" and a line "%END"; each is "id,title,flag", and the flag
// "T" lets the book be generated at random. A line with fewer than three
// fields, or with a negative id, is skipped with a warning.
void load_book_list(const boost::filesystem::path& path);

// picfood(quality, food kind): the picture of a dish.
void initialize_picfood();

} // namespace quarn
