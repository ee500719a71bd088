-- 持ち物メニュー、その操作と拾う行動の日本語の文。

local function enum(list, first)
   local t = {}
   for i, text in ipairs(list) do
      t["_" .. (i - 1 + (first or 0))] = text
   end
   return t
end

QUARN.i18n.add {
   ui = {
      assign_shortcut = "{$1}にショートカットを割り当てた。",
      inventory_command = enum({
         "-", "調べる", "置く", "拾う", "-", "食べる", "装備", "読む", "飲む", "振る",
         "渡す", "購入", "売却", "鑑定", "使う", "開く", "料理", "混ぜる", "混ぜる先", "捧げる",
         "交換", "差し出す", "取る", "対象", "入れる", "取る", "投げる", "盗む", "交換",
      }),
      equip = {
         resist = enum({ "火", "冷", "雷", "闇", "幻", "毒", "獄", "音", "経", "混", "魔" }),
         maintenance = enum({ "筋", "耐", "器", "感", "習", "意", "魔", "魅", "速", "運" }),
         ailment = enum({ "盲", "麻", "混", "恐", "睡", "毒" }),
      },
      inv = {
         title = {
            _1 = "どれを調べる？",
            _2 = "どれを置く？",
            _3 = "どれを拾う？",
            _4 = "",
            _5 = "何を食べる？",
            _6 = "何を装備する？",
            _7 = "何を読む？",
            _8 = "何を飲む？",
            _9 = "何を振る？",
            _10 = "何を渡す？",
            _11 = "何を買う？",
            _12 = "何を売る？",
            _13 = "どれを鑑定する？",
            _14 = "何を使う？",
            _15 = "何を開ける？",
            _16 = "何を料理する？",
            _17 = "何を混ぜる？",
            _18 = "{$1}を何に混ぜる？",
            _19 = "何を捧げる？",
            _20 = "どれが欲しい？",
            _21 = "{$1}の代わりに何を差し出す？",
            _22 = "何を取る？",
            _23 = "アイテムを選ぶ。",
            _24 = "何を入れる？",
            _25 = "何を取る？",
            _26 = "何を投げる？",
            _27 = "何を盗む？",
            _28 = "何と交換する？",
         },
         common = {
            does_not_exist = "そのアイテムはもう持っていない。",
            invalid = "壊れたアイテム（種類{$1}）が崩れ去った。",
            set_as_no_drop = "それは手放さないと決めている。",
         },
         window = {
            select_item = "{$1}",
            name = "名前",
            weight = "重さ",
            ground = "床",
            main_hand = "利き手",
            total_weight = "重量 {$1}/{$2}  荷車 {$3}",
            item_count = "{$1}個",
            change = "切替",
            partner_gold = "{$1}の所持金",
            tag = {
               no_drop = "保持",
               multi_drop = "連続で置く",
            },
         },
         examine = {
            no_drop = {
               set = "{itemname($1)}を大切に持っておくことにした。",
               unset = "{itemname($1)}を手放してもよいことにした。",
            },
         },
         drop = {
            multi = "続けてアイテムを置ける。",
            how_many = "{itemname($2, 1)}をいくつ（1〜{$1}）？",
            cannot_anymore = "床にはもう置く場所がない。",
         },
         eat = {
            too_bloated = "お腹がいっぱいでもう食べられない。",
         },
         equip = {
            too_heavy = "重すぎて装備できない。",
            you_equip = "{itemname($1)}を装備した。",
            doomed = "{name($1)}{wa($1)}破滅の寒気を感じた。",
            cursed = "{name($1)}{wa($1)}何かに掴まれた気がした。",
            blessed = "{name($1)}{wa($1)}優しい温もりを感じた。",
         },
         identify = {
            fully = "{itemname($1)}のすべてが分かった。",
            partially = "{itemname($1)}のことが少し分かった。",
            need_more_power = "新しいことは何も分からなかった。もっと強い魔法が要る。",
            nothing_to_identify = "持ち物はすべて鑑定済みだ。読んだ力は何にも使われずに消えた。",
         },
         throw = {
            location_is_blocked = "何かが邪魔をしている。",
            cannot_see = "その場所は見えない。",
         },
         give = {
            is_sleeping = "{name($1)}{wa($1)}眠っている。",
            inventory_is_full = "{name($1)}{wa($1)}もう持ちきれない。",
            present = {
               text = "{name($1)}に{itemname($2, 1)}を手渡した。",
               dialog = "{name($1)}{wa($1)}にっこりした。「私に？ありがとう！」",
            },
            refuse_dialog = enum({
               "「そんなに重いものは持てないよ。」",
               "「家具はいらないよ。」",
               "「それは自分で持っていて。」",
               "「交易品は持ち歩けないよ。」",
            }),
            too_creepy = "{name($1)}{wa($1)}得体の知れない物を受け取らなかった。",
            cursed = "{name($1)}{wa($1)}呪われた物に触れようとしない。",
            no_more_drink = "{name($1)}{wa($1)}もう十分に飲んでいる。",
            abortion = "「…仕方ないわね。」",
            refuses = "{name($1)}{wa($1)}{itemname($2)}を欲しがらない。",
            you_hand = "{itemname($1, 1)}を{name($2)}に手渡した。",
            engagement = "{name($1)}{wa($1)}頬を赤らめて指輪を受け取った。",
            love_potion = {
               text = "{name($1)}{wa($1)}{itemname($2, 1)}の匂いを嗅ぐと床に投げ捨てた。",
               dialog = "{name($1)}{wa($1)}あなたを睨んだ。「何てことを！」",
            },
         },
         trade = {
            too_low_value = "{itemname($1)}に見合う物を持っていない。",
            you_receive = "{itemname($1)}を渡して{itemname($2)}を受け取った。",
         },
         take_ally = {
            refuse_dialog = "{name($1)}{wa($1)}それを渡そうとしない。",
            cursed = "{itemname($1)}は呪われていて外せない。",
            swallows_ring = "{name($1)}{wa($1)}嫉妬のあまり{itemname($2, 1)}を飲み込んだ！",
            you_take = "{$1}を受け取った。",
            window = {
               equip = "装備",
               equip_weight = "装備重量",
            },
         },
         steal = {
            has_nothing = "{name($1)}{wa($1)}盗む価値のある物を持っていない。",
            there_is_nothing = "ここには盗める物がない。",
            do_not_rob_ally = "仲間から盗みはしない。",
         },
         offer = {
            no_altar = "捧げるには祭壇が必要だ。",
         },
         buy = {
            how_many = "{itemname($2, 1)}をいくつ買う（1〜{$1}）？",
            prompt = "{$1}を金貨{$2}枚で買う？",
            resale = "店に売り戻すと金貨{$1}枚にしかならない。",
            not_enough_money = "お金が足りない。",
            window = {
               price = "値段",
            },
         },
         sell = {
            how_many = "{itemname($2, 1)}をいくつ売る（1〜{$1}）？",
            prompt = "{$1}を金貨{$2}枚で売る？",
            not_enough_money = "{name($1)}{wa($1)}十分なお金を持っていない。",
         },
         take = {
            really_leave = "残りを置いていく？",
            no_claim = "もう受け取る権利がない。",
            can_claim_more = "あと{$1}個受け取れる。",
         },
         put = {
            container = {
               full = "入れ物はいっぱいだ。",
               too_heavy = "入れ物には{$1}以上の物は入らない。",
               cannot_hold_cargo = "交易品は入れ物に入らない。",
            },
            guild = {
               have_no_quota = "ギルドは今何も求めていない。",
               remaining = "納入すべきギルドポイント：{$1}",
               you_deliver = "{itemname($1)}を納入した。",
               you_fulfill = "ギルドのノルマを達成した！",
            },
            harvest = "{itemname($1)}を納入した（+{$2}、{$3}/{$4}）。",
            tax = {
               not_enough_money = "まだその請求書は払えない。",
               do_not_have_to = "今払うべきものはない。",
               you_pay = "{itemname($1, 1)}を支払った。",
            },
         },
         trade_medals = {
            medals = "メダル：{$1}枚",
            medal_value = "{$1}枚",
            inventory_full = "持ち物がいっぱいだ。",
            not_enough_medals = "メダルが足りない。",
            you_receive = "{itemname($1)}を受け取った。",
            window = {
               medal = "メダル",
            },
         },
      },
   },
   item = {
      desc = {
         window = {
            title = "アイテムの知識",
         },
      },
   },
   action = {
      get = {
         air = "あなたは空気をつかんだ。",
         snow = "雪をすくい上げた。",
         cannot_carry = "それは持ち運べない。",
         not_owned = "それはあなたの物ではない。",
         plant = {
            young = "若い芽を引き抜いた。",
            dead = "枯れた植物を片付けた。",
         },
         building = {
            prompt = "本当にこの建物を撤去する？",
            remove = "建物を撤去した。",
         },
      },
   },
}
