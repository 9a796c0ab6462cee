#pragma once
// Reports carry a request number as their last query key ("&req=17"), different at every run;
// tests that compare what a report said read it without.

#include <string>
#include <string_view>

inline std::string WithoutRequestNumber(std::string_view target) {
    return std::string(target.substr(0, target.find("&req=")));
}
