#include "i18n/format_parser.hpp"

#include <gtest/gtest.h>

#include "i18n/format_cases.hpp"

using namespace quarn::lua::fmt;
using format_cases::render_list;


TEST(FormatParser, compiles_texts_and_reports_every_error)
{
    for (const auto& c : format_cases::all())
    {
        SCOPED_TRACE("text: " + c.text);
        const auto [pieces, error] = parse(c.text);
        if (c.ok)
        {
            ASSERT_FALSE(error.has_value()) << *error;
            ASSERT_TRUE(pieces.has_value());
            EXPECT_EQ(render_list(*pieces, " "), c.expected);
        }
        else
        {
            EXPECT_FALSE(pieces.has_value());
            ASSERT_TRUE(error.has_value())
                << "compiled to " << render_list(*pieces, " ");
            EXPECT_EQ(*error, c.expected);
        }
    }
}
