/*
 * Turns an arbitrary byte string into one engine job and checks the run. A Reader decodes the
 * header fields and then cycles the remaining bytes as samples. Plane builds source and
 * destination buffers with guard bytes, padding and either row order, and Run copies the source
 * pixels into the destination before calling RunEngine. The process aborts when RunEngine fails,
 * when any source-buffer byte changes, or when a destination byte other than its pixel bytes
 * changes.
 */
#include "tests/engine/engine_fuzz.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine.h"
#include "engine/pixel_format.h"

namespace rindle::fuzz {
namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Past the end of the input every read yields 0, so a short input still decodes into a full
    // job.
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::int32_t Int32() {
        std::uint32_t value = 0;
        // Little-endian: the bytes 01 00 00 80 give 0x80000001, which becomes negative after the
        // cast.
        for (int i = 0; i < 4; ++i) value |= std::uint32_t{Byte()} << (8 * i);
        return static_cast<std::int32_t>(value);
    }
    // The remaining bytes, repeated; zeros when there are none.
    std::uint8_t Cycle() { return at_ < size_ ? data_[at_ + (next_++ % (size_ - at_))] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    // Counts Cycle calls on its own while at_ stays put, so with remaining bytes a b c the samples
    // read a b c a b c …
    std::size_t next_ = 0;
};

// A plane inside a buffer with guard bytes around it and spare bytes after each row.
struct Plane {
    std::vector<std::uint8_t> bytes;
    PlaneDesc desc;
    std::ptrdiff_t rowBytes;
    std::size_t pixelBytes;

    Plane(std::int32_t width, std::int32_t height, int pixelSize, int pad, bool bottomUp)
        : rowBytes(std::ptrdiff_t{width} * pixelSize + pad * 4),
          pixelBytes(std::size_t(width) * std::size_t(pixelSize)) {
        // 64 bytes before and after the rows, plus pad × 4 spare bytes per row, all filled with
        // 0x5A.
        bytes.assign(128 + std::size_t(height) * std::size_t(rowBytes), 0x5A);
        std::uint8_t* first = bytes.data() + 64;
        // Bottom-up planes start at the last row's storage and use a negative stride.
        if (bottomUp && height > 0) first += (height - 1) * rowBytes;
        desc = {width, height, first, std::int32_t(bottomUp ? -rowBytes : rowBytes)};
    }
    std::uint8_t* Row(std::int32_t y) const {
        return static_cast<std::uint8_t*>(desc.data) + y * std::ptrdiff_t{desc.rowBytes};
    }
    std::vector<std::uint8_t> Surroundings() const {
        std::vector<std::uint8_t> copy = bytes;
        for (std::int32_t y = 0; y < desc.height; ++y) {
            // Only the pixel bytes are zeroed, so padding and guard bytes keep their values and a
            // before/after comparison catches writes anywhere else.
            std::memset(copy.data() + (Row(y) - bytes.data()), 0, pixelBytes);
        }
        return copy;
    }
};

template <class Fmt>
void Run(Reader& in, std::int32_t width, std::int32_t height, std::int32_t threshold,
         std::int32_t softness, std::int32_t bias, std::uint8_t layout) {
    // Bits 0–1 of layout give the source padding and bit 2 its orientation; bits 3–4 and bit 5 do
    // the same for the destination. For example, 0x25 gives a source pad of 4 bytes, both planes
    // bottom-up and no destination padding.
    Plane src(width, height, Fmt::kPixelBytes, layout & 3, layout & 4);
    Plane dst(width, height, Fmt::kPixelBytes, (layout >> 3) & 3, layout & 32);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::size_t i = 0; i < src.pixelBytes; ++i) src.Row(y)[i] = in.Cycle();
        std::memcpy(dst.Row(y), src.Row(y), src.pixelBytes);
    }
    const std::vector<std::uint8_t> source = src.bytes;
    const std::vector<std::uint8_t> around = dst.Surroundings();
    const EngineJob job{threshold, softness, bias, Fmt::kCode, &src.desc, &dst.desc};
    if (RunEngine(&job) != kEngineOk) std::abort();
    if (src.bytes != source || dst.Surroundings() != around) std::abort();
}

}  // namespace

void RunEngineOnBytes(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    // Width and height may come out as 0, so empty planes are exercised too.
    const int format = in.Byte() % 24;
    const std::int32_t width = in.Byte() % 40;
    const std::int32_t height = in.Byte() % 24;
    const std::int32_t threshold = in.Int32();
    const std::int32_t softness = in.Int32();
    const std::int32_t bias = in.Int32();
    const std::uint8_t layout = in.Byte();
    int index = 0;
// Counts through the RINDLE_FORMATS entries and runs the one whose position equals format.
#define RINDLE_FUZZ_FORMAT(code, S, C, A)                                               \
    if (index++ == format) {                                                           \
        Run<PixelFormat<S, C, A>>(in, width, height, threshold, softness, bias, layout); \
        return;                                                                        \
    }
    RINDLE_FORMATS(RINDLE_FUZZ_FORMAT)
#undef RINDLE_FUZZ_FORMAT
}

}  // namespace rindle::fuzz
