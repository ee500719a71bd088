-- 休憩、ショートカット、注視、矢弾、罠、体当たり、掘る、探す、投げる、
-- 閉じるの日本語テキスト。

QUARN.i18n.add {
   item = {
      info = {
         monster_ball = { name = "モンスターボール" },
         binding_ball = { name = "絆のボール" },
         tomato = { name = "トマト" },
      },
   },
   activity = {
      rest = {
         start = "腰を下ろしてひと休みした。",
         finish = "十分に休んで立ち上がった。",
         drop_off_to_sleep = "まぶたが勝手に閉じ、眠りに落ちていった。",
      },
   },
   action = {
      shortcut = {
         unassigned = "そのキーにはまだ何も割り当てられていない。",
         cannot_use_spell_anymore = "その魔法のストックが尽きている。",
         cannot_use_anymore = "もうその行動のやり方を知らない。",
      },
      look = {
         find_nothing = "見える範囲には誰もいない。",
      },
      ammo = {
         need_to_equip = "矢弾を装備していない。",
         is_not_capable = "{itemname($1)}には特殊な弾がない。",
         current = "装填中の弾",
         normal = "通常弾",
         unlimited = "無限",
      },
      move = {
         trap = {
            evade = "{name($1)}{wa($1)}罠をよけた。",
            activate = {
               text = "{name($1)}{wa($1)}罠を作動させた！",
               spears = {
                  text = "床から槍が飛び出した。",
                  target_floating = "槍は宙に浮く{name($1)}の下を通り過ぎた。",
               },
               poison = "毒の煙が噴き出した。",
               sleep = "甘い眠りのガスが立ちのぼった。",
               blind = "黒い墨が吹きつけられた。",
               confuse = "くらくらする煙が渦を巻いた。",
               paralyze = "しびれ針が飛んできた。",
               mine = "＊ドカン＊ 地雷が爆発した！",
            },
            disarm = {
               succeed = "罠を解除した。",
               dismantle = "罠を職人の手つきで分解した。",
               fail = "罠の解除に失敗した。",
            },
         },
      },
      bash = {
         prompt = "どの方向に体当たりする？",
         air = "{name($1)}{wa($1)}空を切った。",
         execute = "{name($1)}{wa($1)}{name($2)}に体当たりした。",
         disturbs_sleep = "{name($1)}{wa($1)}{name($2)}を乱暴に起こした。",
         shatters_pot = "{name($1)}{wa($1)}壺を粉々に砕いた。",
         tree = {
            execute = "{itemname($1, 1)}を揺さぶった。",
            no_fruits = "実はもう残っていない。",
            falls_down = "{itemname($1, 1)}が落ちてきた。",
         },
         choked = {
            execute = "{name($1)}{wa($1)}{name($2)}の背中を叩いた。",
            spits = "{name($1)}{wa($1)}詰まったものを吐き出した。",
            dialog = "「助かった、もうだめかと思った！」",
         },
         door = {
            execute = "扉を叩いた。",
            destroyed = "扉が砕け散った！",
            jail = "看守が見逃してくれるとは思えない…",
            hurt = "{name($1)}{wa($1)}肩を痛めた。",
            cracked = "扉にひびが入った。",
         },
      },
      dig = {
         prompt = "どの方向を掘る？",
      },
      search = {
         execute = "周囲を注意深く調べた。",
         crystal = {
            close = "水晶はすぐそばにある。きっとこのあたりだ。",
            normal = "水晶はここから遠くない。",
            far = "どこか遠くに水晶の気配がする。",
            sense = "かすかな水晶の輝きを感じる。",
         },
         discover = {
            trap = "罠を見つけた。",
            hidden_path = "隠し通路を見つけた。",
         },
         small_coin = {
            find = "小さなメダルを掘り当てた！",
            close = "すぐ近くで何かが光っている。",
            far = "近くのどこかで何かが光っている。",
         },
      },
      throw = {
         execute = "{name($1)}{wa($1)}{itemname($2, 1)}を投げた。",
         hits = "{name($1)}に命中した！",
         shatters = "それは砕け散った。",
         tomato = "＊ベチャ＊",
         snow = {
            dialog = "「冷たい！」",
            hits_snowman = "{itemname($1, 1)}に命中した。",
            melts = "雪は溶けて消えた。",
         },
         monster_ball = {
            cannot_be_captured = "その生き物はボールでは捕まえられない。",
            not_enough_power = "ボールの力が足りない。",
            not_weak_enough = "まだ弱り方が足りない。",
            capture = "{name($1)}{wa($1)}ボールに吸い込まれた！",
            does_not_work = "ここではボールは効かない。",
         },
      },
      open = {
         text = "{itemname($1, 1)}を開けた。",
         goods = "{itemname($1, 1)}から色々なものが転がり出た。",
         empty = "中は空っぽだ。",
         only_in_home = "それは家の中でしか開けられない。",
         only_in_shop = "それは店の中でしか開けられない。",
         shackle = {
            text = "枷を外した。",
            dialog = "「やっと自由だ！ さて、ここに繋いだ奴はどこだ…」",
         },
         door = {
            succeed = "{name($1)}{wa($1)}扉を開けた。",
            fail = "{name($1)}{wa($1)}扉を開けられなかった。",
         },
      },
      unlock = {
         do_not_have_lockpicks = "ロックピックを持っていない。",
         use_lockpick = "ロックピックで錠をいじった。",
         use_skeleton_key = "合鍵も役に立った。",
         too_difficult = "この錠は自分の腕ではとても無理だ。",
         easy = "こんな錠は朝飯前だ。",
         fail = "錠は開かなかった。",
         succeed = "＊カチッ＊ 錠が開いた。",
         lockpick_breaks = "ロックピックが折れた。",
         try_again = "もう一度試す？",
      },
      close = {
         execute = "{name($1)}{wa($1)}扉を閉めた。",
         nothing_to_close = "そこに閉めるものはない。",
         blocked = "誰かが戸口に立っている。",
      },
      which_direction = {
         default = "どの方向？",
         door = "どの扉？",
      },
   },
}
