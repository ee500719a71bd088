-- English texts of the mod, looked up as "trail_notes.<key>".

QUARN.i18n.add {
   new_place = "You note the place down in your trail notes ({$1} so far).",
   rat_leaves_map = "{name($1)} leave{s($1)} a trail map behind.",
   -- The item's texts, under its locale_key_prefix.
   item = {
      trail_map = {
         name = "trail map",
         description_0 = "A scrap of a map that a trail rat carried about.",
      },
   },
}

-- A creature's name is a text of its data entry.
QUARN.i18n.add_data_text("core.chara", {
   trail_rat = { name = "trail rat" },
})
