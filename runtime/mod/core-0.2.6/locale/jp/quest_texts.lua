-- 町の依頼の説明、日誌、冒険者の便りの日本語の文章。

QUARN.i18n.add {
   quest = {
      info = {
         gold_pieces = "金貨{$1}枚",
         ["and"] = "と",
         no_deadline = "期限なし",
         days = "{$1}日",
         no_deadline_short = "なし",
         days_short = "{$1}日",
         minutes_left = "残り{$1}分",
         heavy = "(重い)",
         now = "(現在{$1})",
         harvest = { text = "作物を{$1}収穫すること" },
         party = {
            points = "{$1}点",
            text = "客から{$1}を稼ぐこと",
         },
         escort = { text = "依頼主を{$1}まで無事に送り届けること" },
         hunt = { text = "近くの魔物をすべて退治すること" },
         supply = { text = "{$1}を渡す。" },
         deliver = {
            text = "{$1}を{$2}に住む{$3}に届けること",
            deliver = "。直接手渡すこと。",
         },
         conquer = {
            unknown_monster = "正体不明の魔物",
            text = "{$1}を倒す。",
         },
         huntex = { text = "魔物の群れとその頭を倒す。" },
         collect = {
            target = "{$1}の誰か",
            text = "{$2}から{$1}を手に入れること",
         },
         no_entry = {
            title = "ちょっとした仕事",
            text = "片付けてほしい仕事がある。{{reward}}を出そう。",
         },
      },
      giver = {
         have_something_to_ask = "頼みたいことがある。",
         days_to_perform = "期限は{$1}日だ。",
         how_about_it = "引き受けてくれるか？",
         complete = {
            done_well = "よくやってくれた。君なら頼れると思っていた。",
            take_reward = "{$1}を受け取った。",
            extra_coins = "頼んだ以上の働きだったので、少し上乗せしておこう。",
            music_tickets = "客は大喜びだった。これは礼の券だ。",
         },
      },
      journal = {
         complete = "達成",
         job = "依頼",
         client = "依頼者：",
         location = "場所　：",
         deadline = "期限　：",
         remaining = "残り",
         reward = "報酬　：",
         detail = "内容　：",
         report_to_the_client = "依頼者に報告する。",
         main = {
            title = "メインクエスト",
            progress = {
               _0 = "旅は始まったばかりだ。服の下に紐で下げた古いお守り（持ち物の一覧には載らない）だけが過去の手がかりだ。",
               _1 = "王都の王に手紙を届け、その中身を確かめよう。",
               _2 = "王に力の石を調べるよう頼まれた。古い場所を探そう。",
               _3 = "石のいくつかは見つかった。油断せずに探し続けよう。",
               _4 = "三つの石がそろった。わかったことを王に伝えよう。",
               _5 = "王の言葉は封じられた塔を指している。中に入る方法を探そう。",
               _6 = "深みへの道が開いた。降りて、待ち受けるものに立ち向かおう。",
               _7 = "長い旅は終わった。あとは世界を好きなだけ巡ろう。",
            },
         },
         sub = {
            title = "サブクエスト",
            done = "達成",
            puvoz_attacks = {
               title = "農場の災難",
               progress = {
                  _0 = "村の近くの農場が魔物に荒らされている。追い払おう。",
                  _1 = "農場は無事になった。農夫に伝えよう。",
               },
            },
            thieves_hideout = {
               title = "盗賊の隠れ家",
               progress = {
                  _0 = "近くに盗賊団が潜んでいる。隠れ家を見つけて壊滅させよう。",
                  _1 = "盗賊団は壊滅した。依頼した人に報告しよう。",
               },
            },
            puppys_cave = {
               title = "迷子の子犬",
               progress = { _0 = "子供が近くの洞窟で子犬をなくした。連れて帰ろう。" },
            },
            nightmare = {
               title = "悪い夢",
               progress = {
                  _0 = "学者が実験の協力者を探している。準備を整えてから引き受けよう。",
                  _1 = "実験が始まった。耐え抜こう。",
                  _2 = "実験は終わった。学者のもとへ報酬を受け取りに行こう。",
               },
            },
            pevira_and_her_mom = {
               title = "病気の母の使い",
               progress = {
                  _0 = "少女が病気の母の世話に困っている。話を聞こう。",
                  _1 = "頼まれた物を持って母親と話そう。",
               },
            },
            wife_collector = {
               title = "寂しい男",
               progress = { _0 = "寂しい男が結婚相手を探している。花嫁を見つけてやろう。" },
            },
            cat_house = {
               title = "猫だらけの家",
               progress = {
                  _0 = "家が猫に占領されてしまった。何とかしよう。",
                  _1 = "家は静かになった。持ち主に伝えよう。",
               },
            },
            defense_line = {
               title = "防衛線",
               progress = {
                  _0 = "衛兵が防衛線で助けを求めている。隊長と話そう。",
                  _1 = "攻撃から防衛線を守り抜こう。",
                  _2 = "防衛線は持ちこたえた。隊長に報告しよう。",
               },
            },
            novice_knight = {
               title = "若き騎士",
               progress = {
                  _0 = "若い騎士が腕を示したがっている。最初の務めを手伝おう。",
                  _1 = "務めは果たした。騎士のもとへ戻ろう。",
               },
            },
            kamikaze_attack = {
               title = "最後の抵抗",
               progress = {
                  _0 = "町に決死の攻撃が迫っている。指揮官と話そう。",
                  _1 = "援軍が来るまで生き延びよう。",
                  _2 = "攻撃は終わった。指揮官に報告しよう。",
               },
            },
            mivas_dream = {
               title = "夢見る者の願い",
               progress = { _0 = "夢見る者が素晴らしいものを見たがっている。届けてあげよう。" },
            },
            rare_books = {
               title = "失われた本",
               progress = { _0 = "収集家が珍しい本を探している。見つけて持ち帰ろう。" },
            },
            pyramid_trial = {
               title = "ピラミッドの試練",
               progress = { _0 = "ピラミッドに入る許しを得た。その中心を目指そう。" },
            },
            red_blossom_in_zizive = {
               title = "町に咲く花",
               progress = {
                  _0 = "町に恨みを抱く者が復讐を望んでいる。よく考えよう。",
                  _1 = "事は済んだ。頼んだ者のもとへ戻ろう。",
               },
            },
            ambitious_scientist = {
               title = "熱心な科学者",
               progress = { _0 = "科学者が標本を必要としている。あと{$1}体集めよう。" },
            },
            sewer_sweeping = {
               title = "下水道の掃除",
               progress = {
                  _0 = "下水道が魔物で詰まっている。一掃しよう。",
                  _1 = "下水道はきれいになった。報告しよう。",
               },
            },
            joining_mages_guild = {
               title = "魔術士ギルドへの加入",
               progress = { _0 = "魔術士ギルドに入るには、魔法の書物を{$1}点分納めること。" },
            },
            joining_thieves_guild = {
               title = "盗賊ギルドへの加入",
               progress = { _0 = "盗賊ギルドに入るには、しばらく法の目を逃れ、税を払わずにいること。" },
            },
            joining_fighters_guild = {
               title = "戦士ギルドへの加入",
               progress = { _0 = "戦士ギルドに入るには、{$2}を{$1}体倒すこと。" },
            },
            quota_mages_guild = {
               title = "魔術士ギルドのノルマ",
               progress = { _0 = "ギルドに魔法の書物をあと{$1}点分納めよう。" },
            },
            quota_fighters_guild = {
               title = "戦士ギルドのノルマ",
               progress = { _0 = "ギルドのために{$2}をあと{$1}体倒そう。" },
            },
            quota_thieves_guild = {
               title = "盗賊ギルドのノルマ",
               progress = { _0 = "金貨{$1}枚分の盗品を売りさばこう。" },
            },
            minotaur_king = {
               title = "角の王",
               progress = {
                  _0 = "角の王が獣の巣を支配している。打ち倒そう。",
                  _1 = "王は倒れた。報告しよう。",
               },
            },
            little_sister = {
               title = "小さな妹たち",
               progress = { _0 = "見つけた小さな妹たちを安全な場所へ連れて行こう。" },
            },
         },
         item = {
            old_talisman = "古いお守り（身に着けている）",
            letter_to_the_king = "王への手紙",
            fools_magic_stone = "愚者の力の石",
            kings_magic_stone = "王者の力の石",
            sages_magic_stone = "賢者の力の石",
         },
      },
   },
   news = {
      discovery = {
         title = "大発見",
         text = "「{$1}」{$2}が{$4}で{$3}を見つけた。",
      },
      growth = {
         title = "台頭する名",
         text = "「{$1}」{$2}は力をつけ、レベル{$3}に達した。",
      },
      recovery = {
         title = "復帰",
         text = "「{$1}」{$2}は傷が癒え、再び旅に出た。",
      },
      accomplishment = {
         title = "偉業",
         text = "「{$1}」{$2}が目覚ましい働きをし、名声を{$3}得た。",
      },
      retirement = {
         title = "引退",
         text = "「{$1}」{$2}は剣を置き、冒険者の暮らしから身を引いた。",
      },
   },
   ui = {
      board = {
         no_new_notices = "掲示板に新しい依頼はない。",
         do_you_meet = "依頼主に会いに行く？",
         difficulty = "★",
         difficulty_counter = "★×{$1}",
      },
      message = {
         key_hint = "上下：スクロール　左右：1ページ　決定・取消・文字キー：閉じる",
      },
      chat = { key_hint = "何かキーを押すと閉じる", no_new_messages = "新しいメッセージはない。" },
      menu = { log = { log = "ログ", journal = "日誌", chat = "チャット" } },
      journal = {
         news = " - ニュース - ",
         no_news = "ニュースはない",
         quest = " - クエスト - ",
         quest_item = " - クエストの品 - ",
         title_and_ranking = " - 称号と順位 - ",
         income_and_expense = " - 収入と支出 - ",
         completed_quests = " - 達成したクエスト - ",
         more = "（続く）",
         rank = {
            place = "{$1}　100位中{$2}位",
            fame = "名声",
            pay = "給料：給料日に約金貨{$1}枚",
            deadline = "　次の審査まで{$1}日",
            arena = function(wins, place)
               local head = "ペットアリーナ：" .. tostring(wins) .. "勝"
               if tostring(place):match("^0") then return head .. "、入賞なし" end
               return head .. "、最高" .. tostring(place)
            end,
         },
         income = {
            salary = { title = "給料（毎月1日と15日）", sum = "　名声と順位の給料の合計：約金貨{$1}枚" },
            bills = {
               title = "請求（毎月1日）",
               labor = "　人件費：約金貨{$1}枚",
               maintenance = "　維持費：約金貨{$1}枚",
               tax = "　税金：約金貨{$1}枚",
               sum = "　合計：約金貨{$1}枚",
               unpaid = "未払いの請求書：{$1}枚",
            },
         },
      },
      reward = {
         _1 = "装備品",
         _2 = "魔法の品",
         _3 = "防具",
         _4 = "武器",
         _5 = "補給品",
      },
   },
   chara = {
      contract_expired = "{name($1)}との契約が切れた。",
   },
}
