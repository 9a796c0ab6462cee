#pragma once
// A widget's alpha faded toward a target over a time, as a front end's cross-fade would: each
// Advance moves it along the straight line from where the fade began. A new fade starts from
// the alpha shown now; a fade over no time lands at once.

#include "platform/scene/Ref.h"
#include "platform/ui/Widget.h"

class AlphaFade {
public:
    void Attach(platform::Widget* widget) { m_widget = widget; }
    bool IsAttached() const { return static_cast<bool>(m_widget); }
    float GetAlpha() const;

    void FadeTo(float alpha, float seconds);
    void Advance(float deltaTime);

private:
    platform::Ref<platform::Widget> m_widget;
    float m_from = 0;
    float m_to = 0;
    float m_duration = 0;
    float m_elapsed = 0;
};
