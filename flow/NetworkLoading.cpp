/*
 * Scales the turn by frame time, so the speed does not depend on the frame rate: 0.02 seconds
 * turns it 6 degrees.
 */
#include "flow/NetworkLoading.h"

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"

platform::ComponentType NetworkLoading::ContentType() {
    return platform::ComponentTypeOf<NetworkLoading>("NetworkLoading").Done();
}

void NetworkLoading::Update() {
    GetTransform().Rotate({0, 0, -DEGREES_PER_SECOND * GetEngine().GetTime().DeltaTime()});
}
