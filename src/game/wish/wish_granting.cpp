// The stages of a wish that grant something: special wishes, creatures'
// cards and figures, items and skills.

#include "game/wish/wish_granting.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "app/random.hpp"
#include "app/strutil.hpp"
#include "config/wizard.hpp"
#include "database/ability_db.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/damage.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/wish/wish.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "game/net/net.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "media/hsp_routines.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "saves/save_game.hpp"
#include "text/text_convert.hpp"
#include "ui/prompt.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

// The slot that holds a card's or figure's creature while its item is made.
constexpr int wish_scratch_slot = 56;
// The kind a wish naming no creature gives.
constexpr int wish_default_character = 37;
constexpr int wish_character_kinds = 800;
constexpr int wish_card_kind = 504;
constexpr int wish_figure_kind = 503;

bool wg_english()
{
    return i18n::language() == "en";
}

// Works byte by byte. The cast to unsigned char is needed because bytes of non-ASCII characters
// may be negative as char, which std::tolower does not accept.
std::string wg_lower(std::string text)
{
    for (auto& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

void wg_say(const std::string& text)
{
    seams::print_message(text);
}

void wg_say(ColorIndex color, const std::string& text)
{
    seams::print_message(text, color);
}

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t wg_char_length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    if ((lead & 0xFC) == 0xF8)
        return 5;
    if ((lead & 0xFE) == 0xFC)
        return 6;
    // A byte that cannot start a character, such as a stray 0x80, counts as 1, so the scoring
    // loops always step forward and come to an end.
    return 1;
}

// Keys with their similarities in the order added: the greatest wins, the
// first added among equals.
class WishSelector
{
public:
    void add(int key, int similarity)
    {
        _pairs.emplace_back(key, similarity);
    }

    // Leaves the winner in the list, so a caller that rejects it must call remove before selecting
    // again, or it gets the same key back.
    std::optional<int> select() const
    {
        std::optional<std::pair<int, int>> best;
        for (const auto& pair : _pairs)
        {
            if (!best || pair.second > best->second)
                best = pair;
        }
        return best ? std::optional<int>{best->first} : std::nullopt;
    }

    void remove(int key)
    {
        const auto it = std::find_if(_pairs.begin(), _pairs.end(), [&](const auto& p) { return p.first == key; });
        if (it != _pairs.end())
            _pairs.erase(it);
    }

    bool empty() const
    {
        return _pairs.empty();
    }

private:
    std::vector<std::pair<int, int>> _pairs;
};

OptionalItemRef wg_create_at(int id, const Position& at, int number)
{
    return itemcreate_map_inv(id, at, number);
}

// ---- Special wishes ----

void wg_god_creature(const char* key, int kind)
{
    wg_say(i18n::s.get(key));
    flt(0, 0);
    const auto& player = cdata.player();
    chara_create(-1, kind, player.position.x, player.position.y);
}

// Makes the player 20 years younger, but sets the age to 12 where that would go lower. In year
// 517, a birth year of 480 becomes 500 (age 17); 490 would become 510, but 490 + 32 is past 517,
// so it becomes 505.
void wg_youth()
{
    auto& player = cdata.player();
    wg_say(i18n::s.get("core.wish.wish_youth"));
    const int year = game_data.date.year;
    const int born = player.birth_year;
    player.birth_year = born + 20;
    if (born + 32 > year)
        player.birth_year = year - 12;
}

void wg_alias()
{
    wg_say(i18n::s.get("core.wish.wish_alias.what_is_your_new_alias"));
    if (select_alias(0) == 1)
    {
        wg_say(i18n::s.get("core.wish.wish_alias.new_alias", cmaka));
        cdata.player().alias = cmaka;
        return;
    }
    wg_say(i18n::s.get("core.wish.wish_alias.no_change"));
}

// 0 becomes 1 and any other value 0. The message comes after the change and so names the new sex.
void wg_sex()
{
    auto& player = cdata.player();
    player.sex = player.sex == 0 ? 1 : 0;
    wg_say(i18n::s.get("core.wish.wish_sex", player, i18n::s.get_enum("core.ui.sex", player.sex)));
}

void wg_redemption()
{
    auto& player = cdata.player();
    if (player.karma < 0)
    {
        // The whole-number division drops the half: a karma of -75 passes 37 to modify_karma, so
        // about half of the debt is lifted and not all of it.
        modify_karma(player, -(player.karma / 2));
        wg_say(i18n::s.get("core.wish.wish_redemption.what_a_convenient_wish"));
        return;
    }
    wg_say(i18n::s.get("core.wish.wish_redemption.you_are_not_a_sinner"));
}

void wg_death()
{
    wg_say(i18n::s.get("core.wish.wish_death"));
    damage_hp(cdata.player(), 99999, -11, 0, 0);
}

void wg_money(const char* key, int id, int amount)
{
    wg_say(ColorIndex::orange, i18n::s.get(key));
    flt(0, 0);
    wg_create_at(id, cdata.player().position, amount);
}

// One fixed wish. `name` ends the key of its localised word list, `words` are accepted besides
// that list, and `grant` is a plain function pointer, so a lambda used for it cannot capture
// anything.
struct SpecialWish
{
    const char* name;
    std::vector<std::string> words;
    void (*grant)();
};

// Built on the first call and kept for the run. The order counts, since grant_special_wishing
// stops at the first entry whose words fit.
const std::vector<SpecialWish>& special_wishes()
{
    static const std::vector<SpecialWish> wishes{
        {"god_inside", {"god inside"}, [] { wg_say(i18n::s.get("core.wish.wish_god_inside")); }},
        {"man_inside", {"man inside"}, [] { wg_say(i18n::s.get("core.wish.wish_man_inside")); }},
        {"rovodez", {"rovodez"}, [] { wg_god_creature("core.wish.wish_rovodez", 331); }},
        {"vozev", {"vozev"}, [] { wg_god_creature("core.wish.wish_vozev", 306); }},
        {"didori", {"didori"}, [] { wg_god_creature("core.wish.wish_didori", 338); }},
        {"vavazera", {"vavazera"}, [] { wg_god_creature("core.wish.wish_vavazera", 339); }},
        {"mezoro", {"mezoro"}, [] { wg_god_creature("core.wish.wish_mezoro", 342); }},
        {"youth", {"youth", "age", "beauty"}, wg_youth},
        {"alias", {"aka", "title", "name", "alias"}, wg_alias},
        {"sex", {"sex"}, wg_sex},
        {"redemption", {"redemption", "atonement"}, wg_redemption},
        {"death", {"death"}, wg_death},
        {"ally", {"friend", "company", "ally"}, [] { event_add(12, 0, 0); }},
        {"gold",
         {"money", "gold", "wealth", "fortune"},
         [] {
             // The division is whole and comes first, so the sum rises every third level: levels
             // 9, 10 and 11 each give 10000 + 3 * 10000 = 40000.
             const int amount = debug_is_wizard() ? 1000000000 : 10000 + cdata.player().level / 3 * 10000;
             wg_money("core.wish.wish_gold", 54, amount);
         }},
        {"small_medal",
         {"small medal", "small coin", "medal", "coin"},
         [] {
             int count = 3 + rnd(3);
             if (debug_is_wizard())
                 count = 1000;
             wg_money("core.wish.wish_small_medal", 622, count);
         }},
        {"platinum",
         {"platinum", "platina"},
         [] { wg_money("core.wish.wish_platinum", 55, debug_is_wizard() ? 1000000 : 5); }},
    };
    return wishes;
}

// ---- Cards, figures and summons ----

void wg_creature_item(const std::string& wish, int item_id)
{
    flt(0, 0);
    nooracle = 1;
    chara_create(wish_scratch_slot, select_wished_character(wish), -3, 0);
    nooracle = 0;
    flt(0, 0);
    const auto item = wg_create_at(item_id, cdata.player().position, 0);
    if (!item)
        return;
    auto& creature = cdata[wish_scratch_slot];
    // The item takes over the creature's id and image, so both must be read before chara_vanquish
    // disposes of the creature in the scratch slot.
    item->subname = creature.legacy_id;
    item->param1 = creature.image;
    chara_vanquish(creature);
    wg_say(i18n::s.get("core.wish.something_appears_from_nowhere", item.unwrap()));
}

bool wg_names_kind(const std::string& wish, const std::string& kind)
{
    return wish_match(wish, WishMatchType::include, "core.wish.general_wish." + kind, {kind});
}

// The text without the blanks at its ends (a removed "skill" leaves one).
std::string wg_trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A whole name, as the item and skill searches compare it: the stored name
// or, in English, the name in lower case equals the trimmed text.
bool wg_is_whole_name(const std::string& name, const std::string& trimmed)
{
    if (trimmed.empty())
        return false;
    // Only the name is folded here, so in English `trimmed` must already be in lower case, as
    // fix_wish leaves it.
    return name == trimmed || (wg_english() && wg_lower(name) == trimmed);
}

bool wg_is_item_name(int id, const std::string& trimmed)
{
    return ioriginalnameref(id) == trimmed || wg_is_whole_name(cnvitemname(id), trimmed);
}

// The whole wish names an item kind other than the card and the figure
// themselves: "card deck" is the deck, not a card of a creature.
bool wg_names_item_kind(const std::string& wish)
{
    const auto trimmed = wg_trim(fix_wish(wish));
    // wg_is_item_name compares ioriginalnameref with the text without a test for emptiness, so an
    // empty text has to stop here. A wish of just "item" is one, since fix_wish takes that word
    // out.
    if (trimmed.empty())
        return false;
    for (const auto& [id, kind] : the_item_db.storage)
    {
        const int legacy = kind.legacy_id;
        if (legacy != wish_card_kind && legacy != wish_figure_kind && wg_is_item_name(legacy, trimmed))
            return true;
    }
    return false;
}

// ---- Items ----

// The number of pieces of a wished potion or scroll.
int wg_consumable_number(const ItemRef& item)
{
    // An item worth less than 5000 gives 3 or 4 pieces. From there the value fixes the number: 3,
    // then 2 from 10000 and 1 from 20000.
    int number = 3 + rnd(2);
    if (item->value >= 20000)
        number = 1;
    else if (item->value >= 10000)
        number = 2;
    else if (item->value >= 5000)
        number = 3;
    // Comes after the value steps and overrides them: kind 559 gives 2 or 3 pieces even at a value
    // of 20000.
    switch (static_cast<int>(item->id))
    {
    case 243:
    case 621:
    case 706: number = 1; break;
    case 502: number = 2; break;
    case 559: number = 2 + rnd(2); break;
    default: break;
    }
    return number;
}

} // namespace



std::string fix_wish(const std::string& wish)
{
    std::string text = wish;
    if (i18n::language() == "jp")
    {
        for (const char* pattern : {",", " ", "\xE3\x80\x80"})
            text = strutil::remove_str(text, pattern);
    }
    else
    {
        text = wg_lower(text);
    }
    // "skill " stands before "skill" so that the blank goes with the word: "skill mining" leaves
    // "mining". In "mining skill" the blank before the word stays, which is why the searches also
    // compare a trimmed copy.
    for (const char* pattern : {"item", "\xE3\x82\xA2\xE3\x82\xA4\xE3\x83\x86\xE3\x83\xA0", "skill ", "skill",
                                "\xE3\x82\xB9\xE3\x82\xAD\xE3\x83\xAB"})
    {
        text = strutil::remove_str(text, pattern);
    }
    return text;
}



// Takes the words for the kind of item out of the wish, then picks the shortest name that contains
// the rest, or the default kind if none does. In English the wish must come in lower case, as only
// the names are folded here.
int select_wished_character(const std::string& wish)
{
    std::string text = wish;
    // Each longer pattern stands before the shorter one it contains. The other way round, the
    // short one would match first and leave the rest of the long one in the text.
    for (const char* pattern : {"の剥製", "剥製", "のはく製", "はく製", "のカード", "カード", "card ", "figure ",
                                "card", "figure"})
    {
        text = strutil::remove_str(text, pattern);
    }
    WishSelector selector;
    const int text_width = strlen_u(text);
    for (int id = 0; id < wish_character_kinds; ++id)
    {
        std::string name = chara_db_get_name(id);
        if (wg_english())
            name = wg_lower(name);
        if (!text.empty() && name.find(text) == std::string::npos)
            continue;
        // Each unit of extra width costs 10: a text of width 3 scores 1000 against a name of width
        // 3 and 960 against one of width 7.
        const int similarity = 1000 - (strlen_u(name) - text_width) * 10;
        if (similarity != 0)
            selector.add(id, similarity);
    }
    return selector.select().value_or(wish_default_character);
}



bool grant_special_wishing(const std::string& wish)
{
    for (const auto& special : special_wishes())
    {
        if (wish_match(wish, WishMatchType::perfect, std::string{"core.wish.special_wish."} + special.name, special.words))
        {
            special.grant();
            // True even where the grant changed nothing, such as an alias turned down, so no later
            // stage runs.
            return true;
        }
    }
    return false;
}



bool grant_character_wish(const std::string& wish)
{
    // An item's whole name wins over the keywords inside it.
    if (wg_names_item_kind(wish))
        return false;
    if (wg_names_kind(wish, "card"))
    {
        wg_creature_item(wish, wish_card_kind);
        return true;
    }
    if (debug_is_wizard() && wg_names_kind(wish, "summon"))
    {
        inputlog(0) = strutil::remove_str(inputlog(0), "summon");
        flt(0, 0);
        const auto& player = cdata.player();
        if (auto* summoned =
                chara_create(-1, select_wished_character(inputlog(0)), player.position.x, player.position.y))
        {
            wg_say(name(summoned->index) + " is summoned.");
        }
        // The wish ends here whether or not chara_create gave a creature; only the message depends
        // on it.
        return true;
    }
    if (wg_names_kind(wish, "figure"))
    {
        wg_creature_item(wish, wish_figure_kind);
        return true;
    }
    return false;
}



// Scores the item kinds against `inputlog(0)`, then makes candidates from the best down until one
// can be kept. The item appears at the wisher's position, while the level used is the player's.
// When no candidate is left it returns false without a message, and process_wish goes on to the
// later hooks and the skill stage.
bool grant_item_wish(Character& wisher)
{
    const std::string text = fix_wish(inputlog(0));
    const int level = cdata.player().level;

    std::vector<int> ids;
    for (const auto& [id, kind] : the_item_db.storage)
        ids.push_back(kind.legacy_id);
    // The selector keeps the first of equal scores, so sorting makes the lowest id win a tie,
    // whatever order the storage has.
    std::sort(ids.begin(), ids.end());

    const auto trimmed = wg_trim(text);
    WishSelector selector;
    for (const int id : ids)
    {
        if (id == 0 || id == 23 || id == 289 || id == 290 || id == 361)
            continue;
        int score = ioriginalnameref(id) == text || wg_is_item_name(id, trimmed) ? 10000 : 0;
        std::string name = cnvitemname(id);
        if (wg_english())
            name = wg_lower(name);
        for (std::size_t p = 0; p < text.size();)
        {
            const std::size_t n = wg_char_length(static_cast<unsigned char>(text[p]));
            // Looks for ever longer beginnings of the wish, the later ones weighing more. "ring"
            // finds four in "ring mail": 200 + 0 + 1 + 2 + 3 = 206, plus up to 14 for each from
            // rnd. In "red book" only "r" is found, yet that is enough to make a candidate.
            if (name.find(text.substr(0, p + n)) != std::string::npos)
                score += 50 + rnd(15) + static_cast<int>(p);
            p += n;
        }
        if (score != 0)
            selector.add(id, score);
    }

    // Each turn of the loop takes one candidate off or grants the wish.
    while (const auto selected = selector.select())
    {
        const int id = *selected;
        flt(level + 10, 4);
        if (id == 556 || id == 557 || id == 558 || id == 664)
            fixlv = calcfixlv(Quality::good);
        if (id == 630)
            objfix = 2;
        nostack = 1;
        nooracle = 1;
        auto created = wg_create_at(id, wisher.position, 0);
        nooracle = 0;
        if (!created)
        {
            selector.remove(id);
            continue;
        }
        auto item = created.unwrap();
        // Judged on the finished item, since the flag and the quality are read from it. A refused
        // item is removed, its itemmemory count goes down by one and the next best candidate is
        // tried; a wizard may keep it.
        if ((item->has_flag(ItemFlag::is_precious) || static_cast<int>(item->quality) == 6) && !debug_is_wizard())
        {
            selector.remove(id);
            item->remove();
            --itemmemory(1, id);
            continue;
        }
        // Kind 602 is exchanged for blessed pieces of 516. The position is saved before the item
        // is removed, and from here on `item` is the new one while `id` stays 602.
        if (id == 602)
        {
            const auto at = item->pos;
            item->remove();
            flt(0, 0);
            const auto water = wg_create_at(516, at, 3);
            if (!water)
            {
                selector.remove(id);
                continue;
            }
            item = water.unwrap();
            item->curse_state = CurseState::blessed;
            wg_say(i18n::s.get("core.wish.it_is_sold_out"));
        }
        if (id == 55)
            item->set_number(8 + rnd(5));
        if (id == 54)
            item->set_number(level * level * 50 + 20000);
        // Looks up `item->id` and not `id`, as the exchange above may have put another kind in
        // `item`. If that kind is in one of these two categories, the number set here replaces the
        // 3 made above.
        if (const auto* kind = the_item_db[static_cast<int>(item->id)];
            kind && (kind->category == 52000 || kind->category == 53000))
        {
            item->set_number(wg_consumable_number(item));
        }
        item_identify(item, IdentifyState::completely);
        wg_say(i18n::s.get("core.wish.something_appears", item));
        return true;
    }
    return false;
}



// Teaches or improves the one player skill that scores best against `inputlog(0)`. Unlike the item
// search it makes a single pick and tries no second candidate.
bool grant_skill_wish()
{
    const std::string text = fix_wish(inputlog(0));
    std::vector<int> ids;
    for (const auto& [id, ability] : the_ability_db.storage)
    {
        const int legacy = ability.legacy_id;
        if ((legacy >= 10 && legacy <= 19) || (legacy >= 100 && legacy <= 399))
            ids.push_back(legacy);
    }
    std::sort(ids.begin(), ids.end());

    const auto trimmed = wg_trim(text);
    WishSelector selector;
    for (const int id : ids)
    {
        std::string name = the_ability_db.get_text(id, "name");
        // The whole name wins over names that merely share its letters.
        int score = name == text || wg_is_whole_name(name, trimmed) ? 10000 : 0;
        if (wg_english())
            name = wg_lower(name);
        for (std::size_t p = 0; p < text.size();)
        {
            const std::size_t n = wg_char_length(static_cast<unsigned char>(text[p]));
            // Here single characters of the wish count wherever they stand in the name, not its
            // beginnings: "axe" finds all three in "exact aim" and scores 150 to 192.
            if (name.find(text.substr(p, n)) != std::string::npos)
                score += 50 + rnd(15);
            p += n;
        }
        if (score != 0)
            selector.add(id, score);
    }
    const auto selected = selector.select();
    if (!selected)
    {
        wg_say(i18n::s.get("core.common.nothing_happens"));
        return false;
    }
    const int id = *selected;
    const auto name = the_ability_db.get_text(id, "name");
    // Needed for a wish of just "skill": fix_wish leaves an empty text, which equals the name of
    // an ability without one and scores 10000.
    if (name.empty())
    {
        wg_say(i18n::s.get("core.common.nothing_happens"));
        return false;
    }
    auto& player = cdata.player();
    // A base level of 0 counts as not having the skill, which decides between learning it and
    // raising it.
    if (player.skills.base_level(id) != 0)
    {
        wg_say(ColorIndex::orange, i18n::s.get("core.wish.your_skill_improves", name));
        chara_gain_fixed_skill_exp(player, id, 1000);
        modify_potential(player, id, 25);
    }
    else
    {
        wg_say(ColorIndex::orange, i18n::s.get("core.wish.you_learn_skill", name));
        chara_gain_skill(player, id, 1, 0);
    }
    return true;
}



std::string ask_wish_text()
{
    // Subtracting 290 and halving centres a box of that width. The answer is read back from
    // `inputlog(0)`, the text box shared by the whole wish.
    input_text_dialog((windoww - 290) / 2 + inf_screenx, winposy(90, 0), 16, true);
    return inputlog(0);
}

} // namespace quarn
