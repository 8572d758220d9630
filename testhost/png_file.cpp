/*
 * Reads and writes PNG files through stb_image, with its own chunk writer for 16-bit files, and
 * converts PNG samples to and from the host document's layout. ReadPng checks the signature and
 * the header's size and channel limits before decoding anything, then copies stb's buffer into the
 * PngImage. WritePng encodes the whole file in memory first, then writes it to a temporary file
 * that replaces the target. DocumentPixels and PngFromDocument rescale 16-bit samples between
 * 0..65535 and the host's 0..32768; 8-bit samples pass through unchanged.
 */
#include "testhost/png_file.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rindle {
namespace {

// ReadPng compares the start of every file with these bytes, and Encode16 writes them first.
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads the whole file. An empty file still returns true with no bytes, and ReadPng then rejects
// it as too short.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// Host 16-bit samples run 0..32768; PNG ones 0..65535. Both directions round to nearest.
std::uint16_t ToHost16(std::uint32_t png) { return std::uint16_t((png * 32768 + 32767) / 65535); }
// Example: host 16384 becomes (16384*65535+16384)/32768 = 32768. The min clamps values above
// 32768; for instance 32769 would give 65537 but becomes 65535. Host values up to 65535 cannot
// overflow the 32-bit product.
std::uint16_t ToPng16(std::uint32_t host) {
    return std::uint16_t(std::min<std::uint32_t>((host * 65535 + 16384) / 32768, 65535));
}

// PNG chunks, for the 16-bit files that stb_image_write does not write.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // The 256-entry table is built once, on the first call, because it is a static local. Each
    // entry is its byte's value after eight shift-and-xor steps.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // The caller supplies the starting value and finishes the result; PutChunk starts from all
    // ones and inverts the result.
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Most significant byte first; for example 300 is written as 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// A chunk is length, type, data, then CRC. The CRC covers type and data only, so start is taken
// after the length is written.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
              std::size_t size) {
    PutBigEndian(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start, 0xFFFFFFFFu) ^ 0xFFFFFFFFu);
}

bool Encode16(const PngImage& image, std::vector<std::uint8_t>& out) {
    // Indexed by channel count, 1 to 4.
    static constexpr std::uint8_t kColourType[5] = {0, 0, 4, 2, 6};
    const auto* samples = reinterpret_cast<const std::uint16_t*>(image.samples.data());
    const std::size_t rowSamples = std::size_t(image.width) * std::size_t(image.channels);
    std::vector<std::uint8_t> raw;
    // Each row is one filter byte plus two bytes per sample; a 3-pixel RGB row takes 1 + 9*2 = 19
    // bytes.
    raw.reserve(std::size_t(image.height) * (1 + rowSamples * 2));
    for (std::int32_t y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (std::size_t i = 0; i < rowSamples; ++i) {
            const std::uint16_t value = samples[std::size_t(y) * rowSamples + i];
            raw.push_back(std::uint8_t(value >> 8));
            raw.push_back(std::uint8_t(value));
        }
    }
    int compressedSize = 0;
    // Compresses all rows in one zlib stream at quality 8, which goes into a single IDAT chunk.
    unsigned char* compressed = stbi_zlib_compress(raw.data(), int(raw.size()), &compressedSize, 8);
    if (!compressed) return false;
    std::vector<std::uint8_t> header;
    PutBigEndian(header, std::uint32_t(image.width));
    PutBigEndian(header, std::uint32_t(image.height));
    // Bit depth 16 and the colour type, then compression, filter and interlace methods, all 0.
    header.insert(header.end(), {16, kColourType[image.channels], 0, 0, 0});
    out.assign(std::begin(kSignature), std::end(kSignature));
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", compressed, std::size_t(compressedSize));
    PutChunk(out, "IEND", nullptr, 0);
    // The buffer came from stb and is freed with stb's allocator once it has been copied into the
    // chunk.
    STBIW_FREE(compressed);
    return true;
}

// stb's write callback appends each piece it produces to the vector given as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data),
                static_cast<std::uint8_t*>(data) + size);
}

bool Encode(const PngImage& image, std::vector<std::uint8_t>& out) {
    if (image.depth == 16) return Encode16(image, out);
    // The row stride is width*channels bytes, since 8-bit rows carry no padding.
    return stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, image.channels,
                                  image.samples.data(), image.width * image.channels) != 0;
}

bool Fail(std::string* error, const std::string& message) {
    // error is optional; with null, only false reports the failure.
    if (error) *error = message;
    return false;
}

}  // namespace

bool ReadPng(const std::string& path, PngImage& image, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) return Fail(error, path + ": cannot open the file");
    if (bytes.size() < sizeof kSignature ||
        std::memcmp(bytes.data(), kSignature, sizeof kSignature)) {
        return Fail(error, path + ": not a PNG file");
    }
    int width = 0, height = 0, channels = 0;
    // stb takes an int length, so the size passed is capped at INT32_MAX.
    const int size = int(std::min<std::size_t>(bytes.size(), INT32_MAX));
    if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
        return Fail(error, path + ": unreadable PNG (" + stbi_failure_reason() + ")");
    }
    // Checked before decoding, so that a header promising a huge image costs nothing.
    if (width > kMaxImageSide || height > kMaxImageSide || channels < 1 || channels > 4) {
        return Fail(error, path + ": cannot map a " + std::to_string(width) + " x " +
                               std::to_string(height) + " image with " + std::to_string(channels) +
                               " channels to a document mode (at most " +
                               std::to_string(kMaxImageSide) +
                               " pixels each way, 1 to 4 channels)");
    }
    // 16-bit files decode to 16-bit samples and all others to 8-bit. Requesting 0 channels keeps
    // the file's own count.
    const bool deep = stbi_is_16_bit_from_memory(bytes.data(), size);
    void* decoded = deep ? static_cast<void*>(stbi_load_16_from_memory(bytes.data(), size, &width,
                                                                       &height, &channels, 0))
                         : static_cast<void*>(stbi_load_from_memory(bytes.data(), size, &width,
                                                                    &height, &channels, 0));
    if (!decoded) return Fail(error, path + ": unreadable PNG (" + stbi_failure_reason() + ")");
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.depth = deep ? 16 : 8;
    const std::size_t total =
        std::size_t(width) * std::size_t(height) * std::size_t(channels) * (deep ? 2 : 1);
    image.samples.assign(static_cast<std::uint8_t*>(decoded),
                         static_cast<std::uint8_t*>(decoded) + total);
    stbi_image_free(decoded);
    return true;
}

bool WritePng(const std::string& path, const PngImage& image, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (!Encode(image, bytes)) return Fail(error, path + ": cannot encode the PNG");
    // An existing file at path stays untouched until the rename succeeds; a failed write only
    // removes the temporary file.
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file.flush()) {
            file.close();
            DeleteFileA(temporary.c_str());
            return Fail(error, path + ": cannot write the file");
        }
    }
    // MOVEFILE_REPLACE_EXISTING lets the finished file replace an older one at path.
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return Fail(error, path + ": cannot write the file");
    }
    return true;
}

ImageLayout DocumentLayout(const PngImage& image) {
    // 1 or 2 channels give a grey mode and 3 or 4 give RGB. Alpha is counted as one more plane, so
    // planes equals channels.
    const bool grey = image.channels <= 2;
    const bool deep = image.depth == 16;
    ImageLayout layout;
    layout.mode = grey ? (deep ? plugInModeGray16 : plugInModeGrayScale)
                       : (deep ? plugInModeRGB48 : plugInModeRGBColor);
    layout.planes = static_cast<std::int16_t>(image.channels);
    layout.depth = image.depth;
    layout.width = image.width;
    layout.height = image.height;
    return layout;
}

std::vector<std::uint8_t> DocumentPixels(const PngImage& image) {
    // Works on a copy, so the PngImage keeps its 0..65535 samples.
    std::vector<std::uint8_t> pixels = image.samples;
    if (image.depth == 16) {
        auto* samples = reinterpret_cast<std::uint16_t*>(pixels.data());
        for (std::size_t i = 0; i < pixels.size() / 2; ++i) samples[i] = ToHost16(samples[i]);
    }
    return pixels;
}

PngImage PngFromDocument(const ImageLayout& layout, const std::vector<std::uint8_t>& pixels) {
    // planes become channels, so a layout from DocumentLayout maps back to the same channel count.
    PngImage image{layout.width, layout.height, layout.planes, layout.depth, pixels};
    if (image.depth == 16) {
        auto* samples = reinterpret_cast<std::uint16_t*>(image.samples.data());
        for (std::size_t i = 0; i < image.samples.size() / 2; ++i) samples[i] = ToPng16(samples[i]);
    }
    return image;
}

}  // namespace rindle
