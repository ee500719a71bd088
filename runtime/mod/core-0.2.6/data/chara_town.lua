-- The people of the seven towns, their guild halls and the floors below
-- them. Fixed numbers: the towns' builders create each of them by legacy
-- id at its cell and give it its role there, so none is ever renumbered.
-- 16 and 39, the townsfolk of the streets, are also the kinds the towns'
-- creature filter draws (fltselect 5); every other one is made only by its
-- town.

local function person(fields)
   local defaults = {
      level = 5,
      race = "core.human",
      original_relationship = "neutral",
      sex = "random",
      image = 38,
      can_talk = 1,
      ai_calm = 1,
      ai_move = 100,
      normal_actions = { -1 },
      fltselect = 1,
      rarity = 0,
      coefficient = 400,
      tags = { "man" },
   }
   for key, value in pairs(defaults) do
      if fields[key] == nil then
         fields[key] = value
      end
   end
   return fields
end

-- Keepers of a trade, each with a name of their own.
local function keeper(fields)
   fields.has_random_name = true
   fields.level = fields.level or 20
   return person(fields)
end

QUARN.data:add_multi("core.chara", {
   -- Every shop's keeper (the innkeeper and the smith among them) is of
   -- this kind: a woman keeps shop in a woman's figure.
   keeper { id = "shopkeeper", legacy_id = 1, image = 260, male_image = 260, female_image = 252,
            class_ = "core.warrior", level = 35 },
   person { id = "townsman", legacy_id = 16, sex = "male", image = 139, fltselect = 5,
            rarity = 100000, level = 1 },
   person { id = "townswoman", legacy_id = 39, sex = "female", image = 259, fltselect = 5,
            rarity = 100000, level = 1 },
   -- A drifter of the roads: the person a quest client hires an escort
   -- for, drawn by the "man" tag among the kinds of the ordinary draw. Its
   -- rarity of 0 leaves it a weight of 1 there, so a dungeon's draw makes
   -- one only once in a long while.
   person { id = "drifter", legacy_id = 795, image = 139, male_image = 139, female_image = 259,
            fltselect = 0, level = 1 },
   keeper { id = "elder", legacy_id = 38, image = 283, class_ = "core.scholar" },
   keeper { id = "trainer", legacy_id = 40, image = 145, class_ = "core.warrior", level = 40 },
   keeper { id = "wizard", legacy_id = 41, image = 277, class_ = "core.wizard", level = 30 },
   -- The world's adventurers are made from these two kinds and the wizard.
   person { id = "wandering_warrior", legacy_id = 75, image = 146, class_ = "core.warrior",
            has_random_name = true, level = 8 },
   person { id = "wandering_ranger", legacy_id = 160, image = 140, class_ = "core.ranger",
            has_random_name = true, level = 8 },
   keeper { id = "informer", legacy_id = 69, image = 257 },
   keeper { id = "bartender", legacy_id = 70, image = 258 },
   person { id = "dock_worker", legacy_id = 71, sex = "male", image = 260, level = 3 },
   person { id = "harbourmaster", legacy_id = 72, sex = "male", image = 141, level = 12 },
   keeper { id = "arena_master", legacy_id = 73, image = 269, class_ = "core.warrior", level = 30 },
   keeper { id = "healer", legacy_id = 74, image = 281, class_ = "core.priest" },
   person { id = "harbour_guard", legacy_id = 76, image = 272, class_ = "core.warrior", level = 25 },
   person { id = "town_guard", legacy_id = 77, image = 272, class_ = "core.warrior", level = 25 },
   person { id = "juggler", legacy_id = 79, sex = "female", image = 255, class_ = "core.pianist" },
   person { id = "drummer", legacy_id = 80, sex = "male", image = 256, class_ = "core.pianist" },
   keeper { id = "pet_arena_keeper", legacy_id = 179, image = 268 },
   person { id = "militiaman", legacy_id = 204, sex = "male", image = 160, class_ = "core.warrior",
            original_relationship = "friend", level = 10 },
   person { id = "dovav_soldier", legacy_id = 233, sex = "male", image = 270, class_ = "core.warrior",
            original_relationship = "friend", level = 8 },
   person { id = "dovav_captain", legacy_id = 235, sex = "male", image = 161, class_ = "core.warrior",
            original_relationship = "friend", level = 15 },
   person { id = "dray_horse", legacy_id = 267, race = "core.beast", image = 85, can_talk = 0,
            original_relationship = "unconcerned",
            tags = { "animal" }, level = 3 },
   person { id = "pony", legacy_id = 268, race = "core.beast", image = 80, can_talk = 0,
            original_relationship = "unconcerned",
            tags = { "animal" }, level = 2 },
   person { id = "guild_mage", legacy_id = 289, image = 275, class_ = "core.wizard", level = 30 },
   person { id = "guild_thief", legacy_id = 293, image = 89, class_ = "core.ranger", level = 30 },
   person { id = "guild_fighter", legacy_id = 295, image = 157, class_ = "core.warrior", level = 30 },
})

-- The townspeople with a story of their own, one of each; the ones with a
-- dialog of their own (its id last) are unique, and talk through it: Orin
-- trades in small medals, Tessaly is the scientist who cares for the
-- little sisters, and Brond gives the fighters' guild's contracts.
local named = {
   { "reeve_dariv", 28, "male", 69 },
   { "weaver_lomeva", 29, "female", 252 },
   { "sailor_kesto", 30, "male", 253 },
   { "herbwife_vira", 31, "female", 254 },
   { "medal_trader", 32, "male", 81, "core.medal_trader" },
   { "astronomer_ravek", 142, "male", 86 },
   { "lord_zevorin", 202, "male", 94 },
   { "steward_corvale", 203, "male", 100 },
   { "chronicler_imara", 206, "female", 261 },
   { "brewer_gedda", 213, "female", 142 },
   { "pevira", 221, "female", 147 },
   { "ridova", 222, "female", 154 },
   { "shipwright_brannoc", 223, "male", 274 },
   { "shepherdess_mirel", 224, "female", 278 },
   { "dog_keeper_tobin", 225, "male", 279 },
   { "fisher_hesk", 226, "male", 282 },
   { "farmer_walda", 227, "female", 70 },
   { "cat_lover_ostrid", 231, "female", 71 },
   { "net_mender_quilla", 243, "female", 74 },
   { "miva", 246, "female", 77 },
   { "sage_horvath", 247, "male", 82 },
   { "archivist_selun", 252, "male", 87 },
   { "smuggler_grax", 253, "male", 95 },
   { "fortune_teller_luma", 259, "female", 101 },
   { "lighthouse_keeper_ennis", 279, "male", 104 },
   { "archmage_velloc", 288, "male", 143 },
   { "alchemist_tessaly", 290, "female", 148, "core.strange_scientist" },
   { "guildmaster_brond", 291, "male", 155, "core.fighters_guild" },
   { "guildmaster_nix", 292, "female", 166 },
   { "gambler_ogo", 294, "male", 168 },
   { "fishmonger_marro", 297, "male", 170 },
   { "bard_ysolde", 301, "female", 173 },
}
local entries = {}
for _, row in ipairs(named) do
   entries[#entries + 1] = person {
      id = row[1], legacy_id = row[2], sex = row[3], image = row[4], level = 10,
      dialog_id = row[5], fixlv = row[5] and 6 or nil,
   }
end
QUARN.data:add_multi("core.chara", entries)
