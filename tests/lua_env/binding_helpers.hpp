#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lua_env/binding/binding.hpp"

namespace quarn::lua::testing
{

/// A state with the standard libraries.
struct LuaTest : ::testing::Test
{
    State state;

    LuaTest()
    {
        state.open_libraries();
    }

    /// Runs code in the global environment; fails the test on a Lua error.
    template <class T = Object>
    T eval(const std::string& code)
    {
        auto result = state.safe_script(code, state.globals(), script_pass_on_error);
        EXPECT_TRUE(result.valid()) << result.error();
        return result.template get<T>(0);
    }

    /// Runs code that must fail; gives the error text.
    std::string error_of(const std::string& code)
    {
        auto result = state.safe_script(code, state.globals(), script_pass_on_error);
        EXPECT_FALSE(result.valid()) << "expected an error from: " << code;
        return result.error();
    }

    /// The error message a script sees for `code`, caught with pcall.
    std::string pcall_message(const std::string& code)
    {
        return eval<std::string>(
            "local ok, e = pcall(function() " + code +
            " end) if ok then return '<no error>' end return tostring(e)");
    }
};

} // namespace quarn::lua::testing
