/*
 * Holds the tape text and signals only a real change.
 */
#include "calculator/TapeStore.h"

namespace Trelk {

void TapeStore::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

} // namespace Trelk
