#pragma once
// What a component implements, besides Component, to hear of trigger contacts: a collider
// marked as a trigger began, went on or stopped touching another collider. Both objects'
// listeners are told, after the physics step and never while the objects are being updated,
// so a listener may destroy, create or move objects freely.
//
//   class Pickup : public platform::Component, public platform::TriggerListener {
//       void OnTriggerEnter(platform::Collider& other) override { ... }
//   };

namespace platform {

class Collider;

class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    TriggerListener() = default;
    ~TriggerListener() = default;
};

}  // namespace platform
