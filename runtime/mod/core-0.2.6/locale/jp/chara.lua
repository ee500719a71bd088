-- キャラクターの日本語テキスト：レベル、技能、カルマ、配置、職と品質の
-- 名前、部位。

QUARN.i18n.add {
   chara = {
      gain_level = {
         self = "レベル{$2}になった。以前より頼もしく感じる。",
         other = "{name($1)}{wa($1)}経験を積んだようだ。",
      },
      place_failure = {
         ally = "{name($1)}{wa($1)}ここに居場所がなく、別の場所で待つことにした。",
         other = "{name($1)}{wa($1)}居場所を見つけられず、去っていった。",
      },
      job = {
         own_name = "{$1}の{$2}",
         shade = "影",
      },
      quality = {
         godly = "《{$1}》",
         miracle = "『{$1}』",
      },
   },
   chara_status = {
      gain_new_body_part = "{name($1)}の体に新しい{$2}が生えた！",
      karma = {
         changed = "カルマが変わった（{$1}）。",
         you_are_no_longer_criminal = "あなたはもう犯罪者ではない。",
         you_are_criminal_now = "あなたは今や犯罪者だ。",
      },
   },
   skill = {
      gained = "新しい能力を覚えた：{$1}",
   },
   class = {
      unemployed = "無職",
   },
   ui = {
      onii = { _0 = "お兄ちゃん", _1 = "お姉ちゃん" },
      syujin = { _0 = "ご主人様", _1 = "お嬢様" },
      young_sister = {
         okaeri = "おかえり、{$1}！",
         random = { "{$1}、遊ぼうよ！", "置いていかないでね、{$1}。" },
      },
      maid = {
         okaeri = "おかえりなさいませ、{$1}。家は片付いております。",
         die = "申し訳ございません、{$1}……",
         random = { "何かご用でしょうか、{$1}？", "棚の埃を払っておきました、{$1}。" },
      },
      cat_sister = {
         okaeri = "にゃ！おかえり、{$1}！",
         random = { "{$1}、耳の後ろをかいてにゃ？", "ごろごろ……{$1}……" },
      },
      body_part = {
         _1 = "頭", _2 = "首", _3 = "背中", _4 = "胴体", _5 = "手",
         _6 = "指", _7 = "腕", _8 = "腰", _9 = "足",
         _10 = "射撃", _11 = "矢弾",
      },
   },
}

QUARN.i18n.add_data_text("core.race", {
   servant = { name = "神の使い", description = "神が信者に仕えさせるために遣わした者。" },
   dwarf = { name = "ドワーフ", description = "深い坑道に住む頑丈な鉱夫。闇に慣れている。" },
   evazel = { name = "エヴァゼル", description = "魔力の脈動を聞く、長命で背の高い学者の民。" },
   udrevaz = { name = "ウドレヴァズ", description = "人の運べぬものを担ぐ、北方の大柄な民。" },
   lich = { name = "リッチ", description = "暗い儀式で肉体を超えて生き続ける魔術師。" },
   golem = { name = "ゴーレム", description = "忘れられた技で心を与えられた石の体。" },
   yevoran = { name = "イェヴォラン", description = "言葉がそのまま契約になる抜け目ない商人の民。" },
   juvaze = { name = "ジュヴァゼ", description = "高原に暮らす小柄で身軽な民。" },
   goblin = { name = "ゴブリン", description = "すばしこく狡猾で、よく増え、恐れを知らない。" },
   mutant = { name = "ミュータント", description = "生きるほどに変わり続け、新しい部位が生える体。" },
   fairy = { name = "妖精", description = "小さな羽のある者。脆いが当てにくい。" },
})

QUARN.i18n.add_data_text("core.class", {
   pianist = { name = "ピアニスト", description = "音楽と聴衆の投げ銭で暮らす。" },
   farmer = { name = "農夫", description = "土と季節と骨の折れる仕事を知る。" },
   wizard = { name = "魔法使い", description = "呪文の研究に身を捧げる。" },
   warmage = { name = "魔法戦士", description = "剣と呪文を併せて使う。" },
   priest = { name = "神官", description = "傷ついた者を癒やし、祭壇で選んだ神に仕える。" },
})

QUARN.i18n.add_data_text("core.chara", {
   forge_servant = { name = "鍛炉の使い" },
   open_hand_servant = { name = "開かれた手の使い" },
   gale_servant = { name = "疾風の使い" },
   root_servant = { name = "深根の使い" },
   still_water_servant = { name = "静水の使い" },
   harvest_servant = { name = "実りの使い" },
   hidden_way_servant = { name = "隠れ路の使い" },
   housekeeper = { name = "家政婦" },
   wavering_shadow = { name = "揺らめく影" },
   mirror_twin = { name = "鏡の双子" },
})

QUARN.i18n.add_data_text("core.ability", {
   life = { name = "生命力", description = "体が耐えられる量。" },
   mana = { name = "マナ", description = "心が蓄えられる魔力の量。" },
   blunt_arms = { name = "鈍器", description = "メイスや槌で戦う技。" },
   short_blade = { name = "短剣", description = "短剣やナイフで戦う技。" },
   unarmed_fighting = { name = "格闘", description = "拳と足で戦う技。" },
   polearm = { name = "長柄武器", description = "槍や斧槍で戦う技。" },
   throwing = { name = "投擲", description = "投げた物を当てる技。" },
   literacy = { name = "読書", description = "本や巻物を読む技。" },
   tactics = { name = "戦術", description = "複数の敵を相手にする技。" },
   weight_lifting = { name = "重量挙げ", description = "重い荷を運ぶ力。" },
   healing = { name = "治癒", description = "傷の回復。" },
   meditation = { name = "瞑想", description = "マナの回復。" },
   negotiation = { name = "交渉", description = "売買の値段、とくに売値を良くする技。" },
   stealth = { name = "隠密", description = "気づかれずに動く技。" },
   lock_picking = { name = "鍵開け", description = "鍵なしで錠を開ける技。" },
   detection = { name = "探知", description = "隠された物を見つける技。" },
   investing = { name = "投資", description = "金に働かせる術。" },
   anatomy = { name = "解剖学", description = "体の弱い所を知る学。" },
   pickpocket = { name = "スリ", description = "人の持ち物を気付かれずに取る技。" },
   sense_quality = { name = "鑑定眼", description = "未知の品の値打ちを感じ取る力。" },
   two_hand = { name = "両手持ち", description = "重い武器を両手で振るう技。" },
   carving = { name = "彫刻", description = "彫刻道具でロッドや木の品を彫る技。" },
   alchemy = { name = "錬金術", description = "材料を調合して薬を作る技。" },
   tailoring = { name = "裁縫", description = "布と革を縫う技。" },
   brewing = { name = "醸造", description = "醸造セットで薬を醸す技。" },
   scribing = { name = "写本", description = "写字台で巻物を書く技。" },
   traveling = { name = "旅歩き", description = "長旅で道を稼ぐ力。" },
   cooking = { name = "料理", description = "食材をうまい食事に変える技。" },
   mining = { name = "採掘", description = "岩から鉱石を掘り出す技。" },
   digging = { name = "穴掘り", description = "岩を掘り進む技。" },
   mana_capacity = { name = "魔力の限界", description = "マナを使い切った負担に耐える力。" },
   memorization = { name = "暗記", description = "呪文を覚えておく力。" },
   dual_wielding = { name = "二刀流", description = "両手に武器を持って戦う技。" },
   evasion = { name = "回避", description = "攻撃をかわす技。" },
   heavy_armor = { name = "重装備", description = "鎧を着て動く技。" },
   light_armor = { name = "軽装備", description = "革や布の防具で動く技。" },
   casting = { name = "詠唱", description = "呪文の失敗を減らす技。「詠唱術」とは別。" },
   awareness = { name = "注意力", description = "危険に間に合うよう気づく力。" },
   magic_device = { name = "魔道具", description = "杖や魔力の込もった品を使う技。" },
   disarm_trap = { name = "罠解体", description = "罠を無害にする技。" },
   faith = { name = "信仰", description = "神をどれほど身近に感じるか。" },
   fishing = { name = "釣り", description = "魚を釣る技。" },
   keen_eye = { name = "心眼", description = "決定的な一撃を見抜く目。" },
   gardening = { name = "栽培", description = "植物を育て、実りを収める技。" },
   performing = { name = "演奏", description = "聴衆の前で楽器を奏でる技。" },
   sidestepping = { name = "見切り", description = "間際で一撃をかわす技。" },
   spell_control = { name = "魔力制御", description = "自らの魔法を味方に当てない技。" },
   riding = { name = "乗馬", description = "騎乗して戦い旅する技。" },
   stealing = { name = "窃盗", description = "人や店から品を盗み取る技。" },
   draw_charge = { name = "魔力の抽出", description = "魔道具から充填を抜き出す。" },
   fill_charge = { name = "魔力の充填", description = "蓄えた魔力を魔道具に込める。" },
   swarm = { name = "スウォーム", description = "周りの敵すべてを打つ。" },
})
