-- The localisation tables and their lookups.
--
-- This script runs in the localisation manager's environment, where the
-- program has bound `parse_fmt` (the placeholder compiler), `rnd` (the
-- game's random numbers) and `Config`. Functions registered for texts live
-- in the same environment, one table per namespace. Locale files reach
-- `I18N.interface` as `QUARN.i18n` and add the texts of the mod whose locale
-- file is running (`_MOD_ID`).
--
-- A locale file adds nested tables of texts:
--
--     QUARN.i18n.add {
--        item = {
--           stacked = "{itemname($1)} stacks up. (total {$2})",
--           quality = { _0 = "bad", _1 = "good" },
--           greetings = { "Hello.", "Hi there." },
--        },
--     }
--
-- which defines "<mod>.item.stacked", "<mod>.item.quality._0" and so on. A
-- text is a string in the placeholder language, a function (called with the
-- lookup's arguments; a string result is the text) or a list of strings: a
-- lookup of a list picks one of them at random, and `get_list` gives them
-- all. `add_data_text` adds the texts of data entries, keyed by prototype id,
-- "#", instance id, "." and property.

local ENV = _ENV
local rawget, type, pairs, ipairs, error, pcall, tostring =
   rawget, type, pairs, ipairs, error, pcall, tostring
local concat, unpack = table.concat, table.unpack
local find = string.find
local math_type = math.type

local MAX_TREE_DEPTH = 32

local I18N = {}

local texts = {}      -- full key -> entry
local generation = 0  -- counts the additions to `texts`
local data_texts = {} -- "prototype#instance.property" -> entry

-- An entry is a string (a text without placeholders, stored as it is),
-- { kind = "text", pieces = <compiled>, source = <text> },
-- { kind = "function", fn = <function> } or { kind = "list", items = {...} }
-- (each item a text entry: a string or a compiled text).


-- What a piece's value shows as text: nil shows nothing, anything else as
-- `tostring` writes it (a value with `__tostring` writes itself).
local function to_text(value)
   if type(value) == "string" then
      return value
   elseif value == nil then
      return ""
   end
   return tostring(value)
end


local eval

local function eval_call(piece, args)
   local ns, name = piece[2], piece[3]
   -- Only functions registered for texts are reachable, never the globals.
   local namespace = rawget(ENV, ns)
   local fn = type(namespace) == "table" and rawget(namespace, name) or nil
   if fn == nil then
      error("unknown text function '" .. ns .. "." .. name .. "'", 0)
   end
   local n = #piece - 3
   local call_args = {}
   for i = 1, n do
      call_args[i] = eval(piece[i + 3], args)
   end
   return fn(unpack(call_args, 1, n))
end

eval = function(piece, args)
   if type(piece) ~= "table" then
      return piece
   end
   if piece[1] == "v" then
      return args[piece[2]]
   end
   return eval_call(piece, args)
end


local function render(entry, args)
   if type(entry) == "string" then
      return entry
   end
   local kind = entry.kind
   if kind == "text" then
      local pieces = entry.pieces
      local n = #pieces
      if n == 1 and type(pieces[1]) == "string" then
         return pieces[1]
      end
      local parts = {}
      for i = 1, n do
         parts[i] = to_text(eval(pieces[i], args))
      end
      return concat(parts)
   elseif kind == "function" then
      local result = entry.fn(unpack(args, 1, #args))
      if type(result) == "string" then
         return result
      end
      return nil
   else
      local items = entry.items
      return render(items[rnd(#items) + 1], args)
   end
end


local function compile(key, text)
   -- Most texts have no placeholder: without a brace the text is its own
   -- entry, at the cost of one search rather than a call out to the program
   -- and with no table to build, keep and collect.
   if not find(text, "[{}]") then
      return text
   end
   local pieces, err = parse_fmt(text)
   if pieces == nil then
      error("text of '" .. key .. "': " .. tostring(err), 0)
   end
   return { kind = "text", pieces = pieces, source = text }
end


-- A table whose keys are exactly 1 to n.
local function is_list(t)
   local n = #t
   if n == 0 then
      return false
   end
   local count = 0
   for k in pairs(t) do
      if math_type(k) ~= "integer" or k < 1 or k > n then
         return false
      end
      count = count + 1
   end
   return count == n
end


local function add_tree(store, prefix, tree, depth)
   if depth > MAX_TREE_DEPTH then
      error("texts nested too deeply under '" .. prefix .. "'", 0)
   end
   for k, v in pairs(tree) do
      if type(k) ~= "string" then
         error("key under '" .. prefix .. "' is not a string: " .. tostring(k), 0)
      end
      local key = prefix .. "." .. k
      local t = type(v)
      if t == "string" then
         store[key] = compile(key, v)
      elseif t == "function" then
         store[key] = { kind = "function", fn = v }
      elseif t == "table" then
         if is_list(v) then
            local items = {}
            for i, item in ipairs(v) do
               if type(item) ~= "string" then
                  error("item " .. i .. " of list '" .. key .. "' is not a string", 0)
               end
               items[i] = compile(key, item)
            end
            store[key] = { kind = "list", items = items }
         else
            add_tree(store, key, v, depth + 1)
         end
      else
         error("text of '" .. key .. "' must be a string, a function or a table, not " .. t, 0)
      end
   end
end


local function running_mod()
   local mod_id = rawget(ENV, "_MOD_ID")
   if type(mod_id) ~= "string" then
      error("texts can only be added while a locale file is loading", 3)
   end
   return mod_id
end


local interface = {}

function interface.add(tree)
   local mod_id = running_mod()
   if type(tree) ~= "table" then
      error("add expects a table of texts", 2)
   end
   generation = generation + 1
   local ok, err = pcall(add_tree, texts, mod_id, tree, 0)
   if not ok then
      error(err, 2)
   end
end

function interface.add_data_text(prototype_id, tree)
   local mod_id = running_mod()
   if type(prototype_id) ~= "string" or type(tree) ~= "table" then
      error("add_data_text expects a prototype id and a table of texts", 2)
   end
   local ok, err = pcall(function()
      for instance, properties in pairs(tree) do
         if type(instance) ~= "string" or type(properties) ~= "table" then
            error("data texts of '" .. prototype_id .. "' must be tables by instance name", 0)
         end
         add_tree(data_texts, prototype_id .. "#" .. mod_id .. "." .. instance, properties, 0)
      end
   end)
   if not ok then
      error(err, 2)
   end
end

-- Handed to every mod: no mod can change what the next one gets.
I18N.interface = setmetatable({}, {
   __index = interface,
   __newindex = function()
      error("the localisation interface is read-only", 2)
   end,
   __metatable = false,
})


function I18N.get_optional(key, args)
   local entry = texts[key]
   if entry == nil then
      return nil
   elseif type(entry) == "string" then
      return entry
   end
   return render(entry, args or {})
end

local kernel_get_optional = I18N.get_optional

-- The texts of a list of keys in one call from the program, each got as a
-- lookup of its own would get it: from the environment's `get_optional` as
-- it stands at that key (a script may have replaced it), called with the
-- key and a new table of no arguments (the kernel's own lookup, which reads
-- none as no arguments, with none). `after_missing[i]` says when key i
-- is looked up: 0 always, -1 never, a position k only when key k gave no
-- text. Gives the texts by position (false for none, nil for a key not
-- looked up) and, by position, the error value of each lookup that failed,
-- boxed in a table of one; and whether every lookup was the kernel's, of a
-- key without a text or with a plain one (texts that stay while nothing is
-- added).
function I18N.get_optional_many(keys, after_missing)
   local found, failed = {}, {}
   local plain = true
   for i = 1, #keys do
      local before = after_missing[i]
      if before == 0 or (before > 0 and found[before] == false) then
         local key = keys[i]
         local lookup = rawget(ENV, "get_optional")
         local ok, text = true, nil
         if lookup ~= kernel_get_optional then
            plain = false
            ok, text = pcall(lookup, key, {})
         else
            -- What the kernel's lookup gives for a key without a text or
            -- with a plain one, without the call.
            local entry = texts[key]
            if type(entry) == "string" then
               text = entry
            elseif entry ~= nil then
               plain = false
               ok, text = pcall(kernel_get_optional, key)
            end
         end
         if ok then
            found[i] = type(text) == "string" and text or false
         else
            found[i] = false
            failed[i] = { text }
         end
      end
   end
   return found, failed, plain
end

-- Changes whenever texts are added.
function I18N.generation()
   return generation
end

function I18N.get_data_text_optional(key, args)
   local entry = data_texts[key]
   if entry == nil then
      return nil
   end
   return render(entry, args or {})
end

function I18N.get_list(key)
   local entry = texts[key]
   if type(entry) ~= "table" or entry.kind ~= "list" then
      return nil
   end
   local result = {}
   for i, item in ipairs(entry.items) do
      result[i] = render(item, {})
   end
   return result
end

-- Formats a text that is not stored, with the arguments in `args`.
function I18N.format(text, args)
   local pieces, err = parse_fmt(text)
   if pieces == nil then
      return nil, err
   end
   return render({ kind = "text", pieces = pieces }, args or {})
end

local function sorted_keys(store)
   local keys = {}
   for key in pairs(store) do
      keys[#keys + 1] = key
   end
   table.sort(keys)
   return keys
end

-- Every key that has a text, sorted (for checks of the locale files).
function I18N.keys()
   return sorted_keys(texts)
end

function I18N.data_text_keys()
   return sorted_keys(data_texts)
end

-- The text of a key as its locale file wrote it, placeholders unfilled: a
-- string, a list of strings for a list, "function" for a text that a
-- function builds, nil without a text (for checks of the locale files).
function I18N.source(key)
   local entry = texts[key]
   if entry == nil then
      return nil
   elseif type(entry) == "string" then
      return entry
   elseif entry.kind == "text" then
      return entry.source
   elseif entry.kind == "list" then
      local sources = {}
      for i, item in ipairs(entry.items) do
         sources[i] = type(item) == "string" and item or item.source
      end
      return sources
   end
   return "function"
end


-- What the program binds from this script.
ENV.I18N = I18N
