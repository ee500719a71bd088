-- English texts of entering and leaving maps.

local i18n = QUARN.i18n

-- A place's name inside a sentence.
local place = require("place_names.lua")

i18n.add {
   map = {
      prompt_initialize = "Do you want to initialize this map? (This cannot be undone.)",
      location_changed = "{$1} has moved from ({$2}, {$3}) to ({$4}, {$5}).",
      no_dungeon_master = "The lord of {$1} is gone; the halls are quiet now.",
      since_leaving = {
         -- No "0 days and" or "and 0 hours": a trip tells what it took.
         time_passed = function(days, hours, name, date)
            days, hours = tonumber(days) or 0, tonumber(hours) or 0
            local parts = {}
            if days > 0 then
               parts[#parts + 1] = days .. " day" .. (days == 1 and "" or "s")
            end
            if hours > 0 or days == 0 then
               parts[#parts + 1] = hours .. " hour" .. (hours == 1 and "" or "s")
            end
            local one = #parts == 1 and (days + hours == 1)
            return table.concat(parts, " and ") .. (one and " has" or " have") ..
               " passed since you left " .. place(name) .. " on " .. tostring(date) .. "."
         end,
         walked = {
            you = "You have walked {$1} mile{plural($1)} and gained experience.",
            you_and_allies = "You and your allies have walked {$1} mile{plural($1)} and gained experience.",
         },
      },
   },
   scenario = {
      three_years_later = "Three years have gone by...",
   },
   misc = {
      walk_down_stairs = "You walk down the stairs.",
      walk_up_stairs = "You walk up the stairs.",
   },
   action = {
      exit_map = {
         not_permitted = "You need a pass to enter this place.",
         no_invitation_to_pyramid = "You have not been invited to the pyramid.",
         cannot_enter_jail = "The guards turn you away from the jail.",
         surface = {
            returned_to = "You return to the surface of {$1}.",
            left = "You leave the surface of {$1}.",
         },
         delivered_to_your_home = "You are carried back to your home.",
         entered = function(name) return "You enter " .. place(name) .. "." end,
         returned_to = function(name) return "You return to " .. place(name) .. "." end,
         left = function(name) return "You leave " .. place(name) .. "." end,
         burdened_by_cargo = "Your cargo weighs you down.",
         mountain_pass = "You walk into the mountain pass.",
         lavez = "You come out of the pass at the foot of the mountain.",
      },
   },
}
