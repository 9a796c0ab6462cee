#pragma once
// A value or the message saying why there is none. The server keeps its own copy of this small
// type: it shares nothing with the game client but the wire format.

#include <optional>
#include <string>
#include <utility>

namespace server {

template <typename T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T* operator->() const { return &*m_value; }
    T* operator->() { return &*m_value; }

    const std::string& error() const { return m_error; }  // empty when ok()

private:
    Result(std::optional<T> value, std::string error) : m_value(std::move(value)), m_error(std::move(error)) {}

    std::optional<T> m_value;
    std::string m_error;
};

// The result of an operation that yields nothing but success.
struct Done {};
using Status = Result<Done>;

inline Status Success() { return Status::Ok(Done{}); }

}  // namespace server
