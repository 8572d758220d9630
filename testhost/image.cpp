/*
 * Keeps the one live HostImage as the document of a filter run. Its constructor writes the layout
 * into the filter record and installs advanceState and progressProc, which reach it through
 * Current(). Each advanceState is logged and recorded. Prepare then builds a fresh guarded buffer
 * for the input request and for the output request, and copies the document's pixels of those
 * planes into it through ForEachPixel. The record's data pointers are then set to row 0 of each
 * buffer. ApplyOutput copies the last output buffer back into pixels, and GuardsIntact checks that
 * nothing outside the handed pixels was written.
 */
#include "testhost/image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rindle {
namespace {

HostImage* current = nullptr;

// Bytes of guard before the first and after the last row of every buffer.
constexpr std::size_t kGuardBytes = 64;

OSErr RINDLE_HOSTCALL OnAdvanceState() { return HostImage::Current().AdvanceState(); }

void RINDLE_HOSTCALL OnProgress(std::int32_t done, std::int32_t total) {
    HostImage::Current().Progress(done, total);
}

// Copies a 16-bit Rect into a VRect field by field, in top, left, bottom, right order.
VRect Widen(const Rect& rect) { return {rect.top, rect.left, rect.bottom, rect.right}; }

std::int16_t Narrow(std::int32_t value) {
    // Clamps only from above for the 16-bit record fields: a width of 40000 is given as 32767,
    // while the 32-bit fields keep 40000.
    return static_cast<std::int16_t>(std::min<std::int32_t>(value, INT16_MAX));
}

// A zero or negative height or width counts as empty.
bool IsEmpty(const VRect& area) { return area.bottom <= area.top || area.right <= area.left; }

}  // namespace

void StoreSample(std::uint8_t* at, std::int32_t depth, double level) {
    // At 8 bits the level is scaled by 255 and rounded: 0.5 gives 127.5 + 0.5, stored as 128. At
    // 16 bits the scale is 32768, so 0.5 gives 16384. Any other depth is written as a 4-byte
    // float.
    if (depth == 8) {
        *at = static_cast<std::uint8_t>(level * 255.0 + 0.5);
    } else if (depth == 16) {
        const auto sample = static_cast<std::uint16_t>(level * 32768.0 + 0.5);
        std::memcpy(at, &sample, sizeof sample);
    } else {
        const auto sample = static_cast<float>(level);
        std::memcpy(at, &sample, sizeof sample);
    }
}

std::int32_t HostImage::Buffer::RowSize(std::int32_t sampleBytes) const {
    return (area.right - area.left) * (hiPlane - loPlane + 1) * sampleBytes;
}

HostImage::HostImage(TestHost& owner, const ImageLayout& layout) : host(owner), layout_(layout) {
    if (current) {
        std::fputs("HostImage: only one at a time\n", stderr);
        std::abort();
    }
    current = this;
    // A negative height gives an empty document rather than a huge one.
    pixels.assign(std::size_t(RowBytes()) * std::size_t(std::max(layout.height, 0)), 0);
    FilterRecord& record = host.record;
    record.advanceState = OnAdvanceState;
    record.progressProc = OnProgress;
    record.imageMode = layout.mode;
    record.planes = layout.planes;
    record.depth = layout.depth;
    record.imageSize = record.wholeSize = {Narrow(layout.height), Narrow(layout.width)};
    record.filterRect = {0, 0, Narrow(layout.height), Narrow(layout.width)};
    // A flat document: every plane is a non-layer plane, interleaved.
    record.inNonLayerPlanes = record.outNonLayerPlanes = record.absNonLayerPlanes = layout.planes;
    record.inColumnBytes = record.outColumnBytes = PixelBytes();
    record.inPlaneBytes = record.outPlaneBytes = SampleBytes();
    host.bigDocument.imageSize32 = host.bigDocument.wholeSize32 = {layout.height, layout.width};
    host.bigDocument.filterRect32 = {0, 0, layout.height, layout.width};
}

HostImage::~HostImage() {
    // Clearing these leaves no pointer in the record to this image's buffers or procedures once it
    // is gone.
    host.record.advanceState = nullptr;
    host.record.progressProc = nullptr;
    host.record.inData = host.record.outData = nullptr;
    current = nullptr;
}

HostImage& HostImage::Current() {
    if (!current) {
        std::fputs("HostImage: advanceState or progressProc called with no image\n", stderr);
        std::abort();
    }
    return *current;
}

OSErr HostImage::AdvanceState() {
    host.Log("advanceState");
    FilterRecord& record = host.record;
    // The 32-bit rectangles are read only when the plug-in has set PluginUsing32BitCoordinates;
    // otherwise the 16-bit ones are widened.
    const bool big = record.bigDocumentData && record.bigDocumentData->PluginUsing32BitCoordinates;
    advanceCalls.push_back({big, big ? record.bigDocumentData->inRect32 : Widen(record.inRect),
                            big ? record.bigDocumentData->outRect32 : Widen(record.outRect),
                            record.inLoPlane, record.inHiPlane, record.outLoPlane,
                            record.outHiPlane});
    // The request is recorded before the failure check; on failure inData and outData keep what
    // the previous call set.
    if (host.ShouldFail("advanceState")) return advanceStateError;
    const AdvanceCall& asked = advanceCalls.back();
    // The host copies the source into the destination before the filter runs.
    const bool haveInput = Prepare(input_, asked.inRect, asked.inLoPlane, asked.inHiPlane, "input");
    const bool haveOutput =
        Prepare(output_, asked.outRect, asked.outLoPlane, asked.outHiPlane, "output");
    record.inData = haveInput ? input_.bytes.data() + input_.firstRow : nullptr;
    record.inRowBytes = haveInput ? input_.rowBytes : 0;
    record.outData = haveOutput ? output_.bytes.data() + output_.firstRow : nullptr;
    record.outRowBytes = haveOutput ? output_.rowBytes : 0;
    // Runs last, so whatever it writes into the record replaces the buffers just set.
    if (afterAdvance) afterAdvance(record);
    return noErr;
}

void HostImage::Progress(std::int32_t done, std::int32_t total) {
    host.Log("progressProc", nullptr, done);
    progress.emplace_back(done, total);
}

bool HostImage::Prepare(Buffer& buffer, const VRect& area, std::int16_t loPlane,
                        std::int16_t hiPlane, const char* what) {
    // Reset first, so an empty or refused request leaves no buffer from an earlier call, and
    // ApplyOutput then has nothing to apply.
    buffer = Buffer{};
    if (IsEmpty(area)) return false;
    if (area.top < 0 || area.left < 0 || area.bottom > layout_.height ||
        area.right > layout_.width || loPlane < 0 || hiPlane < loPlane ||
        hiPlane >= layout_.planes) {
        host.misuse.push_back(std::string("advanceState: the ") + what +
                              " rectangle or planes lie outside the image");
        return false;
    }
    buffer.area = area;
    buffer.loPlane = loPlane;
    buffer.hiPlane = hiPlane;
    // Worked: 10 pixels wide, planes 0..2, 8 bits and padding 2 give a stride of 30 + 2 = 32; 5
    // rows take 64 + 160 + 64 = 288 bytes, all starting as guard.
    const std::int32_t stride = buffer.RowSize(SampleBytes()) + layout_.rowPadding;
    const std::size_t rows = std::size_t(area.bottom - area.top);
    buffer.bytes.assign(kGuardBytes + rows * std::size_t(stride) + kGuardBytes, kGuardByte);
    buffer.rowBytes = layout_.bottomUp ? -stride : stride;
    // Bottom-up puts row 0 in the last stride: with the numbers above, firstRow is 64 + 4 * 32 =
    // 192 and rowBytes is -32, so row y always lies at firstRow + y * rowBytes.
    buffer.firstRow = kGuardBytes + (layout_.bottomUp ? (rows - 1) * std::size_t(stride) : 0);
    CopyIn(buffer);
    return true;
}

// Calls f(offset in the document, offset in the buffer, bytes) for every pixel of the buffer.
template <class F>
void HostImage::ForEachPixel(const Buffer& buffer, F f) const {
    // Only planes loPlane..hiPlane are handed over, side by side, so a handed pixel is narrower
    // than a document pixel when the range is partial.
    const std::int32_t handedBytes = (buffer.hiPlane - buffer.loPlane + 1) * SampleBytes();
    for (std::int32_t y = buffer.area.top; y < buffer.area.bottom; ++y) {
        const std::ptrdiff_t row =
            std::ptrdiff_t(buffer.firstRow) + std::ptrdiff_t(y - buffer.area.top) * buffer.rowBytes;
        for (std::int32_t x = buffer.area.left; x < buffer.area.right; ++x) {
            // Worked: 8-bit RGB of width 100 with loPlane 1 puts pixel x 2, y 3 at 3 * 300 + 2 * 3
            // + 1 = 907 in pixels.
            const std::size_t document = std::size_t(y) * std::size_t(RowBytes()) +
                                         std::size_t(x) * std::size_t(PixelBytes()) +
                                         std::size_t(buffer.loPlane) * std::size_t(SampleBytes());
            const std::size_t handed =
                std::size_t(row) + std::size_t(x - buffer.area.left) * std::size_t(handedBytes);
            f(document, handed, std::size_t(handedBytes));
        }
    }
}

void HostImage::CopyIn(Buffer& buffer) const {
    ForEachPixel(buffer, [&](std::size_t document, std::size_t handed, std::size_t size) {
        std::memcpy(buffer.bytes.data() + handed, pixels.data() + document, size);
    });
}

bool HostImage::ApplyOutput() {
    if (output_.bytes.empty()) return false;
    ForEachPixel(output_, [&](std::size_t document, std::size_t handed, std::size_t size) {
        std::memcpy(pixels.data() + document, output_.bytes.data() + handed, size);
    });
    return true;
}

bool HostImage::GuardsIntact(const Buffer& buffer) const {
    if (buffer.bytes.empty()) return true;
    // Mark the pixel bytes, then every byte left unmarked must still be the guard.
    std::vector<bool> pixel(buffer.bytes.size(), false);
    ForEachPixel(buffer, [&](std::size_t, std::size_t handed, std::size_t size) {
        std::fill_n(pixel.begin() + std::ptrdiff_t(handed), size, true);
    });
    for (std::size_t i = 0; i < buffer.bytes.size(); ++i) {
        if (!pixel[i] && buffer.bytes[i] != kGuardByte) return false;
    }
    return true;
}

bool HostImage::GuardsIntact() const { return GuardsIntact(input_) && GuardsIntact(output_); }

}  // namespace rindle
