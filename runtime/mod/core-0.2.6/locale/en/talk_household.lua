-- English texts of home visitors and of the talk menu's entries for the
-- party and the household, the arenas, the guards and the maid.

QUARN.i18n.add {
   ui = { platinum = " platinum" },
   magic = {
      mount = {
         dismount = "You get off {name($1)}.",
         no_place_to_get_off = "There is no room to get off your mount.",
      },
   },
   talk = {
      visitor = {
         wanted_to_say_hi = "I was passing by and wanted to say hello.",
         receive = "You receive {itemname($1)} from {name($2)}.",
         choices = { yes = "Yes.", no = "No." },
         beggar = {
            dialog = "Could you spare a coin or two for a poor soul?",
            spare = "You give {$1} gold to {name($2)}.",
            after = "Bless you, kind traveler!",
            cheap = "Hmph. Stingy.",
         },
         punk = {
            dialog = "Hey, you look bored. Want some company tonight?",
            hump = "Too bad. Your loss.",
         },
         mysterious_producer = {
            want_to_be_star = "You have a face for the stage. Shall I make you a star?",
            no_turning_back = "Then follow me. There is no turning back now.",
         },
         merchant = {
            dialog = "A wandering merchant at your door! Care to see my goods?",
            choices = { buy = "Let me buy.", sell = "Let me sell.", not_now = "Not now." },
            regret = "A pity. Perhaps another time.",
         },
         trainer = {
            no_more_this_month = "I have already trained you this month. Come see me next month.",
            dialog = {
               member = "As a friend of the {$1}, I can train you for {$2} platinum coin{plural($2)}.",
               nonmember = "I can widen your talents for {$1} platinum coin{plural($1)}.",
            },
            choices = { not_today = "Not today.", improve = "Improve {$1}." },
            potential_expands = "{name($1)} feel{s($1)} the potential of {$2} expand.",
            after = "Keep training hard.",
            regret = "As you wish. I'll be going, then.",
         },
         adventurer = {
            new_year = {
               happy_new_year = "Happy new year!",
               gift = "I brought you something for the new year.",
               throws = "{name($1)} hand{s($1)} you {itemname($2)}.",
            },
            hate = {
               dialog = "You! I have had enough of you!",
               text = "{name($1)} {is($1)} furious.",
               throws = "{name($1)} throw{s($1)} a flask of fire!",
            },
            like = {
               dialog = "You are a true friend. Please, take this.",
               wonder_if = "You wonder what it could be.",
            },
            train = {
               choices = { pass = "I'll pass.", train = "Train me.", learn = "Teach me." },
               train = {
                  dialog = "I could train your {$1} for {$2}. Interested?",
                  after = "There. You will learn it faster now.",
               },
               learn = {
                  dialog = "I could teach you {$1} for {$2}. Interested?",
                  after = "There. Now you know it as well.",
               },
               pass = "Maybe another time, then.",
            },
            friendship = { dialog = "Here is a small token of our friendship." },
            souvenir = {
               dialog = "I brought you a souvenir from my travels.",
               receive = "You receive {itemname($1)}.",
               inventory_is_full = "Your backpack is full.",
            },
            materials = {
               dialog = "I found some things on the road. Take them.",
               receive = "{name($1)} hand{s($1)} you a bag of materials.",
            },
            favorite_skill = { dialog = "Nothing beats {$1}, I always say." },
            favorite_stat = { dialog = "I've been working on my {$1} lately." },
            conversation = {
               dialog = "Tell me, {name($1)}, how have your travels been?",
               hold = "You talk with {name($1)} for a while.",
            },
            drink = {
               dialog = "Let's have a drink together!",
               cheers = "{name($1)} raise{s($1)} a glass. Cheers!",
            },
         },
      },
      npc = {
         common = { hand_over = "You hand over {itemname($1)}." },
         ally = {
            wait_at_town = "All right. I'll wait here in town.",
            abandon = {
               prompt = "You really want to leave me behind?",
               choices = { yes = "Yes, farewell.", no = "No, stay with me." },
               you_abandoned = "You abandon {name($1)}.",
            },
            marriage = {
               refuses = "I'm sorry, but I don't feel that way about you.",
               accepts = "Yes! I will marry you!",
            },
            silence = {
               start = "I'll keep quiet from now on.",
               stop = "Finally, I can speak again.",
            },
         },
         adventurer = {
            hire = {
               cost = "I'll guard you for seven days for {$1} gold.",
               choices = { pay = "Here is the money.", go_back = "Never mind." },
               you_hired = "You hire {name($1)}.",
            },
            join = {
               too_weak = "You are too weak to travel with me.",
               not_known = "I don't know you well enough yet.",
               accept = "All right. I'll join you.",
               party_full = "Your party is full already.",
            },
         },
         slave_trader = {
            buy = {
               cost = "{$1} for {$2} gold. A bargain.",
               choices = { pay = "I'll buy.", go_back = "No, thanks." },
               you_buy = "You buy {$1}.",
            },
            sell = {
               price = "I'll give you {$1} gold for that one.",
               choices = { deal = "Deal.", go_back = "No, thanks." },
               you_sell_off = "You sell off {$1}.",
            },
         },
         servant = {
            fire = {
               prompt = "You want me to leave?",
               choices = { yes = "Yes, you may go.", no = "No, stay." },
               you_dismiss = "You dismiss {name($1)}.",
            },
         },
         movaro = {
            sell_peviras_mom = {
               prompt = "The woman is still worth a fortune to me. Will you sell her?",
               choices = { sell = "Sell her.", go_back = "Never." },
               you_sell = "You sell the woman for a sack of gold.",
            },
         },
         arena_master = {
            streak = "Your winning streak here is {$1}.",
            enter = {
               game_is_over = "Today's fights are over. Come back tomorrow.",
               target = "Your opponent today is {name($1)}. Will you fight?",
               target_group = "You will face {$1} monster{plural($1)} at once. Will you fight?",
               choices = { enter = "Let me in.", leave = "Not today." },
               cancel = "Come back when you are ready.",
            },
         },
         pet_arena_master = {
            register = {
               target = "Your pet fights one monster of level {$1}. Ready?",
               target_group = "{$1} of your pets fight monsters of level {$2}. Ready?",
               choices = { enter = "Register.", leave = "Not today." },
            },
         },
         guard = {
            lost = {
               dialog = "Oh, you found it! How honest of you.",
               response = "It was nothing.",
               found_often = {
                  dialog = {
                     _0 = "You find a great many lost things, don't you?",
                     _1 = "Strange... Are you sure you didn't take them yourself?",
                  },
                  response = "Of course not!",
               },
               empty = {
                  dialog = "It's empty! What happened to what was inside?",
                  response = "I have no idea.",
               },
            },
            where_is = {
               direction = { north = "north", south = "south", east = "east", west = "west" },
               very_close = "{name($2)} {is($2)} right over there, to the {$1}.",
               close = "{name($2)} {is($2)} a little to the {$1}.",
               moderate = "{name($2)} {is($2)} some way off to the {$1}.",
               far = "{name($2)} {is($2)} far to the {$1}.",
               very_far = "{name($2)} {is($2)} very far away to the {$1}.",
               dead = "I'm afraid that one is dead.",
            },
         },
         maid = {
            think_of_house_name = {
               suffixes = "{$1} Manor",
               come_up_with = "How about \"{$1}\" for your house?",
            },
            do_not_meet = "Very well. I will send the guest away.",
         },
      },
   },
}
