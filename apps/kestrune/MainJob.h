#pragma once
// The main job, "kestrune" with no command: the game runs headless, driven by the demo script
// content/demo/launch.play (or the one --script names), and shows what happens as it goes:
// every scene change when it happens, the game's log lines (the login, the server's reply),
// and the screens the script dumps. It takes the options of "kestrune play"; --headless is
// implied unless --window is given, which opens the window for the player to play in (or for
// the script --script names). scripts/run starts the game server and runs this.

#include <iosfwd>
#include <string>
#include <vector>

int RunMainJob(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
