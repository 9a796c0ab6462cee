/*
 * Keeps at most one banner view at a time: a request destroys the last view, creates one for the
 * unit named in the settings, and subscribes the log lines before loading, so that even an
 * immediate result is logged.
 */
#include "ads/AdBanner.h"

#include "ads/AdEventLog.h"
#include "ads/AdSettings.h"
#include "platform/engine/Engine.h"
#include "platform/settings/Settings.h"

AdBanner::~AdBanner() { Destroy(); }

void AdBanner::Request(platform::Engine& engine, platform::AdPosition position, const std::string& name) {
    Destroy();
    m_View = engine.GetMobileAds().CreateBanner(engine.GetSettings().Get(AdSettings::BANNER_UNIT),
                                                platform::AdSize::SmartBanner, position);
    m_Events = LogAdLoading(*m_View, name);
    m_View->LoadAd();
}

void AdBanner::Show() {
    if (m_View) m_View->Show();
}

void AdBanner::Hide() {
    if (m_View) m_View->Hide();
}

void AdBanner::Destroy() {
    // The handles go first, while the view they listen to still exists.
    m_Events.clear();
    if (m_View) m_View->Destroy();
    m_View.reset();
}
