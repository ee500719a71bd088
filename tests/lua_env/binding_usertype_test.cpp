/*
 * Checks how C++ classes appear to scripts: members, properties, methods, constructors,
 * metamethods and fallbacks for unbound keys. The fixture registers Vec and Record and hands its
 * own record to Lua by pointer, so a test can change it from a script and look at the C++ object,
 * or the other way round. Refused accesses are compared by their exact message. Ownership is
 * followed through Record::alive, which includes the fixture's record, so tests compare it with a
 * value taken beforehand.
 */
#include <stdexcept>
#include <string>

#include "binding_helpers.hpp"

using namespace quarn::lua;
using quarn::lua::testing::LuaTest;

namespace
{
struct Vec
{
    int x = 0;
    int y = 0;
    // Has to be spelled out, as the two-argument constructor suppresses the implicit one and
    // scripts call Vec.new() without arguments.
    Vec() = default;
    Vec(int x_, int y_)
        : x(x_)
        , y(y_)
    {
    }
    // Serves both equality_by_operator in the binding and the comparisons made by the tests
    // themselves.
    bool operator==(const Vec&) const = default;
    std::string to_string() const
    {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
};

struct Record
{
    static inline int alive = 0;
    int id = 1;
    int level = 5;
    bool flag = false;
    std::string name = "rec";
    Vec pos{1, 2};
    int secret = 0;
    // Receives what scripts write to sink, which they cannot read back, so the tests look here.
    int written = 0;

    Record()
    {
        ++alive;
    }
    // Written by hand so that copies are counted as well. A field added to Record has to be listed
    // here to be carried over; secret and written start at 0 in a copy.
    Record(const Record& o)
        : id(o.id)
        , level(o.level)
        , flag(o.flag)
        , name(o.name)
        , pos(o.pos)
    {
        ++alive;
    }
    ~Record()
    {
        --alive;
    }
    int add(int n)
    {
        level += n;
        return level;
    }
};

// The case table keeps pointers from c_str(), so this string has to stay unchanged and outlive it.
const std::string no_match =
    "sol: no matching function call takes this number of arguments and the specified types";
} // namespace

struct BindingUsertype : LuaTest
{
    // Destroyed before the state, which belongs to the base class, so Lua must never own it.
    Record record;

    BindingUsertype()
    {
        state.new_usertype<Vec>("Vec")
            .constructors<Vec(), Vec(int, int)>()
            .member("x", &Vec::x)
            .member("y", &Vec::y)
            .to_string(&Vec::to_string)
            .equality_by_operator();

        // No constructors are listed, which makes Record.new() an error. The functions given to a
        // property decide its access: a getter alone is readonly, a getter with a setter allows
        // both, and writeonly_property takes a setter alone.
        state.new_usertype<Record>("Record")
            .readonly_member("id", &Record::id)
            .member("level", &Record::level)
            .member("flag", &Record::flag)
            .member("name", &Record::name)
            .member("pos", &Record::pos)
            .property("double_level", [](const Record& r) { return r.level * 2; })
            .property(
                "secret",
                [](const Record& r) { return r.secret; },
                [](Record& r, int v) { r.secret = v; })
            .writeonly_property("sink", [](Record& r, int v) { r.written = v; })
            .property("name_len", [](const Record& r) { return static_cast<int>(r.name.size()); })
            .method("add", &Record::add)
            .method(
                "pick",
                overload(
                    [](Record&, int) { return "int"; },
                    [](Record&, const std::string&) { return "string"; },
                    [](Record&, const Vec&) { return "vec"; }))
            .method("fail", [](Record&) -> int { throw std::runtime_error("method failed"); });

        state.globals().set("rec", &record); // by reference: Lua owns nothing
    }
};

TEST_F(BindingUsertype, MemberKindsReadAndWriteTheRecord)
{
    // Assigned values are converted as function arguments are: 7.5 rounds to 8, the number 42
    // becomes text and the string '9' a number.
    eval("rec.level = 7.5; rec.flag = 0; rec.name = 42; rec.secret = '9'");
    EXPECT_EQ(record.level, 8);
    EXPECT_TRUE(record.flag); // 0 is true in Lua
    EXPECT_EQ(record.name, "42");
    EXPECT_EQ(record.secret, 9);
    // Computed from the level just written: 8 * 2.
    EXPECT_EQ(eval<int>("return rec.double_level"), 16);
    EXPECT_EQ(eval<int>("return rec.id"), 1);
    eval("rec.sink = 3");
    EXPECT_EQ(record.written, 3);
    eval("rec.flag = nil");
    EXPECT_FALSE(record.flag);
}

TEST_F(BindingUsertype, ForbiddenAccessesRaiseTheirTextsAndChangeNothing)
{
    struct Case
    {
        const char* code;
        const char* message;
    };
    // Assigning a table to pos is refused because values of a bound class are checked, while plain
    // members convert what they get. Vec has two constructors, so their arguments are checked by
    // type as well, and '1' is no int there. The last case shows that the object itself is checked
    // when a method is called through the class table.
    const Case cases[] = {
        {"rec.id = 3", "sol: cannot write to a sol::readonly variable"},
        {"rec.double_level = 3", "sol: cannot write to a readonly property"},
        {"local v = rec.sink", "sol: cannot read from a writeonly property"},
        {"rec.unknown = 1", "sol: cannot set (new_index) into this object: no defined new_index operation on usertype"},
        {"rec.pos = {}", no_match.c_str()},
        {"Record.new()", "sol: cannot call this constructor (tagged as non-constructible)"},
        {"Vec.new(1)", no_match.c_str()},
        {"Vec.new(1, 2, 3)", no_match.c_str()},
        {"Vec.new('1', 2)", no_match.c_str()},
        {"rec:pick({})", no_match.c_str()},
        {"rec:fail()", "method failed"},
        {"Record.add({}, 1)", no_match.c_str()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pcall_message(c.code), c.message) << c.code;
    EXPECT_EQ(record.id, 1);
    EXPECT_EQ(record.pos, Vec(1, 2));
    // Reading an unknown key gives nil, although writing one raises an error.
    EXPECT_EQ(eval<Object>("return rec.unknown").get_type(), Type::nil);
}

TEST_F(BindingUsertype, ConstructorsMethodsAndMetamethods)
{
    EXPECT_EQ(eval<std::string>("return tostring(Vec.new())"), "(0, 0)");
    EXPECT_EQ(eval<std::string>("return tostring(Vec.new(-3, 4))"), "(-3, 4)");
    // The colon passes the class table as an extra first argument, which must not count as a
    // coordinate; 2.5 then rounds to 3.
    EXPECT_EQ(eval<std::string>("return tostring(Vec:new(2.5, 1))"), "(3, 1)"); // colon call
    EXPECT_TRUE(eval<bool>("return Vec.new(1, 2) == Vec.new(1, 2)"));
    EXPECT_FALSE(eval<bool>("return Vec.new(1, 2) == Vec.new(2, 1)"));
    // Both sides are userdata, so Lua may call __eq with a Record on one side; the answer has to
    // be false and not an error. Against a plain table Lua does not call __eq at all.
    EXPECT_FALSE(eval<bool>("return Vec.new(1, 2) == rec"));
    EXPECT_FALSE(eval<bool>("return Vec.new() == {}"));
    EXPECT_EQ(eval<int>("return rec:add(3)"), 8);
    EXPECT_EQ(eval<std::string>("return rec:pick(1) .. rec:pick('a') .. rec:pick(Vec.new())"), "intstringvec");
    EXPECT_EQ(record.level, 8);

    // Identity equality for a type without a comparison.
    state.globals().set("rec2", &record);
    // Both globals were set from the same address, so they are equal even though they were pushed
    // separately.
    EXPECT_TRUE(eval<bool>("return rec == rec2"));
    Record other;
    state.globals().set("other", &other);
    EXPECT_FALSE(eval<bool>("return rec == other"));
}

TEST_F(BindingUsertype, PropertiesAreAlsoFunctionsOfTheClassTable)
{
    // The argument count selects the role: the object alone reads, and one more value writes.
    EXPECT_EQ(eval<int>("return Record.secret(rec)"), 0);
    eval("Record.secret(rec, 4)");
    EXPECT_EQ(record.secret, 4);
    // Called as a function the setter checks its argument, while the assignment rec.secret = '9'
    // converts it.
    EXPECT_EQ(pcall_message("Record.secret(rec, 'x')"), no_match);
    EXPECT_EQ(pcall_message("Record.secret(rec, 1, 2)"), no_match);
    EXPECT_EQ(eval<int>("return Record.name_len(rec)"), 3);
}

TEST_F(BindingUsertype, AUsertypeMemberReadsAsALiveViewIntoTheRecord)
{
    eval("local p = rec.pos; p.x = 10");
    EXPECT_EQ(record.pos.x, 10);
    // The assignment copies the new Vec into the record's own storage.
    eval("rec.pos = Vec.new(3, 4)");
    EXPECT_EQ(record.pos, Vec(3, 4));

    // A view into a record owned by Lua keeps the record alive.
    state.new_usertype<Record>("Owned").constructors<Record()>().member("pos", &Record::pos);
    // Taken before the new object exists; the fixture's record is already in it.
    const int before = Record::alive;
    // The new record has no name of its own: the view of its pos is all that keeps it from being
    // collected.
    eval("view = Owned.new().pos");
    state.collect_garbage();
    EXPECT_EQ(Record::alive, before + 1);
    EXPECT_EQ(eval<int>("view.x = 8 return view.x"), 8);
    eval("view = nil");
    state.collect_garbage();
    EXPECT_EQ(Record::alive, before);
}

TEST_F(BindingUsertype, ValuesPushedByValueAreOwnedByLuaAndByReferenceAreNot)
{
    const int before = Record::alive;
    state.globals().set("copy", record); // by value
    EXPECT_EQ(Record::alive, before + 1);
    eval("copy.level = 99");
    // The script changed its own copy, so the original keeps its level of 5.
    EXPECT_EQ(record.level, 5);
    eval("copy = nil");
    state.collect_garbage();
    EXPECT_EQ(Record::alive, before);

    eval("rec.level = 6; rec = nil");
    state.collect_garbage();
    EXPECT_EQ(record.level, 6); // collecting a reference leaves the record be
    EXPECT_EQ(Record::alive, before);

    // A finaliser called by hand leaves a value that reads as no object.
    state.globals().set("copy", record);
    // pcall_message gives "<no error>" when the code succeeds, so any other text means that the
    // read was refused.
    EXPECT_NE(pcall_message("getmetatable(copy).__gc(copy); return copy.level"), "<no error>");
}

TEST_F(BindingUsertype, UnboundKeysCanFallBackToFunctions)
{
    struct Row
    {
        int cells[3] = {1, 2, 3};
    };
    Row row;
    state.new_usertype<Row>("Row")
        .index_fallback([](Row& r, Object key) -> std::optional<int> {
            const int i = key.as<int>();
            // The type test turns away keys that are not Lua integers, whatever as<int> makes of
            // them. The empty optional reaches the script as nil.
            if (key.get_type() != Type::integer || i < 1 || i > 3)
                return std::nullopt;
            // Scripts count from 1 and the array from 0, so row[2] reads cells[1].
            return r.cells[i - 1];
        })
        .new_index_fallback([](Row& r, int i, int v) {
            // Writes are stricter than reads: an index out of range throws, and the script sees
            // the text as its error.
            if (i < 1 || i > 3)
                throw std::out_of_range("index out of range");
            r.cells[i - 1] = v;
        })
        .meta("__len", [](const Row&) { return 3; });
    // Passed by pointer, so the script's write of 30 shows in the local row.
    state.globals().set("row", &row);
    EXPECT_EQ(eval<int>("return row[2]"), 2);
    EXPECT_EQ(eval<Object>("return row[4]").get_type(), Type::nil);
    eval("row[3] = 30");
    EXPECT_EQ(row.cells[2], 30);
    EXPECT_EQ(pcall_message("row[5] = 1"), "index out of range");
    EXPECT_EQ(eval<int>("return #row"), 3);
}
