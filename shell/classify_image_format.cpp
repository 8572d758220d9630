/*
 * Reads mode, planes and depth from the current filter record and classifies them purely.
 */
#include "shell/classify_image_format.h"

#include "shell/shell_state.h"

namespace rindle {

std::int32_t ClassifyImageFormat() {
    const FilterRecord& record = *CurrentFilterRecord();
    return ClassifyImageDescription(record.imageMode, record.planes, record.depth);
}

}  // namespace rindle
