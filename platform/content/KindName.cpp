/*
 * Shortens a runtime type name for messages by demangling it and keeping what follows the last
 * "::", so "platform::Label" becomes "Label".
 */
#include "platform/content/KindName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string KindName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace platform
