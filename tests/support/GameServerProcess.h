#pragma once
// The real game server as a child process on a free loopback port, over a fresh SQLite file in
// a temporary folder; stopped (SIGTERM) and removed when the object goes.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class GameServerProcess {
public:
    // Starts the executable, with `options` after its own, and waits until it says where it
    // listens; Running() tells.
    explicit GameServerProcess(const std::filesystem::path& executable, const std::vector<std::string>& options = {});
    ~GameServerProcess();
    GameServerProcess(const GameServerProcess&) = delete;
    GameServerProcess& operator=(const GameServerProcess&) = delete;

    bool Running() const { return m_port != 0; }
    int Port() const { return m_port; }
    // The base URL the game uses: "http://127.0.0.1:PORT/kestrune/".
    std::string BaseUrl() const;
    const std::filesystem::path& Database() const { return m_database; }
    pid_t Pid() const { return m_pid; }
    std::string Log() const;  // what it has written to its standard output and error so far
    // Runs "kestrune-server admin --db <this store> ARGS"; its exit status.
    int Admin(const std::string& arguments) const;

private:
    std::filesystem::path m_executable;
    std::filesystem::path m_folder;
    std::filesystem::path m_database;
    pid_t m_pid = -1;
    int m_port = 0;
};
