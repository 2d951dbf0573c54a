// The palette and animation selectors and how a choice is applied and kept.
#include "editor/VelmoraEditor.h"

#include "editor/EditorPages.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/Palette.h"

namespace nuvela::editor
{
namespace
{
void colourTextButton(juce::Button& button, const ui::Palette& roles, juce::Colour onColour)
{
    button.setColour(juce::TextButton::buttonColourId, roles.edge);
    button.setColour(juce::TextButton::buttonOnColourId, onColour);
    button.setColour(juce::TextButton::textColourOffId, roles.text);
    button.setColour(juce::TextButton::textColourOnId, roles.background);
}
// Writes the index to its parameter through the host-notifying path, unless
// the parameter already holds it: opening an editor then does not show up in
// the host as an edit of the project.
void storeIndexParameter(juce::AudioProcessorValueTreeState& tree, Param p, int index)
{
    if (juce::roundToInt(tree.getRawParameterValue(parameterId(p))->load()) != index)
        writeParameter(tree, p, static_cast<float>(index));
}
} // namespace

void VelmoraEditor::buildAppearanceButtons()
{
    paletteButton.setButtonText(paletteButtonText());
    paletteButton.setTooltip("Paleta de color del plugin.");
    paletteButton.setComponentID("paletteButton");
    paletteButton.setTitle("PALETA DE COLOR");
    paletteButton.onClick = [this] { showPaletteMenu(); };
    addAndMakeVisible(paletteButton);

    animationButton.setButtonText(animationButtonText());
    animationButton.setTooltip(
        "Elige la animacion. En modo automatico, cada color conserva su propio dibujo.");
    animationButton.setComponentID("animationButton");
    animationButton.setTitle("ANIMACION");
    animationButton.onClick = [this] { showAnimationMenu(); };
    addAndMakeVisible(animationButton);
}

void VelmoraEditor::showPaletteMenu()
{
    juce::PopupMenu menu;
    for (int i = 0; i < ui::kNumPalettes; ++i)
        menu.addItem(i + 1, ui::kPaletteTable[static_cast<size_t>(i)].name);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&paletteButton),
                       [safe = juce::Component::SafePointer<VelmoraEditor>(this)](int result)
                       {
                           if (safe != nullptr && result != 0)
                               safe->applyTheme(result - 1);
                       });
}

void VelmoraEditor::showAnimationMenu()
{
    juce::PopupMenu menu;
    for (int i = 0; i < kNumAnimations; ++i)
        menu.addItem(i + 1, kAnimationNames[static_cast<size_t>(i)]);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&animationButton),
                       [safe = juce::Component::SafePointer<VelmoraEditor>(this)](int result)
                       {
                           if (safe != nullptr && result != 0)
                               safe->applyAnimation(result - 1, true);
                       });
}

void VelmoraEditor::applyTheme(int index)
{
    themeIndex = ui::selectPalette(index);
    storeIndexParameter(processor.parameters, Param::uiThemeIndex, themeIndex);
    storeAppearanceIndex(appearanceFolder, kThemeFileName, themeIndex);

    const auto& roles = ui::palette();
    for (auto* label : {&titleLabel, &makerLabel, &versionLabel, &chainCaption})
        label->setColour(juce::Label::textColourId, roles.highlight);
    statusLabel.setColour(juce::Label::textColourId, roles.dimText);
    chainStatus.setColour(juce::Label::textColourId, roles.text);

    outputKnob.setColour(juce::Slider::trackColourId, roles.accent);
    outputKnob.setColour(juce::Slider::thumbColourId, roles.highlight);
    outputKnob.setColour(juce::Slider::textBoxTextColourId, roles.text);
    outputKnob.setColour(juce::Slider::textBoxBackgroundColourId, roles.panel);
    outputKnob.setColour(juce::Slider::textBoxOutlineColourId, roles.edge);

    for (juce::Button* button : std::initializer_list<juce::Button*>{
             &powerButton, &eqGlobalButton, &dynamicEqButton, &saveButton, &loadButton, &animationButton})
        colourTextButton(*button, roles, roles.highlight);
    colourTabs(); // sets every colour of the tabs, lit or not
    for (auto& button : recommendationButtons)
        colourTextButton(button, roles, ui::violetAccent());

    chainList.setColour(juce::ComboBox::backgroundColourId, roles.panel);
    chainList.setColour(juce::ComboBox::textColourId, roles.text);
    chainList.setColour(juce::ComboBox::outlineColourId, roles.edge);
    dynamicThresholdSlider.setColour(juce::Slider::trackColourId, roles.accent);
    dynamicRangeSlider.setColour(juce::Slider::trackColourId, roles.accent);
    fitButton.setColour(juce::TextButton::buttonColourId, roles.deepAccent);
    fitButton.setColour(juce::TextButton::buttonOnColourId, roles.accent);
    fitButton.setColour(juce::TextButton::textColourOffId, roles.text);
    cards.applyPalette();
    eqGraph.setGraphColours(roles.accent, roles.highlight, roles.text);

    repaint();
}

void VelmoraEditor::applyAnimation(int index, bool persist)
{
    animationIndex = juce::jlimit(0, kNumAnimations - 1, index);
    if (persist)
    {
        storeIndexParameter(processor.parameters, Param::uiAnimationIndex, animationIndex);
        storeAppearanceIndex(appearanceFolder, kAnimationFileName, animationIndex);
    }
    const auto& roles = ui::palette();
    animationButton.setColour(juce::TextButton::buttonColourId, roles.edge);
    animationButton.setColour(juce::TextButton::buttonOnColourId, roles.accent);
    repaint();
}

} // namespace nuvela::editor
