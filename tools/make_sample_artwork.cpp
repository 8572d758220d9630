// Draws the demo's sample artwork: aliased lines at many angles, circles, filled shapes and
// letter-like strokes, in a few flat colours on white, 320 x 240 RGB.
//
//   make_sample_artwork OUT.png           writes the artwork
//   make_sample_artwork --check FILE.png  exits 1 when FILE's pixels differ from what it draws
//
// Integer arithmetic only, so the pixels are the same wherever it runs. The check compares
// decoded pixels, not file bytes, which depend on the PNG compressor.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Colour {
    std::uint8_t r, g, b;
};
constexpr Colour kWhite = {255, 255, 255};
constexpr Colour kBlack = {0, 0, 0};
constexpr Colour kRed = {220, 30, 40};
constexpr Colour kBlue = {30, 60, 200};
constexpr Colour kGreen = {20, 150, 60};
constexpr Colour kYellow = {250, 200, 20};

struct Canvas {
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(kWidth * kHeight * 3);

    void Set(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        std::uint8_t* p = &rgb[(y * kWidth + x) * 3];
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
    // A square brush of the given size centred on (x, y).
    void Dot(int x, int y, int size, Colour c) {
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx) Set(x + dx - size / 2, y + dy - size / 2, c);
    }
};

// Bresenham's line, every pixel stamped with the brush.
void Line(Canvas& canvas, int x0, int y0, int x1, int y1, int size, Colour c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, error = dx + dy;
    for (;;) {
        canvas.Dot(x0, y0, size, c);
        if (x0 == x1 && y0 == y1) return;
        int e2 = 2 * error;
        if (e2 >= dy) error += dy, x0 += sx;
        if (e2 <= dx) error += dx, y0 += sy;
    }
}

// The midpoint circle outline.
void Circle(Canvas& canvas, int cx, int cy, int r, Colour c) {
    for (int x = r, y = 0, error = 1 - r; x >= y; ++y) {
        const int points[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y},
                                  {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& p : points) canvas.Set(cx + p[0], cy + p[1], c);
        if (error < 0) {
            error += 2 * y + 3;
        } else {
            error += 2 * (y - x) + 5;
            --x;
        }
    }
}

void Disc(Canvas& canvas, int cx, int cy, int r, Colour c) {
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r) canvas.Set(cx + x, cy + y, c);
}

// A filled convex polygon, in either winding: the pixels whose centres lie inside.
void Polygon(Canvas& canvas, const std::vector<std::pair<int, int>>& points, Colour c) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool left = false, right = false;
            for (std::size_t i = 0; i < points.size(); ++i) {
                auto [ax, ay] = points[i];
                auto [bx, by] = points[(i + 1) % points.size()];
                // Edge function at the pixel centre, in doubled coordinates.
                long cross = long(bx - ax) * (2 * y + 1 - 2 * ay) -
                             long(by - ay) * (2 * x + 1 - 2 * ax);
                left |= cross < 0;
                right |= cross > 0;
            }
            if (!(left && right)) canvas.Set(x, y, c);
        }
}

// Letter-like strokes: each glyph is a list of strokes on a 4 x 6 grid, slanted by shear.
void Glyphs(Canvas& canvas, int left, int base, int cell, int shear, Colour c) {
    using Stroke = std::array<int, 4>;
    const std::vector<std::vector<Stroke>> glyphs = {
        {{0, 0, 0, 6}, {0, 6, 3, 6}, {3, 6, 4, 5}, {4, 5, 4, 4}, {4, 4, 3, 3}, {3, 3, 0, 3},
         {2, 3, 4, 0}},                                            // R
        {{2, 0, 2, 6}, {1, 0, 3, 0}, {1, 6, 3, 6}},                // I
        {{0, 0, 0, 6}, {0, 6, 4, 0}, {4, 0, 4, 6}},                // N
        {{0, 0, 0, 6}, {0, 6, 2, 6}, {2, 6, 4, 4}, {4, 4, 4, 2}, {4, 2, 2, 0}, {2, 0, 0, 0}},  // D
        {{0, 0, 0, 6}, {0, 0, 4, 0}},                              // L
        {{0, 0, 0, 6}, {0, 6, 4, 6}, {0, 3, 3, 3}, {0, 0, 4, 0}},  // E
        {{0, 6, 4, 6}, {4, 6, 0, 0}, {0, 0, 4, 0}},                // Z
        {{0, 0, 2, 6}, {2, 6, 4, 0}, {1, 2, 3, 2}},                // A
    };
    int x = left;
    for (const auto& glyph : glyphs) {
        for (const Stroke& s : glyph) {
            // Grid y grows upward from the baseline; the shear slants the glyph to the right.
            auto px = [&](int gx, int gy) { return x + gx * cell + gy * cell * shear / 6; };
            Line(canvas, px(s[0], s[1]), base - s[1] * cell, px(s[2], s[3]), base - s[3] * cell,
                 2, c);
        }
        x += 6 * cell;
    }
}

Canvas Draw() {
    Canvas canvas;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) canvas.Set(x, y, kWhite);

    // A fan of one-pixel rays whose ends walk the border of a square: every slope from
    // horizontal through diagonal to vertical, both ways.
    for (int t = -60; t <= 60; t += 8) {
        Line(canvas, 70, 75, 70 + 60, 75 + t, 1, kBlack);
        Line(canvas, 70, 75, 70 + t, 75 - 60, 1, kBlue);
    }
    Line(canvas, 10, 140, 130, 128, 3, kRed);  // thick, nearly horizontal
    Line(canvas, 140, 10, 152, 130, 3, kRed);  // thick, nearly vertical

    for (int r = 12; r <= 48; r += 12) Circle(canvas, 230, 70, r, kBlack);
    Disc(canvas, 230, 70, 8, kRed);
    Disc(canvas, 290, 150, 20, kGreen);

    Polygon(canvas, {{170, 150}, {200, 200}, {250, 130}}, kBlue);
    Polygon(canvas, {{20, 175}, {45, 150}, {70, 175}, {45, 200}}, kYellow);
    Polygon(canvas, {{80, 160}, {80, 200}, {160, 190}, {150, 155}}, kGreen);

    Glyphs(canvas, 12, 232, 4, 2, kBlack);
    Glyphs(canvas, 210, 232, 2, 0, kBlue);
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    const Canvas canvas = Draw();
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
        int w = 0, h = 0, channels = 0;
        std::uint8_t* pixels = stbi_load(argv[2], &w, &h, &channels, 3);
        const bool same = pixels && w == kWidth && h == kHeight &&
                          std::memcmp(pixels, canvas.rgb.data(), canvas.rgb.size()) == 0;
        stbi_image_free(pixels);
        if (!same) std::fprintf(stderr, "%s is not what make_sample_artwork draws\n", argv[2]);
        return same ? 0 : 1;
    }
    if (argc != 2) {
        std::fputs("usage: make_sample_artwork OUT.png | --check FILE.png\n", stderr);
        return 2;
    }
    return stbi_write_png(argv[1], kWidth, kHeight, 3, canvas.rgb.data(), kWidth * 3) ? 0 : 1;
}
