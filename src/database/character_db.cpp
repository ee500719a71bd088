/*
 * Converts character definitions into records, field by field, with a default for nearly
 * everything a definition leaves out. Most fields are plain numbers taken over unchanged;
 * portraits, actions, flags and tags are reshaped for the code that uses them. An exception thrown
 * on the way leaves the character without a record.
 */
#include "database/character_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<CharacterDB>;
template class data::BaseDatabaseWithLegacyIdTable<CharacterDB>;

CharacterData CharacterDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    using namespace lua;

    CharacterData r;
    r.id = data::InstanceId{id};
    // The defaults given here decide, not those in the struct: a character without a legacy id
    // ends up with -1, although the member starts at 0.
    r.legacy_id = data.optional_or<int>("legacy_id", -1);
    r.ai_act_sub_freq = data.optional_or<int>("ai_act_sub_freq", 0);
    r.ai_calm = data.optional_or<int>("ai_calm", 0);
    r.ai_dist = data.optional_or<int>("ai_dist", 0);
    r.ai_heal = data.optional_or<int>("ai_heal", 0);
    r.ai_move = data.optional_or<int>("ai_move", 0);
    r.can_talk = data.optional_or<int>("can_talk", 0);
    r.color = data.enum_or("color", LuaEnums::ColorIndexTable, ColorIndex::none);
    r.creaturepack = data.optional_or<int>("creaturepack", 0);
    r.cspecialeq = data.optional_or<int>("cspecialeq", 0);
    r.damage_reaction_info = data.optional_or<int>("damage_reaction_info", 0);
    r.item_type = data.optional_or<int>("item_type", 0);
    r.element_of_unarmed_attack = data.optional_or<int>("element_of_unarmed_attack", 0);
    r.eqammo_0 = data.optional_or<int>("eqammo_0", 0);
    r.eqammo_1 = data.optional_or<int>("eqammo_1", 0);
    r.eqmultiweapon = data.optional_or<int>("eqmultiweapon", 0);
    r.eqrange_0 = data.optional_or<int>("eqrange_0", 0);
    r.eqrange_1 = data.optional_or<int>("eqrange_1", 0);
    r.eqring1 = data.optional_or<int>("eqring1", 0);
    r.eqtwohand = data.optional_or<int>("eqtwohand", 0);
    r.eqweapon1 = data.optional_or<int>("eqweapon1", 0);
    r.female_image = data.optional_or<int>("female_image", 0);
    r.fixlv = data.optional_or<int>("fixlv", 0);
    r.has_random_name = data.optional_or<bool>("has_random_name", false);
    r.image = data.optional_or<int>("image", 0);
    r.level = data.optional_or<int>("level", 0);
    r.male_image = data.optional_or<int>("male_image", 0);
    r.original_relationship =
        data.enum_or("original_relationship", LuaEnums::RelationshipTable, 0);

    // A text names one portrait for both sexes; a table names each.
    if (auto portrait = data.optional<std::string>("portrait"))
    {
        r.portrait_male = *portrait;
        r.portrait_female = *portrait;
    }
    else
    {
        // Each sex is looked up on its own, so a table with only "male" leaves the female portrait
        // an empty string.
        const auto portraits = data.unordered_map<std::string, std::string>("portrait");
        if (const auto it = portraits.find("male"); it != portraits.end())
        {
            r.portrait_male = it->second;
        }
        if (const auto it = portraits.find("female"); it != portraits.end())
        {
            r.portrait_female = it->second;
        }
    }

    // Without a race the id is made from empty text, which readers have to treat as none; the
    // class below works the same way.
    r.race_id = data::InstanceId{data.optional_or<std::string>("race", "")};
    r.class_id = data::InstanceId{data.optional_or<std::string>("class_", "")};
    r.sex = data.enum_or("sex", LuaEnums::GenderTable, -1);
    r.fltselect = data.optional_or<int>("fltselect", 0);
    r.category = data.optional_or<int>("category", 0);
    // A definition that is silent on these two gets 10000 and 400, while a default-constructed
    // record would hold 0 for both.
    r.rarity = data.optional_or<int>("rarity", 10000);
    r.coefficient = data.optional_or<int>("coefficient", 400);
    r.corpse_eating_callback = data.optional<std::string>("corpse_eating_callback");
    r.dialog_id = data.optional<std::string>("dialog_id");

    r.normal_actions = data.vector<int>("normal_actions");
    // Code that picks an ordinary action can rely on at least one element, so a missing or empty
    // list becomes the single entry -1. The special actions get no such filler and may be empty.
    if (r.normal_actions.empty())
    {
        r.normal_actions.push_back(-1);
    }
    r.special_actions = data.vector<int>("special_actions");
    r.resistances = data::convert_id_number_table(data, "resistances");

    // Without a flags table all bits stay clear.
    if (data.optional<Table>("flags"))
    {
        for (const auto& name : data.vector<std::string>("flags"))
        {
            const int bit = LuaEnums::CharaFlagTable.ensure_from_string(name);
            // The flag's value is the bit's position, so a flag of value 5 sets bit 5.
            // std::bitset::set throws std::out_of_range for a position of 1600 or more, and a
            // negative value becomes a huge one through the cast; either fails this definition
            // instead of writing outside the set.
            r.flags.set(static_cast<std::size_t>(bit));
        }
    }

    // Tags a and b become "/a/b/". With a slash on both sides, a search for "/a/" cannot hit the
    // middle of a longer tag.
    r.filter = data::convert_tags(data, "tags");
    return r;
}

} // namespace quarn
