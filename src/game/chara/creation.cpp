/*
 * Builds a character in a slot of `cdata` from a given kind or from one drawn by weight under the
 * global generation filter. `chara_create` drives the work: it empties the slot, settles the kind,
 * copies the kind's values, then rolls body, equipment and pools, and at last places the result on
 * the map. Callers steer it through globals such as `objlv`, `fixlv`, `fltselect`, `initlv` and
 * `voidlv`, which must be set beforehand; the last two are reset once used.
 * `initialize_pc_character` works on the player's existing record and adds starting items and
 * skill points.
 */
#include <algorithm>
#include <cstdlib>

#include "text/random_title.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/equipment.hpp"
#include "game/item/item_create.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/kind_filter.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// A colour index for a new character from its kind's colour: 23 a random
// index 0-20, other values the index mod 21.
int generate_color(int color, int)
{
    return color == 23 ? rnd(21) : color % 21;
}

} // namespace

namespace
{

// Kinds the creation treats apart.
constexpr CharaId kind_with_rolled_image = 205;
constexpr CharaId shade_trigger = 323;
constexpr CharaId kind_with_own_values = 343;
constexpr int shade_image = 280;
constexpr int void_map = 42;
constexpr int creation_count_row = 1;

// Clears the generation filter and sets its level and quality.
void flt(int level, int quality)
{
    // Every narrowing field is cleared here, so a caller that wants a type, race or selection must
    // set it after this call, not before.
    filtermax = 0;
    fltselect = 0;
    flttypemajor = 0;
    flttypeminor = 0;
    fltnrace(0) = "";
    objlv = level;
    fixlv = quality;
}

int& creations_of(CharaId id)
{
    // Negative ids are clamped to 0 and share its counter. The reference lets callers both test
    // and change the count.
    return npcmemory(creation_count_row, static_cast<std::size_t>(std::max(id, 0)));
}

bool passes_filter(const CharacterData& kind)
{
    // The level is an upper bound, but `fltselect` must match exactly: an ordinary draw with 0
    // never yields a kind marked 1 or 2.
    if (kind.level > objlv || kind.fltselect != fltselect)
    {
        return false;
    }
    // Kinds of selection 2 are drawn only while their creation counter is 0, which keeps them from
    // appearing twice through the random draw.
    if (fltselect == 2 && creations_of(kind.legacy_id) != 0)
    {
        return false;
    }
    if (flttypemajor != 0 && flttypemajor != kind.category)
    {
        return false;
    }
    if (!fltnrace(0).empty() && fltnrace(0) != kind.race_id.get())
    {
        return false;
    }
    return has_every_filter_tag(kind.filter);
}


void set_special_equipment(const CharacterData& kind)
{
    eqammo(0) = kind.eqammo_0;
    eqammo(1) = kind.eqammo_1;
    eqmultiweapon = kind.eqmultiweapon;
    eqrange(0) = kind.eqrange_0;
    eqrange(1) = kind.eqrange_1;
    eqring1(0) = kind.eqring1;
    eqtwohand = kind.eqtwohand;
    eqweapon1(0) = kind.eqweapon1;
    // Raising `fixlv` here takes effect because `chara_create` copies it into the character's
    // quality only after the kind's values are set.
    if (kind.fixlv == 6)
    {
        fixlv = 6;
    }
    cspecialeq = kind.cspecialeq;
}

} // namespace



CharaId _get_random_npc_id()
{
    struct Candidate
    {
        CharaId id;
        int sum;
    };
    std::vector<Candidate> candidates;
    int sum = 0;
    for (const auto* kind : kinds_by_legacy_id(the_character_db))
    {
        if (!passes_filter(*kind))
        {
            continue;
        }
        // The weight falls with the distance from `objlv`. With rarity 100000, coefficient 400 and
        // a kind three levels off, the divisor is 3 * 400 + 500 = 1700, so the weight is 58 + 1 =
        // 59. The added 1 keeps a rare or distant kind possible.
        sum += kind->rarity /
                (std::abs(kind->level - objlv) * kind->coefficient + 500) +
            1;
        candidates.push_back({kind->legacy_id, sum});
    }
    // Each match adds at least 1 for a rarity of 0 or more, so a zero sum means that nothing
    // passed; the caller then retries with a wider filter.
    if (sum == 0)
    {
        return 0;
    }
    const int r = sum >= 2 ? rnd(sum) : 0;
    for (const auto& candidate : candidates)
    {
        // The stored sums are cumulative. With weights 59 and 1 they are 59 and 60: a roll of 0 to
        // 58 takes the first kind, 59 the second.
        if (candidate.sum > r)
        {
            return candidate.id;
        }
    }
    return 0;
}



void chara_db_set_stats(Character& c, CharaId id)
{
    const auto* kind = the_character_db[id];
    if (!kind)
    {
        return;
    }
    c.legacy_id = id;
    c.level = initlv != 0 ? initlv : kind->level;
    if (voidlv != 0)
    {
        // The void level replaces both the kind's level and `initlv`. A kind of level 20 at
        // `voidlv` 50 gets (40 + 100) * 50 / 100 = 70.
        c.level = (kind->level * 2 + 100) * voidlv / 100;
    }
    c.ai_calm = kind->ai_calm;
    c.ai_heal = kind->ai_heal;
    c.ai_move = kind->ai_move;
    c.ai_dist = kind->ai_dist;
    c.ai_act_sub_freq = kind->ai_act_sub_freq;
    c.normal_actions = kind->normal_actions;
    c.special_actions = kind->special_actions;
    c.can_talk = kind->can_talk;
    creaturepack = kind->creaturepack;
    c.basename = i18n::s.get_data_text("core.chara", kind->id, "name");
    // A kind whose name is a person's own ("Ruvidu the Caretaker") is
    // named without "the".
    if (kind->flags[static_cast<std::size_t>(CharaFlag::has_own_name)])
    {
        c.set_flag(CharaFlag::has_own_name);
    }
    if (kind->has_random_name)
    {
        c.basename = i18n::s.get("core.chara.job.own_name", c.basename, random_name());
        c.set_flag(CharaFlag::has_own_name);
    }
    c.relationship = c.original_relationship = kind->original_relationship;
    if (!kind->race_id.empty())
    {
        race_init_chara(c, kind->race_id);
    }
    if (!kind->class_id.empty())
    {
        class_init_chara(c, kind->class_id);
    }
    c.element_of_unarmed_attack = kind->element_of_unarmed_attack;
    // Resistances are written after the race and class set-up, so the kind's own values have the
    // last word.
    for (const auto& [ability_id, value] : kind->resistances)
    {
        const auto* ability = the_ability_db[ability_id];
        if (!ability)
        {
            log::warn("lua.data") << "Undefined resistance ID: " << ability_id
                                  << " (character " << kind->id << ")";
            continue;
        }
        c.skills[ability->legacy_id].level = value;
    }
    // A sex of -1 leaves the one already in the record. This must be settled before the image and
    // portrait are chosen below.
    if (kind->sex != -1)
    {
        c.sex = kind->sex;
    }
    if (kind->image != 0)
    {
        c.image = kind->image;
    }
    if (c.sex == 1)
    {
        if (kind->female_image != 0)
            c.image = kind->female_image;
        c.portrait = kind->portrait_female;
    }
    else if (c.sex == 0)
    {
        if (kind->male_image != 0)
            c.image = kind->male_image;
        c.portrait = kind->portrait_male;
    }
    else
    {
        c.portrait = kind->portrait_female;
    }
    // The colour is packed into the thousands: image 280 with colour 5 becomes 5280. It must be
    // added after the last choice of image, or the choice would wipe it out.
    c.image += generate_color(static_cast<int>(kind->color), id) * 1000;
    set_special_equipment(*kind);
    c.damage_reaction_info = kind->damage_reaction_info;
}



void chara_add_quality_parens(Character& c)
{
    if (fixlv == static_cast<int>(Quality::godly))
    {
        c.basename = i18n::s.get("core.chara.quality.godly", c.basename);
        // The stronger quality also lifts the level: 30 becomes 50 here, and in the branch below
        // 40 becomes 50.
        c.level = c.level * 10 / 6;
    }
    else if (fixlv == static_cast<int>(Quality::miracle))
    {
        c.basename = i18n::s.get("core.chara.quality.miracle", c.basename);
        c.level = c.level * 10 / 8;
    }
}



void initialize_character(Character& c)
{
    if (mode != 1)
    {
        chara_add_quality_parens(c);
    }
    c.interest = 100;
    c.impression = 50;
    c.vision_distance = 14;
    if (c.legacy_id == kind_with_rolled_image)
    {
        // The roll gives an odd number from 1 to 65, and adding the sex moves sex 1 to the even
        // number after it. It replaces the whole image, colour included.
        c.image = rnd(33) * 2 + 1 + c.sex;
    }
    c.nutrition = c.is_player() ? 9000 : 5000 + rnd(4000);
    // Heights below 5 stay as they are. A height of 170 gives k = 35, so each draw is 0 to 34 and
    // the result lies between 136 and 204, most often near the middle.
    if (const int h = c.height; h / 5 > 0)
    {
        const int k = std::min(h / 5 + 1, 32768);
        // Two draws in a fixed order: the first adds, the second takes.
        const int taller = rnd(k);
        const int shorter = rnd(k);
        c.height = h + taller - shorter;
    }
    // Uses the height just rolled: at 170 the weight comes out between 52 and 66.
    c.weight = c.height * c.height * (rnd(6) + 18) / 10000;
    update_required_experience(c);
    chara_init_common_skills(c);
    if (c.portrait == "__random__")
    {
        c.portrait = std::string{"core."} + (c.sex != 0 ? "woman" : "man") +
            std::to_string(rnd(32) + 1);
    }
    c.temperament = rnd(4);
    c.talk_type = rnd(7);
    // Equipment comes before the refresh, so the refresh already sees what is worn; the pools are
    // filled to their maximum only after that.
    supply_initial_equipments(c);
    chara_refresh(c);
    modify_crowd_density(c.index, 1);
    c.hp = c.max_hp;
    c.mp = c.max_mp;
    c.sp = c.max_sp;
    if (c.is_player())
    {
        game_data.initial_cart_limit = 80000;
        game_data.current_cart_limit = 80000;
    }
    if (c.flag(CharaFlag::has_lay_hand))
    {
        c.set_flag(CharaFlag::is_lay_hand_available);
    }
    c.set_state(Character::State::alive);
    cm = 0;
}



Character* chara_create(int slot, int chara_id, int x, int y)
{
    // A kind that no loaded mod defines is not made.
    if (chara_id > 0 && !the_character_db[chara_id])
    {
        log::warn("chara") << "No character kind of legacy id " << chara_id
                           << "; nobody is made";
        return nullptr;
    }
    // Only the init position turns into -1; `x` itself stays -3, so the early return for -1
    // further down is not taken and the character is still placed.
    if (x == -3)
    {
        cxinit = -1;
        cyinit = -1;
    }
    else
    {
        cxinit = x;
        cyinit = y;
    }
    if (slot == -1)
    {
        slot = chara_get_free_slot();
        if (slot == -1)
        {
            // The level overrides count for one creation only, so they are dropped here too and
            // cannot reach the next one.
            initlv = 0;
            voidlv = 0;
            return nullptr;
        }
    }
    auto& c = cdata.at(slot);
    chara_delete(c);

    CharaId id = chara_id;
    if (id == 0 || id == -1)
    {
        // Only a wholly open request may turn into a draw from selection 2: one time in ten at
        // quality 4, one in twenty at quality 3.
        if (filtermax == 0 && fltselect == 0 && fltnrace(0).empty())
        {
            if (fixlv == 4 && rnd(10) == 0)
                fltselect = 2;
            else if (fixlv == 3 && rnd(20) == 0)
                fltselect = 2;
        }
        id = _get_random_npc_id();
        if (id == 0)
        {
            // Nothing matched, so the second try drops type, race and selection and raises the
            // level limit by 10. Quality falls back to 4 if the request was for selection 2 or
            // quality 6.
            if (fltselect == 2 || fixlv == 6)
            {
                fixlv = 4;
            }
            flt(objlv + 10, fixlv);
            id = _get_random_npc_id();
        }
    }

    cm = slot + 1;
    cmshade = 0;
    creations_of(id) += 1;
    // Four times in five this kind gives way to a shade: a random kind drawn at double the level
    // limit, with quality at most 3, whose name and image are hidden below.
    if (id == shade_trigger && rnd(5) != 0)
    {
        objlv *= 2;
        fixlv = std::min(fixlv, 3);
        cmshade = 1;
        flt(objlv, fixlv);
        id = _get_random_npc_id();
    }
    if (game_data.current_map == void_map && novoidlv == 0)
    {
        // Rounded down to steps of 50: dungeon level 137 gives 100. Below 50 the result is 0,
        // which leaves levels unscaled.
        voidlv = (game_data.current_dungeon_level / 50) * 50;
    }
    novoidlv = 0;
    if (id != kind_with_own_values)
    {
        chara_db_set_stats(c, id);
    }
    if (cmshade != 0)
    {
        c.basename = i18n::s.get("core.chara.job.shade");
        c.image = shade_image;
    }
    c.quality = static_cast<Quality>(fixlv);
    c.index = slot;
    initialize_character(c);
    rtval(0) = slot;
    initlv = 0;
    voidlv = 0;

    // The scratch slot is only a workplace: its character is marked empty, taken off the creation
    // count and never placed.
    if (slot == CData::scratch_slot)
    {
        c.load_state(Character::State::empty);
        creations_of(c.legacy_id) -= 1;
        return &c;
    }
    // Null does not mean failure here: the character is complete but not placed, and `rtval(0)`
    // holds its slot.
    if (x == -1 || slot == 0)
    {
        return nullptr;
    }
    return chara_place(c) ? &c : nullptr;
}



void chara_delete(Character& c)
{
    if (c.state() != Character::State::empty)
    {
        c.set_state(Character::State::empty);
    }
    // The items are gathered first, so that removing them does not disturb a loop over the same
    // inventory.
    std::vector<ItemRef> owned;
    for (const auto& item : g_inv.for_chara(c))
    {
        owned.push_back(item);
    }
    for (auto& item : owned)
    {
        item->remove();
    }
    c.clear();
}



void initialize_pc_character()
{
    auto& pc = cdata.player();
    pc.quality = Quality::good;
    pc.relationship = pc.original_relationship = 10;
    pc.set_flag(CharaFlag::has_own_sprite);
    auto give = [](int item_id, int number) {
        // Clears type, level and quality before each gift, so that no earlier filter carries over
        // into it.
        flt(0, 0);
        create_player_item(item_id, number);
    };
    give(333, 8);
    give(233, 4);
    give(31, 2);
    if (pc.skills.level(150) == 0)
    {
        give(68, 3);
    }
    const auto class_is = [&](const char* id) {
        return pc.class_ == data::InstanceId{id};
    };
    if (class_is("core.pianist"))
    {
        give(88, 1);
    }
    if (class_is("core.farmer"))
    {
        give(256, 1);
    }
    if (class_is("core.wizard") || class_is("core.warmage"))
    {
        give(116, 1);
        give(257, 3);
    }
    if (class_is("core.priest"))
    {
        give(249, 3);
        give(378, 1);
    }
    gain_race_feat();
    pc.skill_bonus = pc.total_skill_bonus = trait(154) + 5;
    // Runs after the last gift, so the whole starting inventory is identified.
    for (const auto& item : g_inv.pc())
    {
        item->identify_state = IdentifyState::completely;
    }
    chara_refresh(pc);
}

} // namespace quarn
