-- 日本語: キャラクターメニュー (キャラクターシート、キャラクターメニュー
-- のタブ、スキルと魔法の一覧、魔法の詠唱) の文言。

local i18n = QUARN.i18n

i18n.add {
   ui = {
      menu = {
         chara = { chara = "能力", wear = "装備", feat = "特徴", material = "素材" },
         spell = { spell = "魔法", skill = "技能" },
      },
      hint = {
         portrait = "p [肖像] ",
      },
      attribute = {
         _0 = "膂力", _1 = "持久", _2 = "器用", _3 = "洞察",
         _4 = "学才", _5 = "胆力", _6 = "秘力", _7 = "風格",
      },
      resistance = {
         _0 = "脆弱", _1 = "弱い", _2 = "普通", _3 = "堅い", _4 = "強い", _5 = "頑強", _6 = "無効",
      },
      cast_style = {
         _0 = "低くつぶやきながら",
         _1 = "大きく腕を振りながら",
         _2 = "鋭くにらみつけながら",
         _3 = "低くうなりながら",
         _4 = "尾を打ち鳴らしながら",
         _5 = "光をまたたかせながら",
         _6 = "甲高く叫びながら",
         _7 = "煙を噴き上げながら",
         _8 = "黙って見つめながら",
      },
      equip = {
         title = "装備",
         category = "部位",
         name = "名前",
         weight = "重さ",
         equip_weight = "装備重量",
         hit_bonus = "命中修正",
         damage_bonus = "ダメージ修正",
         main_hand = "利き手",
         cannot_be_taken_off = "{itemname($1)}は外れない。",
         you_unequip = "{itemname($1)}を外した。",
      },
      alias = {
         title = "異名",
         list = "異名の候補",
         reroll = "振り直す",
      },
      chara_sheet = {
         no_god = "なし",
         train_which_skill = "どの技能を訓練する（費用の「p」はプラチナ硬貨の枚数）？",
         you_can_spend_bonus = "残りボーナス: {$1}",
         category = {
            skill = "技能",
            weapon_proficiency = "武器の熟練",
            resistance = "耐性",
         },
         hint = {
            hint = "上下 [効果] ",
            spend_bonus = "決定 [ボーナスを振る] ",
            train_skill = "決定 [この技能を訓練] ",
            learn_skill = "決定 [この技能を習得] ",
            reroll = "決定 [振り直し] ",
            confirm = "Esc [この者に決める]",
            blessing_info = "上下 [効果] ",
            track_skill = "追跡",
         },
         skill = {
            name = "技能",
            level = "Lv.経験",
            potential = "潜在",
            grade = { superb = "最高", great = "優秀", good = "良好", bad = "不良", hopeless = "絶望" },
            detail = "詳細",
            resist = "{$1}",
         },
         attributes = "能力",
         combat_rolls = "戦闘の目",
         history = "足跡",
         blessing_and_hex = "祝福と呪い",
         extra_info = "その他",
         exp = {
            level = "レベル",
            exp = "経験",
            next_level = "必要値",
            god = "信仰",
            guild = "所属",
         },
         personal = {
            name = "名前",
            aka = "異名",
            race = "種族",
            sex = "性別",
            class = "職業",
            age = "年齢",
            height = "身長",
            weight = "体重",
            age_counter = "歳",
         },
         attribute = {
            life = "生命率",
            mana = "魔力率",
            sanity = "狂気",
            speed = "速度",
            fame = "名声",
            karma = "カルマ",
         },
         time = {
            turns = "ターン",
            days = "経過日",
            kills = "殺害数",
            time = "時間",
            turn_counter = "{$1}ターン",
            days_counter = "{$1}日",
         },
         weight = {
            cargo_weight = "荷車",
            cargo_limit = "荷車限界",
            equip_weight = "装備重量",
            deepest_level = "最深到達",
            -- 最深到達はダンジョンの危険度と階を合わせて数える（危険度3の
            -- ダンジョンの1階は3）。マップ名の階はそのダンジョンの中だけで数える。
            -- まだどのダンジョンにも入っていない。
            level_counter = function(rank)
               local n = tostring(rank):match("^(%d+)")
               if n == nil or n == "0" then return "なし" end
               return "危険度" .. n
            end,
         },
         damage = {
            melee = "近接",
            unarmed = "素手",
            dist = "射撃",
            hit = "命中",
            protect = "軽減",
            evade = "回避",
         },
         buff = {
            duration = "ターン残り (持続{$1}ターン) ",
            is_not_currently = "今は祝福も呪いも受けていない。",
            hint = "効果",
         },
      },
      skill = {
         title = "技能と能力",
         name = "名前",
         cost = "消費",
         detail = "効果",
      },
      spell = {
         title = "魔法",
         name = "名前",
         cost = "消費",
         stock = "ストック",
         lv_chance = "Lv/成功",
         effect = "効果",
         turn_counter = "ターン",
         power = "威力",
      },
   },
   action = {
      cast = {
         overcast_warning = "魔力は{$1}、この呪文には{$2}要る。反動で生命力が{$3}ほど削られる（残り{$4}）。それでも唱える？",
         failure_can_kill = "混乱していると詠唱にまず失敗し、悪くすると魔力をすべて吸い取られる。唱えた後の魔力は{$2}のうち{$1}で、反動で生命力が{$3}ほど削られる。今の{$4}では死ぬかもしれない。それでも唱える？",
         confused = "{name($1)}{wa($1)}もうろうとしながら呪文を唱えようとした。",
         self = "あなたは{$3}{$2}を唱えた。",
         other = "{name($1)}{wa($1)}{$2}呪文を唱えた。",
         silenced = "{name($1)}{wa($1)}口を開いたが、声が出ない。",
         fail = "{name($1)}{wa($1)}詠唱に失敗した。",
      },
      which_direction = {
         ask = "どの方向？",
         out_of_range = "届かない。",
         spell = "どの方向に唱える？",
         wand = "どの方向に振る？",
      },
   },
   common = {
      it_is_impossible = "それはできない。",
   },
   misc = {
      fail_to_cast = {
         mana_is_absorbed = "{name($1)}の魔力が吸い取られた。",
         is_confused_more = "{name($1)}{wa($1)}さらに混乱した。",
         too_difficult = "{name($1)}にはこの呪文は難しすぎる。",
         dimension_door_opens = "{name($1)}の周りの空間が裂けた。",
         creatures_are_summoned = "失敗した呪文から何かが這い出してきた!",
      },
   },
}
