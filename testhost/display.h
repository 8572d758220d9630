#pragma once
// The host's displayPixels: draws a pixel map of one byte per sample into a device context, as
// a host draws a plug-in's preview, converting the image mode to screen colours and showing
// pixels that a mask makes transparent over a checkerboard. Every call is recorded with a copy
// of what it was handed. Failure: the host's failure injection for "displayPixels" draws
// nothing and answers an error.
#include <vector>

#include "testhost/test_host.h"

namespace rindle {

struct DisplayCall {
    PSPixelMap map;  // as handed over; baseAddr and masks point into the plug-in's memory
    VRect srcRect;
    std::int32_t dstRow;
    std::int32_t dstCol;
    bool hadDeviceContext;
    std::vector<std::uint8_t> planes;  // the record's plane count of planes, planeBytes each
    std::vector<std::uint8_t> mask;    // the first mask, rows of the map's width; empty without
    std::int32_t maskDescription;
};

// Installs displayPixels into the filter record while it lives.
class HostDisplay {
  public:
    explicit HostDisplay(TestHost& host);
    ~HostDisplay();
    HostDisplay(const HostDisplay&) = delete;
    HostDisplay& operator=(const HostDisplay&) = delete;

    static HostDisplay& Current();

    std::vector<DisplayCall> calls;

    // Reached by displayPixels.
    OSErr Display(const PSPixelMap* source, const VRect* srcRect, std::int32_t dstRow,
                  std::int32_t dstCol, void* platformContext);

    TestHost& host;
};

// The screen colour (0x00RRGGBB) of one display pixel in a host image mode, from its planes.
std::uint32_t ScreenColour(std::int32_t imageMode, const std::uint8_t* samples,
                           std::int32_t planeBytes);

}  // namespace rindle
