/*
 * Exercises reference-counted objects that live in per-type pools: how cells are handed out,
 * shared, freed and taken again, and how a table finds the objects by id. The checks compare cell
 * addresses and raw counts as well as values, since reuse and ownership show only there. Pools and
 * tables are reached through instance(), so what one test leaves behind stays for a later user of
 * the same type. The last test follows a reference through saving: its id is written, read back as
 * pending, then resolved against the table.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/eobject.hpp"
#include "app/eobject_id_table.hpp"

using namespace quarn;
using namespace quarn::eobject;

namespace
{

// Each test that depends on the pool's layout uses a type of its own, so
// that it starts from an empty pool.
template <int Tag>
struct Widget
{
    // Never reset between tests, so they compare it with a reading taken beforehand. Each Tag has
    // its own counter.
    static inline int clears = 0;

    int value = 0;
    Id object_id;

    // Runs once when the last owner lets go, which returns the cell to its starting state before
    // reuse.
    void clear()
    {
        value = 0;
        object_id = Id{};
        ++clears;
    }
};

// The returned handle is the sole owner, with a count of 1. The id stays nil until a test assigns
// one.
template <typename T>
Ref<T> make(int value)
{
    auto ref = Pool<T>::instance().create();
    ref->value = value;
    return ref;
}

} // namespace

TEST(ObjectId, GenerateGivesDistinctVersion4Uuids)
{
    const Id a = Id::generate();
    const Id b = Id::generate();
    EXPECT_FALSE(a.is_nil());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_EQ(a.variant(), boost::uuids::uuid::variant_rfc_4122);
    // 32 hex digits and 4 hyphens make 36 characters.
    EXPECT_EQ(a.to_string().size(), 36u);
    EXPECT_TRUE(Id{}.is_nil());
    EXPECT_EQ(std::hash<Id>{}(a), IdHash{}(a));
}

TEST(ObjectPool, BlocksHold256Cells)
{
    using W = Widget<1>;
    auto& pool = Pool<W>::instance();
    // Holding every handle keeps the cells occupied, so each create() must take a new one.
    std::vector<Ref<W>> refs;
    for (int i = 0; i < 256; ++i)
    {
        refs.push_back(pool.create());
    }
    EXPECT_EQ(pool.block_count(), 1u);
    for (int i = 0; i < 256; ++i)
    {
        EXPECT_EQ(refs[static_cast<std::size_t>(i)].cell(), refs[0].cell() + i);
    }
    refs.push_back(pool.create());
    EXPECT_EQ(pool.block_count(), 2u);

    // The first free cell is the first of the second block.
    refs.pop_back();
    auto again = pool.create();
    refs.push_back(pool.create());
    EXPECT_EQ(refs.back().cell(), again.cell() + 1);
}

TEST(ObjectPool, FreedCellsAreTakenAgainLowestFirstAcrossBlocks)
{
    using W = Widget<7>;
    auto& pool = Pool<W>::instance();
    // 300 objects fill the first block of 256 and 44 cells of the second, so index 280 lies in the
    // second block and 10 and 20 in the first.
    std::vector<Ref<W>> refs;
    for (int i = 0; i < 300; ++i)
        refs.push_back(pool.create());
    auto* const cell_10 = refs[10].cell();
    auto* const cell_20 = refs[20].cell();
    auto* const cell_280 = refs[280].cell();
    // Freed from highest to lowest, so handing cells out in the order they were freed would fail
    // the checks below.
    refs[280].dec_ref_count();
    refs[20].dec_ref_count();
    refs[10].dec_ref_count();
    EXPECT_EQ(pool.create().cell(), cell_10); // let go at once: free again
    refs[10] = pool.create();
    EXPECT_EQ(refs[10].cell(), cell_10);
    refs[20] = pool.create();
    EXPECT_EQ(refs[20].cell(), cell_20);
    refs[280] = pool.create();
    EXPECT_EQ(refs[280].cell(), cell_280);
    // With the three gaps filled, the 301st object goes right after index 299, still inside the
    // second block.
    refs.push_back(pool.create());
    EXPECT_EQ(refs.back().cell(), refs[299].cell() + 1);
    EXPECT_EQ(pool.block_count(), 2u);
}

TEST(ObjectPool, ReleasedCellIsReusedFirstFitInResetState)
{
    using W = Widget<2>;
    auto a = make<W>(10);
    auto b = make<W>(20);
    // The raw pointer stays readable after release because the pool keeps the cell's memory; only
    // the object in it is given up.
    auto* const cell_a = a.cell();
    EXPECT_EQ(internal::ref_count(cell_a), 1u);
    // No weak handle exists here, yet the count is 1: a live object holds one weak count itself.
    EXPECT_EQ(internal::weak_ref_count(cell_a), 1u);

    const int clears_before = W::clears;
    a.dec_ref_count();
    EXPECT_EQ(W::clears, clears_before + 1);
    EXPECT_EQ(internal::ref_count(cell_a), 0u);
    EXPECT_EQ(internal::weak_ref_count(cell_a), 0u);

    auto c = Pool<W>::instance().create();
    EXPECT_EQ(c.cell(), cell_a);
    EXPECT_EQ(c->value, 0);
    EXPECT_EQ(b->value, 20);
}

TEST(ObjectPool, CopiesShareTheObjectUntilTheLastGoes)
{
    using W = Widget<3>;
    const int clears_before = W::clears;
    {
        auto a = make<W>(5);
        {
            auto copy = a;
            OptionalRef<W> optional = a;
            // The three owners are a, copy and optional; an OptionalRef counts like a Ref.
            EXPECT_EQ(internal::ref_count(a.cell()), 3u);
            EXPECT_TRUE(copy == a);
            EXPECT_TRUE(optional == a);
        }
        EXPECT_EQ(internal::ref_count(a.cell()), 1u);
        EXPECT_EQ(a->value, 5);
        EXPECT_EQ(W::clears, clears_before);

        // Moving hands over the existing count, so it stays at 1 instead of rising to 2.
        auto moved = std::move(a);
        EXPECT_EQ(internal::ref_count(moved.cell()), 1u);
        a = moved;
        // Self-assignment must leave the count at 2, held by a and moved.
        a = a;
        EXPECT_EQ(internal::ref_count(moved.cell()), 2u);
    }
    EXPECT_EQ(W::clears, clears_before + 1);
}

TEST(ObjectRef, EmptyOptionalThrowsWithItsMessages)
{
    OptionalRef<Widget<4>> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    try
    {
        (void)empty.unwrap();
        FAIL();
    }
    catch (const bad_optional_error& e)
    {
        EXPECT_STREQ(
            e.what(), "OptionalRef::unwrap(): attempt to unwrap null reference.");
    }
    try
    {
        (void)empty->value;
        FAIL();
    }
    catch (const bad_optional_error& e)
    {
        EXPECT_STREQ(
            e.what(),
            "OptionalRef::operator->(): attempt to access member of null "
            "reference");
    }
    // Callers may catch the error as std::logic_error too.
    EXPECT_THROW((void)OptionalRef<Widget<4>>{}.unwrap(), std::logic_error);
}

TEST(IdTable, AddGetReplaceRemove)
{
    using W = Widget<5>;
    auto& table = IdTable<W>::instance();
    const Id id = Id::generate();
    EXPECT_FALSE(table.get(id));

    auto first = make<W>(1);
    // The id has to be set before add(), which is given only the object and files it under the id
    // it carries.
    first->object_id = id;
    table.add(first);
    // One count is the local handle's, the other the table's: registering an object keeps it
    // alive.
    EXPECT_EQ(internal::ref_count(first.cell()), 2u);
    EXPECT_TRUE(table.get(id) == first);

    auto second = make<W>(2);
    second->object_id = id;
    table.add(second);
    // Adding a second object under the same id drops the table's hold on the first, leaving only
    // the local handle.
    EXPECT_EQ(internal::ref_count(first.cell()), 1u);
    EXPECT_TRUE(table.get(id) == second);

    table.remove(id);
    EXPECT_FALSE(table.get(id));
    EXPECT_EQ(internal::ref_count(second.cell()), 1u);
}

TEST(IdTable, SavedReferencesResolveAfterLoading)
{
    using W = Widget<6>;
    auto& table = IdTable<W>::instance();
    auto registered = make<W>(7);
    registered->object_id = Id::generate();
    table.add(registered);

    // As written: the object's id, or nil for an empty reference.
    OptionalRef<W> saved_full = registered;
    OptionalRef<W> saved_empty;
    const Id full_id = saved_id(saved_full);
    const Id empty_id = saved_id(saved_empty);
    EXPECT_EQ(full_id, registered->object_id);
    EXPECT_TRUE(empty_id.is_nil());

    // As read back: recorded, untouched until resolved.
    OptionalRef<W> read_full = make<W>(99);
    OptionalRef<W> read_empty;
    OptionalRef<W> read_dangling;
    read_full.load_id(full_id);
    read_empty.load_id(empty_id);
    read_dangling.load_id(Id::generate());
    EXPECT_EQ(read_full->value, 99);
    // The nil id is queued as well, so all three references are pending.
    EXPECT_EQ(internal::_pending_ids<W>().size(), 3u);

    resolve_pending_ids<W>();
    EXPECT_TRUE(read_full == registered);
    EXPECT_FALSE(read_empty);
    // An id that nothing is registered under resolves to an empty reference, not an error.
    EXPECT_FALSE(read_dangling);
    EXPECT_TRUE(internal::_pending_ids<W>().empty());
    table.remove(full_id);

    // An object registered under the nil id (read from a damaged save) is
    // not what an empty reference names.
    auto nil_named = make<W>(8);
    table.add(nil_named);
    // Starts non-empty, so being empty afterwards must come from the resolving.
    OptionalRef<W> read_nil = make<W>(98);
    read_nil.load_id(Id{});
    resolve_pending_ids<W>();
    EXPECT_FALSE(read_nil);
    table.remove(Id{});
}
