-- English texts of the inventory menu, its operations and the get command.

local function enum(list, first)
   local t = {}
   for i, text in ipairs(list) do
      t["_" .. (i - 1 + (first or 0))] = text
   end
   return t
end

QUARN.i18n.add {
   ui = {
      assign_shortcut = "You assign the shortcut to {$1}.",
      inventory_command = enum({
         "-", "Examine", "Drop", "Pick up", "-", "Eat", "Wear", "Read", "Drink", "Zap",
         "Give", "Buy", "Sell", "Identify", "Use", "Open", "Cook", "Dip", "Dip into", "Offer",
         "Trade", "Offer for", "Take", "Target", "Put", "Take", "Throw", "Steal", "Exchange",
      }),
      equip = {
         resist = enum({ "Fi", "Co", "Li", "Da", "Mi", "Po", "Ne", "So", "Nr", "Ch", "Ma" }),
         maintenance = enum({ "St", "Co", "De", "Pe", "Le", "Wi", "Ma", "Ch", "Sp", "Lu" }),
         ailment = enum({ "Bl", "Pa", "Cf", "Fe", "Sl", "Po" }),
      },
      inv = {
         title = {
            _1 = "Examine which item?",
            _2 = "Drop which item?",
            _3 = "Pick up which item?",
            _4 = "",
            _5 = "Eat what?",
            _6 = "Wear what?",
            _7 = "Read what?",
            _8 = "Drink what?",
            _9 = "Zap what?",
            _10 = "Give what?",
            _11 = "Buy what?",
            _12 = "Sell what?",
            _13 = "Identify which item?",
            _14 = "Use what?",
            _15 = "Open what?",
            _16 = "Cook what?",
            _17 = "Dip what?",
            _18 = "Dip {$1} into what?",
            _19 = "Offer what?",
            _20 = "Which item do you want?",
            _21 = "What do you offer for {$1}?",
            _22 = "Take what?",
            _23 = "Choose an item.",
            _24 = "Put what?",
            _25 = "Take what?",
            _26 = "Throw what?",
            _27 = "Steal what?",
            _28 = "Exchange for what?",
         },
         common = {
            does_not_exist = "You don't have that item any more.",
            invalid = "A broken item (kind {$1}) crumbles away.",
            set_as_no_drop = "You keep that item no matter what.",
         },
         window = {
            select_item = "{$1}",
            name = "Name",
            weight = "Weight",
            ground = "floor",
            main_hand = "main hand",
            total_weight = "Carrying {$1}/{$2}  Cargo {$3}",
            item_count = "{$1} item{plural($1)}",
            change = "Change",
            partner_gold = "{$1} has",
            tag = {
               no_drop = "Keep",
               multi_drop = "Drop many",
            },
         },
         examine = {
            no_drop = {
               set = "You will keep {itemname($1)}.",
               unset = "You no longer insist on keeping {itemname($1)}.",
            },
         },
         drop = {
            multi = "You can drop several items in a row now.",
            how_many = "How many of the {itemname($2)}? (1 to {$1})",
            cannot_anymore = "There is no room left on the floor.",
         },
         eat = {
            too_bloated = "You are too full to eat another bite.",
         },
         equip = {
            too_heavy = "That is too heavy for you to wear.",
            you_equip = "You put on {itemname($1)}.",
            doomed = "{name($1)} feel{s($1)} a chill of doom.",
            cursed = "{name($1)} feel{s($1)} something take hold.",
            blessed = "{name($1)} feel{s($1)} a gentle warmth.",
         },
         identify = {
            fully = "You learn everything about {itemname($1)}.",
            partially = "You learn a little about {itemname($1)}.",
            need_more_power = "You learn nothing new. Stronger magic is needed.",
            -- An appraisal with everything already known: the list is empty
            -- and the reading is spent all the same.
            nothing_to_identify = "Everything you carry is already known; the reading is spent on nothing.",
         },
         throw = {
            location_is_blocked = "Something is in the way.",
            cannot_see = "You can't see that spot.",
         },
         give = {
            is_sleeping = "{name($1)} {is($1)} asleep.",
            inventory_is_full = "{name($1)} can't carry any more.",
            present = {
               text = "You hand {itemname($2, 1)} to {name($1)}.",
               dialog = "{name($1)} smile{s($1)} at you. \"For me? Thank you!\"",
            },
            refuse_dialog = enum({
               "\"That is far too heavy for me.\"",
               "\"I have no use for furniture.\"",
               "\"Keep that to yourself.\"",
               "\"I can't carry trade goods around.\"",
            }),
            too_creepy = "{name($1)} eye{s($1)} the unknown thing and refuse{s($1)} it.",
            cursed = "{name($1)} won't touch something cursed.",
            no_more_drink = "{name($1)} {has($1)} had more than enough to drink.",
            abortion = "\"Well... if it has to be.\"",
            refuses = "{name($1)} {does($1)}n't want {itemname($2)}.",
            you_hand = "You hand {itemname($1, 1)} to {name($2)}.",
            engagement = "{name($1)} blush{s($1, true)} and accept{s($1)} your ring.",
            love_potion = {
               text = "{name($1)} sniff{s($1)} {itemname($2, 1)} and throw{s($1)} it to the ground.",
               dialog = "{name($1)} glare{s($1)} at you. \"How dare you!\"",
            },
         },
         trade = {
            too_low_value = "You have nothing worth {itemname($1)}.",
            you_receive = "You give {itemname($1)} and receive {itemname($2)}.",
         },
         take_ally = {
            refuse_dialog = "{name($1)} won't let you have that.",
            cursed = "{itemname($1)} {is($1)} cursed and can't be taken off.",
            swallows_ring = "{name($1)} swallow{s($1)} {itemname($2, 1)} in a fit of jealousy!",
            you_take = "You take {$1}.",
            window = {
               equip = "Equipment",
               equip_weight = "Equipment weight",
            },
         },
         steal = {
            has_nothing = "{name($1)} {has($1)} nothing worth stealing.",
            there_is_nothing = "There is nothing here to steal.",
            do_not_rob_ally = "You don't rob your own companions.",
         },
         offer = {
            no_altar = "You need an altar to offer anything.",
         },
         buy = {
            how_many = "How many of the {itemname($2)} do you buy? (1 to {$1})",
            prompt = "Buy {$1} for {$2} gold?",
            resale = "A shop would pay only {$1} gold for it again.",
            not_enough_money = "You can't afford it.",
            window = {
               price = "Price",
            },
         },
         sell = {
            how_many = "How many of the {itemname($2)} do you sell? (1 to {$1})",
            prompt = "Sell {$1} for {$2} gold?",
            not_enough_money = "{name($1)} {does($1)}n't have enough money.",
         },
         take = {
            really_leave = "Leave the rest behind?",
            no_claim = "You have no claims left.",
            can_claim_more = "You may claim {$1} more item{plural($1)}.",
         },
         put = {
            container = {
               full = "The container is full.",
               too_heavy = "The container holds nothing of {$1} or more.",
               cannot_hold_cargo = "Trade goods don't fit in the container.",
            },
            guild = {
               have_no_quota = "The guild expects nothing of you now.",
               remaining = "Guild points still to deliver: {$1}",
               you_deliver = "You deliver {itemname($1)}. ",
               you_fulfill = "You have met the guild's quota!",
            },
            harvest = "You deliver {itemname($1)}. +{$2} ({$3}/{$4})",
            tax = {
               not_enough_money = "You can't pay that bill yet.",
               do_not_have_to = "You owe nothing at the moment.",
               you_pay = "You pay {itemname($1, 1)}.",
            },
         },
         trade_medals = {
            medals = "Medals: {$1}",
            medal_value = "{$1} medals",
            inventory_full = "Your inventory is full.",
            not_enough_medals = "You don't have enough medals.",
            you_receive = "You receive {itemname($1)}.",
            window = {
               medal = "Medals",
            },
         },
      },
   },
   item = {
      desc = {
         window = {
            title = "Item knowledge",
         },
      },
   },
   action = {
      get = {
         air = "You grasp at the air.",
         snow = "You scoop up a handful of snow.",
         cannot_carry = "You can't carry that.",
         not_owned = "That isn't yours.",
         plant = {
            young = "You pull up the young plant.",
            dead = "You clear away the withered plant.",
         },
         building = {
            prompt = "Really take down this building?",
            remove = "You take down the building.",
         },
      },
   },
}
