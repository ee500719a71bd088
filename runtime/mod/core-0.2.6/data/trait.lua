-- Traits (feats, mutations, natures and ether diseases). Fixed numbers:
-- the game's rules read, set and draw traits by legacy id: 0 to 44 are the
-- feats and mutations (a mutation keeps only an id whose kind is
-- "mutation"), 150 to 169 the racial natures, 200 to 216 the ether
-- diseases; each id keeps the role its effect gives it. A feat has a
-- lowest level of 0 and a highest of 1 or more.

local function traits(kind, list)
   for _, trait in ipairs(list) do
      trait.trait_type = kind
   end
   return list
end

local data = QUARN.data

data:add_multi("core.trait", traits("feat", {
   { id = "iron_stomach", legacy_id = 0, min = 0, max = 1 },
   { id = "lucky_star", legacy_id = 1, min = 0, max = 2 },
   { id = "hardy_body", legacy_id = 2, min = 0, max = 3 },
   { id = "sprint_step", legacy_id = 3, min = 0, max = 1 },
   { id = "swift_feet", legacy_id = 4, min = 0, max = 3 },
   { id = "mighty_arms", legacy_id = 5, min = 0, max = 3 },
   { id = "keen_search", legacy_id = 6, min = 0, max = 2 },
   { id = "iron_skin", legacy_id = 7, min = 0, max = 3 },
   { id = "light_dodge", legacy_id = 8, min = 0, max = 3 },
   { id = "stout_frame", legacy_id = 9, min = 0, max = 3 },
   { id = "sharp_senses", legacy_id = 10, min = 0, max = 2 },
   { id = "deep_breath", legacy_id = 11, min = 0, max = 3 },
   { id = "steady_chant", legacy_id = 12, min = 0, max = 2 },
   { id = "wild_leap", legacy_id = 13, min = 0, max = 1 },
   { id = "war_cry", legacy_id = 14, min = 0, max = 1 },
   { id = "dusk_blood", legacy_id = 15, min = 0, max = 2 },
   { id = "fair_dealer", legacy_id = 16, min = 0, max = 2 },
   { id = "devout_heart", legacy_id = 17, min = 0, max = 2 },
   { id = "bitter_blood", legacy_id = 18, min = 0, max = 2 },
   { id = "twin_blades", legacy_id = 19, min = 0, max = 2 },
   { id = "iron_fist", legacy_id = 20, min = 0, max = 2 },
   { id = "silver_tongue", legacy_id = 21, min = 0, max = 3 },
   { id = "night_walk", legacy_id = 22, min = 0, max = 1 },
   { id = "rally", legacy_id = 23, min = 0, max = 1 },
   { id = "drain_touch", legacy_id = 40, min = 0, max = 1 },
   { id = "sturdy_sleep", legacy_id = 41, min = 0, max = 1 },
   { id = "calm_nerves", legacy_id = 42, min = 0, max = 1 },
   { id = "shield_bash", legacy_id = 43, min = 0, max = 1 },
   { id = "cruel_edge", legacy_id = 44, min = 0, max = 1 },
}))

data:add_multi("core.trait", traits("mutation", {
   { id = "deep_lungs", legacy_id = 24, min = -1, max = 1 },
   { id = "scaled_hide", legacy_id = 25, min = -2, max = 2 },
   { id = "quick_hands", legacy_id = 26, min = -2, max = 2 },
   { id = "fast_mending", legacy_id = 27, min = -1, max = 1 },
   { id = "long_legs", legacy_id = 28, min = -2, max = 2 },
   { id = "thick_muscle", legacy_id = 29, min = -2, max = 2 },
   { id = "fair_face", legacy_id = 30, min = -2, max = 2 },
   { id = "sharp_memory", legacy_id = 31, min = -1, max = 1 },
   { id = "warded_skin", legacy_id = 32, min = -1, max = 1 },
   { id = "hard_ears", legacy_id = 33, min = -1, max = 1 },
   { id = "fire_skin", legacy_id = 34, min = -1, max = 1 },
   { id = "ice_skin", legacy_id = 35, min = -1, max = 1 },
   { id = "storm_skin", legacy_id = 36, min = -1, max = 1 },
   { id = "eagle_eyes", legacy_id = 37, min = -2, max = 2 },
   { id = "coin_sense", legacy_id = 38, min = -2, max = 2 },
   { id = "odd_scent", legacy_id = 39, min = -1, max = 1 },
}))

data:add_multi("core.trait", traits("nature", {
   { id = "fire_blood", legacy_id = 150, min = 0, max = 1 },
   { id = "frost_blood", legacy_id = 151, min = 0, max = 1 },
   { id = "poison_blood", legacy_id = 152, min = 0, max = 2 },
   { id = "spell_ward", legacy_id = 153, min = 0, max = 1 },
   { id = "quick_learner", legacy_id = 154, min = 0, max = 1 },
   { id = "dark_sight", legacy_id = 155, min = 0, max = 2 },
   { id = "spirit_well", legacy_id = 156, min = 0, max = 1 },
   { id = "stone_body", legacy_id = 157, min = 0, max = 1 },
   { id = "small_appetite", legacy_id = 158, min = 0, max = 1 },
   { id = "nimble_body", legacy_id = 159, min = 0, max = 1 },
   { id = "fey_body", legacy_id = 160, min = 0, max = 1 },
   { id = "feather_weight", legacy_id = 161, min = 0, max = 1 },
   { id = "lawful", legacy_id = 162, min = 0, max = 1 },
   { id = "digger", legacy_id = 163, min = 0, max = 1 },
   { id = "tough_hide", legacy_id = 164, min = 0, max = 1 },
   { id = "element_sense", legacy_id = 165, min = 0, max = 1 },
   { id = "steady_hands", legacy_id = 166, min = 0, max = 1 },
   { id = "old_soul", legacy_id = 167, min = 0, max = 1 },
   { id = "ether_ward", legacy_id = 168, min = 0, max = 1 },
   { id = "wicked", legacy_id = 169, min = 0, max = 1 },
}))

data:add_multi("core.trait", traits("ether_disease", {
   { id = "ether_fever", legacy_id = 200, min = -1, max = 0 },
   { id = "ether_heavy_bones", legacy_id = 201, min = -1, max = 0 },
   { id = "ether_grey_skin", legacy_id = 202, min = -3, max = 0 },
   { id = "ether_hooves", legacy_id = 203, min = -1, max = 0 },
   { id = "ether_eyes", legacy_id = 204, min = -1, max = 0 },
   { id = "ether_wings", legacy_id = 205, min = -2, max = 0 },
   { id = "ether_horns", legacy_id = 206, min = -1, max = 0 },
   { id = "ether_clumsy", legacy_id = 207, min = -1, max = 0 },
   { id = "ether_fading_body", legacy_id = 208, min = -1, max = 0 },
   { id = "ether_sweat", legacy_id = 209, min = -1, max = 0 },
   { id = "ether_thirst", legacy_id = 210, min = -1, max = 0 },
   { id = "ether_weak_arms", legacy_id = 211, min = -1, max = 0 },
   { id = "ether_dull_mind", legacy_id = 212, min = -1, max = 0 },
   { id = "ether_stone_skin", legacy_id = 213, min = -1, max = 0 },
   { id = "ether_rift", legacy_id = 214, min = -1, max = 0 },
   { id = "ether_gold_hunger", legacy_id = 215, min = -1, max = 0 },
   { id = "ether_potion_lust", legacy_id = 216, min = -1, max = 0 },
}))
