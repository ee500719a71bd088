/*
 * Builds an item's display name piece by piece in the shared buffer `s_`, and also fills in
 * remains made from a character and picks an item's list colour. itemname clears the buffer, then
 * lays down count, curse state and unit, the per-kind words, the ego, material and base name, and
 * last the bracketed facts. Japanese puts the per-kind words before the base name and English puts
 * them after it, so the same helper is called at two different points. Helpers append to `s_` or
 * wrap it and rely on what is already there, so their order is part of the result. The flag
 * `skip_` tells the base-name step that a cooked dish supplies its own name.
 */
#include "game/item/food.hpp"
#include "game/god/god.hpp"
#include "game/blending/blending.hpp"
#include "game/item/item_name.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "database/fish_db.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/random_title.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

// Japanese names get this from itemname_additional_info, which runs before the base-name step.
// English names run that routine too late, so itemname sets the flag itself.
int skip_ = 0;

namespace
{

// For this kind `subname` is a fish id; the kind has its own Japanese counter and takes no English
// plural.
constexpr int fish_kind = 618;

std::string num(int n)
{
    return std::to_string(n);
}

bool ends_with(const std::string& text, const std::string& tail)
{
    // The size test must come first: the unsigned subtraction would wrap around for a text shorter
    // than the tail.
    return text.size() >= tail.size() &&
        text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string material_text(int material, const char* property)
{
    return the_item_material_db.get_text(material, property);
}

std::string curse_word(CurseState state)
{
    // An item with no curse state yields an empty word, which the Japanese path appends unchecked.
    // The English path tests the state first, because it adds a space after the word.
    switch (state)
    {
    case CurseState::blessed: return i18n::s.get("core.ui.curse_state.blessed");
    case CurseState::cursed: return i18n::s.get("core.ui.curse_state.cursed");
    case CurseState::doomed: return i18n::s.get("core.ui.curse_state.doomed");
    default: return "";
    }
}

const std::string& entry(quarn_vector1<std::string>& table, int id)
{
    // A negative id reads entry 0 instead of becoming a huge unsigned index. The upper end is not
    // checked here.
    return table(static_cast<std::size_t>(std::max(id, 0)));
}

std::string japanese_counter(int id, int category)
{
    // Later tests override earlier ones, so the order matters: the category picks a counter first
    // and the ids at the end replace it. Three items of category 52000 give "3服の", but id 622 gets
    // "枚の" whatever its category.
    std::string counter = "個の";
    if (category == 53000)
        counter = "巻の";
    if (category == 54000 || category == 55000)
        counter = id == 783 ? "枚の" : "冊の";
    if (category == 68000 || category == 69000)
        counter = "枚の";
    if (category == 10000)
        counter = "本の";
    if (category == 16000)
        counter = "着の";
    if (category == 18000 || category == 22000)
        counter = "対の";
    if (category == 52000)
        counter = "服の";
    if (id == 622 || id == 724 || id == 730)
        counter = "枚の";
    if (id == fish_kind)
        counter = "匹の";
    return counter;
}

void append_plural_to_end();

// "2 potion of mending" becomes "2 potions of mending": the noun before the
// first " of " takes the plural, the rest of the name follows unchanged.
void append_plural(const std::string& name_before)
{
    (void)name_before;
    const auto of = s_.find(" of ");
    // With no " of ", or with nothing before it, there is no separate noun to inflect and the
    // ending of the whole text is changed.
    if (of == std::string::npos || of == 0)
    {
        append_plural_to_end();
        return;
    }
    // The tail is copied before the cut and keeps its leading space. In "2 potion of mending" the
    // match is at 8, so `rest` is " of mending" and only "2 potion" is inflected.
    const auto rest = s_.substr(of);
    s_.erase(of);
    append_plural_to_end();
    s_ += rest;
}

void append_plural_to_end()
{
    // Calling back() on an empty string is undefined, so an empty name is left alone.
    if (s_.empty())
    {
        return;
    }
    switch (s_.back())
    {
    case 'f':
        // "staff" loses both letters and becomes "staves"; other words lose one, as in "leaf" to
        // "leaves".
        if (ends_with(s_, "staff"))
            s_.erase(s_.size() - 2);
        else
            s_.pop_back();
        s_ += "ves";
        break;
    case 'h': s_ += ends_with(s_, "sh") || ends_with(s_, "ch") ? "es" : "s"; break;
    case 'o':
        s_ += ends_with(s_, "tomato") || ends_with(s_, "potato") ? "es" : "s";
        break;
    case 's':
        // "stairs" is plural already and stays as it is.
        if (!ends_with(s_, "stairs"))
            s_ += "es";
        break;
    case 'x': s_ += "es"; break;
    case 'y':
        // These endings just take an "s"; other words in "y" change it, as in "ruby" to "rubies".
        if (ends_with(s_, "key") || ends_with(s_, "toy"))
        {
            s_ += "s";
        }
        else
        {
            s_.pop_back();
            s_ += "ies";
        }
        break;
    default: s_ += "s"; break;
    }
}

// The ego, quality and material words before the base name, and the base
// name itself.
void append_prefix_and_base_name(const ItemRef& item, int id, int category)
{
    const bool ja = jp != 0;
    bool eternal_force = false;
    const auto identified = item->identify_state == IdentifyState::completely;
    // Ego and material words appear only on completely identified items of category 50000 or
    // below; everything else goes straight to the base name.
    if (category <= 50000 && identified)
    {
        // This flag replaces the ego and material words altogether. It is remembered because the
        // Japanese base name then comes from a different table.
        if (item->has_flag(ItemFlag::is_eternal_force))
        {
            s_ += ja ? "エターナルフォース" : "eternal force";
            s_ += i18n::space_if_needed();
            eternal_force = true;
        }
        else
        {
            // The range of `subname` says which table it indexes: 10000 to 19999 is `egoname`,
            // 20000 to 39999 is `egominorn`, and 40000 upwards is a title seed. A value of 20003
            // reads entry 3 of `egominorn`.
            if (item->subname >= 20000 && item->subname < 40000)
            {
                s_ += entry(egominorn, item->subname - 20000) +
                    i18n::space_if_needed();
            }
            // Japanese puts this ego word before the base name; English adds it after the base
            // name further down.
            if (ja && item->subname >= 10000 && item->subname < 20000)
            {
                s_ += entry(egoname, item->subname - 10000) +
                    i18n::space_if_needed();
            }
            // Special items show no material word, miracle and godly ones show the material's
            // alias, and the remaining qualities show its plain name.
            if (item->quality == Quality::special)
            {
            }
            else if (
                item->quality == Quality::miracle ||
                item->quality == Quality::godly)
            {
                s_ += material_text(item->material, "alias") +
                    i18n::space_if_needed();
            }
            else
            {
                s_ += material_text(item->material, "name") +
                    i18n::space_if_needed();
                if (ja)
                    s_ += "の";
            }
        }
    }

    const std::string& true_name = entry(ioriginalnameref, id);
    switch (item->identify_state)
    {
    case IdentifyState::completely:
        // Special and precious items stop here, so they get neither an `egoname` suffix nor a
        // random title.
        if (item->quality == Quality::special ||
            item->has_flag(ItemFlag::is_precious))
        {
            if (ja)
                s_ = "★" + s_ + true_name;
            else
                s_ += true_name;
            break;
        }
        if (ja && item->quality > Quality::great)
        {
            s_ = "☆" + s_;
        }
        s_ += ja && eternal_force ? entry(ialphanameref, id) : true_name;
        if (!ja && category <= 50000 && item->subname >= 10000 &&
            item->subname < 20000)
        {
            s_ += " " + entry(egoname, item->subname - 10000);
        }
        // This range holds a seed, not a table index: 40017 seeds the generator with 17.
        if (item->subname >= 40000)
        {
            // The title is drawn from a seed of the item's own, so that it
            // reads the same every time.
            randomize(static_cast<std::int64_t>(item->subname) - 40000);
            const auto title = random_title(RandomTitleType::weapon);
            // Without a title there is nothing to put in the brackets.
            if (!title.empty())
            {
                s_ += i18n::space_if_needed();
                s_ += i18n::s.get(
                    item->quality == Quality::miracle ? "core.item.miracle_paren"
                                                      : "core.item.godly_paren",
                    title);
            }
            // Reseeds the shared generator, so that rolls made after naming do not follow the
            // item's fixed seed.
            quarn::randomize();
        }
        break;
    case IdentifyState::partly:
    case IdentifyState::almost:
        // Before full identification, gear above great quality keeps its unidentified name, while
        // lesser gear and categories above 50000 already show the true one.
        s_ += category > 50000 || item->quality <= Quality::great
            ? true_name
            : entry(iknownnameref, id);
        break;
    default: s_ += entry(iknownnameref, id); break;
    }
}

void append_identified_details(const ItemRef& item)
{
    if (item->enhancement != 0)
    {
        s_ += cnvfix(item->enhancement) + " ";
    }
    if (item->has_flag(ItemFlag::has_charge))
    {
        s_ += i18n::s.get("core.item.charges", item->count);
    }
    // Dice 2d6 with damage 3 and hit 4 read " (2d6+3)(4)"; without dice the same bonuses read "
    // (4,3)", hit first.
    if (item->dice_x != 0 || item->hit_bonus != 0 || item->damage_bonus != 0)
    {
        s_ += " (";
        if (item->dice_x != 0)
        {
            s_ += num(item->dice_x) + "d" + num(item->dice_y);
            if (item->damage_bonus > 0)
                s_ += "+" + num(item->damage_bonus);
            else if (item->damage_bonus < 0)
                s_ += num(item->damage_bonus);
            s_ += ")";
            if (item->hit_bonus != 0)
                s_ += "(" + num(item->hit_bonus) + ")";
        }
        else
        {
            s_ += num(item->hit_bonus) + "," + num(item->damage_bonus) + ")";
        }
    }
    // Both numbers are printed as soon as one is non-zero: DV 0 and PV 5 read " [0,5]".
    if (item->dv != 0 || item->pv != 0)
    {
        s_ += " [" + num(item->dv) + "," + num(item->pv) + "]";
    }
}

// An English note in brackets after the name stands apart from it, as the
// other notes do ("a deed of a shop (Temporal)"); the Japanese ones follow
// the name directly.
std::string note(const std::string& japanese, const std::string& english)
{
    if (jp)
        return japanese;
    return (s_.empty() || s_.back() == ' ' ? "" : " ") + english;
}

void append_tail_facts(const ItemRef& item, int id, int category)
{
    // The tests below are independent and may each add a note. Most do not look at the identify
    // state, so those facts show on unidentified items too.
    const bool ja = jp != 0;
    if (id == 342 && item->count != 0)
    {
        const auto rank = i18n::s.get_enum("core.item.bait_rank", item->param4);
        s_ += note("(" + rank + "残り" + num(item->count) + "匹)", "(" + num(item->count) + " " + rank + ")");
    }
    if (id == 685)
    {
        // A non-zero `subname` is the id of the character kind held inside; the level from
        // `param2` is shown only while it is empty.
        if (item->subname != 0)
            s_ += " (" + chara_db_get_name(item->subname) + ")";
        else
            s_ += ja ? " Lv" + num(item->param2) + " (空)"
                     : " Level " + num(item->param2) + " (Empty)";
    }
    if (id == 734)
    {
        s_ += (ja ? " Lv" : " Level ") + num(item->param2);
    }
    // One step short of full identification, gear shows its quality, material and a hint of a bad
    // curse state. A blessed item gets no hint.
    if (category <= 50000 && item->identify_state == IdentifyState::almost)
    {
        s_ += " (" +
            cnven(i18n::s.get_enum(
                "core.ui.quality", static_cast<int>(item->quality))) +
            ")";
        const auto material = material_text(item->material, "name");
        s_ += ja ? "[" + material + "製]" : "[" + cnven(material) + "]";
        if (item->curse_state == CurseState::cursed)
            s_ += i18n::s.get("core.item.approximate_curse_state.cursed");
        else if (item->curse_state == CurseState::doomed)
            s_ += i18n::s.get("core.item.approximate_curse_state.doomed");
    }
    if (category == 92000 && item->param2 != 0)
    {
        s_ += note("(仕入れ値 " + num(item->param2) + "g)", "(Buying price: " + num(item->param2) + ")");
    }
    if (category == 72000)
    {
        if (id == 361)
            s_ += note("(移動時消滅)", "(Temporal)");
        else if (item->count == 0 && item->param1 == 0)
            s_ += note("(空っぽ)", "(Empty)");
    }
    if (item->has_flag(ItemFlag::is_aphrodisiac))
    {
        s_ += note("(媚薬混入)", "(Aphrodisiac)");
    }
    if (item->has_flag(ItemFlag::is_poisoned))
    {
        s_ += note("(毒物混入)", "(Poisoned)");
    }
    // `count` holds the absolute hour at which the item is ready again, not a duration. At hour
    // 100 with a count of 112 the note says 12 hours; from hour 112 on there is none.
    if (item->has_flag(ItemFlag::has_cooldown_time))
    {
        const int now = game_data.date.hours();
        if (now < item->count)
        {
            const auto left = num(item->count - now);
            s_ += note("(" + left + "時間)", "(Next: " + left + "h.)");
        }
    }
    if (id == 555 && item->count != 0)
    {
        s_ += (ja ? " シリアルNo." : " serial no.") + num(item->count);
    }
    if (id == 544)
    {
        s_ += " <BGM" + num(item->param1) + ">";
    }
}

std::string chara_name(int id)
{
    return chara_db_get_name(id);
}

// A dish of a fish that no fish entry names (a shop's stock dish, made with
// no fish) takes the cooking's default word instead.
std::string fish_name(int id)
{
    return the_fish_db.get_text_optional(id, "name").value_or("");
}

std::string god_text(int god)
{
    return god_name(god);
}

} // namespace



std::string itemname(const ItemRef& item, int number, bool with_article)
{
    const int id = static_cast<int>(item->id);
    const ItemData* kind = the_item_db[id];
    // The table lookups by id further down depend on this check. It returns before `s_` or the
    // item is touched.
    if (!kind || id >= maxitemid - 2 ||
        id > static_cast<int>(ioriginalnameref.size()))
    {
        return i18n::s.get("core.item.unknown_item");
    }

    // This can raise the identify state, so it has to run before `identified` and the other tests
    // read that state.
    item_checkknown(item);

    if (number == 0)
    {
        number = item->number;
    }
    const int category = kind->category;
    const bool ja = jp != 0;
    const bool identified = item->identify_state == IdentifyState::completely;

    // The unit word ("pair", "potion" ...) and its link word, English only.
    std::string unit;
    if (ja)
    {
        // Assigning here drops the previous name from the buffer. A single item shows no count;
        // three fish start with "3匹の".
        s_ = number < 2 ? "" : num(number) + japanese_counter(id, category);
        if (identified)
        {
            s_ += curse_word(item->curse_state);
        }
    }
    else
    {
        s_.clear();
        if (identified && item->curse_state != CurseState::none)
        {
            s_ = curse_word(item->curse_state) + " ";
        }
        std::string link;
        // Unit and link words come from the true-name tables, so they are left out while a kind
        // with a random appearance is unidentified and shown under its other name.
        const bool hidden_appearance = irandomname(static_cast<std::size_t>(id)) == 1 &&
            item->identify_state == IdentifyState::unidentified;
        if (!hidden_appearance)
        {
            unit = entry(ioriginalnameref2, id);
            const auto& true_name = entry(ioriginalnameref, id);
            // True names containing these words follow the unit directly, without "of".
            link = true_name.find("with") != std::string::npos ||
                    true_name.find("for testing") != std::string::npos
                ? ""
                : "of";
            // Fallback units for kinds whose table entry is empty. The pair test comes second and
            // wins if both apply.
            if (item->identify_state != IdentifyState::unidentified &&
                unit.empty())
            {
                if (item->weight < 0)
                    unit = "cargo";
                if (category == 18000 || category == 22000)
                    unit = "pair";
            }
            // A cooked dish is counted in dishes even when the kind has a unit of its own.
            if (category == 57000 && item->param1 != 0 && item->param2 != 0)
            {
                unit = "dish";
            }
        }
        if (!unit.empty())
        {
            if (!link.empty())
                link += " ";
            if (number < 2)
            {
                s_ += unit + " " + link;
            }
            else
            {
                // The plural falls on the unit, not on the base name. For three blessed items with
                // the unit "pair", `s_` is "blessed " and becomes "3 blessed pairs of ".
                const std::string words = unit == "variety" ? "variety "
                    : unit == "dish"                        ? "dishes "
                                                            : unit + "s ";
                s_ = num(number) + " " + s_ + words + link;
            }
        }
        else if (number > 1)
        {
            s_ = num(number) + " " + s_;
        }
    }

    if (item->material == 35 && item->param3 < 0)
    {
        s_ += ja ? "腐った" : "rotten ";
    }

    if (!ja)
    {
        // Must be set before the base-name step below, as the English per-kind words, which
        // include the dish name, are appended only after it.
        if (category == 57000 && item->param1 != 0 && item->param2 != 0)
        {
            skip_ = 1;
        }
        // Words exist below 12. A larger value is reset on the item itself, so naming changes the
        // item here.
        if (category == 60000 && item->subname != 0)
        {
            if (item->subname < 12)
                s_ += i18n::s.get_enum("core.ui.furniture", item->subname) + " ";
            else
                item->subname = 0;
        }
        if (id == 687 && item->param2 == 0)
        {
            s_ += "undecoded ";
        }
        if (id == 783 && item->subname == 0)
        {
            s_ += "custom ";
        }
    }

    if (id == 630)
    {
        s_ += material_text(item->material, "name") + (ja ? "製の" : " ");
    }

    // Has to run before `skip_` is tested, since it sets the flag for a cooked dish.
    if (ja)
    {
        itemname_additional_info(item);
    }

    if (category == 60000 && item->material != 0)
    {
        s_ += material_text(item->material, "name") + (ja ? "細工の" : "work ");
    }

    if (id == 729)
    {
        s_ += i18n::s.get_enum("core.item.gift_rank", item->param4) +
            i18n::space_if_needed();
    }

    if (skip_ != 1)
    {
        append_prefix_and_base_name(item, id, category);
    }

    if (!ja)
    {
        if (with_article)
        {
            // Identified gear of miracle quality or better takes "the" whatever the number; other
            // items take "a" or "an" only when there is exactly one.
            if (identified && category <= 50000 &&
                item->quality >= Quality::miracle)
            {
                s_ = "the " + s_;
            }
            else if (number == 1)
            {
                // The article follows the first letter of the whole text, curse word included, so
                // a cursed axe is "a cursed axe". Only lower-case vowels count.
                const char first = s_.empty() ? '\0' : s_.front();
                const bool vowel = first == 'a' || first == 'o' ||
                    first == 'i' || first == 'u' || first == 'e';
                s_ = (vowel ? "an " : "a ") + s_;
            }
        }
        // A unit word was already made plural above, so the name is inflected only without one.
        // This comes before the per-kind words so that the ending lands on the name and not on the
        // text after it.
        if (unit.empty() && number > 1 && id != fish_kind)
        {
            append_plural(s_);
        }
        itemname_additional_info(item);
    }

    if (identified)
    {
        append_identified_details(item);
    }

    if (!ja && (id == 283 || id == 284))
    {
        s_ += note("", "(Lost property)");
    }

    append_tail_facts(item, id, category);

    if (strlen_u(s_) > 66)
    {
        s_ = zentohan(s_);
    }
    // Without this reset the names after a dish would lose their base name.
    skip_ = 0;
    return s_;
}



void itemname_additional_info(const ItemRef& item)
{
    // Japanese phrases are written to stand before the base name, mostly ending in "の"; English
    // ones follow it and mostly begin with a space.
    const bool ja = jp != 0;
    const int id = static_cast<int>(item->id);
    const int category = the_item_db.ensure(id).category;

    if (id == 578)
    {
        s_ += i18n::s.get_enum("core.item.kitty_bank_rank", item->param2);
    }
    if (id == 617)
    {
        const auto rank = i18n::s.get_enum("core.item.bait_rank", item->param1);
        s_ += ja ? rank : " <" + rank + ">";
    }
    if (id == 687)
    {
        if (ja && item->param2 != 0)
        {
            s_ += "解読済みの";
        }
        if (item->identify_state == IdentifyState::completely)
        {
            const auto title =
                i18n::s.get_enum("core.item.ancient_book_title", item->param1);
            s_ += ja ? "《" + title + "》という題名の" : " titled <" + title + ">";
        }
    }
    if (id == 783)
    {
        // A used-up item says only that, even if it has a recipe. For a custom one, English adds
        // its word in itemname.
        if (item->param1 == 0)
        {
            s_ += ja ? "もう使えない" : " which cannot be used anymore";
        }
        else if (item->subname == 0)
        {
            if (ja)
                s_ += "カスタム";
        }
        else
        {
            const auto recipe = blending_get_recipe_name(item->subname);
            s_ += ja ? "《" + recipe + "》の" : " of <" + recipe + ">";
        }
    }

    if (category == 60002)
    {
        if (item->param1 != 0)
        {
            const auto god = god_text(item->param1);
            s_ += ja ? god + "の" : " <" + god + ">";
        }
    }
    else if (category == 55000)
    {
        if (id == 24)
        {
            const auto& title = entry(booktitle, item->param1);
            s_ += ja ? "《" + title + "》という題名の" : " titled <" + title + ">";
        }
        else if (id == 668)
        {
            s_ += ja ? "第" + num(item->param2) + "巻目の"
                     : " of Rachel No." + num(item->param2);
        }
        else if (id == 563)
        {
            const auto ability = the_ability_db.get_text(item->param1, "name");
            s_ += ja ? "《" + ability + "》という題名の"
                     : " titled <Art of " + ability + ">";
        }
    }
    else if (category == 57000)
    {
        // Both parameters are non-zero for a cooked dish. foodname receives `param1` divided by
        // 1000, so 7000 passes 7, along with the origin name.
        if (item->param1 != 0 && item->param2 != 0)
        {
            skip_ = 1;
            const auto origin =
                id == fish_kind ? fish_name(item->subname) : entry(ioriginalnameref, id);
            s_ += foodname(item->param1 / 1000, origin, item->param2, item->subname);
            // `subname` has gone into the dish name, so leaving here keeps the code below from
            // adding the origin a second time.
            return;
        }
        // In this state `subname` is an index into the weight words, not a character id, which is
        // why the owner step below leaves such items out.
        if (item->own_state == 4)
        {
            const auto weight = i18n::s.get_enum("core.ui.weight", item->subname);
            s_ += ja ? weight + "育った" : " grown " + weight;
        }
    }

    if (item->subname != 0)
    {
        // Guards the lookups by `subname`: an id outside the limit writes a visible marker, and
        // the caller then returns without adding further words. For a character origin the limit
        // is 800, so 812 gives "/bugged/".
        const auto bugged = [&](int limit) {
            if (item->subname >= limit || item->subname < 0)
            {
                s_ += "/bugged/";
                return true;
            }
            return false;
        };
        if (id == fish_kind || id == 619)
        {
            if (bugged(100))
                return;
            s_ += fish_name(item->subname);
        }
        else
        {
            // Vomit (704) is food, named by who made it here once: named
            // again after this it read "vomit of hare of hare".
            const bool names_its_origin = category == 57000 || category == 62000 || id == 574 ||
                id == 575 || id == 503 || id == 504;
            if (names_its_origin)
            {
                if (bugged(800))
                    return;
                if (item->own_state != 4)
                {
                    const auto owner = chara_name(item->subname);
                    s_ += ja ? owner + "の" : " of " + owner;
                }
            }
            // The Japanese counterpart of the furniture word in itemname, with the same limit and
            // the same reset on the item.
            if (ja && category == 60000)
            {
                if (item->subname < 12)
                    s_ += i18n::s.get_enum("core.ui.furniture", item->subname);
                else
                    item->subname = 0;
            }
            if (id == 344)
            {
                const auto home = i18n::s.get_enum("core.ui.home", item->param1);
                s_ += ja ? home + "の" : " of " + home;
            }
            if (id == 615)
            {
                s_ += ja ? num(item->subname) + "goldの"
                         : " <" + num(item->subname) + " gp>";
            }
        }
    }

    if (id == 672)
    {
        struct Faith
        {
            int param1;
            const char* ja;
            const char* en;
        };
        static constexpr Faith faiths[] = {
            {169, "善人の", " of saint"},
            {162, "悪人の", " of wicked"},
            {163, "ロヴォデズの", " of Rovodez"},
            {164, "ディドリの", " of Didori"},
            {165, "ダジロフの", " of Dazirov"},
            {166, "ゼヴァダの", " of Zevada"},
        };
        // A `param1` that is not in the table adds nothing.
        for (const auto& faith : faiths)
        {
            if (faith.param1 == item->param1)
            {
                s_ += ja ? faith.ja : faith.en;
            }
        }
    }
}



void remain_make(const ItemRef& item, const Character& chara)
{
    // itemname_additional_info reads this id back to name the character the remains came from.
    item->subname = chara.legacy_id;
    item->color = chara.image / 1000;
    if (static_cast<int>(item->id) == 204)
    {
        // Integer arithmetic: a character weight of 1000 gives (250000 + 25000) / 100 + 500 =
        // 3250, and a value of 650. Level and rarity play no part for this kind.
        const int w = (chara.weight * 250 + 25000) / 100 + 500;
        item->weight = w;
        item->value = w / 5;
        return;
    }
    // Here a character weight of 1000 gives 30000 / 500 = 60, and level 10 gives a value of 1000.
    item->weight = (chara.weight * 20 + 10000) / 500;
    item->value = chara.level * 40 + 600;
    const auto* kind = the_character_db[chara.legacy_id];
    // Only characters with an original relationship below -1 and a rarity number under 20000 raise
    // the value; a kind missing from the database keeps the plain one.
    if (kind && kind->rarity < 20000 && chara.original_relationship < -1)
    {
        // The lower the number, the higher the factor: 0 gives 4, 12000 gives 4 - 2 = 2, and 15000
        // upwards gives 1.
        item->value *= std::clamp(4 - kind->rarity / 5000, 1, 5);
    }
}

snail::Color cs_list_get_item_color(const Item& item)
{
    // The no-drop mark is tested first and hides the curse colour.
    if (item.has_flag(ItemFlag::is_marked_as_no_drop))
        return {120, 80, 0, 255};
    // Until the item is completely identified the row stays black, so the colour does not reveal
    // its curse state.
    if (item.identify_state == IdentifyState::completely)
    {
        switch (item.curse_state)
        {
        case CurseState::doomed: return {100, 10, 100, 255};
        case CurseState::cursed: return {150, 10, 10, 255};
        case CurseState::none: return {10, 40, 120, 255};
        case CurseState::blessed: return {10, 110, 30, 255};
        default: break;
        }
    }
    return {0, 0, 0, 255};
}

} // namespace quarn
