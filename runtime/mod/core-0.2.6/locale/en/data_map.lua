-- English names of the core mod's places.

QUARN.i18n.add_data_text("core.map", {
   highlands = { name = "Vantor Highlands" },
   harlow = { name = "Harlow" },
   arena = { name = "Arena" },
   your_home = { name = "Your Home" },
   sunken_crypt = { name = "Sunken Crypt" },
   random_dungeon = { name = "Dungeon" },
   shelter = { name = "Shelter" },
   saltmarsh = { name = "Saltmarsh" },
   willowby = { name = "Willowby" },
   quest_site = { name = "Quest Site" },
   redstone = { name = "Redstone" },
   moonfall = { name = "Moonfall" },
   ironvale = { name = "Ironvale" },
   brambleton = { name = "Brambleton" },
   hidden_guild = { name = "Hidden Guild" },
   duskport = { name = "Duskport" },
   glasshold = { name = "Glasshold" },
   bone_spire = { name = "Bone Spire" },
})
