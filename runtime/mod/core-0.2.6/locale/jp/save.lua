-- 日本語: セーブとセーブ一覧の文。

local i18n = QUARN.i18n

i18n.add {
   ui = {
      save = "ゲームの記録を残した。",
      save_header = {
         -- 年、月、日、時、分。分はいつも二桁。
         last_played_at = function(year, month, day, hour, minute)
            return ("最終プレイ %d/%d/%d %d:%02d"):format(year, month, day, hour, minute)
         end,
         play_seconds = {
            hours = "プレイ時間 {$1}時間{$2}分",
            minutes = "プレイ時間 {$1}分",
         },
      },
   },
   misc = {
      save = {
         cannot_save_in_user_map = "ユーザーマップではセーブできない。",
      },
   },
}
