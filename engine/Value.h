#pragma once

#include <cstdint>
#include <string>

namespace Trelk {

// What Evaluate returns and what the operators work on.
struct Value
{
    enum class Kind
    {
        Double,
        Integer,
        Single,
        Text
    };

    Kind kind = Kind::Double;
    double number = 0.0;      // Double
    std::int32_t integer = 0; // Integer: results of "\" and sgn
    float single = 0.0f;      // Single: results of rnd
    std::u16string text;      // Text: the e constants and result messages

    static Value fromDouble(double v) { return Value{Kind::Double, v, 0, 0.0f, {}}; }
    static Value fromInteger(std::int32_t v) { return Value{Kind::Integer, 0.0, v, 0.0f, {}}; }
    static Value fromSingle(float v) { return Value{Kind::Single, 0.0, 0, v, {}}; }
    static Value fromText(std::u16string t)
    {
        return Value{Kind::Text, 0.0, 0, 0.0f, std::move(t)};
    }

    bool isText() const { return kind == Kind::Text; }
};

} // namespace Trelk
