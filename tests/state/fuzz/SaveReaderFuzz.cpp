// Any bytes: the reader either refuses them with a message or yields an account that writes
// out and reads back to the same bytes again. Nothing may crash, leak or read out of bounds.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "state/nrbf/SaveCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);  // local times then read back unchanged
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(bytes);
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
