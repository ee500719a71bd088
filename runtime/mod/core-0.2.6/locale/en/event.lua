-- English texts of the events: the random events' popups and messages,
-- the deferred events of the story, the lords, the home and the disasters,
-- and the quest endings those events announce.

QUARN.i18n.add {
   event = {
      popup = {
         title = "<{$1}>",
         skip = "({$1})",
         _1 = {
            title = "A Near Miss",
            text = "A chill brushes past you and is gone. Whatever ill fortune was meant for you, your luck turned it aside.",
            choices = { _0 = "Lucky me." },
         },
         _2 = {
            title = "Dream of the Library",
            text = "You dream of endless shelves. Pages turn by themselves, and you read them faster than you ever could awake.",
            choices = { _0 = "Fascinating." },
         },
         _3 = {
            title = "A Voice in the Night",
            text = "An old voice coaches you through the night. When you wake, your hands remember more than they knew.",
            choices = { _0 = "Thank you." },
         },
         _4 = {
            title = "Cold Mist",
            text = "A cold mist seeps into your dream and leaves your body feeling thin and unguarded.",
            choices = { _0 = "Brr." },
         },
         _5 = {
            title = "Muttered Curse",
            text = "Somebody crouches over you while you sleep and mutters a curse into your ear.",
            choices = { _0 = "What?" },
            no_effect = "The curse slides off you harmlessly.",
         },
         _6 = {
            title = "Dream of Mending",
            text = "In your dream you bind wound after wound, until your fingers move without thought.",
            choices = { _0 = "Good." },
         },
         _7 = {
            title = "Still Waters",
            text = "You dream of a lake so calm that your own thoughts grow still with it.",
            choices = { _0 = "Peaceful." },
         },
         _8 = {
            title = "Light Fingers",
            text = "A shadow slips away as you stir. Your purse feels lighter than before.",
            choices = { _0 = "Blast!" },
            no_effect = "The thief found nothing worth taking.",
            you_lose = "You lose {$1} gold piece{plural($1)}.",
         },
         _9 = {
            title = "Something Gleams",
            text = "A glint in the dust catches your eye. It is a coin of platinum! You put the platinum coin in your purse.",
            choices = { _0 = "Mine now." },
         },
         _10 = {
            title = "Abandoned Camp",
            text = "You come across a deserted camp. Bags and bundles lie scattered about, their owners nowhere to be seen.",
            choices = { _0 = "Search the bags.", _1 = "Leave them be." },
         },
         _11 = {
            title = "A Fallen Traveler",
            text = "A traveler lies dead at your feet, still clutching a pack. Nobody is around.",
            choices = { _0 = "Go through the pack.", _1 = "Bury the body." },
            loot = "You help yourself to the dead traveler's belongings.",
            bury = "You dig a shallow grave and lay the traveler to rest.",
         },
         _12 = {
            title = "Strange Rubble",
            text = "The ground here was littered with odd stones and scraps. You have already gathered the ones that might be worth something.",
            choices = { _0 = "Move on." },
         },
         _13 = {
            title = "Empty Stomach",
            text = "Your belly growls loudly. The last meal seems a lifetime ago.",
            choices = { _0 = "I'm starving." },
         },
         _14 = {
            title = "A Kind Offer",
            text = "A cheerful stranger waves you over to a cooking fire and offers you a steaming bowl.",
            choices = { _0 = "Eat.", _1 = "No, thanks." },
         },
         _15 = {
            title = "A Scream",
            text = "A terrible scream rings out nearby, then falls silent.",
            choices = { _0 = "Eek!" },
            scream = "{name($1)} let{s($1)} out a dreadful scream!",
         },
         _16 = {
            title = "Dropped Purse",
            text = "Someone has dropped a fat purse right where you stand.",
            choices = { _0 = "Finders keepers." },
            you_pick_up = "You pick up {$1} gold piece{plural($1)}.",
         },
         _17 = {
            title = "Shimmering Air",
            text = "The air around you shimmers and hardens into a thin, protective veil.",
            choices = { _0 = "Nice." },
         },
         _18 = {
            title = "Heavenly Voice",
            text = "In your sleep your god speaks to you, and your faith grows deeper.",
            choices = { _0 = "I am grateful." },
         },
         _19 = {
            title = "A Gift on Waking",
            text = "When you wake, a scroll lies neatly beside your pillow.",
            choices = { _0 = "Who left this?" },
         },
         _20 = {
            title = "Lucky Star",
            text = "A shooting star crosses your dream and leaves a warm feeling behind.",
            choices = { _0 = "Wonderful." },
         },
         _21 = {
            title = "The Rare Night",
            text = "On this rarest of nights a small statue appears in your arms, humming softly.",
            choices = { _0 = "Incredible!" },
         },
         _22 = {
            title = "Twisting Dream",
            text = "In your dream your body bends and reshapes itself. You wake up not quite the same.",
            choices = { _0 = "Oh no." },
         },
         _23 = {
            title = "Treasure Trove",
            text = "You stumble on a heap of useful materials, left as if waiting for you.",
            choices = { _0 = "Great find!" },
         },
         _24 = {
            title = "Awakening",
            text = "Something stirs deep inside you. You feel that you could grow much further.",
            choices = { _0 = "I feel it." },
         },
         reunion_with_pet = {
            title = "Reunion",
            text = "As you step into the town, a familiar companion runs to meet you. Who was it that waited for you?",
            choices = {
               _0 = "My loyal hound.",
               _1 = "The apprentice smith.",
               _2 = "My little cat.",
               _3 = "My woolly sheep.",
            },
         },
         marriage = {
            title = "Wedding",
            text = "Under the open sky you and {name($1)} exchange vows. Friends cheer and the bells ring out.",
            choices = { _0 = "Forever together." },
         },
      },
      reached_deepest_level = "You have reached the deepest level of this dungeon.",
      guarded_by_lord = "Be careful! {$1} is guarded by {name($2)}, its lord.",
      seal_broken = "A seal breaks somewhere below you.",
      pevira = "Pevira screams in rage and turns on you!",
      little_sister_slips = "The little sister slips out of hiding!",
      rovodez = "The ground trembles. Something ancient answers the fallen one's call...",
      my_eyes = "{name($1)} cr{ies($1)}, \"My eyes!\"",
      death_penalty_not_applied = "You are young: this death costs you none of your abilities.",
      you_lost_some_money = "Death takes a third of your gold: you lose {$1} gold piece{plural($1)}.",
      okaeri = "\"Welcome home!\"",
      guest_lost_his_way = "The guest seems to have lost the way.",
      guest_already_left = "The guest has already left.",
      ragnarok = "The sky burns red. Fire pours down on the land!",
      bomb = "The bomb goes off!",
      alarm = "An alarm rings out! The guild's residents turn on you!",
      blaggers = "A band of blaggers surrounds you in your sleep!",
   },
   quest = {
      completed = "You have completed the quest!",
      collect = {
         complete = "The harvest is in, and more than was asked for!",
         fail = "The harvest fell short of its target.",
      },
      conquer = {
         fail = "Time is up. The target still stands.",
      },
      party = {
         is_over = "The party is over.",
         final_score = "Final score: {$1} point{plural($1)}.",
         complete = "The guests had a wonderful time!",
         fail = "The guests went home unimpressed.",
      },
   },
}

-- The scene menu.
QUARN.i18n.add {
   ui = {
      scene = {
         which = "Which scene do you want to watch again?",
         you_can_play = "You can watch these scenes again.",
         scene_no = "Scene No.",
         has_been_played = "The scene has been played.",
         -- Under the list when another page follows.
         more = "(more)",
      },
   },
}
