#include "engine/Evaluator.h"

namespace Trelk {

Value Evaluate(std::u16string_view text, char16_t)
{
    if (text.empty())
        return Value::fromText(u"ERREUR Vierge");
    return Value::fromText(u"ERREUR");
}

int CloseParen(std::u16string_view, int) { return -1; }

bool EdgeOk(std::u16string_view, int) { return false; }

} // namespace Trelk
