-- Interface pictures of the core mod: named rectangles of the off-screen
-- buffers. Fixed: the game draws these by id; the buffer numbers below are
-- the game's rules. The program's asset tool draws every picture file into the
-- graphic/ folder of the program directory.
--
-- "source" names the buffer: "interface" 3 (interface.bmp, loaded at start
-- as a buffer of its own), "character" 5 (character.bmp, whose bottom strip
-- holds the blood and debris pictures), "map" 2, "atx_background" 4 (the
-- full-screen pictures, drawn into the window-sized buffer 4 when asked
-- for) and "background" 7 (the menu decorations and windows, which take
-- buffer 7 at their own size when asked for).

local data = QUARN.data

data:add_multi("core.asset", {
   -- Whole sheets, loaded at start.
   { id = "interface", source = "interface", x = 0, y = 0, width = 1024, height = 1296,
     file = "<_builtin_>/graphic/interface.bmp", load_type = "buffer" },
   { id = "character", source = "character", x = 0, y = 0, width = 1584, height = 1392,
     file = "<_builtin_>/graphic/character.bmp", load_type = "buffer" },
   -- The map atlas redrawn into buffer 2 whenever the light of the map changes.
   { id = "map", source = "map", x = 0, y = 0, width = 1584, height = 1200,
     file = "<_builtin_>/graphic/map1.bmp" },

   -- Areas of the interface sheet that the game writes at run time.
   { id = "minimap_scratch", source = "interface", x = 688, y = 528, width = 336, height = 172 },
   -- The picture last loaded into buffer 4 for the text adventure scenes.
   { id = "atx_background", source = "atx_background", x = 0, y = 0, width = 640, height = 480 },

   -- interface.bmp
   { id = "select_key", source = "interface", x = 0, y = 30, width = 24, height = 18 },
   -- The backdrop of a story scene's text line: a sheet loaded at start, so
   -- that a scene finds it whatever buffer 7 holds.
   { id = "scene_title", source = "interface", x = 32, y = 0, width = 180, height = 28 },
   { id = "hud_bar", source = "interface", x = 0, y = 50, width = 192, height = 18 },
   { id = "hp_bar_frame", source = "interface", x = 200, y = 50, width = 104, height = 15 },
   { id = "hud_hp_bar", source = "interface", x = 310, y = 50, width = 100, height = 6 },
   { id = "hud_mp_bar", source = "interface", x = 310, y = 58, width = 100, height = 6 },
   { id = "ally_health_bar", source = "interface", x = 420, y = 50, width = 30, height = 3 },
   { id = "hp_bar_ally", source = "interface", x = 420, y = 56, width = 30, height = 3 },
   { id = "hp_bar_other", source = "interface", x = 420, y = 62, width = 30, height = 3 },
   { id = "attributes_bar", source = "interface", x = 460, y = 50, width = 148, height = 14 },
   { id = "gold_coin", source = "interface", x = 620, y = 50, width = 24, height = 16 },
   { id = "platinum_coin", source = "interface", x = 650, y = 50, width = 24, height = 16 },
   { id = "character_level_icon", source = "interface", x = 680, y = 50, width = 24, height = 16 },
   { id = "status_ailment_bar", source = "interface", x = 750, y = 96, width = 80, height = 15 },
   { id = "date_label_frame", source = "interface", x = 840, y = 96, width = 96, height = 20 },
   { id = "label_more", source = "interface", x = 860, y = 50, width = 120, height = 22 },
   { id = "list_bullet", source = "interface", x = 0, y = 96, width = 16, height = 12 },
   { id = "arrow_left", source = "interface", x = 20, y = 96, width = 22, height = 20 },
   { id = "arrow_right", source = "interface", x = 44, y = 96, width = 22, height = 20 },
   { id = "minimap_position", source = "interface", x = 70, y = 96, width = 6, height = 6 },
   { id = "tip_icon", source = "interface", x = 80, y = 96, width = 24, height = 24 },
   { id = "topic_icon", source = "interface", x = 108, y = 96, width = 24, height = 24 },
   { id = "message_symbol", source = "interface", x = 136, y = 96, width = 12, height = 14, count_x = 10 },
   { id = "message_window", source = "interface", x = 0, y = 120, width = 192, height = 80 },
   { id = "message_window_contents", source = "interface", x = 200, y = 120, width = 192, height = 60 },
   { id = "message_window_border", source = "interface", x = 0, y = 1152, width = 192, height = 5 },
   { id = "caption", source = "interface", x = 400, y = 120, width = 128, height = 25 },
   { id = "title_label_frame", source = "interface", x = 540, y = 120, width = 192, height = 16 },
   { id = "label_more_scratch", source = "interface", x = 740, y = 120, width = 120, height = 22 },
   { id = "camera", source = "interface", x = 880, y = 120, width = 24, height = 24 },
   { id = "hourglass", source = "interface", x = 910, y = 120, width = 24, height = 24 },
   { id = "map_name_icon", source = "interface", x = 940, y = 120, width = 16, height = 16 },
   { id = "furious_icon", source = "interface", x = 970, y = 120, width = 24, height = 24 },
   { id = "window", source = "interface", x = 0, y = 200, width = 264, height = 192 },
   { id = "ie_scroll", source = "interface", x = 270, y = 200, width = 272, height = 192 },
   { id = "window_frame", source = "interface", x = 546, y = 200, width = 48, height = 48, count_x = 6 },
   { id = "spot_light", source = "interface", x = 836, y = 200, width = 144, height = 144 },
   { id = "hud_minimap", source = "interface", x = 0, y = 400, width = 136, height = 92 },
   { id = "clock", source = "interface", x = 556, y = 684, width = 124, height = 96 },
   { id = "clock_hand", source = "interface", x = 220, y = 400, width = 8, height = 64 },
   { id = "emotion_icons", source = "interface", x = 240, y = 400, width = 16, height = 16, count_x = 12 },
   { id = "character_shadow", source = "interface", x = 440, y = 400, width = 32, height = 16 },
   { id = "weather_particle", source = "interface", x = 480, y = 400, width = 8, height = 8, count_x = 4, count_y = 6 },
   { id = "light", source = "interface", x = 580, y = 400, width = 48, height = 48, count_x = 6 },
   { id = "buff_icon", source = "interface", x = 0, y = 494, width = 32, height = 32, count_x = 30 },
   { id = "inventory_icon", source = "interface", x = 0, y = 540, width = 32, height = 32, count_x = 20 },
   { id = "buff_icon_none", source = "interface", x = 650, y = 540, width = 32, height = 32 },
   { id = "body_part_icon", source = "interface", x = 0, y = 580, width = 24, height = 24, count_x = 16 },
   { id = "trait_icon", source = "interface", x = 400, y = 580, width = 24, height = 24, count_x = 10 },
   { id = "quickmenu_submenu", source = "interface", x = 0, y = 620, width = 48, height = 48 },
   { id = "quickmenu_action", source = "interface", x = 50, y = 620, width = 48, height = 48 },
   { id = "recipe_difficulty", source = "interface", x = 100, y = 620, width = 16, height = 16, count_x = 5 },
   { id = "invaded_dezoz_icon", source = "interface", x = 200, y = 620, width = 24, height = 24 },
   { id = "conquered_dezoz_icon", source = "interface", x = 230, y = 620, width = 24, height = 24 },
   { id = "interest_icon", source = "interface", x = 260, y = 620, width = 24, height = 24 },
   { id = "attribute_icon", source = "interface", x = 484, y = 620, width = 20, height = 16, count_x = 10 },
   { id = "cloud1", source = "interface", x = 0, y = 680, width = 200, height = 100 },
   { id = "cloud2", source = "interface", x = 210, y = 680, width = 200, height = 100 },
   { id = "failure_to_cast_effect", source = "interface", x = 420, y = 680, width = 48, height = 48 },
   { id = "swarm_effect", source = "interface", x = 470, y = 680, width = 48, height = 48 },
   { id = "breaking_effect", source = "interface", x = 520, y = 680, width = 24, height = 24 },
   { id = "anim_slash", source = "interface", x = 0, y = 790, width = 48, height = 48, count_x = 5 },
   { id = "anim_bash", source = "interface", x = 250, y = 790, width = 48, height = 48, count_x = 5 },
   { id = "card_front", source = "interface", x = 0, y = 850, width = 64, height = 96 },
   { id = "card_back", source = "interface", x = 70, y = 850, width = 64, height = 96 },
   { id = "card_pile", source = "interface", x = 140, y = 850, width = 80, height = 112 },
   { id = "card_suit", source = "interface", x = 230, y = 850, width = 16, height = 16, count_x = 5 },
   { id = "card_rank", source = "interface", x = 320, y = 850, width = 16, height = 16, count_x = 13 },
   { id = "card_scratch", source = "interface", x = 560, y = 850, width = 64, height = 96 },
   { id = "casino_title_decoration_left", source = "interface", x = 640, y = 850, width = 24, height = 16 },
   { id = "casino_title_decoration_right", source = "interface", x = 670, y = 850, width = 24, height = 16 },
   { id = "label_input", source = "interface", x = 700, y = 850, width = 128, height = 32 },
   { id = "ime_status_english", source = "interface", x = 840, y = 850, width = 24, height = 24 },
   { id = "ime_status_none", source = "interface", x = 870, y = 850, width = 24, height = 24 },
   { id = "input_caret", source = "interface", x = 900, y = 850, width = 2, height = 14 },
   { id = "direction_arrow", source = "interface", x = 910, y = 850, width = 32, height = 32 },
   { id = "radar_deco", source = "interface", x = 950, y = 850, width = 24, height = 40 },
   -- The darkness pieces of the map view: "shadow" is one grid of 8 x 6
   -- pieces (a frame of 6 x 6 and four corner dots), "shadow_deco" the
   -- edges of a cell in view, "shadow_edges" the 18 shapes of a cell out
   -- of view.
   { id = "shadow", source = "interface", x = 0, y = 970, width = 24, height = 24, count_x = 8, count_y = 6 },
   { id = "shadow_deco", source = "interface", x = 200, y = 970, width = 48, height = 48, count_x = 16, count_y = 4 },
   { id = "list_scratch", source = "interface", x = 0, y = 1170, width = 480, height = 20 },
   { id = "equipped", source = "interface", x = 500, y = 1170, width = 12, height = 12 },
   { id = "blend_ingredient", source = "interface", x = 520, y = 1170, width = 16, height = 16 },
   { id = "item_enchant_mark", source = "interface", x = 0, y = 1116, width = 16, height = 16, count_x = 12 },
   { id = "inheritance_mark", source = "interface", x = 0, y = 1134, width = 16, height = 16 },
   { id = "shadow_edges", source = "interface", x = 0, y = 1200, width = 48, height = 48, count_x = 18 },
   -- The marks over cells by frame: ripples 0-3, the world map's
   -- footprints 4, footprints in snow 5 and 6, splashes 7-13.
   { id = "mef_subref", source = "interface", x = 0, y = 1248, width = 48, height = 48, count_x = 14 },
   { id = "void", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/void.bmp" },
   { id = "title", source = "atx_background", x = 0, y = 0, width = 800, height = 600, file = "<_builtin_>/graphic/title.bmp" },
   { id = "bg_night", source = "atx_background", x = 0, y = 0, width = 800, height = 600, file = "<_builtin_>/graphic/bg_night.bmp" },
   { id = "bg_altar", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/bg_altar.bmp" },
   { id = "bg_card", source = "atx_background", x = 0, y = 0, width = 800, height = 600, file = "<_builtin_>/graphic/bg_card.bmp" },
   { id = "bg14", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/bg14.bmp" },
   { id = "bg22", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/bg22.bmp" },
   -- ie_sheet.bmp
   { id = "ie_sheet", source = "background", x = 0, y = 0, width = 700, height = 400, file = "<_builtin_>/graphic/ie_sheet.bmp", load_type = "buffer_deferred" },
   -- ie_chat.bmp
   { id = "ie_chat", source = "background", x = 0, y = 0, width = 600, height = 400, file = "<_builtin_>/graphic/ie_chat.bmp", load_type = "buffer_deferred" },
   { id = "paper", source = "atx_background", x = 0, y = 0, width = 500, height = 400, file = "<_builtin_>/graphic/paper.bmp" },
   -- book.bmp
   { id = "book", source = "book", x = 0, y = 0, width = 736, height = 400, file = "<_builtin_>/graphic/book.bmp", load_type = "buffer_deferred" },
   -- The pictures of the story scenes, drawn into buffer 4 when a scene shows them.
   { id = "scene_road", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/scene_road.bmp" },
   { id = "scene_depths", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/scene_depths.bmp" },
   { id = "scene_night", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/scene_night.bmp" },
   { id = "scene_dusk", source = "atx_background", x = 0, y = 0, width = 640, height = 480, file = "<_builtin_>/graphic/scene_dusk.bmp" },
   -- The pictures of the random events, loaded into buffer 7 when shown.
   { id = "bg_re1", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re1.bmp", load_type = "buffer_deferred" },
   { id = "bg_re2", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re2.bmp", load_type = "buffer_deferred" },
   { id = "bg_re3", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re3.bmp", load_type = "buffer_deferred" },
   { id = "bg_re4", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re4.bmp", load_type = "buffer_deferred" },
   { id = "bg_re5", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re5.bmp", load_type = "buffer_deferred" },
   { id = "bg_re6", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re6.bmp", load_type = "buffer_deferred" },
   { id = "bg_re7", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re7.bmp", load_type = "buffer_deferred" },
   { id = "bg_re8", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re8.bmp", load_type = "buffer_deferred" },
   { id = "bg_re9", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re9.bmp", load_type = "buffer_deferred" },
   { id = "bg_re10", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re10.bmp", load_type = "buffer_deferred" },
   { id = "bg_re11", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re11.bmp", load_type = "buffer_deferred" },
   { id = "bg_re12", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re12.bmp", load_type = "buffer_deferred" },
   { id = "bg_re13", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re13.bmp", load_type = "buffer_deferred" },
   { id = "bg_re14", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re14.bmp", load_type = "buffer_deferred" },
   { id = "bg_re15", source = "background", x = 0, y = 0, width = 300, height = 200, file = "<_builtin_>/graphic/bg_re15.bmp", load_type = "buffer_deferred" },
   -- interface2.bmp
   { id = "interface2", source = "background", x = 0, y = 0, width = 400, height = 200, file = "<_builtin_>/graphic/interface2.bmp", load_type = "buffer_deferred" },
   -- deco_blend.bmp
   { id = "deco_blend", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_blend.bmp", load_type = "buffer_deferred" },
   { id = "deco_blend_a", source = "background", x = 128, y = 0, width = 96, height = 64 },
   { id = "deco_blend_b", source = "background", x = 224, y = 0, width = 64, height = 64 },
   { id = "deco_blend_c", source = "background", x = 288, y = 0, width = 24, height = 96 },
   -- deco_cm.bmp
   { id = "deco_cm", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_cm.bmp", load_type = "buffer_deferred" },
   -- deco_inv.bmp
   { id = "deco_inv", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_inv.bmp", load_type = "buffer_deferred" },
   { id = "deco_inv_a", source = "background", x = 128, y = 0, width = 40, height = 40 },
   { id = "deco_inv_b", source = "background", x = 168, y = 0, width = 32, height = 32 },
   { id = "deco_inv_c", source = "background", x = 200, y = 0, width = 40, height = 40 },
   { id = "deco_inv_d", source = "background", x = 240, y = 0, width = 56, height = 56 },
   -- deco_skill.bmp
   { id = "deco_skill", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_skill.bmp", load_type = "buffer_deferred" },
   { id = "deco_skill_a", source = "background", x = 128, y = 0, width = 64, height = 160 },
   { id = "deco_skill_b", source = "background", x = 192, y = 0, width = 96, height = 48 },
   -- deco_spell.bmp
   { id = "deco_spell", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_spell.bmp", load_type = "buffer_deferred" },
   { id = "deco_spell_a", source = "background", x = 128, y = 0, width = 64, height = 96 },
   { id = "deco_spell_b", source = "background", x = 192, y = 0, width = 96, height = 48 },
   -- deco_wear.bmp
   { id = "deco_wear", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_wear.bmp", load_type = "buffer_deferred" },
   { id = "deco_wear_a", source = "background", x = 128, y = 0, width = 96, height = 96 },
   { id = "deco_wear_b", source = "background", x = 224, y = 0, width = 96, height = 164 },
   -- deco_feat.bmp
   { id = "deco_feat", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_feat.bmp", load_type = "buffer_deferred" },
   { id = "deco_feat_a", source = "background", x = 128, y = 0, width = 48, height = 48 },
   { id = "deco_feat_b", source = "background", x = 176, y = 0, width = 96, height = 64 },
   { id = "deco_feat_c", source = "background", x = 272, y = 0, width = 96, height = 48 },
   { id = "deco_feat_d", source = "background", x = 368, y = 0, width = 64, height = 48 },
   -- deco_mirror.bmp
   { id = "deco_mirror", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_mirror.bmp", load_type = "buffer_deferred" },
   { id = "deco_mirror_a", source = "background", x = 128, y = 0, width = 40, height = 40 },
   -- deco_help.bmp
   { id = "deco_help", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_help.bmp", load_type = "buffer_deferred" },
   { id = "deco_help_a", source = "background", x = 128, y = 0, width = 128, height = 128 },
   { id = "deco_help_b", source = "background", x = 256, y = 0, width = 128, height = 128 },
   -- deco_board.bmp
   { id = "deco_board", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_board.bmp", load_type = "buffer_deferred" },
   { id = "deco_board_a", source = "background", x = 128, y = 0, width = 64, height = 64 },
   { id = "deco_board_b", source = "background", x = 192, y = 0, width = 64, height = 64 },
   -- deco_politics.bmp
   { id = "deco_politics", source = "background", x = 0, y = 0, width = 128, height = 128, file = "<_builtin_>/graphic/deco_politics.bmp", load_type = "buffer_deferred" },
   { id = "deco_politics_a", source = "background", x = 128, y = 0, width = 64, height = 64 },
   { id = "deco_politics_b", source = "background", x = 192, y = 0, width = 64, height = 40 },
   { id = "politics_law", source = "background", x = 192, y = 64, width = 24, height = 24, count_x = 2 },
   -- deco_card.bmp
   -- The card game's sprite sheet (buffer 7 while the card screen is open).
   { id = "deco_card", source = "background", x = 0, y = 0, width = 672, height = 480, file = "<_builtin_>/graphic/deco_card.bmp", load_type = "buffer_deferred" },
   -- The tile of the card screen's surround, on the card sheet.
   { id = "deco_card_a", source = "background", x = 576, y = 0, width = 96, height = 96 },
   -- scene.bmp
   { id = "g1", source = "background", x = 0, y = 0, width = 180, height = 256, file = "<_builtin_>/graphic/scene.bmp", load_type = "buffer_deferred" },
})
