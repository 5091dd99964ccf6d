/*
 * Cell coordinates and rectangles for layout and clipping, where right and bottom edges lie one
 * past the last cell.
 */
#pragma once

namespace velto::tui {

struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return x + width; }   // one past the last column
    constexpr int bottom() const { return y + height; } // one past the last row
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    // An empty rectangle contains no point, since the far edges are excluded.
    constexpr bool contains(Point p) const {
        return p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
    }
    // The rectangle shrunk by `margin` cells on every side (never negative).
    constexpr Rect inset(int margin) const {
        // The corner moves by the full margin even when the size runs out: width 3 with margin 2
        // gives -1, raised to 0.
        Rect r{x + margin, y + margin, width - 2 * margin, height - 2 * margin};
        if (r.width < 0)
            r.width = 0;
        if (r.height < 0)
            r.height = 0;
        return r;
    }
    constexpr Rect intersect(const Rect& o) const {
        int l = x > o.x ? x : o.x;
        int t = y > o.y ? y : o.y;
        int rr = right() < o.right() ? right() : o.right();
        int bb = bottom() < o.bottom() ? bottom() : o.bottom();
        // Columns 0 to 4 and 3 to 12 share l = 3 and rr = 5, so width 2; rectangles that only
        // touch give 0.
        return Rect{l, t, rr > l ? rr - l : 0, bb > t ? bb - t : 0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace velto::tui
