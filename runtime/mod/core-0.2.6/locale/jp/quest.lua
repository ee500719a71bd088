-- 依頼の日本語テキスト：依頼の地図での進み具合、闘技場、依頼の終わりと報酬と罰。

QUARN.i18n.add {
   common = {
      something_is_put_on_the_ground = "足元に何かが置かれた。",
   },
   map = {
      quest = {
         on_enter = {
            party = "宴の始まりだ！{$1}分のうちに客を楽しませよう。目標は{$2}点。",
            harvest = "{$2}分のうちに作物を{$1}収穫しよう。収穫した作物はすぐ隣の納品箱を開けて入れること（地面に置いた作物は数えない）。畑の中心から遠い作物ほど重い。収穫にかかる時間は重さとともに増えるが、ある重さで頭打ちになるので、いちばん重い作物がいちばん割がいい。",
            conquer = "{$2}分のうちに{$1}を見つけ出して倒そう。",
         },
      },
   },
   quest = {
      journal_updated = "日誌が書き足された。",
      gain_fame = "名声が{$1}上がった。",
      lose_fame = "名声が{$1}下がった。",
      you_were_defeated = "あなたは敗れた。",
      deadline_passed = "{$1}の依頼の期限が過ぎた。",
      failed_taken_from = "{$1}から受けた依頼をしくじった。",
      completed_taken_from = "{$1}から受けた依頼を果たした！",
      hunt = {
         remaining = "残りはあと{$1}体。",
         complete = "辺りは片づいた！",
      },
      conquer = {
         complete = "標的は倒れた！",
      },
      deliver = {
         you_commit_a_serious_crime = "人の荷物を届けずにおくのは重い罪だ。",
      },
      escort = {
         complete = "護衛していた者を無事に町まで送り届けた。",
         you_left_your_client = "あなたは守るべき者を置き去りにした。",
         you_failed_to_protect = "護衛していた者を守りきれなかった。",
         failed = {
            assassin = "物陰からの刃が護衛相手を捉えた。「ぐっ…」",
            poison = "毒が回りきり、護衛相手は崩れ落ちた。",
            deadline = "「間に合わなかった…もう終わりだ…」{name($1)}{wa($1)}炎に包まれた。",
         },
      },
      arena = {
         you_are_victorious = "あなたは勝った！",
         stairs_appear = "闘技場の真ん中に階段が現れた。",
         your_team_is_victorious = "あなたのチームが勝った！",
         your_team_is_defeated = "あなたのチームは敗れた。",
      },
   },
}
