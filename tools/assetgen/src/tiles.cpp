#include "tiles.hpp"

#include <algorithm>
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

Image TileLibrary::sprite_at(const std::string& name, int px, int py, Rect* where, int reach, int box_w, int box_h)
{
    const Image& img = sheet(name);
    const int rx = box_w > 0 ? box_w / 2 : reach, ry = box_h > 0 ? box_h / 2 : reach;
    const Rect win{std::max(0, px - rx), std::max(0, py - ry), 0, 0};
    const int x1 = std::min(img.width(), px + (box_w > 0 ? box_w - rx : reach)), y1 = std::min(img.height(), py + (box_h > 0 ? box_h - ry : reach));
    const int W = x1 - win.x, H = y1 - win.y;
    auto opaque = [&](int x, int y) { return img.get(win.x + x, win.y + y).a > 40; };
    // The opaque pixel nearest to the point starts the shape.
    int sx = -1, sy = -1, best = 12 * 12 + 1;
    for (int y = std::max(0, py - win.y - 12); y <= std::min(H - 1, py - win.y + 12); ++y)
        for (int x = std::max(0, px - win.x - 12); x <= std::min(W - 1, px - win.x + 12); ++x)
        {
            int dx = x - (px - win.x), dy = y - (py - win.y);
            if (dx * dx + dy * dy < best && opaque(x, y))
                best = dx * dx + dy * dy, sx = x, sy = y;
        }
    if (sx < 0)
        return Image();
    std::vector<char> in(static_cast<std::size_t>(W) * H, 0);
    std::vector<std::pair<int, int>> stack{{sx, sy}};
    in[static_cast<std::size_t>(sy) * W + sx] = 1;
    int bx0 = sx, by0 = sy, bx1 = sx, by1 = sy;
    while (!stack.empty())
    {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        bx0 = std::min(bx0, cx), bx1 = std::max(bx1, cx), by0 = std::min(by0, cy), by1 = std::max(by1, cy);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                int nx = cx + dx, ny = cy + dy;
                if (nx < 0 || ny < 0 || nx >= W || ny >= H)
                    continue;
                char& c = in[static_cast<std::size_t>(ny) * W + nx];
                if (c || !opaque(nx, ny))
                    continue;
                c = 1;
                stack.emplace_back(nx, ny);
            }
    }
    Rect b{bx0, by0, bx1 - bx0 + 1, by1 - by0 + 1};
    // A shape larger than a tile is a knot of sprites packed against each
    // other: the tile-sized square centred on the point is taken of it.
    if (box_w <= 0 && (b.w > 34 || b.h > 34))
    {
        const int cx = px - win.x, cy = py - win.y, half = std::min(16, reach);
        const int x0 = std::max(0, cx - half), y0 = std::max(0, cy - 16);
        b = {x0, y0, std::min(W, cx + half) - x0, std::min(H, cy + 16) - y0};
    }
    Image out(b.w, b.h);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
            if (in[static_cast<std::size_t>(b.y + y) * W + b.x + x])
                out.set(x, y, img.get(win.x + b.x + x, win.y + b.y + y));
    if (where)
        *where = {win.x + b.x, win.y + b.y, b.w, b.h};
    return out;
}

bool TileLibrary::is_grid(const std::string& name)
{
    // The floor and wall sheets are laid out as a plain grid; the others
    // pack trimmed sprites (feat.png's trees and statues among them).
    return name == "floor" || name == "wall";
}

} // namespace assetgen
