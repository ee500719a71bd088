-- English texts of chests, locks, planting, the gacha machines and the
-- kinds they deal in.

QUARN.i18n.add {
   item = {
      info = {
         gilded_chest = { name = "gilded chest" },
         iron_bound_chest = { name = "iron-bound chest" },
         strongbox = { name = "strongbox" },
         travelling_case = { name = "traveling case" },
         purse = { name = "purse" },
         humming_chest = { name = "humming chest" },
         coin_chest = { name = "coin chest" },
         new_year_gift = { name = "new year's gift" },
         delivery_chest = { name = "delivery chest" },
         tax_box = { name = "tax box" },
         cool_box = { name = "cool box" },
         lockpick = { name = "lockpick" },
         skeleton_key = { name = "skeleton key" },
         sandbag = { name = "sandbag" },
         shackle = { name = "shackle" },
         vegetable_seed = { name = "vegetable seed" },
         fruit_seed = { name = "fruit seed" },
         herb_seed = { name = "herb seed" },
         unknown_seed = { name = "strange seed" },
         artifact_seed = { name = "artifact seed" },
         gem_seed = { name = "gem seed" },
         magical_seed = { name = "magical seed" },
      },
   },
   action = {
      open = {
         new_year_gift = {
            something_jumps_out = "Something leaps out of the gift!",
            cursed_letter = "Inside lies a letter full of curses.",
            trap = "The gift was a trap! Flames burst out.",
            something_inside = "There is something nice inside.",
            younger_sister = "A girl who calls herself your younger sister pops out of the gift!",
            ring = "*Ring ring* Guests arrive with the new year.",
            wonderful = "What a wonderful gift!",
         },
      },
      plant = {
         cannot_plant_it_here = "Nothing would grow here.",
         on_field = "You plant {itemname($1, 1)} in the tilled soil.",
         execute = "You plant {itemname($1, 1)}.",
      },
      gatcha = {
         prompt = "Put {a($1)} into the machine?",
         do_not_have = "You have no {$1}.",
      },
   },
}
