// The placeholder compiler as the localisation script calls it: the same
// table of cases, with the pieces rendered from the Lua table it returns.

#include <gtest/gtest.h>

#include "i18n/format_cases.hpp"
#include "i18n/store_fixture.hpp"

using namespace quarn;

namespace
{

// Renders the compiled table in the notation of the case table. Literal
// pieces are never empty, so an empty string is the nil piece.
constexpr const char* render_code = R"lua(
local function render(p)
   local t = type(p)
   if t == "string" then
      if p == "" then return "nil" end
      return '"' .. p .. '"'
   elseif math.type(p) == "integer" then
      return "i:" .. p
   elseif t == "boolean" then
      return tostring(p)
   elseif t == "table" and p[1] == "v" and #p == 2 and math.type(p[2]) == "integer" then
      return "$" .. p[2]
   elseif t == "table" and p[1] == "f" then
      local args = {}
      for i = 4, #p do args[#args + 1] = render(p[i]) end
      return p[2] .. "." .. p[3] .. "(" .. table.concat(args, ",") .. ")"
   end
   return "?" .. tostring(p)
end

function check_format(text)
   local pieces, err = parse_fmt(text)
   if pieces == nil then
      return false, err
   end
   if err ~= nil then
      return false, "pieces came with an error"
   end
   local out, count = {}, 0
   for _ in pairs(pieces) do count = count + 1 end
   for i, p in ipairs(pieces) do out[i] = render(p) end
   if count ~= #out then
      return false, "pieces are not a sequence"
   end
   return true, table.concat(out, " ")
end
)lua";

class FormatFromLuaTest : public quarn::testing::StoreTest
{
};

} // namespace


TEST_F(FormatFromLuaTest, parse_fmt_gives_the_pieces_or_nil_and_the_message)
{
    run(render_code);
    const lua::Function check{manager().env().raw_get<lua::Object>("check_format")};
    for (const auto& c : format_cases::all())
    {
        SCOPED_TRACE("text: " + c.text);
        const lua::Result result = check.call(c.text);
        EXPECT_EQ(result.get<bool>(0), c.ok) << result.get<std::string>(1);
        EXPECT_EQ(result.get<std::string>(1), c.expected);
    }
}

