#pragma once
// The stand-in host's document: an image in memory with all its planes interleaved, handed to
// the plug-in by advanceState in the buffers that the plug-in's rectangles and plane ranges
// ask for, and taken back from the output buffer as a host applies a filter's result.
#include <functional>
#include <utility>
#include <vector>

#include "testhost/test_host.h"

namespace rindle {

struct ImageLayout {
    std::int16_t mode = plugInModeRGBColor;
    std::int16_t planes = 3;
    std::int32_t depth = 8;  // bits per sample: 8, 16 or 32
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowPadding = 0;  // bytes after every row of the buffers handed over
    bool bottomUp = false;        // buffers handed over with negative rowBytes
};

// Writes a level in 0..1 as one sample of the given depth, on the host's scales: 0..255,
// 0..32768 (rounded to nearest) or a float.
void StoreSample(std::uint8_t* at, std::int32_t depth, double level);

// What the plug-in had asked for when it called advanceState.
struct AdvanceCall {
    bool bigDocument;  // the rectangles were read from the 32-bit fields
    VRect inRect;
    VRect outRect;
    std::int16_t inLoPlane, inHiPlane, outLoPlane, outHiPlane;
};

// The bytes around and between the rows of every buffer handed over hold this.
inline constexpr std::uint8_t kGuardByte = 0xCD;

// Installs advanceState and progressProc and describes the image in the filter record
// (mode, planes, depth, the 16-bit and 32-bit sizes, the filter rectangles). advanceState
// answers advanceStateError when the host's failure injection says "advanceState" fails.
class HostImage {
  public:
    HostImage(TestHost& host, const ImageLayout& layout);
    ~HostImage();
    HostImage(const HostImage&) = delete;
    HostImage& operator=(const HostImage&) = delete;

    static HostImage& Current();

    const ImageLayout& Layout() const { return layout_; }
    std::int32_t SampleBytes() const { return layout_.depth / 8; }
    std::int32_t PixelBytes() const { return layout_.planes * SampleBytes(); }
    std::int32_t RowBytes() const { return layout_.width * PixelBytes(); }

    // The document: height rows of RowBytes() bytes, all planes of a pixel side by side.
    std::vector<std::uint8_t> pixels;

    // The output buffer of the last advanceState written back into the document, over the
    // output rectangle and planes it was handed over for. False when there is none.
    bool ApplyOutput();
    // True while no byte outside the pixels of a buffer handed over has been written.
    bool GuardsIntact() const;

    std::vector<AdvanceCall> advanceCalls;
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;  // (done, total) per call
    OSErr advanceStateError = userCanceledErr;
    // Runs after advanceState has handed the buffers over, so that a test can hand over
    // something else (a null buffer, too few row bytes).
    std::function<void(FilterRecord&)> afterAdvance;

    // Reached by advanceState and progressProc.
    OSErr AdvanceState();
    void Progress(std::int32_t done, std::int32_t total);

    TestHost& host;

  private:
    // One buffer handed over: the area and planes it holds and its bytes with their guards.
    struct Buffer {
        VRect area{};
        std::int16_t loPlane = 0;
        std::int16_t hiPlane = -1;
        std::int32_t rowBytes = 0;  // as handed over, negative when bottom-up
        std::size_t firstRow = 0;   // offset of row 0 in bytes
        std::vector<std::uint8_t> bytes;
        std::int32_t RowSize(std::int32_t sampleBytes) const;
    };

    bool Prepare(Buffer& buffer, const VRect& area, std::int16_t loPlane, std::int16_t hiPlane,
                 const char* what);
    void CopyIn(Buffer& buffer) const;
    template <class F>
    void ForEachPixel(const Buffer& buffer, F f) const;
    bool GuardsIntact(const Buffer& buffer) const;

    ImageLayout layout_;
    Buffer input_;
    Buffer output_;
};

}  // namespace rindle
