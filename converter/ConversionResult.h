#pragma once

#include "common/MessageText.h"

#include <utility>

namespace Trelk {

// What a computing operation of the converter gives back: the converted value, or the
// reason for the user why there is none.
template <typename T> struct ConversionResult
{
    T value{};
    UserMessage error; // no message when the conversion succeeded

    bool ok() const { return error.isNull(); }

    static ConversionResult success(T v) { return ConversionResult{std::move(v), {}}; }
    static ConversionResult failure(UserMessage why)
    {
        return ConversionResult{T{}, std::move(why)};
    }
};

} // namespace Trelk
