#include "engine/NumberText.h"

namespace Trelk {

std::u16string NumberToText(double, char16_t) { return u"0"; }
std::u16string SingleToText(float, char16_t) { return u"0"; }
std::u16string ValueToText(const Value& value, char16_t sep)
{
    return value.isText() ? value.text : NumberToText(value.number, sep);
}
std::optional<double> TextToNumber(std::u16string_view, char16_t) { return std::nullopt; }

} // namespace Trelk
