#pragma once

// The cases of the placeholder language, shared by the compiler's own test
// and the test through Lua.

#include "i18n/format_parser.hpp"

#include <string>
#include <vector>

namespace format_cases
{

using namespace quarn::lua::fmt;


// A compact rendering of compiled pieces: literals quoted, `$n` arguments,
// `i:n` integers, true/false/nil, calls as ns.name(args).
inline std::string render(const Piece& piece);

inline std::string render_list(const std::vector<Piece>& pieces, const char* sep)
{
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        if (i != 0)
            out += sep;
        out += render(pieces[i]);
    }
    return out;
}

inline std::string render(const Piece& piece)
{
    struct Visitor
    {
        std::string operator()(const std::string& s) const
        {
            return "\"" + s + "\"";
        }
        std::string operator()(const ArgPiece& a) const
        {
            return "$" + std::to_string(a.index);
        }
        std::string operator()(std::int64_t i) const
        {
            return "i:" + std::to_string(i);
        }
        std::string operator()(bool b) const
        {
            return b ? "true" : "false";
        }
        std::string operator()(const NilPiece&) const
        {
            return "nil";
        }
        std::string operator()(const CallPiece& c) const
        {
            return c.ns + "." + c.name + "(" + render_list(c.args, ",") + ")";
        }
    };
    return std::visit(Visitor{}, piece.value);
}

struct Case
{
    std::string text;
    bool ok;
    std::string expected; // rendered pieces, or the error message
};

inline std::string nested_calls(int depth)
{
    std::string text = "{";
    for (int i = 0; i < depth; ++i)
        text += "f(";
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += ")";
    return text + "}";
}

// Every message of the language and the shapes of its results.
inline const std::vector<Case>& all()
{
    static const std::vector<Case> cases = {
        // Literals and escaped braces.
        {"", true, ""},
        {"plain text", true, "\"plain text\""},
        {"a{{b", true, "\"a{\" \"b\""},
        {"a}}b", true, "\"a}\" \"b\""},
        {"{{$1}}", true, "\"{\" \"$1}\""},
        {"{{}}", true, "\"{\" \"}\""},
        {"{$1}{$2}", true, "$1 $2"},
        {"x{$1}y{ns.g($2, f(3, true), nil)}z",
         true,
         "\"x\" $1 \"y\" ns.g($2,core.f(i:3,true),nil) \"z\""},
        // Argument indexes.
        {"{$1}", true, "$1"},
        {"{$007}", true, "$7"},
        {"{$0}", true, "$0"},
        {"{$255}", true, "$255"},
        {"{$256}", false, "integer out of range: 256"},
        {"{$0256}", false, "integer out of range: 0256"},
        {"{$99999999999999999999999}",
         false,
         "integer out of range: 99999999999999999999999"},
        {"{$", false, "expected argument index after '$', but got EOS"},
        {"{$x}", false, "expected argument index after '$', but got 'x'"},
        {"{$ 1}", false, "expected argument index after '$', but got ' '"},
        // Integers and constants.
        {"{007}", true, "i:7"},
        {"{9223372036854775807}", true, "i:9223372036854775807"},
        {"{9223372036854775808}",
         false,
         "integer out of range: 9223372036854775808"},
        {"{9999999999999999999}",
         false,
         "integer out of range: 9999999999999999999"},
        {"{1.5}", false, "missing '}'"},
        {"{true}{false}{nil}", true, "true false nil"},
        {"{True}", false, "expected '(', but got '}'"},
        // Blanks.
        {"{   $1}", true, "$1"},
        {"{$1 }", false, "missing '}'"},
        {"{   ", false, "expect an expression, but got EOS"},
        // Brace errors.
        {"{", false, "missing '}'"},
        {"text{", false, "missing '}'"},
        {"{$1", false, "missing '}'"},
        {"{abc", false, "missing '}'"},
        {"{f(1)(2)}", false, "missing '}'"},
        {"{nil(1)}", false, "missing '}'"},
        {"}", false, "missing '{'"},
        {"a}b", false, "missing '{'"},
        // Expressions that cannot start.
        {"{}", false, "invalid character: }"},
        {"{-1}", false, "invalid character: -"},
        {"{\xC3\xA9}", false, "invalid character: \xC3\xA9"},
        {"{\"quoted\"}",
         false,
         "string in string interpolation has not been implemented yet!"},
        {"{'quoted'}",
         false,
         "string in string interpolation has not been implemented yet!"},
        // Calls.
        {"{f()}", true, "core.f()"},
        {"{f(1,)}", true, "core.f(i:1)"},
        {"{f(nil)}", true, "core.f(nil)"},
        {"{_x1( 2,  $3)}", true, "core._x1(i:2,$3)"},
        {"{ns.name($1)}", true, "ns.name($1)"},
        {"{name}", false, "expected '(', but got '}'"},
        {"{f (1)}", false, "expected '(', but got ' '"},
        {"{ns.f }", false, "expected '(', but got ' '"},
        {"{ns.f", false, "expect '(', but got EOS"},
        {"{ns.", false, "expect an identifier after '.', but got EOS"},
        {"{ns.}", false, "expect an identifier after '.', but got '}'"},
        {"{ns.1f()}", false, "expect an identifier after '.', but got '1'"},
        {"{a.b.c()}", false, "expected '(', but got '.'"},
        {"{f(", false, "expected ')', but got EOS"},
        {"{f(1,", false, "expected ')', but got EOS"},
        {"{f( ", false, "expect an expression, but got EOS"},
        {"{f(1", false, "expect ',' or ')', but got EOS"},
        {"{f(abc", false, "expect ',' or ')', but got EOS"},
        {"{f(1 )}", false, "expected ',' or ')', but got ' '"},
        {"{f(1;2)}", false, "expected ',' or ')', but got ';'"},
        {"{f(abc)}", false, "expected '(', but got ')'"},
        {"{f(\"s\")}",
         false,
         "string in string interpolation has not been implemented yet!"},
        // Deep nesting is bounded.
        {nested_calls(FormatParser::max_call_depth),
         true,
         [] {
             std::string s = "i:1";
             for (int i = 0; i < FormatParser::max_call_depth; ++i)
                 s = "core.f(" + s + ")";
             return s;
         }()},
        {nested_calls(FormatParser::max_call_depth + 1),
         false,
         "function calls nested too deeply"},
    };
    return cases;
}

} // namespace format_cases
