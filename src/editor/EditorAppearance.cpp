// The palette and animation selectors and how a choice is applied and kept.
#include "editor/VelmoraEditor.h"

#include "editor/EditorColours.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/widgets/PopupControls.h"
#include "ui/widgets/TooltipMenuItem.h"

namespace nuvela::editor
{
namespace
{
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
    menu.setLookAndFeel(&lookAndFeel); // in the palette's colours, like the lists' menus
    for (int i = 0; i < ui::kNumPalettes; ++i)
        menu.addItem(i + 1, ui::kPaletteTable[static_cast<size_t>(i)].name);
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&paletteButton),
                       [safe = juce::Component::SafePointer<VelmoraEditor>(this)](int result)
                       {
                           if (safe != nullptr && result != 0)
                               safe->applyTheme(result - 1);
                       });
}

juce::PopupMenu VelmoraEditor::animationMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&lookAndFeel); // in the palette's colours, like the lists' menus
    for (int i = 0; i < kNumAnimations; ++i)
        menu.addItem(i + 1, kAnimationNames[static_cast<size_t>(i)]);
    menu.addSeparator();
    juce::PopupMenu::Item reduced("Movimiento reducido");
    reduced.itemID = kReducedMotionItem;
    reduced.isTicked = reducedMotion;
    reduced.customComponent = new ui::TooltipMenuItem(
        reduced.text, reducedMotion,
        "Detiene el paisaje, las tarjetas y las hojas de los mandos, y solo redibuja lo que cambia: "
        "menos movimiento en pantalla y menos CPU. Se guarda para este usuario.");
    menu.addItem(std::move(reduced));
    return menu;
}

void VelmoraEditor::showAnimationMenu()
{
    // Inside the window, where its tooltip window can show the item's tooltip.
    animationMenu().showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(&animationButton).withParentComponent(this),
        [safe = juce::Component::SafePointer<VelmoraEditor>(this)](int result)
        {
            if (safe == nullptr || result == 0)
                return;
            if (result == kReducedMotionItem)
                safe->setReducedMotion(!safe->isMotionReduced(), true);
            else
                safe->applyAnimation(result - 1, true);
        });
}

void VelmoraEditor::applyTheme(int index)
{
    themeIndex = ui::selectPalette(index);
    storeIndexParameter(processor.parameters, Param::uiThemeIndex, themeIndex);
    storeAppearanceIndex(appearanceFolder, kThemeFileName, themeIndex);

    const auto& roles = ui::palette();
    titleLabel.setColour(juce::Label::textColourId, textOnBands(true));
    for (auto* label : {&makerLabel, &versionLabel})
        label->setColour(juce::Label::textColourId, textOnBands());

    outputKnob.setColour(juce::Slider::trackColourId, roles.accent);
    outputKnob.setColour(juce::Slider::thumbColourId, roles.highlight);
    colourTextBox(outputKnob, roles);

    for (juce::Button* button :
         std::initializer_list<juce::Button*>{&powerButton, &paletteButton, &animationButton})
        colourTextButton(*button, roles, roles.highlight);
    colourTabs(); // sets every colour of the tabs, lit or not

    colourList(outputModeList, roles);
    // The lists' menus (drawn by this window's look) in the same colours.
    ui::colourMenus(lookAndFeel);
    for (auto& page : pages)
        page->applyPalette();
    historyRow.applyPalette();
    sampleBackdropForCards();
    backdropSampleDue = true;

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
