-- メニューの窓の題の下に出るキーの案内。

QUARN.i18n.add {
   ui = {
      hint = {
         cursor = "カーソル [選択]  Enter [決定]",
         page = " [ページ]  ",
         close = "Shift,Esc [閉じる]  ",
         back = "Shift,Esc [戻る]  ",
         enter = "Enter [了解]  ",
         known_info = " [情報]  ",
         mode = " [表示切替]  ",
         shortcut = "0~9 [ショートカット]  ",
      },
   },
}
