#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "lua_env/data_id.hpp"
#include "game/chara/skill_data.hpp"
#include "app/eobject.hpp"
#include "game/item/item.hpp"
#include "app/position.hpp"

namespace quarn
{

/// The legacy integer id of a character kind ("core.chara" prototype).
using CharaId = int;



/// Bit numbers of the named character flags. Bits below
/// `Character::first_persistent_flag` are rebuilt by every refresh; the
/// others persist until code changes them.
enum class CharaFlag : int
{
    is_floating = 5,
    is_invisible = 6,
    can_see_invisible = 7,
    is_immune_to_confusion = 8,
    is_immune_to_blindness = 9,
    is_immune_to_fear = 10,
    is_immune_to_sleep = 11,
    is_immune_to_paralyzation = 12,
    is_immune_to_poison = 13,
    can_digest_rotten_food = 14,
    is_protected_from_thieves = 15,
    is_incognito = 16,
    drops_gold = 17,
    explodes = 18,
    is_death_master = 19,
    can_cast_rapid_magic = 20,
    has_lay_hand = 21,
    is_suitable_for_mount = 22,
    splits = 23,
    has_cursed_equipments = 24,
    is_unsuitable_for_mount = 25,
    is_immune_to_elemental_damage = 26,
    splits2 = 27,
    is_metal = 28,
    cures_bleeding_quickly = 29,
    has_power_bash = 30,
    is_immune_to_mine = 31,
    is_quick_tempered = 32,
    is_livestock = 960,
    is_married = 961,
    has_made_gene = 962,
    is_escorted = 963,
    is_temporary = 964,
    is_silent = 965,
    has_been_used_stethoscope = 966,
    has_own_sprite = 967,
    is_leashed = 968,
    is_contracting = 969,
    is_quest_target = 970,
    is_escorted_in_sub_quest = 971,
    will_explode_soon = 972,
    is_sentenced_daeth = 973,
    is_lay_hand_available = 974,
    is_ridden = 975,
    is_lord_of_dungeon = 976,
    has_own_name = 977,
    is_pregnant = 978,
    is_not_attacked_by_enemy = 979,
    is_contracting_with_reaper = 980,
    needs_refreshing_status = 981,
    visited_just_now = 982,
    breaks_into_debris = 983,
    is_best_friend = 984,
    is_hung_on_sand_bag = 985,
    has_anorexia = 986,
    was_passed_item_by_you_just_now = 987,
    cures_mp_frequently = 988,
    has_custom_talk = 989,
    has_learned_words = 990,
    only_christmas = 991,
};



/// One body-part slot of a character.
struct EquipmentSlot
{
    int type = 0; // body part kind 1-11; 0 is no slot
    OptionalItemRef equipment; // empty when nothing is worn
};

/// The continuous activity a character is busy with.
struct Activity
{
    int type = 0; // 0 none
    int turns = 0; // turns left
    OptionalItemRef item; // the item it works on
};

/// One active buff; the first with id 0 ends the list.
struct Buff
{
    int id = 0; // legacy buff id; 0 is a free entry
    int power = 0;
    int turns = 0;

    friend bool operator==(const Buff&, const Buff&) = default;
};



/// The record of one character slot. Members stand in the order in which
/// the save files write them. Game hours are year * 8640 + month * 720 +
/// day * 24 + hour of the game date.
class Character
{
public:
    static constexpr std::size_t equipment_slot_count = 30;
    static constexpr std::size_t buff_count = 16;
    static constexpr std::size_t attribute_count = 10; // attributes 10-19
    static constexpr std::size_t flag_count = 1600;
    static constexpr int first_persistent_flag = 960;

    enum class State : int
    {
        empty = 0,
        alive = 1,
        villager_dead = 2, // a role NPC that could not be placed; kept
        adventurer_in_other_map = 3,
        adventurer_dead = 4, // role 13 that could not be placed; back later
        pet_dead = 6, // set by map initialisation
        pet_moving_by_dialog = 7, // set by dialogue
        pet_in_other_map = 8, // player or ally that could not be placed
        pet_left_on_map = 9, // set on leaving a map
        servant_being_selected = 10, // hiring candidate
    };

    Character();

    int index = -1; // slot number in cdata; -1 outside it
    eobject::Id obj_id; // id of the character's Lua handle

private:
    State _state = State::empty;

public:
    Position position;
    Position next_position; // cell it is about to step to
    int revive_date = 0; // game hour from which it may come back
    int fov_stamp = 0; // the current sight stamp while the player sees it
    int image = 0; // chip + 1000 * colour
    int sex = 0; // 0 male, 1 female
    int relationship = 0; // -3 aggressive .. 0 neutral, 10 friend
    int energy = 0; // action gauge
    int current_speed = 0;
    OptionalItemRef ai_item; // what the AI means to use
    std::string portrait;
    int interest = 0;
    int interest_renew_date = 0;
    int temperament = 0;
    int impression = 0;
    int talk_type = 0;
    int height = 0; // cm
    int weight = 0; // kg
    int birth_year = 0;
    int nutrition = 0;
    int can_talk = 0;
    Quality quality = Quality::none;
    int turns = 0; // turns it has taken
    CharaId legacy_id = 0;
    int vision_distance = 0;
    int enemy_id = 0; // slot of its target
    int gold = 0;
    int platinum = 0;
    int combat_style = 0; // 1 shield, 2 one weapon, 4 two or more
    int melee_attack_type = 0;
    int fame = 0;
    int experience = 0;
    int required_experience = 0;
    int speed_percentage = 0;
    int level = 0;
    int speed_percentage_in_next_turn = 0;
    int skill_bonus = 0;
    int total_skill_bonus = 0;
    int inventory_weight = 0;
    int max_inventory_weight = 0;
    int burden_state = 0; // 0 none to 4 overweight
    int max_level = 0; // highest level ever reached
    int karma = 0;
    int hp = 0;
    int max_hp = 0;
    int sp = 0;
    int max_sp = 0;
    int mp = 0;
    int max_mp = 0;
    int reserved2 = 0;
    std::string god; // god id; "" for none
    int piety = 0;
    int prayer_point = 0;
    int equipment_weight = 0;
    int special_attack_type = 0;
    int pierce_rate = 0;
    int critical_rate = 0;
    int speed_correction = 0; // speed penalty percent
    int original_relationship = 0;
    int pv = 0;
    int dv = 0;
    int hit_bonus = 0;
    int damage_bonus = 0;
    int pv_correction = 0;
    int dv_correction = 0;
    int damage_reaction_info = 0;
    int emotion_icon = 0;
    // The area where an adventurer is, or where the player told an ally to
    // stay (0: none), and its dungeon level.
    int current_map = 0;
    int current_dungeon_level = 0;
    int related_quest = 0;
    int direction = 0;
    int contract_end_date = 0;
    int hire_count = 0;
    int insanity = 0;
    int curse_power = 0;
    int extra_attack = 0;
    int extra_shot = 0;
    int decrease_physical_damage = 0;
    int nullify_damage = 0;
    int counterattack_damage = 0;
    int anorexia_count = 0;
    Activity activity;
    int activity_interrupted = 0;
    int performance_score = 0;
    int performance_reward = 0;
    int role = 0;
    int shop_rank = 0;
    int activity_partner = 0;
    int shop_store_id = 0;
    int shop_restock_date = 0;
    int custom_talk_id = 0;
    Position initial_position; // where it was placed
    int hate = 0;
    int ai_calm = 0;
    int ai_move = 0;
    int ai_dist = 0;
    int ai_act_sub_freq = 0;
    int ai_heal = 0;
    int element_of_unarmed_attack = 0;
    // Status ailments: strength or turns left, 0 none.
    int poisoned = 0;
    int sleep = 0;
    int paralyzed = 0;
    int blinded = 0;
    int confused = 0;
    int fear = 0;
    int dimmed = 0;
    int drunk = 0;
    int bleeding = 0;
    int wet = 0;
    int insane = 0;
    int sick = 0;
    int gravity = 0;
    int choked = 0;
    int furious = 0;
    std::vector<int> growth_buffs = std::vector<int>(attribute_count);
    std::vector<EquipmentSlot> equipment_slots =
        std::vector<EquipmentSlot>(equipment_slot_count);
    std::vector<int> normal_actions;
    std::vector<int> special_actions;
    std::vector<Buff> buffs = std::vector<Buff>(buff_count);
    std::vector<int> attr_adjs = std::vector<int>(attribute_count);
    std::bitset<flag_count> flags;
    int adventurer_mark = 0;
    int move_target_turns = 0;
    Position move_target;
    std::string basename; // name without quality marks
    std::string alias; // title
    data::InstanceId race;
    data::InstanceId class_;
    std::string talk; // custom talk file
    std::string talk_text; // a line it repeats now and then; "" for none
    SkillData skills;

    State state() const noexcept
    {
        return _state;
    }

    /// Stores the state. When an empty slot comes to life the character's
    /// Lua handle is renewed around the change.
    void set_state(State new_state);

    /// Stores the state as it is, without touching the Lua handle (the
    /// readers of saved records).
    void load_state(State new_state) noexcept
    {
        _state = new_state;
    }

    /// A fresh record that keeps its slot number. Item references held
    /// are dropped.
    void clear();

    /// Clears the flags that a refresh rebuilds (bits below 960).
    void clear_flags();

    bool flag(CharaFlag f) const
    {
        return flags[static_cast<std::size_t>(f)];
    }

    void set_flag(CharaFlag f, bool value = true)
    {
        flags[static_cast<std::size_t>(f)] = value;
    }

    /// The data id of the character kind with this `legacy_id`; empty when
    /// no kind has it.
    data::InstanceId new_id() const;

    bool is_player() const noexcept
    {
        return index == 0;
    }
    bool is_ally() const noexcept
    {
        return index >= 1 && index <= 15;
    }
    bool is_player_or_ally() const noexcept
    {
        return index >= 0 && index <= 15;
    }
    bool is_adventurer() const noexcept
    {
        return index >= 16 && index <= 54;
    }
    bool is_global() const noexcept
    {
        return index >= 0 && index <= 56;
    }
    bool is_map_local() const noexcept
    {
        return index >= 57;
    }
};



/// The 245 character slots: 0 the player, 1 to 15 the allies, 16 to 54 the
/// adventurers, 56 the scratch slot; 0 to 56 are saved with the game, 57 to
/// 244 with the map.
class CData
{
public:
    static constexpr int max_chara = 245;
    static constexpr int first_ally = 1;
    static constexpr int last_ally = 15;
    static constexpr int first_adventurer = 16;
    static constexpr int last_adventurer = 54;
    static constexpr int scratch_slot = 56;
    static constexpr int first_map_local = 57;

    CData();

    /// Unchecked: the turn loop walks the slots.
    Character& operator[](int index) noexcept
    {
        return _slots[static_cast<std::size_t>(index)];
    }

    const Character& operator[](int index) const noexcept
    {
        return _slots[static_cast<std::size_t>(index)];
    }

    Character& at(int index)
    {
        return _slots.at(static_cast<std::size_t>(index));
    }

    Character& player() noexcept
    {
        return _slots[0];
    }

    std::size_t size() const noexcept
    {
        return _slots.size();
    }

    auto begin() noexcept
    {
        return _slots.begin();
    }
    auto end() noexcept
    {
        return _slots.end();
    }

private:
    std::vector<Character> _slots;
};

extern CData cdata;

/// User talk texts, indexed by a character's `custom_talk_id`.
extern std::vector<std::string> usertxt;



/// Recomputes the player's burden from the weight of the player's
/// inventory and cargo. Always works on the player.
void refresh_burden_state();

} // namespace quarn
