-- English texts of the services of the NPC talk menu: the shops and the
-- trainers.

QUARN.i18n.add {
   talk = {
      npc = {
         common = {
            thanks = "Thank you kindly.",
            you_kidding = "You must be joking.",
         },
         shop = {
            invest = {
               ask = "Investing in this shop costs {$1} gold. It will grow with your money.",
               choices = { invest = "Invest.", reject = "Not now." },
            },
            attack = {
               dialog = "You want my goods? Then you'll have to take them.",
               choices = { attack = "Fight!", go_back = "I was only joking." },
            },
            ammo = {
               no_ammo = "You have nothing that needs reloading.",
               cost = "Reloading all your ammunition costs {$1} gold.",
               choices = { pay = "Reload it.", go_back = "Never mind." },
            },
         },
         trainer = {
            leave = "Come back when you want to train.",
            cost = {
               training = "Training {$1} costs {$2} platinum coins.",
               learning = "Learning {$1} costs {$2} platinum coins.",
            },
            choices = {
               train = { accept = "Train me." },
               learn = { accept = "Teach me." },
               go_back = "Maybe later.",
            },
            finish = {
               training = "Well done. You have grown more able to learn.",
               learning = "That is all there is to it. Practise it well.",
            },
         },
      },
   },
}
