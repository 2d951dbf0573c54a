#include "WindowManagerAtoms.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The plug-in's editor keeps its appearance files under HOME: a scratch one.
    const auto home = juce::File::createTempFile("nuvela-host-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        WindowManagerAtoms atoms; // before the framework (ours or the plug-in's) talks to X
        juce::ScopedJuceInitialiser_GUI framework;
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
