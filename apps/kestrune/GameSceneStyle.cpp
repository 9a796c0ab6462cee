#include "apps/kestrune/GameSceneStyle.h"

#include "platform/physics/LayerNames.h"

platform::SceneStyle GameSceneStyle() {
    using platform::Color;
    platform::SceneStyle style;
    style.layers = {{platform::Layers::NameToLayer("Road"), Color{0.55f, 0.55f, 0.57f, 1}},
                    {platform::Layers::NameToLayer("Enemy"), Color{0.8f, 0.15f, 0.12f, 1}},
                    {platform::Layers::NameToLayer("Player"), Color{0.2f, 0.35f, 0.8f, 1}}};
    // A weapon model stands where the hand holds it, its barrel along the view; a tracer starts
    // at the muzzle and streaks two metres ahead; an impact sits on the surface it marks.
    style.marks = {{.namePrefix = "Weapon_", .size = {0.05f, 0.08f, 0.45f}, .offset = {0, 0, 0.1f}, .round = false, .color = {0.12f, 0.12f, 0.13f, 1}},
                   {.namePrefix = "Tracer", .size = {0.02f, 0.02f, 2}, .offset = {0, 0, 1}, .round = false, .color = {1, 0.85f, 0.3f, 1}},
                   {.namePrefix = "Impact_", .size = {0.12f, 0.03f, 0.12f}, .offset = {}, .round = true, .color = {0.2f, 0.18f, 0.15f, 1}},
                   {.namePrefix = "Explosion", .size = {2, 2, 2}, .offset = {}, .round = true, .color = {1, 0.5f, 0.1f, 1}}};
    return style;
}
