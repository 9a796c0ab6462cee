// What a weapon model's file sets on its knife.

#include "battle/weapons/FieldSetter.h"
#include "battle/weapons/Knife.h"
#include "battle/weapons/NameList.h"
#include "platform/content/ComponentTypeOf.h"

namespace {

// Makes a setter for a list field: content writes one string, and the split names replace whatever
// the field held. With fireSounds, "a;b" leaves two entries.
auto SetNames(std::vector<std::string> knife::*field) {
    // The member pointer is captured by value, so the setter stays usable after SetNames returns.
    return [field](knife& held, const std::string& names) { held.*field = SplitNames(names); };
}

}  // namespace

// The animation names for readying, switching and hiding are not offered here, so content cannot
// change them and the class defaults stand.
platform::ComponentType knife::ContentType() {
    return platform::ComponentTypeOf<knife>("knife")
        .Property<float>("normalFOV", SetField(&knife::normalFOV))
        .Property<float>("weaponnormalFOV", SetField(&knife::weaponnormalFOV))
        .Property<float>("speed", SetField(&knife::speed))
        .Property<float>("range", SetField(&knife::range))
        .Property<float>("fireAnimSpeed", SetField(&knife::fireAnimSpeed))
        .Property<float>("inaccuracy", SetField(&knife::inaccuracy))
        .Property<float>("force", SetField(&knife::force))
        .Property<float>("damage", SetField(&knife::damage))
        .Property<float>("runXrotation", SetField(&knife::runXrotation))
        .Property<float>("runYrotation", SetField(&knife::runYrotation))
        .Property<platform::Vector3>("normalposition", SetField(&knife::normalposition))
        .Property<platform::Vector3>("runposition", SetField(&knife::runposition))
        .Property<platform::Vector3>("retractPos", SetField(&knife::retractPos))
        .Property<std::string>("readySound", SetField(&knife::readySound))
        .Property<std::string>("fireSounds", SetNames(&knife::fireSounds))
        .Property<std::string>("fireAnimsA", SetNames(&knife::fireAnimsA))
        .Property<std::string>("fireAnimsB", SetNames(&knife::fireAnimsB))
        .Done();
}
