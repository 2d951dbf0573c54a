#include "WindowManagerAtoms.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <optional>

int main(int argc, char** argv)
{
    // Editors opened by the tests keep their appearance files in a home of
    // their own, never in the user's.
    const auto home = juce::File::createTempFile("nuvela-test-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    // Some tests put an editor in a window (accessibility lives there).
    std::optional<WindowManagerAtoms> atoms;
    if (std::getenv("DISPLAY") != nullptr)
        atoms.emplace();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI framework;
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
