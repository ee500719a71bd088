-- 核となるモッドの日本語テキスト。キーは先頭の "core." を省いて書く
-- （ストアが付け足す）。{$n} は参照時の n 番目の引数、{name(...)} は
-- テキスト用に登録された関数の呼び出し。

local i18n = QUARN.i18n

i18n.add {
   meta = {
      -- 依頼掲示板と本の文章でこの言語の節を示すタグと、
      -- プレイヤーが選ばない限り使うフォント。
      tag = "JP",
      default_font = "VL-Gothic-Regular.ttf",
   },
   item = {
      stacked = "{itemname($1)}をひとまとめにした（合計{$2}個）。",
      items_are_destroyed = "床に物があふれ、いくつかの品が崩れて塵になった。",
      something_falls_from_backpack = "バックパックから何かが落ちた。",
   },
}

-- The names and texts of the core mod's data entries.
require("data_ability.lua")
require("data_ability_magic.lua")
require("data_chara.lua")
require("data_item.lua")
require("item.lua")
require("item_kinds.lua")
require("item_magic.lua")
require("data_map.lua")
require("text.lua")
require("ui.lua")
require("turn.lua")
require("save.lua")
require("element.lua")
require("enchantment.lua")
require("command.lua")
require("autopick.lua")
require("containers.lua")
require("input.lua")
require("chara.lua")
require("combat.lua")
require("map_entry.lua")
require("ai.lua")
require("damage.lua")
require("stairs.lua")
require("death.lua")
require("hud.lua")
require("title.lua")
require("net.lua")
require("tcg.lua")
require("casino.lua")
require("config_menu.lua")
require("conditions.lua")
require("wish.lua")
require("sheet.lua")
require("zap.lua")
require("read.lua")
require("magic.lua")
require("magic_by_id.lua")
require("inventory.lua")
require("hint.lua")
require("quest.lua")
require("quest_texts.lua")
require("talk.lua")
require("activity.lua")
require("verbs.lua")
require("use_functions.lua")
require("interact.lua")
require("map_commands.lua")
require("world.lua")
require("town.lua")
require("talk_services.lua")
require("god.lua")
require("trait.lua")
require("weather.lua")
require("story_rewards.lua")
require("economy.lua")
require("talk_household.lua")
require("item_keepsakes.lua")
require("activity_social.lua")
require("building.lua")
require("gathering.lua")
require("blending.lua")
require("menus.lua")
require("help.lua")
require("event.lua")
require("ending.lua")
require("magic_items.lua")
