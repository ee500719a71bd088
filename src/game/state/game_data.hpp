#pragma once

#include <array>

#include "game/turn/date_time.hpp"
#include "app/quarn_vector.hpp"

namespace quarn
{

// The game's global scalar state. For saving it is packed into the legacy
// int array `gdata`, every member at a fixed index: an array member of N ints
// takes N consecutive indexes, the date six (year, month, day, hour, minute,
// second). This table is the whole mapping; it declares the members (in this
// order) and drives packing and unpacking alike, so both use the same
// indexes. Members that other code knows by another name note that name.
// Indexes below 1000 that no member uses are left alone by packing and
// ignored by unpacking; the highest index in use is 851.
//
// INT(index, name), ARRAY(first index, name, count), DATE(first index, name)
#define QUARN_GAME_DATA_FIELDS(INT, ARRAY, DATE) \
    INT(0, score_state) /* also called death_count */ \
    INT(1, deepest_dungeon_level) /* also called deepest_level */ \
    INT(2, kill_count) \
    INT(3, crowd_density) \
    INT(4, play_turns) \
    INT(5, world_map_x) /* also called pc_world_x */ \
    INT(6, world_map_y) /* also called pc_world_y */ \
    INT(7, play_days) \
    INT(8, random_seed) \
    INT(9, random_seed_offset) \
    DATE(10, date) \
    INT(16, store_counter) /* also called item_state_16 */ \
    INT(17, weather) \
    INT(18, hours_until_weather_changes) /* also called weather_change_countdown */ \
    INT(19, map_state_19) /* also called previous_map (the name of 66 here) */ \
    INT(20, current_map) /* also called current_area */ \
    INT(22, current_dungeon_level) /* also called current_level */ \
    INT(24, home_scale) \
    INT(25, magic_state_25) \
    INT(26, entrance_type) \
    INT(27, item_state_27) \
    INT(28, travel_speed_bonus) /* also called equipment_state_28 */ \
    INT(29, ether_wind_protection) /* also called equipment_state_29, etherwind_protection */ \
    INT(30, torch_lit) /* 1 while the player's torch burns */ \
    INT(31, secret_experience_level) /* the player level the next secret experience needs */ \
    INT(32, nuke_quest_stage) /* 1 while the main quest waits for the bomb at its goal */ \
    INT(35, player_direction) /* also called map_state_35, player_facing */ \
    INT(36, scene_progress) /* also called played_scene */ \
    INT(37, item_use_state_37) \
    INT(38, angband_flag) \
    INT(39, trainer_learned_skill_count) \
    ARRAY(40, skill_shortcuts, 20) /* also called shortcuts */ \
    INT(60, feat_sense_x) /* also called arrival_x */ \
    INT(61, feat_sense_y) /* also called arrival_y */ \
    INT(62, stood_world_map_tile) \
    INT(63, return_countdown) \
    INT(64, destination_map) /* also called destination_area, return_destination */ \
    INT(65, destination_dungeon_level) /* also called destination_level, return_destination_level */ \
    INT(66, previous_map) /* also called map_to_resume, previous_area */ \
    INT(67, previous_dungeon_level) /* also called dungeon_level_to_resume */ \
    INT(68, previous_x) /* also called x_to_resume */ \
    INT(69, previous_y) /* also called y_to_resume */ \
    INT(70, executing_immediate_quest_type) /* also called immediate_quest_type */ \
    INT(71, immediate_quest_group) /* also called quest_state_71 */ \
    INT(72, executing_immediate_quest) /* also called immediate_quest_index */ \
    INT(73, immediate_quest_status) /* also called quest_state_73, executing_immediate_quest_status */ \
    INT(74, quest_fame_reward) /* also called quest_state_74, last_fame_gain */ \
    INT(75, number_of_existing_quests) /* also called quest_count */ \
    INT(76, home_rank_base_value) /* also called home_base_value */ \
    INT(77, home_rank_deco_value) /* also called home_deco_value */ \
    INT(78, home_rank_heirloom_value) /* also called home_heirloom_value */ \
    INT(79, diastrophism_flag) /* also called diastrophism_pending */ \
    INT(80, cargo_weight) \
    INT(81, initial_cart_limit) \
    INT(82, current_cart_limit) \
    INT(83, bad_weather_protection) /* also called equipment_state_83 */ \
    INT(84, left_minutes_of_executing_quest) /* also called immediate_quest_minutes_left */ \
    INT(85, ether_disease_stage) \
    INT(86, charge_power) \
    INT(87, immediate_quest_minutes_shown) /* also called quest_timer_87 */ \
    INT(88, study_lockout_hour) /* also called activity_state_88; in calendar hours */ \
    INT(89, view_light_level) /* also called equipment_state_89 */ \
    INT(90, continuous_active_hours) /* also called hours_without_sleep, hours_awake, awake_hours */ \
    INT(91, activity_about_to_start) /* also called other_activity_kind, activity_others_type */ \
    INT(92, sleep_experience) \
    INT(93, acquirable_feat_count) \
    INT(94, last_attacked_character) /* also called map_state_94, player_attack_target */ \
    INT(95, well_wish_count) /* also called wish_state_95, wish_count */ \
    INT(96, game_state_96) \
    INT(97, inventory_state_97) \
    INT(98, sleep_request) /* also called sleep_state_98 */ \
    INT(99, voting_state_99) \
    ARRAY(120, ranks, 20) \
    ARRAY(140, rank_deadlines, 9) \
    ARRAY(160, taken_quests, 5) /* also called accepted_quests */ \
    INT(170, cost_to_hire) /* also called servant_wages */ \
    INT(171, last_forced_talk_event) /* also called map_state_171 */ \
    INT(179, left_bill) \
    INT(180, traveled_distance) /* also called map_state_180 */ \
    INT(181, departure_date) /* also called map_state_181 */ \
    INT(182, departure_map) /* also called map_state_182 */ \
    INT(183, mount) \
    INT(184, world_regenerate_count) /* also called quest_state_184 */ \
    INT(185, hears_god) /* also called equipment_state_185, hears_god_voice, god_talk_on_kill */ \
    INT(186, void_sealed_level) /* also called stairs_state_186, sealed_floor */ \
    INT(187, sees_npc_religion) /* also called equipment_state_187 */ \
    ARRAY(200, exhelp_flags, 18) \
    INT(256, casino_state_256) \
    INT(257, reunion_with_pet_done) /* also called map_state_257 */ \
    INT(258, zorav_event_flag) /* also called map_state_258 */ \
    INT(259, zorav_event_chara) /* also called map_state_259 */ \
    INT(260, holy_well_count) \
    INT(262, force_diastrophism) /* also called diastrophism_state_262 */ \
    ARRAY(700, ether_disease_slots, 20) \
    ARRAY(750, tracked_skills, 10) \
    INT(800, ether_disease_speed) /* also called equipment_state_800 */ \
    INT(801, time_stop_turns) /* also called eating_state_801 */ \
    INT(802, inheritance_claims_left) /* also called reserved_802; items still claimable from an inheritance box */ \
    INT(803, journal_state_803) \
    INT(804, scientist_rewards_taken) /* also called reserved_804; rewards taken from the reward choice */ \
    INT(805, play_time) \
    INT(806, last_etherwind_month) /* also called last_ether_wind_month */ \
    INT(807, god_rank) \
    INT(808, equipment_change_pending) /* also called turn_state_808, equipment_changed */ \
    INT(809, damage_message_mode) /* also called attack_state_809; 0 reactions, 1 element texts, 2 attack levels */ \
    INT(813, main_card_deck) /* also called tcg_state_813 */ \
    INT(814, pending_guest_visits) /* also called npc_talk_state_814, waiting_guest_count */ \
    INT(815, politics_map_id) /* also called politics_state_815 */ \
    INT(816, inheritance_rights) /* items a later character may inherit */ \
    INT(820, economy_state_820) \
    INT(825, last_trainer_visit_month) /* also called visitor_state_825 */ \
    INT(826, item_state_826) \
    INT(827, item_state_827) \
    ARRAY(830, tcg_decks, 5) /* also called card_deck_sizes */ \
    INT(850, destination_outer_map) /* also called home_map, current_world_map */ \
    INT(851, lost_items_returned) /* also called talk_state_851 */ \
    INT(250, tutorial) /* also called mining_state_250 */ \
    INT(252, main_quest) /* also called main_quest_progress */ \
    INT(253, fools_magic_stone) /* also called main_quest_goal_1, has_stone_of_fool */ \
    INT(254, sages_magic_stone) /* also called main_quest_goal_2, has_stone_of_sage */ \
    INT(255, kings_magic_stone) /* also called main_quest_goal_3, has_stone_of_king */ \
    INT(450, puvoz_attacks) \
    INT(451, thieves_hideout) \
    INT(452, nightmare) \
    INT(453, pevira_and_her_mom) /* also called ridova_progress */ \
    INT(454, wife_collector) \
    INT(455, puppys_cave) \
    INT(456, cat_house) \
    INT(457, defense_line) \
    INT(458, novice_knight) \
    INT(459, kamikaze_attack) /* also called kamikaze_attack_progress */ \
    INT(460, mivas_dream) \
    INT(461, rare_books) \
    INT(462, pyramid_trial) \
    INT(463, red_blossom_in_zizive) \
    INT(464, ambitious_scientist) \
    INT(465, sewer_sweeping) \
    INT(472, minotaur_king) \
    INT(473, little_sister) \
    INT(474, blue_capsule_drug) /* also called reserved_474 */ \
    INT(261, duration_of_kamikaze_attack) /* also called reserved_261, kamikaze_attack_turns */ \
    INT(810, kill_count_of_little_sister) /* also called dungeon_state_810, little_sisters_killed */ \
    INT(811, save_count_of_little_sister) /* also called debug_state_811, little_sisters_saved */ \
    INT(812, gift_count_of_little_sister) /* also called inventory_state_812 */ \
    INT(263, belongs_to_mages_guild) /* also called joined_mages_guild */ \
    INT(264, belongs_to_fighters_guild) /* also called joined_fighters_guild */ \
    INT(265, belongs_to_thieves_guild) /* also called joined_thieves_guild */ \
    INT(266, mages_guild_quota) \
    INT(267, fighters_guild_quota) \
    INT(268, fighters_guild_target) \
    INT(269, thieves_guild_quota) \
    INT(466, joining_mages_guild) \
    INT(467, joining_fighters_guild) \
    INT(468, joining_thieves_guild) \
    INT(469, mages_guild_quota_recurring) \
    INT(470, fighters_guild_quota_recurring) \
    INT(471, thieves_guild_quota_recurring) \
    /* end of the table */

struct GameData
{
#define QUARN_GAME_DATA_DECLARE_INT(index, name) int name{};
#define QUARN_GAME_DATA_DECLARE_ARRAY(index, name, count) \
    std::array<int, count> name{};
#define QUARN_GAME_DATA_DECLARE_DATE(index, name) DateTime name{};
    QUARN_GAME_DATA_FIELDS(
        QUARN_GAME_DATA_DECLARE_INT,
        QUARN_GAME_DATA_DECLARE_ARRAY,
        QUARN_GAME_DATA_DECLARE_DATE)
#undef QUARN_GAME_DATA_DECLARE_INT
#undef QUARN_GAME_DATA_DECLARE_ARRAY
#undef QUARN_GAME_DATA_DECLARE_DATE

    /// Stores every member at its index of `gdata`, growing a short array.
    void pack_to(quarn_vector1<int>& gdata) const;

    /// The exact inverse of `pack_to`; reading grows a short array the same
    /// way, and nothing but the members changes.
    void unpack_from(quarn_vector1<int>& gdata);
};

static_assert(sizeof(GameData) == 261 * sizeof(int));

extern GameData game_data;



/// One row of the packing table, for code that lists the fields.
struct GameDataField
{
    int index;
    int count;
    const char* name;
};

/// Every row of the packing table, in declaration order.
const GameDataField* game_data_fields_begin();
const GameDataField* game_data_fields_end();



/// Adds `delta` to `game_data.crowd_density` for a map-local character slot
/// (above 56), never going below 0; slots 0 to 56 change nothing.
void modify_crowd_density(int chara_index, int delta);

/// Reseeds the random engine from the game's seed: the seed plus the old
/// offset plus 1, after which the offset is raised by one. A loaded game
/// therefore continues its own sequence of reseeds.
void randomize();

} // namespace quarn
