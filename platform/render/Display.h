#pragma once
// Whether this machine shows windows: an X display or a Wayland one is named in the
// environment. Without one the window is not tried at all.

#include <cstdlib>

namespace platform {

inline bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace platform
