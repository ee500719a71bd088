// Reading: scrolls cast at once; spellbooks, ancient books and recipes are
// read over several turns as an activity; other books open or are studied.
// The item's kind chooses the routine through the item effect tables.

#include "game/command/read.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "game/activity/activity.hpp"
#include "game/building/building.hpp"
#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/combat/pools.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item.hpp"
#include "game/command/spell_cast.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/item_effects.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

#include "game/menu/book_window.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

namespace
{

constexpr int textbook = 563;
constexpr int lasting_scroll = 621;
constexpr int story_book_a = 668;
constexpr int story_book_b = 742;
constexpr int ancient_book_kind = 687;
constexpr int recipe_kind = 783;
constexpr int reading_activity = 2;
constexpr int studying_activity = 104;

void read_say(const std::string& text)
{
    seams::print_message(text);
}

int kind_of(const ItemRef& item)
{
    return static_cast<int>(item->id);
}

// Setting the type to 0 matters most here, because decode_book takes a reader without an activity
// as one who is about to begin a book.
void end_reading(Character& reader)
{
    reader.activity.type = 0;
    reader.activity.turns = 0;
    reader.activity.item = nullptr;
}

// A recipe is a flat 50. An ancient book grows with the square of its level in param1: level 0
// gives 50, level 1 gives 120, level 2 gives 230. Any other book takes the difficulty of the
// ability in the global efid, so efid must name the book's spell before the call; an id the
// database does not know gives 0.
int reading_difficulty(const ItemRef& book)
{
    if (kind_of(book) == recipe_kind)
    {
        return 50;
    }
    if (kind_of(book) == ancient_book_kind)
    {
        const int level = book->param1;
        return (20 * level + 50) * level + 50;
    }
    const auto* spell_data = the_ability_db[efid];
    return spell_data ? spell_data->difficulty : 0;
}

/// One reading of the book is spent; the last one destroys a book.
void book_loses_a_reading(Character& reader, const ItemRef& book)
{
    // A count of 0 or below is handled like the last reading, so the count cannot run on into
    // negative numbers.
    if (book->count <= 1)
    {
        book->count = 0;
        book->modify_number(-1);
        if (is_in_fov(reader))
        {
            read_say(i18n::s.get("core.action.read.book.falls_apart", book));
        }
        return;
    }
    --book->count;
}

// A failed reading of a spellbook or an ancient book has the effects of a
// failed cast, the worst of which drains the reader's whole mana: from low
// mana its backlash can kill a reader at full life. The player is told so
// and asked first, as a cast past the mana left asks; false when the
// player does not read.
bool failure_warned(const Character& reader)
{
    // The second argument is the mana that would remain after a loss of max_mp, the amount
    // cast_failure_effects takes from the player. With 10 mana of 100 it is -90.
    const int backlash = overcast_backlash(reader, reader.mp - reader.max_mp);
    if (backlash <= 0 || backlash < reader.hp || g_config.skip_overcasting_warning)
    {
        return true;
    }
    read_say(i18n::s.get("core.action.read.book.failure_can_kill", reader.mp, reader.max_mp, backlash, reader.hp));
    return yes_no() == 1;
}

// Sets up the activity and reads nothing yet, so the result is false even when the reading has
// begun. The refusals come first and leave the reader's activity untouched.
bool start_reading(Character& reader, const ItemRef& book)
{
    // A nonzero param2 marks an ancient book that finish_reading has already decoded.
    if (kind_of(book) == ancient_book_kind && book->param2 != 0)
    {
        read_say(i18n::s.get("core.action.read.book.already_decoded"));
        return false;
    }
    if (reader.blinded != 0)
    {
        if (is_in_fov(reader))
        {
            read_say(i18n::s.get("core.action.read.cannot_see", reader));
        }
        return false;
    }
    // Recipes skip the question because keep_reading returns before the casting check for them, so
    // they cannot bring on its failure effects.
    if (reader.is_player() && kind_of(book) != recipe_kind && !failure_warned(reader))
    {
        return false;
    }
    reader.activity.type = reading_activity;
    const int difficulty = reading_difficulty(book);
    p(0) = difficulty;
    // A difficulty of 120 at level 10 of skill 150 gives 120 / 12 + 1 = 11 turns. The 2 keeps the
    // divisor above zero for an untrained reader, and the last 1 gives even an easy book one turn.
    reader.activity.turns = difficulty / (cdata.player().skills.level(150) + 2) + 1;
    reader.activity.item = book;
    if (is_in_fov(reader))
    {
        read_say(i18n::s.get("core.activity.read.start", reader, book));
    }
    item_separate(book);
    return false;
}

// One turn in the middle of a reading: literacy experience first, then a casting check that can
// break the reading off. The result is false either way, since nothing is finished here.
bool keep_reading(Character& reader, const ItemRef& book)
{
    chara_gain_exp_literacy(cdata.player());
    if (kind_of(book) == recipe_kind)
    {
        return false;
    }
    // The global r2 carries the difficulty into try_to_cast_spell, so it must be final before that
    // call. From 120, a blessed book makes it 100 and a cursed or doomed one 180.
    r2 = reading_difficulty(book);
    if (book->curse_state == CurseState::blessed)
    {
        r2 = r2 * 100 / 120;
    }
    else if (book->curse_state == CurseState::cursed || book->curse_state == CurseState::doomed)
    {
        r2 = r2 * 150 / 100;
    }
    // An ancient book has no spell of its own to test, and 0 makes the check fall back on
    // attribute 16.
    set_casting_check_ability(kind_of(book) == ancient_book_kind ? 0 : efid);
    int target = reader.index;
    if (try_to_cast_spell(reader, target))
    {
        return false;
    }
    // A single failed check ends the whole reading. The failure effects have already run inside
    // try_to_cast_spell by now, and they may have moved or killed the reader.
    end_reading(reader);
    // A failure that killed the reader has laid the book on the ground
    // with what else the death dropped, in a slot of its own; the handle
    // here names the emptied slot it left, and a book "falling apart"
    // there would be told while it lies whole on the ground.
    if (book->number > 0 && book->inventory == &g_inv.for_chara(reader))
    {
        book_loses_a_reading(reader, book);
    }
    return false;
}

// Runs once the turns are used up and returns true on all its paths. What the reader gains depends
// on the kind: a decoded book, a recipe learnt, or stock of a spell.
bool finish_reading(Character& reader, const ItemRef& book)
{
    if (is_in_fov(reader))
    {
        read_say(i18n::s.get("core.activity.read.finish", reader, book));
    }
    const int kind = kind_of(book);
    if (kind == ancient_book_kind)
    {
        item_identify(book, IdentifyState::completely);
        read_say(i18n::s.get("core.action.read.book.finished_decoding", book));
        // This is the mark start_reading looks for. The fields are settled before inv_stack runs,
        // so that stacking sees the book in its decoded state.
        book->param2 = 1;
        book->count = 1;
        book->set_flag(ItemFlag::has_charge, false);
        inv_stack(g_inv.pc(), book, true);
    }
    else if (kind == recipe_kind)
    {
        // A recipe with param1 at 0 teaches nothing and is not used up; the reading just ends.
        if (book->param1 != 0)
        {
            read_say(i18n::s.get("core.action.read.recipe.learned", book));
            // A negative subname would turn into a huge index in the cast, so it is raised to 0
            // first.
            recipememory(static_cast<std::size_t>(std::max(book->subname, 0))) += 1;
            item_identify(book, IdentifyState::partly);
            book->modify_number(-1);
            if (is_in_fov(reader))
            {
                read_say(i18n::s.get("core.action.read.book.falls_apart", book));
            }
        }
        // Recipes leave here because they have already paid with a whole item; the common ending
        // below would take a reading as well.
        end_reading(reader);
        return true;
    }
    else
    {
        const int memorization = reader.skills.level(165);
        const int stock_now = spell(static_cast<std::size_t>(std::max(efid - 400, 0)));
        // The more stock the reader has, the less a book adds. With memorization 0 and no stock
        // the divisor is 100 and the gain runs from 46 to 91; with a stock of 200 the divisor is
        // 200 and the gain runs from 23 to 46.
        const int divisor = std::clamp(stock_now / 2 + 100, 50, 1000);
        const int stock = (rnd(51) + 50) * (memorization + 90 + (memorization > 0 ? 20 : 0)) / divisor + 1;
        // A spell read again is not learnt again: only its stock grows.
        const bool known = reader.skills.level(efid) != 0;
        chara_gain_skill(reader, efid, 1, stock);
        if (reader.is_player())
        {
            // The stock is fetched again after chara_gain_skill, so that the message tells the new
            // total and not stock_now.
            const int total = spell(static_cast<std::size_t>(std::max(efid - 400, 0)));
            read_say(i18n::s.get(known ? "core.action.read.book.spell_stock_rises" : "core.action.read.book.learned_spell",
                the_ability_db.get_text(efid, "name"), stock, total));
        }
        chara_gain_exp_memorization(cdata.player(), efid);
        // Marks this kind of book as read. An entry that already holds another value is kept.
        auto& read_before = itemmemory(2, static_cast<std::size_t>(std::max(kind, 0)));
        if (read_before == 0)
        {
            read_before = 1;
        }
    }
    item_identify(book, IdentifyState::partly);
    // An ancient book stays with the reader once decoded, so it does not lose a reading here.
    if (kind != ancient_book_kind)
    {
        book_loses_a_reading(reader, book);
    }
    end_reading(reader);
    return true;
}

} // namespace



// Hands the target cell, the curse state and the source to magic through globals, which is why
// they are set before anything else. A reader who cannot read gets false, efsource goes back to 0
// and the scroll is kept.
bool read_scroll(Character& reader, const ItemRef& scroll)
{
    tlocx = reader.position.x;
    tlocy = reader.position.y;
    efstatus = static_cast<int>(scroll->curse_state);
    efsource = 2;
    const bool seen = is_in_fov(reader);
    if (reader.blinded != 0)
    {
        if (seen)
        {
            read_say(i18n::s.get("core.action.read.cannot_see", reader));
        }
        efsource = 0;
        return false;
    }
    // A dimmed or confused reader fails three times in four.
    if ((reader.dimmed != 0 || reader.confused != 0) && rnd(4) != 0)
    {
        if (seen)
        {
            read_say(i18n::s.get("core.action.read.scroll.dimmed_or_confused", reader));
        }
        efsource = 0;
        return false;
    }
    if (seen)
    {
        read_say(i18n::s.get("core.action.read.scroll.execute", reader, scroll));
    }
    // The lasting scroll is not used up, and reading it trains nothing.
    if (kind_of(scroll) != lasting_scroll)
    {
        scroll->modify_number(-1);
        chara_gain_skill_exp(reader, 150, 25, 2, 0);
    }
    magic(reader, reader, scroll);
    // The global obvious is looked at after magic has run, and the scroll is identified for the
    // player only when it is 1.
    if (reader.is_player() && obvious == 1)
    {
        item_identify(scroll, IdentifyState::partly);
    }
    return true;
}

// Called again and again for one book, with the reader's activity as the memory between calls: no
// activity starts it, turns left continue it, and no turns left finish it. The result is true only
// from the finishing call. The turn count is set here but not lowered.
bool decode_book(Character& reader, const ItemRef& book)
{
    if (reader.activity.type == 0)
    {
        return start_reading(reader, book);
    }
    if (reader.activity.turns >= 1)
    {
        return keep_reading(reader, book);
    }
    return finish_reading(reader, book);
}

bool read_textbook(Character& reader, ItemRef book)
{
    // For a textbook, param1 is the skill it teaches. The player is asked first if that skill's
    // base level is 0.
    if (kind_of(book) == textbook &&
        cdata.player().skills[std::max(book->param1, 0)].base_level == 0)
    {
        read_say(i18n::s.get("core.action.read.book.not_interested"));
        if (yes_no() != 1)
        {
            return false;
        }
    }
    // The kind of activity travels through game_data and not as an argument, so it has to be set
    // before activity_others is called.
    game_data.activity_about_to_start = studying_activity;
    activity_others(reader, OptionalItemRef{book});
    return true;
}

bool read_normal_book(Character& reader, ItemRef book)
{
    if (reader.blinded != 0)
    {
        if (is_in_fov(reader))
        {
            read_say(i18n::s.get("core.action.read.cannot_see", reader));
        }
        return false;
    }
    const int kind = kind_of(book);
    if (kind == textbook)
    {
        // The handle is moved away here, so book must not be used after this point in the branch.
        return read_textbook(reader, std::move(book));
    }
    if (kind == story_book_a || kind == story_book_b)
    {
        snd("core.book1");
        read_say(i18n::s.get(kind == story_book_a ? "core.action.read.book.book_of_rachel"
                                                  : "core.action.read.book.void_permit"));
        return true;
    }
    item_identify(book, IdentifyState::partly);
    show_book_window(book);
    return true;
}

// A recipe with subname 0 only shows its information, yet the turn ends all the same.
TurnResult do_read_command(Character& reader, const ItemRef& item)
{
    if (kind_of(item) == recipe_kind && item->subname == 0)
    {
        read_say(i18n::s.get("core.action.read.recipe.info"));
        return TurnResult::turn_end;
    }
    // Cleared so that the 1115 tested below can only come from this reading and not from an
    // earlier effect.
    efid = 0;
    item_db_on_read(reader, item, kind_of(item));
    if (efid == 1115)
    {
        return build_new_building(item);
    }
    return TurnResult::turn_end;
}

} // namespace quarn
