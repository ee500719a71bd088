#include "tiles.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>

namespace assetgen
{

const Image& TileLibrary::sheet(const std::string& name)
{
    std::lock_guard lock(mutex_);
    auto it = sheets_.find(name);
    if (it != sheets_.end())
        return it->second;
    return sheets_.emplace(name, load_png(dir_ + "/" + name + ".png")).first->second;
}

Image TileLibrary::grid(const std::string& name, int col, int row)
{
    return sheet(name).crop({col * 32, row * 32, 32, 32});
}

const std::vector<Image>& TileLibrary::blobs(const std::string& name, Rect region)
{
    const Image& img = sheet(name);
    char keybuf[128];
    std::snprintf(keybuf, sizeof keybuf, "%s:%d,%d,%d,%d", name.c_str(), region.x, region.y, region.w, region.h);
    {
        std::lock_guard lock(mutex_);
        auto it = blobs_.find(keybuf);
        if (it != blobs_.end())
            return it->second;
    }

    const int W = region.w, H = region.h;
    std::vector<int> label(static_cast<std::size_t>(W) * H, -1);
    std::vector<Rect> boxes;
    std::vector<int> counts;
    std::vector<std::pair<int, int>> stack;
    auto opaque = [&](int x, int y) { return img.get(region.x + x, region.y + y).a > 40; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            if (label[static_cast<std::size_t>(y) * W + x] >= 0 || !opaque(x, y))
                continue;
            int id = static_cast<int>(boxes.size());
            int x0 = x, y0 = y, x1 = x, y1 = y, n = 0;
            stack.clear();
            stack.emplace_back(x, y);
            label[static_cast<std::size_t>(y) * W + x] = id;
            while (!stack.empty())
            {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                ++n;
                x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        int nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= W || ny >= H)
                            continue;
                        auto& l = label[static_cast<std::size_t>(ny) * W + nx];
                        if (l >= 0 || !opaque(nx, ny))
                            continue;
                        l = id;
                        stack.emplace_back(nx, ny);
                    }
            }
            boxes.push_back({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
            counts.push_back(n);
        }

    // Pieces of one sprite (a detached shadow, a loose sparkle) lie inside or
    // right beside the main piece: merge boxes that overlap.
    bool merged = true;
    std::vector<bool> alive(boxes.size(), true);
    std::vector<int> group(boxes.size());
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i] = static_cast<int>(i);
    while (merged)
    {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
        {
            if (!alive[i])
                continue;
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
            {
                if (!alive[j])
                    continue;
                Rect a = boxes[i], b = boxes[j];
                int ix = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                int iy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                if (ix <= 0 || iy <= 0)
                    continue;
                // Only a piece lying mostly inside the other belongs to it;
                // neighbours of a tight pack merely touch.
                if (ix * iy * 2 < std::min(a.w * a.h, b.w * b.h))
                    continue;
                int nx0 = std::min(a.x, b.x), ny0 = std::min(a.y, b.y);
                int nx1 = std::max(a.x + a.w, b.x + b.w), ny1 = std::max(a.y + a.h, b.y + b.h);
                // Never grow a sprite past one big tile.
                if (nx1 - nx0 > 66 || ny1 - ny0 > 66)
                    continue;
                boxes[i] = {nx0, ny0, nx1 - nx0, ny1 - ny0};
                counts[i] += counts[j];
                alive[j] = false;
                group[j] = static_cast<int>(i);
                merged = true;
            }
        }
    }

    auto root = [&](int g) {
        while (group[static_cast<std::size_t>(g)] != g)
            g = group[static_cast<std::size_t>(g)];
        return g;
    };
    std::vector<int> keep;
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        Rect b = boxes[i];
        if (!alive[i] || counts[i] < 40 || b.w < 9 || b.h < 9)
            continue;
        // Shapes much wider than high are rows of touching small sprites,
        // and a shape larger than a tile is a knot of neighbours packed
        // against each other, not one creature.
        if (b.w > 3 * b.h || b.h > 3 * b.w || b.w > 34 || b.h > 34)
            continue;
        keep.push_back(static_cast<int>(i));
    }
    std::sort(keep.begin(), keep.end(), [&](int ia, int ib) {
        const Rect& a = boxes[static_cast<std::size_t>(ia)];
        const Rect& b = boxes[static_cast<std::size_t>(ib)];
        int ba = (a.y + a.h / 2) / 32, bb = (b.y + b.h / 2) / 32;
        if (ba != bb)
            return ba < bb;
        return a.x < b.x;
    });
    // Each sprite takes only its own pixels, not those of a neighbour that
    // reaches into its box.
    std::vector<Image> out;
    for (int i : keep)
    {
        Rect b = boxes[static_cast<std::size_t>(i)];
        Image spr(b.w, b.h);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x)
            {
                int l = label[static_cast<std::size_t>(b.y + y) * W + b.x + x];
                if (l >= 0 && root(l) == i)
                    spr.set(x, y, img.get(region.x + b.x + x, region.y + b.y + y));
            }
        out.push_back(std::move(spr));
    }

    std::lock_guard lock(mutex_);
    return blobs_.emplace(keybuf, std::move(out)).first->second;
}

const std::vector<int>& TileLibrary::shelves(const std::string& name)
{
    {
        std::lock_guard lock(mutex_);
        if (auto it = shelves_.find(name); it != shelves_.end())
            return it->second;
    }
    const Image& img = sheet(name);
    const int W = img.width(), H = img.height();
    auto opaque = [&](int x, int y) { return img.get(x, y).a > 40; };
    // Within a tile most opaque pixels continue into the row below; between
    // two shelves only the tallest tiles of each meet. The share of a row's
    // pixels that continue from the row above drops to a sharp low at the
    // top of a shelf.
    std::vector<int> count(static_cast<std::size_t>(H), 0);
    std::vector<float> share(static_cast<std::size_t>(H), 1.0f);
    for (int y = 0; y < H; ++y)
    {
        int joined = 0;
        for (int x = 0; x < W; ++x)
            if (opaque(x, y))
            {
                ++count[static_cast<std::size_t>(y)];
                joined += y > 0 && opaque(x, y - 1);
            }
        if (y > 0)
        {
            const int most = std::max(count[static_cast<std::size_t>(y)], count[static_cast<std::size_t>(y) - 1]);
            share[static_cast<std::size_t>(y)] = most > 0 ? static_cast<float>(joined) / most : 0.0f;
        }
    }
    std::vector<int> tops{0};
    for (int y = 1; y < H; ++y)
    {
        const float v = share[static_cast<std::size_t>(y)];
        if (v >= 0.3f || y - tops.back() < 12)
            continue;
        bool lowest = true;
        for (int j = std::max(1, y - 8); j <= std::min(H - 1, y + 8) && lowest; ++j)
            lowest = share[static_cast<std::size_t>(j)] >= v;
        if (lowest)
            tops.push_back(y);
    }
    // Shelves of whole, untrimmed 32 px tiles run into each other without
    // a low: a long shelf of about a whole number of tiles is that many.
    std::vector<int> out;
    for (std::size_t i = 0; i < tops.size(); ++i)
    {
        out.push_back(tops[i]);
        const int next = i + 1 < tops.size() ? tops[i + 1] : H, gap = next - tops[i];
        const int k = (gap + 16) / 32;
        if (gap >= 60 && k >= 2 && std::abs(gap - 32 * k) <= 2)
            for (int j = 1; j < k; ++j)
                out.push_back(tops[i] + gap * j / k);
    }
    std::lock_guard lock(mutex_);
    return shelves_.emplace(name, std::move(out)).first->second;
}

Image TileLibrary::tile_at(const std::string& name, int px, int py, Rect* where)
{
    const Image& img = sheet(name);
    const std::vector<int>& tops = shelves(name);
    const int W = img.width();
    py = std::clamp(py, 0, img.height() - 1);
    auto shelf = std::upper_bound(tops.begin(), tops.end(), py) - 1;
    const int y0 = *shelf, y1 = shelf + 1 != tops.end() ? *(shelf + 1) : img.height(), H = y1 - y0;
    auto opaque = [&](int x, int y) { return img.get(x, y0 + y).a > 40; };
    // Connected shapes of the shelf, labelled on demand.
    std::vector<int> label(static_cast<std::size_t>(W) * H, -1);
    std::vector<Rect> boxes;
    std::vector<int> areas;
    auto flood = [&](int fx, int fy) {
        const int id = static_cast<int>(boxes.size());
        int bx0 = fx, by0 = fy, bx1 = fx, by1 = fy, n = 0;
        std::vector<std::pair<int, int>> stack{{fx, fy}};
        label[static_cast<std::size_t>(fy) * W + fx] = id;
        while (!stack.empty())
        {
            auto [cx, cy] = stack.back();
            stack.pop_back();
            ++n;
            bx0 = std::min(bx0, cx), bx1 = std::max(bx1, cx), by0 = std::min(by0, cy), by1 = std::max(by1, cy);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H)
                        continue;
                    int& l = label[static_cast<std::size_t>(ny) * W + nx];
                    if (l >= 0 || !opaque(nx, ny))
                        continue;
                    l = id;
                    stack.emplace_back(nx, ny);
                }
        }
        boxes.push_back({bx0, by0, bx1 - bx0 + 1, by1 - by0 + 1});
        areas.push_back(n);
        return id;
    };

    // The shape nearest to the point, unless that is a loose speck (a drop
    // of a fountain's spray) beside a much larger shape that also lies
    // within reach.
    int main_id = -1, best = 12 * 12 + 1, sx = -1, largest = -1;
    for (int y = std::max(0, py - y0 - 12); y <= std::min(H - 1, py - y0 + 12); ++y)
        for (int x = std::max(0, px - 12); x <= std::min(W - 1, px + 12); ++x)
        {
            const int dx = x - px, dy = y - (py - y0);
            if (dx * dx + dy * dy > 12 * 12 || !opaque(x, y))
                continue;
            int id = label[static_cast<std::size_t>(y) * W + x];
            if (id < 0)
                id = flood(x, y);
            if (dx * dx + dy * dy < best)
                best = dx * dx + dy * dy, main_id = id, sx = x;
            if (largest < 0 || areas[static_cast<std::size_t>(id)] > areas[static_cast<std::size_t>(largest)])
                largest = id;
        }
    if (main_id < 0)
        return Image();
    if (areas[static_cast<std::size_t>(main_id)] < 80 && areas[static_cast<std::size_t>(main_id)] * 4 < areas[static_cast<std::size_t>(largest)])
    {
        main_id = largest;
        const Rect& b = boxes[static_cast<std::size_t>(largest)];
        sx = std::clamp(px, b.x, b.x + b.w - 1);
    }
    auto mine = [&](int x, int y) { return label[static_cast<std::size_t>(y) * W + x] == main_id; };
    const Rect shape = boxes[static_cast<std::size_t>(main_id)];
    int left = shape.x, right = shape.x + shape.w - 1;

    // cost[c]: pixels of column shape.x + c - 1 joined to the next column;
    // height[c]: the shape's pixels in column shape.x + c.
    const int n = shape.w;
    std::vector<int> cost(static_cast<std::size_t>(n), 0), height(static_cast<std::size_t>(n), 0);
    for (int c = 0; c < n; ++c)
        for (int y = shape.y; y < shape.y + shape.h; ++y)
        {
            const int x = shape.x + c;
            height[static_cast<std::size_t>(c)] += mine(x, y);
            if (c == 0 || !mine(x - 1, y))
                continue;
            bool joined = false;
            for (int dy = -1; dy <= 1 && !joined; ++dy)
                joined = y + dy >= 0 && y + dy < H && mine(x, y + dy);
            cost[static_cast<std::size_t>(c)] += joined;
        }
    // Cut the shape into tiles of at most 32 columns where the fewest of
    // its pixels join one column to the next. A joint of a few pixels
    // between two solid parts (small tiles such as potions or rings, packed
    // with their shadows) is a cut worth taking even where the width does
    // not call for one; a thin thing (a blade, a staff) has no such joint,
    // as its columns are no thicker than the joint itself.
    const int widest = 32, narrowest = 6;
    auto mean = [&](int a, int b) {
        a = std::max(a, 0), b = std::min(b, n);
        int sum = 0;
        for (int c = a; c < b; ++c)
            sum += height[static_cast<std::size_t>(c)];
        return b > a ? static_cast<float>(sum) / (b - a) : 0.0f;
    };
    std::vector<int> value(static_cast<std::size_t>(n), 0);
    for (int c = 1; c < n; ++c)
    {
        const int k = cost[static_cast<std::size_t>(c)];
        value[static_cast<std::size_t>(c)] = 3.0f * k < std::min(mean(c - 6, c), mean(c, c + 6)) ? -1 : k;
    }
    // total[c]: the least sum of values over the cuts of columns [0, c)
    // into pieces, the last ending at column c - 1.
    const int inf = 1 << 28;
    std::vector<int> total(static_cast<std::size_t>(n) + 1, inf), from(static_cast<std::size_t>(n) + 1, -1);
    total[0] = 0;
    for (int c = 1; c <= n; ++c)
        for (int s = std::max(0, c - widest); s < c; ++s)
        {
            // Pieces inside the shape are at least a few columns wide;
            // the end pieces may be the edge of a neighbour.
            if (s > 0 && c < n && c - s < narrowest)
                continue;
            if (total[static_cast<std::size_t>(s)] >= inf)
                continue;
            const int v = total[static_cast<std::size_t>(s)] + (s > 0 ? value[static_cast<std::size_t>(s)] : 0);
            if (v < total[static_cast<std::size_t>(c)])
                total[static_cast<std::size_t>(c)] = v, from[static_cast<std::size_t>(c)] = s;
        }
    // Walk back to the piece holding the point's column.
    for (int c = n; c > 0;)
    {
        const int s = from[static_cast<std::size_t>(c)];
        if (s < 0)
            break;
        if (sx - shape.x >= s && sx - shape.x < c)
        {
            left = shape.x + s, right = shape.x + c - 1;
            break;
        }
        c = s;
    }

    // Loose pieces (a shadow, sparkles, the stand under an orb) lying
    // mostly within the tile's columns are its own, and widen it as long as
    // it stays within a tile's width.
    const int cut_left = left, cut_right = right;
    std::vector<bool> keep;
    for (bool grew = true; grew;)
    {
        grew = false;
        for (int y = 0; y < H; ++y)
            for (int x = left; x <= right; ++x)
                if (opaque(x, y) && label[static_cast<std::size_t>(y) * W + x] < 0)
                    flood(x, y);
        keep.resize(boxes.size());
        keep[static_cast<std::size_t>(main_id)] = true;
        for (std::size_t id = 0; id < boxes.size(); ++id)
        {
            const Rect& b = boxes[id];
            const int b1 = b.x + b.w - 1, inside = std::min(b1, right) - std::max(b.x, left) + 1;
            if (keep[id] || inside * 2 < b.w || std::max(b1, right) - std::min(b.x, left) + 1 > widest)
                continue;
            keep[id] = true;
            left = std::min(left, b.x), right = std::max(right, b1);
            grew = true;
        }
    }
    // The main shape's pixels beyond a cut belong to a neighbour.
    auto kept = [&](int x, int y) {
        const int l = label[static_cast<std::size_t>(y) * W + x];
        return l >= 0 && keep[static_cast<std::size_t>(l)] && (l != main_id || (x >= cut_left && x <= cut_right));
    };
    int top = H, bottom = -1;
    for (int y = 0; y < H; ++y)
        for (int x = left; x <= right; ++x)
            if (kept(x, y))
                top = std::min(top, y), bottom = std::max(bottom, y);
    Image out(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (kept(x, y))
                out.set(x - left, y - top, img.get(x, y0 + y));
    if (where)
        *where = {left, y0 + top, right - left + 1, bottom - top + 1};
    return out;
}

bool TileLibrary::is_grid(const std::string& name)
{
    // The floor and wall sheets are laid out as a plain grid; the others
    // pack trimmed sprites (feat.png's trees and statues among them).
    return name == "floor" || name == "wall";
}

} // namespace assetgen
