#pragma once

#include "common/MessageText.h"

#include <utility>

namespace Trelk {

// What an operation above the storage layer gives back when it makes a value: the value,
// or the reason for the user why there is none. Actions that make no value report a bool
// and fill a UserMessage instead.
template <typename T> struct Result
{
    T value{};
    UserMessage error; // no message when the operation succeeded

    bool ok() const { return error.isNull(); }

    static Result success(T v) { return Result{std::move(v), {}}; }
    static Result failure(UserMessage why) { return Result{T{}, std::move(why)}; }
};

} // namespace Trelk
