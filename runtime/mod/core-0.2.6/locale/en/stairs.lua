-- English texts of the stairs actions: stairs, gates, the kotatsu and the
-- home's stair items.

QUARN.i18n.add {
   action = {
      use_stairs = {
         kotatsu = {
            prompt = "Really crawl into the kotatsu?",
            use = "You crawl into the kotatsu. It is dark and warm in here.",
         },
         cannot_go = {
            down = "The stairs go no deeper.",
            up = "The stairs go no higher.",
         },
         no = {
            downstairs = "There are no stairs leading down here.",
            upstairs = "There are no stairs leading up here.",
         },
         blocked_by_barrier = "A shimmering barrier bars the way down.",
         locked = "The stairs are locked.",
         unlock = {
            normal = "With a heavy clank the stairs unlock.",
            stones = "The three stones glow, and the stairs unlock.",
         },
         prompt_give_up_quest = "The lord of this floor still lives. Leave anyway?",
         prompt_give_up_game = "Give up the match and leave the arena?",
         lost_balance = "You lose your balance and tumble down the stairs!",
      },
      exit_map = {
         gate = {
            step_into = "You step into the gate.",
            need_network = "The gate flickers and fades. It needs the network to lead anywhere.",
         },
      },
   },
}
