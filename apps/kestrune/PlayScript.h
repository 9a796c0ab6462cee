#pragma once
// The scripts "kestrune play" runs: one command a line, blank lines and "#" comments ignored.
//
//   wait SECONDS                 run frames until that much (unscaled) time has passed (a day at most)
//   frames N                     run N frames
//   tap OBJECT                   tap a button
//   toggle OBJECT on|off         set a toggle
//   slide OBJECT VALUE           set a slider (0 to 1)
//   type OBJECT TEXT             type into a text input and finish the entry
//   axis NAME X Y                set an on-screen axis: Joystick or Touchpad
//   button NAME down|up          hold or release Jump, Melee or ThrowGrenade
//   key back                     press the device's back key for the next frame
//   look X Y                     turn the main camera: X degrees of yaw, Y of pitch, added
//   ads KIND WORD                rewarded|interstitial|video fill|empty|finish|skip|fail
//   clock YYYY-MM-DD HH:MM:SS    set the device's local time
//   dump                         print the screen as JSON lines
//   screenshot FILE              save the window's picture as PNG (with --window only)
//   expect-scene NAME            fail unless that scene is running
//   expect OBJECT TEXT           fail unless the widget shows that text
//   repeat N                     run the lines up to its "until" at most N times (N from 1)
//   until OBJECT TEXT            close a repeat: stop after the pass in which the widget shows
//                                that text (a missing or hidden one shows nothing yet)
//   quit                         stop here
//
// OBJECT is an object name or a path of names from a root ("UI Root/btn_OK"); a name or a text
// with spaces at its ends, or an OBJECT with spaces, is written in double quotes ("UI Root"),
// with \" and \\ inside. TEXT is otherwise the rest of the line.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Result.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/clock/DateTime.h"
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace script {

struct Wait {
    double seconds;
};
struct Frames {
    int count;
};
struct Tap {
    std::string target;
};
// A finger kept on a button (the fire button held) until the release of the same button.
struct Hold {
    std::string target;
};
struct Release {
    std::string target;
};
struct Toggle {
    std::string target;
    bool on;
};
struct Slide {
    std::string target;
    float value;
};
struct Type {
    std::string target;
    std::string text;
};
struct Axis {
    std::string name;
    platform::Vector2 value;
};
struct Button {
    std::string name;
    bool down;
};
struct PressKey {
    platform::Key key;
};
struct Look {
    float yaw;
    float pitch;
};
struct Ads {
    platform::SimulatedAdsChange change;
};
struct SetClock {
    platform::DateTime localTime;
};
struct Dump {};
struct Screenshot {
    std::string file;
};
struct ExpectScene {
    std::string name;
};
struct Expect {
    std::string target;
    std::string text;
};
// A block's passes end at the last of them or when the widget shows the text, so a script waits
// for the game with a bound that still ends a run whose game never gets there.
struct Repeat {
    int times;
};
struct Until {
    std::string target;
    std::string text;
    size_t repeatAt = 0;  // the index among the script's lines of the repeat it closes
};
struct Quit {};

using Command = std::variant<Wait, Frames, Tap, Hold, Release, Toggle, Slide, Type, Axis, Button, PressKey, Look, Ads, SetClock, Dump,
                             Screenshot, ExpectScene, Expect, Repeat, Until, Quit>;

struct Line {
    int number;  // from 1, as an editor counts
    std::string text;
    Command command;
};

// The whole script, or the first line that is wrong: "line N: ...".
platform::Result<std::vector<Line>> Parse(std::string_view text);

}  // namespace script
