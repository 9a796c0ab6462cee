#pragma once
// The render resolution a graphics level allows, one rule for every scene that applies it at
// its creation: a level below 4 caps the screen, and the cap is applied only when the screen
// recorded at the title is larger than it in both directions.

#include "platform/device/Device.h"
#include "state/Resolution.h"

// Sets the cap full-screen and marks the resolution changed when the recorded size exceeds it
// in both directions; otherwise leaves the screen alone.
void ApplyGraphicsResolution(platform::Device& device, Resolution& resolution, int nGraphics);
