#pragma once
// The parameter dialog under test: the real module in a stand-in host with everything the
// dialog uses (suite access with the UI hooks suite, buffer procedures, displayPixels, an owner
// window), an image, and helpers that read the dialog's controls and make real input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog/parameter_dialog_ids.h"
#include "shell/parameter_block.h"
#include "testhost/buffers.h"
#include "testhost/display.h"
#include "testhost/host_window.h"
#include "testhost/image.h"
#include "testhost/modal_driver.h"
#include "testhost/suites.h"
#include "testhost/ui_hooks.h"

namespace rindle {

// Aliased artwork: a disc and a diagonal band over a gradient, in every plane and depth.
void PaintArtwork(HostImage& image);

class DialogTest : public testing::Test {
  protected:
    void SetUp() override;

    // Replaces the document; the default is 8-bit RGB, 2000 x 1000.
    void UseImage(const ImageLayout& layout);
    // Parameters, then the block as given, then Start with the dialog driven by the steps; the
    // outcome of the drive, with Start's result in startResult.
    ModalOutcome RunDialog(const std::vector<ModalStep>& steps,
                           const ParameterBlock& block = kDefaultParameters);
    ParameterBlock& Block();

    TestHost host;
    HostSuites suites{host};
    HostUIHooks uiHooks{suites};
    HostBuffers buffers{host};
    HostDisplay display{host};
    HostWindow owner{host, 320, 240, false};
    std::unique_ptr<HostImage> image;
    std::int16_t startResult = 0;
};

// Steps that do nothing, for input to arrive before the next step looks.
void Wait(std::vector<ModalStep>& steps, int ticks = 3);

// Controls.
std::string Text(HWND dialog, int id);
int SliderPosition(HWND dialog, int id);
bool IsFocused(HWND dialog, int id);
void TypeInto(HWND dialog, int id, const char* text);  // replaces the edit's text, as typing does

// Real input at a point of a window's client area.
POINT ToScreen(HWND window, int x, int y);
void MoveMouse(HWND window, int x, int y);

}  // namespace rindle
