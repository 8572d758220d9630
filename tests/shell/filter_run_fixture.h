#pragma once
// A stand-in host with the real module loaded, an image, scripting, suites and UI hooks, for
// the tests of Start, scripting and the registry; and the same job run through the engine
// directly, to compare the module's output with.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "shell/classify_image_format.h"
#include "shell/parameter_block.h"
#include "testhost/descriptors.h"
#include "testhost/image.h"
#include "testhost/suites.h"
#include "testhost/ui_hooks.h"

namespace rindle {

inline constexpr std::int16_t kUntouched = 12345;  // a result no step of the filter writes
inline constexpr DescriptorKeyID kThsh = FourCharCode("Thsh");
inline constexpr DescriptorKeyID kSftn = FourCharCode("Sftn");
inline constexpr DescriptorKeyID kBias = FourCharCode("Bias");
inline constexpr DescriptorKeyID kPdpx = FourCharCode("PDPX");
inline constexpr DescriptorKeyID kPdpy = FourCharCode("PDPY");

inline std::vector<std::int32_t> Values(const ParameterBlock& block) {
    return {block.threshold, block.softness, block.bias, block.dialogX, block.dialogY};
}

// Sample k of a staircase: two colours meeting along a line of slope 2/3, each plane its own
// pair of levels, alpha (the last plane when extraPlane) opaque or half.
inline std::vector<std::uint8_t> StaircasePixels(const ImageLayout& layout, bool extraPlane) {
    const std::size_t samples = std::size_t(layout.width) * layout.height * layout.planes;
    std::vector<std::uint8_t> pixels(samples * std::size_t(layout.depth / 8));
    for (std::int32_t y = 0; y < layout.height; ++y) {
        for (std::int32_t x = 0; x < layout.width; ++x) {
            const bool inside = 3 * x > 2 * y + layout.width / 3;
            for (std::int32_t p = 0; p < layout.planes; ++p) {
                const std::size_t index = (std::size_t(y) * layout.width + x) * layout.planes + p;
                const bool alpha = extraPlane && p == layout.planes - 1;
                const double level = alpha    ? (x % 7 == 0 ? 0.5 : 1.0)
                                     : inside ? 0.9 - 0.2 * p
                                              : 0.1 + 0.15 * p;
                StoreSample(&pixels[index * std::size_t(layout.depth / 8)], layout.depth, level);
            }
        }
    }
    return pixels;
}

// The engine run over a copy of the document, as Start should run it.
inline std::vector<std::uint8_t> EngineOutput(const ImageLayout& layout,
                                              const std::vector<std::uint8_t>& pixels,
                                              std::int32_t threshold, std::int32_t softness,
                                              std::int32_t bias) {
    std::vector<std::uint8_t> source = pixels;
    std::vector<std::uint8_t> destination = pixels;
    const std::int32_t rowBytes = layout.width * layout.planes * (layout.depth / 8);
    const PlaneDesc in{layout.width, layout.height, source.data(), rowBytes};
    const PlaneDesc out{layout.width, layout.height, destination.data(), rowBytes};
    const EngineJob job{
        threshold, softness,
        bias,      ClassifyImageDescription(layout.mode, layout.planes, layout.depth),
        &in,       &out};
    EXPECT_EQ(RunEngine(&job), kEngineOk);
    return destination;
}

class FilterRunTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(host.Load(RINDLE_MODULE_PATH)) << host.loadError; }

    // The handles as Parameters leaves them, then this block and flag; the log starts afresh.
    void GiveParameters(const ParameterBlock& block, std::uint8_t flag) {
        host.resultOnEntry = noErr;
        ASSERT_EQ(host.Call(filterSelectorParameters), noErr);
        Block() = block;
        Flag() = flag;
        host.calls.clear();
        suites.suiteCalls.clear();
    }

    ParameterBlock& Block() { return *host.HandleData<ParameterBlock>(host.record.parameters); }
    std::uint8_t& Flag() { return *host.HandleData<std::uint8_t>(host.DataHandle()); }

    HostImage& MakeImage(const ImageLayout& layout = {plugInModeRGBColor, 3, 8, 12, 9},
                         bool staircase = true) {
        image.emplace(host, layout);
        if (staircase) image->pixels = StaircasePixels(layout, layout.planes > ChannelsOf(layout));
        return *image;
    }

    static std::int32_t ChannelsOf(const ImageLayout& layout) {
        const std::int32_t code =
            ClassifyImageDescription(layout.mode, layout.planes, layout.depth);
        return code == kFormatRefused ? layout.planes : code >> 24;
    }

    TestHost host;
    HostSuites suites{host};
    HostUIHooks uiHooks{suites};
    HostScripting scripting{host};
    std::optional<HostImage> image;
};

}  // namespace rindle
