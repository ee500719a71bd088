-- Traits (feats, mutations, natures and ether diseases). Fixed numbers:
-- the game's rules read and set traits by legacy id, so a trait keeps the
-- number of its role; one of the mod's own takes a number no rule names.

QUARN.data:add_multi("core.trait", {
   { id = "iron_stomach", legacy_id = 0, trait_type = "feat", min = 0, max = 2 },
   { id = "night_eyes", legacy_id = 1, trait_type = "mutation", min = -1, max = 1 },
   { id = "thick_hide", legacy_id = 2, trait_type = "nature", min = 0, max = 1 },
   { id = "ether_rot", legacy_id = 3, trait_type = "ether_disease", min = -3, max = 0 },
})
