-- The kernel's support libraries, added to the core API table.

local Iter = require("iter")
local ReadOnly = require("readonly")

return {
   Iter = Iter,
   ReadOnly = ReadOnly,
}
