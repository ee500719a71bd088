// The decisions of gene engineering: the skills and the body part that a
// donor passes on.

#include "game/chara/gene_engineering.hpp"

#include <array>
#include <vector>

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Picks what a donor hands on by drawing from its skills or equipment slots and comparing with the
// target. Both public functions reject splitting donors, seed the random engine from the donor,
// draw, and restore the engine before returning. Results travel through the shared rtval, so a
// caller must read them before the next call overwrites them.
constexpr int gene_body_part_types = 16;

void gene_reseed(const Character& donor)
{
    randomize(static_cast<std::int64_t>(donor.legacy_id));
}

bool gene_donor_splits(const Character& donor)
{
    return donor.flag(CharaFlag::splits) || donor.flag(CharaFlag::splits2);
}

int gene_count_type(const Character& chara, int type)
{
    int n = 0;
    for (const auto& slot : chara.equipment_slots)
        if (slot.type == type)
            ++n;
    return n;
}

} // namespace



int gain_skills_by_geen_engineering(const Character& target, const Character& donor)
{
    // This exit leaves rtval untouched, so old values remain there when 0 is returned.
    if (gene_donor_splits(donor))
        return 0;
    gene_reseed(donor);
    std::vector<int> candidates;
    for (int draw = 0; draw < 100; ++draw)
    {
        const int id = 150 + rnd(40);
        // The same id may be drawn repeatedly, so the count returned is of hits, not of different
        // skills.
        if (target.skills.level(id) == 0 && donor.skills.level(id) > 0)
            candidates.push_back(id);
    }
    const int found = static_cast<int>(candidates.size());
    rtval(0) = found > 0 ? candidates.front() : -1;
    rtval(1) = -1;
    // One time in three a second skill is sought. Hits 152, 152, 160 give 152 and 160; if all hits
    // are equal, rtval(1) stays -1.
    if (found > 1 && rnd(3) == 0)
    {
        for (int id : candidates)
        {
            if (id != rtval(0))
            {
                rtval(1) = id;
                break;
            }
        }
    }
    randomize();
    return found;
}

int transplant_body_parts(const Character& target, const Character& donor)
{
    s(1) = chara_db_get_filter(donor.legacy_id);
    if (s(1).find("/man/") != std::string::npos)
        return -1;
    if (gene_donor_splits(donor))
        return -1;
    rtval(1) = -1;
    for (std::size_t i = 0; i < target.equipment_slots.size(); ++i)
        if (target.equipment_slots[i].type == 0)
            rtval(1) = 100 + static_cast<int>(i);
    if (rtval(1) == -1)
        return -1;
    std::vector<int> candidates;
    // A type the donor has twice is listed twice and is drawn twice as often.
    for (const auto& slot : donor.equipment_slots)
        if (slot.type != 0 && slot.type != 4 && slot.type != 10 && slot.type != 11)
            candidates.push_back(slot.type);
    if (candidates.empty())
        return -1;

    gene_reseed(donor);
    bool second_stage = false;
    for (int draw = 0; draw < 3; ++draw)
    {
        const int type = candidates.size() == 1 ? candidates.front()
                                                : candidates[static_cast<std::size_t>(rnd(static_cast<int>(candidates.size())))];
        // One draw of a type the target already has switches to comparing counts; only three
        // misses in a row hand over the third type.
        if (gene_count_type(target, type) > 0)
        {
            second_stage = true;
            break;
        }
        if (draw == 2)
        {
            randomize();
            rtval(0) = type;
            return rtval(1);
        }
    }
    if (second_stage)
    {
        // One element more than the number of types, so that a type indexes it directly.
        std::array<int, gene_body_part_types + 1> donor_counts{};
        for (const auto& slot : donor.equipment_slots)
            if (slot.type > 0 && slot.type <= gene_body_part_types)
                ++donor_counts[static_cast<std::size_t>(slot.type)];
        for (int draw = 0; draw < 25; ++draw)
        {
            const int type = 1 + rnd(15);
            // The donor must have strictly more slots of the type: two against one passes, none
            // never does.
            if (gene_count_type(target, type) < donor_counts[static_cast<std::size_t>(type)])
            {
                randomize();
                rtval(0) = type;
                return rtval(1);
            }
        }
    }
    randomize();
    return -1;
}

} // namespace quarn
