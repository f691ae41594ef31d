#include "engine/Evaluator.h"
#include "engine/NumberText.h"
#include "engine/Utf8.h"
#include "tests/engine/ReferenceEvaluator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace {

// libFuzzer's -timeout counts whole seconds; an input must evaluate within this budget.
// Processor time of this thread, so that a busy machine does not make a slow input.
constexpr double kBudgetSeconds = 0.1;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text =
        Trelk::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    bool hasRnd = false;
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        if ((text[i] | 0x20) == u'r' && (text[i + 1] | 0x20) == u'n' &&
            (text[i + 2] | 0x20) == u'd' && text[i + 3] == u'(')
            hasRnd = true;
    }
    for (const char16_t separator : {u',', u'.'}) {
        double started = threadSeconds();
        Trelk::Value value = Trelk::Evaluate(text, separator);
        double spent = threadSeconds() - started;
        if (spent > kBudgetSeconds) {
            // Page faults under memory pressure count as the thread's time too: only an
            // input that is slow twice in a row is slow.
            started = threadSeconds();
            value = Trelk::Evaluate(text, separator);
            spent = threadSeconds() - started;
        }
        if (spent > kBudgetSeconds) {
            std::fprintf(stderr, "slow input: %.0f ms for %zu characters\n", spent * 1000,
                         text.size());
            std::abort();
        }
        const std::u16string written = Trelk::ValueToText(value, separator);
        // Every result is a number or a non-empty text.
        if (written.empty())
            std::abort();
        if (!value.isText() && !Trelk::TextToNumber(written, separator))
            std::abort();
        // Short input is also read by the plain rewriting rules; both must agree (rnd draws
        // from a shared sequence, so input that calls it is left out).
        if (text.size() <= 256 && !hasRnd &&
            written !=
                Trelk::ValueToText(TrelkTesting::ReferenceEvaluate(text, separator), separator))
            std::abort();
    }
    for (std::size_t i = 0; i < text.size() && i < 64; ++i) {
        const int close = Trelk::CloseParen(text, int(i));
        if (close != -1 && (close <= int(i) || text[std::size_t(close)] != u')'))
            std::abort();
    }
    Trelk::EdgeOk(text, 1);
    Trelk::EdgeOk(text, 2);
    return 0;
}
