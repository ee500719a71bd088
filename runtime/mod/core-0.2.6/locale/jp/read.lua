-- 巻物と本を読むことの日本語テキスト。

QUARN.i18n.add {
   action = {
      read = {
         cannot_see = "{name($1)}{wa($1)}何も見えない。",
         scroll = {
            dimmed_or_confused = "{name($1)}{wa($1)}文字が泳いで読めない。",
            execute = "{name($1)}{wa($1)}{itemname($2)}を読んだ。",
         },
         book = {
            already_decoded = "この本はもう解読済みだ。",
            falls_apart = "{itemname($1)}はばらばらになった。",
            learned_spell = "{$1}を習得した。ストックが{$2}増えて{$3}になった。",
            spell_stock_rises = "{$1}のストックが{$2}増えて{$3}になった。",
            finished_decoding = "{itemname($1)}を解読した！",
            not_interested = "この分野には興味がない。それでも勉強する？",
            failure_can_kill = "読むのに失敗すると魔力をすべて吸い取られる。魔力は{$2}のうち{$1}しかなく、反動で生命力が{$3}ほど削られる。今の{$4}では死ぬかもしれない。それでも読む？",
            book_of_rachel = "角がすり減った子供の絵本だ。",
            void_permit = "深い虚空への道を開く印が押された許可証だ。",
         },
         recipe = {
            info = "白紙のページだ。学べることは何もない。",
            learned = "{itemname($1)}の製法を覚えた。",
         },
      },
   },
   activity = {
      read = {
         start = "{name($1)}{wa($1)}{itemname($2, 1)}を読み始めた。",
         finish = "{name($1)}{wa($1)}{itemname($2, 1)}を読み終えた。",
      },
   },
}
