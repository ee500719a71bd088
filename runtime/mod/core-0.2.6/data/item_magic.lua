-- The potions, scrolls, spellbooks and rods whose effects the tables of
-- reading, zapping and drinking give. Fixed numbers: every kind here is
-- named by its number in those tables (a potion drinks, a scroll reads, a
-- book teaches and a rod zaps the effect of its number), so none may move.
-- Spellbooks and rods carry their charges (`chargelevel`).

local function kinds(category, defaults, list)
   for _, kind in ipairs(list) do
      kind.category = kind.category or category
      kind.locale_key_prefix = "core.item.info." .. kind.id
      for key, value in pairs(defaults) do
         if kind[key] == nil then
            kind[key] = value
         end
      end
   end
   return list
end

local data = QUARN.data

data:add_multi("core.item", kinds(52000, {
   subcategory = 52001, weight = 120, material = 4, is_drinkable = true,
   level = 1, rarity = 200000, coefficient = 100,
}, {
   { id = "potion_of_light_mending", legacy_id = 68, image = 497, value = 40, level = 1 },
   { id = "potion_of_mending", legacy_id = 69, image = 498, value = 120, level = 3 },
   { id = "potion_of_knitting", legacy_id = 70, image = 499, value = 150, level = 4 },
   { id = "potion_of_strong_knitting", legacy_id = 71, image = 500, value = 300, level = 7 },
   { id = "potion_of_potent_knitting", legacy_id = 72, image = 501, value = 500, level = 10 },
   { id = "potion_of_deep_mending", legacy_id = 74, image = 502, value = 600, level = 12 },
   { id = "potion_of_great_mending", legacy_id = 75, image = 503, value = 1200, level = 18 },
   { id = "potion_of_whole_restoration", legacy_id = 76, image = 504, value = 3000, level = 25 },
   { id = "potion_of_restore_body", legacy_id = 285, image = 505, value = 500, level = 5 },
   { id = "potion_of_restore_mind", legacy_id = 286, image = 506, value = 500, level = 5 },
   { id = "potion_of_potential", legacy_id = 287, image = 507, value = 5000, level = 20 },
   { id = "potion_of_holy_shield", legacy_id = 364, image = 508, value = 300, level = 4 },
   { id = "potion_of_heroism", legacy_id = 370, image = 509, value = 350, level = 5 },
   { id = "potion_of_iron_will", legacy_id = 372, image = 510, value = 350, level = 5 },
   { id = "potion_of_speed", legacy_id = 375, image = 511, value = 800, level = 8 },
   { id = "milk", legacy_id = 574, image = 512, value = 50, level = 1 },
   { id = "love_potion", legacy_id = 620, image = 513, value = 800, level = 5 },
   { id = "draught_of_ascent", legacy_id = 706, image = 514, value = 20000, level = 30 },
   { id = "potion_of_wild_change", legacy_id = 711, image = 515, value = 1500, level = 12 },
   { id = "stamina_draught", legacy_id = 770, image = 516, value = 100, level = 1 },
   { id = "strong_stamina_draught", legacy_id = 771, image = 517, value = 400, level = 8 },
}))

data:add_multi("core.item", kinds(53000, {
   subcategory = 53001, weight = 20, material = 6, is_readable = true,
   level = 1, rarity = 200000, coefficient = 100,
}, {
   { id = "scroll_of_appraisal", legacy_id = 14, image = 532, value = 150, level = 1 },
   { id = "scroll_of_the_oracle", legacy_id = 15, image = 534, value = 1200, level = 10 },
   { id = "scroll_of_teleportation", legacy_id = 16, image = 536, value = 200, level = 1 },
   { id = "scroll_of_disguise", legacy_id = 17, image = 538, value = 600, level = 5 },
   { id = "scroll_of_break_curse", legacy_id = 209, image = 540, value = 400, level = 3 },
   { id = "scroll_of_homecoming", legacy_id = 236, image = 542, value = 500, level = 3 },
   { id = "scroll_of_charting", legacy_id = 242, image = 544, value = 450, level = 4 },
   { id = "scroll_of_learning", legacy_id = 243, image = 532, value = 3000, level = 15 },
   { id = "scroll_of_spell_knowledge", legacy_id = 244, image = 534, value = 2500, level = 12 },
   { id = "scroll_of_wandering", legacy_id = 245, image = 536, value = 150, level = 1 },
   { id = "scroll_of_curse", legacy_id = 288, image = 538, value = 100, level = 2 },
   { id = "scroll_of_greater_appraisal", legacy_id = 362, image = 540, value = 2000, level = 12 },
   { id = "scroll_of_greater_uncursing", legacy_id = 363, image = 542, value = 2500, level = 12 },
   { id = "scroll_of_elemental_veil", legacy_id = 384, image = 544, value = 700, level = 6 },
   { id = "scroll_of_lift_hex", legacy_id = 388, image = 532, value = 500, level = 4 },
   { id = "scroll_of_cleansing_light", legacy_id = 389, image = 534, value = 900, level = 8 },
   { id = "scroll_of_mana_harvest", legacy_id = 390, image = 536, value = 1100, level = 8 },
   { id = "scroll_of_gathering", legacy_id = 395, image = 538, value = 1000, level = 6 },
   { id = "scroll_of_holy_veil", legacy_id = 398, image = 540, value = 900, level = 8 },
   { id = "scroll_of_sense_objects", legacy_id = 411, image = 542, value = 450, level = 4 },
   { id = "scroll_of_growth", legacy_id = 430, image = 544, value = 4000, level = 18 },
   { id = "scroll_of_faith", legacy_id = 431, image = 532, value = 1500, level = 8 },
   { id = "scroll_of_companionship", legacy_id = 479, image = 534, value = 8000, level = 15 },
   { id = "scroll_of_faint_transmutation", legacy_id = 500, image = 536, value = 300, level = 2 },
   { id = "scroll_of_fair_transmutation", legacy_id = 501, image = 538, value = 1000, level = 6 },
   { id = "letter_from_a_younger_sister", legacy_id = 505, image = 540, value = 6000, level = 10 },
   { id = "scroll_of_enhancement", legacy_id = 506, image = 542, value = 1500, level = 8 },
   { id = "scroll_of_greater_enhancement", legacy_id = 507, image = 544, value = 5000, level = 18 },
   { id = "scroll_of_tempering", legacy_id = 508, image = 532, value = 1500, level = 8 },
   { id = "scroll_of_greater_tempering", legacy_id = 509, image = 534, value = 5000, level = 18 },
   { id = "scroll_of_recharging", legacy_id = 515, image = 536, value = 1800, level = 8 },
   { id = "scroll_of_mending_circle", legacy_id = 549, image = 538, value = 1200, level = 10 },
   { id = "letter_from_a_cat_sister", legacy_id = 623, image = 540, value = 9000, level = 15 },
   { id = "letter_from_a_young_lady", legacy_id = 624, image = 542, value = 9000, level = 15 },
   { id = "scroll_of_escape", legacy_id = 638, image = 544, value = 700, level = 5 },
   { id = "scroll_of_calling_back", legacy_id = 708, image = 532, value = 12000, level = 25 },
   { id = "scroll_of_the_reapers_pact", legacy_id = 709, image = 534, value = 10000, level = 25 },
   { id = "scroll_of_naming", legacy_id = 737, image = 536, value = 20000, level = 30 },
}))

data:add_multi("core.item", kinds(54000, {
   subcategory = 54001, weight = 380, material = 6, is_readable = true,
   level = 1, rarity = 80000, coefficient = 100,
}, {
   { id = "spellbook_of_blink", legacy_id = 20, image = 547, value = 1980, level = 3, chargelevel = 5 },
   { id = "spellbook_of_appraisal", legacy_id = 21, image = 549, value = 2160, level = 3, chargelevel = 4 },
   { id = "spellbook_of_break_curse", legacy_id = 22, image = 551, value = 2220, level = 4, chargelevel = 4 },
   { id = "spellbook_of_frost_bolt", legacy_id = 32, image = 553, value = 2640, level = 5, chargelevel = 4 },
   { id = "spellbook_of_flame_bolt", legacy_id = 33, image = 555, value = 2700, level = 6, chargelevel = 4 },
   { id = "spellbook_of_spark_bolt", legacy_id = 34, image = 557, value = 2760, level = 6, chargelevel = 4 },
   { id = "spellbook_of_short_hop", legacy_id = 116, image = 559, value = 2100, level = 3, chargelevel = 4 },
   { id = "spellbook_of_veil_of_silence", legacy_id = 118, image = 547, value = 2940, level = 7, chargelevel = 4 },
   { id = "spellbook_of_chart_the_depths", legacy_id = 246, image = 549, value = 3240, level = 8, chargelevel = 4 },
   { id = "spellbook_of_oracle", legacy_id = 247, image = 551, value = 2280, level = 4, chargelevel = 2 },
   { id = "spellbook_of_homecoming", legacy_id = 248, image = 553, value = 3180, level = 8, chargelevel = 3 },
   { id = "spellbook_of_knit_flesh", legacy_id = 250, image = 555, value = 1560, level = 1, chargelevel = 4 },
   { id = "spellbook_of_deep_mending", legacy_id = 251, image = 557, value = 1620, level = 1, chargelevel = 3 },
   { id = "spellbook_of_whole_restoration", legacy_id = 252, image = 559, value = 1680, level = 1, chargelevel = 2 },
   { id = "spellbook_of_nether_lance", legacy_id = 263, image = 547, value = 2400, level = 4, chargelevel = 3 },
   { id = "spellbook_of_chaos_lance", legacy_id = 264, image = 549, value = 2520, level = 5, chargelevel = 3 },
   { id = "spellbook_of_nerve_lance", legacy_id = 265, image = 551, value = 2460, level = 5, chargelevel = 3 },
   { id = "spellbook_of_dusk_bolt", legacy_id = 267, image = 553, value = 2820, level = 6, chargelevel = 4 },
   { id = "spellbook_of_mind_bolt", legacy_id = 268, image = 555, value = 2880, level = 6, chargelevel = 4 },
   { id = "spellbook_of_frost_burst", legacy_id = 269, image = 557, value = 3360, level = 8, chargelevel = 4 },
   { id = "spellbook_of_flame_burst", legacy_id = 270, image = 559, value = 3420, level = 9, chargelevel = 4 },
   { id = "spellbook_of_thunder_burst", legacy_id = 271, image = 547, value = 3540, level = 9, chargelevel = 4 },
   { id = "spellbook_of_chaos_burst", legacy_id = 272, image = 549, value = 3480, level = 9, chargelevel = 4 },
   { id = "spellbook_of_wish_of_stars", legacy_id = 289, image = 551, value = 3960, level = 11, chargelevel = 3 },
   { id = "spellbook_of_holy_shield", legacy_id = 365, image = 553, value = 4020, level = 11, chargelevel = 5 },
   { id = "spellbook_of_sap_strength", legacy_id = 367, image = 555, value = 4080, level = 11, chargelevel = 3 },
   { id = "spellbook_of_hero_call", legacy_id = 369, image = 557, value = 4140, level = 12, chargelevel = 4 },
   { id = "spellbook_of_iron_will", legacy_id = 371, image = 559, value = 4200, level = 12, chargelevel = 3 },
   { id = "spellbook_of_swift_step", legacy_id = 373, image = 547, value = 4260, level = 12, chargelevel = 3 },
   { id = "spellbook_of_leaden_limbs", legacy_id = 374, image = 549, value = 4320, level = 12, chargelevel = 4 },
   { id = "spellbook_of_dim_senses", legacy_id = 380, image = 551, value = 4440, level = 13, chargelevel = 3 },
   { id = "spellbook_of_hex_of_weakness", legacy_id = 381, image = 553, value = 4500, level = 13, chargelevel = 3 },
   { id = "spellbook_of_elemental_veil", legacy_id = 383, image = 555, value = 4560, level = 13, chargelevel = 4 },
   { id = "spellbook_of_lift_hex", legacy_id = 386, image = 557, value = 1860, level = 2, chargelevel = 3 },
   { id = "spellbook_of_cleansing_light", legacy_id = 387, image = 559, value = 1920, level = 2, chargelevel = 3 },
   { id = "spellbook_of_hex_of_slumber", legacy_id = 396, image = 547, value = 4620, level = 14, chargelevel = 4 },
   { id = "spellbook_of_holy_veil", legacy_id = 397, image = 549, value = 4680, level = 14, chargelevel = 5 },
   { id = "spellbook_of_sense_objects", legacy_id = 410, image = 551, value = 3300, level = 8, chargelevel = 4 },
   { id = "spellbook_of_mutation", legacy_id = 434, image = 553, value = 4740, level = 14, chargelevel = 2 },
   { id = "spellbook_of_domination", legacy_id = 481, image = 555, value = 3600, level = 9, chargelevel = 2 },
   { id = "spellbook_of_binding_web", legacy_id = 484, image = 557, value = 3660, level = 10, chargelevel = 4 },
   { id = "spellbook_of_stone_wall", legacy_id = 546, image = 559, value = 3780, level = 10, chargelevel = 4 },
   { id = "spellbook_of_mending_circle", legacy_id = 548, image = 547, value = 1740, level = 2, chargelevel = 3 },
   { id = "spellbook_of_herbal_mending", legacy_id = 550, image = 549, value = 1800, level = 2, chargelevel = 4 },
   { id = "spellbook_of_acid_cloud", legacy_id = 564, image = 551, value = 4800, level = 14, chargelevel = 4 },
   { id = "spellbook_of_fire_cloud", legacy_id = 569, image = 553, value = 4860, level = 15, chargelevel = 4 },
   { id = "spellbook_of_shape_door", legacy_id = 582, image = 555, value = 4920, level = 15, chargelevel = 4 },
   { id = "spellbook_of_borrowed_face", legacy_id = 628, image = 557, value = 4980, level = 15, chargelevel = 4 },
   { id = "spellbook_of_shadow_lance", legacy_id = 660, image = 559, value = 2580, level = 5, chargelevel = 5 },
   { id = "spellbook_of_arcane_spear", legacy_id = 696, image = 547, value = 5100, level = 16, chargelevel = 2 },
   { id = "spellbook_of_arcane_storm", legacy_id = 697, image = 549, value = 5040, level = 15, chargelevel = 2 },
   { id = "spellbook_of_reapers_pact", legacy_id = 710, image = 551, value = 5220, level = 16, chargelevel = 3 },
   { id = "spellbook_of_pocket_of_space", legacy_id = 731, image = 553, value = 5280, level = 16, chargelevel = 3 },
   { id = "spellbook_of_bounty_of_harvest", legacy_id = 732, image = 555, value = 5340, level = 17, chargelevel = 3 },
}))

-- Books the reading table names: 23 the diary (it shows its first text),
-- 563 the textbook (its first parameter is the skill it teaches), 668 the
-- picture book and 742 the permit of the deep (each reads its own line),
-- 687 the ancient book (its first parameter is its level, its second its
-- mark of being decoded) and 747 the book of tales.
data:add_multi("core.item", kinds(55000, {
   subcategory = 55001, weight = 80, material = 6, is_readable = true,
   level = 1, rarity = 50000, coefficient = 100,
}, {
   { id = "weathered_diary", legacy_id = 23, image = 541, value = 80 },
   { id = "textbook", legacy_id = 563, image = 542, value = 4800, level = 5 },
   { id = "picture_book", legacy_id = 668, image = 541, value = 500, rarity = 20000 },
   { id = "ancient_book", legacy_id = 687, image = 542, value = 2000, level = 3, chargelevel = 2 },
   { id = "permit_of_the_deep", legacy_id = 742, image = 541, value = 7500, level = 10, rarity = 0 },
   { id = "book_of_tales", legacy_id = 747, image = 542, value = 300, rarity = 20000 },
}))

data:add_multi("core.item", kinds(56000, {
   subcategory = 56001, weight = 400, material = 2, is_zappable = true,
   level = 1, rarity = 80000, coefficient = 100,
}, {
   { id = "rod_of_appraisal", legacy_id = 18, image = 627, value = 1550, level = 3, chargelevel = 8 },
   { id = "rod_of_far_push", legacy_id = 19, image = 628, value = 1450, level = 2, chargelevel = 12 },
   { id = "rod_of_mending_light", legacy_id = 119, image = 629, value = 1000, level = 1, chargelevel = 8 },
   { id = "rod_of_arcane_dart", legacy_id = 120, image = 633, value = 1700, level = 3, chargelevel = 10 },
   { id = "rod_of_veil_of_silence", legacy_id = 121, image = 636, value = 2200, level = 5, chargelevel = 8 },
   { id = "rod_of_frost_bolt", legacy_id = 122, image = 639, value = 1950, level = 4, chargelevel = 8 },
   { id = "rod_of_flame_bolt", legacy_id = 123, image = 642, value = 2000, level = 5, chargelevel = 10 },
   { id = "rod_of_deep_mending", legacy_id = 125, image = 645, value = 1100, level = 1, chargelevel = 4 },
   { id = "rod_of_spark_bolt", legacy_id = 175, image = 648, value = 2050, level = 5, chargelevel = 10 },
   { id = "rod_of_leaden_limbs", legacy_id = 176, image = 651, value = 3350, level = 10, chargelevel = 8 },
   { id = "rod_of_chart_the_depths", legacy_id = 202, image = 654, value = 2450, level = 6, chargelevel = 9 },
   { id = "rod_of_knit_flesh", legacy_id = 203, image = 657, value = 1050, level = 1, chargelevel = 8 },
   { id = "rod_of_sap_strength", legacy_id = 366, image = 628, value = 3150, level = 9, chargelevel = 7 },
   { id = "rod_of_swift_step", legacy_id = 377, image = 629, value = 3300, level = 10, chargelevel = 8 },
   { id = "rod_of_cleansing_light", legacy_id = 385, image = 633, value = 1350, level = 2, chargelevel = 6 },
   { id = "rod_of_mana_harvest", legacy_id = 391, image = 636, value = 2050, level = 5, chargelevel = 4 },
   { id = "rod_of_break_curse", legacy_id = 412, image = 639, value = 1600, level = 3, chargelevel = 3 },
   { id = "rod_of_domination", legacy_id = 480, image = 642, value = 2750, level = 8, chargelevel = 2 },
   { id = "rod_of_binding_web", legacy_id = 485, image = 645, value = 2800, level = 8, chargelevel = 8 },
   { id = "rod_of_changing", legacy_id = 517, image = 648, value = 2400, level = 6, chargelevel = 4 },
   { id = "rod_of_alchemy", legacy_id = 518, image = 651, value = 2600, level = 7, chargelevel = 3 },
   { id = "rod_of_stone_wall", legacy_id = 545, image = 654, value = 2900, level = 8, chargelevel = 7 },
   { id = "rod_of_herbal_mending", legacy_id = 551, image = 657, value = 1250, level = 2, chargelevel = 3 },
   { id = "rod_of_acid_cloud", legacy_id = 565, image = 627, value = 3750, level = 12, chargelevel = 4 },
   { id = "rod_of_fire_cloud", legacy_id = 570, image = 628, value = 3800, level = 12, chargelevel = 4 },
   { id = "rod_of_shape_door", legacy_id = 581, image = 629, value = 3850, level = 12, chargelevel = 6 },
}))
