#pragma once
// Aliased test artwork: lines, circles and filled shapes at many angles, drawn without
// antialiasing into a plane of palette indices, so every format can be filled from it.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace rindle::bench {

struct IndexImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;  // one palette index per pixel, row by row
};

inline constexpr int kPaletteSize = 8;

class ArtworkPainter {
public:
    ArtworkPainter(int width, int height)
        : image_{width, height, std::vector<std::uint8_t>(std::size_t(width) * height, 0)} {}

    void Plot(int x, int y, std::uint8_t colour) {
        if (x >= 0 && y >= 0 && x < image_.width && y < image_.height)
            image_.index[std::size_t(y) * image_.width + x] = colour;
    }

    // Bresenham: the classic aliased staircase, pen of `thickness` pixels square.
    void Line(int x0, int y0, int x1, int y1, int thickness, std::uint8_t colour) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            for (int ty = 0; ty < thickness; ++ty)
                for (int tx = 0; tx < thickness; ++tx) Plot(x0 + tx, y0 + ty, colour);
            if (x0 == x1 && y0 == y1) return;
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x0 += sx; }
            if (e2 <= dx) { err += dx; y0 += sy; }
        }
    }

    void Circle(int cx, int cy, int r, bool filled, std::uint8_t colour) {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const int d = x * x + y * y;
                if (d <= r * r && (filled || d > (r - 1) * (r - 1))) Plot(cx + x, cy + y, colour);
            }
    }

    // A filled rectangle of half-extents (a, b), rotated by `angle`, sampled at pixel centres.
    void RotatedBox(int cx, int cy, double a, double b, double angle, std::uint8_t colour) {
        const double c = std::cos(angle), s = std::sin(angle);
        const int reach = int(std::ceil(std::hypot(a, b)));
        for (int y = -reach; y <= reach; ++y)
            for (int x = -reach; x <= reach; ++x) {
                const double u = x * c + y * s, v = -x * s + y * c;
                if (std::abs(u) <= a && std::abs(v) <= b) Plot(cx + x, cy + y, colour);
            }
    }

    IndexImage Take() { return std::move(image_); }

private:
    IndexImage image_;
};

// A small xorshift generator: the same pictures on every compiler and platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed ? seed : 1) {}
    int Roll(int range) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return int(state_ % std::uint32_t(range));
    }

private:
    std::uint32_t state_;
};

// A fixed, seeded mix of shapes that covers the whole image with staircases of every slope.
// Each roll is a statement of its own, so that the order of the rolls is fixed.
inline IndexImage MakeArtwork(int width, int height) {
    constexpr double kDegree = 3.14159265358979 / 180;
    constexpr int kCell = 256;
    ArtworkPainter p(width, height);
    Dice dice(0x2545F491u);
    auto ink = [&] { return std::uint8_t(1 + dice.Roll(kPaletteSize - 1)); };
    for (int gy = 0; gy < height; gy += kCell)
        for (int gx = 0; gx < width; gx += kCell) {
            const int cx = gx + kCell / 2, cy = gy + kCell / 2;
            const int a = 40 + dice.Roll(60), b = 20 + dice.Roll(40);
            const double angle = dice.Roll(360) * kDegree;
            p.RotatedBox(cx, cy, a, b, angle, ink());
            const int ox = gx + dice.Roll(kCell), oy = gy + dice.Roll(kCell);
            const int r = 10 + dice.Roll(50);
            const bool filled = dice.Roll(2) == 0;
            p.Circle(ox, oy, r, filled, ink());
            for (int i = 0; i < 6; ++i) {
                const double ray = (i * 30 + dice.Roll(30)) * kDegree;
                const int len = 60 + dice.Roll(60), pen = 1 + dice.Roll(3);
                p.Line(cx, cy, cx + int(len * std::cos(ray)), cy + int(len * std::sin(ray)), pen,
                       ink());
            }
        }
    return p.Take();
}

}  // namespace rindle::bench
