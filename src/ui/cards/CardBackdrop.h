#pragma once

#include <juce_graphics/juce_graphics.h>

namespace nuvela::ui
{

// The live line some cards draw under their title, one shape per module.
enum class SignalShape
{
    none,
    voiceCharacter,
    smartS,
    phraseLevel,
    delay,
    reverb,
    consonants
};

// What a card's drawing depends on.
struct CardScene
{
    float width = 0, height = 0, scale = 1;
    float tickPhase = 0, value = 0, activity = 0, extra = 0;
    juce::Colour currentAccent;
    SignalShape signal = SignalShape::none;
};

// The animated water behind the controls: gradient, smoke, bubbles, waves, fish.
void drawCardBackdrop(juce::Graphics& g, const CardScene& scene);
// The frame lines and the tab, over the backdrop.
void drawCardFrame(juce::Graphics& g, const CardScene& scene);
// The signal line's height factor M at position J (0..1) along the card.
float signalAt(SignalShape shape, float J, const CardScene& scene) noexcept;
void drawSignalLine(juce::Graphics& g, const CardScene& scene);

} // namespace nuvela::ui
