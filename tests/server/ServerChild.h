#pragma once
// The kestrune-server executable (or any command) as a child process of the test, its output
// read through pipes: for the tests that start, stop and start again a server of their own.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::testing {

struct Child {
    pid_t pid = -1;
    int output = -1;  // the read end of the child's stdout, and of its stderr unless apart
    int errors = -1;  // the read end of its stderr when apart
};

// Starts a command with its standard output and error in one pipe, or in two when apart.
Child Spawn(const std::vector<std::string>& args, bool apart = false);

// Reads the child's output until `until` appears in it or the output ends; to the end when empty.
std::string ReadUntil(int output, std::string_view until);

// Waits for the child to end; its exit status, or 128 + the signal that ended it.
int Finish(Child& child);

// The port after the marker in a server's start-up text ("... listening on 127.0.0.1:PORT ...").
std::optional<std::uint16_t> PortAfter(const std::string& started, std::string_view marker);

// What a server writes until it listens: its last start-up line ends "... connections, store ...".
std::string StartUpText(Child& server);

std::optional<std::uint16_t> ListeningPort(Child& server);

}  // namespace server::testing
