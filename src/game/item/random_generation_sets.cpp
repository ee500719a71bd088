/*
 * Fills the global tables that random draws and dish pictures read later. The category and id sets
 * are written from literal lists, and the same start-up call then loads the book list for the
 * configured language, which supplies both the titles and the ids open to random generation. The
 * dish pictures have an initialiser of their own, which that call does not run, so start-up code
 * needs both.
 */
#include "game/item/random_generation_sets.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include "app/fileutil.hpp"
#include "app/log.hpp"
#include "app/strutil.hpp"
#include "lua_env/mod_manager.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

quarn_vector1<int> fsetincome, fsetplantartifact, fsetplantunknown, fsetrare,
    fsetbarrel, isetgiftminor, isetgiftmajor, isetgiftgrand;

namespace
{

// Writes the values from index 0 on. The sets start with one element, so
// afterwards they hold exactly these values.
void fill(quarn_vector1<int>& set, std::initializer_list<int> values)
{
    // Nothing is erased first: filling a set that already holds more values would leave its old
    // tail in place.
    std::size_t index = 0;
    for (const int value : values)
    {
        set(index++) = value;
    }
}

} // namespace



// A value listed several times takes that many places in a draw: in `fsetincome`, 52000 fills
// three of ten. Removing a repeat therefore changes the odds, not just the length.
void initialize_set_of_random_generation()
{
    // Item categories.
    fill(fsetincome,
         {52000, 52000, 52000, 53000, 53000, 56000, 54000, 77000, 57000, 57000});
    fill(fsetchest,
         {10000, 24000, 12000, 16000, 20000, 19000, 18000, 22000, 14000, 32000,
          34000, 54000, 59000});
    fill(fsetwear,
         {10000, 10000, 24000, 24000, 25000, 12000, 16000, 20000, 19000, 18000,
          22000, 14000, 32000, 34000});
    fill(fsetitem,
         {52000, 52000, 53000, 53000, 56000, 68000, 54000, 64000, 59000, 55000});
    fill(fsetrewardsupply, {52000, 53000, 56000, 54000, 57000});
    fill(fsetrare, {60000, 72000, 77000, 55000, 57000});
    fill(fsetdeliver, {60000, 77000, 54000, 64000});
    fill(fsetsupply, {60000, 77000, 56000, 54000, 64000});
    fill(fsetmagic, {53000, 56000, 54000});
    fill(fsetarmor, {12000, 16000, 20000, 19000, 18000, 22000, 14000});
    fill(fsetweapon, {10000, 24000, 25000});
    fill(fsetplantartifact, {32000, 34000});
    fill(fsetplantunknown, {57000, 57000, 54000, 64000, 77000});
    fill(fsetbarrel, {25000, 57000, 53000, 52000, 77000, 64000});
    fill(fsetcollect, {64000, 60000, 57000, 77000});

    // Item ids.
    fill(isetfruit, {180, 181, 196, 197, 192, 183});
    fill(isetthrowpotionminor, {27, 28, 376, 30, 262, 253, 379, 392});
    fill(isetthrowpotionmajor, {28, 376, 205, 368, 433, 382, 577, 577});
    fill(isetthrowpotiongreater, {28, 205, 368, 432, 429, 29, 577});
    fill(isetgiftminor,
         {753, 754, 754, 756, 756, 540, 541, 537, 538, 526, 415, 511, 343, 340,
          338, 328, 220, 575, 622, 167});
    fill(isetgiftmajor, {755, 755, 633, 626, 502, 632, 667, 555, 748, 640});
    fill(isetgiftgrand, {757, 558, 664, 758, 759, 761});
    fill(isetcrop, {180, 181, 197, 192, 183, 188, 200});

    fill(isetgod, {0, 1, 2, 3, 4, 5, 6, 7});
    fill(asettown, {5, 11, 14, 15, 12});
    fill(moneybox, {500, 2000, 10000, 50000, 500000, 5000000, 100000000});
    fill(giftvalue, {10, 20, 30, 50, 75, 100});

    load_book_list(lua::resolve_path_for_mod(
        "<core>/locale/<LANGUAGE>/lazy/book.txt"));
}



void load_book_list(const boost::filesystem::path& path)
{
    fileutil::ByLineReader reader{path};
    bool in_list = false;
    // Counts the drawable books apart from their ids, so `isetbook` has no gaps: ids 1 and 5
    // flagged "T" with an unflagged 2 between them give 1, 5.
    std::size_t next_random = 0;
    for (const auto& line : reader)
    {
        // Tested before the start marker, so a "%END" that comes first ends the reading with
        // nothing loaded.
        if (line == "%END")
        {
            break;
        }
        if (!in_list)
        {
            // The marker line itself is consumed here; data starts on the line after it.
            in_list = line == "%DEFINE";
            continue;
        }
        // A title cannot contain a comma, since the rest of it would land in the flag field.
        const auto fields = strutil::split(line, ',');
        // A broken line would end start-up with no word of which file is
        // at fault; it is skipped, and the log names the file.
        if (fields.size() < 3)
        {
            log::warn("system")
                << "Skipped a line of the book list with fewer than three "
                   "fields: "
                << line << " (" << path.string() << ")";
            continue;
        }
        const int id = quarn::stoi(fields[0]);
        // Converted to an unsigned index below, a negative id would become a huge one.
        if (id < 0)
        {
            log::warn("system")
                << "Skipped a line of the book list with a negative id: "
                << line << " (" << path.string() << ")";
            continue;
        }
        // Stored for flagged and unflagged books alike, so a book that is never drawn still has
        // its title.
        booktitle(static_cast<std::size_t>(id)) = fields[1];
        // An exact match: "t" or "T " leaves the book out of the draw.
        if (fields[2] == "T")
        {
            isetbook(next_random++) = id;
        }
    }
}



void initialize_picfood()
{
    // Ten qualities by nine food kinds. Kind 0 has no row in the table and keeps the cleared
    // value.
    picfood.allocate_and_clear(10, 9);
    static const int table[8][10] = {
        {230, 230, 230, 195, 227, 167, 167, 194, 229, 227},
        {230, 230, 230, 229, 342, 194, 229, 342, 229, 194},
        {230, 230, 230, 229, 346, 346, 345, 345, 347, 346},
        {230, 230, 230, 108, 346, 110, 346, 347, 347, 347},
        {230, 230, 229, 343, 344, 344, 343, 343, 344, 343},
        {230, 230, 230, 228, 342, 342, 228, 341, 228, 228},
        {230, 230, 110, 108, 110, 112, 114, 113, 115, 111},
        {230, 230, 230, 190, 229, 190, 342, 168, 347, 194},
    };
    for (std::size_t kind = 1; kind <= 8; ++kind)
    {
        for (std::size_t quality = 0; quality < 10; ++quality)
        {
            // Table rows start at kind 1, hence the shift, and the quality comes first in
            // `picfood`: kind 1 at quality 3 reads table[0][3], which is 195.
            picfood(quality, kind) = table[kind - 1][quality];
        }
    }
}

} // namespace quarn
