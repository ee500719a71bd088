-- 日本語: マップへの出入りの文。

local i18n = QUARN.i18n

i18n.add {
   map = {
      prompt_initialize = "元には戻せません。このマップを初期化しますか？",
      location_changed = "{$1}の位置が({$2}, {$3})から({$4}, {$5})に移った。",
      no_dungeon_master = "{$1}の主はもういない。辺りは静まりかえっている。",
      since_leaving = {
         -- 「0日と」「と0時間」は言わない。
         time_passed = function(days, hours, name, date)
            days, hours = tonumber(days) or 0, tonumber(hours) or 0
            local span
            if days > 0 and hours > 0 then
               span = days .. "日と" .. hours .. "時間"
            elseif days > 0 then
               span = days .. "日"
            else
               span = hours .. "時間"
            end
            return tostring(date) .. "に" .. tostring(name) .. "を発ってから、" .. span .. "が経った。"
         end,
         walked = {
            you = "あなたは{$1}マイルを歩き、経験を得た。",
            you_and_allies = "あなたと仲間は{$1}マイルを歩き、経験を得た。",
         },
      },
   },
   scenario = {
      three_years_later = "三年の月日が流れた…",
   },
   misc = {
      walk_down_stairs = "階段を降りた。",
      walk_up_stairs = "階段を昇った。",
   },
   action = {
      exit_map = {
         not_permitted = "ここに入るには通行証が要る。",
         no_invitation_to_pyramid = "ピラミッドへの招待を受けていない。",
         cannot_enter_jail = "牢獄の衛兵に追い返された。",
         surface = {
            returned_to = "{$1}の地上に戻った。",
            left = "{$1}の地上を後にした。",
         },
         delivered_to_your_home = "あなたは家まで運ばれた。",
         entered = "{$1}に入った。",
         returned_to = "{$1}に戻った。",
         left = "{$1}を後にした。",
         burdened_by_cargo = "荷車の重さに足が鈍る。",
         mountain_pass = "山道に入った。",
         lavez = "山道を抜け、麓に出た。",
      },
   },
}
