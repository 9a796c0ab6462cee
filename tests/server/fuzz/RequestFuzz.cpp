// libFuzzer over the game server's request handling, end to end on an embedded store: the input
// is a request target ("/kestrune/updateName.php?id=...&name=..."), handled as the HTTP front
// hands it on, against one SQLite file for the whole run. Every request is answered exactly once,
// with a status the front knows, and nothing crashes or hangs; what one request stored, the
// next ones meet.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "server/GameService.h"
#include "server/OpenStore.h"

namespace {

struct Served {
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::GameService> service;
};

Served& Server() {
    static Served served = [] {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        const std::filesystem::path folder = base / ("kestrune-request-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        server::StoreChoice choice;
        choice.sqlitePath = (folder / "kestrune.db").string();
        auto opened = server::OpenStore(choice, server::StoreUse::Serve, 1);
        if (!opened) __builtin_trap();
        Served made{std::move(opened).value(), nullptr};
        made.service = std::make_unique<server::GameService>(*made.store, [] { return std::int64_t{1767225600000}; });
        return made;
    }();
    return served;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string target(reinterpret_cast<const char*>(data), size);
    auto answered = std::make_shared<std::promise<int>>();
    std::future<int> status = answered->get_future();
    Server().service->Handle(target, [answered](server::Response response) { answered->set_value(response.status); });
    if (status.wait_for(std::chrono::seconds(5)) != std::future_status::ready) __builtin_trap();  // never answered
    const int code = status.get();
    if (code != 200 && code != 400 && code != 404 && code != 500) __builtin_trap();
    return 0;
}
