/*
 * Fills the list from the preset table and binds it to the style parameter both ways: a parameter
 * change only moves the selection, while a pick in the list writes the parameter as one gesture
 * and then applies that preset's knob values.
 */
#include "ui/widgets/ExciterStyleList.h"

#include "ui/widgets/ExciterStyles.h"
#include "ui/widgets/PopupControls.h"

namespace nuvela::ui
{

ExciterStyleList::ExciterStyleList()
{
    setTooltip("Cinco curvas de excitacion armonica; ajusta intensidad, tono y mezcla con las perillas.");
    setComponentID("style");
}

void ExciterStyleList::attach(juce::AudioProcessorValueTreeState& tree, Param style)
{
    // IDs start at 1, because a ComboBox reserves 0 for no selection; applyExciterStyle takes the
    // ID minus one as the preset index.
    int id = 1;
    for (const auto& preset : kExciterPresets)
        addItem(preset.item, id++);

    auto& parameter = parameterOf(tree, style);
    const auto lastIndex = static_cast<float>(kExciterPresets.size() - 1);
    attachment = std::make_unique<juce::ParameterAttachment>(
        parameter,
        [this, &parameter, lastIndex](float plain)
        {
            // The parameter's normalised 0..1 value is spread over indices 0..4, so a normalised
            // 0.5 gives round(0.5 × 4) = 2, the third item.
            const int index = juce::roundToInt(parameter.convertTo0to1(plain) * lastIndex);
            setSelectedItemIndex(index, juce::dontSendNotification);
        });
    attachment->sendInitialUpdate();
    onChange = [this, &tree, &parameter, lastIndex]
    {
        const int index = getSelectedItemIndex();
        if (index < 0)
            return;
        attachment->setValueAsCompleteGesture(
            parameter.convertFrom0to1(static_cast<float>(index) / lastIndex));
        applyExciterStyle(tree, getSelectedId());
    };
}

} // namespace nuvela::ui
