-- English texts of a character's conditions: status ailments, buffs,
-- hostility and noise, impressions, joining the party, revival, riding and
-- getting wet.

local ailments = {
   poisoned = { "{name($1)} is poisoned!", "{name($1)} recovers from the poison." },
   sleep = { "{name($1)} falls asleep.", "{name($1)} wakes up." },
   paralyzed = { "{name($1)} is paralyzed!", "{name($1)} can move again." },
   blinded = { "{name($1)} is blinded!", "{name($1)} can see again." },
   confused = { "{name($1)} is confused.", "{name($1)} comes back to {name($1)}'s senses." },
   fear = { "{name($1)} is struck with terror.", "{name($1)} shakes off the fear." },
   dimmed = { "{name($1)} staggers, dazed.", "{name($1)} clears {name($1)}'s head." },
   drunk = { "{name($1)} feels tipsy.", "{name($1)} sobers up." },
   bleeding = { "{name($1)} starts to bleed.", "{name($1)}'s wounds stop bleeding." },
   insane = { "{name($1)} loses {name($1)}'s grip on reality.", "{name($1)} comes back to sanity." },
   sick = { "{name($1)} falls ill.", "{name($1)} feels healthy again." },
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
      _1 = { name = "Holy Shield", apply = "{name($1)} is wrapped in a shimmering shield." },
      _3 = { name = "Holy Veil", apply = "A pale veil settles over {name($1)}." },
      _5 = { name = "Hero", apply = "{name($1)} feels the courage of a hero." },
      _7 = { name = "Mist of Silence", apply = "A hush falls over {name($1)}." },
      _13 = { name = "Steadfast Vow", apply = "{name($1)} swears a vow that nothing will break." },
      _16 = { name = "Death Word", apply = "A word of doom is spoken over {name($1)}." },
      _6 = { name = "Speed", apply = "{name($1)} starts to move faster." },
      _18 = { name = "Contingency", apply = "{name($1)} is braced for the worst." },
      _19 = { name = "Luck", apply = "Fortune smiles on {name($1)}." },
   },
   magic = {
      buff = {
         no_effect = "It has no further effect.",
         holy_veil_repels = "The holy veil turns the curse aside.",
         resists = "{name($1)} resists.",
         ends = "The effect of {$1} wears off.",
      },
      mount = {
         mount = {
            execute = "You climb onto {name($1)}. ({name($1)}'s speed: {$2}->",
            suitable = "You feel at home in this saddle.",
            unsuitable = "This creature is a poor mount.",
         },
      },
   },
   misc = {
      hostile_action = {
         glares_at_you = "{name($1)} glares at you.",
         gets_furious = "{name($1)} flies into a rage!",
         get_excited = "The animals stampede in panic!",
      },
      sound = {
         waken = "{name($1)} is woken by the noise.",
         get_anger = "{name($1)} has had enough of the racket.",
         can_no_longer_stand = "\"Quiet, or else!\"",
      },
      wet = {
         gets_wet = "{name($1)} gets soaked.",
         is_revealed = "The water gives away where {name($1)} stands.",
      },
      resurrect = "{$1} lives again. Welcome back, {name($2)}!",
   },
   chara = {
      impression = {
         lose = "Your standing with {name($1)} sinks to {$2}.",
         gain = "Your standing with {name($1)} rises to {$2}.",
      },
   },
   ui = {
      impression = {
         _0 = "Foe",
         _1 = "Hate",
         _2 = "Annoying",
         _3 = "Normal",
         _4 = "Amiable",
         _5 = "Friend",
         _6 = "Fellow",
         _7 = "Soul Mate",
         _8 = "Sworn",
      },
   },
   action = {
      ally_joins = {
         party_full = "Your party has no room for another member.",
         success = "{name($1)} joins your party!",
      },
   },
}
