#pragma once

#include "ui/graphs/ContentKey.h"

#include "plugin/Parameters.h"
#include "ui/graphs/EqGraphPlot.h"
#include "ui/widgets/ParameterSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace nuvela
{
class VelmoraAudioProcessor;
}

namespace nuvela::ui
{

// The ten-band EQ on the ECUALIZADOR page: its response (with the dynamic
// EQ's cut of the moment and the cleanup module's cut), a handle per band
// that is on, and the mouse: drag a handle to move its band, double-click to
// add a band on an empty place (on a handle: its gain back to 0 dB),
// right-click to remove one, the wheel for its width; two boxes in the top
// strip take the chosen band's exact frequency and width. Every change goes
// through the parameters, so the engine and the host see it. With EQ GLOBAL
// off the curve is flat (what the audio gets) and the handles are dimmed.
class MasterEQGraph : public juce::Component
{
public:
    MasterEQGraph(const VelmoraAudioProcessor& processor, juce::AudioProcessorValueTreeState& tree);
    ~MasterEQGraph() override; // closes a drag's gestures

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    void setGraphColours(juce::Colour track, juce::Colour thumb, juce::Colour text);
    // One refresh tick: the exact-entry boxes follow a band changed
    // elsewhere (automation, a handle's drag), then a repaint (with
    // onlyIfChanged only when the curve, a handle or the choice changed).
    void refresh(bool onlyIfChanged = false);

    int getSelectedBand() const noexcept { return selectedBand; } // 0..9, or -1
    EqGraphPlot plot() const noexcept { return EqGraphPlot::within(getLocalBounds()); }
    EqCurveInputs curveInputs() const noexcept;
    juce::Point<float> handlePosition(int band) const noexcept;
    // The band whose handle is nearest and within 20 px, or -1.
    int bandAt(juce::Point<float> position) const noexcept;
    juce::Slider& frequencyBox() noexcept { return frequencySlider; }
    juce::Slider& widthBox() noexcept { return widthSlider; }

private:
    float value(int band, EqField field) const noexcept;
    juce::RangedAudioParameter& parameter(int band, EqField field) const noexcept;
    void select(int band); // -1: none, the boxes show a dash and take nothing
    void syncSliders();
    void endDrag();

    const VelmoraAudioProcessor& processor;
    const ParameterReader reader;
    std::array<juce::RangedAudioParameter*, 40> bandParameters{};
    int selectedBand = 0;
    bool dragging = false; // a handle's drag holds its two parameters' gestures
    ParameterSlider frequencySlider, widthSlider;
    juce::Label frequencyCaption, widthCaption;
    RepaintGate gate;
};

} // namespace nuvela::ui
