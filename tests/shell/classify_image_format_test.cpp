#include "shell/classify_image_format.h"

#include <gtest/gtest.h>

#include <set>

namespace rindle {
namespace {

constexpr std::int32_t kRefused = kFormatRefused;

TEST(ClassifyImageFormatTest, MapsModePlanesAndDepthToAFormatCode) {
    struct Row {
        std::int16_t mode;
        std::int16_t planes;
        std::int32_t depth;
        std::int32_t expected;
    };
    const Row rows[] = {
        {3, 3, 8, 0x3080000},
        {3, 4, 8, 0x3080100},
        {3, 5, 8, kRefused},
        {13, 5, 16, 0x4100100},
        {17, 1, 32, 0x1200000},
        {1, 2, 16, 0x1100100},
        {7, 2, 8, 0x2080000},
        {7, 5, 8, kRefused},
        {14, 4, 16, 0x4100000},
        {2, 3, 8, kRefused},
        {5, 3, 8, kRefused},
        {6, 3, 8, kRefused},
        {0, 1, 1, kRefused},
        {0, 1, 8, kRefused},
        {9, 3, 8, 0x3080000},
        {18, 3, 8, 0x3080000},
        {-1, 1, 8, 0x1080000},
        {3, 3, 1, kRefused},
        // A fixed channel count with a plane short, or two planes over.
        {4, 3, 8, kRefused},
        {1, 3, 8, kRefused},
        {8, 2, 32, 0x1200100},
        // Multichannel never has an extra plane; no planes is no image.
        {7, 1, 32, 0x1200000},
        {14, 0, 16, kRefused},
        {7, -1, 8, kRefused},
        // Mode and depth are not compared; only 8, 16 and 32 bits are taken.
        {10, 1, 8, 0x1080000},
        {3, 3, 16, 0x3100000},
        {16, 4, 32, 0x3200100},
        {3, 3, 24, kRefused},
        {3, 3, 0, kRefused},
        // The mode is read unsigned: -7 is 65529, a mode whose channels are its planes.
        {-7, 4, 32, 0x4200000},
        {-32768, 2, 16, 0x2100000},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ClassifyImageDescription(row.mode, row.planes, row.depth), row.expected)
            << "mode " << row.mode << ", planes " << row.planes << ", depth " << row.depth;
    }
}

// Over every mode, plane count and depth, exactly the 21 codes come out: never the 2-channel
// codes with alpha.
TEST(ClassifyImageFormatTest, ProducesExactlyTheTwentyOneCodes) {
    std::set<std::int32_t> produced;
    for (int mode = -3; mode <= 20; ++mode) {
        for (int planes = -1; planes <= 6; ++planes) {
            for (int depth : {1, 8, 16, 24, 32, 64}) {
                const std::int32_t code = ClassifyImageDescription(
                    static_cast<std::int16_t>(mode), static_cast<std::int16_t>(planes), depth);
                if (code != kRefused) produced.insert(code);
            }
        }
    }
    const std::set<std::int32_t> expected = {
        0x1080000, 0x1100000, 0x1200000, 0x1080100, 0x1100100, 0x1200100, 0x2080000,
        0x2100000, 0x2200000, 0x3080000, 0x3100000, 0x3200000, 0x3080100, 0x3100100,
        0x3200100, 0x4080000, 0x4100000, 0x4200000, 0x4080100, 0x4100100, 0x4200100};
    EXPECT_EQ(produced, expected);
}

}  // namespace
}  // namespace rindle
