// Any bytes: the reader either refuses them with a message or yields an account that writes
// out and reads back to the same bytes again. Nothing may crash, leak or read out of bounds,
// and reading may hold no more memory than in proportion to the input.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "state/nrbf/SaveCodec.h"
#include "tests/state/AllocationCeiling.h"

namespace {

// What a read may hold: the reader's own tests see some 35 bytes per input byte at worst.
constexpr size_t kBytesPerInputByte = 64;
constexpr size_t kSlack = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);  // local times then read back unchanged
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<platform::Result<nrbf::LoadedSave>> bounded;
    {
        const AllocationCeiling ceiling(kBytesPerInputByte * size + kSlack);
        bounded.emplace(nrbf::DecodeSave(bytes));
        if (ceiling.Refusals() > 0) std::abort();  // memory out of proportion to the input
    }
    const platform::Result<nrbf::LoadedSave>& loaded = *bounded;
    if (!loaded) {
        if (loaded.error().rfind("at byte ", 0) != 0) std::abort();  // every refusal names its offset
        return 0;
    }
    const std::string library = loaded->libraries.empty() ? "GameCode" : loaded->libraries.front();
    const std::string written = nrbf::EncodeSave(loaded->data, library);
    const platform::Result<nrbf::LoadedSave> reread = nrbf::DecodeSave(written);
    if (!reread || nrbf::EncodeSave(reread->data, library) != written) std::abort();
    if (!nrbf::DumpSaveJson(bytes)) std::abort();
    return 0;
}
