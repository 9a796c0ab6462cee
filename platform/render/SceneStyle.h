#pragma once
// How the window's 3D view colours a scene: a colour per object layer for the colliders drawn
// (and one for every other layer), the sky behind them, the light, and marks for objects that
// have no collider to draw (a weapon in hand, a tracer, an impact, an explosion), found by the
// start of their name. The game gives its own; the defaults draw every collider in one colour.

#include <map>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/ui/Color.h"

namespace platform {

// A small primitive drawn where an object of that name stands, in its own space: a box of
// `size` or, with `round`, an ellipsoid of that size, centred at `offset`.
struct SceneMark {
    std::string namePrefix;
    Vector3 size{0.1f, 0.1f, 0.1f};
    Vector3 offset;
    bool round = false;
    Color color;
};

struct SceneStyle {
    Color sky{0.55f, 0.7f, 0.85f, 1};
    Color otherLayers{0.75f, 0.68f, 0.55f, 1};
    std::map<int, Color> layers;
    std::vector<SceneMark> marks;  // the first whose prefix fits an object's name
    Vector3 towardLight{0.35f, 1.0f, -0.45f};  // the one directional light, from the scene to it
    float ambient = 0.45f;                     // what a face turned away from the light still shows
};

}  // namespace platform
