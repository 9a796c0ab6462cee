/*
 * Plays a parsed script by visiting each line's command with one Steps object, which has an
 * overload for each kind of command. Steps keeps what must last between lines: the passes left in
 * open repeats, the count of sounds already dumped and the network grace. Frames are run by
 * RunFrames alone, for wait and frames; the other commands act between frames. Each step returns
 * an Outcome, from which RunScript decides whether to go on, jump back, stop with 0 or report a
 * failure with 1.
 */
#include "apps/kestrune/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/kestrune/NetworkGrace.h"
#include "apps/kestrune/ScreenDump.h"
#include "platform/camera/Camera.h"
#include "platform/clock/Clock.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/ui/PlayerActions.h"

namespace {

enum class Next { Go, Stop };

// One step's outcome: go on, stop cleanly, or fail with a message.
struct Outcome {
    // The defaults make "return {}" mean success and on to the following line.
    Next next = Next::Go;
    std::optional<std::string> failure;
    std::optional<size_t> goTo;  // the index of the line to run next, when not the following one
};

// std::visit needs an overload for every alternative of script::Command, so a new command does not
// compile until it is handled here.
class Steps {
public:
    Steps(platform::Engine& engine, double frameTime, std::ostream& out, ScriptWindow* window)
        : m_engine(engine), m_frameTime(frameTime), m_out(out), m_window(window), m_network(engine.GetHttp()) {}

    // A part of a frame counts as a whole one: 0.25 seconds at 0.1 a frame is 2.5, so 3 frames
    // run. The small subtraction keeps a quotient such as 30.0000000001 at 30 instead of 31. The
    // frame time must be above zero.
    Outcome operator()(const script::Wait& wait) {
        // Whole frames until the time is reached; a hair of rounding never costs a frame.
        return RunFrames(static_cast<long long>(std::ceil(wait.seconds / m_frameTime - 1e-9)));
    }
    Outcome operator()(const script::Frames& frames) { return RunFrames(frames.count); }
    Outcome operator()(const script::Tap& tap) { return Acted("tap", tap.target, platform::Tap(m_engine, tap.target)); }
    Outcome operator()(const script::Hold& hold) { return Acted("hold", hold.target, platform::Hold(m_engine, hold.target)); }
    Outcome operator()(const script::Release& release) {
        return Acted("release", release.target, platform::Release(m_engine, release.target));
    }
    Outcome operator()(const script::Toggle& toggle) {
        return Acted("toggle", toggle.target, platform::SetToggle(m_engine, toggle.target, toggle.on));
    }
    Outcome operator()(const script::Slide& slide) {
        return Acted("slide", slide.target, platform::Slide(m_engine, slide.target, slide.value));
    }
    Outcome operator()(const script::Type& type) {
        return Acted("type", type.target, platform::TypeText(m_engine, type.target, type.text));
    }
    Outcome operator()(const script::Axis& axis) {
        m_engine.GetInput().SetAxis(axis.name, axis.value);
        return {};
    }
    Outcome operator()(const script::Button& button) {
        m_engine.GetInput().SetButton(button.name, button.down);
        return {};
    }
    Outcome operator()(const script::PressKey& key) {
        m_engine.GetInput().PressKey(key.key);
        return {};
    }
    Outcome operator()(const script::Look& look) {
        platform::Camera* camera = platform::Camera::Main(m_engine);
        if (camera == nullptr) return Failed("look: no main camera");
        // Pitch turns about the x axis and yaw about the y axis, as the scene's Euler angles do.
        platform::Transform& transform = camera->GetTransform();
        // The angles are added to the present ones, so "look 90 0" twice asks for 180 degrees of
        // yaw in all. No limit is put on the pitch here.
        transform.SetEulerAngles(transform.GetEulerAngles() + platform::Vector3{look.pitch, look.yaw, 0});
        return {};
    }
    Outcome operator()(const script::Ads& ads) {
        m_engine.GetSimulatedAds().Apply(ads.change);
        return {};
    }
    Outcome operator()(const script::SetClock& clock) {
        m_engine.GetClock().Set(clock.localTime);
        return {};
    }
    Outcome operator()(const script::Dump&) {
        DumpScreen(m_engine, m_out, m_soundsDumped);
        return {};
    }
    Outcome operator()(const script::Screenshot& screenshot) {
        if (m_window == nullptr) return Failed("screenshot: there is no window to take it from (play with --window)");
        // A returned value is the error and an empty optional means success; Mismatch follows the
        // same convention.
        if (std::optional<std::string> failure = m_window->Screenshot(screenshot.file)) return Failed("screenshot: " + *failure);
        return {};
    }
    Outcome operator()(const script::ExpectScene& expect) {
        if (m_engine.GetSceneName() == expect.name) return {};
        return Failed("expect-scene: the scene is \"" + m_engine.GetSceneName() + "\", not \"" + expect.name + "\"");
    }
    Outcome operator()(const script::Expect& expect) {
        if (std::optional<std::string> mismatch = Mismatch(expect.target, expect.text)) {
            return Failed("expect " + expect.target + ": " + *mismatch);
        }
        return {};
    }
    Outcome operator()(const script::Repeat& repeat) {
        // Until jumps to the line after the repeat, so this push happens once for each entry into
        // the block, not once a pass.
        m_passesLeft.push_back(repeat.times);
        return {};
    }
    Outcome operator()(const script::Until& until) {
        if (m_passesLeft.empty()) return Failed("until: no repeat is open");
        // The count drops before the text is looked at. With "repeat 3" it goes 2, 1, 0: after the
        // first two passes a mismatch jumps back, and after the third the block ends whatever the
        // widget shows. Running out of passes is no failure, so a script that insists on the text
        // needs an expect after the block.
        if (--m_passesLeft.back() > 0 && Mismatch(until.target, until.text)) return {Next::Go, {}, until.repeatAt + 1};
        m_passesLeft.pop_back();
        return {};
    }
    Outcome operator()(const script::Quit&) { return {Next::Stop, {}, {}}; }

private:
    static Outcome Failed(std::string message) { return {Next::Stop, std::move(message), {}}; }

    Outcome RunFrames(long long count) {
        // Quitting is tested before each frame, so a long wait ends early. The outcome is still
        // Go, and RunScript makes its own test for the quit.
        for (long long i = 0; i < count && !m_engine.GetDevice().QuitRequested(); ++i) {
            m_engine.RunFrame(m_frameTime);
            m_network.AfterFrame();
            if (m_window != nullptr) m_window->AfterFrame();
        }
        return {};
    }

    static Outcome Acted(const char* command, const std::string& target, platform::Reach reach) {
        if (reach == platform::Reach::Reached) return {};
        return Failed(std::string(command) + " " + target + ": " + std::string(platform::DescribeReach(reach)));
    }

    // Why the target does not show the text, or nothing when it does.
    std::optional<std::string> Mismatch(const std::string& target, const std::string& text) const {
        // Holds the reason to report if no target can be compared. std::min goes by the order of
        // Reach's enumerators, so that order decides which reason wins among several targets.
        platform::Reach nearest = platform::Reach::Missing;
        for (const platform::GameObject* object : platform::FindTargets(m_engine, target)) {
            const std::optional<platform::WidgetState> state = FirstShownState(*object);
            if (!state) {
                nearest = std::min(nearest, platform::Reach::WrongKind);
            } else if (!object->IsActiveInHierarchy()) {
                nearest = std::min(nearest, platform::Reach::Hidden);
            } else {
                const std::string shown = ShownText(*state);
                if (shown == text) return std::nullopt;
                // The first active target with a state settles the matter, and later targets of
                // the same name are not tried.
                return "shows \"" + shown + "\", not \"" + text + "\"";
            }
        }
        return nearest == platform::Reach::WrongKind ? "shows nothing" : std::string(platform::DescribeReach(nearest));
    }

    // Only the first widget with a state counts for a comparison, though a dump prints every such
    // widget on the object.
    static std::optional<platform::WidgetState> FirstShownState(const platform::GameObject& object) {
        for (const platform::Widget* widget : object.GetComponents<platform::Widget>()) {
            if (std::optional<platform::WidgetState> state = widget->GetState()) return state;
        }
        return std::nullopt;
    }

    platform::Engine& m_engine;
    const double m_frameTime;
    std::ostream& m_out;
    ScriptWindow* m_window;
    NetworkGrace m_network;
    size_t m_soundsDumped = 0;    // the recorded sounds earlier dumps printed
    std::vector<int> m_passesLeft;  // of each repeat being run, the innermost last
};

}  // namespace

int RunScript(platform::Engine& engine, const std::vector<script::Line>& lines, double frameTime, std::ostream& out,
              std::ostream& err, ScriptWindow* window) {
    Steps steps(engine, frameTime, out, window);
    // The loop has no step of its own, because an until may send it backwards.
    for (size_t at = 0; at < lines.size();) {
        const Outcome outcome = std::visit(steps, lines[at].command);
        if (outcome.failure) {
            // Flushed first so that the script's output comes before the error when both streams
            // end in the same place.
            out.flush();
            err << "error: line " << lines[at].number << ": " << *outcome.failure << '\n';
            return 1;
        }
        // The failure has to be tested before this, since a failed step also carries Stop. A quit
        // gives 0 even when later expect lines were not reached.
        if (outcome.next == Next::Stop || engine.GetDevice().QuitRequested()) return 0;
        at = outcome.goTo.value_or(at + 1);
    }
    return 0;
}
