/*
 * Reads the application identifier from the engine's settings on each call and passes it to the
 * SDK.
 */
#include "ads/AdSettings.h"

#include "platform/ads/MobileAds.h"
#include "platform/engine/Engine.h"
#include "platform/settings/Settings.h"

void AdSettings::InitMobileAds(platform::Engine& engine) {
    engine.GetMobileAds().Initialize(engine.GetSettings().Get(APP_ID));
}
