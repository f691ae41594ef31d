/*
 * Advances a 24-bit state and scales it to a fraction; a negative argument first replaces the
 * state, then takes the same step as a positive one.
 */
#include "engine/RandomGenerator.h"

#include <cstring>

namespace Trelk {

float RandomGenerator::next(double argument)
{
    constexpr std::uint32_t mask = 0xFFFFFF;
    if (argument < 0.0) {
        const auto narrowed = static_cast<float>(argument);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &narrowed, sizeof bits);
        m_state = (bits + (bits >> 24)) & mask;
    }
    if (argument != 0.0)
        m_state = (m_state * 0x43FD43FDu + 0xC39EC3u) & mask;
    // A float holds any 24-bit integer exactly, so the quotient cannot round up to 1.
    return static_cast<float>(m_state) / 16777216.0f;
}

} // namespace Trelk
