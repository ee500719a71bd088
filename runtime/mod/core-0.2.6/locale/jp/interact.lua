-- 隣の相手に何をするかを選ぶ窓と、名前をつけるときの日本語テキスト。

QUARN.i18n.add {
   ui = {
      invalid_target = "そこには相手がいない。",
   },
   action = {
      npc = {
         is_busy_now = "{name($1)}{wa($1)}手が離せないようだ。",
      },
      interact = {
         choose = "誰に向かう？",
         prompt = "{name($1)}に何をする？",
         choices = {
            talk = "話す",
            attack = "攻撃する",
            give = "渡す",
            name = "名前をつける",
            inventory = "持ち物を見る",
            bring_out = "連れ出す",
            info = "調べる",
            teach_words = "言葉を教える",
            appearance = "見た目を変える",
            release = "解き放つ",
            change_tone = "話し方を変える",
            hang = "吊るす",
         },
         change_tone = {
            prompt = "{name($1)}に何と言わせる？",
         },
         release = "{name($1)}をサンドバッグから下ろした。",
         name = {
            prompt = "{name($1)}を何と呼ぶ？",
            cancel = "名前はそのままにした。",
            you_named = "これからは{name($1)}と呼ぼう。",
         },
      },
      use = {
         sandbag = {
            start = "{name($1)}をサンドバッグに縛りつけた。",
         },
         leash = {
            other = {
               start = {
                  dialog = "{name($1)}{wa($1)}もがいて抗議した。",
               },
            },
         },
      },
   },
}
