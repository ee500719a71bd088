-- English texts of the quick menu, the help window and the tutorial notes.

local i18n = QUARN.i18n

i18n.add {
   ui = {
      quick_menu = {
         info = "Info",
         action = "Action",
         etc = "Etc",
         help = "Help",
         log = "Log",
         chara = "Chara",
         journal = "Journal",
         wear = "Wear",
         rest = "Rest",
         spell = "Spell",
         skill = "Skill",
         fire = "Fire",
         dig = "Dig",
         pray = "Pray",
         ammo = "Ammo",
         interact = "Interact",
         bash = "Bash",
      },
      manual = {
         title = "Quarn In-Game Help",
         topic = "Topics",
         unreadable = "The manual could not be read; only the key list is shown.",
         keys = {
            list = "Key List",
            item = {
               title = "Items",
               get = "Pick up",
               read = "Read",
               drop = "Drop",
               zap = "Zap",
               examine = "Inventory",
               tool = "Use",
               wear_wield = "Wear",
               blend = "Dip",
               eat = "Eat",
               throw = "Throw",
               quaff = "Drink",
               ammo = "Ammo",
            },
            action = {
               title = "Actions",
               search = "Search",
               target = "Target",
               cast = "Cast",
               fire = "Fire",
               interact = "Interact",
               apply = "Skill",
               go_down = "Go down",
               bash = "Bash",
               go_up = "Go up",
               dig = "Dig",
               wait = "Wait",
               open = "Open",
            },
            info = {
               title = "Information",
               chara = "Character",
               log = "Message log",
               journal = "Journal",
               material = "Materials",
               help = "Help",
               feat = "Feats",
            },
            other = {
               title = "Other",
               save = "Save and quit",
               close = "Close",
               pray = "Pray",
               give = "Give",
               offer = "Offer",
               hide_interface = "Hide the interface",
               export_chara_sheet = "Write the character record",
               console = "Console",
            },
         },
      },
      adventurers = {
         title = "Adventurers",
         name_and_rank = "Name and rank",
         fame_lv = "Fame(Lv)",
         location = "Location",
         rank_counter = "",
         unknown = "Unknown",
         hospital = "Hospital",
      },
      exhelp = {
         title = "- Traveler's Note -",
      },
   },
}

i18n.add {
   politics = {
      post = {
         _2 = "Mayor", _3 = "Treasurer", _4 = "Captain", _5 = "Judge", _6 = "Scribe",
      },
   },
   ui = {
      menu = {
         town = { chart = "Chart", economy = "Economy", politics = "Politics" },
      },
      town_chart = {
         title = "Town Board",
         no_economy = "There is no town council here.",
         chart = "The council of {$1}",
         empty = "(Vacant)",
      },
      city_chart = {
         no_economy = "There are no town accounts here.",
      },
      economy = {
         information = "Town",
         finance = "Finance",
         population = "Population",
         basic_tax = "Basic tax",
         excise_tax = "Excise tax",
         population_detail = "Population in detail",
         finance_detail = "Finance in detail",
      },
      politics = {
         law = "Laws",
         global = "Global",
         law_of = "Law of {$1}",
         name = "The laws of the land are kept in {$1}.",
         taxes = "Excise tax is {$1}%.",
         well_pollution = "Well pollution stands at {$1}.",
         lawless = "Killing is not punished here.",
      },
   },
}
