#include <gtest/gtest.h>

#include "game/core/eobject_id_table.hpp"
#include "saves/save_files.hpp"
#include "save_fixture.hpp"

using namespace quarn;

namespace
{

class SaveFiles : public quarn::testing::SaveTest
{
};

} // namespace

TEST_F(SaveFiles, ArraysHaveExactlyTheirSize)
{
    quarn_vector2<int> a;
    a(2, 1) = 77;
    save_v2(tmp() / "a.s1", a, 3, 800);
    const auto bytes = slurp(tmp() / "a.s1");
    ASSERT_EQ(bytes.size(), 9600u);
    std::int32_t v;
    std::memcpy(&v, bytes.data() + 20, 4);
    EXPECT_EQ(v, 77);

    quarn_vector2<int> back;
    load_v2(tmp() / "a.s1", back, 3, 800);
    EXPECT_EQ(back(2, 1), 77);

    // A file of another size is refused and names itself; the array keeps
    // what it held.
    quarn_vector1<int> one;
    one(0) = 5;
    spit(tmp() / "short.s1", std::string(12, '\1'));
    try
    {
        load_v1(tmp() / "short.s1", one, 5);
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string{e.what()}.find("short.s1"), std::string::npos);
    }
    EXPECT_EQ(one(0), 5);
    EXPECT_THROW(load_v1(tmp() / "missing.s1", one, 5), std::runtime_error);
}

TEST_F(SaveFiles, InventoryFileRoundTripsAndRegistersItems)
{
    ctrl_file_tmp_inv_write("shop5.s2");
    EXPECT_EQ(slurp(tmp() / "shop5.s2"), std::string(400, '\0'));
    EXPECT_EQ(save_fs_status("shop5.s2"), FileStatus::added);

    auto a = put(g_inv.tmp(), 54, 3, 2);
    auto b = put(g_inv.tmp(), 60, 1, 399);
    a->param1 = 11;
    const auto id_a = a->object_id;
    ctrl_file_tmp_inv_write("shop5.s2");
    const auto bytes = slurp(tmp() / "shop5.s2");
    g_inv.tmp().clear();

    ctrl_file_tmp_inv_read("shop5.s2");
    auto back = eobject::IdTable<Item>::instance().get(id_a);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->index, 2);
    EXPECT_EQ(back->number, 3);
    EXPECT_EQ(back->param1, 11);
    EXPECT_TRUE(g_inv.tmp().slot(399));

    // A file cut inside an item is refused before the inventory changes.
    spit(tmp() / "shop5.s2", bytes.substr(0, bytes.size() - 5));
    EXPECT_THROW(ctrl_file_tmp_inv_read("shop5.s2"), std::runtime_error);
    EXPECT_TRUE(g_inv.tmp().slot(2));
    EXPECT_TRUE(g_inv.tmp().slot(399));
}

TEST_F(SaveFiles, TextArraysHaveTheirLineCounts)
{
    spit(tmp() / "mdatan_7_101.s2", "North Gate\n");
    save_fs_add("mdatan_7_101.s2");
    mdatan(1) = "old";
    arrayfile(true, "mdatan", tmp() / "mdatan_7_101.s2");
    EXPECT_EQ(mdatan(0), "North Gate");
    EXPECT_EQ(mdatan(1), "");

    cdata[3].alias = "the Bold";
    arrayfile(false, "cdatan1", tmp() / "cdatan.s1");
    const auto text = slurp(tmp() / "cdatan.s1");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 570);
    EXPECT_EQ(save_fs_status("cdatan.s1"), FileStatus::added);

    cdata[3].alias.clear();
    spit(tmp() / "cdatan.s1", text + "1\n2\n3\n4\n5\n");
    arrayfile(true, "cdatan1", tmp() / "cdatan.s1");
    EXPECT_EQ(cdata[3].alias, "the Bold");

    // Not in the working-file table: empty names.
    qname(4) = "old";
    arrayfile(true, "qname", tmp() / "qname.s1");
    EXPECT_EQ(qname(4), "");
}
