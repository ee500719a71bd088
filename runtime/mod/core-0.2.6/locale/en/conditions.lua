-- English texts of a character's conditions: status ailments, buffs,
-- hostility and noise, impressions, joining the party, revival, riding and
-- getting wet.

local ailments = {
   poisoned = { "{name($1)} {is($1)} poisoned!", "{name($1)} recover{s($1)} from the poison." },
   sleep = { "{name($1)} fall{s($1)} asleep.", "{name($1)} wake{s($1)} up." },
   paralyzed = { "{name($1)} {is($1)} paralyzed!", "{name($1)} can move again." },
   blinded = { "{name($1)} {is($1)} blinded!", "{name($1)} can see again." },
   confused = { "{name($1)} {is($1)} confused.", "{name($1)} shake{s($1)} off the confusion." },
   fear = { "{name($1)} {is($1)} struck with terror.", "{name($1)} shake{s($1)} off the fear." },
   dimmed = { "{name($1)} stagger{s($1)}, dazed.", "{name($1)} clear{s($1)} {his($1)} head." },
   drunk = { "{name($1)} feel{s($1)} tipsy.", "{name($1)} sober{s($1)} up." },
   bleeding = { "{name($1)} start{s($1)} to bleed.", "{your($1)} wounds stop bleeding." },
   insane = { "{name($1)} lose{s($1)} {his($1)} grip on reality.", "{name($1)} come{s($1)} back to sanity." },
   sick = { "{name($1)} fall{s($1)} ill.", "{name($1)} feel{s($1)} healthy again." },
}
local message = {}
for id, texts in pairs(ailments) do
   message[id] = { apply = texts[1], heal = texts[2] }
end

QUARN.i18n.add {
   status_ailment = {
      message = message,
   },
   buff = {
      -- A description is given the numbers the buff's power makes ($1, $2).
      _1 = { name = "Holy Shield", apply = "{name($1)} {is($1)} wrapped in a shimmering shield.", description = "PV +{$1}" },
      _3 = { name = "Holy Veil", apply = "A pale veil settles over {name($1)}.", description = "Hex guard {$1}" },
      _5 = { name = "Hero", apply = "{name($1)} feel{s($1)} the courage of a hero.", description = "Hit +{$1}" },
      _7 = { name = "Mist of Silence", apply = "A hush falls over {name($1)}.", description = "Cannot cast spells" },
      _13 = { name = "Steadfast Vow", apply = "{name($1)} swear{s($1)} a vow that nothing will break.", description = "DV +{$1}" },
      _16 = { name = "Death Word", apply = "A word of doom is spoken over {name($1)}.", description = "Dies when it runs out" },
      _19 = { name = "Luck", apply = "Fortune smiles on {name($1)}.", description = "Fortune +{$1}" },
      _2 = { name = "Speed", apply = "{name($1)} begin{s($1)} to move with startling speed.", description = "Speed +{$1}" },
      _4 = { name = "Slowness", apply = "{your($1)} limbs grow heavy as lead.", description = "Speed -{$1}" },
      _6 = { name = "Reaper's Pact", apply = "{name($1)} strike{s($1)} a bargain with the reaper.", description = "{$1}% to survive a killing blow" },
      _8 = { name = "Disguise", apply = "{name($1)} take{s($1)} on a face nobody knows.", description = "Not recognised by others" },
      _9 = { name = "Sapped", apply = "{your($1)} strength drains away.", description = "Hit -{$1}" },
      _10 = { name = "Weakness", apply = "{your($1)} guard crumbles.", description = "PV -{$1}" },
      _11 = { name = "Muddled Mind", apply = "{your($1)} thoughts grow muddled.", description = "Mind res -{$1}, resolve -{$2}" },
      _12 = { name = "Elemental Veil", apply = "A veil of the elements surrounds {name($1)}.", description = "Fire/cold/lightning res +{$1}" },
      _14 = { name = "Slumber", apply = "{name($1)} grow{s($1)} drowsy and slow to dodge.", description = "DV -{$1}" },
      _15 = { name = "Iron Will", apply = "{your($1)} will hardens like iron.", description = "Resolve +{$1}" },
      _17 = { name = "Dimmed Senses", apply = "{your($1)} senses grow dim.", description = "Awareness, detection -{$1}" },
   },
   magic = {
      buff = {
         no_effect = "It has no further effect.",
         holy_veil_repels = "The holy veil turns the curse aside.",
         resists = "{name($1)} resist{s($1)}.",
         ends = "The effect of {$1} wears off.",
      },
      mount = {
         mount = {
            execute = "You climb onto {name($1)}. (Speed: {$2}->",
            suitable = "You feel at home in this saddle.",
            unsuitable = "This creature is a poor mount.",
         },
      },
   },
   misc = {
      hostile_action = {
         glares_at_you = "{name($1)} glare{s($1)} at you.",
         gets_furious = "{name($1)} fl{ies($1)} into a rage!",
         get_excited = "The animals stampede in panic!",
      },
      sound = {
         waken = "{name($1)} {is($1)} woken by the noise.",
         get_anger = "{name($1)} {has($1)} had enough of the racket.",
         can_no_longer_stand = "\"Quiet, or else!\"",
      },
      wet = {
         gets_wet = "{name($1)} get{s($1)} soaked.",
         is_revealed = "The water gives away where {name($1)} stand{s($1)}.",
      },
      resurrect = "{$1} lives again. Welcome back, {name($2)}!",
   },
   chara = {
      impression = {
         lose = "Your standing with {name($1)} sinks to {$2}.",
         gain = "Your standing with {name($1)} rises to {$2}.",
      },
   },
   action = {
      ally_joins = {
         party_full = "Your party has no room for another member.",
         success = "{name($1)} join{s($1)} your party!",
      },
   },
}
