-- English texts of the player's property: deeds and buildings, the house
-- board, the home's value and rank, hiring servants, and the ally and
-- servant lists.

QUARN.i18n.add {
   building = {
      can_only_use_in_world_map = "You can only use it in the world map.",
      cannot_build_it_here = "You can't build it here.",
      cannot_build_anymore = "There is no room left for another building.",
      really_build_it_here = "Really build it here?",
      built_new_house = "You have built a new house!",
      built_new = "You have built a new {$1}!",
      not_enough_money = "You don't have enough money.",
      names = {
         _344 = "house",
         _521 = "museum",
         _522 = "store",
         _542 = "farm",
         _543 = "storehouse",
         _572 = "ranch",
         _712 = "cellar",
      },
      guests = {
         armory = "{$1} the armorer",
         general_store = "{$1} the general vendor",
         magic_store = "{$1} the magic vendor",
         goods_store = "{$1} the goods vendor",
         blackmarket = "{$1} the black marketeer",
      },
      house_board = {
         only_use_in_home = "You can only use it in your own places.",
         item_count = "There are {$2} item{plural($2)} and {$3} furniture in {$1}. (Max: {$4})",
         what_do = "What do you want to do?",
         choices = {
            assign_a_shopkeeper = "Assign a shopkeeper",
            extend = "Extend shop ({$1} gold)",
            assign_a_breeder = "Assign a breeder",
            design = "Design",
            home_rank = "Home rank",
            allies_in_your_home = "Allies in your home",
            recruit_a_servant = "Recruit a servant",
            move_a_stayer = "Move a stayer",
         },
      },
      shop = {
         no_assigned_shopkeeper = "You haven't assigned a shopkeeper yet.",
         current_shopkeeper = "{name($1)} keeps the shop now.",
         extend = "The shop can now hold {$1} item{plural($1)}.",
      },
      ranch = {
         no_assigned_breeder = "You haven't assigned a breeder yet.",
         current_breeder = "{name($1)} looks after the ranch now.",
      },
      home = {
         staying = {
            count = "Servants living here: {$1} / {$2}",
            add = {
               ally = "{name($1)} will stay at home.",
               worker = "{name($1)} takes charge of the place.",
            },
            remove = {
               ally = "{name($1)} will no longer stay at home.",
               worker = "{name($1)} {is($1)} relieved of the job.",
            },
         },
         move = {
            who = "Move who?",
            dont_touch_me = "{name($1)} snarls, \"Don't touch me!\"",
            where = "Where do you want to move {name($1)}?",
            invalid = "You can't place someone there.",
            is_moved = "{name($1)} {has($1)} been moved.",
         },
         hire = {
            too_many_guests = "The house is too crowded for another servant.",
            who = "Who do you want to hire?",
            you_hire = "You hire {name($1)}.",
         },
         rank = {
            change = "Furniture {$1} and heirlooms {$2}: the home is ranked {$4} (it was {$3}). ({$6}: {$5})",
            title = "Home Value",
            enter_key = "",
            value = "Value",
            heirloom_rank = "Heirloom Rank",
            type = {
               base = "Base",
               deco = "Deco",
               heir = "Heir",
               total = "Total",
            },
            star = "*",
            place = "{$1}.",
         },
         design = {
            help = "Left click to place a tile, right click to pick one up. Press Enter for the tile list, z to undo, x to redo, Esc to finish. Hold Ctrl to fill an area.",
         },
      },
   },
   ui = {
      npc_list = {
         title = "Characters",
         name = "Name",
         info = "Info",
         wage = "Wage",
         init_cost = "Fee (Wage)",
         age_counter = " ({$1})",
         gold_counter = "{$1} gold",
      },
      ally_list = {
         name = "Name",
         status = "Status",
         proceed = "Proceed",
         dead = "(Dead)",
         alive = "(Alive)",
         waiting = "(Waiting)",
         call = {
            prompt = "Call back who?",
            title = "Ally List",
            waiting = "(Waiting)",
         },
         sell = {
            prompt = "Sell who?",
            title = "Sell Ally",
            value = "Value",
         },
         pet_arena = {
            prompt = "Choose the party",
            title = "Pet Arena",
            ["in"] = " (In)",
            need_at_least_one = "You need at least one participant.",
            is_dead = "{name($1)} {is($1)} dead.",
            too_many = "Too many participants.",
         },
         shop = {
            prompt = "Who runs the shop?",
            title = "Shopkeeper",
            chr_negotiation = "Presence / Negotiation",
         },
         ranch = {
            prompt = "Who looks after the ranch?",
            title = "Breeder",
            breed_power = "Breed Power",
         },
         stayer = {
            prompt = "Who stays at home?",
            title = "Stayers",
         },
         gene_engineer = {
            prompt = "Choose an ally.",
            title = "Allies",
            body_skill = "Body / Skill",
            none = "None",
            skill_too_low = "Your skill is too low for that.",
         },
      },
   },
   map = {
      unique = {
         _31 = { name = "Ranch", desc = "You see your ranch." },
         _39 = { name = "Cellar", desc = "You see the way down into your cellar." },
         _101 = { name = "Museum", desc = "You see your museum." },
         _102 = { name = "Shop", desc = "You see your shop." },
         _103 = { name = "Farm", desc = "You see your farm." },
         _104 = { name = "Storehouse", desc = "You see your storehouse." },
      },
   },
   action = {
      use = {
         house_board = {
            cannot_use_it_here = "You can only use it in your own places.",
         },
      },
   },
   item = {
      info = {
         deed_of_a_house = { name = "deed" },
         deed_of_a_museum = { name = "deed of a museum" },
         deed_of_a_store = { name = "deed of a store" },
         deed_of_a_farm = { name = "deed of a farm" },
         deed_of_a_storehouse = { name = "deed of a storehouse" },
         deed_of_a_ranch = { name = "deed of a ranch" },
         deed_of_a_cellar = { name = "deed of a cellar" },
         house_board = { name = "house board" },
         notice_board = { name = "notice board" },
      },
   },
}

QUARN.i18n.add_data_text("core.map", {
   ranch = { name = "Ranch" },
   cellar = { name = "Cellar" },
   museum = { name = "Museum" },
   shop = { name = "Shop" },
   farm = { name = "Farm" },
   storage_house = { name = "Storehouse" },
})
