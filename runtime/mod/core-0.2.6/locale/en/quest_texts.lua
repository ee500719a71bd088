-- English texts of the town quests' descriptions, the journal and the news
-- of the adventurers.

QUARN.i18n.add {
   quest = {
      info = {
         gold_pieces = "{$1} gold piece{plural($1)}",
         ["and"] = " and ",
         no_deadline = "none",
         days = "{$1} day{plural($1)}",
         no_deadline_short = "none",
         days_short = "{$1}d",
         minutes_left = "{$1} minute{plural($1)} left",
         heavy = " (heavy)",
         now = " (now {$1})",
         harvest = { text = "bringing in {$1} of the crop" },
         party = {
            points = "{$1} point{plural($1)}",
            text = "winning {$1} from the guests",
         },
         escort = { text = "seeing the client safely to {$1}" },
         hunt = { text = "driving off every monster nearby" },
         supply = { text = "Hand over {$1}." },
         deliver = {
            text = "taking {$1} to {$3} in {$2}",
            deliver = ", and delivering it in person.",
         },
         conquer = {
            unknown_monster = "an unknown monster",
            text = "Defeat {$1}.",
         },
         huntex = { text = "Defeat the monsters and their leader." },
         collect = {
            target = "someone in {$1}",
            text = "getting {$1} from {$2}",
         },
         no_entry = {
            title = "A small job",
            text = "There is a job to be done. I will pay {{reward}}.",
         },
      },
      giver = {
         have_something_to_ask = "I have something to ask of you. ",
         days_to_perform = " You have {$1} day{plural($1)} to do it.",
         how_about_it = " Will you take it?",
         complete = {
            done_well = "Well done. I knew I could count on you.",
            take_reward = "You receive {$1}.",
            extra_coins = " You did more than I asked, so take a few extra coins.",
            music_tickets = " The guests loved it. Here are some tickets for your trouble.",
         },
      },
      journal = {
         complete = "Done",
         job = "Job",
         client = "Client  : ",
         location = "Place   : ",
         deadline = "Deadline: ",
         remaining = "within ",
         reward = "Reward  : ",
         detail = "Task    : ",
         report_to_the_client = "Report back to the client.",
         main = {
            title = "The Main Quest",
            progress = {
               _0 = "You have barely begun. An old talisman, worn on a cord under your clothes and not in your pack, is all you have of your past.",
               _1 = "Carry the letter to the king of the capital and learn what it says.",
               _2 = "The king asked you to look into the stones of power. Search the old places for them.",
               _3 = "Some of the stones are found. Keep looking, and keep your wits about you.",
               _4 = "All three stones are yours. Return to the king with what you have learned.",
               _5 = "The king's words point you to the sealed tower. Find a way inside.",
               _6 = "The way into the depths is open. Go down and face what waits there.",
               _7 = "The long road is behind you. The rest of the world is yours to explore.",
            },
         },
         sub = {
            title = "Sub Quests",
            done = "Done",
            puvoz_attacks = {
               title = "Trouble at the Farm",
               progress = {
                  _0 = "Creatures are raiding a farm near the village. Drive them away.",
                  _1 = "The farm is safe again. Tell the farmer.",
               },
            },
            thieves_hideout = {
               title = "The Thieves' Den",
               progress = {
                  _0 = "A band of thieves hides somewhere close. Find their den and break them up.",
                  _1 = "The band is broken up. Report to the one who asked.",
               },
            },
            puppys_cave = {
               title = "The Lost Puppy",
               progress = { _0 = "A child lost a puppy in a cave nearby. Bring it home." },
            },
            nightmare = {
               title = "Bad Dreams",
               progress = {
                  _0 = "A scholar wants a test subject for an experiment. Get ready before you agree.",
                  _1 = "The experiment is under way. Endure it.",
                  _2 = "It is over. Go back to the scholar for your pay.",
               },
            },
            pevira_and_her_mom = {
               title = "Errands for a Sick Mother",
               progress = {
                  _0 = "A girl needs help looking after her sick mother. Talk to her.",
                  _1 = "Bring what was asked for and talk to the mother.",
               },
            },
            wife_collector = {
               title = "A Lonely Man",
               progress = { _0 = "A lonely man wants someone to marry. Find him a bride, if you dare." },
            },
            cat_house = {
               title = "Too Many Cats",
               progress = {
                  _0 = "A house has been overrun by cats. Deal with them.",
                  _1 = "The house is quiet. Tell the owner.",
               },
            },
            defense_line = {
               title = "Holding the Line",
               progress = {
                  _0 = "The guards need help at the defence line. Talk to their captain.",
                  _1 = "Hold the line against the attack.",
                  _2 = "The line held. Report to the captain.",
               },
            },
            novice_knight = {
               title = "The Young Knight",
               progress = {
                  _0 = "A young knight wants to prove himself. Help him with his first task.",
                  _1 = "The task is done. Go back to the knight.",
               },
            },
            kamikaze_attack = {
               title = "The Last Stand",
               progress = {
                  _0 = "The town expects a desperate attack. Talk to the commander.",
                  _1 = "Survive until help arrives.",
                  _2 = "The attack is over. Report to the commander.",
               },
            },
            mivas_dream = {
               title = "A Dreamer's Wish",
               progress = { _0 = "A dreamer longs to see something wonderful. Bring it to them." },
            },
            rare_books = {
               title = "The Missing Books",
               progress = { _0 = "A collector is looking for rare books. Find them and bring them back." },
            },
            pyramid_trial = {
               title = "The Trial of the Pyramid",
               progress = { _0 = "You are allowed into the pyramid. Reach its heart." },
            },
            red_blossom_in_zizive = {
               title = "A Blossom for the Town",
               progress = {
                  _0 = "Someone wants revenge on a town that wronged them. Think hard about it.",
                  _1 = "It is done. Go back to the one who asked.",
               },
            },
            ambitious_scientist = {
               title = "The Eager Scientist",
               progress = { _0 = "A scientist needs samples. {$1} more to collect." },
            },
            sewer_sweeping = {
               title = "Cleaning the Sewers",
               progress = {
                  _0 = "The sewers are clogged with monsters. Clear them out.",
                  _1 = "The sewers are clear. Report back.",
               },
            },
            joining_mages_guild = {
               title = "Joining the Mages' Guild",
               progress = { _0 = "To join the mages' guild, hand in {$1} point{plural($1)} of magical texts." },
            },
            joining_thieves_guild = {
               title = "Joining the Thieves' Guild",
               progress = { _0 = "To join the thieves' guild, stay out of the law's hands and pay no taxes for a while." },
            },
            joining_fighters_guild = {
               title = "Joining the Fighters' Guild",
               progress = { _0 = "To join the fighters' guild, slay {$1} {$2}." },
            },
            quota_mages_guild = {
               title = "The Mages' Guild Quota",
               progress = { _0 = "Hand in {$1} more points of magical texts to the guild." },
            },
            quota_fighters_guild = {
               title = "The Fighters' Guild Quota",
               progress = { _0 = "Slay {$1} more {$2} for the guild." },
            },
            quota_thieves_guild = {
               title = "The Thieves' Guild Quota",
               progress = { _0 = "Sell stolen goods worth {$1} gold piece{plural($1)}." },
            },
            minotaur_king = {
               title = "The Horned King",
               progress = {
                  _0 = "A horned king rules a nest of beasts. Bring him down.",
                  _1 = "The king has fallen. Report back.",
               },
            },
            little_sister = {
               title = "The Little Sisters",
               progress = { _0 = "Bring the little sisters you find to safety." },
            },
         },
         item = {
            old_talisman = "An old talisman (worn, not carried)",
            letter_to_the_king = "A letter to the king",
            fools_magic_stone = "The fool's stone of power",
            kings_magic_stone = "The king's stone of power",
            sages_magic_stone = "The sage's stone of power",
         },
      },
   },
   news = {
      discovery = {
         title = "A great find",
         text = "{$1} {$2} has found {$3} in {$4}.",
      },
      growth = {
         title = "A rising name",
         text = "{$1} {$2} has grown stronger and reached level {$3}.",
      },
      recovery = {
         title = "Back on their feet",
         text = "{$1} {$2} has recovered and is back on the road.",
      },
      accomplishment = {
         title = "A great deed",
         text = "{$1} {$2} has done something remarkable and gained {$3} fame.",
      },
      retirement = {
         title = "Retirement",
         text = "{$1} {$2} has hung up the sword and left the adventuring life.",
      },
   },
   ui = {
      board = {
         no_new_notices = "There are no new notices on the board.",
         do_you_meet = "Do you want to meet the client?",
         difficulty = "*",
         difficulty_counter = "* x {$1}",
      },
      message = {
         key_hint = "Up/down: scroll  Left/right: a page  Enter, Esc or a letter: close",
      },
      chat = { key_hint = "Any key: close", no_new_messages = "No new messages received." },
      menu = { log = { log = "Log", journal = "Journal", chat = "Chat" } },
      journal = {
         -- Section heads, with the blanks that set them in.
         news = " - News - ",
         no_news = "No news",
         quest = " - Quest - ",
         quest_item = " - Quest Item - ",
         title_and_ranking = " - Title & Ranking - ",
         income_and_expense = " - Income & Expense - ",
         completed_quests = " - Completed Quests - ",
         more = "(more)",
         rank = {
            -- A rank's title and its place (1 the best, 100 the last).
            place = "{$1}: rank {$2} of 100",
            fame = "Fame",
            -- Paid on each payday, the 1st and the 15th.
            pay = "Pay: about {$1} gold piece{plural($1)} a payday",
            deadline = " (check in {$1} day{plural($1)})",
            -- No fight in the pet arena yet: no placing to name.
            arena = function(wins, place)
               local n = tonumber(wins) or 0
               local head = "Pet arena: " .. tostring(wins) .. (n == 1 and " win" or " wins")
               if tostring(place):match("^0") then return head .. ", no placing yet" end
               return head .. ", best placing " .. tostring(place)
            end,
         },
         income = {
            -- The sum is the pay of every rank above and the pay of fame,
            -- which is at least 100 even when fame pays nothing.
            salary = { title = "Salary (every 1st and 15th)", sum = "  Total (fame and ranks): about {$1} gold piece{plural($1)}" },
            bills = {
               title = "Bills (the 1st of every month)",
               labor = "  Wages: about {$1} gold piece{plural($1)}",
               maintenance = "  Upkeep: about {$1} gold piece{plural($1)}",
               tax = "  Tax: about {$1} gold piece{plural($1)}",
               sum = "  Total: about {$1} gold piece{plural($1)}",
               unpaid = "Unpaid bills: {$1}",
            },
         },
      },
      reward = {
         _1 = "some equipment",
         _2 = "some magic items",
         _3 = "some armour",
         _4 = "some weapons",
         _5 = "some supplies",
      },
   },
   chara = {
      contract_expired = "The contract with {name($1)} has ended.",
   },
}
