#pragma once

#include <cstdint>

namespace Trelk {

// The generator behind rnd: a 24-bit linear congruential sequence that always starts from
// the same state, so every run of the program draws the same numbers.
class RandomGenerator
{
public:
    // Above 0: the next number; 0: the number drawn last; below 0: a number fixed by the
    // argument alone, from which the sequence then goes on. Always in [0, 1). The sign is
    // that of the argument as given, even where single precision would round it to 0.
    float next(double argument);

private:
    std::uint32_t m_state = 0x50000;
};

} // namespace Trelk
