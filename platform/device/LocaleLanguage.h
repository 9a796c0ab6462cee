#pragma once
// The device's system language as a number, the way the game's start-up reads it: 0 to 39 in
// the order Afrikaans, Arabic, Basque, ... Vietnamese, then 40 Simplified Chinese,
// 41 Traditional Chinese and 42 for a language the device cannot name.

#include <string_view>

namespace platform {

constexpr int kLanguageChinese = 6;
constexpr int kLanguageEnglish = 10;
constexpr int kLanguageSimplifiedChinese = 40;
constexpr int kLanguageTraditionalChinese = 41;
constexpr int kLanguageUnknown = 42;

constexpr bool IsLanguageNumber(int number) { return number >= 0 && number <= kLanguageUnknown; }

// A POSIX locale name, "language[_TERRITORY][.codeset][@modifier]" ("de_DE.UTF-8", "zh_TW",
// "pt"), as its language number. "C", "POSIX", an empty name or a language outside the list
// give kLanguageUnknown.
int LanguageNumberFromLocale(std::string_view locale);

// The language of this process's messages: the first set of LC_ALL, LC_MESSAGES and LANG.
int LanguageNumberFromEnvironment();

}  // namespace platform
