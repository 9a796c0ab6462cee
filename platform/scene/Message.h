#pragma once
// Named scene messages ("Damage" carries a float, "melee" nothing). The game declares one
// constant per name it gives, used by the sender and the answering component alike:
//
//   inline constexpr platform::Message<float> Damage{"Damage"};
//   target.SendMessageUpwards(Damage, 50.0f);                       // a double or an int does not compile
//   AnswerMessage(Damage, [this](const float& amount) { ... });
//
// so a misspelt name or a wrong value type does not compile, while a search for the given word
// still lands on the constant.

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

// What travels with a message between sender and receivers.
using MessageValue = std::variant<std::monostate, bool, int, float, std::string>;

// A message's name and the type of value it carries: void, bool, int, float or std::string.
template <typename Arg = void>
struct Message {
    static_assert(std::is_void_v<Arg> || std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> ||
                      std::is_same_v<Arg, float> || std::is_same_v<Arg, std::string>,
                  "a message carries nothing, a bool, an int, a float or a string");
    explicit constexpr Message(std::string_view given) : name(given) {}
    std::string_view name;
};

}  // namespace platform
