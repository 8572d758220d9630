#pragma once
// One engine job decoded from arbitrary bytes, run and checked: the fuzz target and its
// corpus replay share it.
#include <cstddef>
#include <cstdint>

namespace rindle::fuzz {

// Byte 0 picks the format, bytes 1 and 2 the size (up to 39 × 23), bytes 3 to 14 the
// threshold, softness and bias (any int32, little-endian), byte 15 the paddings and
// orientations of the two planes; the rest fills the source samples, repeated as needed.
// Aborts when the run fails or writes outside the destination's pixels or into the source.
void RunEngineOnBytes(const std::uint8_t* data, std::size_t size);

}  // namespace rindle::fuzz
