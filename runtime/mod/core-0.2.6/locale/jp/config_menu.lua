-- 設定メニューとキー設定メニューの日本語の文: ページと設定の名前と説明、
-- 選択肢の値、キー入力の問い、行動の名前、そこへ導く終了の問い。

QUARN.i18n.add {
   config = {
      common = {
         menu = "項目",
         require_restart = "※ * の付いた設定は次の起動から有効です。",
         no_desc = "この項目の説明はありません。",
         failed = "設定を扱えませんでした: {$1}",
         yes_no = {
            default = { yes = "する", no = "しない" },
         },
      },
      menu = {
         name = "設定",
         keybindings = { name = "キー設定", doc = "どのキーで何をするかの設定です。" },
         mods = { name = "MOD", doc = "他のMODの設定です。" },
         screen = {
            name = "画面と音",
            doc = "効果音、音楽、ウィンドウ、マップの影の設定です。",
            sound = {
               name = "効果音",
               doc = "ゲームの効果音を鳴らします。",
            },
            music = {
               name = "音楽",
               doc = "訪れた場所の音楽を流します。",
            },
            sound_volume = {
               name = "効果音の音量",
               doc = "効果音の音量です。0で無音、8で最大です。",
            },
            music_volume = {
               name = "音楽の音量",
               doc = "音楽の音量です。0で無音、8で最大です。",
            },
            stereo_sound = {
               name = "ステレオ音響",
               doc = "マップ上の音が、鳴った方向から聞こえます。",
            },
            fullscreen = {
               name = "*ウィンドウ表示",
               doc = "ウィンドウ、全画面、デスクトップ全画面を選びます。次の起動から有効です。",
               enum = {
                  windowed = "ウィンドウ",
                  fullscreen = "全画面",
                  desktop_fullscreen = "デスクトップ全画面",
               },
            },
            display_mode = {
               name = "*画面解像度",
               doc = "ゲーム画面の大きさです。次の起動から有効です。",
            },
            high_quality_shadows = {
               name = "なめらかな影",
               doc = "暗がりの縁をなめらかに描きます。",
            },
            object_shadows = {
               name = "物の影",
               doc = "アイテムやキャラクターに小さな影を付けます。",
            },
            heartbeat = {
               name = "心音",
               doc = "体力が少なくなると心臓の音が聞こえます。",
            },
            heartbeat_threshold = {
               name = "心音の閾値",
               doc = "心音が鳴り始める体力の割合(%)です。",
            },
            skip_random_event_popups = {
               name = "イベント画像を省略",
               doc = "ランダムイベントをメッセージ欄だけで知らせます。",
            },
         },
         net = {
            name = "ネット",
            doc = "コミュニティサーバーの設定です。チャット、死亡や願いのニュース、投票。",
            is_enabled = {
               name = "ネットを使う",
               doc = "インターネット上のコミュニティサーバーと通信します。",
            },
            chat = {
               name = "チャット",
               doc = "チャットを受信するか、送信もするかを決めます。",
               enum = {
                  disabled = "無効",
                  receive = "受信のみ",
                  send_receive = "送受信",
               },
            },
            death = {
               name = "死亡のニュース",
               doc = "死亡のニュースを受信するか、送信もするかを決めます。",
               enum = {
                  disabled = "無効",
                  receive = "受信のみ",
                  send_receive = "送受信",
               },
            },
            wish = {
               name = "願いのニュース",
               doc = "願いのニュースを受信するか、送信もするかを決めます。",
               enum = {
                  disabled = "無効",
                  receive = "受信のみ",
                  send_receive = "送受信",
               },
            },
            news = {
               name = "その他のニュース",
               doc = "その他のニュースを受信するか、送信もするかを決めます。",
               enum = {
                  disabled = "無効",
                  receive = "受信のみ",
                  send_receive = "送受信",
               },
            },
            is_alias_vote_enabled = {
               name = "異名の投票",
               doc = "異名の投票に参加します。",
            },
            hide_your_name = {
               name = "名前を隠す",
               doc = "ニュースにあなたの名前を載せません。",
            },
            hide_your_alias = {
               name = "異名を隠す",
               doc = "ニュースにあなたの異名を載せません。",
            },
            chat_receive_interval = {
               name = "チャットの受信間隔",
               doc = "新しいチャットを確かめる間隔(分)です。",
            },
         },
         anime = {
            name = "アニメーション",
            doc = "スクロール、待ち時間、ゲームのアニメーションの設定です。",
            scroll = {
               name = "なめらかなスクロール",
               doc = "歩くとマップが滑らかに動きます。",
            },
            always_center = {
               name = "常に中央",
               doc = "いつも自分を画面の中央に置きます。",
            },
            scroll_when_run = {
               name = "走行時のスクロール",
               doc = "走っている間もマップを滑らかに動かします。",
            },
            general_wait = {
               name = "メニューの待ち時間",
               doc = "メニューの1コマごとの待ち時間です。小さいほど速くなります。",
            },
            anime_wait = {
               name = "アニメの待ち時間",
               doc = "アニメーションの1コマごとの待ち時間です。",
            },
            alert_wait = {
               name = "警告の待ち時間",
               doc = "重要なメッセージでゲームを止める長さです。",
            },
            auto_turn_speed = {
               name = "自動ターンの速さ",
               doc = "自動で進むターンの速さです。",
               enum = {
                  normal = "普通",
                  high = "速い",
                  highest = "最速",
               },
            },
            attack_anime = {
               name = "攻撃のアニメ",
               doc = "近接攻撃の打撃を表示します。",
            },
            weather_effect = {
               name = "天候の演出",
               doc = "マップに雨や雪を降らせます。",
            },
            title_effect = {
               name = "タイトルの演出",
               doc = "タイトル画面の水面の揺らぎです。",
            },
            window_anime = {
               name = "ウィンドウのアニメ",
               doc = "ウィンドウが枠を広げながら開きます。",
            },
            screen_refresh = {
               name = "画面更新の間隔",
               doc = "動くマップを描き直す間隔(コマ数)です。",
            },
         },
         input = {
            name = "入力",
            doc = "キーリピートと移動の待ち時間の設定です。",
            autodisable_numlock = {
               name = "NumLockを切る",
               doc = "遊んでいる間はNumLockを切ります。",
            },
            joypad = {
               name = "ジョイパッド",
               doc = "キーボードに加えてジョイパッドを使います。",
            },
            walk_wait = {
               name = "歩行の待ち時間",
               doc = "歩くときの1歩ごとの待ち時間です。",
            },
            run_wait = {
               name = "走行の待ち時間",
               doc = "走るときの1歩ごとの待ち時間です。",
            },
            start_run_wait = {
               name = "走り出しの待ち",
               doc = "歩きが走りに変わるまでの歩数です。",
            },
            attack_wait = {
               name = "攻撃の待ち時間",
               doc = "攻撃と攻撃の間の待ち時間です。",
            },
            key_wait = {
               name = "キーの待ち時間",
               doc = "押し続けたキーが繰り返す間隔です。",
            },
            initial_key_repeat_wait = {
               name = "リピート開始の待ち",
               doc = "押し続けたキーが繰り返し始めるまでの時間です。",
            },
            key_repeat_wait = {
               name = "リピートの待ち",
               doc = "繰り返しが始まった後の間隔です。",
            },
            select_wait = {
               name = "選択の待ち時間",
               doc = "メニューのカーソルが動く間隔です。",
            },
            select_fast_start_wait = {
               name = "高速選択の開始",
               doc = "カーソルが速くなるまでの回数です。",
            },
            select_fast_wait = {
               name = "高速選択の待ち",
               doc = "速くなったカーソルが動く間隔です。",
            },
         },
         font = {
            name = "フォント",
            doc = "ゲームの文字の書体の設定です。",
            file = {
               name = "フォントファイル",
               doc = "すべての文字に使う、フォントフォルダのファイルです。",
            },
            quality = {
               name = "フォントの品質",
               doc = "文字をなめらかに描くかどうかです。",
               enum = {
                  low = "低",
                  high = "高",
               },
            },
            size_adjustment = {
               name = "大きさの調整",
               doc = "すべての文字を大きく、または小さくします。",
            },
            vertical_offset = {
               name = "縦位置の調整",
               doc = "すべての文字を上下にずらします(ピクセル)。",
            },
         },
         game = {
            name = "ゲーム",
            doc = "ヘルプ、物語、遊び方の設定です。",
            extra_help = {
               name = "追加のヘルプ",
               doc = "初めての物事に短い説明を出します。",
            },
            story = {
               name = "物語の場面",
               doc = "物語の場面を表示します。",
            },
            attack_neutral_npcs = {
               name = "中立を攻撃",
               doc = "中立のキャラクターにぶつかると攻撃します。",
            },
            hide_autoidentify = {
               name = "自動鑑定を隠す",
               doc = "感覚で判明したアイテムを知らせません。",
            },
            hide_shop_updates = {
               name = "店の更新を隠す",
               doc = "店の品揃えが変わっても知らせません。",
            },
            default_save = {
               name = "*既定のセーブ",
               doc = "起動時にタイトルを飛ばして読み込むセーブです。空欄ならタイトルを表示します。",
            },
         },
         message = {
            name = "メッセージ",
            doc = "メッセージ欄の設定です。",
            add_timestamps = {
               name = "時刻を付ける",
               doc = "メッセージの頭に時刻を付けます。",
            },
            transparency = {
               name = "透明度",
               doc = "メッセージ欄からマップが透けて見える度合いです。",
            },
         },
         balance = {
            name = "バランス",
            doc = "ゲームの難しさに関わる設定です。",
            restock_interval = {
               name = "入荷の間隔",
               doc = "店に品物が入荷する間隔(日)です。",
            },
            extra_race = {
               name = "追加の種族",
               doc = "新しいキャラクターで追加の種族を選べます。",
            },
            extra_class = {
               name = "追加の職業",
               doc = "新しいキャラクターで追加の職業を選べます。",
            },
         },
         language = {
            name = "言語",
            doc = "ゲームの文章の言語です。",
            language = {
               name = "*言語",
               doc = "文章の言語です。次の起動から有効です。",
               enum = {
                  en = "英語",
                  jp = "日本語",
               },
            },
         },
         vantor = {
            name = "追加機能",
            doc = "この版のゲームの便利な機能です。",
            autopick = {
               name = "自動拾い",
               doc = "自動拾いファイルにあるアイテムを自動で拾います。",
            },
            autosave = {
               name = "自動セーブ",
               doc = "マップを移るたびに自動でセーブします。",
            },
            damage_popup = {
               name = "ダメージ表示",
               doc = "キャラクターの上にダメージの数字を出します。",
            },
            max_damage_popup = {
               name = "ダメージ表示の上限",
               doc = "同時に出すダメージの数字の数です。少ないほど、何度も受けた者の上の数字の山が低くなります。",
            },
            hp_bar_position = {
               name = "体力バーの位置",
               doc = "仲間の体力バーを表示する場所です。",
               enum = {
                  hide = "表示しない",
                  left = "左",
                  right = "右",
               },
            },
            leash_icon = {
               name = "紐のアイコン",
               doc = "紐でつないだキャラクターに印を付けます。",
            },
            auto_target = {
               name = "自動ターゲット",
               doc = "射撃は一番近い敵を狙います。",
            },
            digital_clock = {
               name = "デジタル時計",
               doc = "時計を針ではなく数字で表示します。",
            },
            pcc_graphic_scale = {
               name = "キャラクターの大きさ",
               doc = "描かれたキャラクターの大きさです。",
               enum = {
                  shrinked = "縮小",
                  fullscale = "等倍",
               },
            },
            skip_confirm_at_shop = {
               name = "店の確認を省く",
               doc = "売買のときに確認しません。",
            },
            skip_overcasting_warning = {
               name = "魔力不足の警告を省く",
               doc = "魔力が足りないときの確認をしません。",
            },
            allow_enhanced_skill_tracking = {
               name = "技能の詳細表示",
               doc = "追跡中の技能の成長を表示します。",
            },
            enhanced_skill_tracking_lowerbound = {
               name = "詳細表示の下限",
               doc = "色付きで表示する成長の下限です。",
            },
            enhanced_skill_tracking_upperbound = {
               name = "詳細表示の上限",
               doc = "色付きで表示する成長の上限です。",
            },
            show_fps = {
               name = "フレームレート",
               doc = "1秒あたりの描画回数を表示します。",
            },
         },
      },
   },
   keybind = {
      select = "選択",
      shortcut = "ショートカット",
      escape = "エスケープ",
      cancel = "キャンセル",
      enter = "決定",
      north = "北",
      south = "南",
      -- 「east」の割り当てには左を指すキーが入り、キーの指す方へ歩く。
      east = "西",
      west = "東",
      northwest = "北西",
      northeast = "北東",
      southwest = "南西",
      southeast = "南東",
      next_page = "次のページ",
      previous_page = "前のページ",
      next_menu = "次のメニュー",
      previous_menu = "前のメニュー",
      switch_mode = "モード切替",
      switch_mode_2 = "モード切替2",
      identify = "鑑定",
      portrait = "肖像",
      wait = "待機",
      quick_menu = "クイックメニュー",
      zap = "振る",
      quick_inventory = "クイック所持品",
      inventory = "所持品",
      get = "拾う",
      drop = "置く",
      chara_info = "キャラクター情報",
      eat = "食べる",
      wear = "装備",
      cast = "詠唱",
      drink = "飲む",
      read = "読む",
      fire = "射撃",
      go_down = "降りる",
      go_up = "昇る",
      save = "セーブと終了",
      search = "探す",
      interact = "関わる",
      skill = "技能",
      close = "閉める",
      rest = "休む",
      target = "ターゲット",
      dig = "掘る",
      use = "使う",
      bash = "体当たり",
      open = "開ける",
      dip = "混ぜる",
      pray = "祈る",
      offer = "捧げる",
      journal = "日誌",
      material = "素材",
      trait = "特徴",
      look = "見る",
      give = "渡す",
      throw = "投げる",
      ammo = "矢弾",
      autodig = "自動掘り",
      quicksave = "クイックセーブ",
      quickload = "クイックロード",
      help = "ヘルプ",
      message_log = "メッセージログ",
      chat_box = "チャット",
      tcg = "カードゲーム",
      update_screen = "画面の飾りを隠す",
      dump_player_info = "キャラクターの書き出し",
      reload_autopick = "自動拾いの再読込",
      screenshot = "スクリーンショット",
      open_console = "コンソール",
      wizard_mewmewmew = "ウィザード：ごろごろ",
      wizard_wish = "ウィザード：願い",
      wizard_advance_time = "ウィザード：時間送り",
      wizard_delete_map = "ウィザード：マップ削除",
      menu = {
         hint = "Enter [変更]  ",
         prompt = "新しいキーを押してください。Enterで消去、Escで中止します。",
         topics = {
            name = "行動",
            primary = "キー",
            alternate = "予備のキー",
            joystick = "ジョイスティック",
         },
         conflict = {
            text = "このキーは次の行動に使われています:",
            prompt = "Enterで付け替え、Escでそのままにします。",
         },
      },
   },
   ui = {
      hint = {
         help = " [説明]  ",
      },
   },
   action = {
      exit = {
         prompt = "ゲームをセーブして終了しますか？",
         cannot_save_in_usermap = "ユーザーマップではセーブできません。セーブせずに終了しますか？",
         saved = "ゲームをセーブした。",
         you_close_your_eyes = "{name($1)}{wa($1)}しばらくの間目を閉じた…",
         choices = {
            exit = "終了する",
            cancel = "やめる",
            game_setting = "設定を変える",
         },
      },
   },
}
