#include <cstdlib>

#include "dialog/parameter_dialog.h"
#include "engine/engine.h"
#include "shell/classify_image_format.h"
#include "shell/last_used_parameters.h"
#include "shell/script_parameters.h"
#include "shell/selectors.h"
#include "shell/shell_state.h"

namespace rindle {
namespace {

struct ImageExtent {
    std::int32_t rows;
    std::int32_t columns;
};

ImageExtent ImageSize(const FilterRecord& record) {
    if (IsBigDocument(record)) {
        return {record.bigDocumentData->imageSize32.v, record.bigDocumentData->imageSize32.h};
    }
    return {record.imageSize.v, record.imageSize.h};
}

// Writes one of the two rectangles in the form that the big-document test picks. A 16-bit
// rectangle only ever receives sizes read from the 16-bit image size.
void SetRectangle(FilterRecord& record, VRect BigDocumentStruct::*big, Rect FilterRecord::*small,
                  const VRect& value) {
    if (IsBigDocument(record)) {
        record.bigDocumentData->*big = value;
    } else {
        record.*small = {
            static_cast<std::int16_t>(value.top), static_cast<std::int16_t>(value.left),
            static_cast<std::int16_t>(value.bottom), static_cast<std::int16_t>(value.right)};
    }
}

void RequestInput(FilterRecord& record, const VRect& area) {
    SetRectangle(record, &BigDocumentStruct::inRect32, &FilterRecord::inRect, area);
    record.inLoPlane = 0;
    record.inHiPlane = static_cast<std::int16_t>(record.planes - 1);
}

void RequestOutput(FilterRecord& record, const VRect& area) {
    SetRectangle(record, &BigDocumentStruct::outRect32, &FilterRecord::outRect, area);
    record.outLoPlane = 0;
    record.outHiPlane = static_cast<std::int16_t>(record.planes - 1);
}

// The host's answer becomes the result; false when it is an error.
bool AdvanceState(FilterRecord& record) {
    const OSErr answer = record.advanceState();
    SetHostResult(answer);
    return answer == noErr;
}

// A four-character code or suite error reaches the host as its low 16 bits.
OSErr LowWord(std::int32_t code) { return static_cast<OSErr>(static_cast<std::uint16_t>(code)); }

// A suite error whose low 16 bits are 0 would read as success.
OSErr SuiteFailure(std::int32_t code) {
    const OSErr low = LowWord(code);
    return low != noErr ? low : filterBadParameters;
}

std::int64_t PixelBytes(FormatCode format) {
    const std::int64_t samples = (format >> 24 & 0xff) + (format >> 8 & 0xff);
    return samples * (format >> 16 & 0xff) / 8;
}

// What advanceState handed over must hold the whole image before the engine touches it. An
// empty image needs no buffers: the engine does nothing with it.
bool BuffersHoldImage(const FilterRecord& record, FormatCode format, const ImageExtent& image) {
    if (image.rows <= 0 || image.columns <= 0) return true;
    const std::int64_t rowSize = image.columns * PixelBytes(format);
    return record.inData && record.outData && std::llabs(record.inRowBytes) >= rowSize &&
           std::llabs(record.outRowBytes) >= rowSize;
}

OSErr RunJob(const FilterRecord& record, FormatCode format, const ImageExtent& image) {
    const PlaneDesc source{image.columns, image.rows, record.inData, record.inRowBytes};
    const PlaneDesc destination{image.columns, image.rows, record.outData, record.outRowBytes};
    const EngineJob job{lockedBlock->threshold,
                        lockedBlock->softness,
                        lockedBlock->bias,
                        format,
                        &source,
                        &destination};
    return LowWord(RunEngine(&job));
}

// The end of every run that got as far as the dialog's failure or the engine.
void ReportDone(FilterRecord& record) {
    record.progressProc(1, 1);
    SetRectangle(record, &BigDocumentStruct::inRect32, &FilterRecord::inRect, {});
    SetRectangle(record, &BigDocumentStruct::outRect32, &FilterRecord::outRect, {});
}

}  // namespace

void DoStart() {
    FilterRecord& record = *CurrentFilterRecord();
    const FormatCode format = ClassifyImageFormat();
    if (format == kFormatRefused) return SetHostResult(filterBadMode);
    if (!LockParameterHandles()) return;
    ReadLastUsedParameters();
    const ImageExtent image = ImageSize(record);
    const VRect whole{0, 0, image.rows, image.columns};
    RequestInput(record, whole);
    ReadScriptParameters();
    if (*lockedFlag != 0) {
        // The preview reads the input, so the host state is advanced before the dialog.
        if (!AdvanceState(record)) return;
        const DialogResult dialog = RunParameterDialog();
        if (dialog.outcome == DialogOutcome::kCancelled) return SetHostResult(userCanceledErr);
        if (dialog.outcome == DialogOutcome::kFailed) {
            SetHostResult(SuiteFailure(dialog.error));
            return ReportDone(record);
        }
    }
    *lockedFlag = 0;
    RequestOutput(record, whole);
    if (!AdvanceState(record)) return;
    if (!BuffersHoldImage(record, format, image)) return SetHostResult(filterBadParameters);
    SetHostResult(RunJob(record, format, image));
    ReportDone(record);
}

}  // namespace rindle
