#pragma once
// A class's name for messages ("Label", "TitleScene"), without its namespace.

#include <string>
#include <typeinfo>

namespace platform {

std::string KindName(const std::type_info& type);

}  // namespace platform
