#pragma once

#include "common/MessageText.h"

#include <QString>
#include <utility>

namespace Trelk {

// What a computing operation of the converter gives back: the converted value, or the
// reason, in words for the user, why there is none.
template <typename T> struct ConversionResult
{
    T value{};
    QString error;       // empty when the conversion succeeded; in English
    UserMessage message; // the same reason, to be shown in the user's language

    bool ok() const { return error.isEmpty(); }

    static ConversionResult success(T v) { return ConversionResult{std::move(v), {}, {}}; }
    static ConversionResult failure(UserMessage why)
    {
        QString english = why.text('B');
        return ConversionResult{T{}, std::move(english), std::move(why)};
    }
};

} // namespace Trelk
