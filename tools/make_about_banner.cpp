// Draws the About box's title banner, bitmap 103: 343 x 65 pixels, 24-bit, bottom-up.
//
//   make_about_banner OUT.bmp           writes the banner
//   make_about_banner --check FILE.bmp  exits 1 when FILE differs from what would be written
//
// The drawing uses only IEEE-exact operations (no trigonometry, no fused multiply-add), so the
// file is the same byte for byte wherever it is generated.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kWidth = 343;
constexpr int kHeight = 65;
constexpr int kSubsamples = 4;  // per axis, for the coverage of smooth edges

struct Colour {
    double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A stroke with round ends from a to b.
struct Capsule {
    double ax, ay, bx, by, radius;
};

// A stroke along a circle, from direction s clockwise on screen to direction e, at most half a
// turn. Directions need not be unit vectors.
struct Arc {
    double cx, cy, radius, halfWidth, sx, sy, ex, ey;
};

struct Glyph {
    std::vector<Capsule> capsules;
    std::vector<Arc> arcs;
};

bool Inside(const Capsule& c, double x, double y) {
    const double dx = c.bx - c.ax, dy = c.by - c.ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - c.ax) * dx + (y - c.ay) * dy) / length2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double px = x - (c.ax + t * dx), py = y - (c.ay + t * dy);
    return px * px + py * py <= c.radius * c.radius;
}

bool Inside(const Arc& a, double x, double y) {
    const double vx = x - a.cx, vy = y - a.cy;
    // With y growing downward, a positive cross product turns clockwise on screen.
    if (a.sx * vy - a.sy * vx < 0 || vx * a.ey - vy * a.ex < 0) return false;
    const double d = std::sqrt(vx * vx + vy * vy);
    return std::fabs(d - a.radius) <= a.halfWidth;
}

bool Inside(const Glyph& g, double x, double y) {
    for (const Capsule& c : g.capsules)
        if (Inside(c, x, y)) return true;
    for (const Arc& a : g.arcs)
        if (Inside(a, x, y)) return true;
    return false;
}

// The share of pixel (px, py) that the glyph covers, 0..1.
double Coverage(const Glyph& g, int px, int py, double dx = 0, double dy = 0) {
    int hits = 0;
    for (int j = 0; j < kSubsamples; ++j) {
        for (int i = 0; i < kSubsamples; ++i) {
            const double x = px + (i + 0.5) / kSubsamples - dx;
            const double y = py + (j + 0.5) / kSubsamples - dy;
            hits += Inside(g, x, y) ? 1 : 0;
        }
    }
    return double(hits) / (kSubsamples * kSubsamples);
}

// The point at distance r from (cx, cy) in direction (dx, dy).
Capsule Dot(double cx, double cy, double r, double dx, double dy, double radius) {
    const double n = std::sqrt(dx * dx + dy * dy);
    const double x = cx + r * dx / n, y = cy + r * dy / n;
    return {x, y, x, y, radius};
}

// The word "rindle" in smooth lower-case strokes, from pen position x0.
Glyph Title(double x0) {
    constexpr double kPen = 2.7;            // stroke half width
    constexpr double kBase = 51, kTop = 25;  // baseline and x-height
    constexpr double kAscender = 9;
    constexpr double kBowl = (kBase - kTop) / 2 - kPen;  // bowl radius to the stroke's centre
    constexpr double kMid = (kBase + kTop) / 2;
    constexpr double kGap = 5;
    Glyph g;
    auto stem = [&](double x, double top) {
        g.capsules.push_back({x, top + kPen, x, kBase - kPen, kPen});
    };
    auto arc = [&](double cx, double sx, double sy, double ex, double ey) {
        g.arcs.push_back({cx, kMid, kBowl, kPen, sx, sy, ex, ey});
    };
    double x = x0 + kPen;
    // r: a stem and a shoulder ending with a round cap.
    stem(x, kTop);
    arc(x + kBowl, -1, 0, 0.8, -0.6);
    g.capsules.push_back(Dot(x + kBowl, kMid, kBowl, 0.8, -0.6, kPen));
    x += kBowl + 0.8 * kBowl + 2 * kPen + kGap;
    // i: a stem and its dot.
    stem(x, kTop);
    g.capsules.push_back({x, kTop - 7, x, kTop - 7, kPen + 0.4});
    x += 2 * kPen + kGap;
    // n: two stems joined by an arch.
    stem(x, kMid);
    g.capsules.push_back({x, kTop + kPen, x, kMid, kPen});
    arc(x + kBowl, -1, 0, 1, 0);
    stem(x + 2 * kBowl, kMid);
    x += 2 * kBowl + 2 * kPen + kGap;
    // d: a round bowl and a tall stem.
    arc(x + kBowl, -1, 0, 1, 0);
    arc(x + kBowl, 1, 0, -1, 0);
    stem(x + 2 * kBowl, kAscender);
    x += 2 * kBowl + 2 * kPen + kGap;
    // l: a tall stem.
    stem(x, kAscender);
    x += 2 * kPen + kGap;
    // e: a bar and a bowl open at the lower right.
    const double cx = x + kBowl;
    g.capsules.push_back({cx - kBowl, kMid, cx + kBowl, kMid, kPen * 0.8});
    arc(cx, 0.72, 0.69, -1, 0);
    arc(cx, -1, 0, 1, 0);
    g.capsules.push_back(Dot(cx, kMid, kBowl, 0.72, 0.69, kPen));
    return g;
}

// The maker's name in small straight-stroked capitals, cap height h, from pen position (x0, y0)
// at the top of the letters.
Glyph Maker(double x0, double y0, double h) {
    constexpr double kPen = 0.95;
    const double w = h * 0.62, gap = h * 0.38;
    Glyph g;
    auto line = [&](double ax, double ay, double bx, double by) {
        g.capsules.push_back({ax, ay, bx, by, kPen});
    };
    double x = x0;
    const double b = y0 + h;
    // Z
    line(x, y0, x + w, y0), line(x + w, y0, x, b), line(x, b, x + w, b);
    x += w + gap;
    // E
    line(x, y0, x, b), line(x, y0, x + w, y0), line(x, y0 + h / 2, x + w * 0.8, y0 + h / 2),
        line(x, b, x + w, b);
    x += w + gap;
    // L
    line(x, y0, x, b), line(x, b, x + w, b);
    x += w + gap;
    // T
    line(x, y0, x + w, y0), line(x + w / 2, y0, x + w / 2, b);
    x += w + gap;
    // A
    line(x, b, x + w / 2, y0), line(x + w / 2, y0, x + w, b),
        line(x + w * 0.22, y0 + h * 0.62, x + w * 0.78, y0 + h * 0.62);
    return g;
}

// The emblem: a slope whose edge is a hard staircase on the left and turns smooth on the
// right, as the filter leaves it. Gives the emblem's share of the pixel, 0..1.
double Emblem(int px, int py) {
    constexpr double kLeft = 14, kRight = 74, kBottom = 54;
    if (px < kLeft || px >= kRight || py >= kBottom) return 0;
    auto edge = [](double x) { return 54 - (x - 14) * 0.62; };  // rises to the right
    constexpr double kStep = 6;
    const double fromLeft = (px - kLeft) / (kRight - kLeft);
    if (fromLeft < 0.5) {
        // Aliased: whole steps of kStep pixels, each taking the edge height at its middle.
        const double stepX = kLeft + std::floor((px - kLeft) / kStep) * kStep + kStep / 2;
        return py >= std::floor(edge(stepX)) ? 1 : 0;
    }
    int hits = 0;
    for (int j = 0; j < kSubsamples; ++j) {
        for (int i = 0; i < kSubsamples; ++i) {
            const double x = px + (i + 0.5) / kSubsamples, y = py + (j + 0.5) / kSubsamples;
            hits += y >= edge(x) ? 1 : 0;
        }
    }
    return double(hits) / (kSubsamples * kSubsamples);
}

std::vector<std::uint8_t> Draw() {
    const Colour skyTop{0x16, 0x22, 0x38}, skyBottom{0x24, 0x3c, 0x5a};
    const Colour shadow{0x08, 0x0e, 0x18}, ink{0xf6, 0xf2, 0xe8};
    const Colour emblemLeft{0xe0, 0x7a, 0x3a}, emblemRight{0xf2, 0xb8, 0x4a};
    const Colour makerInk{0x9c, 0xc4, 0xe4};
    const Glyph title = Title(90);
    const Glyph maker = Maker(269, 40, 11);

    std::vector<std::uint8_t> rgb(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Colour c = Mix(skyTop, skyBottom, double(y) / (kHeight - 1));
            c = Mix(c, Mix(emblemLeft, emblemRight, (x - 14) / 60.0), Emblem(x, y));
            c = Mix(c, shadow, 0.55 * Coverage(title, x, y, 1.5, 1.5));
            c = Mix(c, ink, Coverage(title, x, y));
            c = Mix(c, makerInk, Coverage(maker, x, y));
            std::uint8_t* p = &rgb[(std::size_t(y) * kWidth + x) * 3];
            p[0] = std::uint8_t(std::lround(c.r));
            p[1] = std::uint8_t(std::lround(c.g));
            p[2] = std::uint8_t(std::lround(c.b));
        }
    }
    return rgb;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v)), out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff), Put16(out, v >> 16);
}

// An uncompressed 24-bit BMP with a positive height: rows bottom-up, each padded to 4 bytes.
std::vector<std::uint8_t> EncodeBmp(const std::vector<std::uint8_t>& rgb) {
    const std::uint32_t rowBytes = (kWidth * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * kHeight;
    std::vector<std::uint8_t> out;
    out.push_back('B'), out.push_back('M');
    Put32(out, 14 + 40 + imageBytes), Put32(out, 0), Put32(out, 14 + 40);
    Put32(out, 40), Put32(out, kWidth), Put32(out, kHeight), Put16(out, 1), Put16(out, 24);
    Put32(out, 0), Put32(out, imageBytes), Put32(out, 3780), Put32(out, 3780), Put32(out, 0),
        Put32(out, 0);
    for (int y = kHeight - 1; y >= 0; --y) {
        const std::uint8_t* row = &rgb[std::size_t(y) * kWidth * 3];
        for (int x = 0; x < kWidth; ++x) {
            out.push_back(row[x * 3 + 2]), out.push_back(row[x * 3 + 1]), out.push_back(row[x * 3]);
        }
        out.resize(out.size() + (rowBytes - kWidth * 3), 0);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s OUT.bmp | --check FILE.bmp\n", argv[0]);
        return 2;
    }
    const char* path = argv[argc - 1];
    const std::vector<std::uint8_t> bmp = EncodeBmp(Draw());
    if (check) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> found{std::istreambuf_iterator<char>(in), {}};
        if (found == bmp) return 0;
        std::fprintf(stderr, "%s differs from the generated banner\n", path);
        return 1;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
    return out ? 0 : 1;
}
