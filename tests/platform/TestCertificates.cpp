/*
 * Makes a short-lived certificate authority and a server certificate signed by it, by running the
 * openssl command three times. The steps hand their results on through files in the caller's
 * folder, so their order matters, and all of them append to one log there. The first step that
 * fails ends the work, and the log's text goes into the error.
 */
#include "tests/platform/TestCertificates.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs openssl with these arguments (no shell), its output appended to log; true on success.
bool RunOpenssl(std::vector<std::string> args, const std::filesystem::path& log) {
    // By convention the first argument is the program's own name.
    args.insert(args.begin(), "openssl");
    std::vector<char*> argv;
    // These pointers reach into the strings of args, so args must not change from here until the
    // spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Has to come after the open above, as it points stderr at the log that stdout already uses.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order of the tests matters: child is valid only if the spawn succeeded, and the exit
    // code only if the process ended by itself and not by a signal.
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

platform::Result<TestCertificates> MakeTestCertificates(const std::filesystem::path& folder) {
    const auto at = [&](const char* name) { return (folder / name).string(); };
    const std::filesystem::path log = folder / "openssl.log";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(at("server.ext")) << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                       "basicConstraints=critical,CA:FALSE\n"
                                       "keyUsage=critical,digitalSignature\n"
                                       "extendedKeyUsage=serverAuth\n";
    // With -nodes the key is written without a passphrase, so openssl does not stop to ask for
    // one.
    const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    const auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // The first step makes the authority, the second the server's key and signing request, and the
    // third signs that request with the authority's key. The server's extensions are given at
    // signing, since openssl does not copy them from a request by default.
    const std::vector<std::vector<std::string>> steps = {
        with({"req", "-x509"}, with(ecKey, {"-keyout", at("ca.key"), "-out", at("ca.pem"), "-days", "2", "-subj",
                                            "/CN=Kestrune Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                                            "-addext", "keyUsage=critical,keyCertSign,cRLSign"})),
        with({"req"}, with(ecKey, {"-keyout", at("server.key"), "-out", at("server.csr"), "-subj", "/CN=localhost"})),
        {"x509", "-req", "-in", at("server.csr"), "-CA", at("ca.pem"), "-CAkey", at("ca.key"), "-CAcreateserial",
         "-out", at("server.pem"), "-days", "2", "-extfile", at("server.ext")},
    };
    for (const std::vector<std::string>& step : steps) {
        if (!RunOpenssl(step, log)) {
            // Two steps are both called "req", so it takes the log to tell which one failed.
            return platform::Result<TestCertificates>::Fail("openssl " + step.front() + " failed: " + FileText(log));
        }
    }
    return platform::Result<TestCertificates>::Ok({folder / "ca.pem", folder / "server.pem", folder / "server.key"});
}
