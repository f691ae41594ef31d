#include "engine/Evaluator.h"

#include "engine/DecimalSum.h"
#include "engine/NumberText.h"
#include "engine/RandomGenerator.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

// The evaluator rewrites its text: every function call and group is replaced by the text of
// its value and the rebuilt text is read again; what is left is split at one operator at a
// time. The results must stay exactly those of that rewriting, so the code below only
// avoids its repeated work: rebuilt texts are read on from where the previous step stopped,
// operands are views, chains of one operator are walked in a loop over the text instead of
// a call per operator (which also keeps long sums from running into the depth limit), and
// plain numbers are read without allocating.

namespace Trelk {

namespace {

// Positions in a text are 16-bit signed and 1-based: an item found past 32767, or whose
// following text would start past it, makes the evaluation fail.
constexpr std::size_t kLastPosition = 32767;
constexpr std::size_t npos = std::u16string_view::npos;
// Nested groups and function arguments deeper than this give "ERREUR".
constexpr int kMaxDepth = 200;
// The 15-digit decimal, not the closest double to pi.
constexpr double kPi = 3.14159265358979;

constexpr std::u16string_view kVierge = u"ERREUR Vierge";
constexpr std::u16string_view kErreur = u"ERREUR";

RandomGenerator& generator()
{
    static RandomGenerator instance;
    return instance;
}

bool fits(std::size_t index, std::size_t ahead = 0)
{
    return index + 1 + ahead <= kLastPosition;
}

Value error()
{
    return Value::fromText(std::u16string(kErreur));
}

std::optional<Value> real(double r)
{
    if (!std::isfinite(r))
        return std::nullopt;
    return Value::fromDouble(r);
}

struct Function
{
    std::u16string_view name;
    // The value of a call, or nothing when the argument is outside the function's domain.
    std::optional<Value> (*apply)(double);
};

// The function list, in the order in which calls are looked for.
constexpr std::array<Function, 12> kFunctions = {{
    {u"int", [](double v) { return real(std::floor(RoundToShown(v))); }},
    {u"abs", [](double v) { return real(std::fabs(v)); }},
    {u"atn", [](double v) { return real(std::atan(v)); }},
    {u"cos", [](double v) { return real(std::cos(v)); }},
    {u"exp", [](double v) { return real(std::exp(v)); }},
    {u"fix", [](double v) { return real(std::trunc(RoundToShown(v))); }},
    {u"log", [](double v) { return v > 0.0 ? real(std::log(v)) : std::nullopt; }},
    {u"rnd",
     [](double v) -> std::optional<Value> {
         if (std::fabs(v) > double(FLT_MAX))
             return std::nullopt;
         return Value::fromSingle(generator().next(v));
     }},
    {u"sgn",
     [](double v) -> std::optional<Value> {
         return Value::fromInteger(v > 0.0 ? 1 : (v < 0.0 ? -1 : 0));
     }},
    {u"sin", [](double v) { return real(std::sin(v)); }},
    {u"sqr", [](double v) { return v < 0.0 ? std::nullopt : real(std::sqrt(v)); }},
    {u"tan", [](double v) { return real(std::tan(v)); }},
}};

char16_t lower(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return char16_t(c + 32);
    return c;
}

void toLower(std::u16string& text)
{
    for (char16_t& c : text)
        c = lower(c);
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// An "e" right after a digit starts an exponent; a sign after it belongs to the number.
bool followsExponentMarker(std::u16string_view s, std::size_t i)
{
    return i >= 2 && s[i - 1] == u'e' && isDigit(s[i - 2]);
}

// A "-" is a sign when the nearest non-blank character before it is an operator that takes
// a right operand ("*", "/", "\", "^", "-"), an exponent marker, or nothing at all.
bool isSubtraction(std::u16string_view s, std::size_t i)
{
    if (s[i] != u'-')
        return false;
    std::size_t j = i;
    while (j > 0 && s[j - 1] == u' ')
        --j;
    if (j == 0)
        return false;
    const char16_t before = s[j - 1];
    return before != u'*' && before != u'/' && before != u'\\' && before != u'^' &&
           before != u'-' && !followsExponentMarker(s, j);
}

enum Level
{
    Plus,
    Minus,
    Times,
    IntegerDivide,
    Divide,
    Power,
    Square,
    Root,
    Pi,
    Percent,
    Operand
};

class Engine
{
public:
    explicit Engine(char16_t separator) : m_separator(separator) {}

    Value evaluate(std::u16string_view input);
    bool tooDeep() const { return m_tooDeep; }

private:
    Value evaluateLowered(std::u16string_view text, unsigned called);
    Value nested(std::u16string_view text, unsigned called);
    class MatchScope;
    std::optional<Value> functionStep(std::u16string_view input, std::u16string& replaced,
                                      unsigned called, MatchScope& scope);
    int closeParen(std::u16string_view text, std::size_t open) const;
    std::optional<Value> groupStep(std::u16string_view text, std::u16string& rebuilt);
    struct Inside
    {
        Value value;
        std::size_t close = 0;
    };
    std::optional<Value> inside(std::u16string_view text, std::u16string_view done,
                                std::size_t rest, std::size_t start, std::size_t open,
                                std::u16string_view name, unsigned called, Inside& found);
    std::optional<Value> applyFunction(const Function& function, const Value& argument);

    Value flat(std::u16string_view s, int level);
    Value chainFromRight(std::u16string_view s, int level);
    Value chainFromLeft(std::u16string_view s, int level, std::size_t first);
    Value root(std::u16string_view s);

    std::optional<double> number(const Value& value) const;
    std::optional<double> operand(std::u16string_view s, int level)
    {
        // Digits, separators and blanks hold no operator: the text is read as a number,
        // as flat() would read it after finding none.
        if (!s.empty() && std::all_of(s.begin(), s.end(), [this](char16_t c) {
                return (c >= u'0' && c <= u'9') || c == m_separator || c == u' ';
            }))
            return TextToNumber(s, m_separator);
        return number(flat(s, level));
    }

    char16_t m_separator;
    // A text and, for each of its "(", the position of its ")" (or -1): the input, or the
    // text of the innermost call whose functions were replaced. A text nested in it is a
    // balanced part of it, so its matches are the same.
    std::u16string_view m_input;
    std::vector<int> m_closeAt;
    // Matches the parentheses of `text` into m_closeAt; returns how deep matched pairs nest.
    int matchParentheses(std::u16string_view text);
    // Whether `text` lies inside m_input, whose matches then hold for it.
    bool covers(std::u16string_view text) const;
    int m_depth = 0;
    bool m_tooDeep = false;
};

// Gives a rebuilt text its own parenthesis matches for as long as it is read, and hands the
// enclosing ones back afterwards.
class Engine::MatchScope
{
public:
    explicit MatchScope(Engine& engine) : m_engine(engine) {}
    ~MatchScope()
    {
        if (m_saved) {
            m_engine.m_input = m_input;
            m_engine.m_closeAt.swap(m_closeAt);
        }
    }
    MatchScope(const MatchScope&) = delete;
    MatchScope& operator=(const MatchScope&) = delete;

    void cover(std::u16string_view text)
    {
        if (m_engine.covers(text))
            return;
        if (!m_saved) {
            m_saved = true;
            m_input = m_engine.m_input;
            m_engine.m_closeAt.swap(m_closeAt);
        }
        m_engine.matchParentheses(text);
    }

private:
    Engine& m_engine;
    bool m_saved = false;
    std::u16string_view m_input;
    std::vector<int> m_closeAt;
};

std::optional<double> Engine::number(const Value& value) const
{
    switch (value.kind) {
    case Value::Kind::Double:
        return value.number;
    case Value::Kind::Integer:
        return double(value.integer);
    case Value::Kind::Single:
        return double(value.single);
    case Value::Kind::Text:
        break;
    }
    return TextToNumber(value.text, m_separator);
}

// Which functions of the list are called in the text, one bit each.
unsigned calledFunctions(std::u16string_view text)
{
    unsigned called = 0;
    for (std::size_t p = text.find(u'(', 3); p != std::u16string_view::npos;
         p = text.find(u'(', p + 1)) {
        if (text[p - 1] < u'a' || text[p - 1] > u'z')
            continue;
        const std::u16string_view before = text.substr(p - 3, 3);
        for (std::size_t f = 0; f < kFunctions.size(); ++f) {
            if (before == kFunctions[f].name)
                called |= 1u << f;
        }
    }
    return called;
}

Value Engine::evaluate(std::u16string_view input)
{
    // Most texts are lower case already; only others are copied.
    std::u16string copy;
    std::u16string_view text = input;
    if (std::any_of(input.begin(), input.end(), [](char16_t c) { return lower(c) != c; })) {
        copy = input;
        toLower(copy);
        text = copy;
    }
    if (text.empty())
        return Value::fromText(std::u16string(kVierge));
    const std::size_t message = text.find(u"erreur");
    if (message != std::u16string::npos)
        return fits(message) ? Value::fromText(std::u16string(text.substr(message))) : error();
    // Every nested evaluation lies inside one more matched pair, so the depth of the
    // matched pairs bounds the depth of the evaluation before it starts. Without a "(",
    // no rebuilt text ever holds one, and nothing needs matching.
    if (text.find(u'(') != npos && matchParentheses(text) > kMaxDepth) {
        m_tooDeep = true;
        return error();
    }
    return evaluateLowered(text, calledFunctions(text));
}

int Engine::matchParentheses(std::u16string_view text)
{
    m_input = text;
    m_closeAt.assign(text.size(), -1);
    // Each "(" not yet matched, with the depth of the matched pairs found inside it.
    struct Open
    {
        int at;
        int inner;
    };
    std::vector<Open> open;
    int deepest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'(') {
            open.push_back({int(i), 0});
        } else if (text[i] == u')' && !open.empty()) {
            const int depth = open.back().inner + 1;
            m_closeAt[std::size_t(open.back().at)] = int(i);
            open.pop_back();
            deepest = std::max(deepest, depth);
            if (!open.empty())
                open.back().inner = std::max(open.back().inner, depth);
        }
    }
    return deepest;
}

bool Engine::covers(std::u16string_view text) const
{
    const auto base = reinterpret_cast<std::uintptr_t>(m_input.data());
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    return at >= base &&
           at + text.size() * sizeof(char16_t) <= base + m_input.size() * sizeof(char16_t);
}

int Engine::closeParen(std::u16string_view text, std::size_t open) const
{
    if (covers(text)) {
        const auto offset = std::size_t(text.data() - m_input.data());
        const int close = m_closeAt[offset + open];
        return close < 0 ? -1 : close - int(offset);
    }
    return CloseParen(text, int(open));
}

Value Engine::nested(std::u16string_view text, unsigned called)
{
    if (m_depth >= kMaxDepth) {
        m_tooDeep = true;
        return error();
    }
    ++m_depth;
    Value result = evaluateLowered(text, called);
    --m_depth;
    return result;
}

// The steps after "erreur" is looked for. A nested text is part of a text already in
// lower case and free of "erreur", so those two steps change nothing for it. `called`
// holds at least the functions that the text calls: an argument calls none that its caller
// has already replaced everywhere, and once the calls of a text are replaced, none is left
// inside its groups.
Value Engine::evaluateLowered(std::u16string_view text, unsigned called)
{
    if (text.empty())
        return Value::fromText(std::u16string(kVierge));
    MatchScope scope(*this);
    std::u16string replaced;
    if (called != 0) {
        if (auto result = functionStep(text, replaced, called, scope))
            return std::move(*result);
        if (!replaced.empty())
            text = replaced;
    }
    std::u16string rebuilt;
    if (text.find(u'(') != std::u16string_view::npos) {
        scope.cover(text);
        if (auto result = groupStep(text, rebuilt))
            return std::move(*result);
        text = rebuilt;
    }
    return flat(text, Plus);
}

// The last non-blank character of `done` followed by `tail` passes side 1.
bool edgeBefore(std::u16string_view done, std::u16string_view tail)
{
    std::size_t i = tail.find_last_not_of(u' ');
    if (i != std::u16string_view::npos)
        return EdgeOk(tail.substr(i, 1), 1);
    i = done.find_last_not_of(u' ');
    return i == std::u16string_view::npos || EdgeOk(done.substr(i, 1), 1);
}

// Replaces every function call, one at a time: the first name of the list that is called
// anywhere, at its first call. A value written into the text never forms a new call, so
// the calls of one name are replaced from first to last in one pass over the text, with
// `done` holding the rebuilt text up to the last call replaced.
std::optional<Value> Engine::functionStep(std::u16string_view input, std::u16string& replaced,
                                          unsigned called, MatchScope& scope)
{
    std::u16string_view text = input;
    for (std::size_t f = 0; f < kFunctions.size(); ++f) {
        if ((called & (1u << f)) == 0)
            continue;
        const std::u16string_view name = kFunctions[f].name;
        std::u16string done;
        std::size_t rest = 0;
        bool any = false;
        while (true) {
            std::size_t open = text.find(u'(', rest + 3);
            while (open != std::u16string_view::npos && text.substr(open - 3, 3) != name)
                open = text.find(u'(', open + 1);
            if (open == std::u16string_view::npos)
                break;
            const std::size_t start = open - 3;
            Inside argument;
            if (auto failure = inside(text, done, rest, start, open, name,
                                      called & ~((1u << f) - 1), argument))
                return failure;
            const std::size_t close = argument.close;
            const std::optional<Value> result = applyFunction(kFunctions[f], argument.value);
            if (!result)
                return error();
            std::u16string written = ValueToText(*result, m_separator);
            toLower(written);
            done.append(text.substr(rest, start - rest)).append(written);
            rest = close + 1;
            any = true;
        }
        if (any) {
            done.append(text.substr(rest));
            replaced.swap(done);
            text = replaced;
            scope.cover(text);
        }
    }
    return std::nullopt;
}

// Replaces every parenthesised group, first to last. Text before a group never holds a
// "(" once its groups are replaced, so each round starts where the last group ended;
// `done` holds the rebuilt text up to there.
std::optional<Value> Engine::groupStep(std::u16string_view text, std::u16string& done)
{
    std::size_t rest = 0;
    std::size_t open;
    while ((open = text.find(u'(', rest)) != std::u16string::npos) {
        const std::size_t openAt = done.size() + (open - rest);
        Inside group;
        if (auto failure = inside(text, done, rest, open, open, {}, 0, group))
            return failure;
        const std::size_t close = group.close;
        std::u16string written = ValueToText(group.value, m_separator);
        toLower(written);
        const std::size_t message = written.find(u"erreur");
        if (message != std::u16string::npos) {
            // The rebuilt text is read again and stops at the message.
            if (!fits(openAt + message))
                return error();
            return Value::fromText(written.substr(message) +
                                   std::u16string(text.substr(close + 1)));
        }
        done.append(text.substr(rest, open - rest));
        done += written;
        rest = close + 1;
    }
    done.append(text.substr(rest));
    return std::nullopt;
}

// What a call and a group share: the ")" that closes the "(" at `open` and the value of
// the text between them. `done` holds the rebuilt text before `rest`; the call or group
// starts at `start`. Gives the value that ends the evaluation instead: "ERREUR" where a
// position does not fit or the nesting is too deep, the message for an unclosed call of
// `name` or group (no name), or "ERREUR opérateur" when no operator stands at an edge.
std::optional<Value> Engine::inside(std::u16string_view text, std::u16string_view done,
                                    std::size_t rest, std::size_t start, std::size_t open,
                                    std::u16string_view name, unsigned called, Inside& found)
{
    const std::size_t openAt = done.size() + (open - rest);
    if (!fits(openAt, 1))
        return error();
    const int close = closeParen(text, open);
    if (close < 0) {
        if (!fits(done.size() + (text.size() - rest)))
            return error();
        if (name.empty())
            return Value::fromText(u"ERREUR Parenthèses");
        return Value::fromText(u"ERREUR Par sur " + std::u16string(name));
    }
    if (!fits(openAt + (std::size_t(close) - open), 1))
        return error();
    if (!edgeBefore(done, text.substr(rest, start - rest)) ||
        !EdgeOk(text.substr(std::size_t(close) + 1), 2))
        return Value::fromText(u"ERREUR opérateur");
    found.value = nested(text.substr(open + 1, std::size_t(close) - open - 1), called);
    if (m_tooDeep)
        return error();
    found.close = std::size_t(close);
    return std::nullopt;
}

std::optional<Value> Engine::applyFunction(const Function& function, const Value& argument)
{
    const std::optional<double> x = number(argument);
    if (!x)
        return std::nullopt;
    return function.apply(*x);
}

char16_t operatorOf(int level)
{
    switch (level) {
    case Plus:
        return u'+';
    case Minus:
        return u'-';
    case Times:
        return u'*';
    case IntegerDivide:
        return u'\\';
    case Divide:
        return u'/';
    default:
        return u'^';
    }
}

bool splitsAt(std::u16string_view s, int level, std::size_t p)
{
    if (level == Plus)
        return !followsExponentMarker(s, p);
    if (level == Minus)
        return isSubtraction(s, p);
    return true;
}

// The first operator of `level` at or after `from`, or npos.
std::size_t nextOperator(std::u16string_view s, int level, std::size_t from)
{
    const char16_t op = operatorOf(level);
    std::size_t p = s.find(op, from);
    while (p != npos && !splitsAt(s, level, p))
        p = s.find(op, p + 1);
    return p;
}

// The last operator of `level` before `end`, or npos.
std::size_t previousOperator(std::u16string_view s, int level, std::size_t end)
{
    const char16_t op = operatorOf(level);
    std::size_t p = end == 0 ? npos : s.rfind(op, end - 1);
    while (p != npos && !splitsAt(s, level, p))
        p = p == 0 ? npos : s.rfind(op, p - 1);
    return p;
}

// Operators "+", "*" and "^" split at their first occurrence, so a chain groups from the
// right. Flat operands have no side effects and every failure gives the same "ERREUR", so
// the chain is read from its right end, without storing its operators or values.
Value Engine::chainFromRight(std::u16string_view s, int level)
{
    std::size_t end = s.size();
    double acc = 0.0;
    while (true) {
        const std::size_t op = previousOperator(s, level, end);
        const std::size_t start = op == npos ? 0 : op + 1;
        if (end != s.size() && !fits(end - start, 1))
            return error();
        const std::optional<double> v = operand(s.substr(start, end - start), level + 1);
        if (!v)
            return error();
        if (end == s.size()) {
            acc = *v;
        } else if (level == Plus) {
            const std::optional<double> sum = DecimalSum(*v, acc);
            if (!sum)
                return error();
            acc = *sum;
        } else if (level == Times) {
            acc = *v * acc;
        } else {
            if ((*v < 0.0 && acc != std::trunc(acc)) || (*v == 0.0 && acc < 0.0))
                return error();
            acc = std::pow(*v, acc);
        }
        if (!std::isfinite(acc))
            return error();
        if (op == npos)
            return Value::fromDouble(acc);
        end = op;
    }
}

// "\" rounds the number as it is shown to a whole one, halves to even.
std::optional<std::int32_t> toInteger(double x)
{
    const double r = std::nearbyint(RoundToShown(x));
    if (!(r >= double(INT32_MIN) && r <= double(INT32_MAX)))
        return std::nullopt;
    return std::int32_t(r);
}

// "-", "\" and "/" group from the left: a chain splits at its last operator, whose position
// must fit; the pieces are then read from left to right.
Value Engine::chainFromLeft(std::u16string_view s, int level, std::size_t first)
{
    const std::size_t last = previousOperator(s, level, s.size());
    if (!fits(last, 1))
        return error();

    std::optional<double> divisor;
    if (level == Divide) {
        // The divisor is read first; a zero one stops before the dividend is read.
        divisor = operand(s.substr(last + 1), level + 1);
        if (!divisor)
            return error();
        if (*divisor == 0.0)
            return Value::fromText(u"ERREUR division par 0");
    }

    const std::optional<double> head = operand(s.substr(0, first), level + 1);
    if (!head)
        return error();
    std::optional<std::int32_t> quotient;
    if (level == IntegerDivide) {
        quotient = toInteger(*head);
        if (!quotient)
            return error();
    }
    double acc = *head;
    for (std::size_t op = first; op != npos;) {
        const std::size_t next = op == last ? npos : nextOperator(s, level, op + 1);
        const std::size_t end = next == npos ? s.size() : next;
        const std::optional<double> v =
            next == npos && divisor ? divisor : operand(s.substr(op + 1, end - op - 1), level + 1);
        if (!v)
            return error();
        if (level == IntegerDivide) {
            const std::optional<std::int32_t> d = toInteger(*v);
            if (!d || *d == 0 || (*quotient == INT32_MIN && *d == -1))
                return error();
            *quotient /= *d;
        } else {
            if (level == Divide) {
                if (*v == 0.0)
                    return error();
                acc /= *v;
            } else {
                const std::optional<double> difference = DecimalSum(acc, -*v);
                if (!difference)
                    return error();
                acc = *difference;
            }
            if (!std::isfinite(acc))
                return error();
        }
        op = next;
    }
    if (quotient)
        return Value::fromInteger(*quotient);
    return Value::fromDouble(acc);
}

// "v" takes the root of the whole text after it, which may hold more root signs.
Value Engine::root(std::u16string_view s)
{
    std::size_t start = 0;
    std::size_t count = 0;
    std::size_t p;
    while ((p = s.find(u'v', start)) != std::u16string_view::npos) {
        if (!fits(p - start, 1))
            return error();
        start = p + 1;
        ++count;
    }
    const std::optional<double> x = operand(s.substr(start), Pi);
    if (!x || *x < 0.0)
        return error();
    double r = *x;
    for (std::size_t k = 0; k < count; ++k)
        r = std::sqrt(r);
    return Value::fromDouble(r);
}

Value Engine::flat(std::u16string_view s, int level)
{
    if (s.empty())
        return Value::fromText(std::u16string(kVierge));
    for (; level < Operand; ++level) {
        switch (level) {
        case Plus:
        case Times:
        case Power:
            if (nextOperator(s, level, 0) != npos)
                return chainFromRight(s, level);
            break;
        case Minus:
        case IntegerDivide:
        case Divide:
            if (const std::size_t first = nextOperator(s, level, 0); first != npos)
                return chainFromLeft(s, level, first);
            break;
        case Square:
            if (const std::size_t p = s.find(u'\u00B2'); p != std::u16string_view::npos) {
                if (!fits(p))
                    return error();
                const std::optional<double> x = operand(s.substr(0, p), Root);
                if (!x || !std::isfinite(*x * *x))
                    return error();
                return Value::fromDouble(*x * *x);
            }
            break;
        case Root:
            if (s.find(u'v') != std::u16string_view::npos)
                return root(s);
            break;
        case Pi:
            if (const std::size_t p = s.find(u"pi"); p != std::u16string_view::npos) {
                if (!fits(p))
                    return error();
                return Value::fromDouble(s == u"-pi" ? -kPi : kPi);
            }
            break;
        case Percent:
            if (const std::size_t p = s.find(u'%'); p != std::u16string_view::npos) {
                if (!fits(p))
                    return error();
                const std::optional<double> x = operand(s.substr(0, p), Operand);
                if (!x)
                    return error();
                return Value::fromDouble(*x / 100.0);
            }
            break;
        default:
            break;
        }
    }
    // The constant e is a text; the conversion reads it as a number where needed.
    if (s == u"e")
        return Value::fromText(std::u16string(kEText));
    if (s == u"-e")
        return Value::fromText(std::u16string(kMinusEText));
    if (const std::optional<double> x = TextToNumber(s, m_separator))
        return Value::fromDouble(*x);
    return error();
}

} // namespace

Value Evaluate(std::u16string_view text, char16_t decimalSeparator)
{
    Engine engine(decimalSeparator);
    Value result = engine.evaluate(text);
    if (engine.tooDeep())
        return error();
    return result;
}

int CloseParen(std::u16string_view text, int open)
{
    if (open < 0 || std::size_t(open) >= text.size())
        return -1;
    int depth = 1;
    for (std::size_t i = std::size_t(open) + 1; i < text.size(); ++i) {
        if (text[i] == u'(') {
            ++depth;
        } else if (text[i] == u')' && --depth == 0) {
            return int(i);
        }
    }
    return -1;
}

bool EdgeOk(std::u16string_view part, int side)
{
    const std::size_t first = part.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return true;
    const std::size_t last = part.find_last_not_of(u' ');
    if (side == 1)
        return std::u16string_view(u"+-*/^(").find(part[last]) != std::u16string_view::npos;
    if (side == 2)
        return std::u16string_view(u"+-*/^)").find(part[first]) != std::u16string_view::npos;
    return false;
}

} // namespace Trelk
