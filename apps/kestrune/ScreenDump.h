#pragma once
// What "dump" prints: the screen as JSON lines. First {"scene": NAME, "time": SECONDS, ...} (the
// unscaled time since start), then what the game set on the device: "resolution": "WxH",
// "quality": LEVEL, "timeScale": SCALE, "banner": whether an advert banner is on screen,
// "keepAwake": whether the screen never sleeps. Then one object per widget on an active object,
// in hierarchy order: {"path": "UI Root/m_lbGold", "kind": "label", ...} with what that kind holds
// (text, sprite, fill, alpha, enabled, value). Last, one object per active object with a collider
// or a navigation agent, in hierarchy order: {"path": "Enemy", "kind": "agent", "position": [x, y, z],
// "active": true}, the kind "collider", "agent" or "collider+agent". Then one object per sound
// that started since the last dump, in order: {"path": "SoundManager", "kind": "sound",
// "clip": "Sound/Voices/Man/voc_Attack_01", "time": SECONDS, "oneShot": false, "volume": 1,
// "position": [x, y, z]}, the path its source's object's, the time the game time it began.

#include <cstddef>
#include <iosfwd>
#include <string>

#include "platform/ui/Widget.h"

namespace platform {
class Engine;
}  // namespace platform

// soundsDumped counts the recorded sounds dumped before; the dump moves it past the last one.
void DumpScreen(platform::Engine& engine, std::ostream& out, size_t& soundsDumped);

// What a widget shows as one text, the way "expect" compares it: a label's or input's text,
// else a sprite name, else a toggle's "on" or "off" or a slider's value.
std::string ShownText(const platform::WidgetState& state);
