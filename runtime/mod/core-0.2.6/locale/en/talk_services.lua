-- English texts of the services of the NPC talk menu: the shops and the
-- trainers.

QUARN.i18n.add {
   talk = {
      npc = {
         common = {
            thanks = "Thank you kindly.",
            you_kidding = "You must be joking.",
         },
         shop = {
            invest = {
               ask = "Investing in this shop costs {$1} gold. It will grow with your money.",
               choices = { invest = "Invest.", reject = "Not now." },
            },
            attack = {
               dialog = "You want my goods? Then you'll have to take them.",
               choices = { attack = "Fight!", go_back = "I was only joking." },
            },
            ammo = {
               no_ammo = "You have nothing that needs reloading.",
               cost = "Reloading all your ammunition costs {$1} gold.",
               choices = { pay = "Reload it.", go_back = "Never mind." },
            },
         },
         trainer = {
            leave = "Come back when you want to train.",
            cost = {
               training = "Training {$1} costs {$2} platinum coin{plural($2)}.",
               learning = "Learning {$1} costs {$2} platinum coin{plural($2)}.",
            },
            choices = {
               train = { accept = "Train me." },
               learn = { accept = "Teach me." },
               go_back = "Maybe later.",
            },
            finish = {
               training = "Well done. You have grown more able to learn.",
               learning = "That is all there is to it. Practise it well.",
            },
         },
      },
   },
}

QUARN.i18n.add {
   ui = { no_gold = "You don't have enough money." },
   talk = {
      npc = {
         innkeeper = {
            eat = {
               not_hungry = "You don't look hungry to me.",
               here_you_are = "Here you are. Enjoy your meal.",
               results = "You eat a hearty meal and feel full.",
            },
            go_to_shelter = "The weather is dreadful. Follow me to the shelter.",
         },
         wizard = {
            identify = {
               already = "Everything you carry is known already.",
               count = "{$2} item{plural($2)} examined, {$1} fully known now.",
               finished = "There, now you know what it is.",
               need_investigate = "I can tell you only so much. It needs a closer look.",
            },
            ["return"] = "Close your eyes. You will soon be elsewhere.",
         },
         healer = { restore_attributes = "There. Your strength is back." },
         informer = {
            show_adventurers = "Those are the adventurers I know of.",
            investigate_ally = {
               cost = "Looking into an ally costs 10000 gold.",
               choices = { pay = "Pay.", go_back = "Never mind." },
            },
         },
         bartender = {
            call_ally = {
               no_need = "That one is alive and well. No need to call.",
               cost = "Bringing that one back costs {$1} gold.",
               choices = { pay = "Pay.", go_back = "Never mind." },
               brings_back = "{name($2)} {is($2)} back with you.",
            },
         },
         sister = {
            buy_indulgence = {
               karma_is_not_low = "Your soul is not so stained as to need this.",
               cost = "An indulgence costs {$1} gold.",
               choices = { buy = "Buy one.", go_back = "Never mind." },
            },
         },
         caravan_master = {
            hire = {
               tset = "Where do you want to go?",
               choices = { go_back = "Never mind." },
            },
         },
         common = {
            sex = {
               prompt = "Well, why not?",
               start = "Let's find somewhere quiet.",
               response = "Lead the way.",
               choices = { accept = "Let's go.", go_back = "Maybe not." },
            },
         },
         prostitute = { buy = "A night with me costs {$1} gold." },
      },
   },
}

QUARN.i18n.add {
   common = { you_put_in_your_backpack = "You put {itemname($1)} in your backpack." },
   talk = {
      npc = {
         quest_giver = {
            about = {
               during = "How is the job going? I'm counting on you.",
               choices = { take = "I'll take the job.", leave = "Not now." },
               too_many_unfinished = "You have too many jobs unfinished. Finish some first.",
               backpack_full = "Your backpack is full. Make room for the package first.",
               party_full = "Your party is too large to take anyone along.",
               thanks = "Thank you. I'll be waiting.",
               here_is_package = "Here is the package. Handle it with care.",
            },
            accept = {
               hunt = "Good. I'll show you where they are.",
               harvest = "Good. The field is this way.",
               party = "Good. The guests are waiting.",
            },
            finish = { escort = "We made it. Thank you for bringing me here safely." },
         },
      },
      unique = {
         medal_trader = {
            start = {
               _0 = "Small medals, {$1}? I trade in nothing else. Show me what you have found.",
               _1 = "Ah, a treasure hunter. Every medal you bring buys something from my shelves.",
            },
            more = "Anything else you would like, {$1}?",
            about = "Small medals lie hidden in the world: in the walls of dungeons, at the bottom of wells, in the chests of the deep. Dig where the stone sounds hollow. Bring them here, and my goods are yours for a few of them each.",
            choices = {
               trade = "Let me see what medals buy.",
               about = "Where are these medals found?",
               other = "About something else...",
            },
         },
         strange_scientist = {
            start = "The little sisters, {$1}. Their wardens keep them in the deep, and when a warden falls a sister is left alone. Bring one to me and she is safe. Saved so far: {$2}. Lost: {$3}.",
            about = "Catch a freed sister with a binding ball, gently, and she will follow you. Bring her here and I will take care of her, and you may take one thing of my inventions for your kindness.",
            thanks = "She is safe with me now. Thank you, {$1}.",
            choices = {
               bring = "I have brought a little sister.",
               about = "How do I save a sister?",
               other = "About something else...",
            },
         },
         master_smith = {
            start = "The anvil is hot, {$1}. With a material kit and the right materials, we can make something of them.",
            about = "A material kit holds the tools; the materials you gather on the road are what things are made of. Bring both, and choose what to make.",
            after = "Come back when you have more to work with.",
            choices = {
               craft = "Let's make something.",
               about = "How does it work?",
               other = "About something else...",
            },
         },
         fighters_guild = {
            start = "This is the fighters' guild, {$1}. Speak your business.",
            offer_trial = "You want to join us? Prove yourself first: bring down {$2} of the creatures I name, and come back.",
            trial_given = "Slay {$2} of the kind called {$3}. Then we will talk.",
            going = "{$2} more of the {$3} to go, {$1}.",
            trial_done = "You did it. Few do, at their first trial. The guild is yours if you want it.",
            welcome = "Welcome to the fighters' guild, {$1}. Come back for a contract whenever you like.",
            offer_contract = "There is a contract open, if you want it.",
            contract_given = "Slay {$2} of the kind called {$3}, and the guild pays you well.",
            contract_done = "The contract is done, I hear. Here is your pay.",
            paid = "Good work. Come back for another one.",
            choices = {
               business = "About the guild's work...",
               accept = "I'll do it.",
               join = "I'll join.",
               reward = "I'll take my pay.",
               leave = "Show me out.",
            },
         },
         ruvidu = {
            begin = {
               _0 = "Easy now. You were lying in the road when we found you.",
               _1 = "The storm caught you out there. Not many walk away from that.",
               _2 = "Rest a while. This cave is dry, and no one comes this way.",
               _3 = "The roads are not safe these days. Keep your wits about you.",
               _4 = "{$1}, is it? Well, {$1}, the world is waiting. Go carefully.",
               regain_consciousness = "You regain consciousness.",
               easter_egg = {
                  _0 = "Did you hear that? Something moves outside.",
                  _1 = "Stay here. I'll have a look.",
                  _2 = "What was that noise?",
                  _3 = "It's over. It won't trouble us again.",
                  _4 = "You're covered in blood.",
                  _5 = "Not mine. Let's not speak of it.",
                  _6 = "Sleep now. Tomorrow will be better.",
                  something_is_killed = "Something is killed.",
                  ugh = "\"Ugh!\"",
                  was_dream = "It was a dream...",
               },
            },
            dialog = {
               first = "Ask me whatever you need, {$1}. What is in this house is yours to use, and the road will be there when you are ready.",
               stayed = {
                  _0 = "Still here, {$1}? Take your time; there is no hurry.",
                  _1 = "Something on your mind, {$1}?",
               },
               welcome = {
                  _0 = "Welcome home, {$1}. I kept the fire going while you were away.",
                  _1 = "Back again, {$1}? The house is just as you left it.",
                  _2 = "Ah, {$1}. Rest a while; the road will wait for you.",
               },
               anything_else = "What else would you like to know?",
               choices = {
                  home = "Tell me about this house.",
                  advice = "Any advice for the road?",
                  depths = "Show me the way to the old depths.",
                  leave = "I'm heading out.",
                  other = "About something else...",
               },
               home = "When we found you, this cave was only a dry hole out of the storm. Now it is your home. What you leave here stays where you put it, and I keep an eye on it. The board by the north wall is where you run the house: who stays, what it is worth, and how it looks, tile by tile.",
               advice = {
                  _0 = "Eat before you starve, and sleep before you drop. The deep floors have no mercy for the tired.",
                  _1 = "Read what you find. A scroll you do not know yet may save your life one day.",
                  _2 = "Always keep a way home with you. The road back is longer than the road out.",
               },
            },
         },
      },
   },
}
