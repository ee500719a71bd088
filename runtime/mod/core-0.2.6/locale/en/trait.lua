-- English texts of the traits: feats by level, mutations and natures by
-- sign, ether diseases with the figures of their stage, and the names the
-- data shows.

local i18n = QUARN.i18n

local texts = {}
local names = {}

local function list(entries)
   local result = {}
   for k, v in ipairs(entries) do
      result["_" .. (k - 1)] = v
   end
   return result
end

-- A feat: its description and a name and text for each level.
local function feat(n, id, desc, levels)
   local entries = {}
   for k, level in ipairs(levels) do
      entries[k] = { name = level[1], desc = level[2] }
   end
   texts["_" .. n] = { desc = desc, levels = list(entries) }
   names[id] = { name = levels[1][1] }
end

-- A mutation: its good and bad sides, each with a name and level texts.
local function mutation(n, id, good, bad)
   texts["_" .. n] = {
      positive = { gain = good.gain, name = good.name, levels = list(good.levels) },
      negative = { gain = bad.gain, name = bad.name, levels = list(bad.levels) },
   }
   names[id] = { name = good.name }
end

local function nature(n, id, name, levels, gain)
   texts["_" .. n] = { positive = { gain = gain, name = name, levels = list(levels) } }
   names[id] = { name = name }
end

local function ether(n, id, name, gain, cure, levels)
   texts["_" .. n] = {
      positive = { gain = cure },
      negative = { gain = gain, levels = list(levels) },
   }
   names[id] = { name = name }
end

feat(0, "iron_stomach", "Your stomach tolerates what others cannot.",
   { { "Iron Stomach", "Rotten food does not upset you." } })
feat(1, "lucky_star", "Fortune smiles on you.",
   { { "Lucky Star", "Your Fortune rises a little." }, { "Guiding Star", "Your Fortune rises." } })
feat(2, "hardy_body", "Your body takes more punishment.",
   { { "Hardy Body", "Your life grows a little." }, { "Tough Body", "Your life grows." },
     { "Unbreakable Body", "Your life grows greatly." } })
feat(3, "sprint_step", "You can burst into a run.",
   { { "Sprint Step", "You can dash for a short while." } })
feat(4, "swift_feet", "You move faster than most.",
   { { "Swift Feet", "Your Celerity rises a little." }, { "Wind Feet", "Your Celerity rises." },
     { "Storm Feet", "Your Celerity rises greatly." } })
feat(5, "mighty_arms", "Hard labour made your arms strong.",
   { { "Mighty Arms", "Your Might rises a little." }, { "Titan Arms", "Your Might rises." },
     { "Giant Arms", "Your Might rises greatly." } })
feat(6, "keen_search", "You find what is hidden.",
   { { "Keen Search", "Your Detection improves a little." }, { "Hawk Search", "Your Detection improves." } })
feat(7, "iron_skin", "Your skin turns aside blows.",
   { { "Iron Skin", "Your protection rises a little." }, { "Steel Skin", "Your protection rises." },
     { "Adamant Skin", "Your protection rises greatly." } })
feat(8, "light_dodge", "You slip away from attacks.",
   { { "Light Dodge", "Your evasion rises a little." }, { "Shadow Dodge", "Your evasion rises." },
     { "Ghost Dodge", "Your evasion rises greatly." } })
feat(9, "stout_frame", "You rarely fall ill and heal quickly.",
   { { "Stout Frame", "Your Endurance rises a little." }, { "Oak Frame", "Your Endurance rises." },
     { "Mountain Frame", "Your Endurance rises greatly." } })
feat(10, "sharp_senses", "You notice danger early.",
   { { "Sharp Senses", "Your Awareness improves a little." }, { "Alert Senses", "Your Awareness improves." } })
feat(11, "deep_breath", "Long practice of breathing widened your spirit.",
   { { "Deep Breath", "Your mana grows a little." }, { "Ocean Breath", "Your mana grows." },
     { "Sky Breath", "Your mana grows greatly." } })
feat(12, "steady_chant", "Your spells rarely fail.",
   { { "Steady Chant", "Your Casting improves a little." }, { "True Chant", "Your Casting improves." } })
feat(13, "wild_leap", "You can leap over foes.",
   { { "Wild Leap", "You can jump a few cells at once." } })
feat(14, "war_cry", "Your shout shakes the weak.",
   { { "War Cry", "You can frighten those around you." } })
feat(15, "dusk_blood", "The dark troubles you less.",
   { { "Dusk Blood", "Your darkness resistance rises." }, { "Night Blood", "Your darkness resistance rises greatly." } })
feat(16, "fair_dealer", "Traders like you.",
   { { "Fair Dealer", "Your Negotiation improves a little." }, { "Master Dealer", "Your Negotiation improves." } })
feat(17, "devout_heart", "Your prayers are heard.",
   { { "Devout Heart", "Your faith deepens a little." }, { "Saintly Heart", "Your faith deepens." } })
feat(18, "bitter_blood", "Poisons take little hold on you.",
   { { "Bitter Blood", "Your poison resistance rises." }, { "Venom Blood", "Your poison resistance rises greatly." } })
feat(19, "twin_blades", "You fight well with a weapon in each hand.",
   { { "Twin Blades", "Your Dual Wielding improves a little." }, { "Dancing Blades", "Your Dual Wielding improves." } })
feat(20, "iron_fist", "Your bare hands strike hard.",
   { { "Iron Fist", "Your Unarmed Fighting improves a little." }, { "Stone Fist", "Your Unarmed Fighting improves." } })
feat(21, "silver_tongue", "People like to listen to you.",
   { { "Silver Tongue", "Your Presence rises a little." }, { "Golden Tongue", "Your Presence rises." },
     { "Royal Tongue", "Your Presence rises greatly." } })
feat(22, "night_walk", "You move unseen in the dark.",
   { { "Night Walk", "You can hide from sight for a while." } })
feat(23, "rally", "Your allies take heart from you.",
   { { "Rally", "You can cheer your allies on." } })
feat(40, "drain_touch", "Your touch steals strength.",
   { { "Drain Touch", "You can draw life from a foe." } })
feat(41, "sturdy_sleep", "You sleep soundly anywhere.",
   { { "Sturdy Sleep", "A night on hard ground does you no harm." } })
feat(42, "calm_nerves", "Nothing startles you.",
   { { "Calm Nerves", "You keep your head in danger." } })
feat(43, "shield_bash", "You know how to strike with a shield.",
   { { "Shield Bash", "You sometimes bash foes with your shield." } })
feat(44, "cruel_edge", "Your blows find weak spots.",
   { { "Cruel Edge", "Your attacks deal more damage." } })

mutation(24, "deep_lungs",
   { gain = "Your lungs grow larger.", name = "Deep Lungs", levels = { "Your lungs are large. [Stamina+]" } },
   { gain = "Your lungs shrink.", name = "Short Breath", levels = { "You tire quickly. [Stamina-]" } })
mutation(25, "scaled_hide",
   { gain = "Scales grow on your skin.", name = "Scaled Hide",
     levels = { "Small scales cover your arms. [PV+]", "Hard scales cover your body. [PV++]" } },
   { gain = "Your skin grows thin.", name = "Thin Skin",
     levels = { "Your skin is thin. [PV-]", "Your skin is like paper. [PV--]" } })
mutation(26, "quick_hands",
   { gain = "Your fingers grow nimble.", name = "Quick Hands",
     levels = { "Your hands are quick. [Deftness+]", "Your hands blur. [Deftness++]" } },
   { gain = "Your fingers stiffen.", name = "Stiff Hands",
     levels = { "Your hands are stiff. [Deftness-]", "Your hands barely bend. [Deftness--]" } })
mutation(27, "fast_mending",
   { gain = "Your wounds close faster.", name = "Fast Mending", levels = { "Your body mends quickly. [Healing+]" } },
   { gain = "Your wounds close slowly.", name = "Slow Mending", levels = { "Your body mends slowly. [Healing-]" } })
mutation(28, "long_legs",
   { gain = "Your legs grow longer.", name = "Long Legs",
     levels = { "Your stride is long. [Celerity+]", "Your stride is very long. [Celerity++]" } },
   { gain = "Your legs grow shorter.", name = "Short Legs",
     levels = { "Your stride is short. [Celerity-]", "You waddle. [Celerity--]" } })
mutation(29, "thick_muscle",
   { gain = "Your muscles swell.", name = "Thick Muscle",
     levels = { "Your muscles are thick. [Might+]", "Your muscles bulge. [Might++]" } },
   { gain = "Your muscles wither.", name = "Weak Muscle",
     levels = { "Your muscles are weak. [Might-]", "Your muscles are withered. [Might--]" } })
mutation(30, "fair_face",
   { gain = "Your face grows fair.", name = "Fair Face",
     levels = { "Your face is fair. [Presence+]", "Your face is radiant. [Presence++]" } },
   { gain = "Your face grows ugly.", name = "Ugly Face",
     levels = { "Your face is ugly. [Presence-]", "Your face scares children. [Presence--]" } })
mutation(31, "sharp_memory",
   { gain = "Your memory sharpens.", name = "Sharp Memory", levels = { "You remember well. [Memorization+]" } },
   { gain = "Your memory dulls.", name = "Dull Memory", levels = { "You forget things. [Memorization-]" } })
mutation(32, "warded_skin",
   { gain = "Runes glow on your skin.", name = "Warded Skin", levels = { "Magic hurts you less. [Magic resistance+]" } },
   { gain = "Your skin draws magic.", name = "Open Skin", levels = { "Magic hurts you more. [Magic resistance-]" } })
mutation(33, "hard_ears",
   { gain = "Your ears harden.", name = "Hard Ears", levels = { "Sound hurts you less. [Sound resistance+]" } },
   { gain = "Your ears grow tender.", name = "Tender Ears", levels = { "Sound hurts you more. [Sound resistance-]" } })
mutation(34, "fire_skin",
   { gain = "Your skin grows warm.", name = "Fire Skin", levels = { "Fire hurts you less. [Fire resistance+]" } },
   { gain = "Your skin grows dry.", name = "Dry Skin", levels = { "Fire hurts you more. [Fire resistance-]" } })
mutation(35, "ice_skin",
   { gain = "Frost rimes your skin.", name = "Ice Skin", levels = { "Cold hurts you less. [Cold resistance+]" } },
   { gain = "Your skin cracks in the cold.", name = "Cracked Skin", levels = { "Cold hurts you more. [Cold resistance-]" } })
mutation(36, "storm_skin",
   { gain = "Your skin hums.", name = "Storm Skin", levels = { "Lightning hurts you less. [Lightning resistance+]" } },
   { gain = "Your skin tingles.", name = "Tingling Skin", levels = { "Lightning hurts you more. [Lightning resistance-]" } })
mutation(37, "eagle_eyes",
   { gain = "Your eyes sharpen.", name = "Eagle Eyes",
     levels = { "You see far. [Insight+]", "You see very far. [Insight++]" } },
   { gain = "Your eyes cloud.", name = "Cloudy Eyes",
     levels = { "Your sight is poor. [Insight-]", "You are nearly blind. [Insight--]" } })
mutation(38, "coin_sense",
   { gain = "You feel the worth of things.", name = "Coin Sense",
     levels = { "Shops give you better prices.", "Shops give you much better prices." } },
   { gain = "You lose the feel for money.", name = "Spendthrift",
     levels = { "Shops give you worse prices.", "Shops give you much worse prices." } })
mutation(39, "odd_scent",
   { gain = "You smell of flowers.", name = "Sweet Scent", levels = { "You smell pleasant." } },
   { gain = "You begin to stink.", name = "Foul Scent", levels = { "You smell foul." } })

nature(150, "fire_blood", "Fire Blood", { "Fire hardly harms you. [Fire resistance+]" })
nature(151, "frost_blood", "Frost Blood", { "Cold hardly harms you. [Cold resistance+]" })
nature(152, "poison_blood", "Poison Blood", { "Poison harms you less. [Poison resistance+]", "Poison barely harms you. [Poison resistance++]" })
nature(153, "spell_ward", "Spell Ward", { "Magic hardly harms you. [Magic resistance+]" })
nature(154, "quick_learner", "Quick Learner", { "You gain more bonus points when you level up." })
nature(155, "dark_sight", "Dark Sight", { "Darkness hurts you less; you see in the dark. [Darkness resistance+]", "Darkness is your home. [Darkness resistance++]" })
nature(156, "spirit_well", "Spirit Well", { "Your mana returns quickly." })
nature(157, "stone_body", "Stone Body", { "Your body is hard as stone." })
nature(158, "small_appetite", "Small Appetite", { "You need little food." })
nature(159, "nimble_body", "Nimble Body", { "Your light body dodges blows." })
nature(160, "fey_body", "Fey Body", { "The elements hardly touch you." })
nature(161, "feather_weight", "Feather Weight", { "You are light, but heavy gear tires you. [DV+]" })
nature(162, "lawful", "Lawful", { "You are honest; your karma falls slowly but cannot rise high." })
nature(163, "digger", "Digger", { "You are good at digging." })
nature(164, "tough_hide", "Tough Hide", { "Blows hurt you less." })
nature(165, "element_sense", "Element Sense", { "Your elemental spells grow stronger." })
nature(166, "steady_hands", "Steady Hands", { "You carry more without tiring." })
nature(167, "old_soul", "Old Soul", { "You have lived many lives." })
nature(168, "ether_ward", "Ether Ward", { "Ether takes hold of you slowly." })
nature(169, "wicked", "Wicked", { "Your karma falls fast but may rise higher." })

ether(200, "ether_fever", "Ether Fever", "Your body burns with ether.", "Your fever is gone.",
   { "Ether fever burns in you." })
ether(201, "ether_heavy_bones", "Heavy Bones", "Your bones grow heavy.", "Your bones feel light again.",
   { "Your bones are heavy. [Carry weight-]" })
ether(202, "ether_grey_skin", "Grey Skin", "Your skin turns grey.", "Your skin regains its colour.",
   { "Your skin is grey. [Presence{$1}]", "Your skin is ashen. [Presence{$1}]", "Your skin is like stone. [Presence{$1}]" })
ether(203, "ether_hooves", "Hooves", "Your feet turn to hooves.", "Your feet are yours again.",
   { "You have hooves. [Celerity+{$1}, no boots]" })
ether(204, "ether_eyes", "Ether Eyes", "Your eyes glow with ether.", "Your eyes stop glowing.",
   { "Your eyes glow. [Insight+{$1}, Presence{$2}]" })
ether(205, "ether_wings", "Ether Wings", "Wings sprout from your back.", "Your wings fall away.",
   { "You have wings. [Celerity+{$1}, no cloak, floating]", "Your wings are large. [Celerity+{$1}, no cloak, floating]" })
ether(206, "ether_horns", "Horns", "Horns grow from your head.", "Your horns crumble.",
   { "You have horns. [Presence{$1}, PV+{$2}, no helmet]" })
ether(207, "ether_clumsy", "Clumsiness", "Your limbs twitch.", "Your limbs are steady again.",
   { "You are clumsy. [DV{$1}, hit {$2}% worse]" })
ether(208, "ether_fading_body", "Fading Body", "Your body thins out.", "Your body is solid again.",
   { "Your body fades. [Endurance{$1}, Deftness{$2}, Study+{$3}, Resolve+{$4}]" })
ether(209, "ether_sweat", "Ether Sweat", "You sweat ether.", "You stop sweating ether.",
   { "You sweat ether all the time." })
ether(210, "ether_thirst", "Potion Thirst", "You thirst for potions.", "Your thirst is gone.",
   { "You sometimes drink a potion without meaning to." })
ether(211, "ether_weak_arms", "Weak Arms", "Your arms wither.", "Your arms are strong again.",
   { "Your arms are weak. [Might{$1}, life-]" })
ether(212, "ether_dull_mind", "Dull Mind", "Your mind dulls.", "Your mind is clear again.",
   { "Your mind is dull. [Arcana{$1}, mana-]" })
ether(213, "ether_stone_skin", "Stone Skin", "Your skin hardens like stone.", "Your skin softens.",
   { "Your skin is stone. [PV+{$1}, Celerity{$2}]" })
ether(214, "ether_rift", "Ether Rift", "Space bends around you.", "Space is still again.",
   { "You sometimes slip through space." })
ether(215, "ether_gold_hunger", "Gold Hunger", "You hunger for gold.", "Your hunger for gold is gone.",
   { "You gnaw on the gold you pick up." })
ether(216, "ether_potion_lust", "Potion Lust", "Potions call to you.", "Potions stop calling.",
   { "You drink potions you pick up. [Poison resistance+]" })

texts.window = {
   available_feats = "Feats you can acquire",
   feats_and_traits = "Your feats and traits",
   category = {
      feat = "Feat",
      mutation = "Mutation",
      race = "Race",
      ether_disease = "Ether Disease",
      etc = "Etc",
   },
}
texts.incognito = "You are disguised."
texts.pregnant = "You are carrying a child."
texts.anorexia = "You cannot keep food down."
texts.body_is_complicated = "Your body is hard to move. (Speed -{$1}%)"
texts.ether_disease_grows = {
   slow = "The ether in your body grows slowly.",
   fast = "The ether in your body grows quickly.",
}

i18n.add { trait = texts }
i18n.add_data_text("core.trait", names)
