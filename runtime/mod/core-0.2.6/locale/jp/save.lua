-- 日本語: セーブとセーブ一覧の文。

local i18n = QUARN.i18n

i18n.add {
   ui = {
      save = "ゲームの記録を残した。",
      save_header = {
         last_played_at = "最終プレイ {$1}/{$2}/{$3} {$4}:{$5}",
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
   action = {
      quicksave = "クイックセーブした。",
   },
}
