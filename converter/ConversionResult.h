#pragma once

#include <QString>
#include <utility>

namespace Trelk {

// What a computing operation of the converter gives back: the converted value, or the
// reason, in words for the user, why there is none.
template <typename T> struct ConversionResult
{
    T value{};
    QString error; // empty when the conversion succeeded

    bool ok() const { return error.isEmpty(); }

    static ConversionResult success(T v) { return ConversionResult{std::move(v), {}}; }
    static ConversionResult failure(QString why) { return ConversionResult{T{}, std::move(why)}; }
};

} // namespace Trelk
