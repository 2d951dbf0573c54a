#include "ui/popups/EffectFXPopup.h"

#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/widgets/PopupControls.h"

#include <cmath>

namespace nuvela::ui
{
namespace
{
const juce::String kMiddot = juce::String::fromUTF8(" \xc2\xb7 ");

// Appends ON or OFF from the present toggle state; it has to run again after each change, as the
// click handler does.
void setOnOffSuffix(juce::Button& button, const juce::String& caption)
{
    button.setButtonText(caption + (button.getToggleState() ? " ON" : " OFF"));
}
} // namespace

EffectFXPopup::EffectFXPopup(juce::AudioProcessorValueTreeState& tree, const Ids& ids,
                             const juce::String& cardTitle)
{
    setSize(390, 380);
    const auto& roles = palette();
    const auto heading = cardTitle + kMiddot + "CONTROL DE EFECTO";
    setTitle(heading);
    setUpCaption(title, heading, 14.0f, roles.highlight);
    addAndMakeVisible(title);

    int itemId = 1;
    // Item ids start at 1, in kSpaceStyles order, because a ComboBox does not take 0 as an item
    // id.
    for (auto name : kSpaceStyles)
        style.addItem(juce::String(name.data(), name.size()), itemId++);
    style.setColour(juce::ComboBox::outlineColourId, roles.edge);
    style.setTitle(cardTitle + kMiddot + "ESTILO");
    style.setComponentID(parameterId(ids.style));
    mode.addItem("STEREO", 1);
    mode.addItem("MONO", 2);
    mode.addItem("PING-PONG", 3);
    mode.setColour(juce::ComboBox::outlineColourId, roles.accent);
    mode.setTooltip(juce::String::fromUTF8("Establece c\xc3\xb3mo se distribuye la se\xc3\xb1"
                                           "al h\xc3\xba"
                                           "meda del efecto."));
    mode.setTitle(cardTitle + kMiddot + "MODO");
    mode.setComponentID(parameterId(ids.mode));
    // Both lists get the panel colours and a parameter attachment; the items are added above,
    // before the attachment sets the list from the parameter.
    for (auto [list, p] : {std::pair{&style, ids.style}, std::pair{&mode, ids.mode}})
    {
        list->setColour(juce::ComboBox::backgroundColourId, roles.panel);
        list->setColour(juce::ComboBox::textColourId, legibleOn(roles.text, {roles.panel}));
        list->setColour(juce::ComboBox::arrowColourId, legibleOn(roles.text, {roles.panel}));
        listAttachments.push_back(
            std::make_unique<juce::ComboBoxParameterAttachment>(parameterOf(tree, p), *list));
        addAndMakeVisible(*list);
    }

    // Both switches share colours and binding code; only the caption and the parameter differ.
    for (auto [button, caption, p] : {std::tuple{&ducking, "DUCKING", ids.duckSwitch},
                                      std::tuple{&wetLimiter, "LIMITADOR WET", ids.wetLimiterSwitch}})
    {
        button->setClickingTogglesState(true);
        button->setColour(juce::TextButton::buttonColourId, roles.edge);
        button->setColour(juce::TextButton::buttonOnColourId, roles.accent);
        button->setColour(juce::TextButton::textColourOffId, legibleOnFace(roles.text, roles.edge));
        button->setColour(juce::TextButton::textColourOnId, legibleOnFace(roles.background, roles.accent));
        button->setTooltip("Activa o desactiva esta herramienta avanzada de forma independiente.");
        button->setTitle(cardTitle + kMiddot + caption);
        button->setComponentID(parameterId(p));
        buttonAttachments.push_back(
            std::make_unique<juce::ButtonParameterAttachment>(parameterOf(tree, p), *button));
        // This runs after the attachment has applied the parameter's state, so the first text
        // matches it.
        setOnOffSuffix(*button, caption);
        // The caption is copied into a String for the handler; repaint is needed because the
        // diagram reads both toggle states.
        button->onClick = [this, b = button, text = juce::String(caption)]
        {
            setOnOffSuffix(*b, text);
            repaint();
        };
        addAndMakeVisible(*button);
    }

    for (auto [caption, knob, text, p] :
         {std::tuple{&duckCaption, &duckKnob, "DUCKING \xc2\xb7 BAJA CON LA VOZ", ids.duck},
          std::tuple{&ceilingCaption, &ceilKnob, "LIMITE DEL EFECTO \xc2\xb7 dB", ids.ceiling},
          std::tuple{&tailCaption, &tailKnobSlider, "COLA \xc2\xb7 RECUPERACION ms", ids.tail}})
    {
        // The tuple texts are UTF-8 bytes, so they are read with fromUTF8 before they become
        // captions and accessible names.
        const auto captionText = juce::String::fromUTF8(text);
        setUpCaption(*caption, captionText, 9.0f, roles.dimText);
        addAndMakeVisible(*caption);
        // Each knob's accessible name carries the card's title, so the same control on two cards
        // reads differently.
        knobAttachments.push_back(setUpKnob(*knob, tree, p, cardTitle + kMiddot + captionText, 68, 18));
        colourPopupKnob(*knob);
        knob->onValueChange = [this] { repaint(); };
        addAndMakeVisible(*knob);
    }
}

void EffectFXPopup::setListLook(juce::LookAndFeel* look)
{
    // colourMenus applies only to a real look; passing nullptr returns both lists to the
    // framework's look.
    if (look != nullptr)
        colourMenus(*look);
    style.setLookAndFeel(look);
    mode.setLookAndFeel(look);
}

void EffectFXPopup::releaseAttachments()
{
    // The look is dropped before the bindings, so the lists hold no pointer to the card's look
    // once the card may be gone.
    setListLook(nullptr); // the look belongs to the card, which may be going
    listAttachments.clear();
    buttonAttachments.clear();
    knobAttachments.clear();
}

void EffectFXPopup::resized()
{
    const int W = getWidth();
    title.setBounds(10, 8, W - 20, 24);
    style.setBounds(18, 111, W - 36, 28);
    mode.setBounds(18, 143, W - 36, 28);
    ducking.setBounds(35, 177, 145, 28);
    wetLimiter.setBounds(204, 177, 150, 28);
    duckCaption.setBounds(16, 212, 115, 22);
    duckKnob.setBounds(14, 234, 120, 130);
    ceilingCaption.setBounds(138, 212, 115, 22);
    ceilKnob.setBounds(135, 234, 120, 130);
    tailCaption.setBounds(260, 212, 115, 22);
    tailKnobSlider.setBounds(256, 234, 120, 130);
}

// Until t=0.42 the level sits at 1 − depth. After that, w decays with time constant release and
// the level recovers toward 1; e.g. depth 0.5, release 0.24, t=0.66 gives w=e^−1≈0.37 and a level
// of about 0.82. With the limiter on, the level is capped at ceilingGain.
float EffectFXPopup::wetLevel(float t, float depth, float ceilingGain, bool limiter, float release) noexcept
{
    const float w = t < 0.42f ? 1.0f : std::exp(-(t - 0.42f) / release);
    const float level = 1.0f - w * depth;
    return limiter && ceilingGain < level ? ceilingGain : level;
}

void EffectFXPopup::paint(juce::Graphics& g)
{
    const auto& roles = palette();
    const float W = static_cast<float>(getWidth());
    paintPopupPanel(g, {16.0f, 43.0f, W - 32.0f, 62.0f});

    // Ducking counts only while its switch is on; the knob is read as a percent, so 50 gives a
    // depth of 0.5.
    const float depth = ducking.getToggleState() ? static_cast<float>(duckKnob.getValue()) / 100.0f : 0.0f;
    const float ceilingDb = static_cast<float>(ceilKnob.getValue());
    // The dB value becomes a linear gain, e.g. −6 dB to about 0.50; −100 dB or less is taken as
    // silence.
    const float c = ceilingDb > -100.0f ? std::pow(10.0f, ceilingDb / 20.0f) : 0.0f;
    const bool limiter = wetLimiter.getToggleState();
    // The tail in ms is scaled into plot time, e.g. 1000 ms gives 0.06; the 0.03 floor keeps
    // wetLevel from dividing by a value near zero.
    const float release = std::max(0.24f * (static_cast<float>(tailKnobSlider.getValue()) / 4000.0f), 0.03f);

    juce::Path wet;
    for (int i = 0; i <= 100; ++i)
    {
        const float t = static_cast<float>(i) / 100.0f;
        // A level of 0..1 maps to y 97..51 across the plot's 26-pixel margins.
        const juce::Point<float> p(26.0f + (W - 52.0f) * t,
                                   97.0f - 46.0f * wetLevel(t, depth, c, limiter, release));
        if (i == 0)
            wet.startNewSubPath(p);
        else
            wet.lineTo(p);
    }

    // The line fades when the wet limiter is off; its label stays legible.
    const auto markerColour = limiter ? roles.highlight : roles.dimText;
    // The ceiling marker uses the same level-to-y mapping, so the curve flattens exactly on it
    // when the limiter is on.
    const float markerY = 97.0f - 46.0f * c;
    g.setColour(limiter ? markerColour.withAlpha(0.9f) : markerColour.withAlpha(0.45f));
    g.drawHorizontalLine(juce::roundToInt(markerY), 24.0f, W - 24.0f);
    g.setColour(legibleOn(markerColour, {roles.panel, roles.background}));
    g.setFont(juce::Font(8.0f, juce::Font::bold));
    // The label is drawn just above the marker, right-aligned near the plot's right edge.
    g.drawText("TECHO WET " + juce::String(ceilingDb, 1) + " dB" +
                   (limiter ? kMiddot + "ON" : kMiddot + "OFF"),
               juce::Rectangle<int>(juce::roundToInt(W - 144.0f), juce::roundToInt(markerY - 12.0f), 118, 11),
               juce::Justification::centredRight, false);

    // Mitered joins and butt caps keep the step where the curve leaves the ceiling sharp.
    const juce::PathStrokeType wide(6.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const juce::PathStrokeType thin(2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour(roles.accent.withAlpha(0.25f));
    g.strokePath(wet, wide);
    g.setColour(roles.accent);
    g.strokePath(wet, thin);
}

} // namespace nuvela::ui
