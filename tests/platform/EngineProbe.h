#pragma once
// What the engine tests observe: a journal of lifecycle calls and a probe component that
// writes to it and runs a test's hooks.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"

namespace engine_test {

inline constexpr double kFrame = 1.0 / 60;

// An engine whose services do not depend on this machine's clock or entropy.
inline platform::EngineSetup TestSetup() {
    platform::EngineSetup setup;
    setup.seed = 7;
    setup.clockStart = platform::DateTime::FromParts(2024, 5, 1, 12, 0, 0);
    return setup;
}

inline void RunFrames(platform::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
}

class Journal {
public:
    void Add(std::string entry) { m_entries.push_back(std::move(entry)); }
    // Everything written since the last Take, space-separated.
    std::string Take() {
        std::string joined;
        for (const std::string& entry : m_entries) joined += (joined.empty() ? "" : " ") + entry;
        m_entries.clear();
        return joined;
    }

private:
    std::vector<std::string> m_entries;
};

// Writes "label.Awake", "label.Start", "label.Update", "label.OnDestroy"; hooks run after.
class Probe : public platform::Component {
public:
    Probe(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    void Awake() override { Note("Awake", onAwake); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;
    std::string seenInAwake;  // a field the builder sets after adding the probe

    // Lets a test answer messages without a class of its own.
    using platform::Component::AnswerMessage;

private:
    void Note(const char* what, const std::function<void(Probe&)>& hook) {
        m_journal.Add(m_label + "." + what);
        if (hook) hook(*this);
    }

    Journal& m_journal;
    const std::string m_label;
};

}  // namespace engine_test
