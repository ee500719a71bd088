// Pictures of everyday things that the tile package has no tile for:
// furniture, cookware, instruments, foods and small tools. One drawer per
// family, the `style=` option picks the thing, `color=` its main colour.
// Every picture fits a 48 px cell with a dark outline, like the tiles.
#include "generator.hpp"

#include <array>
#include <cmath>
#include <stdexcept>

namespace assetgen
{

namespace
{

// Paints icons by layering flat shapes from back to front at fixed coordinates of the cell. A
// drawer reads its options, picks a branch by style, paints, and hands the image to finish() for
// the outline; a later shape hides what lies under it, so the order of calls is part of the
// picture. Most drawers pass a style they don't know to unknown(), before a pixel is touched. No
// state is shared between drawers apart from the image they are given. add_thing_drawers() is the
// way in: it enters the drawers, which are hidden in the unnamed namespace, into the name table
// that drawers() in draw.cpp builds.
constexpr float kPi = 3.14159265f;

using Pts = std::vector<std::pair<float, float>>;

// The shadow tone of a colour, used for legs, undersides and the sides turned away from the light.
// Calls can be nested for a deeper tone: the chips of the cookie use dark(dark(c)).
Rgba dark(Rgba c) { return shade(c, 0.6f); }
// The lit tone of a colour, for upper faces and highlights. It goes through mix() with white
// instead of a factor for shade(), so even a black option colour gets a visible highlight. Nested
// calls give the brightest glints, as on the vase.
Rgba light(Rgba c) { return mix(c, rgb(255, 255, 255), 0.35f); }

// Has to be the last step of a drawer, because the outline follows the shapes already on the
// image; a shape painted later would lie over the outline and have none of its own. field() leaves
// it out, since it fills its cell from edge to edge.
void finish(Image& d) { add_outline(d, rgb(20, 16, 14)); }

// Builds the ellipse as a polygon of 24 corners. Between two corners the edge falls short of the
// true curve by less than one percent of the radius: for the widest use here, the rim of a 40 px
// plate with a radius of 21, that is about 0.18 px, so more corners would not show.
void fill_ellipse(Image& d, float cx, float cy, float rx, float ry, Rgba c)
{
    Pts pts;
    for (int i = 0; i < 24; ++i)
    {
        // Steps of 15 degrees, starting at the right. As y grows downwards, the corners run
        // clockwise on the picture: i = 6 gives a quarter turn and the lowest point (cx, cy + ry),
        // i = 12 the leftmost one.
        const float a = 2 * kPi * static_cast<float>(i) / 24;
        pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    fill_polygon(d, pts, c);
}

// Ends a drawer's chain of styles. The drawers that call it paint only inside the matched
// branches, so the image is still as it was passed in when this throws. The message names both
// parts, for example "drawing box: unknown style barrel". Being noreturn, it tells the compiler
// that the finish() after it isn't reached on this path.
[[noreturn]] void unknown(const std::string& family, const std::string& style)
{
    throw std::runtime_error("drawing " + family + ": unknown style " + style);
}

// ---- furniture ----

void seat(Image& d, int, const Options& o, Context&)
{
    // Without a style option the result is a plain chair. The other drawers choose a default in
    // the same way, so only a style that is given and not in the chain reaches unknown().
    const std::string s = opt_str(o, "style", "chair");
    const Rgba c = opt_color(o, "color", rgb(150, 100, 60));
    const Rgba cloth = opt_color(o, "cloth", rgb(170, 50, 50));
    if (s == "chair" || s == "throne" || s == "rocking")
    {
        // Chair, throne and rocking chair share one side view. The throne's back starts 4 px
        // higher but ends in the same place: the post runs from 4 to 34 or from 8 to 34, the panel
        // from 6 to 22 or from 10 to 22. Change a top and its height together, or the back no
        // longer meets the seat at 26.
        const bool throne = s == "throne";
        fill_rect(d, {14, throne ? 4 : 8, 4, throne ? 30 : 26}, dark(c)); // back post
        fill_rect(d, {14, throne ? 6 : 10, 16, throne ? 16 : 12}, throne ? cloth : c);
        fill_rect(d, {12, 26, 24, 5}, throne ? cloth : light(c));   // seat
        fill_rect(d, {14, 31, 3, 12}, dark(c));
        fill_rect(d, {31, 31, 3, 12}, dark(c));
        // Gilt knobs at x 16 and 29, on the two upper corners of the back panel, which spans x 14
        // to 30.
        if (throne)
            for (int x : {14, 27})
                fill_circle(d, x + 2.0f, 5, 3, rgb(230, 190, 60));
        if (s == "rocking")
            line(d, 8, 44, 40, 42, 2.5f, dark(c));
    }
    else if (s == "stool")
    {
        // The seat ends at y 29, where all three legs begin. The outer legs are mirrored about x
        // 24 and spread by 4 px towards the floor; the middle one stands straight.
        fill_rect(d, {12, 24, 24, 5}, light(c));
        line(d, 15, 29, 11, 43, 3, dark(c));
        line(d, 33, 29, 37, 43, 3, dark(c));
        line(d, 24, 29, 24, 42, 3, c);
    }
    else if (s == "bench" || s == "sofa")
    {
        const bool sofa = s == "sofa";
        // The sofa's back runs from 14 to 28 and so dips behind the seat that starts at 27. The
        // bench has a single rail from 18 to 24, which leaves a gap of 3 px above its seat.
        rounded_rect(d, {4, sofa ? 14 : 18, 40, sofa ? 14 : 6}, 3, sofa ? cloth : c);
        rounded_rect(d, {4, 27, 40, 7}, 2, sofa ? light(cloth) : light(c));
        if (sofa)
        {
            // The arms come after the back and the seat because they must cover the ends of both.
            rounded_rect(d, {2, 20, 7, 16}, 3, dark(cloth));
            rounded_rect(d, {39, 20, 7, 16}, 3, dark(cloth));
        }
        fill_rect(d, {7, 34, 3, 8}, dark(c));
        fill_rect(d, {38, 34, 3, 8}, dark(c));
    }
    else if (s == "cushion")
    {
        // The tassels below sit at x 8 and 40 and y 30, halfway down a cushion that runs from 22
        // to 38.
        rounded_rect(d, {6, 22, 36, 16}, 7, cloth);
        rounded_rect(d, {10, 24, 28, 8}, 4, light(cloth));
        for (int x : {8, 40})
            fill_circle(d, static_cast<float>(x), 30, 2, rgb(230, 190, 60));
    }
    else
        unknown("seat", s);
    finish(d);
}

void table(Image& d, int, const Options& o, Context&)
{
    // This drawer has no call to unknown(). Only "casino" and "heated" have a branch of their own;
    // the last branch takes everything else and adds details for "desk", "banquet" and "tea", so a
    // misspelt style silently gives a plain table.
    const std::string s = opt_str(o, "style", "table");
    const Rgba c = opt_color(o, "color", rgb(150, 100, 60));
    if (s == "casino")
    {
        // The dark shape is the wooden rim. The playing surface painted over it is 2 px narrower
        // on each side at the top edge and ends at 31 instead of 34, which leaves the rim visible
        // at the sides and the front.
        fill_polygon(d, {{4, 22}, {44, 22}, {40, 34}, {8, 34}}, dark(c));
        fill_polygon(d, {{6, 22}, {42, 22}, {38, 31}, {10, 31}}, c);
        fill_rect(d, {10, 34, 3, 9}, rgb(90, 60, 35));
        fill_rect(d, {35, 34, 3, 9}, rgb(90, 60, 35));
        rounded_rect(d, {16, 24, 5, 6}, 1, rgb(245, 245, 240));
        rounded_rect(d, {24, 24, 5, 6}, 1, rgb(245, 245, 240));
        fill_circle(d, 34, 27, 2, rgb(220, 40, 40));
    }
    else if (s == "heated")
    {
        fill_rect(d, {8, 20, 32, 4}, c);
        // The blanket hangs from the table top at y 24 and widens from 36 to 44 px towards the
        // floor. The stripes after it lean 2 px to the left as they fall; the loop gives five of
        // them, at x 8, 16, 24, 32 and 40.
        fill_polygon(d, {{6, 24}, {42, 24}, {46, 40}, {2, 40}}, opt_color(o, "cloth", rgb(190, 70, 60)));
        for (int x = 8; x < 42; x += 8)
            line(d, static_cast<float>(x), 26, static_cast<float>(x) - 2, 39, 1, rgb(240, 200, 120));
    }
    else
    {
        const bool desk = s == "desk", banquet = s == "banquet";
        // A banquet table is 44 px wide instead of 36. The legs move with it and keep equal
        // margins: 5 px from both edges of the cell for the wide table, 8 px for the others.
        fill_rect(d, {banquet ? 2 : 6, 20, banquet ? 44 : 36, 5}, light(c));
        fill_rect(d, {banquet ? 2 : 6, 25, banquet ? 44 : 36, 2}, dark(c));
        fill_rect(d, {banquet ? 5 : 8, 27, 3, 16}, dark(c));
        fill_rect(d, {banquet ? 40 : 37, 27, 3, 16}, dark(c));
        if (desk)
        {
            // The block of drawers hangs under the right half of the top and covers the inner edge
            // of the right leg. Paper and quill come after the table top; the paper's lower edge
            // is at 20, exactly where the top begins, so it seems to lie on it.
            fill_rect(d, {28, 27, 11, 12}, c);
            fill_rect(d, {31, 31, 5, 1}, rgb(230, 200, 80));
            fill_rect(d, {12, 15, 10, 5}, rgb(240, 235, 220)); // paper
            line(d, 26, 10, 23, 19, 1.2f, rgb(40, 40, 40));     // quill
        }
        if (banquet)
        {
            // The dishes are painted over the table top and reach a pixel or two below its upper
            // edge at 20, which makes them stand on the table and not float behind it.
            fill_circle(d, 14, 18, 4, rgb(230, 230, 230));
            fill_circle(d, 14, 17, 2.5f, rgb(200, 120, 60));
            fill_rect(d, {26, 12, 4, 8}, rgb(200, 170, 80));
            fill_circle(d, 36, 18, 3, rgb(160, 40, 60));
        }
        if (s == "tea")
        {
            fill_circle(d, 20, 16, 5, rgb(235, 235, 240));
            fill_rect(d, {24, 13, 5, 2}, rgb(235, 235, 240));
            rounded_rect(d, {30, 14, 7, 5}, 1, rgb(235, 235, 240));
        }
    }
    finish(d);
}

void cabinet(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "wardrobe");
    const Rgba c = opt_color(o, "color", rgb(140, 90, 50));
    const Rgba brass = rgb(230, 190, 70);
    if (s == "wardrobe")
    {
        fill_rect(d, {10, 4, 28, 40}, c);
        fill_rect(d, {8, 3, 32, 3}, dark(c));
        fill_rect(d, {23, 7, 2, 34}, dark(c));
        // Two handles, each 1 px away from the seam between the doors at x 23 to 25.
        fill_rect(d, {20, 22, 2, 4}, brass);
        fill_rect(d, {26, 22, 2, 4}, brass);
    }
    else if (s == "dresser" || s == "vanity" || s == "chest")
    {
        const bool vanity = s == "vanity";
        // The upper edge of the body. A vanity starts lower to leave room for its mirror: the
        // mirror's frame, with centre 13 and radius 9, ends at y 22, just where the body begins.
        const int top = vanity ? 22 : 14;
        if (vanity)
        {
            fill_circle(d, 24, 13, 9, dark(c));
            fill_circle(d, 24, 13, 7, rgb(170, 210, 230));
            line(d, 20, 10, 24, 16, 1.5f, rgb(240, 250, 255));
        }
        // The height is written as 40 - top so that the body ends at y 40, on its feet, whichever
        // top was chosen.
        fill_rect(d, {8, top, 32, 40 - top}, c);
        // Drawers are 6 px high with a gap of 2. With top 14 they start at 17, 25 and 33, three
        // drawers; with top 22 only at 25 and 33. The last one ends at 39, a pixel above the
        // bottom of the body. Another top should keep the same steps of 8 to end that neatly.
        for (int y = top + 3; y < 38; y += 8)
        {
            fill_rect(d, {10, y, 28, 6}, light(c));
            fill_rect(d, {22, y + 2, 4, 2}, s == "chest" ? rgb(240, 240, 245) : brass);
        }
        fill_rect(d, {9, 40, 3, 4}, dark(c));
        fill_rect(d, {36, 40, 3, 4}, dark(c));
    }
    else if (s == "case")
    {
        // A glass-fronted case with something inside.
        fill_rect(d, {8, 8, 32, 34}, c);
        // The pane is set 3 px into the body at the top and the sides. What is inside comes next
        // and the slanted reflection after that, so the reflection lies over the object and the
        // glass seems to be in front of it.
        fill_rect(d, {11, 11, 26, 24}, rgb(170, 210, 225));
        fill_circle(d, 24, 26, 6, opt_color(o, "inside", rgb(200, 190, 160)));
        line(d, 14, 13, 20, 22, 1.5f, rgb(245, 250, 255));
        fill_rect(d, {8, 38, 32, 4}, dark(c));
    }
    else
        unknown("cabinet", s);
    finish(d);
}

void frame(Image& d, int, const Options& o, Context&)
{
    // A framed picture: a landscape inside a gilt frame.
    const Rgba c = opt_color(o, "color", rgb(200, 160, 60));
    // Only the exact word "big" changes the picture; any other style gives the small square frame,
    // without an error.
    const bool big = opt_str(o, "style", "") == "big";
    Rect r = big ? Rect{4, 8, 40, 32} : Rect{10, 10, 28, 28};
    fill_rect(d, r, c);
    // The picture area, 3 px in from each side of the frame. For the big frame {4, 8, 40, 32} this
    // is {7, 11, 34, 26}. Sky, hills and sun are placed relative to it, so they fit both sizes.
    Rect in{r.x + 3, r.y + 3, r.w - 6, r.h - 6};
    vgradient(d, in, rgb(120, 170, 230), rgb(220, 230, 240));
    // The hills are given as fractions of the picture area, with the first and last corner on its
    // bottom edge. In the small frame, whose area is {13, 13, 22, 22}, the left peak lies at about
    // (20.7, 22.9).
    fill_polygon(d, {{static_cast<float>(in.x), static_cast<float>(in.y + in.h)}, {in.x + in.w * 0.35f, in.y + in.h * 0.45f},
                     {in.x + in.w * 0.6f, in.y + in.h * 0.75f}, {in.x + in.w * 0.8f, in.y + in.h * 0.5f},
                     {static_cast<float>(in.x + in.w), static_cast<float>(in.y + in.h)}},
                 rgb(70, 120, 70));
    // The sun stands at three quarters of the width and one quarter of the height, but its radius
    // is fixed and doesn't grow with the frame.
    fill_circle(d, in.x + in.w * 0.75f, in.y + in.h * 0.25f, 2.5f, rgb(250, 230, 120));
    finish(d);
}

void board(Image& d, int, const Options& o, Context&)
{
    // A notice board on two posts, with pinned papers.
    const Rgba c = opt_color(o, "color", rgb(140, 95, 55));
    // The posts go first, because the board hides their upper ends: they start at 20 while the
    // board reaches down to 30.
    fill_rect(d, {9, 20, 3, 24}, dark(c));
    fill_rect(d, {36, 20, 3, 24}, dark(c));
    fill_rect(d, {5, 6, 38, 24}, dark(c));
    fill_rect(d, {7, 8, 34, 20}, c);
    const Rgba paper = rgb(240, 232, 205);
    fill_rect(d, {10, 10, 9, 11}, paper);
    fill_rect(d, {22, 11, 8, 9}, paper);
    // The style "house" only tints this third sheet. Any other style, or none, leaves it the
    // colour of the other two.
    fill_rect(d, {32, 10, 7, 13}, opt_str(o, "style", "") == "house" ? rgb(230, 200, 120) : paper);
    for (int x : {14, 26, 35})
        fill_circle(d, static_cast<float>(x), 11, 1.2f, rgb(200, 40, 40));
    // Three lines of writing, at y 14, 16 and 18, on the left sheet only; the x range 11 to 18
    // stays within that sheet.
    for (int y = 14; y < 20; y += 2)
        fill_rect(d, {11, y, 7, 1}, rgb(120, 110, 100));
    finish(d);
}

// ---- containers ----

void box(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "chest");
    const Rgba c = opt_color(o, "color", rgb(150, 95, 50));
    const Rgba band = opt_color(o, "band", rgb(110, 110, 120));
    if (s == "chest")
    {
        // The lid is rounded on all corners, so it reaches down to 26 and the body, which starts
        // at 22, is painted over its lower part. That leaves round corners at the top only. The
        // metal bands come after both so that they run over lid and body without a break.
        rounded_rect(d, {6, 14, 36, 12}, 5, light(c));
        fill_rect(d, {6, 22, 36, 20}, c);
        fill_rect(d, {6, 22, 36, 2}, dark(c));
        for (int x : {11, 34})
            fill_rect(d, {x, 14, 3, 28}, band);
        fill_rect(d, {21, 24, 6, 7}, rgb(230, 190, 70));
        fill_rect(d, {23, 27, 2, 2}, rgb(40, 30, 20));
    }
    else if (s == "box" || s == "cool" || s == "money" || s == "music")
    {
        // A box seen at an angle: top, front and right side share their edges, for instance the
        // one from (32, 18) to (40, 12). The top is light and the side dark, as if lit from the
        // front left. Moving one corner means moving it in each face that uses it.
        fill_polygon(d, {{8, 18}, {32, 18}, {40, 12}, {16, 12}}, light(c));
        fill_rect(d, {8, 18, 24, 22}, c);
        fill_polygon(d, {{32, 18}, {40, 12}, {40, 34}, {32, 40}}, dark(c));
        // The slot for coins lies on the top face, which spans y 12 to 18. The cooling band and
        // the crank of the music box are details of the same kind, put on the finished box.
        if (s == "money")
            fill_rect(d, {18, 14, 12, 2}, rgb(30, 25, 20));
        if (s == "cool")
            fill_rect(d, {8, 22, 24, 3}, rgb(70, 140, 200));
        if (s == "music")
        {
            line(d, 36, 24, 44, 20, 1.5f, rgb(230, 190, 70));
            fill_circle(d, 16, 30, 2, rgb(230, 190, 70));
            fill_circle(d, 24, 28, 2, rgb(230, 190, 70));
        }
    }
    else if (s == "case")
    {
        rounded_rect(d, {6, 16, 36, 24}, 4, c);
        fill_rect(d, {6, 26, 36, 2}, dark(c));
        fill_rect(d, {18, 10, 12, 3}, dark(c));
        // The two ends of the handle run down to 17 and so overlap the case, which starts at 16;
        // without the overlap the handle would hang free.
        fill_rect(d, {17, 10, 3, 7}, dark(c));
        fill_rect(d, {28, 10, 3, 7}, dark(c));
        fill_rect(d, {12, 24, 4, 6}, band);
        fill_rect(d, {32, 24, 4, 6}, band);
    }
    else if (s == "gift")
    {
        fill_rect(d, {9, 18, 30, 24}, c);
        // The lid is 2 px wider than the box on each side and covers its upper edge. The ribbon
        // follows after both, so that it crosses the lid and the box in one strip, and the two
        // loops of the bow sit 5 px to the left and right of the middle.
        fill_rect(d, {7, 14, 34, 6}, light(c));
        fill_rect(d, {22, 14, 4, 28}, band);
        fill_circle(d, 19, 11, 4, band);
        fill_circle(d, 29, 11, 4, band);
    }
    else if (s == "purse" || s == "pouch" || s == "sack")
    {
        // The sack's radius of 16 brings its lower edge to y 47, the last row of the cell, so it
        // can't grow without moving its centre up.
        const float w = s == "sack" ? 16.0f : 12.0f;
        fill_circle(d, 24, 31, w, c);
        fill_polygon(d, {{18, 10}, {30, 10}, {27, 20}, {21, 20}}, c);
        fill_rect(d, {19, 18, 10, 3}, band);
        if (s == "purse")
            fill_circle(d, 24, 32, 3, rgb(230, 190, 70));
    }
    else if (s == "capsule")
    {
        fill_circle(d, 24, 24, 13, c);
        fill_rect(d, {11, 24, 27, 13}, Rgba{});
        fill_circle(d, 24, 25, 13, Rgba{});
        fill_circle(d, 24, 24, 13, c);
        fill_polygon(d, {{11, 24}, {37, 24}, {37, 26}, {11, 26}}, dark(c));
        fill_circle(d, 20, 19, 3, light(light(c)));
    }
    else
        unknown("box", s);
    finish(d);
}

// ---- cookware and tools of the kitchen and the forge ----

void vessel(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "pot");
    const Rgba c = opt_color(o, "color", rgb(90, 90, 100));
    if (s == "pot" || s == "cauldron")
    {
        // The cauldron is the same build as the pot with larger numbers. In both, the rim is
        // centred on x 24: 7 + 17 for the cauldron and 11 + 13 for the pot. Only the cauldron gets
        // feet and a bubble, only the pot gets side handles.
        const bool big = s == "cauldron";
        fill_circle(d, 24, 28, big ? 16.0f : 12.0f, c);
        fill_rect(d, {big ? 7 : 11, big ? 14 : 18, big ? 34 : 26, 4}, light(c));
        if (big)
        {
            fill_rect(d, {10, 40, 3, 5}, dark(c));
            fill_rect(d, {35, 40, 3, 5}, dark(c));
            fill_circle(d, 24, 16, 2, rgb(120, 200, 110));
        }
        else
        {
            fill_rect(d, {6, 22, 6, 3}, dark(c));
            fill_rect(d, {36, 22, 6, 3}, dark(c));
        }
    }
    else if (s == "pan" || s == "griddle")
    {
        fill_circle(d, 20, 28, s == "pan" ? 12.0f : 13.0f, c);
        // The dark inner disc leaves a rim of the main colour, 3 px wide for the pan and 2 px for
        // the griddle. The handle starts just inside that rim, about 11.7 px from the centre, so
        // there is no gap between them.
        fill_circle(d, 20, 28, s == "pan" ? 9.0f : 11.0f, dark(c));
        line(d, 31, 24, 45, 16, 4, rgb(110, 70, 40));
        // Ridges of the griddle at x 12, 17, 22 and 27, over the dark cooking surface.
        if (s == "griddle")
            for (int x = 12; x < 30; x += 5)
                line(d, static_cast<float>(x), 20, static_cast<float>(x), 36, 1, shade(c, 0.4f));
    }
    else if (s == "kettle")
    {
        fill_circle(d, 24, 30, 11, c);
        fill_rect(d, {13, 30, 22, 10}, c);
        fill_rect(d, {20, 16, 8, 3}, dark(c));
        ring(d, 24, 21, 8, 2, dark(c));
        fill_rect(d, {14, 18, 20, 4}, Rgba{});
        ring(d, 24, 22, 9, 2, dark(c));
        line(d, 34, 30, 43, 22, 3, c);
    }
    else if (s == "bowl" || s == "stew" || s == "punch")
    {
        fill_polygon(d, {{6, 24}, {42, 24}, {34, 38}, {14, 38}}, c);
        fill_rect(d, {18, 38, 12, 3}, dark(c));
        // The strip along the top is the content for stew and punch, in fixed colours. An ordinary
        // bowl has no content and gets a lighter rim in its own colour instead.
        fill_rect(d, {7, 22, 34, 4}, s == "stew" ? rgb(170, 90, 40) : s == "punch" ? rgb(200, 60, 90) : light(c));
        if (s == "stew")
        {
            fill_circle(d, 18, 22, 2.5f, rgb(220, 150, 60));
            fill_circle(d, 28, 22, 2, rgb(120, 170, 60));
            line(d, 20, 16, 22, 10, 1, rgb(220, 220, 220));
            line(d, 28, 16, 27, 9, 1, rgb(220, 220, 220));
        }
    }
    else if (s == "cup")
    {
        fill_polygon(d, {{15, 16}, {33, 16}, {31, 40}, {17, 40}}, c);
        fill_rect(d, {16, 16, 16, 3}, opt_color(o, "drink", rgb(200, 150, 60)));
        // The handle's centre is 36 and its radius 5, so its left side runs into the wall of the
        // cup, which is at about x 32 at this height.
        ring(d, 36, 27, 5, 2, c);
    }
    else if (s == "vase")
    {
        fill_circle(d, 24, 30, 10, c);
        fill_rect(d, {20, 12, 8, 12}, c);
        fill_rect(d, {18, 10, 12, 3}, light(c));
        line(d, 20, 25, 21, 34, 1.5f, light(light(c)));
    }
    else if (s == "steamer")
    {
        for (int i = 0; i < 3; ++i)
        {
            // Three baskets of 8 px at y 16, 24 and 32, so each begins where the last one ends and
            // the stack closes at 40. The first and third are light and the middle one has the
            // plain colour, which keeps the tiers apart.
            rounded_rect(d, {8, 16 + i * 8, 32, 8}, 2, i % 2 ? c : light(c));
            for (int x = 12; x < 38; x += 4)
                fill_rect(d, {x, 18 + i * 8, 1, 4}, dark(c));
        }
        line(d, 20, 14, 22, 6, 1, rgb(230, 230, 230));
        line(d, 28, 14, 27, 6, 1, rgb(230, 230, 230));
    }
    else if (s == "brewing")
    {
        // Barrel, flask and pipe all have fixed colours, so the option "color" has no effect on
        // this style.
        rounded_rect(d, {6, 18, 18, 24}, 4, rgb(150, 100, 55));
        for (int y : {22, 36})
            fill_rect(d, {6, y, 18, 2}, rgb(90, 90, 95));
        fill_circle(d, 35, 32, 8, rgb(190, 220, 235));
        fill_rect(d, {32, 14, 6, 12}, rgb(190, 220, 235));
        // The liquid, with radius 6 and centre 34, touches the bottom of the flask at 40, as the
        // bulb does with radius 8 and centre 32. It therefore rests at the bottom and leaves glass
        // visible above.
        fill_circle(d, 35, 34, 6, rgb(220, 170, 60));
        line(d, 24, 24, 32, 18, 1.5f, rgb(120, 120, 130));
    }
    else if (s == "dye" || s == "salt")
    {
        fill_rect(d, {14, 20, 20, 20}, c);
        fill_rect(d, {12, 16, 24, 5}, s == "salt" ? rgb(150, 110, 70) : light(c));
        if (s == "salt")
            fill_circle(d, 24, 17, 5, rgb(245, 245, 245));
        else
            fill_circle(d, 24, 30, 5, opt_color(o, "drink", rgb(90, 160, 220)));
    }
    else
        unknown("vessel", s);
    finish(d);
}

void stove(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "stove");
    const Rgba c = opt_color(o, "color", rgb(80, 80, 90));
    const Rgba fire = rgb(250, 150, 40);
    if (s == "oven" || s == "hearth")
    {
        const bool hearth = s == "hearth";
        fill_polygon(d, {{6, 42}, {6, hearth ? 14.0f : 24.0f}, {24, hearth ? 6.0f : 10.0f}, {42, hearth ? 14.0f : 24.0f}, {42, 42}}, c);
        // The mouth of the oven is an arch made of a disc and a rectangle. The rectangle is as
        // wide as the disc, from 15 to 33, and starts at its centre line, so the sides run
        // straight down. The fire has to follow, or the dark opening would hide it.
        fill_circle(d, 24, 34, 9, rgb(30, 20, 15));
        fill_rect(d, {15, 34, 18, 8}, rgb(30, 20, 15));
        fill_circle(d, 24, 38, 4, fire);
        fill_circle(d, 24, 39, 2, rgb(255, 230, 120));
        if (hearth)
            for (int y = 16; y < 40; y += 6)
                line(d, 7, static_cast<float>(y), 41, static_cast<float>(y), 1, dark(c));
    }
    else if (s == "stove" || s == "grill")
    {
        const bool grill = s == "grill";
        fill_rect(d, {8, 22, 32, 16}, c);
        fill_rect(d, {10, 38, 3, 6}, dark(c));
        fill_rect(d, {35, 38, 3, 6}, dark(c));
        // A grill has eight bars on top, from x 10 to 38, and its fire burns at bar height. A
        // stove has a top plate and a dark window instead, and the same two fire discs are set at
        // y 31, inside that window.
        if (grill)
            for (int x = 10; x < 40; x += 4)
                fill_rect(d, {x, 18, 2, 4}, rgb(60, 60, 60));
        else
        {
            fill_rect(d, {14, 16, 20, 6}, rgb(60, 60, 65));
            fill_rect(d, {12, 26, 24, 8}, rgb(40, 25, 15));
        }
        fill_circle(d, 24, grill ? 16.0f : 31.0f, 4, fire);
        fill_circle(d, 24, grill ? 16.0f : 31.0f, 2, rgb(255, 230, 120));
    }
    else
        unknown("stove", s);
    finish(d);
}

// ---- instruments ----

void instrument(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "lute");
    const Rgba wood = opt_color(o, "color", rgb(190, 120, 55));
    const Rgba str = rgb(240, 235, 210);
    if (s == "lute" || s == "fiddle")
    {
        const bool fiddle = s == "fiddle";
        // Body low left, neck to the upper right.
        line(d, 22, 26, 41, 7, fiddle ? 3.5f : 4.0f, dark(wood));
        // The neck is painted before the body, so the body covers its lower end and only the head,
        // here, stays clear of it at the upper right.
        fill_rect(d, {38, 4, 6, 5}, dark(wood));
        // Two overlapping discs of radius 7 and 9 give the fiddle its waist, while the lute has
        // one disc of 12. The sound hole and the strings follow for both; the strings must be
        // last, as they cross the body, the hole and the neck.
        if (fiddle)
        {
            fill_circle(d, 15, 27, 7, wood);
            fill_circle(d, 20, 35, 9, wood);
            line(d, 44, 40, 30, 16, 1.2f, rgb(230, 220, 200)); // the bow
        }
        else
            fill_circle(d, 18, 31, 12, wood);
        fill_circle(d, 18, 31, 3, rgb(60, 35, 20));
        line(d, 14, 37, 40, 8, 0.8f, str);
        line(d, 16, 38, 41, 9, 0.8f, str);
    }
    else if (s == "harp" || s == "lyre")
    {
        const bool lyre = s == "lyre";
        // Inside this branch the name hides the drawer frame() of this file. The lyre is gold
        // whatever the option "color" says; only the harp takes the wood colour.
        const Rgba frame = lyre ? rgb(230, 190, 70) : wood;
        if (lyre)
        {
            line(d, 14, 40, 10, 10, 3, frame);
            line(d, 34, 40, 38, 10, 3, frame);
            line(d, 10, 12, 38, 12, 3, frame);
            fill_rect(d, {13, 38, 22, 5}, frame);
            for (int x = 16; x <= 32; x += 4)
                line(d, static_cast<float>(x), 13, static_cast<float>(x), 38, 0.8f, str);
            fill_circle(d, 24, 8, 2.5f, rgb(180, 200, 255));
        }
        else
        {
            line(d, 12, 42, 12, 8, 3.5f, frame);                 // pillar
            line(d, 12, 8, 38, 18, 3.5f, frame);                 // neck
            line(d, 38, 18, 14, 42, 4, dark(frame));             // sounding board
            // Strings at one sixth to five sixths of the way along the neck. The upper end follows
            // the neck from (12, 8) to (38, 18), the lower end rises along the sounding board, so
            // the length is 34 - 34t: about 28 px for the first string and under 6 px for the
            // last.
            for (int i = 1; i < 6; ++i)
            {
                float t = i / 6.0f;
                line(d, 12 + 26 * t, 8 + 10 * t, 12 + 26 * t - 0.5f, 42 - 24 * t, 0.8f, str);
            }
        }
    }
    else if (s == "flute" || s == "whistle")
    {
        const bool whistle = s == "whistle";
        if (whistle)
        {
            rounded_rect(d, {10, 20, 24, 9}, 4, wood);
            fill_circle(d, 33, 27, 6, wood);
            fill_rect(d, {16, 22, 4, 2}, rgb(30, 25, 20));
        }
        else
        {
            line(d, 6, 38, 42, 10, 4, wood);
            // Five finger holes at 32 to 80 percent of the tube, using the tube's own end points.
            // The first is at about (17.5, 29) and the last at (34.8, 15.6). If the tube moves,
            // the 6, 36, 38 and 28 must change too.
            for (int i = 1; i < 6; ++i)
                fill_circle(d, 6 + 36 * (0.2f + i * 0.12f), 38 - 28 * (0.2f + i * 0.12f), 1.1f, rgb(40, 25, 15));
        }
    }
    else if (s == "horn")
    {
        const Rgba b = rgb(225, 180, 60);
        line(d, 8, 14, 26, 30, 3, b);
        ring(d, 24, 22, 9, 3, b);
        fill_polygon(d, {{28, 32}, {42, 26}, {44, 42}}, b);
        fill_circle(d, 8, 14, 2.5f, dark(b));
    }
    else if (s == "disc")
    {
        fill_circle(d, 24, 24, 16, rgb(30, 30, 35));
        ring(d, 24, 24, 11, 1, rgb(70, 70, 80));
        fill_circle(d, 24, 24, 6, opt_color(o, "label", rgb(200, 60, 60)));
        fill_circle(d, 24, 24, 1.5f, rgb(230, 230, 230));
    }
    else if (s == "drum")
    {
        // A festival drum: a painted shell with laced skins, two sticks
        // crossed above it.
        const Rgba shell = opt_color(o, "color", rgb(180, 50, 40)), skin = rgb(235, 220, 185);
        // Scans the pixels itself to get rim and inside in one pass. r is the squared distance
        // scaled to the ellipse, so 1 is the edge, and pixels above 0.6 are rim, which is roughly
        // the outer 23 percent of the radius. The columns 9 to 39 match the shell, which is 31 px
        // wide from x 9.
        auto ellipse = [&](float cy, Rgba rim, Rgba inner) {
            for (int y = static_cast<int>(cy) - 4; y <= static_cast<int>(cy) + 4; ++y)
                for (int x = 9; x <= 39; ++x)
                {
                    const float dx = (x - 24.0f) / 15.0f, dy = (y - cy) / 4.5f, r = dx * dx + dy * dy;
                    if (r <= 1.0f)
                        d.set(x, y, r > 0.6f ? rim : inner);
                }
        };
        // Bottom, shell and top skin must come in this order. The shell covers the upper half of
        // the lower ellipse and leaves its curved edge showing below 38; the skin at 20 then hides
        // the straight upper edge of the shell.
        ellipse(38, dark(shell), dark(shell));
        fill_rect(d, {9, 20, 31, 18}, shell);
        fill_rect(d, {9, 24, 31, 2}, rgb(230, 190, 70));
        fill_rect(d, {9, 34, 31, 2}, rgb(230, 190, 70));
        // Five crosses of lacing between the two gold bands, starting at x 11, 17, 23, 29 and 35.
        // Each is 3 px wide, so the last ends at 38, still on the shell.
        for (int x = 11; x < 37; x += 6)
        {
            line(d, static_cast<float>(x), 26, static_cast<float>(x) + 3, 34, 1.0f, skin);
            line(d, static_cast<float>(x) + 3, 26, static_cast<float>(x), 34, 1.0f, skin);
        }
        ellipse(20, dark(shell), skin);
        // The sticks are mirrored about x 24 and meet there at y 13. Their lower ends stop at 16,
        // the top row of the skin.
        line(d, 12, 4, 28, 16, 2.0f, rgb(120, 80, 45));
        line(d, 36, 4, 20, 16, 2.0f, rgb(120, 80, 45));
        fill_circle(d, 12, 4, 2.2f, skin);
        fill_circle(d, 36, 4, 2.2f, skin);
    }
    else
        unknown("instrument", s);
    finish(d);
}

// ---- foods ----

void food(Image& d, int k, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "bun");
    const Rgba c = opt_color(o, "color", rgb(220, 170, 90));
    if (s == "fish" || s == "dried_fish")
    {
        // Both kinds of fish have a fixed colour; the option "color" is read above but not used
        // here. The dried one differs by its tone and by the string it hangs from.
        const Rgba f = s == "fish" ? rgb(120, 160, 200) : rgb(170, 140, 90);
        fill_circle(d, 22, 24, 10, f);
        fill_rect(d, {12, 20, 20, 8}, f);
        fill_polygon(d, {{30, 24}, {44, 14}, {44, 34}}, dark(f));
        fill_circle(d, 15, 22, 1.8f, rgb(20, 20, 20));
        line(d, 20, 28, 30, 28, 1, light(f));
        if (s == "dried_fish")
            line(d, 24, 10, 24, 16, 1, rgb(200, 190, 160));
    }
    else if (s == "noodles")
    {
        fill_rect(d, {10, 14, 28, 22}, rgb(240, 220, 150));
        for (int x = 12; x < 37; x += 3)
            line(d, static_cast<float>(x), 15, static_cast<float>(x) + 1, 35, 1, rgb(210, 180, 100));
        fill_rect(d, {10, 22, 28, 5}, rgb(200, 60, 50));
    }
    else if (s == "tomato")
    {
        // Reads the option a second time for the sake of another default. By now c may already
        // hold the tan of the bun, and there is no way to tell that from a colour that was asked
        // for.
        const Rgba r = opt_color(o, "color", rgb(215, 45, 35));
        fill_circle(d, 24, 28, 12, r);
        fill_circle(d, 19, 24, 3.5f, light(r));
        // Five leaves, 72 degrees apart, from the stem at (24, 17). The reach is 6 px sideways but
        // 3 px up and down, so the star looks flat, as if seen from the side. The second leaf, for
        // example, ends at about (25.9, 19.9).
        for (int i = 0; i < 5; ++i)
        {
            const float a = 2 * kPi * static_cast<float>(i) / 5;
            line(d, 24, 17, 24 + 6 * std::cos(a), 17 + 3 * std::sin(a), 2, rgb(60, 130, 50));
        }
        line(d, 24, 17, 25, 11, 2, rgb(60, 110, 45));
    }
    else if (s == "egg")
    {
        // Two discs make the egg: a wide one below and a narrower one 6 px higher, whose overlap
        // gives the tapered top.
        fill_circle(d, 24, 28, 10, c);
        fill_circle(d, 24, 22, 8, c);
        fill_circle(d, 21, 22, 2.5f, light(c));
    }
    else if (s == "cookie")
    {
        fill_circle(d, 24, 26, 12, c);
        // The type Pts is spelled out because a loop can't work out the type of bare nested
        // braces. The same holds for the other lists of points in these drawers.
        for (auto [x, y] : Pts{{19, 22}, {28, 24}, {22, 31}, {29, 31}})
            fill_circle(d, x, y, 1.8f, dark(dark(c)));
    }
    else if (s == "fortune")
    {
        fill_polygon(d, {{8, 30}, {24, 14}, {40, 30}, {24, 36}}, c);
        line(d, 24, 16, 24, 35, 1.5f, dark(c));
        fill_rect(d, {26, 26, 14, 3}, rgb(250, 250, 245));
    }
    else if (s == "bun" || s == "bread")
    {
        // The dark disc is 1 px larger and 2 px lower than the crust painted over it. It shows as
        // a shadow of 3 px at the bottom and not at all at the top.
        fill_circle(d, 24, 28, 13, dark(c));
        fill_circle(d, 24, 26, 12, c);
        fill_circle(d, 20, 22, 4, light(c));
        if (s == "bun")
            fill_circle(d, 24, 19, 3, rgb(240, 80, 90));
    }
    else if (s == "pie")
    {
        fill_polygon(d, {{6, 30}, {42, 30}, {38, 38}, {10, 38}}, dark(c));
        fill_circle(d, 24, 30, 17, c);
        fill_rect(d, {6, 31, 36, 10}, Rgba{});
        fill_polygon(d, {{7, 30}, {41, 30}, {38, 38}, {10, 38}}, dark(c));
        for (int x = 12; x < 38; x += 6)
            line(d, static_cast<float>(x), 18, static_cast<float>(x) + 3, 29, 1.5f, light(c));
    }
    else if (s == "candy")
    {
        fill_circle(d, 24, 24, 8, c);
        fill_polygon(d, {{16, 24}, {6, 16}, {6, 32}}, dark(c));
        fill_polygon(d, {{32, 24}, {42, 16}, {42, 32}}, dark(c));
        line(d, 20, 19, 28, 29, 2, light(c));
    }
    else if (s == "sweets")
    {
        fill_circle(d, 24, 30, 12, rgb(230, 220, 200));
        fill_polygon(d, {{17, 12}, {31, 12}, {28, 20}, {20, 20}}, rgb(230, 220, 200));
        fill_rect(d, {19, 19, 10, 2}, rgb(220, 60, 90));
        // Each entry packs a centre and a colour, x, y, r, g, b, into one array of floats. The
        // colour parts are therefore turned back into whole numbers for rgb(), which is exact for
        // values of this size.
        for (auto [x, y, r, g, b] : std::vector<std::array<float, 5>>{{19, 28, 240, 90, 120}, {27, 32, 90, 170, 240}, {23, 36, 250, 210, 70}})
            fill_circle(d, x, y, 3, rgb(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)));
    }
    else if (s == "jelly")
    {
        fill_polygon(d, {{12, 36}, {15, 18}, {33, 18}, {36, 36}}, c);
        fill_rect(d, {10, 36, 28, 4}, rgb(235, 235, 240));
        line(d, 18, 21, 17, 32, 2, light(c));
    }
    else if (s == "ricecake")
    {
        fill_circle(d, 24, 30, 11, rgb(245, 245, 240));
        fill_circle(d, 24, 22, 8, rgb(250, 250, 248));
        fill_rect(d, {12, 36, 24, 3}, rgb(90, 140, 80));
    }
    else if (s == "lunch")
    {
        rounded_rect(d, {6, 16, 36, 24}, 4, c);
        fill_rect(d, {22, 14, 4, 28}, rgb(220, 60, 60));
        fill_rect(d, {6, 26, 36, 3}, rgb(220, 60, 60));
    }
    else if (s == "carrot")
    {
        fill_polygon(d, {{14, 18}, {24, 14}, {38, 42}}, rgb(240, 130, 40));
        for (int i = 0; i < 3; ++i)
            line(d, 18, 16, 10 + i * 4.0f, 5, 2, rgb(70, 160, 60));
    }
    else if (s == "mushroom")
    {
        fill_rect(d, {20, 24, 8, 16}, rgb(235, 225, 200));
        fill_circle(d, 24, 24, 14, c);
        // Cuts off the lower half of the disc to leave a domed cap, which relies on fill_rect
        // replacing pixels and not blending over them. The cut also takes most of the stem, so the
        // stem is painted once more afterwards; the two steps can't be swapped.
        fill_rect(d, {8, 25, 32, 14}, Rgba{});
        fill_rect(d, {20, 25, 8, 15}, rgb(235, 225, 200));
        fill_circle(d, 19, 18, 2.5f, light(c));
        fill_circle(d, 29, 20, 2, light(c));
    }
    else if (s == "tuber")
    {
        fill_circle(d, 20, 28, 10, c);
        fill_circle(d, 29, 26, 9, c);
        for (auto [x, y] : Pts{{17, 25}, {27, 23}, {31, 30}})
            fill_circle(d, x, y, 1.2f, dark(c));
    }
    else if (s == "wheat")
    {
        // Three stalks from one foot at (24, 44), leaning left, upright and leaning right.
        for (int i = -1; i <= 1; ++i)
        {
            line(d, 24, 44, 24 + i * 8.0f, 16, 1.5f, rgb(200, 170, 80));
            for (int j = 0; j < 4; ++j)
            {
                // x moves back towards the middle as y grows, so the grains follow the slant of
                // the stalk. For the right stalk the four pairs are centred at about x 32, 31.1,
                // 30.2 and 29.3, for y 8, 12, 16 and 20.
                float y = 8 + j * 4.0f, x = 24 + i * 8.0f * (1 - (y - 8) / 36.0f);
                fill_circle(d, x - 2, y, 2, rgb(240, 200, 90));
                fill_circle(d, x + 2, y + 1, 2, rgb(240, 200, 90));
            }
        }
    }
    else if (s == "seeds")
    {
        // A small paper packet with seeds spilling out.
        fill_rect(d, {12, 10, 20, 26}, rgb(230, 215, 180));
        fill_rect(d, {14, 16, 16, 12}, c);
        fill_circle(d, 22, 22, 4, light(c));
        // Whole-number division and remainder lay the seeds out in rows of three: x 28, 32 and 36
        // at y 38, then 28 and 32 at y 41.
        for (int i = 0; i < 5; ++i)
            fill_circle(d, 28.0f + (i % 3) * 4, 38.0f + (i / 3) * 3, 1.6f, rgb(120, 90, 50));
    }
    else if (s == "herb")
    {
        line(d, 24, 44, 24, 14, 1.5f, rgb(90, 130, 60));
        // Four pairs of leaves, 7 px apart from y 16 to 37. The right leaf of a pair sits 2 px
        // lower than the left one, so the pairs don't look stamped.
        for (int j = 0; j < 4; ++j)
        {
            float y = 16 + j * 7.0f;
            fill_polygon(d, {{24, y}, {14, y - 4}, {17, y + 2}}, c);
            fill_polygon(d, {{24, y + 2}, {34, y - 2}, {31, y + 4}}, c);
        }
        fill_circle(d, 24, 12, 3, opt_color(o, "flower", light(c)));
    }
    else if (s == "grapes")
    {
        line(d, 24, 8, 26, 14, 2, rgb(110, 80, 50));
        fill_polygon(d, {{26, 10}, {36, 7}, {32, 14}}, rgb(90, 150, 70));
        // Each grape is finished, dark edge, flesh and glint, before the next begins. The edges of
        // later grapes then overlap earlier ones and keep the berries apart; painting all the
        // edges first would merge the bunch into one patch.
        for (auto [x, y] : Pts{{18, 17}, {25, 16}, {32, 17}, {21, 23}, {28, 23}, {35, 23}, {18, 29}, {25, 29}, {31, 29}, {22, 35}, {28, 35}, {25, 41}})
        {
            fill_circle(d, x, y, 4.2f, dark(c));
            fill_circle(d, x, y, 3.4f, c);
            fill_circle(d, x - 1.2f, y - 1.2f, 1.1f, light(c));
        }
    }
    else if (s == "vomit")
    {
        fill_circle(d, 20, 32, 10, rgb(170, 180, 80));
        fill_circle(d, 30, 34, 8, rgb(160, 170, 70));
        fill_circle(d, 22, 30, 3, rgb(200, 150, 70));
        fill_circle(d, 30, 35, 2, rgb(210, 200, 120));
    }
    else
        unknown("food", s);
    (void)k;
    finish(d);
}

// ---- small things ----

void thing(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "bell");
    const Rgba c = opt_color(o, "color", rgb(200, 170, 80));
    const Rgba wood = rgb(140, 95, 55);
    if (s == "bell")
    {
        fill_polygon(d, {{14, 34}, {18, 16}, {30, 16}, {34, 34}}, c);
        fill_circle(d, 24, 16, 6, c);
        fill_rect(d, {11, 33, 26, 4}, dark(c));
        fill_circle(d, 24, 39, 3, dark(c));
        fill_rect(d, {22, 5, 4, 6}, wood);
    }
    else if (s == "candle" || s == "candlestick")
    {
        const bool stick = s == "candlestick";
        // The wax ends at 40 on the dish of a plain candle, or at 30 on a candlestick, where the
        // stem begins. The collar from 28 to 31 is painted later and hides that joint.
        fill_rect(d, {20, 16, 8, stick ? 14 : 24}, opt_color(o, "wax", rgb(240, 230, 200)));
        line(d, 24, 16, 24, 12, 1, rgb(40, 30, 20));
        fill_circle(d, 24, 9, 3, rgb(255, 190, 60));
        fill_circle(d, 24, 10, 1.5f, rgb(255, 245, 180));
        if (stick)
        {
            fill_rect(d, {22, 30, 4, 10}, c);
            fill_rect(d, {14, 40, 20, 3}, c);
            fill_rect(d, {16, 28, 16, 3}, c);
        }
        else
            fill_rect(d, {16, 40, 16, 3}, rgb(200, 170, 80));
    }
    else if (s == "key" || s == "lockpick")
    {
        if (s == "key")
        {
            ring(d, 15, 20, 6, 3, c);
            line(d, 20, 24, 38, 38, 3, c);
            line(d, 33, 34, 30, 38, 3, c);
            line(d, 37, 37, 34, 41, 3, c);
        }
        else
        {
            line(d, 10, 36, 36, 14, 2, rgb(190, 190, 200));
            line(d, 36, 14, 40, 16, 2, rgb(190, 190, 200));
            line(d, 12, 40, 34, 20, 2, rgb(160, 160, 170));
            rounded_rect(d, {6, 34, 10, 6}, 2, wood);
        }
    }
    else if (s == "belt")
    {
        // A strap coiled once, with its buckle.
        const Rgba c = opt_color(o, "color", rgb(130, 85, 45));
        // The strap has a brown default of its own, in a c that hides the outer one. The buckle is
        // a filled plate whose middle is painted over in the strap's colour, which leaves a metal
        // frame of 2 px; the pin has to come after that.
        ring(d, 24, 27, 13, 5, c);
        ring(d, 24, 27, 13, 1, dark(c));
        fill_rect(d, {30, 33, 10, 8}, rgb(200, 180, 90));
        fill_rect(d, {32, 35, 6, 4}, c);
        line(d, 33, 37, 38, 37, 1.5f, rgb(90, 80, 60));
    }
    else if (s == "rope" || s == "leash")
    {
        // Rope and leash have fixed colours and share two rings and a loose end. The leash adds a
        // metal loop.
        const Rgba r = s == "rope" ? rgb(200, 170, 110) : rgb(170, 60, 50);
        ring(d, 24, 26, 12, 3, r);
        ring(d, 24, 26, 7, 3, r);
        line(d, 34, 32, 42, 42, 3, r);
        if (s == "leash")
            ring(d, 10, 12, 4, 2, rgb(200, 200, 210));
    }
    else if (s == "tent")
    {
        // The whole front is painted first, then the right half again in the dark tone as the side
        // away from the light, and the opening over both. The two triangles share the peak and the
        // right corner, so they have to be changed together.
        fill_polygon(d, {{4, 42}, {24, 8}, {44, 42}}, c);
        fill_polygon(d, {{24, 8}, {44, 42}, {30, 42}}, dark(c));
        fill_polygon(d, {{20, 42}, {24, 26}, {28, 42}}, rgb(40, 30, 25));
    }
    else if (s == "sandbag")
    {
        rounded_rect(d, {8, 26, 32, 16}, 7, rgb(190, 170, 120));
        rounded_rect(d, {12, 12, 24, 16}, 7, rgb(200, 180, 130));
        line(d, 24, 4, 24, 12, 1.5f, rgb(120, 100, 70));
    }
    else if (s == "shackle")
    {
        ring(d, 16, 30, 8, 3, rgb(120, 120, 130));
        ring(d, 32, 30, 8, 3, rgb(120, 120, 130));
        // Three links at y 10, 15 and 20. Their spacing equals twice the radius of 2.5, so
        // neighbouring links just touch.
        for (int i = 0; i < 3; ++i)
            ring(d, 24, 10.0f + i * 5, 2.5f, 1.5f, rgb(150, 150, 160));
    }
    else if (s == "clock")
    {
        fill_rect(d, {14, 6, 20, 38}, wood);
        fill_circle(d, 24, 16, 8, rgb(240, 235, 215));
        ring(d, 24, 16, 8, 1.5f, c);
        line(d, 24, 16, 24, 11, 1.2f, rgb(30, 30, 30));
        line(d, 24, 16, 28, 17, 1.2f, rgb(30, 30, 30));
        line(d, 24, 26, 24, 36, 1, c);
        fill_circle(d, 24, 37, 3, c);
    }
    else if (s == "ball")
    {
        const Rgba top = c, bottom = opt_color(o, "bottom", rgb(240, 240, 240));
        fill_circle(d, 24, 24, 13, bottom);
        fill_circle(d, 24, 24, 13, top);
        fill_rect(d, {10, 24, 29, 14}, Rgba{});
        fill_circle(d, 24, 25, 13, Rgba{});
        fill_circle(d, 24, 24, 13, top);
        // The lower half is a polygon, and its corners lie about 13 px from the centre, so that it
        // follows the round edge of the upper colour: (35, 31), for example, is 13.04 px away. The
        // black band after it covers the straight seam between the two colours.
        fill_polygon(d, {{11, 24}, {37, 24}, {35, 31}, {30, 35}, {24, 37}, {18, 35}, {13, 31}}, bottom);
        fill_rect(d, {11, 23, 26, 3}, rgb(30, 30, 30));
        fill_circle(d, 24, 24, 4, rgb(30, 30, 30));
        fill_circle(d, 24, 24, 2.5f, rgb(240, 240, 240));
    }
    else if (s == "mine" || s == "bomb")
    {
        const bool bomb = s == "bomb";
        fill_circle(d, 24, bomb ? 26.0f : 30.0f, bomb ? 12.0f : 10.0f, bomb ? rgb(50, 55, 60) : rgb(90, 95, 85));
        if (bomb)
        {
            line(d, 30, 15, 36, 8, 2, rgb(200, 180, 140));
            fill_circle(d, 37, 7, 2.5f, rgb(255, 200, 60));
            fill_polygon(d, {{18, 24}, {30, 24}, {24, 34}}, rgb(240, 210, 40));
        }
        else
        {
            // The plate is painted over the disc from 32 to 38, so the mine looks like a dome set
            // on a base.
            fill_rect(d, {8, 32, 32, 6}, rgb(70, 75, 65));
            fill_circle(d, 24, 22, 3, rgb(220, 50, 40));
        }
    }
    else if (s == "snowball" || s == "snowman")
    {
        const Rgba w = rgb(240, 245, 255);
        if (s == "snowball")
        {
            fill_circle(d, 24, 28, 11, w);
            fill_circle(d, 20, 24, 4, rgb(255, 255, 255));
            fill_circle(d, 28, 32, 3, rgb(210, 220, 235));
        }
        else
        {
            // Head and body overlap slightly, at 24 to 25. The scarf, painted last at 24 to 27,
            // hides the joint.
            fill_circle(d, 24, 34, 10, w);
            fill_circle(d, 24, 18, 7, w);
            fill_rect(d, {17, 8, 14, 3}, rgb(40, 40, 45));
            fill_rect(d, {19, 3, 10, 6}, rgb(40, 40, 45));
            fill_circle(d, 22, 17, 1, rgb(20, 20, 20));
            fill_circle(d, 27, 17, 1, rgb(20, 20, 20));
            fill_polygon(d, {{24, 19}, {30, 20}, {24, 21}}, rgb(240, 130, 40));
            fill_rect(d, {17, 24, 14, 3}, rgb(200, 50, 50));
        }
    }
    else if (s == "unicorn_horn")
    {
        fill_polygon(d, {{16, 42}, {24, 42}, {36, 6}}, rgb(245, 240, 225));
        for (int i = 0; i < 5; ++i)
        {
            // t is the position along the horn, from 0.15 to 0.83. Both ends of a groove run along
            // the edges towards the tip at (36, 6), so the grooves shrink with the horn, from
            // about 6.8 px wide to 1.4. The right end is raised by 3 px, which makes them look
            // like a spiral.
            float t = 0.15f + i * 0.17f;
            line(d, 16 + 20 * t, 42 - 36 * t, 24 + 12 * t, 42 - 36 * t - 3, 1, rgb(200, 190, 170));
        }
    }
    else if (s == "letter" || s == "card" || s == "bill" || s == "sheet")
    {
        // Four kinds of paper. The letter and the card have their own layout; "bill" and "sheet"
        // share the last branch and look the same, with six lines of writing and a seal in the
        // main colour.
        const Rgba paper = s == "card" ? rgb(250, 240, 220) : rgb(245, 240, 225);
        if (s == "letter")
        {
            fill_rect(d, {8, 14, 32, 22}, paper);
            fill_polygon(d, {{8, 14}, {40, 14}, {24, 27}}, rgb(220, 210, 190));
            fill_circle(d, 24, 27, 3, c);
        }
        else if (s == "card")
        {
            fill_rect(d, {12, 8, 24, 32}, paper);
            outline_rect(d, {14, 10, 20, 28}, c, 1);
            fill_circle(d, 24, 24, 5, c);
        }
        else
        {
            fill_rect(d, {12, 6, 24, 36}, paper);
            for (int y = 12; y < 34; y += 4)
                fill_rect(d, {15, y, 18, 1}, rgb(120, 110, 100));
            fill_circle(d, 30, 36, 3, c);
        }
    }
    else if (s == "deck")
    {
        // Counts down so that the front card, i = 0, is painted last and lies on top. The ones
        // behind it are moved 4 px right and 2 px down each. The red back and its emblem then fit
        // the front card with a margin of 2 px.
        for (int i = 2; i >= 0; --i)
        {
            rounded_rect(d, {10 + i * 4, 8 + i * 2, 22, 30}, 2, rgb(250, 250, 245));
            outline_rect(d, {10 + i * 4, 8 + i * 2, 22, 30}, rgb(120, 120, 120), 1);
        }
        rounded_rect(d, {12, 10, 18, 26}, 2, rgb(160, 40, 40));
        fill_circle(d, 21, 23, 3, rgb(230, 200, 120));
    }
    else if (s == "medal")
    {
        fill_polygon(d, {{16, 6}, {22, 6}, {26, 22}, {20, 22}}, rgb(60, 90, 200));
        fill_polygon(d, {{32, 6}, {26, 6}, {22, 22}, {28, 22}}, rgb(200, 50, 50));
        fill_circle(d, 24, 30, 9, c);
        fill_circle(d, 24, 30, 6, light(c));
    }
    else if (s == "kite")
    {
        fill_polygon(d, {{24, 4}, {38, 18}, {24, 34}, {10, 18}}, c);
        line(d, 24, 4, 24, 34, 1, dark(c));
        line(d, 10, 18, 38, 18, 1, dark(c));
        line(d, 24, 34, 30, 44, 1, rgb(220, 220, 220));
        fill_rect(d, {26, 38, 4, 2}, rgb(230, 60, 60));
    }
    else if (s == "top")
    {
        fill_polygon(d, {{10, 22}, {38, 22}, {24, 40}}, c);
        fill_rect(d, {10, 19, 28, 4}, dark(c));
        fill_rect(d, {22, 10, 4, 10}, wood);
        fill_rect(d, {10, 26, 28, 2}, light(c));
    }
    else if (s == "fan")
    {
        for (int i = 0; i <= 6; ++i)
        {
            // The angle runs from 1.1 to 1.9 times pi. Its sine is negative there, which points
            // upwards in the picture, so the fan opens above its pivot. The blades are 24 degrees
            // apart but only 0.13 radians, about 7 degrees, wide, so they stand as separate ribs.
            float a = kPi * (1.1f + i * 0.8f / 6);
            fill_polygon(d, {{24, 38}, {24 + std::cos(a) * 18, 38 + std::sin(a) * 18}, {24 + std::cos(a + 0.13f) * 18, 38 + std::sin(a + 0.13f) * 18}},
                         i % 2 ? c : light(c));
        }
        fill_circle(d, 24, 38, 2, wood);
    }
    else if (s == "bone")
    {
        const Rgba b = rgb(235, 225, 200);
        // The shaft comes first and the two pairs of knuckles cover its ends.
        line(d, 14, 34, 34, 14, 5, b);
        for (auto [x, y] : Pts{{11, 33}, {15, 37}, {33, 11}, {37, 15}})
            fill_circle(d, x, y, 4, b);
    }
    else if (s == "torch")
    {
        line(d, 16, 42, 28, 18, 4, wood);
        // The flame is three discs, each smaller, brighter and a little higher than the one
        // before, and so has to be painted from the largest to the smallest.
        fill_circle(d, 29, 15, 6, rgb(250, 140, 40));
        fill_circle(d, 30, 12, 4, rgb(255, 210, 80));
        fill_circle(d, 30, 11, 2, rgb(255, 250, 200));
    }
    else if (s == "standing_torch")
    {
        fill_rect(d, {22, 16, 4, 26}, rgb(90, 80, 75));
        fill_rect(d, {16, 40, 16, 4}, rgb(90, 80, 75));
        fill_polygon(d, {{16, 14}, {32, 14}, {28, 20}, {20, 20}}, rgb(110, 100, 95));
        fill_circle(d, 24, 9, 6, rgb(250, 140, 40));
        fill_circle(d, 24, 8, 3.5f, rgb(255, 220, 90));
    }
    else if (s == "cactus")
    {
        const Rgba g = rgb(80, 150, 70);
        rounded_rect(d, {20, 8, 8, 32}, 4, g);
        rounded_rect(d, {10, 16, 6, 12}, 3, g);
        rounded_rect(d, {32, 12, 6, 12}, 3, g);
        // Two short bars join the arms to the trunk. They overlap both in the same colour, so no
        // seam is seen.
        fill_rect(d, {14, 24, 8, 4}, g);
        fill_rect(d, {26, 20, 8, 4}, g);
        fill_polygon(d, {{14, 38}, {34, 38}, {31, 46}, {17, 46}}, rgb(190, 110, 70));
    }
    else if (s == "machine")
    {
        fill_rect(d, {10, 10, 28, 32}, c);
        fill_circle(d, 24, 22, 8, rgb(190, 230, 240));
        fill_circle(d, 24, 22, 5, opt_color(o, "inside", rgb(250, 120, 160)));
        fill_rect(d, {14, 34, 20, 4}, dark(c));
        fill_circle(d, 34, 36, 2, rgb(240, 60, 60));
    }
    else if (s == "guillotine")
    {
        fill_rect(d, {12, 4, 4, 40}, wood);
        fill_rect(d, {32, 4, 4, 40}, wood);
        fill_rect(d, {10, 4, 28, 4}, dark(wood));
        fill_polygon(d, {{16, 10}, {32, 10}, {32, 18}, {16, 22}}, rgb(200, 205, 215));
        fill_rect(d, {14, 32, 20, 6}, dark(wood));
    }
    else if (s == "maiden")
    {
        fill_circle(d, 24, 12, 7, rgb(110, 110, 120));
        fill_polygon(d, {{14, 18}, {34, 18}, {36, 44}, {12, 44}}, rgb(110, 110, 120));
        fill_circle(d, 22, 11, 1.2f, rgb(20, 20, 20));
        fill_circle(d, 27, 11, 1.2f, rgb(20, 20, 20));
        line(d, 24, 20, 24, 43, 1, rgb(60, 60, 70));
    }
    else if (s == "knife" || s == "carving")
    {
        line(d, 14, 36, 22, 28, 3.5f, wood);
        fill_polygon(d, {{21, 27}, {24, 30}, {42, 8}, {38, 8}}, rgb(215, 220, 230));
        if (s == "carving")
        {
            line(d, 8, 20, 20, 8, 2, wood);
            line(d, 20, 8, 24, 4, 2, rgb(200, 200, 210));
        }
    }
    else if (s == "hammer")
    {
        line(d, 14, 40, 30, 18, 3.5f, wood);
        fill_polygon(d, {{22, 12}, {34, 4}, {42, 14}, {30, 22}}, rgb(120, 125, 135));
    }
    else if (s == "pole")
    {
        line(d, 8, 42, 38, 6, 2.5f, wood);
        line(d, 38, 6, 40, 30, 0.8f, rgb(230, 230, 230));
        ring(d, 40, 33, 2.5f, 1, rgb(190, 190, 200));
        fill_circle(d, 14, 35, 3, rgb(100, 100, 110));
    }
    else if (s == "mill")
    {
        fill_rect(d, {18, 16, 12, 26}, wood);
        fill_circle(d, 24, 14, 6, dark(wood));
        fill_rect(d, {23, 4, 2, 6}, rgb(150, 150, 160));
    }
    else if (s == "stethoscope")
    {
        ring(d, 24, 22, 10, 2, rgb(60, 60, 70));
        // Removes the upper half of the ring to leave a U, again by painting an empty colour, so
        // fill_rect has to replace what is there. The straight tubes follow at x 14 and 34, the
        // ring's centre plus and minus its radius, and carry on its two ends.
        fill_rect(d, {14, 10, 21, 12}, Rgba{});
        line(d, 14, 12, 14, 22, 2, rgb(60, 60, 70));
        line(d, 34, 12, 34, 22, 2, rgb(60, 60, 70));
        line(d, 24, 32, 30, 40, 2, rgb(60, 60, 70));
        fill_circle(d, 31, 40, 4, rgb(200, 200, 210));
    }
    else if (s == "kit")
    {
        rounded_rect(d, {6, 16, 36, 24}, 3, c);
        fill_rect(d, {6, 22, 36, 2}, dark(c));
        fill_rect(d, {20, 12, 8, 5}, dark(c));
        fill_circle(d, 16, 31, 3, opt_color(o, "mark", rgb(240, 240, 240)));
        fill_circle(d, 32, 31, 3, opt_color(o, "mark", rgb(240, 240, 240)));
    }
    else if (s == "figure")
    {
        fill_circle(d, 24, 14, 6, c);
        fill_polygon(d, {{16, 20}, {32, 20}, {30, 36}, {18, 36}}, c);
        fill_rect(d, {14, 36, 20, 6}, dark(c));
        fill_circle(d, 22, 12, 2, light(c));
    }
    else if (s == "fur")
    {
        for (int i = 0; i < 12; ++i)
        {
            // Twelve tufts at steps of 0.5 radians end at 5.5, a little short of a full turn, so
            // the last doesn't fall on the first. They start at y 30 but end on an ellipse centred
            // on 26, which makes the upper ones longer.
            float a = i * 0.5f;
            line(d, 24, 30, 24 + std::cos(a) * 12, 26 + std::sin(a) * 9, 3, i % 2 ? c : light(c));
        }
    }
    else if (s == "ribbon")
    {
        fill_polygon(d, {{24, 22}, {8, 12}, {8, 32}}, c);
        fill_polygon(d, {{24, 22}, {40, 12}, {40, 32}}, c);
        fill_circle(d, 24, 22, 4, dark(c));
        line(d, 22, 25, 16, 42, 3, c);
        line(d, 26, 25, 34, 40, 3, c);
    }
    else if (s == "bouquet")
    {
        fill_polygon(d, {{18, 26}, {30, 26}, {26, 44}, {22, 44}}, rgb(90, 150, 70));
        for (auto [x, y] : Pts{{16, 18}, {24, 14}, {32, 18}, {20, 24}, {28, 24}})
            fill_circle(d, x, y, 5, c);
        fill_rect(d, {20, 32, 8, 3}, rgb(240, 240, 240));
    }
    else if (s == "egg")
    {
        // Larger than the egg of food() and spotted. The two are reached through different
        // families, so sharing the style name causes no clash.
        fill_circle(d, 24, 28, 12, c);
        fill_circle(d, 24, 21, 10, c);
        for (auto [x, y] : Pts{{19, 20}, {28, 27}, {21, 33}, {30, 18}})
            fill_circle(d, x, y, 2.5f, dark(c));
    }
    else if (s == "gacha")
    {
        fill_circle(d, 24, 16, 12, rgb(200, 230, 245));
        // The colour of each capsule is worked out from its position, so the mix is varied but the
        // same on every run. The first one, at (18, 14), gets 126, 140 and 154. The remainder
        // keeps the parts below 255.
        for (auto [x, y] : Pts{{18, 14}, {26, 12}, {22, 20}, {30, 19}})
            fill_circle(d, x, y, 3, rgb(static_cast<int>(x * 7) % 255, 140, static_cast<int>(y * 11) % 255));
        fill_rect(d, {12, 26, 24, 16}, c);
        fill_circle(d, 24, 33, 3, dark(c));
        fill_rect(d, {18, 38, 12, 3}, rgb(30, 30, 30));
    }
    else if (s == "well" || s == "basin")
    {
        // The basin is the well without its upper part. Rim and water are shared; the posts, roof,
        // rope and bucket below are added for the well only. building() has a separate "well" of
        // its own.
        const Rgba st = rgb(140, 140, 145);
        fill_rect(d, {8, 26, 32, 16}, st);
        for (int x = 8; x < 40; x += 8)
            fill_rect(d, {x, 26, 1, 16}, dark(st));
        fill_rect(d, {6, 24, 36, 4}, light(st));
        fill_rect(d, {10, 26, 28, 2}, opt_color(o, "water", rgb(70, 130, 200)));
        if (s == "well")
        {
            fill_rect(d, {9, 6, 3, 20}, wood);
            fill_rect(d, {36, 6, 3, 20}, wood);
            fill_polygon(d, {{4, 8}, {24, 2}, {44, 8}}, rgb(150, 60, 50));
            line(d, 24, 8, 24, 20, 1, rgb(200, 180, 140));
            fill_rect(d, {21, 18, 6, 5}, wood);
        }
    }
    else if (s == "map")
    {
        fill_rect(d, {8, 10, 32, 28}, rgb(230, 215, 170));
        line(d, 12, 30, 22, 18, 1.5f, rgb(150, 110, 70));
        line(d, 22, 18, 34, 26, 1.5f, rgb(150, 110, 70));
        line(d, 30, 14, 36, 20, 2, rgb(200, 40, 40));
        line(d, 36, 14, 30, 20, 2, rgb(200, 40, 40));
        // The option counts only if its text is exactly "1"; other values, such as "true", leave
        // the plain map.
        if (opt_str(o, "stars", "") == "1")
            for (auto [x, y] : Pts{{14, 14}, {20, 24}, {28, 32}, {34, 18}})
                fill_circle(d, x, y, 1.5f, rgb(60, 60, 160));
    }
    else if (s == "ring")
    {
        // A plain band seen from above at a slant: a ring of metal, lit on
        // its far rim, shaded on its near one.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
            {
                const float dx = (x - 24.0f) / 15.0f, dy = (y - 26.0f) / 11.0f, r = dx * dx + dy * dy;
                // The hole is centred 1 px higher than the outer ellipse, which makes the near
                // side of the band thicker: 5.5 px at the bottom against 3.5 px at the top. That
                // difference is what gives the slant.
                const float ix = (x - 24.0f) / 10.0f, iy = (y - 25.0f) / 6.5f;
                // A pixel belongs to the band if it lies inside the outer ellipse and outside the
                // inner one. Above y 24 it gets a factor of 1.2. Below, the factor is 0.8 at the
                // outer edge and rises inwards, up to about 0.95 at the lowest point of the hole.
                if (r <= 1.0f && ix * ix + iy * iy > 1.0f)
                    d.set(x, y, shade(c, y < 24 ? 1.2f : 0.8f + 0.2f * (1.0f - r)));
            }
        fill_circle(d, 17, 18, 1.5f, rgb(255, 250, 220));
    }
    else
        unknown("thing", s);
    finish(d);
}

// ---- farm beasts the tile package lacks ----

void beast(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "sheep");
    if (s == "sheep")
    {
        const Rgba wool = opt_color(o, "color", rgb(235, 232, 220)), face = rgb(40, 36, 34);
        for (int x : {14, 20, 28, 34})
            fill_rect(d, {x, 34, 3, 10}, face);
        // Six overlapping discs form the fleece. They come after the legs, to hide where these
        // start, and before the head, which has to stay in front.
        for (auto [x, y] : Pts{{16, 26}, {24, 23}, {32, 26}, {20, 31}, {30, 31}, {12, 30}})
            fill_circle(d, x, y, 7, wool);
        fill_circle(d, 39, 24, 5, face); // head
        fill_polygon(d, {{36, 20}, {33, 17}, {37, 19}}, face);
        fill_circle(d, 40, 23, 1, rgb(230, 230, 230));
    }
    else if (s == "horse" || s == "pony")
    {
        const bool pony = s == "pony";
        const Rgba c = opt_color(o, "color", rgb(130, 85, 50)), mane = shade(c, 0.45f);
        // The scale of the animal, not the index that a drawer is passed, which is unnamed here.
        // Points are scaled about x 24 and measured upwards from the ground line at 44, so a pony
        // shrinks towards its feet instead of floating. The left leg, at x 12 for a horse, lands
        // at 14.4 for a pony.
        const float k = pony ? 0.8f : 1.0f, base = 44;
        // Legs, body, neck and head facing right.
        for (float x : {12.0f, 17.0f, 30.0f, 35.0f})
            fill_rect(d, {static_cast<int>(24 + (x - 24) * k), static_cast<int>(base - 14 * k), 3, static_cast<int>(14 * k)}, shade(c, 0.8f));
        // Rectangles need whole pixels, so the scaled values are cut down: a horse's body is {10,
        // 20, 28, 12} and a pony's {12, 24, 22, 9}. Legs and body overlap in both sizes, by 2 px
        // and 1 px, which takes up the loss from the rounding.
        rounded_rect(d, {static_cast<int>(24 - 14 * k), static_cast<int>(base - 24 * k), static_cast<int>(28 * k), static_cast<int>(12 * k)}, 5, c);
        // Neck and head are polygons and keep their fractions. They share the corner at 12 and 34
        // from the origin, so the head stays joined to the neck at any scale.
        fill_polygon(d, {{24 + 8 * k, base - 22 * k}, {24 + 12 * k, base - 34 * k}, {24 + 17 * k, base - 31 * k}, {24 + 14 * k, base - 20 * k}}, c);
        fill_polygon(d, {{24 + 12 * k, base - 34 * k}, {24 + 21 * k, base - 29 * k}, {24 + 20 * k, base - 26 * k}, {24 + 14 * k, base - 28 * k}}, c);
        line(d, 24 + 11 * k, base - 33 * k, 24 + 8 * k, base - 23 * k, 2.5f, mane);
        line(d, 24 - 14 * k, base - 21 * k, 24 - 19 * k, base - 10 * k, 2.5f, mane); // tail
        fill_circle(d, 24 + 16 * k, base - 31 * k, 1, rgb(20, 20, 20));
        if (!pony)
            fill_rect(d, {static_cast<int>(24 - 6 * k), static_cast<int>(base - 25 * k), 10, 3}, rgb(150, 40, 40)); // harness
    }
    else
        unknown("beast", s);
    finish(d);
}

// ---- dishes: what cooking makes, on a plate, in a bowl or a glass ----

void dish(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "plate");
    const Rgba c = opt_color(o, "color", rgb(190, 120, 70));
    const Rgba china = rgb(236, 234, 226), rim = rgb(150, 150, 160);
    auto plate = [&](int w) {
        // The rim is 1 px larger all round and sits 1 px lower than the china. Their upper edges
        // meet at y 29, so the rim shows mostly along the front. The food has to be painted after
        // this call, as it would otherwise be covered.
        fill_ellipse(d, 24, 36, static_cast<float>(w) / 2 + 1, 7, rim);
        fill_ellipse(d, 24, 35, static_cast<float>(w) / 2, 6, china);
    };
    auto bowl = [&](Rgba inside) {
        // The rim ellipse closes the straight upper edge of the bowl, and the content, 2 px
        // narrower on each side, leaves it visible as a ring. Solid pieces of food are added by
        // the caller afterwards.
        fill_polygon(d, {{7, 26}, {41, 26}, {35, 40}, {13, 40}}, china);
        fill_ellipse(d, 24, 26, 17, 5, rim);
        fill_ellipse(d, 24, 26, 15, 4, inside);
        fill_rect(d, {18, 40, 12, 3}, rim);
    };
    auto glass = [&](Rgba a, Rgba b) {
        fill_polygon(d, {{15, 10}, {33, 10}, {29, 34}, {19, 34}}, rgb(210, 230, 240));
        // Two layers of content that meet at y 24 with the same width, from 18 to 30, so no step
        // shows between them.
        fill_polygon(d, {{16, 14}, {32, 14}, {30, 24}, {18, 24}}, a);
        fill_polygon(d, {{18, 24}, {30, 24}, {29, 32}, {19, 32}}, b);
        fill_rect(d, {23, 34, 2, 6}, rgb(200, 215, 225));
        fill_ellipse(d, 24, 41, 7, 2, rgb(200, 215, 225));
    };
    if (s == "burnt")
    {
        plate(34);
        for (auto [x, y] : Pts{{18, 31}, {26, 30}, {31, 33}, {22, 34}})
            fill_circle(d, x, y, 4, rgb(45, 35, 30));
        line(d, 20, 22, 22, 14, 1.5f, rgb(120, 120, 120));
        line(d, 28, 22, 27, 12, 1.5f, rgb(120, 120, 120));
    }
    else if (s == "grilled" || s == "steak")
    {
        plate(36);
        fill_ellipse(d, 24, 31, 12, 6, c);
        // Four scorch marks, starting at x 16, 21, 26 and 31 and leaning 4 px to the right.
        for (int x = 16; x < 33; x += 5)
            line(d, static_cast<float>(x), 27, static_cast<float>(x) + 4, 35, 1.5f, dark(c));
        if (s == "steak")
            fill_circle(d, 35, 34, 3, rgb(90, 160, 70));
    }
    else if (s == "skewer")
    {
        plate(36);
        line(d, 8, 36, 40, 24, 1.5f, rgb(170, 140, 90));
        // The pieces are centred close to the stick that runs from (8, 36) to (40, 24), and are
        // painted over it, so it shows only between them and at its ends.
        for (auto [x, y] : Pts{{15, 33}, {22, 30}, {29, 28}, {35, 26}})
            fill_circle(d, x, y, 4, c);
        fill_circle(d, 22, 30, 2, rgb(90, 160, 70));
    }
    else if (s == "stew" || s == "soup")
    {
        // Soup is the same bowl with a paler broth, half way to a cream colour, and green pieces
        // where the stew has dark ones.
        bowl(s == "stew" ? c : mix(c, rgb(240, 220, 160), 0.5f));
        for (auto [x, y] : Pts{{18, 26}, {26, 25}, {31, 27}})
            fill_circle(d, x, y, 2.5f, s == "stew" ? dark(c) : rgb(90, 160, 70));
        line(d, 20, 20, 21, 13, 1.5f, rgb(220, 220, 220));
        line(d, 27, 20, 26, 12, 1.5f, rgb(220, 220, 220));
    }
    else if (s == "platter" || s == "plate")
    {
        plate(40);
        fill_ellipse(d, 19, 31, 8, 5, c);
        fill_circle(d, 30, 31, 5, rgb(90, 160, 70));
        fill_circle(d, 33, 34, 3, rgb(220, 90, 60));
        if (s == "platter")
            fill_circle(d, 24, 27, 3, rgb(240, 210, 90));
    }
    else if (s == "pie")
    {
        plate(34);
        fill_polygon(d, {{12, 34}, {34, 34}, {34, 26}}, rgb(230, 190, 120));
        fill_polygon(d, {{12, 33}, {33, 25}, {33, 29}, {14, 34}}, c);
        line(d, 12, 34, 34, 26, 1.5f, dark(rgb(230, 190, 120)));
    }
    else if (s == "compote")
        bowl(c), fill_circle(d, 20, 25, 3, light(c)), fill_circle(d, 28, 26, 3, dark(c));
    else if (s == "parfait")
        glass(c, rgb(245, 240, 225)), fill_circle(d, 24, 9, 3, rgb(220, 40, 60));
    else if (s == "toast" || s == "rolls" || s == "sandwich" || s == "honey_bread" || s == "pastry")
    {
        // Five baked dishes share this plate and the bread tone below, so the option "color"
        // doesn't change them. Toast and honey bread have no test of their own: they share the
        // last branch and differ only in the topping.
        plate(36);
        const Rgba bread = rgb(215, 160, 80);
        if (s == "rolls")
            for (auto [x, y] : Pts{{17, 30}, {25, 28}, {31, 32}})
                fill_circle(d, x, y, 6, bread), fill_circle(d, x - 2, y - 2, 2, light(bread));
        else if (s == "sandwich")
        {
            fill_polygon(d, {{11, 33}, {37, 33}, {24, 21}}, bread);
            fill_rect(d, {14, 29, 20, 2}, rgb(90, 160, 70));
            fill_rect(d, {15, 31, 18, 2}, rgb(220, 90, 60));
        }
        else if (s == "pastry")
        {
            fill_polygon(d, {{12, 34}, {24, 20}, {36, 34}}, light(bread));
            for (int x = 16; x < 33; x += 5)
                line(d, static_cast<float>(x), 33, 24, 22, 1, dark(bread));
        }
        else
        {
            rounded_rect(d, {13, 22, 22, 14}, 3, bread);
            rounded_rect(d, {15, 24, 18, 10}, 2, light(bread));
            if (s == "honey_bread")
                fill_ellipse(d, 24, 27, 7, 3, rgb(240, 180, 40));
            else
                line(d, 17, 27, 31, 27, 1.5f, dark(bread));
        }
    }
    else if (s == "pudding" || s == "souffle")
    {
        plate(30);
        fill_polygon(d, {{16, 34}, {19, 20}, {29, 20}, {32, 34}}, c);
        // The top of the pudding is a caramel ellipse. For the souffle it is a light one, on which
        // the disc after it puts a risen dome.
        fill_ellipse(d, 24, 20, 5, 2, s == "pudding" ? rgb(120, 70, 30) : light(c));
        if (s == "souffle")
            fill_circle(d, 24, 17, 5, light(c));
    }
    else if (s == "festival_bread")
    {
        plate(40);
        const Rgba bread = rgb(210, 150, 70);
        // Four loaves 7 px apart with a radius of 6, so neighbours overlap. Height and tone change
        // in turn, 30 and 27, plain and light, which gives the look of a plait.
        for (int i = 0; i < 4; ++i)
            fill_circle(d, 14.0f + i * 7, 30.0f - (i % 2) * 3, 6, i % 2 ? light(bread) : bread);
        for (auto [x, y] : Pts{{16, 26}, {29, 27}})
            fill_circle(d, x, y, 1.5f, rgb(220, 40, 60));
    }
    else if (s == "noodle_bowl")
    {
        bowl(rgb(215, 150, 80));
        for (int x = 14; x < 34; x += 4)
            line(d, static_cast<float>(x), 24, static_cast<float>(x) + 3, 28, 1.2f, rgb(245, 225, 160));
        fill_circle(d, 30, 25, 2.5f, rgb(240, 240, 230));
        line(d, 30, 6, 22, 26, 1.5f, rgb(150, 100, 50));
        line(d, 34, 6, 24, 26, 1.5f, rgb(150, 100, 50));
    }
    else if (s == "fish_plate")
    {
        plate(40);
        fill_ellipse(d, 22, 31, 11, 5, c);
        fill_polygon(d, {{31, 31}, {39, 26}, {39, 36}}, dark(c));
        fill_circle(d, 15, 30, 1.5f, rgb(20, 20, 20));
        fill_circle(d, 20, 36, 2.5f, rgb(90, 160, 70));
    }
    else if (s == "omelette")
    {
        plate(36);
        fill_ellipse(d, 24, 31, 13, 6, rgb(245, 205, 80));
        line(d, 14, 30, 34, 30, 1.5f, rgb(220, 60, 50));
    }
    else
        unknown("dish", s);
    finish(d);
}

// ---- statues and tilled fields of the maps ----

// Statues of grey stone on a plinth; the k-th of a range shows a robed
// figure, a knight, an urn or an obelisk in turn, so that no statue reads
// as a living creature.
void statue(Image& d, int k, const Options& o, Context&)
{
    const Rgba stone = opt_color(o, "color", rgb(160, 158, 150));
    const Rgba deep = shade(stone, 0.7f);
    // The plinth has two steps, and the upper one covers the top row of the lower. Each of the
    // four shapes ends at y 35, where the upper step begins; a new shape has to keep that foot
    // line.
    fill_rect(d, {12, 38, 24, 6}, deep);
    fill_rect(d, {14, 35, 20, 4}, stone);
    // The index alone picks the shape, so indices 0, 4 and 8 give the same robed figure and 5
    // gives the knight. A remainder that has no case of its own ends up as the obelisk.
    switch (k % 4)
    {
    case 0: // a robed figure with folded hands
        fill_polygon(d, {{17, 35}, {20, 14}, {28, 14}, {31, 35}}, stone);
        fill_circle(d, 24, 11, 4, stone);
        fill_rect(d, {21, 22, 6, 3}, deep);
        break;
    case 1: // a knight leaning on his sword
        fill_rect(d, {19, 16, 10, 19}, stone);
        fill_circle(d, 24, 12, 4, stone);
        fill_rect(d, {20, 10, 8, 2}, deep);
        line(d, 33, 12, 33, 35, 2, deep);
        fill_rect(d, {30, 16, 7, 2}, deep);
        break;
    case 2: // an urn
        fill_circle(d, 24, 25, 9, stone);
        fill_rect(d, {20, 14, 8, 4}, stone);
        fill_rect(d, {18, 13, 12, 2}, deep);
        fill_rect(d, {21, 32, 6, 3}, deep);
        break;
    default: // an obelisk
        fill_polygon(d, {{19, 35}, {21, 10}, {24, 6}, {27, 10}, {29, 35}}, stone);
        line(d, 24, 12, 24, 32, 1, deep);
        break;
    }
    finish(d);
}

// Tilled soil in furrows, young green shoots along them; `ripe` gives a
// field ready for its harvest.
void field(Image& d, int, const Options& o, Context&)
{
    const bool ripe = opt_str(o, "ripe", "0") == "1";
    const Rgba soil = opt_color(o, "color", rgb(115, 80, 50));
    // Covers the whole cell, so that fields next to each other join up. This is also why there is
    // no finish() at the end: the picture has no free edge to outline.
    fill_rect(d, {0, 0, 48, 48}, soil);
    // Furrows every 8 px, the first at 3 and the sixth at 43. As 48 is a multiple of 8, the
    // pattern goes on without a jump in the cell below.
    for (int y = 3; y < 48; y += 8)
    {
        fill_rect(d, {0, y, 48, 3}, shade(soil, 0.7f));
        fill_rect(d, {0, y + 3, 48, 1}, mix(soil, rgb(200, 170, 120), 0.3f));
        // Every other furrow starts its shoots 3 px further right. For y 3 the expression gives 3
        // + 0 * 3 = 3, for y 11 it gives 3 + 1 * 3 = 6, and so on in turn. The rows then hold
        // seven and six shoots and don't line up into columns.
        for (int x = 3 + (y / 8) % 2 * 3; x < 48; x += 7)
        {
            const Rgba leaf = ripe ? rgb(120, 170, 50) : rgb(90, 160, 70);
            // Two strokes from one root form a V. The ear of a ripe plant is set between their
            // tips, 4 px above the root.
            line(d, static_cast<float>(x), static_cast<float>(y + 2), static_cast<float>(x) - 1.5f, static_cast<float>(y - 2), 1.2f, leaf);
            line(d, static_cast<float>(x), static_cast<float>(y + 2), static_cast<float>(x) + 1.5f, static_cast<float>(y - 2), 1.2f, leaf);
            if (ripe)
                fill_circle(d, static_cast<float>(x), static_cast<float>(y - 2), 1.2f, rgb(230, 190, 60));
        }
    }
}

// ---- buildings of the world map ----

void building(Image& d, int, const Options& o, Context&)
{
    const std::string s = opt_str(o, "style", "house");
    const Rgba glass = rgb(235, 210, 120), door = rgb(90, 55, 30);
    // Battlements along the top edge of a wall or tower.
    auto battlements = [&](int x0, int x1, int y, Rgba c) {
        fill_rect(d, {x0, y, x1 - x0, 3}, c);
        // Teeth of 2 px with gaps of 2. The test keeps the last tooth away from the right end: for
        // the castle, from 13 to 35, they start at 13, 17, 21, 25 and 29, and 33 is refused
        // because 33 + 2 is not below 35.
        for (int x = x0; x + 2 < x1; x += 4)
            fill_rect(d, {x, y - 3, 2, 3}, c);
    };
    if (s == "house")
    {
        // A cottage: plastered walls, a door and two windows under a roof
        // with a chimney.
        const Rgba wall = opt_color(o, "color", rgb(205, 185, 145)), roof = opt_color(o, "roof", rgb(160, 60, 40));
        fill_rect(d, {11, 25, 26, 19}, wall);
        // The chimney comes before the roof so that the slope hides its foot.
        fill_rect(d, {30, 10, 4, 10}, rgb(120, 80, 70));
        fill_polygon(d, {{7, 27}, {24, 11}, {41, 27}}, roof);
        // A thin lighter strip along the left slope. It shares the eaves corner and the ridge with
        // the roof below it and marks the side the light falls on.
        fill_polygon(d, {{7, 27}, {24, 11}, {24, 14}, {10, 27}}, light(roof));
        fill_rect(d, {21, 33, 6, 11}, door);
        for (int x : {14, 30})
        {
            fill_rect(d, {x, 30, 5, 5}, glass);
            fill_rect(d, {x + 2, 30, 1, 5}, dark(wall));
        }
    }
    else if (s == "mansion")
    {
        // A wide house of two floors: rows of windows, a porch and a slate
        // roof with a gable over the door.
        const Rgba wall = opt_color(o, "color", rgb(215, 200, 170)), roof = opt_color(o, "roof", rgb(80, 90, 115));
        fill_rect(d, {5, 19, 38, 25}, wall);
        fill_polygon(d, {{3, 20}, {10, 9}, {38, 9}, {45, 20}}, roof);
        fill_polygon(d, {{17, 20}, {24, 11}, {31, 20}}, light(roof));
        // Two columns on each side, mirrored about the middle, in two rows: eight windows. The
        // columns leave x 18 to 30 free for the door, the porch and the window above it.
        for (int x : {8, 14, 30, 36})
            for (int y : {23, 33})
            {
                fill_rect(d, {x, y, 4, 6}, glass);
                fill_rect(d, {x, y + 2, 4, 1}, dark(wall));
            }
        fill_rect(d, {21, 23, 6, 5}, glass);
        fill_rect(d, {19, 31, 10, 2}, dark(wall));
        fill_rect(d, {21, 33, 6, 11}, door);
        fill_rect(d, {24, 33, 1, 11}, dark(door));
    }
    else if (s == "castle")
    {
        // A keep between two towers, battlements on each, a gate and a
        // banner.
        const Rgba stone = opt_color(o, "color", rgb(150, 150, 160)), roof = opt_color(o, "roof", rgb(60, 80, 150));
        fill_rect(d, {13, 18, 22, 26}, stone);
        battlements(13, 35, 18, stone);
        // The towers stand directly against the keep, at x 3 to 13 and 35 to 45. A roof runs from
        // x - 1 to x + 11 and so overhangs its tower of 10 px by 1 px on each side.
        for (int x : {3, 35})
        {
            fill_rect(d, {x, 14, 10, 30}, shade(stone, 0.85f));
            fill_polygon(d, {{x - 1.0f, 14}, {x + 5.0f, 3}, {x + 11.0f, 14}}, roof);
            fill_rect(d, {x + 4, 22, 2, 5}, rgb(30, 30, 40));
        }
        // Courses of stone at y 24, 29, 34 and 39 over the full width of the keep. The gate is
        // painted later and covers them where it stands; its disc has the same width as its
        // rectangle, which gives a round arch.
        for (int y = 24; y < 44; y += 5)
            fill_rect(d, {13, y, 22, 1}, shade(stone, 0.75f));
        fill_rect(d, {20, 32, 8, 12}, rgb(30, 25, 25));
        fill_circle(d, 24, 32, 4, rgb(30, 25, 25));
        fill_rect(d, {23, 5, 1, 11}, rgb(60, 50, 40));
        fill_polygon(d, {{24, 5}, {31, 7}, {24, 9}}, rgb(200, 40, 40));
    }
    else if (s == "tower" || s == "watchtower")
    {
        // A round tower of stone, a slit window or two and a pointed roof
        // (a watchtower: a wooden one, with a platform).
        const bool wood = s == "watchtower";
        // The style only selects the default colours here; a colour given as an option wins for
        // both kinds of tower.
        const Rgba wall = opt_color(o, "color", wood ? rgb(140, 100, 60) : rgb(140, 135, 150));
        const Rgba roof = opt_color(o, "roof", wood ? rgb(110, 70, 40) : rgb(90, 60, 120));
        fill_rect(d, {16, 14, 16, 30}, wall);
        // A lighter strip on the left quarter makes the flat wall look round. The joints are drawn
        // after it so that they cross both tones.
        fill_rect(d, {16, 14, 4, 30}, light(wall));
        for (int y = 20; y < 44; y += 6)
            fill_rect(d, {16, y, 16, 1}, shade(wall, 0.75f));
        if (wood)
            fill_rect(d, {11, 12, 26, 3}, dark(wall));
        fill_polygon(d, {{12, 14}, {24, 2}, {36, 14}}, roof);
        fill_rect(d, {23, 20, 2, 5}, rgb(30, 30, 40));
        fill_rect(d, {23, 30, 2, 5}, rgb(30, 30, 40));
        fill_rect(d, {21, 38, 6, 6}, door);
    }
    else if (s == "grove")
    {
        // Trees close together round a dark way in.
        const Rgba leaf = opt_color(o, "color", rgb(50, 120, 50));
        fill_circle(d, 24, 30, 9, rgb(25, 20, 15));
        fill_rect(d, {16, 30, 16, 14}, rgb(25, 20, 15));
        // Each tree is given as x, y and radius. The trees come after the dark hollow and overlap
        // its edge, so it seems to lie behind them. Trunk, crown and highlight follow in that
        // order, and the highlight grows with the crown as half its radius.
        for (auto [x, y, r] : std::vector<std::array<float, 3>>{{10, 24, 9}, {38, 24, 9}, {24, 13, 10}, {7, 36, 7}, {41, 36, 7}})
        {
            fill_rect(d, {static_cast<int>(x) - 1, static_cast<int>(y), 3, 12}, rgb(90, 60, 35));
            fill_circle(d, x, y, r, leaf);
            fill_circle(d, x - 3, y - 3, r / 2, light(leaf));
        }
        fill_polygon(d, {{18, 44}, {30, 44}, {27, 36}, {21, 36}}, rgb(120, 95, 60));
    }
    else if (s == "dome")
    {
        // A round dome of glass and steel over a wide base.
        const Rgba steel = opt_color(o, "color", rgb(170, 180, 195));
        fill_rect(d, {6, 34, 36, 10}, shade(steel, 0.8f));
        fill_circle(d, 24, 34, 16, rgb(120, 190, 220));
        fill_rect(d, {6, 34, 36, 1}, steel);
        fill_rect(d, {4, 35, 40, 9}, shade(steel, 0.8f));
        // Four ribs from the top of the dome at (24, 18) to the base line, at x 12, 20, 28 and 36.
        for (int x = 12; x <= 36; x += 8)
            line(d, 24, 18, static_cast<float>(x), 34, 1, steel);
        fill_circle(d, 18, 26, 3, rgb(230, 245, 255));
        fill_rect(d, {21, 37, 6, 7}, rgb(40, 50, 60));
    }
    else if (s == "station")
    {
        // A low hall with a clock over its doors and a roof along its
        // length: a station of the coach roads.
        const Rgba wall = opt_color(o, "color", rgb(180, 120, 90)), roof = opt_color(o, "roof", rgb(70, 80, 90));
        fill_rect(d, {4, 24, 40, 20}, wall);
        fill_polygon(d, {{2, 25}, {8, 16}, {40, 16}, {46, 25}}, roof);
        fill_circle(d, 24, 20, 4, rgb(240, 235, 210));
        line(d, 24, 20, 24, 17, 1, rgb(30, 30, 30));
        line(d, 24, 20, 26, 21, 1, rgb(30, 30, 30));
        for (int x : {8, 34})
            fill_rect(d, {x, 29, 6, 6}, glass);
        fill_rect(d, {19, 30, 10, 14}, door);
    }
    else if (s == "farm")
    {
        // A barn with its wide door and a fence and a haystack by it.
        const Rgba wall = opt_color(o, "color", rgb(170, 60, 45));
        fill_rect(d, {8, 22, 24, 22}, wall);
        fill_polygon(d, {{5, 23}, {20, 10}, {35, 23}}, dark(wall));
        fill_rect(d, {14, 30, 12, 14}, rgb(230, 220, 200));
        line(d, 14, 30, 26, 44, 1.5f, wall);
        line(d, 26, 30, 14, 44, 1.5f, wall);
        fill_circle(d, 39, 38, 7, rgb(220, 190, 90));
        // The fence comes last and runs over the whole width, nine posts and a rail, so it stands
        // in front of both the barn and the haystack.
        for (int x = 2; x < 46; x += 5)
            fill_rect(d, {x, 40, 1, 5}, rgb(150, 110, 60));
        fill_rect(d, {0, 42, 48, 1}, rgb(150, 110, 60));
    }
    else if (s == "windmill")
    {
        // A mill tower with its four sails.
        const Rgba wall = opt_color(o, "color", rgb(225, 215, 190));
        fill_polygon(d, {{17, 44}, {20, 18}, {28, 18}, {31, 44}}, wall);
        fill_polygon(d, {{18, 19}, {24, 11}, {30, 19}}, rgb(120, 70, 45));
        fill_rect(d, {22, 36, 4, 8}, door);
        for (int i = 0; i < 4; ++i)
        {
            // The sails point along the diagonals, at 45, 135, 225 and 315 degrees, and so form an
            // X. The first tip is at about (36, 28).
            const float a = kPi / 4 + kPi / 2 * static_cast<float>(i);
            line(d, 24, 16, 24 + 17 * std::cos(a), 16 + 17 * std::sin(a), 3, rgb(140, 100, 60));
            // The cloth starts 6 px out from the hub and lies over the wider wooden arm, which
            // stays bare near the middle. The hub disc is painted after the loop to cover the
            // crossing.
            line(d, 24 + 6 * std::cos(a), 16 + 6 * std::sin(a), 24 + 17 * std::cos(a), 16 + 17 * std::sin(a), 1,
                 rgb(240, 235, 220));
        }
        fill_circle(d, 24, 16, 2, rgb(80, 60, 40));
    }
    else if (s == "shrine")
    {
        // A small roofed shrine on a step, a light within.
        const Rgba wood = opt_color(o, "color", rgb(170, 50, 40));
        fill_rect(d, {8, 40, 32, 4}, rgb(160, 155, 150));
        fill_rect(d, {13, 24, 3, 16}, wood);
        fill_rect(d, {32, 24, 3, 16}, wood);
        fill_rect(d, {16, 26, 16, 14}, rgb(60, 40, 30));
        // The glow needs the dark back wall to be there already, and the roof and the beam come
        // after it, so the light stays inside the shrine.
        radial_glow(d, 24, 32, 6, rgb(255, 220, 120));
        fill_polygon(d, {{5, 25}, {24, 12}, {43, 25}}, rgb(70, 70, 80));
        fill_rect(d, {9, 22, 30, 3}, wood);
    }
    else if (s == "well")
    {
        // A stone ring of a well under a little roof with its bucket.
        const Rgba stone = opt_color(o, "color", rgb(150, 145, 140));
        fill_rect(d, {11, 30, 26, 14}, stone);
        // The mouth of the well: a darker ring as wide as the wall below it, from 11 to 37, with
        // the water 3 px narrower on each side. The ring also hides the straight upper edge of the
        // wall.
        fill_ellipse(d, 24, 30, 13, 4, shade(stone, 0.7f));
        fill_ellipse(d, 24, 30, 10, 3, rgb(40, 60, 90));
        fill_rect(d, {12, 12, 2, 18}, rgb(110, 75, 45));
        fill_rect(d, {34, 12, 2, 18}, rgb(110, 75, 45));
        fill_polygon(d, {{8, 14}, {24, 5}, {40, 14}}, rgb(150, 60, 40));
        line(d, 24, 14, 24, 22, 1, rgb(60, 50, 40));
        fill_rect(d, {22, 22, 5, 4}, rgb(120, 90, 60));
    }
    else if (s == "warehouse")
    {
        // A long shed of boards with a wide door and crates by it.
        const Rgba wood = opt_color(o, "color", rgb(150, 110, 70));
        fill_rect(d, {3, 20, 42, 24}, wood);
        for (int x = 6; x < 44; x += 4)
            fill_rect(d, {x, 20, 1, 24}, dark(wood));
        // Roof and doorway follow the seams between the boards and cover them, which saves the
        // loop above from having to leave gaps.
        fill_polygon(d, {{1, 21}, {7, 12}, {41, 12}, {47, 21}}, rgb(90, 90, 100));
        fill_rect(d, {16, 28, 16, 16}, rgb(70, 50, 30));
        for (int x : {5, 36})
        {
            fill_rect(d, {x, 36, 7, 7}, rgb(190, 150, 90));
            outline_rect(d, {x, 36, 7, 7}, dark(wood));
        }
    }
    else
        unknown("building", s);
    finish(d);
}

} // namespace

// Called by drawers() in draw.cpp while it fills its table. An entry is assigned, so a name that
// is already there would be replaced without notice; the names here differ from the ones set in
// draw.cpp. A new drawer has to be entered here, since its function can't be reached from outside
// by any other path.
void add_thing_drawers(std::map<std::string, Drawer>& to)
{
    to["seat"] = seat;
    to["table"] = table;
    to["cabinet"] = cabinet;
    to["frame"] = frame;
    to["board"] = board;
    to["box"] = box;
    to["vessel"] = vessel;
    to["stove"] = stove;
    to["instrument"] = instrument;
    to["food"] = food;
    to["thing"] = thing;
    to["beast"] = beast;
    to["building"] = building;
    to["dish"] = dish;
    to["statue"] = statue;
    to["field"] = field;
}

} // namespace assetgen
