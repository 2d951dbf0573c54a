#include "editor/AppearanceSettings.h"

#include <algorithm>

namespace nuvela::editor
{
namespace
{
// Leading white space, an optional sign, then digits up to the first
// non-digit; 0 without digits. Saturates instead of overflowing, so a long
// run of digits reads as a large number (and so as the last item).
long long leadingInteger(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    long long value = 0;
    for (; juce::CharacterFunctions::isDigit(*p); ++p)
        value = std::min(value * 10 + (*p - '0'), 1000000000LL);
    return negative ? -value : value;
}
} // namespace

juce::File defaultAppearanceFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Kalvestra")
        .getChildFile("Nuvela Rozer Eve");
}

int readAppearanceIndex(const juce::File& folder, const char* fileName, int fallback, int maxIndex)
{
    const auto file = folder.getChildFile(fileName);
    if (!file.existsAsFile())
        return fallback;
    return static_cast<int>(juce::jlimit<long long>(0, maxIndex, leadingInteger(file.loadFileAsString())));
}

bool readReducedMotion(const juce::File& folder)
{
    const auto file = folder.getChildFile(kMotionFileName);
    return file.existsAsFile() && file.getSize() < 64 && file.loadFileAsString().trim() == "1";
}

bool storeReducedMotion(const juce::File& folder, bool reduced)
{
    return folder.createDirectory().wasOk() &&
           folder.getChildFile(kMotionFileName).replaceWithText(reduced ? "1" : "0", false, false, nullptr);
}

void storeAppearanceIndex(const juce::File& folder, const char* fileName, int index)
{
    if (folder.createDirectory().wasOk())
        folder.getChildFile(fileName).replaceWithText(juce::String(index), false, false, nullptr);
}

} // namespace nuvela::editor
