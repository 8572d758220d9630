// The preview's rendering: the visible crop of the input, plus a margin, smoothed by the engine
// with the dialog's parameters and sampled into the display image that PaintPreview hands to
// the host. Below 50 % and while the view is dragged the input is sampled as it is.
#include <windows.h>

#include <cstring>

#include "dialog/parameter_dialog_proc.h"
#include "dialog/preview.h"
#include "dialog/preview_sampling.h"
#include "engine/engine.h"
#include "shell/classify_image_format.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

// The engine runs from level 3 (50 %) up, fraction or not.
constexpr std::int32_t kFirstSmoothedLevel = 3;
// Only the inside of the frame changes.
constexpr RECT kPreviewInside{kPreviewLeft + 1, kPreviewTop + 1, kPreviewRight - 1,
                              kPreviewBottom - 1};

void ReleaseHostBuffer(BufferID& buffer, std::uint8_t*& data) {
    if (buffer) {
        const BufferProcs& procs = *CurrentFilterRecord()->bufferProcs;
        if (data) procs.unlockProc(buffer);
        procs.freeProc(buffer);
    }
    buffer = nullptr;
    data = nullptr;
}

// A buffer that the host refuses, or a size its 32-bit procedures cannot take, leaves the
// buffer absent and the preview black.
void AllocateHostBuffer(std::optional<std::int32_t> size, BufferID& buffer, std::uint8_t*& data) {
    const BufferProcs* procs = CurrentFilterRecord()->bufferProcs;
    if (!procs || !size) return;
    if (procs->allocateProc(*size, &buffer) != noErr) {
        buffer = nullptr;
        return;
    }
    data = static_cast<std::uint8_t*>(procs->lockProc(buffer, true));
}

// Gives a buffer a new size in pixels; true when the size changed.
bool ResizeHostBuffer(BufferID& buffer, std::uint8_t*& data, std::int32_t& width,
                      std::int32_t& height, std::int32_t newWidth, std::int32_t newHeight,
                      std::int64_t pixelBytes) {
    if (newWidth == width && newHeight == height) return false;
    width = newWidth;
    height = newHeight;
    ReleaseHostBuffer(buffer, data);
    AllocateHostBuffer(HostBufferSize(newWidth, newHeight, pixelBytes), buffer, data);
    return true;
}

// Takes the sliders' values as the parameters of the next render; false when they are the
// ones of the last render.
bool TakeSliderValues(HWND dialog, PreviewState& state) {
    const SliderValues values = ReadSliderValues(dialog);
    if (values.threshold == state.cachedThreshold && values.softness == state.cachedSoftness &&
        values.bias == state.cachedBias) {
        return false;
    }
    state.cachedThreshold = values.threshold;
    state.cachedSoftness = values.softness;
    state.cachedBias = values.bias;
    return true;
}

// Copies the crop out of the input and smooths it in place; the crop buffer then holds what
// is shown, whatever the engine answered.
SamplingSource SmoothCrop(const PreviewState& state, const FilterRecord& record,
                          const PreviewLayout& layout) {
    const std::ptrdiff_t pixelBytes = std::ptrdiff_t{record.planes} * (record.depth / 8);
    const std::ptrdiff_t cropRowBytes = state.cropWidth * pixelBytes;
    const auto* input = static_cast<std::uint8_t*>(record.inData) +
                        std::ptrdiff_t{layout.y.cropOrigin} * record.inRowBytes +
                        layout.x.cropOrigin * pixelBytes;
    for (std::int32_t row = 0; row < state.cropHeight; ++row) {
        std::memcpy(state.cropData + row * cropRowBytes,
                    input + row * std::ptrdiff_t{record.inRowBytes},
                    static_cast<std::size_t>(cropRowBytes));
    }
    PlaneDesc source{state.cropWidth, state.cropHeight, const_cast<std::uint8_t*>(input),
                     record.inRowBytes};
    PlaneDesc destination{state.cropWidth, state.cropHeight, state.cropData,
                          static_cast<std::int32_t>(cropRowBytes)};
    const EngineJob job{state.cachedThreshold,
                        state.cachedSoftness,
                        state.cachedBias,
                        ClassifyImageFormat(),
                        &source,
                        &destination};
    RunEngine(&job);
    return {state.cropData,   cropRowBytes,        state.cropWidth,
            state.cropHeight, layout.x.cropOrigin, layout.y.cropOrigin};
}

// Fills the display image; false when a buffer it needs is missing.
bool RenderDisplay(const PreviewState& state, const FilterRecord& record,
                   const PreviewLayout& layout, double scale, ImageSize size) {
    if (!state.displayData || !record.inData) return false;
    SamplingSource source{static_cast<const std::uint8_t*>(record.inData),
                          record.inRowBytes,
                          size.columns,
                          size.rows,
                          0,
                          0};
    if (!state.dragging && state.zoomLevel >= kFirstSmoothedLevel) {
        if (!state.cropData) return false;
        source = SmoothCrop(state, record, layout);
    }
    const DisplayImage display{state.displayData, state.displayWidth, state.displayHeight,
                               record.planes};
    return SampleDisplayForDepth(record.depth, source, scale, layout.x.viewStart,
                                 layout.y.viewStart, display);
}

}  // namespace

void ReleasePreviewBuffers(PreviewState& state) {
    ReleaseHostBuffer(state.cropBuffer, state.cropData);
    ReleaseHostBuffer(state.displayBuffer, state.displayData);
}

void UpdatePreview(HWND dialog, bool force, bool paintNow) {
    PreviewState* state = FindPreviewState(dialog);
    if (!state) return;
    const FilterRecord& record = *CurrentFilterRecord();
    const double scale = PreviewScale(*state);
    const ImageSize size = GetImageSize();
    const PreviewLayout layout =
        LayoutPreview(scale, size.rows, size.columns, state->centerX, state->centerY);
    const std::int64_t pixelBytes = std::int64_t{record.planes} * (record.depth / 8);
    if (ResizeHostBuffer(state->cropBuffer, state->cropData, state->cropWidth, state->cropHeight,
                         layout.x.cropSize, layout.y.cropSize, pixelBytes)) {
        force = true;
    }
    if (ResizeHostBuffer(state->displayBuffer, state->displayData, state->displayWidth,
                         state->displayHeight, layout.x.displaySize, layout.y.displaySize,
                         record.planes)) {
        force = true;
    }
    // Notifications that repeat the values of the last render cost nothing more.
    if (!force && !TakeSliderValues(dialog, *state)) return;
    state->centerX = layout.x.center;
    state->centerY = layout.y.center;
    state->pannable = layout.Pannable();
    state->viewCenterX = (layout.x.viewStart + layout.x.viewEnd) / 2;
    state->viewCenterY = (layout.y.viewStart + layout.y.viewEnd) / 2;
    state->displayReady = RenderDisplay(*state, record, layout, scale, size);
    InvalidateRect(dialog, &kPreviewInside, FALSE);
    if (paintNow) {
        SendMessageW(dialog, WM_PAINT, 0, 0);
        ValidateRect(dialog, &kPreviewInside);
    }
}

}  // namespace rindle
