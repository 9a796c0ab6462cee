/*
 * Opens the game window, connects the sound output and then hands the engine to one of two
 * drivers. With a script, RunScript drives the run and a ScriptedWindow shows its frames and saves
 * its screenshots. Without one, PlayerRun loops over input, one engine frame and one present until
 * the window or the game asks to end. Both borrow the engine and the window, which PlayInWindow
 * keeps alive until they return.
 */
#include "apps/kestrune/WindowPlay.h"

#include <chrono>
#include <memory>
#include <ostream>

#include "apps/kestrune/GameControls.h"
#include "apps/kestrune/GameSceneStyle.h"
#include "apps/kestrune/ScriptRunner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/DebugLog.h"
#include "platform/render/FrameTimer.h"
#include "platform/render/GameWindow.h"
#include "platform/render/MixerOutput.h"
#include "platform/render/Pointer.h"

namespace {

constexpr int kCannotStart = 2;

// The window under a script: it shows frames no faster than the display would, so a script
// runs at the machine's speed, and hears only the window being closed.
class ScriptedWindow : public ScriptWindow {
public:
    // About 60 shown frames per second at most.
    static constexpr std::chrono::milliseconds kShowEvery{16};

    ScriptedWindow(platform::Engine& engine, platform::GameWindow& window) : m_engine(engine), m_window(window) {}

    // The events are drained on every call, even when the frame is not shown, so a close request
    // is not held up by the limit. The limit counts from the last shown frame: with calls 5 ms
    // apart, a frame shown at 0 ms is followed by one at 20 ms, the first call at least 16 ms
    // later.
    void AfterFrame() override {
        for (const platform::WindowEvent& event : m_window.PollEvents()) {
            if (event.kind == platform::WindowEvent::Kind::Quit) m_engine.GetDevice().Quit();
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - m_shown < kShowEvery) return;
        m_shown = now;
        m_window.Present(m_engine, nullptr);
    }

    std::optional<std::string> Screenshot(const std::filesystem::path& file) override {
        return m_window.SavePng(file, m_engine, nullptr);
    }

private:
    platform::Engine& m_engine;
    platform::GameWindow& m_window;
    // Starts at the clock's epoch, so that the first frame normally counts as due.
    std::chrono::steady_clock::time_point m_shown{};
};

// The speakers hear what the recording hears; without a sound device the game plays on silent.
void OpenSpeakers(platform::Engine& engine) {
    platform::Result<std::unique_ptr<platform::MixerOutput>> speakers = platform::MixerOutput::Open(platform::DefaultSoundFolders());
    if (!speakers) {
        // A missing sound device is only logged; the run goes on without an output.
        platform::DebugLog::Write("window: " + speakers.error());
        return;
    }
    engine.GetAudio().SetDeviceOutput(std::move(speakers).value());
}

int PlayerRun(platform::Engine& engine, platform::GameWindow& window) {
    platform::Pointer pointer(engine);
    GameControls controls(engine, window, pointer);
    platform::FrameTimer timer;
    while (!engine.GetDevice().QuitRequested()) {
        for (const platform::WindowEvent& event : window.PollEvents()) {
            // Leaves at once: the remaining events are dropped and no further frame is run.
            if (event.kind == platform::WindowEvent::Kind::Quit) return 0;
            controls.Handle(event);
        }
        controls.BeforeFrame();
        engine.RunFrame(timer.Next());
        // While the mouse is captured there is no pointer to draw, so Present gets null.
        window.Present(engine, window.IsMouseCaptured() ? nullptr : &pointer);
    }
    return 0;
}

}  // namespace

int PlayInWindow(platform::Engine& engine, const std::vector<script::Line>* script, double frameTime, std::ostream& out,
                 std::ostream& err) {
    platform::WindowOptions options = platform::DefaultWindowOptions();
    // Must be set before Open, which takes the options.
    options.sceneStyle = GameSceneStyle();
    platform::Result<std::unique_ptr<platform::GameWindow>> window = platform::GameWindow::Open(options);
    if (!window) {
        err << "error: " << window.error() << '\n';
        return kCannotStart;
    }
    OpenSpeakers(engine);
    if (script == nullptr) return PlayerRun(engine, *window.value());
    ScriptedWindow shown(engine, *window.value());
    return RunScript(engine, *script, frameTime, out, err, &shown);
}
