-- English texts of the mod, looked up as "trail_notes.<key>".

QUARN.i18n.add {
   new_place = "You note the place down in your trail notes ({$1} so far).",
}

QUARN.i18n.add_data_text("core.chara", {
   trail_rat = { name = "trail rat" },
})
