/*
 * Builds the equaliser page from a master EQ graph, toggles for the global and dynamic EQ, and
 * sliders for the dynamic EQ's threshold and range, alongside the cards and live strip the base
 * page holds. The constructor binds each control to the processor's parameter tree and keeps the
 * attachments in members. layout turns a DesignScale into rectangles, and resized places them
 * through inPage. tick refreshes the toggle captions on every call but refreshes the graph only
 * while the page is visible.
 */
#include "editor/pages/EqPage.h"

#include "editor/EditorColours.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/widgets/PopupControls.h"

namespace nuvela::editor
{
namespace
{
// Captions a toggle shows for its on and off states; tick rewrites the button text from these on
// every call.
constexpr OnOffTexts kEqGlobalTexts{"EQ GLOBAL ON", "EQ GLOBAL OFF"};
constexpr OnOffTexts kDynamicEqTexts{"EQ DINAMICO ON", "EQ DINAMICO OFF"};

// Gives a dynamic-EQ slider its look and identity, with the tooltip text also serving as its
// accessible title, then binds it to parameter p. The caller must keep the returned attachment,
// since the slider follows the parameter only while the attachment exists.
std::unique_ptr<juce::SliderParameterAttachment> setUpDynamicSlider(ui::ParameterSlider& slider,
                                                                    juce::AudioProcessorValueTreeState& tree,
                                                                    Param p, const char* id,
                                                                    const char* tooltip)
{
    slider.setTitle(juce::String::fromUTF8(tooltip));
    slider.setAccessibleUnit(ui::unitOf(p));
    slider.setWantsKeyboardFocus(true);
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle(juce::Slider::TextBoxRight, false, 45, 17);
    slider.setTooltip(juce::String::fromUTF8(tooltip));
    slider.setComponentID(id);
    return std::make_unique<juce::SliderParameterAttachment>(ui::parameterOf(tree, p), slider);
}
} // namespace

EqPage::EqPage(PageContext& pageContext)
    : EditorPage(kPage, pageContext), graph(pageContext.processor, pageContext.processor.parameters)
{
    auto& tree = context.processor.parameters;
    addAndMakeVisible(graph);
    addAnalysisGraph(true);

    eqGlobalButton.setButtonText(kEqGlobalTexts.on); // until the first tick
    eqGlobalAttachment = bindToggle(eqGlobalButton, tree, "eqGlobal", Param::masterEQOn, kEqGlobalTexts);
    addAndMakeVisible(eqGlobalButton);

    dynamicEqButton.setButtonText(kDynamicEqTexts.off);
    dynamicEqAttachment = bindToggle(dynamicEqButton, tree, "dynamicEq", Param::dynamicEQOn, kDynamicEqTexts);
    addAndMakeVisible(dynamicEqButton);

    dynamicThresholdAttachment = setUpDynamicSlider(dynamicThresholdSlider, tree, Param::dynamicEQThreshold,
                                                    "dynamicThreshold", "EQ dinamico: umbral en dB");
    addAndMakeVisible(dynamicThresholdSlider);
    dynamicRangeAttachment = setUpDynamicSlider(dynamicRangeSlider, tree, Param::dynamicEQRange,
                                                "dynamicRange", "EQ dinamico: reduccion maxima en dB");
    addAndMakeVisible(dynamicRangeSlider);
}

EqPage::Layout EqPage::layout(const DesignScale& u) noexcept
{
    Layout l;
    const int M = u.margin();
    l.eqGraph = {M, u(158), u.fullWidth(), u(136)};
    l.eqGlobalButton = {u.width - u(162), u(299), u(138), u(26)};
    l.dynamicEqButton = u.box(24, 299, 150, 24);
    l.dynamicThresholdSlider = u.box(184, 301, 235, 20);
    l.dynamicRangeSlider = u.box(432, 301, 235, 20);
    // Five equal cards share the width left after four u(10) gaps and a further u(48). With u(x) =
    // x and a width of 1024, (1024 − 40 − 48) / 5 = 187, because integer division drops the
    // remainder, and card i starts at M + i × 197.
    const int bandWidth = (u.width - 4 * u(10) - u(48)) / 5;
    for (int i = 0; i < 5; ++i)
        l.bandCards[static_cast<size_t>(i)] = {M + i * (bandWidth + u(10)), u(332), bandWidth, u(324)};
    l.analysisGraph = u.liveStrip();
    return l;
}

void EqPage::resized()
{
    const auto l = layout(scale());
    graph.setBounds(inPage(l.eqGraph));
    eqGlobalButton.setBounds(inPage(l.eqGlobalButton));
    dynamicEqButton.setBounds(inPage(l.dynamicEqButton));
    dynamicThresholdSlider.setBounds(inPage(l.dynamicThresholdSlider));
    dynamicRangeSlider.setBounds(inPage(l.dynamicRangeSlider));
    // Each card takes the band rectangle of its own index, converted to page coordinates like
    // every other bound.
    for (int i = 0; i < cards().size(); ++i)
        cards()[i].setBounds(inPage(l.bandCards[static_cast<size_t>(i)]));
    analysisGraph()->setBounds(inPage(l.analysisGraph));
}

void EqPage::applyPalette()
{
    const auto& roles = ui::palette();
    for (auto* slider : {&dynamicThresholdSlider, &dynamicRangeSlider})
    {
        colourTextBox(*slider, roles);
        slider->setColour(juce::Slider::trackColourId, roles.accent);
    }
    colourTextButton(eqGlobalButton, roles, roles.highlight);
    colourTextButton(dynamicEqButton, roles, roles.highlight);
    EditorPage::applyPalette();
    graph.setGraphColours(roles.accent, roles.highlight, roles.text);
}

// Captions are refreshed even while the page is hidden. Only the graph's refresh, which is given
// the reduced-motion flag, is skipped when the page is invisible.
void EqPage::tick(float phase)
{
    setOnOffText(eqGlobalButton, kEqGlobalTexts);
    setOnOffText(dynamicEqButton, kDynamicEqTexts);
    EditorPage::tick(phase);
    if (isVisible())
        graph.refresh(motionReduced);
}

} // namespace nuvela::editor
