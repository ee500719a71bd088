#pragma once

// Kinds of characters: monsters, town people, uniques, the player's kind.

#include <bitset>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "database/base_database.hpp"
#include "app/enums.hpp"

namespace quarn
{

struct CharacterData
{
    /// Bits of the character flags a definition can set (every CharaFlag
    /// value is below this).
    static constexpr std::size_t flag_bits = 1600;

    data::InstanceId id;
    int legacy_id = 0;
    /// Ordinary AI actions; never empty in a converted record.
    std::vector<int> normal_actions;
    std::vector<int> special_actions;
    int ai_act_sub_freq = 0;
    int ai_calm = 0;
    int ai_dist = 0;
    int ai_heal = 0;
    int ai_move = 0;
    int can_talk = 0;
    /// "core.class" id; empty for none.
    data::InstanceId class_id;
    ColorIndex color = ColorIndex::none;
    int creaturepack = 0;
    int cspecialeq = 0;
    int damage_reaction_info = 0;
    int item_type = 0;
    int element_of_unarmed_attack = 0;
    int eqammo_0 = 0;
    int eqammo_1 = 0;
    int eqmultiweapon = 0;
    int eqrange_0 = 0;
    int eqrange_1 = 0;
    int eqring1 = 0;
    int eqtwohand = 0;
    int eqweapon1 = 0;
    int female_image = 0;
    /// The tags as "/a/b/", searched by substring.
    std::string filter;
    int fixlv = 0;
    bool has_random_name = false;
    int image = 0;
    int level = 0;
    int male_image = 0;
    /// A Relationship value.
    int original_relationship = 0;
    std::string portrait_male;
    std::string portrait_female;
    /// "core.race" id; empty for none.
    data::InstanceId race_id;
    /// A Gender value; -1 leaves the sex to chance.
    int sex = 0;
    /// "core.ability" id to the level given to new characters.
    std::unordered_map<data::InstanceId, int> resistances;
    int fltselect = 0;
    int category = 0;
    int rarity = 0;
    int coefficient = 0;
    /// Exported Lua function called with the eater of this kind's corpse.
    std::optional<std::string> corpse_eating_callback;
    std::optional<std::string> dialog_id;
    /// One bit per CharaFlag value.
    std::bitset<flag_bits> flags;
};

class CharacterDB;

template <>
struct data::DatabaseTraits<CharacterDB>
{
    using DataType = CharacterData;
    static constexpr const char* type_id = "core.chara";
};

class CharacterDB : public data::BaseDatabaseWithLegacyIdTable<CharacterDB>
{
public:
    static CharacterData convert(const lua::ConfigTable& data, const std::string& id);
};

extern CharacterDB the_character_db;

} // namespace quarn
