#pragma once
// Environment variables set for one test and put back after it: the locale, the data folders
// and the time zone the code under test reads.

#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnv {
public:
    // A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        Set(value);
    }
    ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const char* value) {
        if (value != nullptr) setenv(m_name, value, 1);
        else unsetenv(m_name);
        tzset();  // the C library caches TZ
    }

    const char* m_name;
    std::optional<std::string> m_old;
};
