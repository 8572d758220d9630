// The libFuzzer entry (clang -fsanitize=fuzzer,address,undefined), built on demand with
// -DRINDLE_FUZZER=ON.
#include <cstddef>
#include <cstdint>

#include "tests/engine/engine_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rindle::fuzz::RunEngineOnBytes(data, size);
    return 0;
}
