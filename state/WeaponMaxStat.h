#pragma once
// Full scales of the weapon gauges in the store.

class WeaponMaxStat {
public:
    static constexpr float MAX_DAMAGE = 350.0f;
    static constexpr float MAX_FIRERANGE = 300.0f;
    static constexpr float MAX_ACCURACY = 100.0f;
    static constexpr float MAX_RELOAD = 6.0f;
};
