-- English texts of the card game: card words, domains, skills and the names
-- of the cards that no character kind names.

QUARN.i18n.add {
   tcg = {
      card = {
         creature = "Creature",
         race = "Race",
         land = "Land",
         spell = "Spell",
         domain = "Domain",
         rare = "Rarity",
         skill = "Skill",
      },
      domain = {
         vozev = "Vozev",
         vavazera = "Vavazera",
         vazezizi = "Vazezizi",
         zevada = "Zevada",
         mezoro = "Mezoro",
      },
      put = {
         field_full = "The field is full.",
         not_enough_mana = "Not enough mana.",
      },
      sacrifice = {
         you = "You sacrifice a card and gain mana.",
         opponent = "Your opponent sacrifices a card and gains mana.",
      },
      ref = {
         choose_one_card = "Look through your deck and take one card of your choice into your hand.",
         draws_two_cards = "Draw two cards from your deck.",
         return_creature = "Send one creature on the field back to its owner's hand.",
      },
      action = {
         put = "Put",
         sacrifice = "Sacrifice",
         declare_attack = "Declare an attack",
         block = "Block",
         use_skill = "Use the skill",
         no_action_available = "This card can do nothing now.",
         surrender = "Surrender",
      },
      end_main_phase = "Confirm on your deck to end your main phase.",
      no_blocker = "Confirm on your deck to let the attack through.",
      deck = {
         color = {
            white = "white",
            blue = "blue",
            silver = "silver",
            red = "red",
            black = "black",
         },
         name = "The {$1} deck",
         new = "new deck",
         choices = {
            edit = "Edit this deck",
            set_as_main = "Play with this deck",
         },
      },
      menu = {
         list = "List",
         deck = "Deck",
         save_and_exit = "Save the deck and leave",
         just_exit = "Leave without saving",
      },
      select = { hint = " [Change the tab]", page = "Page {$1}/{$2}" },
      card_not_available = "This card cannot go into a deck.",
   },
   action = {
      use = {
         deck = {
            add_card = "You add {itemname($1, 1)} to your collection.",
            no_deck = "You need a card deck to keep your cards in.",
            put_away = "You put the card deck away.",
         },
      },
   },
   card_info = {
      _4 = "Bubbling Ooze",
      _28 = "Juvaze Warlord",
      _169 = "Amber Slime",
      _500 = "Mossy Hollow",
      _501 = "Stone Circle",
      _502 = "Ember Field",
      _503 = "Ash Plateau",
      _504 = "Tidal Flat",
      _505 = "Mist Lake",
      _506 = "Sky Ridge",
      _507 = "Storm Peak",
      _508 = "Scholar's Insight",
      _509 = "Gust of Return",
   },
}
