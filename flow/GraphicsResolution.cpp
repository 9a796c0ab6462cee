/*
 * Looks up the level's cap and switches the device to it only when the recorded screen is larger.
 */
#include "flow/GraphicsResolution.h"

#include <optional>

namespace {

// The cap of a graphics level; none from level 4 up.
std::optional<platform::ScreenSize> GraphicsResolutionCap(int nGraphics) {
    if (nGraphics <= 0) return platform::ScreenSize{800, 450};
    switch (nGraphics) {
        case 1: return platform::ScreenSize{1024, 576};
        case 2: return platform::ScreenSize{1280, 720};
        case 3: return platform::ScreenSize{1920, 1080};
        default: return std::nullopt;
    }
}

}  // namespace

void ApplyGraphicsResolution(platform::Device& device, Resolution& resolution, int nGraphics) {
    const std::optional<platform::ScreenSize> cap = GraphicsResolutionCap(nGraphics);
    // At level 2 a 1920 x 1080 screen goes to 1280 x 720, while 1280 x 800 stays, since its width
    // only equals the cap.
    if (!cap || resolution.nWidth <= cap->width || resolution.nHeight <= cap->height) return;
    device.SetResolution(cap->width, cap->height, true);
    resolution.bChangeResolution = true;
}
