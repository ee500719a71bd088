-- カードゲームの日本語テキスト：カードの言葉、領域、スキル、キャラクターの
-- 種類が名前を与えないカードの名前。

QUARN.i18n.add {
   tcg = {
      card = {
         creature = "クリーチャー",
         race = "種族",
         land = "土地",
         spell = "呪文",
         domain = "領域",
         rare = "希少度",
         skill = "スキル",
      },
      domain = {
         vozev = "ヴォゼヴ",
         vavazera = "ヴァヴァゼラ",
         vazezizi = "ヴァゼジジ",
         zevada = "ゼヴァダ",
         mezoro = "メゾロ",
      },
      put = {
         field_full = "場がいっぱいだ。",
         not_enough_mana = "マナが足りない。",
      },
      sacrifice = {
         you = "カードを生贄にしてマナを得た。",
         opponent = "相手はカードを生贄にしてマナを得た。",
      },
      ref = {
         choose_one_card = "デッキから好きなカードを1枚選んで手札に加える。",
         draws_two_cards = "デッキからカードを2枚引く。",
         return_creature = "場のクリーチャー1体を持ち主の手札に戻す。",
      },
      action = {
         put = "場に出す",
         sacrifice = "生贄にする",
         declare_attack = "攻撃を宣言する",
         block = "ブロックする",
         use_skill = "スキルを使う",
         no_action_available = "このカードは今は何もできない。",
         surrender = "降参する",
      },
      end_main_phase = "デッキで決定するとメインフェイズを終える。",
      no_blocker = "デッキで決定すると攻撃を通す。",
      deck = {
         color = {
            white = "白",
            blue = "青",
            silver = "銀",
            red = "赤",
            black = "黒",
         },
         name = "{$1}のデッキ",
         new = "新しいデッキ",
         choices = {
            edit = "このデッキを編集する",
            set_as_main = "このデッキで遊ぶ",
         },
      },
      menu = {
         list = "一覧",
         deck = "デッキ",
         save_and_exit = "保存して終わる",
         just_exit = "保存せずに終わる",
      },
      select = { hint = " [タブの切り替え]", page = "{$1}/{$2}頁" },
      card_not_available = "このカードはデッキに入れられない。",
   },
   action = {
      use = {
         deck = {
            add_card = "{itemname($1, 1)}をコレクションに加えた。",
            no_deck = "カードを収めるデッキがない。",
            put_away = "カードデッキを片付けた。",
         },
      },
   },
   card_info = {
      _4 = "泡立つスライム",
      _28 = "ユヴァゼの将",
      _169 = "琥珀スライム",
      _500 = "苔むした窪地",
      _501 = "石の環",
      _502 = "燠火の野",
      _503 = "灰の台地",
      _504 = "干潟",
      _505 = "霧の湖",
      _506 = "空の尾根",
      _507 = "嵐の峰",
      _508 = "学者の洞察",
      _509 = "帰還の突風",
   },
}
