-- The built-in uses of items aimed at characters, set up on the map or
-- merging allies, and the texts of pregnancy, love miracles and cursed
-- equipment.

QUARN.i18n.add {
   action = {
      use = {
         stethoscope = {
            prompt = "Whose heart will you listen to?",
            self = "Your heart beats steadily.",
            other = {
               start = {
                  text = "You listen to {name($1)}'s heartbeat. You will keep an eye on {name($1)}'s health.",
                  female = {
                     text = "{name($1)} turn{s($1)} red as the cold metal touches {his($1)} chest.",
                     dialog = "\"Be gentle...\"",
                  },
               },
               stop = "You stop watching over {name($1)}'s health.",
            },
         },
         shelter = {
            during_quest = "Your quest is not finished. Retreat into the shelter anyway?",
            only_in_world_map = "The shelter can only be put up out in the wilds.",
            cannot_build_it_here = "There is no room to put up the shelter here.",
         },
         rune = {
            use = "The rune flares and crumbles to dust.",
            only_in_town = "The rune stays dark. It works only in a town.",
         },
         dresser = { prompt = "Who will sit at the dresser?" },
         leash = {
            prompt = "Whom will you leash?",
            self = "You tie the leash around your own neck. Very funny.",
            other = {
               start = {
                  text = "You put the leash on {name($1)}.",
                  resists = "{name($1)} tear{s($1)} the leash to pieces.",
               },
               stop = {
                  text = "You take the leash off {name($1)}.",
                  dialog = "\"Free at last.\"",
               },
            },
         },
         mine = {
            cannot_use_here = "You cannot bury a mine out here.",
            cannot_place_here = "Something is already in the way here.",
            you_set_up = "You bury the mine and step back carefully.",
         },
         statue = {
            vozev = {
               during_etherwind = "\"Not even I can still the ether wind.\"",
               normal = "\"Let the sky be as you wish.\"",
            },
         },
         nuke = {
            cannot_place_here = "There is nothing out here worth blowing up.",
            not_quest_goal = "This is not the place you were told to blow up. Set it anyway?",
            set_up = "You arm the bomb. Run!",
         },
         secret_treasure = { use = "A hidden power awakens within you." },
         gem_stone = {
            vavazera = {
               no_plant = "The gem stone glows, but there is no plant here.",
               already_grown = "The plant here is already fully grown.",
               revives = "The withered plant comes back to life!",
               grows = "The plant grows before your eyes!",
            },
         },
         gene_machine = {
            choose_original = "Choose the ally who will inherit.",
            choose_subject = "Choose the ally to be merged.",
            precious_ally = "{name($1)} {is($1)} too precious to you to give up.",
            prompt = "{name($1)} will be lost for good and merged into {name($2)}. Go ahead?",
            has_inherited = "{name($1)} inherit{s($1)} the genes of {name($2)}!",
            gains = {
               body_part = "{name($1)} gain{s($1)} a new {$2}!",
               ability = "{name($1)} learn{s($1)} {$2}!",
               level = "{name($1)} {is($1)} now level {$2}!",
            },
         },
         monster_ball = {
            empty = "The ball is empty.",
            party_is_full = "Your party has no room for another member.",
            use = "You open {itemname($1, 1)}.",
         },
         whistle = { use = "*Pheeeeeeew*" },
         secret_experience = {
            vavazera = {
               not_enough_exp = "The words swim before your eyes. You are not experienced enough yet.",
               use = {
                  dialog = "\"Take this, and grow.\"",
                  text = "You can acquire one more feat.",
               },
            },
         },
         chair = {
            needs_place_on_ground = "Put the chair down before you sit on it.",
            you_sit_on = "You sit on {itemname($1, 1)}.",
            choices = {
               relax = "Relax.",
               my_chair = "Make it my chair.",
               guest_chair = "Keep it for guests.",
               free_chair = "Anyone may sit here.",
            },
            relax = "You relax for a while.",
            my_chair = "{itemname($1, 1)} is your chair now.",
            guest_chair = "{itemname($1, 1)} is kept for guests.",
            free_chair = "Anyone may use {itemname($1, 1)} now.",
         },
         sandbag = {
            cannot_use_here = "You cannot hang anyone here.",
            prompt = "Whom will you hang on the sandbag?",
            not_weak_enough = "The target must be weaker first.",
            ally = "You cannot do that to an ally.",
            already = "It is already hung on a sandbag.",
            self = "You cannot hang yourself on a sandbag.",
         },
         rope = { prompt = "Really hang yourself?" },
      },
   },
   misc = {
      pregnant = {
         pukes_out = "{name($1)} spit{s($1)} out something wriggling.",
         gets_pregnant = "{name($1)} get{s($1)} pregnant.",
         pats_stomach = "{name($1)} pat{s($1)} {his($1)} stomach uneasily.",
         something_is_wrong = "\"Something is moving in there...\"",
         something_breaks_out = "Something bursts out of {name($1)}'s stomach!",
      },
      love_miracle = { uh = "\"Uh...!\"" },
      curse = {
         blood_sucked = "Something sucks {name($1)}'s blood.",
         experience_reduced = "{name($1)} feel{s($1)} {his($1)} experience slip away.",
         creature_summoned = "Creatures appear out of thin air!",
      },
   },
   chara = {
      job = {
         alien = {
            child = "child",
            child_of = "child of {$1}",
            alien_kid = "alien kid",
         },
      },
   },
}
