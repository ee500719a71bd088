/*
 * Packs pictures into shared pages and records under each key where its rectangle lies. Both
 * loading a file and cutting a sheet go through place, which lets find_extent choose a page and a
 * spot and then raises that page's skyline, so the next search sees the spot as taken. Pixels
 * follow separately: at once for single files and sheets already read, or when a page is first
 * drawn from for sheets given by path. Pages are only appended, or dropped all together, so a
 * page's index plus first_buffer is its buffer number. Several steps convert between the two and
 * rely on that.
 */
#include "ui/draw_pic_loader.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/log.hpp"
#include "media/application.hpp"
#include "media/hsp.hpp"
#include "media/image.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"

namespace quarn
{

namespace
{

constexpr int portrait_width = 80;
constexpr int portrait_height = 112;

snail::Renderer& renderer()
{
    auto* r = snail::Application::instance().get_renderer();
    if (!r)
        throw std::runtime_error("The window is not open");
    return *r;
}

// Draws with the renderer in `mode`, then puts the previous mode back.
template <typename F>
void with_blend_mode(snail::BlendMode mode, F&& draw)
{
    auto& r = renderer();
    const auto previous = r.blend_mode();
    r.set_blend_mode(mode);
    draw(r);
    r.set_blend_mode(previous);
}

// A rectangle that a fresh page of that size can hold.
bool fits_in_page(int width, int height, int page_width, int page_height)
{
    // The exact page size still fits, and so does a size of 0; negative sizes do not.
    return width >= 0 && height >= 0 && width <= page_width && height <= page_height;
}

void warn_refused(const PictureKey& key, int width, int height, const char* reason)
{
    log::warn("draw") << "Picture " << key << " (" << width << " x " << height << ") is refused: " << reason;
}

} // namespace



// A fresh page starts with one segment of height 0 over its full width. insert_extent keeps the
// segments covering that width without gaps, and find relies on it.
PicLoader::BufferInfo::BufferInfo(PageType type, int buffer, int width, int height)
    : type(type)
    , buffer(buffer)
    , width(width)
    , height(height)
    , skyline{Skyline{0, 0, width}}
{
}

// Tries the left end of each segment as a start and keeps the spot where the rectangle's bottom
// edge ends highest on the page. Take a page 100 wide with segments (x 0, y 50, width 30) and (x
// 30, y 20, width 70): a 40 x 10 rectangle would end at 60 from the first but at 30 from the
// second, so the result is index 1 at (30, 20). Nothing is reserved here.
std::optional<std::pair<std::size_t, Extent>> PicLoader::BufferInfo::find(int w, int h) const
{
    int best_top = std::numeric_limits<int>::max();
    int best_width = std::numeric_limits<int>::max();
    std::optional<std::pair<std::size_t, Extent>> best;

    for (std::size_t i = 0; i < skyline.size(); ++i)
    {
        const int x = skyline[i].x;
        int y = 0;
        int width_left = w;
        bool fits = false;
        for (std::size_t j = i; j < skyline.size(); ++j)
        {
            // The rectangle must clear the deepest segment it spans, so y can only grow as more
            // segments are taken in. That is why a failed height check ends this start at once.
            y = std::max(y, skyline[j].y);
            if (x < 0 || y < 0 || x + w > width || y + h > height)
                break;
            width_left -= skyline[j].width;
            if (width_left <= 0)
            {
                fits = true;
                break;
            }
        }
        if (!fits)
            continue;
        // On equal bottom edges the narrower starting segment wins, which saves wide gaps for wide
        // pictures. If that is equal too, the leftmost stays, because the comparison is strict.
        if (y + h < best_top || (y + h == best_top && skyline[i].width < best_width))
        {
            best_top = y + h;
            best_width = skyline[i].width;
            best = std::pair{i, Extent{x, y, w, h, w, 0}};
        }
    }
    return best;
}

// Index and rectangle must come from find on this same page, with no insertion in between. A 40 x
// 30 rectangle on an empty page 100 wide turns (0, 0, 100) into (0, 30, 40) and (40, 0, 60).
void PicLoader::BufferInfo::insert_extent(std::size_t index, const Extent& e)
{
    skyline.insert(skyline.begin() + static_cast<std::ptrdiff_t>(index), Skyline{e.x, e.y + e.height, e.width});

    // The new segment now overlaps those it covers. Fully covered ones are erased, and k stays put
    // because the next one moves into its slot; the first partly covered one is cut from the left
    // and ends the loop.
    for (std::size_t k = index + 1; k < skyline.size();)
    {
        const auto& previous = skyline[k - 1];
        const int previous_end = previous.x + previous.width;
        if (skyline[k].x >= previous_end)
            break;
        const int shrink = previous_end - skyline[k].x;
        if (shrink < skyline[k].width)
        {
            skyline[k].x += shrink;
            skyline[k].width -= shrink;
            break;
        }
        skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(k));
    }

    // Neighbours of equal height are joined, since find compares segment widths on a tie. After a
    // join k does not advance, because the joined segment may match its next neighbour as well.
    for (std::size_t k = 0; k + 1 < skyline.size();)
    {
        if (skyline[k].y == skyline[k + 1].y)
        {
            skyline[k].width += skyline[k + 1].width;
            skyline.erase(skyline.begin() + static_cast<std::ptrdiff_t>(k + 1));
        }
        else
        {
            ++k;
        }
    }
}



PicLoader::PicLoader()
    : _extents(16)
{
    _extents.max_load_factor(0.75f);
}

// Does not check max_pages itself; find_extent does so before calling. The returned reference,
// like any other into the page list, may dangle once another page is added.
PicLoader::BufferInfo& PicLoader::add_buffer(PageType type, int width, int height)
{
    const int id = first_buffer + static_cast<int>(_buffers.size());
    // A page cut from a sheet gets its pixels once its rectangles are known,
    // only as large as they need.
    if (_cutting_sheet)
        snail::hsp::buffer_deferred(id, 1, 1);
    else
        snail::hsp::buffer(id, width, height);
    ++_changes;
    return _buffers.emplace_back(type, id, width, height);
}

// May add a page but does not reserve the spot. The caller must pass the result to insert_extent
// before searching again, or the same spot is handed out twice; place does both steps.
std::optional<std::pair<std::size_t, Extent>> PicLoader::find_extent(
    int width,
    int height,
    PageType type,
    std::size_t& page_hint,
    int page_width,
    int page_height)
{
    // A rectangle that no fresh page can hold would otherwise add pages
    // without end.
    if (!fits_in_page(width, height, page_width, page_height))
        return std::nullopt;

    const auto with_buffer = [](std::pair<std::size_t, Extent> found, const BufferInfo& page) {
        // BufferInfo::find leaves the buffer number out, so it is filled in here.
        found.second.buffer = page.buffer;
        return found;
    };

    // A hint equal to the number of pages asks for a new page. This also covers the very first
    // picture, when the hint is 0 and there are no pages. A hint beyond that makes the at() below
    // throw.
    if (page_hint == _buffers.size())
    {
        if (_buffers.size() >= static_cast<std::size_t>(max_pages))
            return std::nullopt;
        add_buffer(type, page_width, page_height);
    }
    {
        const auto& hinted = _buffers.at(page_hint);
        if (hinted.type == type)
        {
            if (auto found = hinted.find(width, height))
                return with_buffer(*found, hinted);
        }
    }
    // The loop needs no end condition. With three pages and hint 2 it tries 0 and 1, skips 2 as
    // already tried, then adds page 3. That page has the right type and is empty, and the size
    // check at the top ensures the rectangle fits, so the search ends there or at the page limit.
    for (std::size_t i = 0;; ++i)
    {
        if (i == page_hint)
            continue;
        if (i == _buffers.size())
        {
            if (_buffers.size() >= static_cast<std::size_t>(max_pages))
                return std::nullopt;
            add_buffer(type, page_width, page_height);
        }
        const auto& page = _buffers[i];
        if (page.type != type)
            continue;
        if (auto found = page.find(width, height))
        {
            page_hint = i;
            return with_buffer(*found, page);
        }
    }
}

std::optional<std::pair<std::size_t, Extent>> PicLoader::place(
    const PictureKey& key,
    int width,
    int height,
    PageType type,
    std::size_t& page_hint,
    int page_width,
    int page_height)
{
    auto found = find_extent(width, height, type, page_hint, page_width, page_height);
    if (!found)
    {
        // find_extent gives no reason for a refusal, so its size test is repeated to choose the
        // message.
        if (!fits_in_page(width, height, page_width, page_height))
            warn_refused(key, width, height, "it is larger than a picture page");
        else
            warn_refused(key, width, height, "every picture page is full");
        return std::nullopt;
    }
    // page_hint now names the page that find_extent chose, so the index refers to that page's
    // skyline.
    _buffers.at(page_hint).insert_extent(found->first, found->second);
    return found;
}

bool PicLoader::load(const boost::filesystem::path& path, const PictureKey& key, PageType type)
{
    // Read before any place is taken, so a file that fails to load leaves the pages and stored
    // keys as they were.
    const snail::Image image{path, snail::Color{0, 0, 0, 255}};

    Extent rect;
    if (const auto it = _extents.find(key); it != _extents.end())
    {
        rect = it->second;
    }
    else
    {
        std::size_t hint = 0;
        const auto found = place(key, image.width(), image.height(), type, hint, file_page_size, file_page_size);
        if (!found)
            return false;
        rect = found->second;
    }

    // A page made for a sheet is only as large as the pictures cut into it, so its buffer may be
    // too small for a rectangle its skyline had room for.
    snail::hsp::buffer_grow(rect.buffer, rect.x + rect.width, rect.y + rect.height);
    snail::hsp::gsel(rect.buffer);
    // Without blending the picture replaces what lay in the rectangle, transparency included. That
    // matters when a stored key is loaded again.
    with_blend_mode(snail::BlendMode::none, [&](snail::Renderer& r) {
        r.render_image(image, rect.x, rect.y, rect.width, rect.height);
    });
    _extents[key] = rect;
    ++_changes;
    return true;
}

void PicLoader::add_predefined_extents(const boost::filesystem::path& path, const Sources& sources, PageType type)
{
    // Nothing to cut: the sheet need not even exist.
    if (sources.empty())
        return;
    // Only the sheet's size is read now. Each page gets its pixels, and the
    // sheet is read for them, when the page is first drawn from: most pages
    // wait until play begins.
    const auto [sheet_width, sheet_height] = snail::read_picture_size(path);
    const auto cuts = place_cuts(sheet_width, sheet_height, sources, type);
    for (const auto& page : _buffers)
    {
        // Cuts are grouped by page because each page is drawn on its own, at its own first use.
        // Pages that received nothing from this sheet are left alone.
        std::vector<Cut> on_page;
        for (const auto& cut : cuts)
        {
            if (cut.rect.buffer == page.buffer)
                on_page.push_back(cut);
        }
        if (on_page.empty())
            continue;
        // place_cuts has already requested the real size, so 1 x 1 asks for no further room and
        // this call only attaches the drawing. The path and cuts are captured by value because the
        // drawing runs after this function has returned.
        snail::hsp::buffer_grow_deferred(
            page.buffer, 1, 1, [path, type, on_page = std::move(on_page)] { draw_cuts_from_file(path, on_page, type); });
    }
}

void PicLoader::draw_cuts_from_file(const boost::filesystem::path& path, const std::vector<Cut>& cuts, PageType type)
{
    const snail::Color key{0, 0, 0, 255};
    try
    {
        // Portraits are scaled, so they are drawn from a texture of the
        // sheet.
        if (type == PageType::portrait)
        {
            const auto sheet = snail::read_image(path, key);
            for (const auto& cut : cuts)
                draw_cut(sheet, cut, type);
        }
        else
        {
            write_cuts(snail::read_texture_pixels(path, key), cuts, type);
        }
    }
    catch (const std::exception& e)
    {
        // Drawing goes on: the page's pictures from this sheet stay clear.
        log::warn("draw") << "The pictures cut from " << path.string() << " cannot be drawn: " << e.what();
    }
}

std::vector<PicLoader::Cut>
PicLoader::place_cuts(int sheet_width, int sheet_height, const Sources& sources, PageType type)
{
    // First every rectangle is placed, then each page is made as large as
    // the rectangles in it; the caller then draws the pictures.
    std::vector<Cut> cuts;
    cuts.reserve(sources.size());
    // The hint carries over from one source to the next, so pictures of one sheet tend to land on
    // the same page.
    std::size_t hint = 0;
    struct CuttingSheet
    {
        bool& flag;
        explicit CuttingSheet(bool& f)
            : flag(f)
        {
            flag = true;
        }
        ~CuttingSheet()
        {
            flag = false;
        }
    };
    // The destructor clears the flag even if placing throws. If it stayed set, later pages from
    // load would also start as deferred 1 x 1 buffers.
    std::optional<CuttingSheet> cutting{std::in_place, _cutting_sheet};
    for (const auto& [key, source] : sources)
    {
        Extent rect;
        if (const auto it = _extents.find(key); it != _extents.end())
        {
            rect = it->second;
            // Buffer 23 is page 3. Moving the hint there makes the next new picture try the page
            // of this known one first.
            hint = static_cast<std::size_t>(rect.buffer - first_buffer);
        }
        else
        {
            const bool portrait = type == PageType::portrait;
            const int width = portrait ? portrait_width : source.width;
            const int height = portrait ? portrait_height : source.height;
            // The sheet's size serves as the page size, so a portrait is refused when its sheet is
            // smaller than 80 x 112, even if an existing page has room.
            const auto found = place(key, width, height, type, hint, sheet_width, sheet_height);
            if (!found)
                continue;
            rect = found->second;
            rect.frame_width = source.frame_width;
            _extents[key] = rect;
            ++_changes;
        }
        // A known key is cut as well, so its picture is drawn again into the rectangle it already
        // has.
        cuts.push_back(Cut{source, rect});
    }
    cutting.reset();

    for (const auto& page : _buffers)
    {
        int width = 0;
        int height = 0;
        for (const auto& cut : cuts)
        {
            if (cut.rect.buffer != page.buffer)
                continue;
            // The farthest right and bottom edges set the size: cuts at x 0 and x 48, each 48
            // wide, need 96 pixels. A page without cuts from this sheet stays at 0 and is skipped
            // below.
            width = std::max(width, cut.rect.x + cut.rect.width);
            height = std::max(height, cut.rect.y + cut.rect.height);
        }
        if (width > 0 && height > 0)
            snail::hsp::buffer_grow_deferred(page.buffer, width, height, nullptr);
    }
    return cuts;
}

void PicLoader::draw_cut(const snail::Image& sheet, const Cut& cut, PageType type)
{
    const auto& [source, rect] = cut;
    snail::hsp::gsel(rect.buffer);
    if (type == PageType::portrait)
    {
        // The black must be laid down first and the portrait blended over it, so that see-through
        // parts of the portrait end up opaque black.
        snail::hsp::boxf(rect.x, rect.y, rect.width, rect.height, {0, 0, 0, 255});
        with_blend_mode(snail::BlendMode::blend, [&](snail::Renderer& r) {
            r.render_image(
                sheet, source.x, source.y, source.width, source.height, rect.x, rect.y, rect.width, rect.height);
        });
    }
    else
    {
        // Other pictures are copied without blending, which keeps their own transparency in the
        // page.
        with_blend_mode(snail::BlendMode::none, [&](snail::Renderer& r) {
            r.render_image_crop(sheet, source.x, source.y, source.width, source.height, rect.x, rect.y);
        });
    }
}

void PicLoader::add_predefined_extents(const snail::Image& sheet, const Sources& sources, PageType type)
{
    for (const auto& cut : place_cuts(sheet.width(), sheet.height(), sources, type))
        draw_cut(sheet, cut, type);
}

void PicLoader::add_predefined_extents(const snail::Surface& sheet, const Sources& sources, PageType type)
{
    write_cuts(sheet, place_cuts(sheet.width(), sheet.height(), sources, type), type);
}

void PicLoader::write_cuts(const snail::Surface& sheet, const std::vector<Cut>& cuts, PageType type)
{
    // A texture of the sheet only for the pictures that cannot be written
    // straight into their page.
    std::optional<snail::Image> texture;
    for (const auto& cut : cuts)
    {
        const auto& [source, rect] = cut;
        // Portraits need scaling and skip the direct write. When put_pixels returns false, the cut
        // falls through to the texture below.
        if (type != PageType::portrait &&
            snail::hsp::put_pixels(
                rect.buffer, sheet, source.x, source.y, source.width, source.height, rect.x, rect.y))
        {
            continue;
        }
        if (!texture)
            texture.emplace(sheet);
        draw_cut(*texture, cut, type);
    }
}

std::vector<int> PicLoader::get_buffers_of_type(PageType type) const
{
    std::vector<int> result;
    for (const auto& page : _buffers)
    {
        if (page.type == type)
            result.push_back(page.buffer);
    }
    return result;
}

void PicLoader::clear()
{
    // The buffers are shrunk while the page list still holds their numbers.
    for (const auto& page : _buffers)
        snail::hsp::buffer(page.buffer, 1, 1);
    _buffers.clear();
    _extents.clear();
    // The counter goes on rising instead of returning to 0, so a caller that compares it with a
    // remembered value notices that its rectangles are out of date.
    ++_changes;
}

std::optional<Extent> PicLoader::find(const PictureKey& key) const
{
    if (const auto it = _extents.find(key); it != _extents.end())
        return it->second;
    return std::nullopt;
}

} // namespace quarn
