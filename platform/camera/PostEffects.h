#pragma once
// The camera's post-processing switches the game sets from its graphics options: vignette,
// colour grading and chromatic aberration. All start off; a scene switches on what it authors.

#include "platform/scene/Component.h"

namespace platform {

class PostEffects : public Component {
public:
    bool IsVignette() const { return m_vignette; }
    void SetVignette(bool on) { m_vignette = on; }
    bool IsColorGrading() const { return m_colorGrading; }
    void SetColorGrading(bool on) { m_colorGrading = on; }
    bool IsChromaticAberration() const { return m_chromaticAberration; }
    void SetChromaticAberration(bool on) { m_chromaticAberration = on; }

private:
    bool m_vignette = false;
    bool m_colorGrading = false;
    bool m_chromaticAberration = false;
};

}  // namespace platform
