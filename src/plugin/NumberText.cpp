/*
 * Parses text into an optional finite double in two forms, stored and typed. Each walks a
 * character pointer to check the shape first, then hands the accepted text to getDoubleValue and
 * drops infinite results through finite.
 */
#include "plugin/NumberText.h"

#include <cmath>

namespace nuvela
{
namespace
{
bool isDigit(juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9';
}

// Reads digits with at most one separator from `separators` at p; returns
// how many digits were read.
int readMantissa(juce::String::CharPointerType& p, const char* separators)
{
    int digits = 0;
    bool separatorSeen = false;
    // "1.5.2" reads 1, the first '.', then 5, and stops at the second '.' with two digits; the c
    // != 0 test keeps the terminator from counting as a separator.
    for (;; ++p)
    {
        const auto c = *p;
        if (isDigit(c))
            ++digits;
        else if (!separatorSeen && c != 0 && juce::CharPointer_ASCII(separators).indexOf(c) >= 0)
            separatorSeen = true;
        else
            return digits;
    }
}

std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}
} // namespace

std::optional<double> storedNumber(const juce::String& text)
{
    const auto t = text.trim();
    auto p = t.getCharPointer();
    if (*p == '+' || *p == '-')
        ++p;
    if (readMantissa(p, ".") == 0)
        return std::nullopt;
    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '+' || *p == '-')
            ++p;
        int exponentDigits = 0;
        // An exponent mark needs digits: "1e" and "1e+" give no number, "1e-05" passes.
        for (; isDigit(*p); ++p)
            ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Trailing text such as "12dB" leaves p short of the end, so it is rejected.
    if (!p.isEmpty())
        return std::nullopt;
    return finite(t.getDoubleValue());
}

std::optional<double> typedNumber(const juce::String& text)
{
    auto t = text.trim().replaceCharacter(juce::juce_wchar(0x2212), '-'); // "−", the typographic minus
    auto p = t.getCharPointer();
    double sign = 1.0;
    if (*p == '+' || *p == '-')
    {
        sign = *p == '-' ? -1.0 : 1.0;
        ++p;
        while (p.isWhitespace())
            ++p;
    }
    const auto start = p;
    if (readMantissa(p, ".,") == 0)
        return std::nullopt;
    // The sign was consumed above, so only digits and the separator are copied and a comma becomes
    // a point: "-3,7" parses as 3.7 here and turns into -3.7 once the sign is applied.
    const auto number = juce::String(start, p).replaceCharacter(',', '.');

    // What follows may only be a unit: letters, "%" or "°", no digits or signs.
    const auto unit = juce::String(p).trim();
    // "3.7.1" stops the mantissa at the second '.', leaving ".1" as the unit, which fails this
    // test.
    for (auto c : unit)
        if (!(juce::CharacterFunctions::isLetter(c) || c == '%' || c == juce::juce_wchar(0xb0) ||
              juce::CharacterFunctions::isWhitespace(c)))
            return std::nullopt;
    // Any unit whose first letter is k or K scales: "5k" and "5 kHz" both give 5000.
    const double scale = unit.startsWithIgnoreCase("k") ? 1000.0 : 1.0;
    return finite(sign * scale * number.getDoubleValue());
}

} // namespace nuvela
