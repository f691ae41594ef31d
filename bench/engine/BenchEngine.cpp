// Evaluation cost of keypad input, long chains and deep nesting.

#include "engine/DecimalSum.h"
#include "engine/Evaluator.h"
#include "engine/NumberText.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using Trelk::Evaluate;

// Keypad input of 20 to 60 characters.
constexpr std::array<std::u16string_view, 6> kKeypad = {
    u"12,5+7,25*3-4/2+100/8",
    u"(12,5+7,25)*3-(4/2)^2+10%",
    u"sin(pi/6)+cos(pi/3)*2-tan(0,5)/3",
    u"sqr(2)*sqr(8)+log(exp(3))-abs(-4,5)+int(2,7)",
    u"((1+2)*(3+4)-(5-6)/(7+8))^2+v16-3\u00B2+250\\7",
    u"1234,5678*9876,5432/(1,5E-05+0,0001)-e*2+fix(-7,5)",
};

// The benchmark argument is an index into kKeypad, so each expression is timed on its own and
// labelled with its length.
void keypad(benchmark::State& state)
{
    const std::u16string_view text = kKeypad[std::size_t(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(Evaluate(text, u','));
    state.SetLabel(std::to_string(text.size()) + " chars");
}
BENCHMARK(keypad)->DenseRange(0, int(kKeypad.size()) - 1);

// The value of the text equals the number of terms, which sumOfTerms relies on for its check: 3
// gives 1+1+1. Zero or less still gives 1.
std::u16string flatSum(std::int64_t terms)
{
    std::u16string text = u"1";
    for (std::int64_t i = 1; i < terms; ++i)
        text += u"+1";
    return text;
}

// Cycles through every operator that splits a flat text.
std::u16string mixedChain(std::int64_t terms)
{
    static constexpr std::array<std::u16string_view, 6> ops = {u"+", u"-", u"*", u"/", u"\\", u"^"};
    std::u16string text = u"2";
    for (std::int64_t i = 1; i < terms; ++i) {
        // i starts at 1, so the chain opens with a minus: four terms give 2-1,5*1,5/1,5. Each term
        // after the first adds four characters.
        text += ops[std::size_t(i) % ops.size()];
        text += u"1,5";
    }
    return text;
}

// Evaluates the text once before the timed loop, so that a wrong value ends the benchmark with an
// error instead of a time. An empty expected text skips that check.
void run(benchmark::State& state, const std::u16string& text, std::u16string_view expected)
{
    const std::u16string got = Trelk::ValueToText(Evaluate(text, u','), u',');
    if (!expected.empty() && got != expected) {
        state.SkipWithError("wrong result");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Evaluate(text, u','));
    state.SetComplexityN(std::int64_t(text.size()));
    state.SetLabel(std::to_string(text.size()) + " chars");
}

void sumOfTerms(benchmark::State& state)
{
    // n ones add up to n, so the expected text is the argument's digits, widened to char16_t. The
    // temporary strings live until run returns, which keeps the view valid.
    run(
        state, flatSum(state.range(0)), std::u16string(u"") + [&] {
            const std::string n = std::to_string(state.range(0));
            return std::u16string(n.begin(), n.end());
        }());
}
BENCHMARK(sumOfTerms)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void mixedChainOfTerms(benchmark::State& state)
{
    run(state, mixedChain(state.range(0)), u"");
}
BENCHMARK(mixedChainOfTerms)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void longestText(benchmark::State& state)
{
    // 32,767 characters: a mixed chain padded with a sum of ones.
    std::u16string text = mixedChain(4000);
    // mixedChain(4000) has 1 + 3999 * 4 = 15,997 characters, so 8,385 pairs land exactly on
    // 32,767; the blank is needed only when the starting length is even.
    while (text.size() + 2 <= 32767)
        text += u"+1";
    if (text.size() < 32767)
        text += u" ";
    run(state, text, u"");
}
BENCHMARK(longestText);

void nestedGroups(benchmark::State& state)
{
    const auto depth = std::size_t(state.range(0));
    std::u16string text = std::u16string(depth, u'(') + u"1+2" + std::u16string(depth, u')');
    run(state, text, u"3");
}
BENCHMARK(nestedGroups)->Arg(100);

void nestedCalls(benchmark::State& state)
{
    std::u16string text;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += u"abs(";
    text += u"-3";
    text += std::u16string(std::size_t(state.range(0)), u')');
    run(state, text, u"3");
}
BENCHMARK(nestedCalls)->Arg(100);

void nestedGroupsInSum(benchmark::State& state)
{
    // 100 levels, each holding a sum and a call: (1+sin(0)+(1+sin(0)+(...)))
    std::u16string text;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += u"(1+sin(0)+";
    text += u"0";
    text += std::u16string(std::size_t(state.range(0)), u')');
    // sin(0) is 0, so each level adds 1 to the one inside it. The expected text is fixed and must
    // change with the Arg below.
    run(state, text, u"100");
}
BENCHMARK(nestedGroupsInSum)->Arg(100);

// Amounts with cents from 0.01 to 9999.99, as the operands of a till roll.
std::array<double, 1024> amounts()
{
    std::array<double, 1024> values{};
    std::uint32_t seed = 1;
    for (double& v : values) {
        // The fixed seed and unsigned wraparound repeat the same amounts in each run. The first
        // seed is 1103527590; shifted by 8 it is 4310654, modulo 999999 that leaves 310658, so the
        // first amount is 3106.59.
        seed = seed * 1103515245u + 12345u;
        v = double(1 + (seed >> 8) % 999999) / 100.0;
    }
    return values;
}

// One "+" as the evaluator does it, decimal-exact, against a plain double addition.
void decimalSum(benchmark::State& state)
{
    const std::array<double, 1024> values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // Both indexes wrap at the end of the array: i = 1020 adds elements 1020 and 3.
        benchmark::DoNotOptimize(Trelk::DecimalSum(values[i % 1024], values[(i + 7) % 1024]));
        ++i;
    }
}
BENCHMARK(decimalSum);

// Uses the same operands and index arithmetic as decimalSum, so the two times differ by the
// addition alone.
void plainSum(benchmark::State& state)
{
    const std::array<double, 1024> values = amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[i % 1024] + values[(i + 7) % 1024]);
        ++i;
    }
}
BENCHMARK(plainSum);

} // namespace

BENCHMARK_MAIN();
