-- Turns plain Lua data (nil, booleans, numbers, strings and tables of them)
-- into text and back, for the mods' stores kept in saves.
--
-- The text looks like a Lua table constructor, but `load` reads it with its
-- own small parser: save text comes from outside the program and is never
-- run as code. Keys are written in a fixed order (numbers ascending, then
-- strings in byte order, then false and true), so equal data always gives
-- equal text.
--
-- A table that stands for a game object handle (its raw field `__handle` is
-- true) is written as its kind and uuid only; loading gives back a plain
-- table with `__kind`, `__uuid` and `__handle`, which the handle module
-- accepts wherever a handle is expected. `load` refuses a table that has a
-- handle's fields but is not such a handle.

local Serial = {}

local MAX_DEPTH = 200

local string_byte = string.byte
local string_char = string.char
local string_format = string.format
local string_sub = string.sub
local table_concat = table.concat
local table_sort = table.sort
local math_type = math.type

local function escape_string(s)
   local out = { '"' }
   local n = #s
   local i = 1
   local run_start = 1
   while i <= n do
      local b = string_byte(s, i)
      if b < 32 or b == 127 or b == 34 or b == 92 then
         if run_start < i then
            out[#out + 1] = string_sub(s, run_start, i - 1)
         end
         if b == 34 then
            out[#out + 1] = '\\"'
         elseif b == 92 then
            out[#out + 1] = "\\\\"
         else
            out[#out + 1] = string_format("\\%03d", b)
         end
         run_start = i + 1
      end
      i = i + 1
   end
   if run_start <= n then
      out[#out + 1] = string_sub(s, run_start, n)
   end
   out[#out + 1] = '"'
   return table_concat(out)
end

local function number_text(v)
   if math_type(v) == "integer" then
      return string_format("%d", v)
   end
   if v ~= v then
      return "nan"
   elseif v == math.huge then
      return "inf"
   elseif v == -math.huge then
      return "-inf"
   end
   local text = string_format("%.17g", v)
   if not text:find("[%.eE]") then
      -- Keep floats floats: 2.0 must not come back as the integer 2.
      text = text .. ".0"
   end
   return text
end

local KEY_RANK = { number = 1, string = 2, boolean = 3 }

local function key_less(a, b)
   local ta, tb = type(a), type(b)
   if ta ~= tb then
      return KEY_RANK[ta] < KEY_RANK[tb]
   end
   if ta == "boolean" then
      return (not a) and b
   end
   return a < b
end

-- The kinds of game object that a handle stands for, and the text form of
-- an object id (8-4-4-4-12 hexadecimal digits) that names one: a handle of
-- another kind or uuid names no object there can be.
local HANDLE_KINDS = { LuaCharacter = true }
local UUID_FORM = "^" .. ("%x"):rep(8) .. "%-" .. ("%x"):rep(4) .. "%-" .. ("%x"):rep(4)
   .. "%-" .. ("%x"):rep(4) .. "%-" .. ("%x"):rep(12) .. "$"

local save_value

local function save_table(t, out, depth, seen, where)
   if seen[t] then
      error("Serial.save: a table contains itself (at " .. where .. ")", 0)
   end
   if depth > MAX_DEPTH then
      error("Serial.save: tables nested too deeply (at " .. where .. ")", 0)
   end

   if rawget(t, "__handle") == true then
      local kind, uuid = rawget(t, "__kind"), rawget(t, "__uuid")
      if type(kind) ~= "string" or type(uuid) ~= "string" then
         error("Serial.save: a handle without kind or uuid (at " .. where .. ")", 0)
      end
      -- What `load` would refuse is not written.
      if not HANDLE_KINDS[kind] or not uuid:find(UUID_FORM) then
         error("Serial.save: a handle of no game object (at " .. where .. ")", 0)
      end
      out[#out + 1] = "{[\"__handle\"]=true,[\"__kind\"]="
      out[#out + 1] = escape_string(kind)
      out[#out + 1] = ",[\"__uuid\"]="
      out[#out + 1] = escape_string(uuid)
      out[#out + 1] = "}"
      return
   end

   seen[t] = true
   local keys = {}
   for k in next, t do
      local tk = type(k)
      if KEY_RANK[tk] == nil then
         error("Serial.save: a key of type " .. tk .. " cannot be saved (at " .. where .. ")", 0)
      end
      keys[#keys + 1] = k
   end
   table_sort(keys, key_less)

   out[#out + 1] = "{"
   for i, k in ipairs(keys) do
      if i > 1 then
         out[#out + 1] = ","
      end
      local key_text
      if type(k) == "string" then
         key_text = escape_string(k)
      elseif type(k) == "number" then
         key_text = number_text(k)
      else
         key_text = tostring(k)
      end
      out[#out + 1] = "[" .. key_text .. "]="
      save_value(rawget(t, k), out, depth + 1, seen, where .. "." .. tostring(k))
   end
   out[#out + 1] = "}"
   seen[t] = nil
end

save_value = function(v, out, depth, seen, where)
   local tv = type(v)
   if tv == "nil" then
      out[#out + 1] = "nil"
   elseif tv == "boolean" then
      out[#out + 1] = v and "true" or "false"
   elseif tv == "number" then
      out[#out + 1] = number_text(v)
   elseif tv == "string" then
      out[#out + 1] = escape_string(v)
   elseif tv == "table" then
      save_table(v, out, depth, seen, where)
   else
      error("Serial.save: a value of type " .. tv .. " cannot be saved (at " .. where .. ")", 0)
   end
end

--- Returns the text form of `value`.
function Serial.save(value)
   local out = {}
   save_value(value, out, 0, {}, "store")
   return table_concat(out)
end



-- Reading.

local function fail(p, message)
   error(string_format("Serial.load: %s at byte %d", message, p.pos), 0)
end

local function skip_blanks(p)
   local _, e = p.text:find("^[ \t\r\n]*", p.pos)
   p.pos = e + 1
end

local function read_string(p)
   local text = p.text
   local n = #text
   local pos = p.pos + 1
   local out = {}
   local run_start = pos
   while true do
      if pos > n then
         fail(p, "unfinished string")
      end
      local b = string_byte(text, pos)
      if b == 34 then
         out[#out + 1] = string_sub(text, run_start, pos - 1)
         p.pos = pos + 1
         return table_concat(out)
      elseif b == 92 then
         out[#out + 1] = string_sub(text, run_start, pos - 1)
         local e = string_sub(text, pos + 1, pos + 1)
         if e == '"' or e == "\\" then
            out[#out + 1] = e
            pos = pos + 2
         else
            local digits = text:match("^%d%d%d", pos + 1)
            local code = digits and tonumber(digits)
            if not code or code > 255 then
               p.pos = pos
               fail(p, "bad escape in string")
            end
            out[#out + 1] = string_char(code)
            pos = pos + 4
         end
         run_start = pos
      else
         pos = pos + 1
      end
   end
end

local function read_number(p)
   local text = p.text
   local word = text:match("^%-?[%w%.%+%-]+", p.pos)
   if not word then
      fail(p, "unexpected character")
   end
   local value
   if word == "nan" then
      value = 0.0 / 0.0
   elseif word == "inf" then
      value = math.huge
   elseif word == "-inf" then
      value = -math.huge
   elseif word:match("^%-?%d+$") then
      value = math.tointeger(tonumber(word))
      if value == nil then
         fail(p, "integer out of range")
      end
   elseif word:match("^%-?%d+%.?%d*[eE]?[%+%-]?%d*$") then
      value = tonumber(word)
      if value == nil then
         fail(p, "bad number")
      end
      value = value + 0.0
   else
      fail(p, "bad number")
   end
   p.pos = p.pos + #word
   return value
end

local read_value

-- A table with a handle's fields must be a whole handle, as `save` writes
-- it: `__handle` true, a known kind, the uuid, nothing else. A damaged one
-- would reach the handle module as a table it cannot attach, and the next
-- save would write it changed.

local function check_handle(p, t, start)
   local marked = rawget(t, "__handle") ~= nil
   if not marked and not (rawget(t, "__kind") ~= nil and rawget(t, "__uuid") ~= nil) then
      return
   end
   local count = 0
   for _ in next, t do
      count = count + 1
   end
   local kind, uuid = rawget(t, "__kind"), rawget(t, "__uuid")
   if rawget(t, "__handle") ~= true or count ~= 3 or type(kind) ~= "string"
      or not HANDLE_KINDS[kind] or type(uuid) ~= "string" or not uuid:find(UUID_FORM) then
      p.pos = start
      fail(p, "damaged handle entry")
   end
end

local function read_table(p, depth)
   if depth > MAX_DEPTH then
      fail(p, "tables nested too deeply")
   end
   local t = {}
   local start = p.pos
   p.pos = p.pos + 1
   skip_blanks(p)
   if string_sub(p.text, p.pos, p.pos) == "}" then
      p.pos = p.pos + 1
      return t
   end
   while true do
      skip_blanks(p)
      if string_sub(p.text, p.pos, p.pos) ~= "[" then
         fail(p, "expected '['")
      end
      p.pos = p.pos + 1
      skip_blanks(p)
      local key = read_value(p, depth + 1)
      if key == nil or key ~= key then
         fail(p, "a table key is nil or NaN")
      end
      local kt = type(key)
      if kt == "table" then
         fail(p, "a table key is a table")
      end
      skip_blanks(p)
      if string_sub(p.text, p.pos, p.pos + 1) ~= "]=" then
         fail(p, "expected ']='")
      end
      p.pos = p.pos + 2
      skip_blanks(p)
      local value = read_value(p, depth + 1)
      if rawget(t, key) ~= nil then
         fail(p, "a key appears twice")
      end
      rawset(t, key, value)
      skip_blanks(p)
      local c = string_sub(p.text, p.pos, p.pos)
      if c == "}" then
         p.pos = p.pos + 1
         check_handle(p, t, start)
         return t
      elseif c == "," then
         p.pos = p.pos + 1
      else
         fail(p, "expected ',' or '}'")
      end
   end
end

read_value = function(p, depth)
   skip_blanks(p)
   local text = p.text
   local c = string_sub(text, p.pos, p.pos)
   if c == "{" then
      return read_table(p, depth)
   elseif c == '"' then
      return read_string(p)
   elseif c == "" then
      fail(p, "unexpected end of text")
   end
   local word = text:match("^%a+", p.pos)
   if word == "nil" or word == "true" or word == "false" then
      p.pos = p.pos + #word
      if word == "nil" then
         return nil
      end
      return word == "true"
   end
   if word and word ~= "inf" and word ~= "nan" then
      fail(p, "unexpected word '" .. word .. "'")
   end
   return read_number(p)
end

--- Returns the value that `text` (made by `Serial.save`) stands for.
function Serial.load(text)
   if type(text) ~= "string" then
      error("Serial.load: expected a string, got " .. type(text), 0)
   end
   local p = { text = text, pos = 1 }
   local value = read_value(p, 0)
   skip_blanks(p)
   if p.pos <= #text then
      fail(p, "unexpected text after the value")
   end
   return value
end

return Serial
