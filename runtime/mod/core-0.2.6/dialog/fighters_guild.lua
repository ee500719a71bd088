-- The master of the fighters' guild and its contracts: a trial (so many of
-- one kind of creature slain) before one joins, then a contract at a time
-- for a member, paid in gold and a piece of the guild's spoils. The kind
-- is drawn by the guild's own rule (Internal); the kills are counted by
-- the game, which lowers the quota.
local Internal = QUARN.require("core.Internal")
local World = QUARN.require("core.World")
local Chara = QUARN.require("core.Chara")
local Data = QUARN.require("core.Data")
local I18N = QUARN.require("core.I18N")
local Item = QUARN.require("core.Item")
local Rand = QUARN.require("core.Rand")

local trial_quota = 15

local function target_name()
   local id = Data.get_id_by_legacy("core.chara", World.data.fighters_guild_target)
   if id == nil then
      return "?"
   end
   return I18N.get_data_text("core.chara", id, "name")
end

local function quota_and_target()
   return World.data.fighters_guild_quota, target_name()
end

-- The guild names creatures of the player's level, and none weaker than
-- the first floors' common ones.
local least_level = 5

local function draw_target(quota)
   local level = math.max(Chara.player().level, least_level)
   World.data.fighters_guild_target = Internal.generate_fighters_guild_target(level)
   World.data.fighters_guild_quota = quota
end

local function member()
   return World.belongs_to_guild("fighters")
end

-- Where a talk with the master begins, by where the player stands with
-- the guild.
local function opening()
   local data = World.data
   if not member() then
      if data.joining_fighters_guild == 0 then
         return "offer_trial"
      elseif data.fighters_guild_quota > 0 then
         return "trial_going"
      end
      return "trial_done"
   end
   if data.fighters_guild_quota_recurring == 0 then
      return "offer_contract"
   elseif data.fighters_guild_quota > 0 then
      return "contract_going"
   end
   return "contract_done"
end

local leave = {
   "core.talk.unique.fighters_guild.choices.leave",
   run = function()
      Internal.leave_map()
   end,
}

return {
   start = {
      text = "core.talk.unique.fighters_guild.start",
      choices = {
         { "core.talk.unique.fighters_guild.choices.business", run = opening },
         leave,
         { "core.ui.bye" },
      },
   },
   offer_trial = {
      text = "core.talk.unique.fighters_guild.offer_trial",
      args = function()
         return trial_quota
      end,
      choices = {
         {
            "core.talk.unique.fighters_guild.choices.accept",
            run = function()
               draw_target(trial_quota)
               World.data.joining_fighters_guild = 1
               return "trial_given"
            end,
         },
         { "core.ui.bye" },
      },
   },
   trial_given = { text = "core.talk.unique.fighters_guild.trial_given", args = quota_and_target, choices = { { "core.ui.bye" } } },
   trial_going = { text = "core.talk.unique.fighters_guild.going", args = quota_and_target, choices = { { "core.ui.bye" }, leave } },
   trial_done = {
      text = "core.talk.unique.fighters_guild.trial_done",
      choices = {
         {
            "core.talk.unique.fighters_guild.choices.join",
            run = function()
               World.join_guild("fighters")
               return "welcome"
            end,
         },
      },
   },
   welcome = { text = "core.talk.unique.fighters_guild.welcome", choices = { { "core.ui.bye" } } },
   offer_contract = {
      text = "core.talk.unique.fighters_guild.offer_contract",
      choices = {
         {
            "core.talk.unique.fighters_guild.choices.accept",
            run = function()
               draw_target(2 + Rand.rnd(3))
               World.data.fighters_guild_quota_recurring = 1
               return "contract_given"
            end,
         },
         { "core.ui.bye" },
      },
   },
   contract_given = { text = "core.talk.unique.fighters_guild.contract_given", args = quota_and_target, choices = { { "core.ui.bye" } } },
   contract_going = { text = "core.talk.unique.fighters_guild.going", args = quota_and_target, choices = { { "core.ui.bye" }, leave } },
   contract_done = {
      text = "core.talk.unique.fighters_guild.contract_done",
      choices = {
         {
            "core.talk.unique.fighters_guild.choices.reward",
            run = function()
               local player = Chara.player()
               World.data.fighters_guild_quota_recurring = 0
               Item.create(player.position, { id = "core.gold_pieces", number = 500 + player.level * 100 })
               Item.create(player.position, { flttypemajor = Internal.filter_set_dungeon(), level = player.level, quality = "good" })
               return "paid"
            end,
         },
      },
   },
   paid = { text = "core.talk.unique.fighters_guild.paid", choices = { { "core.ui.bye" } } },
}
