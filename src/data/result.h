#pragma once

#include "data/messages.h"

#include <QString>

#include <optional>
#include <utility>

// Why an operation failed, in the words the user is shown.
struct Failure
{
    QString text;
    QString title = Messages::systemTitle();
};

// What an operation of the logic gives back: its value, or the failure it met. The logic
// never shows a message itself; a window shows the failure, a program without windows
// prints it, so every caller sees every failure.
template<typename T = void>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &value() const { return *m_value; }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T valueOr(T fallback) const { return ok() ? *m_value : std::move(fallback); }

    const Failure &failure() const { return m_failure; }

private:
    std::optional<T> m_value;
    Failure m_failure;
};

// A result equals a plain value when it holds that value.
template<typename T>
bool operator==(const Result<T> &result, const T &value)
{
    return result.ok() && *result == value;
}

template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_ok(false), m_failure(std::move(failure)) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const Failure &failure() const { return m_failure; }

private:
    bool m_ok = true;
    Failure m_failure;
};
