#pragma once
// A kestrune-server child process for the load benchmark: started with the options given,
// listening on a free loopback port, stopped with SIGTERM when the object goes.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/Result.h"

class ServerProcess {
public:
    // Starts `executable --listen 127.0.0.1:0 OPTIONS...` and waits until it says where it listens.
    static server::Result<std::unique_ptr<ServerProcess>> Start(const std::string& executable, const std::vector<std::string>& options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    ServerProcess(pid_t pid, int output) : m_pid(pid), m_output(output) {}

    pid_t m_pid;
    int m_output;  // the read end of its standard output and error
    std::uint16_t m_port = 0;
};
