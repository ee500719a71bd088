/*
 * Checks the free functions that game code calls for notes, strings, packed integers, files,
 * input, pictures and drawing, plus a frame timer. Most tests call a function and compare its
 * result or the string it fills. Several functions keep state between calls: the note calls act on
 * the string last selected, getstr leaves its step in strsize, and stick reads the one shared
 * Input. The drawing tests open a window, make a fresh numbered buffer, draw, and then read its
 * pixels back, in that order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <SDL.h>

#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "game/state/variables.hpp"
#include "media/sdl_error.hpp"
#include "media_support.hpp"

namespace snail = quarn::snail;
using quarn_test::read_buffer;
using snail::Color;

TEST(Notes, LinesAddAndDelete)
{
    // notesel keeps hold of the caller's string and later calls edit it in place, so the string
    // must outlive its selection.
    std::string note = "a\nb";
    EXPECT_EQ(quarn::notesel(note), 2);
    // Index -1 appends. The unfinished last line "b" gets its newline first, so the new text does
    // not run into it.
    quarn::noteadd("c", -1, false);
    EXPECT_EQ(note, "a\nb\nc\n");
    quarn::notedel(0);
    EXPECT_EQ(note, "b\nc\n");
    std::string line = "junk";
    // An index past the last line empties the output, so the old "junk" cannot pass for a result.
    quarn::noteget(line, 5);
    EXPECT_EQ(line, "");
    quarn::noteget(line, 1);
    EXPECT_EQ(line, "c");
    quarn::notedel(9);
    EXPECT_EQ(note, "b\nc\n");

    std::string gap = "a\n\nb";
    EXPECT_EQ(quarn::notesel(gap), 3);
    quarn::noteget(line, 1);
    EXPECT_EQ(line, "");

    std::string one = "a";
    quarn::notesel(one);
    quarn::noteadd("x", 3, false);
    EXPECT_EQ(one, "a\n\n\nx\n\n");
    // With true as the last argument the line is replaced, not inserted, so the count stays at
    // five.
    quarn::noteadd("y", 1, true);
    EXPECT_EQ(one, "a\ny\n\nx\n\n");
    EXPECT_EQ(quarn::noteinfo(), 5);

    // A carriage return stays in its line.
    std::string crlf = "p\r\nq\r\n";
    // A final newline ends its line and does not open a third, empty one.
    EXPECT_EQ(quarn::notesel(crlf), 2);
    quarn::noteget(line, 0);
    EXPECT_EQ(line, "p\r");

    // With nothing selected the count is 0 and edits do nothing; the string selected before must
    // stay as it was.
    quarn::noteunsel();
    EXPECT_EQ(quarn::noteinfo(), 0);
    quarn::noteadd("z", -1, false);
    quarn::notedel(0);
    quarn::noteget(line, 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(crlf, "p\r\nq\r\n");
    EXPECT_EQ(quarn::notemanip::count(""), 0);
}

TEST(TextRoutines, WidthsAndSlices)
{
    // Width is counted in half-width columns, not bytes: three letters and two wide characters
    // give 3 + 2 * 2 = 7. Bytes that are not valid UTF-8 count one each.
    EXPECT_EQ(quarn::strlen_u("abc日本"), 7);
    EXPECT_EQ(quarn::strlen_u(""), 0);
    EXPECT_EQ(quarn::strlen_u("\xFF\x80"), 2);

    struct Mid
    {
        int position;
        int length;
        const char* expected;
    };
    // Position -1 takes the characters from the end, so length 2 gives "ef"; a length that is too
    // long is cut to what is there.
    for (const auto& c : {Mid{-1, 2, "ef"}, Mid{-1, 10, "abcdef"}, Mid{-1, -1, "abcdef"}, Mid{2, 10, "cdef"},
                          Mid{2, 2, "cd"}, Mid{6, 1, ""}, Mid{0, 0, ""}})
    {
        EXPECT_EQ(quarn::strmid("abcdef", c.position, c.length), c.expected) << c.position << " " << c.length;
    }

    // The carriage return is not counted, so the newline is found at 2 although its byte offset is
    // 3.
    EXPECT_EQ(quarn::instr("ab\r\ncd", 0, "\n"), 2);
    EXPECT_EQ(quarn::instr("abc", 4, "a"), -1);
    EXPECT_EQ(quarn::instr("abc", 4, ""), -1);
    // The result is relative to the start position: "c" is at index 2, and searching from 1 gives
    // 1.
    EXPECT_EQ(quarn::instr("abc", 1, "c"), 1);
    EXPECT_EQ(quarn::instr("abc", 1, "a"), -1);
    EXPECT_EQ(quarn::instr("abc", 0, ""), 0);

    std::string out;
    quarn::getstr(out, "key=value", 0, '=');
    EXPECT_EQ(out, "key");
    // strsize is the distance to the next field, delimiter included: "key" and "=" make 4, which
    // is the start passed to the next call. The last field counts one more as well, 5 + 1 = 6,
    // though no delimiter follows it.
    EXPECT_EQ(quarn::strsize, 4);
    quarn::getstr(out, "key=value", 4, '=');
    EXPECT_EQ(out, "value");
    EXPECT_EQ(quarn::strsize, 6);
    quarn::getstr(out, "one\ntwo,three", 0, ',');
    EXPECT_EQ(out, "one\ntwo");
    // A newline ends the field here because the delimiter does not occur; in the call before, the
    // comma was found and the newline stayed in the text.
    quarn::getstr(out, "one\ntwo", 0, ',');
    EXPECT_EQ(out, "one");
    quarn::getstr(out, "abc", 9, ',');
    EXPECT_EQ(out, "");
    EXPECT_EQ(quarn::strsize, 0);

    EXPECT_EQ(quarn::stoi("12abc"), 12);
    EXPECT_EQ(quarn::stoi("  -7"), -7);
    EXPECT_EQ(quarn::stoi("abc"), 0);
    // Too large for a 32-bit int, which gives 0 and neither a wrapped value nor an exception.
    EXPECT_EQ(quarn::stoi("12345678901"), 0);
    EXPECT_EQ(quarn::stoi(""), 0);

    using quarn::operator+;
    // Neither operand has a type from quarn, so its operator is found only through the using
    // declaration.
    EXPECT_EQ(std::string{"abc"} + 12, "abc12");
    EXPECT_EQ(std::string{"abc"} + -3, "abc-3");
}

TEST(ValueRoutines, BitsAndWords)
{
    EXPECT_EQ(quarn::HMMBITCHECK(0b100, 2), 1);
    // The bit number wraps at 32: 34 tests bit 2.
    EXPECT_EQ(quarn::HMMBITCHECK(0b100, 34), 1);
    EXPECT_EQ(quarn::HMMBITCHECK(0b100, 1), 0);
    EXPECT_EQ(quarn::HMMBITCHECK(-1, 31), 1);

    int value = 0x00050000;
    // Index 1 is the lower half and index 0 the upper one; writing one half keeps the other.
    quarn::wpoke(value, 1, 0x1234);
    EXPECT_EQ(value, 0x00051234);
    EXPECT_EQ(quarn::wpeek(value, 0), 5);
    EXPECT_EQ(quarn::wpeek(value, 1), 0x1234);
    quarn::wpoke(value, 0, 0x7);
    EXPECT_EQ(value, 0x00071234);
    // The upper half is read with its sign, so 0xFFFE is -2, while the lower half is read
    // unsigned.
    EXPECT_EQ(quarn::wpeek(static_cast<int>(0xFFFE0001u), 0), -2);
    EXPECT_EQ(quarn::wpeek(static_cast<int>(0xFFFEFFFFu), 1), 0xFFFF);
    // The lower form adds: a word past 16 bits reaches the upper half.
    value = 0x00010000;
    // The lower half is 0 here, so the sum is 0x00010000 + 0x00010001.
    quarn::wpoke(value, 1, 0x10001);
    EXPECT_EQ(value, 0x00020001);

    quarn::inputlog(0) = "12345";
    int length = -1;
    quarn::apledit(length, 0, 99);
    EXPECT_EQ(length, 5);
    quarn::apledit(length, 1, 0);
    EXPECT_EQ(length, 5);

    EXPECT_EQ(quarn::DIGETJOYNUM(), 0);
    EXPECT_EQ(quarn::ImmGetContext(1), 0);
    EXPECT_EQ(quarn::ImmGetOpenStatus(1), 0);
}

TEST(FileRoutines, SaveAndLoadBytes)
{
    quarn_test::TempDir dir;
    const auto file = dir / "data.bin";
    // The explicit length keeps the zero byte and the "c" after it; without it the string would
    // end at "ab".
    const std::string bytes{"ab\0c", 4};
    quarn::bsave(file, bytes);
    {
        // Read back with a plain stream, so that bsave is checked without relying on bload.
        std::ifstream in(file.string(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        EXPECT_EQ(content.str(), bytes);
    }

    std::string loaded;
    // The zero byte is dropped on loading, so four bytes in the file become three characters.
    quarn::bload(file, loaded, 10);
    EXPECT_EQ(loaded, "abc");
    std::string sized(2, 'x');
    // With size 0 the string's own length, 2, limits what is read.
    quarn::bload(file, sized, 0);
    EXPECT_EQ(sized, "ab");

    try
    {
        quarn::bsave(dir / "missing" / "x.bin", "x");
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string{error.what()}, "Error: fail to write " + (dir / "missing" / "x.bin").string());
    }
    try
    {
        quarn::bload(dir / "missing.bin", loaded, 4);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_EQ(std::string{error.what()}, "Error: fail to read " + (dir / "missing.bin").string());
    }
}

TEST(FileRoutines, WriteErrorsAreReported)
{
    if (!boost::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // A full device fails while the bytes are written, not when opening.
    EXPECT_THROW(quarn::bsave("/dev/full", std::string(1 << 16, 'x')), std::runtime_error);
}

TEST(Stick, HeldOrJustPressedByTheMask)
{
    auto& input = snail::Input::instance();
    // Events count only once _update has run, so each step queues its events, updates, and then
    // asks stick.
    quarn_test::key_down(input, SDLK_LEFT);
    quarn_test::key_down(input, SDLK_RETURN);
    input._handle_event(quarn_test::mouse_button_event(SDL_BUTTON_RIGHT, true, 21, 43));
    input._update();
    EXPECT_EQ(quarn::stick(15), 1 | 32 | 512);
    EXPECT_EQ(quarn::mousex, 21);
    EXPECT_EQ(quarn::mousey, 43);
    input._update();
    // On the second update the keys are held, no longer just pressed. Mask 15 contains left (1)
    // but not enter (32), so only left is still reported; the right button (512) is reported while
    // held whatever the mask.
    EXPECT_EQ(quarn::stick(15), 1 | 512);
    EXPECT_EQ(quarn::stick(0), 512);
    EXPECT_EQ(quarn::stick(quarn::StickKey::enter | quarn::StickKey::left), 1 | 32 | 512);
    EXPECT_TRUE(quarn::getkey(snail::Key::enter));

    // Input is shared by the whole program, so keys left down here would still be held in later
    // steps and tests.
    quarn_test::key_up(input, SDLK_LEFT);
    quarn_test::key_up(input, SDLK_RETURN);
    input._handle_event(quarn_test::mouse_button_event(SDL_BUTTON_RIGHT, false, 21, 43));
    quarn_test::key_down(input, SDLK_KP_ENTER);
    quarn_test::key_down(input, SDLK_TAB);
    input._update();
    EXPECT_EQ(quarn::stick(0), 32 | 1024);
    quarn_test::key_up(input, SDLK_KP_ENTER);
    quarn_test::key_up(input, SDLK_TAB);
    input._update();
    EXPECT_EQ(quarn::stick(0xFFFF), 0);
}

namespace
{
// A 2 x 1 picture: a pixel of the "pcc" key colour and a black one.
void write_key_picture(const boost::filesystem::path& path)
{
    snail::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888)};
    auto* pixels = static_cast<std::uint32_t*>(surface.ptr()->pixels);
    // As ARGB this is 43, 133, 133 at full alpha, the teal that the cases below expect.
    pixels[0] = 0xFF2B8585;
    pixels[1] = 0xFF000000;
    surface.save(path);
}
} // namespace

TEST(Picload, KeyColourFollowsTheFileName)
{
    quarn_test::open_test_window();
    quarn_test::TempDir dir;
    boost::filesystem::create_directories(dir / "bg" / "pcc");
    struct Case
    {
        boost::filesystem::path file;
        Color first;
        Color second;
    };
    const Color teal{43, 133, 133, 255};
    const Color black{0, 0, 0, 255};
    const Color none{0, 0, 0, 0};
    // A name with "pcc" makes teal transparent, one with "bg" keeps both colours, and the plain
    // name makes black transparent.
    const Case cases[] = {
        {dir / "pcc_body.bmp", none, black},
        {dir / "bg_title.bmp", teal, black},
        {dir / "plain.bmp", teal, none},
        // Folders do not count.
        {dir / "bg" / "pcc" / "plain.bmp", teal, none},
        {dir / "bg" / "pcc_face.bmp", none, black},
    };
    for (const auto& c : cases)
    {
        write_key_picture(c.file);
        quarn_test::fresh_buffer(15, 4, 4);
        quarn::picload(c.file, 0, 0, true);
        EXPECT_EQ(quarn::ginfo(12), 2);
        // A keyed pixel is transparent, whatever colour it keeps.
        auto shown = [](Color color) { return color.a == 0 ? Color{0, 0, 0, 0} : color; };
        const auto pixels = read_buffer(15);
        EXPECT_EQ(shown(pixels.at(0, 0)), c.first) << c.file;
        EXPECT_EQ(shown(pixels.at(1, 0)), c.second) << c.file;
    }
    EXPECT_THROW(quarn::picload(dir / "missing.bmp", 0, 0, false), snail::detail::SDLError);
}

TEST(DrawRoutines, OutlinesAndCentredCopies)
{
    quarn_test::open_test_window();
    quarn_test::fresh_buffer(15, 40, 40);
    // The far edges lie at 5 + 10 = 15 and are drawn too, so the outline spans 11 pixels each way;
    // the inside stays untouched.
    quarn::boxl(5, 5, 10, 10, {255, 0, 0, 255});
    auto pixels = read_buffer(15);
    EXPECT_EQ(pixels.at(5, 5), (Color{255, 0, 0, 255}));
    EXPECT_EQ(pixels.at(15, 15), (Color{255, 0, 0, 255}));
    EXPECT_EQ(pixels.at(10, 15), (Color{255, 0, 0, 255}));
    EXPECT_EQ(pixels.at(10, 10).a, 0);

    quarn_test::fresh_buffer(16, 8, 6);
    quarn::boxf(0, 0, 8, 6, {0, 255, 0, 255});
    quarn_test::fresh_buffer(15, 40, 40);
    // The given point is the centre: 20 - 8 / 2 = 16 and 20 - 6 / 2 = 17.
    quarn::gcopy_c(16, 0, 0, 8, 6, 20, 20);
    EXPECT_EQ(quarn_test::opaque_bounds(read_buffer(15)), (snail::Rect{16, 17, 8, 6}));
    quarn::boxf();
    // The stretched size is centred, not the source size: 20 - 16 / 2 = 12 and 20 - 12 / 2 = 14.
    quarn::gcopy_c(16, 0, 0, 8, 6, 20, 20, 16, 12);
    EXPECT_EQ(quarn_test::opaque_bounds(read_buffer(15)), (snail::Rect{12, 14, 16, 12}));
}

TEST(DrawRoutines, DialogWritesToStandardOutput)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(quarn::dialog("Invalid defLoadFolder. name", 1), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Invalid defLoadFolder. name\n");
}

TEST(FpsCounter, AveragesEveryHalfSecond)
{
    using namespace std::chrono;
    lib::FpsCounter counter;
    // Times are passed in, so the test needs no waiting and does not depend on the machine's
    // speed.
    const auto start = steady_clock::time_point{} + seconds{100};
    counter.reset(start);
    EXPECT_EQ(counter.frames, 1);
    EXPECT_FALSE(counter.updated);

    auto now = start;
    // 30 frames of 16 ms make 480 ms, just short of the half second; the next step reaches 510 ms.
    for (int frame = 0; frame < 30; ++frame)
    {
        now += milliseconds{16};
        counter.advance(now);
        EXPECT_FALSE(counter.updated) << frame;
    }
    now += milliseconds{30};
    counter.advance(now);
    EXPECT_TRUE(counter.updated);
    // 30 frames of 16 ms over 31 frames counted.
    EXPECT_NEAR(counter.average_ms, 30 * 16.0 / 31, 1e-9);
    EXPECT_EQ(counter.frames, 1);
    // The 30 ms step that crossed the limit is left out of the average and opens the next period.
    EXPECT_EQ(counter.total_us, 30'000);
    // updated holds for a single advance, so a caller must look at it after each one.
    counter.advance(now + milliseconds{16});
    EXPECT_FALSE(counter.updated);
}
