-- ush: the shell of the in-game console.
--
-- It runs in the console's environment, which holds `term` (print,
-- println, delete_line, set_input) and `builtin_commands`. The game feeds
-- it one frame at a time: `prompt` each frame, then `send_input` with the
-- text of the input line, or `enter`, `history_prev`, `history_next` or
-- `interrupt` for the keys of that frame. Nothing here may raise out of
-- those functions: the code a line runs is called under protection.
--
-- A line whose first word names a registered command runs that command
-- with the other words as text arguments ("double quotes" keep spaces
-- together). Any other line is Lua: an expression prints its values, a
-- statement runs, an unfinished statement waits for more lines.

local Shell = {}

local PROMPT = "> "
local CONTINUE_PROMPT = ">> "
local MAX_HISTORY = 200
local INSPECT_DEPTH = 2
local INSPECT_ENTRIES = 30

local commands = {}
local history = {}
local state = {
   line = "",          -- the input line as the shell last drew it
   shown = false,      -- whether the prompt of the current line is printed
   pending = nil,      -- the start of an unfinished Lua chunk
   history_pos = nil,  -- index into history while stepping through it
   saved_line = "",    -- the line that was typed before stepping
}


-- Text of any value for the terminal.

local function sorted_keys(t)
   local keys = {}
   for k in next, t do
      keys[#keys + 1] = k
   end
   table.sort(keys, function(a, b)
      local ta, tb = type(a), type(b)
      if ta ~= tb then
         return ta < tb
      end
      if ta == "number" or ta == "string" then
         return a < b
      end
      return tostring(a) < tostring(b)
   end)
   return keys
end

local function inspect(value, depth)
   local kind = type(value)
   if kind == "string" then
      return string.format("%q", value)
   end
   if kind ~= "table" then
      return tostring(value)
   end
   depth = depth or 0
   if depth >= INSPECT_DEPTH then
      return "{...}"
   end
   local ok, keys = pcall(sorted_keys, value)
   if not ok then
      return tostring(value)
   end
   local parts = {}
   for i, k in ipairs(keys) do
      if i > INSPECT_ENTRIES then
         parts[#parts + 1] = "..."
         break
      end
      local v = rawget(value, k)
      if math.type(k) == "integer" and k == i then
         parts[#parts + 1] = inspect(v, depth + 1)
      elseif type(k) == "string" and k:match("^[%a_][%w_]*$") then
         parts[#parts + 1] = k .. " = " .. inspect(v, depth + 1)
      else
         parts[#parts + 1] = "[" .. inspect(k, depth + 1) .. "] = " .. inspect(v, depth + 1)
      end
   end
   if #parts == 0 then
      return "{}"
   end
   return "{ " .. table.concat(parts, ", ") .. " }"
end

local function print_values(packed, first)
   local parts = {}
   for i = first, packed.n do
      parts[#parts + 1] = inspect(packed[i])
   end
   if #parts > 0 then
      term.println(table.concat(parts, "\t"))
   end
end

local function print_error(message)
   term.println("Error: " .. tostring(message))
end


-- The environment of the code typed: the core API modules by name, then
-- everything the console sees; new globals stay in it from line to line.

local core_api = {}

-- The shell's own words ("core.console." and the key) in the player's
-- language, looked up when they are printed: the console starts before the
-- texts are loaded. Nil while no text is there; the shell then says
-- nothing of its own (a command is listed by its name alone).
local function text(key)
   local I18N = core_api.I18N
   if type(I18N) == "table" and I18N.get_optional then
      local ok, found = pcall(I18N.get_optional, "core.console." .. key)
      if ok and type(found) == "string" and found ~= "" then
         return found
      end
   end
   return nil
end

local function say(key)
   local line = text(key)
   if line then
      term.println(line)
   end
end
local user_env = setmetatable({}, {
   __index = function(_, key)
      local value = core_api[key]
      if value ~= nil then
         return value
      end
      return _ENV[key]
   end,
})

user_env.print = function(...)
   local parts = {}
   for i = 1, select("#", ...) do
      parts[i] = tostring((select(i, ...)))
   end
   term.println(table.concat(parts, "\t"))
end

user_env.inspect = inspect


-- Splitting a command line into words.

local function split_words(line)
   local words = {}
   local i, n = 1, #line
   while i <= n do
      local c = line:sub(i, i)
      if c:match("%s") then
         i = i + 1
      elseif c == '"' then
         local word = {}
         i = i + 1
         while i <= n and line:sub(i, i) ~= '"' do
            local d = line:sub(i, i)
            if d == "\\" and i < n then
               i = i + 1
               d = line:sub(i, i)
            end
            word[#word + 1] = d
            i = i + 1
         end
         i = i + 1
         words[#words + 1] = table.concat(word)
      else
         local j = i
         while j <= n and not line:sub(j, j):match("%s") do
            j = j + 1
         end
         words[#words + 1] = line:sub(i, j - 1)
         i = j
      end
   end
   return words
end

-- The command a line names, with its arguments; nil for a Lua line.
local function find_command(line)
   local name = line:match("^%s*([%w_%-%.]+)%s") or line:match("^%s*([%w_%-%.]+)%s*$")
   if not name or not commands[name] then
      return nil
   end
   local words = split_words(line)
   table.remove(words, 1)
   return commands[name], words
end


-- Lua text: an expression first, a statement else.

local function compile(source)
   local chunk = load("return " .. source, "=console", "t", user_env)
   if chunk then
      return chunk
   end
   return load(source, "=console", "t", user_env)
end

local function is_unfinished(message)
   return type(message) == "string" and message:match("<eof>$") ~= nil
end

local function error_text(message)
   return tostring(message)
end

-- Runs a line; gives true and the results as a packed table, false and an
-- error text, or nil when the line is an unfinished chunk.
local function execute(line)
   local command, words = find_command(line)
   if command then
      local results = table.pack(xpcall(command.fn, error_text, table.unpack(words)))
      if not results[1] then
         return false, results[2]
      end
      return true, results
   end

   local chunk, message = compile(line)
   if not chunk then
      if is_unfinished(message) then
         return nil
      end
      return false, message
   end
   local results = table.pack(xpcall(chunk, error_text))
   if not results[1] then
      return false, results[2]
   end
   return true, results
end


-- The input line on the terminal.

local function current_prompt()
   return state.pending and CONTINUE_PROMPT or PROMPT
end

local function redraw()
   term.delete_line()
   term.print(current_prompt() .. state.line)
end

local function set_line(text)
   state.line = text
   term.set_input(text)
   redraw()
end

local function add_history(line)
   if line:match("^%s*$") or history[#history] == line then
      return
   end
   history[#history + 1] = line
   if #history > MAX_HISTORY then
      table.remove(history, 1)
   end
end

local function finish_line()
   term.print("\n")
   state.shown = false
   state.line = ""
   state.history_pos = nil
   state.saved_line = ""
   term.set_input("")
end


-- The shell's face to the game.

function Shell.inject_core_api(core)
   core_api = core or {}
end

function Shell.register(name, description, fn)
   if type(name) ~= "string" or name == "" then
      error("A console command needs a name.", 2)
   end
   commands[name] = { description = tostring(description or ""), fn = fn }
end

-- The shell's own commands and the game's built-in ones have the console's
-- words for descriptions ("core.console.command." and the name), looked up
-- as they are listed. A mod that registers a command of one of these names
-- gives its own description.
local function register_own(name, fn)
   Shell.register(name, "", fn)
   commands[name].own_words = true
end

function Shell.register_builtins()
   for name, fn in pairs(builtin_commands) do
      register_own(name, fn)
   end
   register_own("help", function()
      for _, name in ipairs(sorted_keys(commands)) do
         local command = commands[name]
         local description = command.description
         if command.own_words then
            description = text("command." .. name) or ""
         end
         if description == "" then
            term.println(name)
         else
            term.println(name .. " - " .. description)
         end
      end
      say("help_tail")
   end)
   register_own("history", function()
      for i, line in ipairs(history) do
         term.println(string.format("%3d  %s", i, line))
      end
   end)
end

-- The greeting waits for the first prompt: by then the texts of the
-- player's language are there.
function Shell.welcome()
   state.welcome = true
end

function Shell.prompt()
   if state.welcome then
      state.welcome = false
      say("banner")
   end
   if not state.shown then
      state.shown = true
      redraw()
   end
end

function Shell.send_input(text)
   text = tostring(text or "")
   if text ~= state.line then
      state.line = text
      redraw()
   end
end

function Shell.history_prev()
   if #history == 0 then
      return
   end
   if state.history_pos == nil then
      state.saved_line = state.line
      state.history_pos = #history
   elseif state.history_pos > 1 then
      state.history_pos = state.history_pos - 1
   end
   set_line(history[state.history_pos])
end

function Shell.history_next()
   if state.history_pos == nil then
      return
   end
   if state.history_pos < #history then
      state.history_pos = state.history_pos + 1
      set_line(history[state.history_pos])
   else
      state.history_pos = nil
      set_line(state.saved_line)
   end
end

function Shell.interrupt()
   term.print("^C")
   state.pending = nil
   finish_line()
end

function Shell.enter()
   local line = state.line
   -- Enter held over several frames arrives once per frame: an empty line
   -- outside an unfinished chunk is not a new line.
   if line:match("^%s*$") and not state.pending then
      return
   end
   finish_line()
   add_history(line)

   local source = line
   if state.pending then
      source = state.pending .. "\n" .. line
   end

   local ok, results = execute(source)
   if ok == nil then
      if not state.pending then
         say("continue_hint")
      end
      state.pending = source
      return
   end
   state.pending = nil
   if ok then
      print_values(results, 2)
   else
      print_error(results)
   end
end

-- Runs a line as if typed, without printing its values: the first value
-- it gives back. An error of the line, or a line that is no whole chunk, is
-- printed on the terminal as a typed line's is, and gives nothing back.
function Shell.run(line)
   local ok, results = execute(tostring(line or ""))
   if ok == nil then
      print_error("unfinished line: " .. tostring(line))
      return nil
   end
   if not ok then
      print_error(results)
      return nil
   end
   return results[2]
end

return Shell
