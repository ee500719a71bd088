#pragma once

#include <optional>
#include <unordered_map>

#include "app/noncopyable.hpp"
#include "media/color.hpp"

namespace quarn
{

/// Keeps a tinted copy of each map page: a second buffer of the page's size
/// holding the page's pixels multiplied by a colour. Copies are numbered
/// from 30 in reservation order. A copy's buffer is made (empty, at the
/// page's size) when it is first needed, not when it is reserved: a page
/// that the current map never draws costs no pixels. A page wanted in two
/// lights may get a second copy (`use_light`), numbered down from 39.
class TintedBuffers : public lib::noncopyable
{
public:
    static constexpr int first_buffer = 30;

    struct TintedBufferInfo
    {
        int buffer = 0;
        /// Set to (0, 0, 0, 0) at reservation and never changed afterwards.
        snail::Color color{0, 0, 0, 0};
        /// The source's size, read at reservation.
        int width = 0;
        int height = 0;
        bool made = false;
        /// What the copy was last left holding by `note_light` (see
        /// `holds_light`), with the write stamps of the source and of the
        /// copy at that time.
        bool lit = false;
        snail::Color light{0, 0, 0, 0};
        int recipe = 0;
        std::uint64_t source_stamp = 0;
        std::uint64_t copy_stamp = 0;
    };

    /// The last buffer number a copy may have: the character sprite sheets
    /// start at 40. Second copies are numbered down from it.
    static constexpr int last_buffer = 39;

    /// Numbers the copy of `source` and notes the source's size (selecting
    /// `source` to read it, and leaving it selected). The copy's buffer is
    /// made later, by `tinted_buffer_of` or `tint`.
    void reserve_tinted_buffer(int source);

    /// Redraws the copy of `source` through the colour's red, green and
    /// blue with the caller's copy mode. Without `force`, a colour equal to
    /// the entry's draws nothing and gives false. Throws for a source that
    /// has no copy. The copy stays selected.
    bool tint(int source, const snail::Color& color, bool force);

    /// Notes that the copy of `source` now holds the source lit by `light`
    /// in the way numbered `recipe`, as the source and the copy stand.
    /// Call it when neither is selected for drawing.
    void note_light(int source, const snail::Color& light, int recipe);

    /// Whether the copy of `source` still holds what `note_light` noted for
    /// this light and recipe: neither the source nor the copy has been
    /// drawn into, written or made anew since. Drawing it again would give
    /// the same pixels.
    bool holds_light(int source, const snail::Color& light, int recipe) const;

    /// Makes the copy of `source` that holds `light` and `recipe` the one
    /// drawn from and gives true; else gives false, and the copy to be lit
    /// is the one drawn from. A page lit in one light and wanted in another
    /// (the town by the hour, the dungeon indoors, both from one page) gets
    /// a second copy while buffer numbers are free, so that each light is
    /// drawn once; the copy lit longest ago is the one lit again.
    bool use_light(int source, const snail::Color& light, int recipe);

    /// Shrinks every copy to one pixel and forgets them.
    void clear();

    /// The buffer of the copy of `source`, if reserved; the copy is made
    /// first when it does not exist yet (the selection is kept).
    std::optional<int> tinted_buffer_of(int source);

    int next_index() const
    {
        return _next_index;
    }

private:
    void make(TintedBufferInfo& info);
    void drop_second_copies();

    std::unordered_map<int, TintedBufferInfo> _buffers;
    /// The second copies, by source, kept as a copy is kept (its `buffer`
    /// numbered down from `last_buffer`); a use swaps it with the first.
    std::unordered_map<int, TintedBufferInfo> _second;
    int _next_index = 0;
};

} // namespace quarn

namespace quarn
{
/// The tinted copies of the map pages.
extern TintedBuffers tinted_buffers;
} // namespace quarn
