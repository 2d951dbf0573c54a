#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace nuvela::editor
{

// The per-user folder holding the palette and animation choices:
// <application data>/Kalvestra/Nuvela Rozer Eve.
juce::File defaultAppearanceFolder();

// The background animations, in menu order (item id = index + 1).
inline constexpr std::array<const char*, 10> kAnimationNames{"Automatico por color",
                                                             "Peces",
                                                             "Aves",
                                                             "Destellos metalicos",
                                                             "Ovnis",
                                                             "Orbitas",
                                                             "Palomas",
                                                             "Marcianos",
                                                             "Estrellas fugaces",
                                                             "Notas musicales"};
inline constexpr int kNumAnimations = static_cast<int>(kAnimationNames.size());

// The symbols on the two selector buttons: "◈" (palette) and "✦" (animation).
inline juce::String paletteButtonText()
{
    return juce::String::charToString(juce::juce_wchar(0x25C8));
}
inline juce::String animationButtonText()
{
    return juce::String::charToString(juce::juce_wchar(0x2726));
}

inline constexpr const char* kThemeFileName = "theme.txt";
inline constexpr const char* kAnimationFileName = "animation.txt";

// The index stored in folder/fileName when that is a regular file (read as
// the framework's string-to-integer conversion does, limited to 0..maxIndex),
// else the fallback.
int readAppearanceIndex(const juce::File& folder, const char* fileName, int fallback, int maxIndex);

// The per-user "reduced motion" choice: on when folder/motion.txt holds "1"
// (white space around it allowed); off when it is missing, empty or holds
// anything else.
inline constexpr const char* kMotionFileName = "motion.txt";
bool readReducedMotion(const juce::File& folder);
// Writes "1" or "0"; false (and nothing else happens) when it cannot.
bool storeReducedMotion(const juce::File& folder, bool reduced);

// Replaces folder/fileName with the index as bare decimal digits. A folder
// that cannot be created, or a file that cannot be written, is skipped
// silently: the choice still applies to the open editor.
void storeAppearanceIndex(const juce::File& folder, const char* fileName, int index);

} // namespace nuvela::editor
