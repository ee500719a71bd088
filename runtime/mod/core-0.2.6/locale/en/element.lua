-- English texts of the elements: names, resistance changes, and the
-- messages of elemental damage and of death by an element.

local element_names = {
   [50] = "burning", [51] = "icy", [52] = "electric", [53] = "shadow",
   [54] = "psychic", [55] = "venomous", [56] = "nether", [57] = "sonic",
   [58] = "nerve", [59] = "chaotic", [60] = "magic", [61] = "cutting",
   [62] = "ether", [63] = "acid",
}

-- "a" or "an" before a word.
local function article(word)
   return word:match("^[aeiouAEIOU]") and "an" or "a"
end

local function by_element(t)
   local out = {}
   for id, text in pairs(t) do
      out["_" .. id] = text
   end
   return out
end

local names = by_element(element_names)
names.rotten = "rotten"
names.starving = "starving"
names.fearful = "fearful"
names.silky = "silky"

local gain, lose = {}, {}
local resist_words = {
   [50] = "fire", [51] = "cold", [52] = "lightning", [53] = "darkness",
   [54] = "mental attacks", [55] = "poison", [56] = "the nether", [57] = "sound",
   [58] = "nerve attacks", [59] = "chaos", [60] = "magic", [61] = "cuts",
   [62] = "ether", [63] = "acid",
}
for id, word in pairs(resist_words) do
   gain["_" .. id] = "A new strength against " .. word .. " settles in {name($1)}."
   lose["_" .. id] = "The guard of {name($1)} against " .. word .. " wanes."
end

local damage = by_element {
   [50] = "Flames scorch {name($1)}.",
   [51] = "Frost bites into {name($1)}.",
   [52] = "A jolt runs through {name($1)}.",
   [53] = "Shadow swallows {name($1)}.",
   [54] = "A blow to the mind staggers {name($1)}.",
   [55] = "Venom sickens {name($1)}.",
   [56] = "The nether brushes {name($1)}.",
   [57] = "A roar of sound shakes {name($1)}.",
   [58] = "Pain burns along the nerves of {name($1)}.",
   [59] = "Chaos tears at {name($1)}.",
   [60] = "Raw magic strikes {name($1)}.",
   [61] = "A keen edge slashes {name($1)}.",
   [62] = "Ether sears {name($1)}.",
   [63] = "Acid eats into {name($1)}.",
}
damage.default = "Harm comes to {name($1)}."

local death = {}
for id, word in pairs(element_names) do
   death["_" .. id] = {
      active = {
         -- Both go on from a sentence the attack began ("The bolt strikes
         -- home", "You hit the putit"): they start in lower case.
         by_chara = "and end{s($2)} {name($1)} with " .. article(word) .. " " .. word .. " blow.",
         by_spell = "and its " .. word .. " force ends {name($1)}.",
      },
      passive = "The " .. word .. " wounds are the end of {name($1)}.",
   }
end
death.default = {
   active = {
      by_chara = "and end{s($2)} {name($1)}.",
      by_spell = "and ends {name($1)}.",
   },
   passive = "That is the end of {name($1)}.",
}

QUARN.i18n.add {
   element = {
      name = names,
      resist = { gain = gain, lose = lose },
      damage = damage,
   },
   death_by = {
      element = death,
   },
}
