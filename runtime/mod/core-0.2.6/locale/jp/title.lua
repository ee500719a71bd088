-- タイトル画面、セーブの一覧、キャラクター作成の日本語テキスト。

local i18n = QUARN.i18n

i18n.add {
   main_menu = {
      title_menu = {
         continue = "冒険を再開する",
         new = "新しい冒険者を作成する",
         incarnate = "冒険者の引継ぎ",
         about = "このゲームについて",
         options = "設定の変更",
         mods = "Mod",
         exit = "終了",
      },
      continue = {
         which_save = "どの旅を再開するのか？",
         title = "冒険の選択",
         key_hint = "BackSpace [削除]  ",
         no_save = "セーブファイルがありません",
         delete = "本当に{$1}を削除してよいか？",
         delete2 = "{$1}は二度と戻らない。本当に削除するのか？",
      },
      about = {
         title = "このゲームについて",
         classic_homepage = "最初のゲームのホームページ",
         vantor_homepage = "Quarn vantorのホームページ",
         vantor_changelog = "更新履歴",
         license = "ライセンス",
         credits = "クレジット",
      },
      about_changelog = {
         title = "リリースを選ぶと、その変更点を読める。",
      },
      mods = {
         title = "MOD",
         menu = {
            list = "導入済みのMOD",
            develop = "新しいMODを作る",
         },
      },
      mod_list = {
         title = {
            installed = "導入済みのMOD",
            download = "ダウンロードできるMOD",
         },
         hint = {
            toggle = "切り替え",
            info = "MODの説明",
            download = "ダウンロード（このバージョンでは不可）",
            installed = "導入済み",
         },
         info = {
            name = "名前",
            version = "バージョン",
            title = "MODの詳細",
            id = "ID",
            author = "作者",
            description = "説明",
         },
         toggle = {
            cannot_disable = "コアMODは無効にできない。",
            failed = "MODを切り替えられなかった: {$1}",
            folder_mismatch = "フォルダ{$1}にあるMOD「{$2}」は、フォルダ名が{$3}でないため読み込めない。MODのIDかフォルダ名を変えてほしい。",
         },
         download = {
            failed = "このバージョンではMODをダウンロードできない。",
         },
         no_readme = "このMODには説明書がない。",
      },
      mod_develop = {
         title = "テンプレート",
         lets_create = "自分のMODを作ろう！",
         key_hint = "テンプレートを選んでから新しいMODのIDを入力する。  ",
         no_template = "テンプレートが導入されていない。",
         invalid_id = "「{$1}」はMODのIDにできない。小文字の英字で始め、英小文字・数字・_を使うこと。",
         exist = "ID {$1}のMODはすでに導入されている。",
         created = "MOD {$1}を作った。MODの一覧で有効にできる。",
      },
      incarnate = {
         which_gene = "どの遺伝子を引き継ぐのか？",
         title = "遺伝子の選択",
      },
   },
   ui = {
      sex3 = {
         male = "男性",
         female = "女性",
      },
   },
   chara_making = {
      common = {
         reroll = "リロール",
         help = "F1キーでヘルプを表示",
         gene_from = "{$1}の遺伝子を継ぐ",
         locked = "ロック",
      },
      select_race = {
         caption = "ようこそ、旅人よ。あなたはどの種族に生まれたのか？",
         title = "種族の選択",
         race = "種族",
         detail = "詳細",
         race_info = {
            race = "種族",
            attribute_bonus = {
               text = "能力ボーナス",
               _0 = "なし",
               _1 = "最高",
               _2 = "とても高い",
               _3 = "高い",
               _4 = "やや高い",
               _5 = "普通",
               _6 = "やや低い",
               _7 = "低い",
            },
            trained_skill = {
               text = "習得スキル",
               proficient_in = "得意な武器：",
            },
         },
      },
      select_gender = {
         caption = "あなたは男性か、女性か？",
         title = "性別の選択",
         gender = "性別",
      },
      select_class = {
         caption = "旅立つ前に何を学んだのか？",
         title = "職業の選択",
         class = "職業",
         detail = "詳細",
      },
      roll_attributes = {
         caption = "あなたの素質を決めよう。",
         title = "能力",
         attribute_reroll = "能力のリロール",
         min_roll = "最低値",
         proceed = "決定",
         locked_items_desc = "文字キーでロックした能力は\nリロールしても変わらない。",
         locks_left = "残りロック数",
      },
      select_feats = {
         caption = "身につけた特技を選ぼう。",
         title = "特技",
         feats = "特技",
         left = "残り",
      },
      select_alias = {
         caption = "世界はあなたを何と呼ぶのか？",
         title = "異名の選択",
         alias_list = "異名の候補",
         lock_alias = "異名をロック",
      },
      customize_appearance = {
         caption = "あなたの姿は？",
         title = "容姿",
         key_hint = "Enter [決定]  Shift,Esc [戻る]",
         portrait = "肖像",
      },
      sheet = {
         title = "キャラクターシート",
         key_hint = "Enter [リロール]  Shift,Esc [決定]",
         profile = "プロフィール",
         name = "名前",
         alias = "異名",
         class = "職業",
         sex = "性別",
         attributes = "能力",
      },
      final_screen = {
         caption = "これがあなただ。Escでこのキャラクターに決め、Enterで振り直す。",
         are_you_satisfied = {
            prompt = "これでよいか？",
            yes = "はい",
            no = "いいえ",
            restart = "最初から",
            go_back = "前に戻る",
         },
         what_is_your_name = "最後の質問だ。あなたの名前は？",
         no_save_folder = "{$1}に新しいセーブフォルダを作れない。フォルダの読み書きができるか確かめて、もう一度試してほしい。",
      },
   },
}
