-- English texts of the feats tab, the spell writer's list, the appearance
-- editor and the dresser, the self-analysis screen and the character dump.

local i18n = QUARN.i18n

i18n.add {
   trait = {
      window = {
         title = "Feats and Traits",
         enter = "Enter [Acquire a feat]",
         ally = "Ally",
         name = "Name",
         detail = "Detail",
         you_can_acquire = "You can acquire {$1} feat{plural($1)}.",
         your_trait = "{$1}'s traits",
         his_equipment = "[{$1} equipment] {$2}",
         already_maxed = "You have already mastered that feat.",
      },
   },
   ui = {
      sex = { _0 = "Male", _1 = "Female" },
      reserve = {
         title = "Reserve Spellbooks",
         name = "Book",
         status = "Status",
         not_reserved = "-",
         reserved = "Reserved",
         unavailable = "That book cannot be reserved.",
      },
      appearance = {
         hint = "Left/Right [Change] Enter [Next] Esc [Back]",
         basic = {
            title = "Appearance",
            category = "Part",
            done = "Done",
            portrait = "Portrait",
            hair = "Hair",
            sub_hair = "Sub hair",
            hair_color = "Hair color",
            body = "Body",
            cloth = "Cloth",
            pants = "Pants",
            set_detail = "Details",
            custom = "Own sprite",
            riding = "Riding",
         },
         detail = {
            body_color = "Body color",
            cloth_color = "Cloth color",
            pants_color = "Pants color",
            etc_1 = "Extra 1",
            etc_2 = "Extra 2",
            etc_3 = "Extra 3",
            eyes = "Eyes",
            set_basic = "Basics",
         },
         equipment = {
            title = "Dresser",
            part = "Layer",
            done = "Done",
            chest = "Chest:",
            leg = "Legs:",
            belt = "Belt:",
            glove = "Gloves:",
            mantle = "Mantle:",
         },
      },
      analysis = {
         title = "Self Analysis",
         result = "Where your powers come from",
      },
      dump = {
         failed = "The character record could not be written to {$1}.",
         written = "The character record was written to {$1}.",
      },
   },
   action = {
      interact = {
         change_tone = {
            title = "Tone",
            hint = "Enter [Choose] ",
            tone_title = "Talk file",
            default_tone = "(The usual way of speaking)",
            is_somewhat_different = "{name($1)} sounds somewhat different now.",
         },
      },
   },
}
