#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <tsl/ordered_map.h>

#include "app/noncopyable.hpp"
#include "database/extent.hpp"

namespace quarn::snail
{
class Image;
class Surface;
}

namespace quarn
{

/// Packs pictures into large off-screen buffers (picture pages) and
/// remembers by key where each picture lies. Pages use the buffers from
/// `first_buffer` on, at most `max_pages` of them, so that they stay clear of
/// the tinted copies (30 and up) and the character sprite sheets (40 and
/// up). A picture that is larger than a page, or that would need a page
/// beyond the last, is refused: a warning names its key and nothing is
/// stored for it, so looking it up finds nothing.
class PicLoader : public lib::noncopyable
{
public:
    static constexpr int first_buffer = 20;
    static constexpr int max_pages = 10;
    static constexpr int file_page_size = 1024;

    enum class PageType : int
    {
        chara = 0,
        item = 1,
        portrait = 2,
        map = 3,
        feat = 4,
    };

    /// One segment of a page's skyline: `y` is the height already used
    /// under it. Segments run left to right over the whole page width, and
    /// no two neighbours share `y`.
    struct Skyline
    {
        int x = 0;
        int y = 0;
        int width = 0;

        friend bool operator==(const Skyline&, const Skyline&) = default;
    };

    struct BufferInfo
    {
        BufferInfo(PageType type, int buffer, int width, int height);

        /// The lowest place for a w x h rectangle: the index of the segment
        /// where it starts and the rectangle (buffer left unset).
        std::optional<std::pair<std::size_t, Extent>> find(int width, int height) const;

        /// Raises the skyline over a rectangle placed at segment `index`.
        void insert_extent(std::size_t index, const Extent& extent);

        PageType type;
        int buffer;
        int width;
        int height;
        std::vector<Skyline> skyline;
    };

    using Sources = tsl::ordered_map<PictureKey, Extent>;
    using MapType = tsl::ordered_map<PictureKey, Extent>;

    PicLoader();

    /// Draws the whole image file into a 1024 x 1024 page of `type` under
    /// `key`; a key already stored gets the new picture scaled into its old
    /// rectangle. False when the picture was refused. An unreadable file
    /// raises the image loader's error.
    bool load(const boost::filesystem::path& path, const PictureKey& key, PageType type);

    /// Cuts every source rectangle of the sheet image into pages of `type`
    /// (new pages take the sheet's size). Portraits become 80 x 112 on opaque
    /// black whatever their source size. Without sources the sheet is not
    /// read. The places are known at once, but only the sheet's size is read
    /// now: a page's pictures are drawn, from the sheet read again, when the
    /// page is first drawn from. An unreadable file raises the image
    /// loader's error now; a sheet that cannot be read later leaves its
    /// pictures clear, with a warning.
    void add_predefined_extents(const boost::filesystem::path& path, const Sources& sources, PageType type);
    /// The same from a sheet already read, so that a sheet cut into pages
    /// of two types is read once.
    void add_predefined_extents(const snail::Image& sheet, const Sources& sources, PageType type);
    /// The same from the sheet's pixels (snail::read_texture_pixels): the
    /// pictures are written into their pages with no texture made of the
    /// whole sheet, except for portraits and rectangles running off the
    /// sheet, which are drawn from one.
    void add_predefined_extents(const snail::Surface& sheet, const Sources& sources, PageType type);

    /// Places a w x h rectangle: in the hinted page when it fits, else in
    /// the earliest page of the type with room, else in a new page (the hint
    /// then names the page used). Nothing when the rectangle is larger than
    /// a page of that size or no page is left.
    std::optional<std::pair<std::size_t, Extent>>
    find_extent(int width, int height, PageType type, std::size_t& page_hint, int page_width, int page_height);

    /// Appends a page using buffer 20 + the number of pages before it and
    /// creates (and selects) that buffer.
    BufferInfo& add_buffer(PageType type, int width, int height);

    std::vector<int> get_buffers_of_type(PageType type) const;

    /// Shrinks every page's buffer to one pixel and forgets every page and
    /// picture; numbering starts at 20 again.
    void clear();

    std::optional<Extent> find(const PictureKey& key) const;

    /// Counts the changes to what `find` and the pages answer: a picture
    /// stored, a page added, everything forgotten.
    std::uint64_t changes() const
    {
        return _changes;
    }

    const std::vector<BufferInfo>& buffers() const
    {
        return _buffers;
    }
    const MapType& extents() const
    {
        return _extents;
    }

private:
    // A picture cut from a sheet: its rectangle there and in its page.
    struct Cut
    {
        Extent source;
        Extent rect;
    };

    // Places every source rectangle of a sheet of that size and makes each
    // page as large as the rectangles in it; the pictures are not drawn.
    std::vector<Cut> place_cuts(int sheet_width, int sheet_height, const Sources& sources, PageType type);
    // Draws one cut from the sheet's texture.
    static void draw_cut(const snail::Image& sheet, const Cut& cut, PageType type);
    // Writes the cuts from the sheet's pixels into their pages.
    static void write_cuts(const snail::Surface& sheet, const std::vector<Cut>& cuts, PageType type);
    // Reads the sheet and draws the cuts (all of one page) from it.
    static void draw_cuts_from_file(const boost::filesystem::path& path, const std::vector<Cut>& cuts, PageType type);

    std::optional<std::pair<std::size_t, Extent>> place(
        const PictureKey& key,
        int width,
        int height,
        PageType type,
        std::size_t& page_hint,
        int page_width,
        int page_height);

    std::vector<BufferInfo> _buffers;
    std::uint64_t _changes = 0;
    MapType _extents;
    // True while a sheet's rectangles are placed: new pages wait for their
    // pixels.
    bool _cutting_sheet = false;
};

} // namespace quarn

namespace quarn
{
/// The picture pages of the chips and portraits.
extern PicLoader loader;
} // namespace quarn
