#pragma once

// Mouse events as the framework hands them to a component, for tests that
// press, drag and click on a component's handlers directly.
#include <juce_gui_basics/juce_gui_basics.h>

inline juce::MouseEvent mouseEventOn(juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {},
                                     int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                            juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &c, &c, now, at, now, clicks,
                            false);
}

inline const juce::ModifierKeys kLeftButton{juce::ModifierKeys::leftButtonModifier};
