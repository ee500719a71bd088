-- English texts of talking: the talk window, the simple replies and the
-- choices of the NPC talk menu.

QUARN.i18n.add {
   ui = {
      more = "(More)",
      bye = "Bye bye.",
      gold = " gold",
      sex2 = { _0 = "brother", _1 = "sister" },
      impression = {
         _0 = "Foe", _1 = "Hate", _2 = "Annoying", _3 = "Normal", _4 = "Amiable",
         _5 = "Friend", _6 = "Fellow", _7 = "Soul Mate", _8 = "Love",
      },
      mark = { _0 = ".", _1 = "?", _2 = "!", _3 = "" },
   },
   talk = {
      will_not_listen = "{name($1)} won't listen to you.",
      is_sleeping = "{name($1)} {is($1)} fast asleep.",
      is_busy = "{name($1)} {is($1)} too busy to talk.",
      ignores_you = "It seems {name($1)} {has($1)} nothing more to say to you.",
      tag = { ref = "{$1} guest{plural($1)}" },
      window = {
         of = "{$1} {$2}",
         sex = "({$1})",
         fame = "Fame: {$1}",
         shop_rank = "Shop rank: {$1}",
         impress = "Impression",
         attract = "Interest",
      },
      npc = {
         common = {
            choices = {
               talk = "Let's talk.",
               trade = "Are you interested in a trade?",
               sex = "Want to have some fun?",
            },
         },
         shop = {
            choices = {
               buy = "I want to buy something.",
               sell = "I want to sell something.",
               attack = "Hand over your goods!",
               invest = "Let me invest in your shop.",
               ammo = "Could you reload my ammo?",
            },
            criminal = {
               buy = "I don't sell to criminals.",
               sell = "I don't buy from criminals.",
            },
         },
         bartender = { choices = { call_ally = "Could you send for one of my allies?" } },
         slave_trader = { choices = { buy = "I'd like to buy a slave.", sell = "I'd like to sell someone." } },
         horse_keeper = { choices = { buy = "I want a horse." } },
         ally = {
            choices = {
               wait_at_town = "Wait for me in this town.",
               ask_for_marriage = "Will you marry me?",
               make_gene = "Let's make a gene.",
               silence = { start = "Please keep quiet for a while.", stop = "You may speak again." },
               abandon = "We part ways here.",
            },
         },
         innkeeper = { choices = { eat = "I'd like a meal.", go_to_shelter = "Take me to the shelter." } },
         wizard = {
            choices = {
               identify = "Identify an item.",
               identify_all = "Identify everything.",
               investigate = "Investigate an item in depth.",
               ["return"] = "Send me back home.",
            },
         },
         trainer = { choices = { train = { ask = "Train my skills." }, learn = { ask = "Teach me a new skill." } } },
         informer = {
            choices = {
               show_adventurers = "Tell me about the adventurers.",
               investigate_ally = "Look into one of my allies.",
            },
         },
         healer = { choices = { restore_attributes = "Restore my strength." } },
         adventurer = { choices = { hire = "I'd like to hire you.", join = "Join my party." } },
         arena_master = {
            choices = {
               enter_duel = "I'll fight a duel.",
               enter_rumble = "I'll join the rumble.",
               score = "Show me my record.",
            },
         },
         pet_arena_master = {
            choices = { register_duel = "Enter my pet in a duel.", register_team = "Enter my team." },
         },
         maid = {
            choices = {
               meet_guest = "Let the guest in.",
               do_not_meet = "Send the guest away.",
               think_of_house_name = "Think of a name for my house.",
            },
         },
         sister = { choices = { buy_indulgence = "I want an indulgence." } },
         guard = {
            choices = {
               where_is = "Where is {name($1)}?",
               lost_wallet = "I found a lost wallet.",
               lost_suitcase = "I found a lost suitcase.",
            },
         },
         spell_writer = { choices = { reserve = "I'd like to reserve a spellbook." } },
         prostitute = { choices = { buy = "How much for a night?" } },
         caravan_master = { choices = { hire = "I need a caravan." } },
         quest_giver = {
            choices = {
               about_the_work = "About the job...",
               here_is_item = "Here is {itemname($1)}.",
               here_is_delivery = "I have a delivery for you.",
            },
         },
         servant = { choices = { fire = "You are dismissed." } },
         movaro = { choices = { sell_peviras_mom = "I'll sell her to you." } },
      },
   },
}
