-- The option object: the declarations of every mod's options, their
-- current values and the game's functions bound to them.
--
-- A mod declares its options in config-schema.lua, which returns a list of
-- sections built with the functions below:
--
--     return {
--        section "screen" {
--           boolean "music" { default = true },
--           integer "music_volume" { default = 96, min = 0, max = 128, step = 8 },
--           enum "fullscreen" { values = { "windowed", "fullscreen" }, default = "windowed" },
--           string "note" { default = "", hidden = true },
--        },
--     }
--
-- An option's key is the mod id, the section names and the option name
-- joined by ".", as in "core.screen.music". Children keep the order in
-- which they are declared; that is the order of the option menu.
--
-- Values reach the option file as JSON5 objects nested by mod and section.

local json5_parse = json5_parse
local json5_stringify = json5_stringify

local error = error
local ipairs = ipairs
local load = load
local math_type = math.type
local pairs = pairs
local setmetatable = setmetatable
local tonumber = tonumber
local tostring = tostring
local type = type

local Config = {}

-- Every mod root, section and option by key. A node is a table with
-- `kind` ("section", "boolean", "integer", "string" or "enum"), `name`,
-- `hidden`, and for a section `children` (names in order), for an option
-- `default`, for an integer `min`, `max` and `step`, for an enum `values`.
local nodes = {}
-- Mod ids in the order their schemas were loaded.
local mod_ids = {}
-- Option keys in declaration order.
local option_keys = {}
-- Current values by option key; an option without one has its default.
local values = {}
-- The game's functions bound to option keys.
local setters = {}
-- What the option text held for mods that declare no options here (a mod
-- that is not installed right now): written back unchanged.
local kept_mods = {}

local OPTION_KINDS = { boolean = true, integer = true, string = true, enum = true }

local function is_option(node)
   return node ~= nil and OPTION_KINDS[node.kind] == true
end

local function option_node(key)
   local node = nodes[key]
   if not is_option(node) then
      error("Unknown option: " .. tostring(key), 0)
   end
   return node
end

local function contains(list, value)
   for _, v in ipairs(list) do
      if v == value then
         return true
      end
   end
   return false
end

local function copy_list(list)
   local result = {}
   for i, v in ipairs(list) do
      result[i] = v
   end
   return result
end

-- The value as the option stores it, or nil when it is not one the option
-- can hold. Numbers are kept as they are: the game converts them when it
-- reads them.
local function normalize(node, value)
   local kind = node.kind
   if kind == "boolean" then
      if type(value) == "boolean" then
         return value
      end
   elseif kind == "integer" then
      if type(value) == "number" then
         return value
      elseif type(value) == "string" then
         return tonumber(value)
      end
   elseif kind == "string" then
      if type(value) == "string" then
         return value
      elseif type(value) == "number" then
         return tostring(value)
      end
   elseif kind == "enum" then
      if type(value) == "string" and contains(node.values, value) then
         return value
      end
   end
   return nil
end

local function current(key, node)
   local value = values[key]
   if value == nil then
      return node.default
   end
   return value
end



-- Declarations.

local function declarer(kind)
   return function(name)
      if type(name) ~= "string" then
         error(kind .. " needs a name", 2)
      end
      return function(spec)
         if type(spec) ~= "table" then
            error(kind .. " '" .. name .. "' needs a table", 2)
         end
         return { kind = kind, name = name, spec = spec }
      end
   end
end

local schema_env = {
   section = declarer("section"),
   boolean = declarer("boolean"),
   integer = declarer("integer"),
   string = declarer("string"),
   enum = declarer("enum"),
}

local function check_option(where, kind, spec)
   local default = spec.default
   if kind == "boolean" then
      if type(default) ~= "boolean" then
         error(where .. ": the default must be a boolean", 0)
      end
   elseif kind == "integer" then
      for _, field in ipairs({ "default", "min", "max", "step" }) do
         if math_type(spec[field]) ~= "integer" then
            error(where .. ": " .. field .. " must be an integer", 0)
         end
      end
      if spec.min > spec.max then
         error(where .. ": min is above max", 0)
      end
      if spec.step <= 0 then
         error(where .. ": step must be positive", 0)
      end
      if default < spec.min or default > spec.max then
         error(where .. ": the default lies outside min and max", 0)
      end
   elseif kind == "string" then
      if type(default) ~= "string" then
         error(where .. ": the default must be a string", 0)
      end
   elseif kind == "enum" then
      if type(spec.values) ~= "table" then
         error(where .. ": values must be a list of strings", 0)
      end
      for _, v in ipairs(spec.values) do
         if type(v) ~= "string" then
            error(where .. ": values must be a list of strings", 0)
         end
      end
      if type(default) ~= "string" then
         error(where .. ": the default must be a string", 0)
      end
      -- The values of some enums are supplied by the program at start-up;
      -- such an enum declares an empty list.
      if #spec.values > 0 and not contains(spec.values, default) then
         error(where .. ": the default is not one of the values", 0)
      end
   end
end

-- Checks a declaration and everything under it before anything is added,
-- so that a faulty schema adds nothing.
local function check_declaration(decl, parent_key, seen)
   if type(decl) ~= "table" or type(decl.spec) ~= "table" or type(decl.name) ~= "string" then
      error("In the options of '" .. parent_key .. "': an entry is not a declaration", 0)
   end
   local key = parent_key .. "." .. decl.name
   if not decl.name:match("^[%a_][%w_]*$") then
      error("Invalid option name: " .. key, 0)
   end
   if seen[decl.name] then
      error("Declared twice: " .. key, 0)
   end
   seen[decl.name] = true
   if decl.kind == "section" then
      local children = {}
      for _, child in ipairs(decl.spec) do
         check_declaration(child, key, children)
      end
   else
      check_option(key, decl.kind, decl.spec)
   end
end

local function add_declaration(decl, parent)
   local key = parent.key .. "." .. decl.name
   local spec = decl.spec
   local node = { kind = decl.kind, name = decl.name, key = key, hidden = spec.hidden == true }
   nodes[key] = node
   parent.children[#parent.children + 1] = decl.name
   if decl.kind == "section" then
      node.children = {}
      for _, child in ipairs(spec) do
         add_declaration(child, node)
      end
   else
      node.default = spec.default
      if decl.kind == "integer" then
         node.min, node.max, node.step = spec.min, spec.max, spec.step
      elseif decl.kind == "enum" then
         node.values = copy_list(spec.values)
      end
      option_keys[#option_keys + 1] = key
   end
end

function Config.load_schema(source, name, mod_id)
   if type(mod_id) ~= "string" or not mod_id:match("^[%a_][%w_]*$") then
      error("Invalid mod id for options: " .. tostring(mod_id), 0)
   end
   if nodes[mod_id] ~= nil then
      error("The options of mod '" .. mod_id .. "' are already declared", 0)
   end
   local env = setmetatable({}, { __index = schema_env })
   local chunk, load_error = load(source, "@" .. tostring(name), "t", env)
   if not chunk then
      error(load_error, 0)
   end
   local declarations = chunk()
   if declarations == nil then
      -- An empty schema declares nothing.
      declarations = {}
   end
   if type(declarations) ~= "table" then
      error(tostring(name) .. ": the schema must return a list of sections", 0)
   end
   local seen = {}
   for _, decl in ipairs(declarations) do
      check_declaration(decl, mod_id, seen)
   end

   local root = { kind = "section", name = mod_id, key = mod_id, hidden = false, children = {} }
   nodes[mod_id] = root
   mod_ids[#mod_ids + 1] = mod_id
   for _, decl in ipairs(declarations) do
      add_declaration(decl, root)
   end
   kept_mods[mod_id] = nil
end

function Config.inject_enum(key, list, default)
   local node = option_node(key)
   if node.kind ~= "enum" then
      error("Not an enum option: " .. key, 0)
   end
   local copy = {}
   for _, v in ipairs(list) do
      if type(v) ~= "string" then
         error("Enum values must be strings: " .. key, 0)
      end
      copy[#copy + 1] = v
   end
   node.values = copy
   node.default = default
   if values[key] ~= nil and not contains(copy, values[key]) then
      values[key] = nil
   end
end



-- Values.

function Config.get(key)
   local node = option_node(key)
   return current(key, node)
end

function Config.set(key, value)
   local node = option_node(key)
   local normalized = normalize(node, value)
   if normalized == nil then
      error("Invalid value for option " .. key .. ": " .. tostring(value), 0)
   end
   values[key] = normalized
   local setter = setters[key]
   if setter then
      setter(normalized)
   end
end

function Config.bind_setter(key, fn)
   option_node(key)
   setters[key] = fn
end

-- The value at the end of a path of keys when every step is a table.
local function lookup(tree, key)
   local value = tree
   for part in key:gmatch("[^.]+") do
      if type(value) ~= "table" then
         return nil
      end
      value = value[part]
   end
   return value
end

-- The stored value held to the option's kind and bounds, and a text saying
-- what was wrong when it had to be changed (nil when it could be kept).
-- An integer that is no whole number is rounded (halves away from zero)
-- and one outside the bounds clamped; NaN, the infinities and values of
-- another kind give way to the default.
local function hold(node, stored)
   local kind = node.kind
   if kind == "integer" then
      local n = stored
      if type(n) == "string" then
         n = tonumber(n)
      end
      if type(n) ~= "number" then
         return nil, "not a number (" .. type(stored) .. ")"
      end
      if n ~= n or n == math.huge or n == -math.huge then
         return nil, "not a finite number"
      end
      local problem = nil
      if math_type(n) ~= "integer" then
         local rounded = n >= 0 and math.floor(n + 0.5) or -math.floor(-n + 0.5)
         if rounded ~= n then
            problem = "not a whole number"
         end
         n = rounded
      end
      if n < node.min then
         return node.min, "below its minimum " .. tostring(node.min)
      elseif n > node.max then
         return node.max, "above its maximum " .. tostring(node.max)
      end
      n = math.tointeger(n) or n
      if problem == nil and type(stored) ~= "number" then
         problem = "a text, not a number"
      end
      return n, problem
   end
   local normalized = normalize(node, stored)
   if normalized == nil then
      if kind == "enum" then
         return nil, "not one of its values"
      end
      return nil, "not a " .. kind .. " (" .. type(stored) .. ")"
   end
   if kind == "string" and type(stored) ~= "string" then
      return normalized, "not a text"
   end
   return normalized, nil
end

-- A value as the option text would write it.
local function shown(value)
   if type(value) == "number" then
      if value ~= value then
         return "NaN"
      elseif value == math.huge then
         return "Infinity"
      elseif value == -math.huge then
         return "-Infinity"
      end
      return tostring(value)
   end
   local ok, text = pcall(json5_stringify, value)
   if ok and type(text) == "string" then
      return text
   end
   return tostring(value)
end

-- Keys of the option text under a declared mod that name no option or
-- section of its schema, and sections that hold no object.
local function unknown_keys(tree, node, prefix, out)
   for k, v in pairs(tree) do
      local key = prefix .. "." .. tostring(k)
      local child = type(k) == "string" and nodes[key] or nil
      if child == nil then
         out[#out + 1] = key
      elseif child.kind == "section" then
         if type(v) == "table" then
            unknown_keys(v, child, key, out)
         else
            out[#out + 1] = key
         end
      end
   end
end

function Config.load_options(source, name)
   local tree = {}
   if type(source) == "string" and source:match("%S") then
      local parsed, parse_error = json5_parse(source)
      if parse_error then
         error("Cannot read the options of " .. tostring(name) .. ": " .. parse_error, 0)
      end
      if type(parsed) ~= "table" or #parsed > 0 then
         error("Cannot read the options of " .. tostring(name) .. ": the top level is not an object", 0)
      end
      tree = parsed
   end

   values = {}
   kept_mods = {}
   -- What had to be changed, one text per option, for the game's log.
   local replaced = {}
   for mod_id, mod_values in pairs(tree) do
      if type(mod_id) == "string" and nodes[mod_id] == nil and type(mod_values) == "table" then
         kept_mods[mod_id] = mod_values
      elseif type(mod_id) == "string" and nodes[mod_id] ~= nil then
         local unknown = {}
         if type(mod_values) == "table" then
            unknown_keys(mod_values, nodes[mod_id], mod_id, unknown)
         else
            replaced[#replaced + 1] = mod_id .. ": not an object; every option of the mod takes its default"
         end
         table.sort(unknown)
         for _, key in ipairs(unknown) do
            replaced[#replaced + 1] = key .. ": not an option or section of the mod; dropped"
         end
      end
   end
   -- A value the option cannot hold is held to its kind and bounds, or
   -- gives way to the default.
   for _, key in ipairs(option_keys) do
      local stored = lookup(tree, key)
      if stored ~= nil then
         local node = nodes[key]
         local held, problem = hold(node, stored)
         values[key] = held
         if problem then
            local now = held
            if now == nil then
               now = node.default
            end
            replaced[#replaced + 1] = key .. ": " .. problem .. "; " ..
               shown(stored) .. " replaced by " .. shown(now)
         end
      end
   end
   for _, key in ipairs(option_keys) do
      local setter = setters[key]
      if setter then
         setter(current(key, nodes[key]))
      end
   end
   return replaced
end

function Config.serialize()
   local tree = {}
   for mod_id, mod_values in pairs(kept_mods) do
      tree[mod_id] = mod_values
   end
   local function fill(node, out)
      for _, child_name in ipairs(node.children) do
         local child = nodes[node.key .. "." .. child_name]
         if child.kind == "section" then
            local sub = {}
            fill(child, sub)
            out[child_name] = sub
         else
            out[child_name] = current(child.key, child)
         end
      end
   end
   for _, mod_id in ipairs(mod_ids) do
      local mod_values = {}
      fill(nodes[mod_id], mod_values)
      tree[mod_id] = mod_values
   end
   return json5_stringify(tree, {
      prettify = true,
      indentation_width = 2,
      insert_trailing_comma = true,
      unquote_key = true,
      sort_by_key = true,
      line_ending = "LF",
   })
end

function Config.clear()
   values = {}
   kept_mods = {}
end



-- The schema as the option menu reads it.

function Config.is_section(key)
   local node = nodes[key]
   return node ~= nil and node.kind == "section"
end

function Config.is_boolean_option(key)
   local node = nodes[key]
   return node ~= nil and node.kind == "boolean"
end

function Config.is_integer_option(key)
   local node = nodes[key]
   return node ~= nil and node.kind == "integer"
end

function Config.is_string_option(key)
   local node = nodes[key]
   return node ~= nil and node.kind == "string"
end

function Config.is_enum_option(key)
   local node = nodes[key]
   return node ~= nil and node.kind == "enum"
end

function Config.is_hidden(key)
   local node = nodes[key]
   return node ~= nil and node.hidden
end

local function integer_node(key)
   local node = option_node(key)
   if node.kind ~= "integer" then
      error("Not an integer option: " .. key, 0)
   end
   return node
end

function Config.get_min(key)
   return integer_node(key).min
end

function Config.get_max(key)
   return integer_node(key).max
end

function Config.get_step(key)
   return integer_node(key).step
end

function Config.get_enum(key)
   local node = option_node(key)
   if node.kind ~= "enum" then
      error("Not an enum option: " .. key, 0)
   end
   return copy_list(node.values)
end

function Config.get_children_keys(key)
   local node = nodes[key]
   if node == nil or node.kind ~= "section" then
      return {}
   end
   return copy_list(node.children)
end

return Config
