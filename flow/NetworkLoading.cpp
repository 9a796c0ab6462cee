#include "flow/NetworkLoading.h"

#include "platform/engine/Engine.h"

void NetworkLoading::Update() {
    GetTransform().Rotate({0, 0, -DEGREES_PER_SECOND * GetEngine().GetTime().DeltaTime()});
}
