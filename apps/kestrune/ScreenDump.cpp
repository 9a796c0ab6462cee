/*
 * Prints the running game's state as JSON lines and reduces a widget to one comparable text.
 * DumpScreen writes the scene line, then walks the active objects twice, first with DumpWidgets
 * and then with DumpBody, so widget lines come before body lines. EachActive does the walking and
 * builds the paths, while the visit function decides whether an object prints anything. Sounds
 * come last, from the audio recording and not from the walk, and the caller's counter carries the
 * position in it from one dump to the next.
 */
#include "apps/kestrune/ScreenDump.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/SimulatedAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/text/Json.h"
#include "platform/text/JsonLine.h"

namespace {

using platform::JsonNumber;
using platform::JsonQuote;

// The dump's lines are spaced, as a person reads them.
class JsonLine : public platform::JsonLine {
public:
    explicit JsonLine(std::ostream& out) : platform::JsonLine(out, platform::JsonSpacing::Spaced) {}
};

const char* JsonBool(bool value) { return value ? "true" : "false"; }

std::string JsonVector(platform::Vector3 v) { return "[" + JsonNumber(v.x) + ", " + JsonNumber(v.y) + ", " + JsonNumber(v.z) + "]"; }

// The scene, and what the game has set on the device and the engine.
void DumpSceneLine(platform::Engine& engine, std::ostream& out) {
    const platform::Device& device = engine.GetDevice();
    const platform::ScreenSize screen = device.Screen();
    JsonLine line(out);
    line.Field("scene", JsonQuote(engine.GetSceneName()));
    // This is unscaled time, while a sound's line carries game time, so the two need not agree
    // once timeScale has been other than 1.
    line.Field("time", JsonNumber(engine.GetTime().UnscaledTimeSinceStart()));
    line.Field("resolution", JsonQuote(std::to_string(screen.width) + "x" + std::to_string(screen.height)));
    line.Field("quality", std::to_string(device.QualityLevel()));
    line.Field("timeScale", JsonNumber(engine.GetTime().TimeScale()));
    line.Field("banner", JsonBool(engine.GetSimulatedAds().BannerShowing()));
    line.Field("keepAwake", JsonBool(device.NeverSleep()));
}

void DumpWidget(const std::string& path, const platform::WidgetState& state, std::ostream& out) {
    JsonLine line(out);
    line.Field("path", JsonQuote(path));
    line.Field("kind", JsonQuote(state.kind));
    // What a widget does not hold is left out, not printed as null, so a reader must expect these
    // keys to be absent.
    if (state.text) line.Field("text", JsonQuote(*state.text));
    if (state.sprite) line.Field("sprite", JsonQuote(*state.sprite));
    if (state.fill) line.Field("fill", JsonNumber(*state.fill));
    if (state.alpha) line.Field("alpha", JsonNumber(*state.alpha));
    line.Field("enabled", JsonBool(state.enabled));
    // The variant holds one alternative at a time, so at most one "value" is written, as a boolean
    // or as a number.
    if (const bool* on = std::get_if<bool>(&state.value)) line.Field("value", JsonBool(*on));
    if (const float* number = std::get_if<float>(&state.value)) line.Field("value", JsonNumber(*number));
}

void DumpWidgets(const platform::GameObject& object, const std::string& path, std::ostream& out) {
    // An object with several widgets gives several lines with the same path, and a widget without
    // a state gives none.
    for (const platform::Widget* widget : object.GetComponents<platform::Widget>()) {
        if (const std::optional<platform::WidgetState> state = widget->GetState()) DumpWidget(path, *state, out);
    }
}

// What of the object the physics or the navigation moves: "collider", "agent", both, or nothing.
std::string BodyKind(const platform::GameObject& object) {
    const bool collider = object.GetComponent<platform::Collider>() != nullptr;
    const bool agent = object.GetComponent<platform::NavMeshAgent>() != nullptr;
    if (collider && agent) return "collider+agent";
    return collider ? "collider" : agent ? "agent" : "";
}

// Only active objects are visited, so "active" is always true; it is printed so that a reader
// comparing dumps need not know that.
void DumpBody(const platform::GameObject& object, const std::string& path, std::ostream& out) {
    const std::string kind = BodyKind(object);
    // The empty kind doubles as the sign that the object has no body to report.
    if (kind.empty()) return;
    const platform::Vector3 position = object.GetTransform().GetPosition();
    JsonLine line(out);
    line.Field("path", JsonQuote(path));
    line.Field("kind", JsonQuote(kind));
    line.Field("position", JsonVector(position));
    line.Field("active", JsonBool(true));
}

// Everything here comes from the recorded start, so a sound is printed even if its object has
// since been switched off, and its position is the recorded one.
void DumpSound(const platform::SoundStart& sound, std::ostream& out) {
    JsonLine line(out);
    line.Field("path", JsonQuote(sound.source));
    line.Field("kind", JsonQuote("sound"));
    line.Field("clip", JsonQuote(sound.clip));
    line.Field("time", JsonNumber(sound.time));
    line.Field("oneShot", JsonBool(sound.oneShot));
    line.Field("volume", JsonNumber(sound.volume));
    line.Field("position", JsonVector(sound.position));
}

using Visit = void (*)(const platform::GameObject&, const std::string&, std::ostream&);

// Calls visit on every active object, in hierarchy order, with its path from the root.
void EachActive(const platform::GameObject& object, const std::string& path, Visit visit, std::ostream& out) {
    // Returning here drops the whole subtree. That is why the object's own flag is enough: a child
    // is reached only after every ancestor has passed this test.
    if (!object.IsActiveSelf()) return;
    visit(object, path, out);
    for (const platform::Transform* child : object.GetTransform().Children()) {
        const platform::GameObject& childObject = child->GetGameObject();
        // Parents come before their children, and the path grows by one name a level: "UI Root",
        // then "UI Root/btn_OK". Siblings with equal names share a path.
        EachActive(childObject, path + "/" + childObject.GetName(), visit, out);
    }
}

void EachActive(platform::Engine& engine, Visit visit, std::ostream& out) {
    for (const platform::GameObject* root : engine.GetRootObjects()) EachActive(*root, root->GetName(), visit, out);
}

}  // namespace

void DumpScreen(platform::Engine& engine, std::ostream& out, size_t& soundsDumped) {
    DumpSceneLine(engine, out);
    EachActive(engine, DumpWidgets, out);
    EachActive(engine, DumpBody, out);
    const std::vector<platform::RecordedSound>& sounds = engine.GetAudio().Recording().Sounds();
    // With 2 sounds dumped before and 5 recorded now, this prints indexes 2, 3 and 4 and the
    // counter becomes 5. A counter beyond the recording's end prints nothing and is brought back
    // to its size.
    for (size_t i = std::min(soundsDumped, sounds.size()); i < sounds.size(); ++i) DumpSound(sounds[i].start, out);
    soundsDumped = sounds.size();
}

// The first thing present wins, so a text that is present but empty still hides the sprite and the
// value. A toggle reads "on" or "off" here but true or false in a dump, while a slider's number is
// spelled the same in both.
std::string ShownText(const platform::WidgetState& state) {
    if (state.text) return *state.text;
    if (state.sprite) return *state.sprite;
    if (const bool* on = std::get_if<bool>(&state.value)) return *on ? "on" : "off";
    if (const float* number = std::get_if<float>(&state.value)) return JsonNumber(*number);
    return "";
}
