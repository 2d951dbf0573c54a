/*
 * Builds and drives one module card. The constructor creates the switches, the openers and the
 * style list, plus one caption-and-knob row per configured knob, and binds each of them to its
 * parameter in the tree. resized places them with computeCardLayout and lays out the title glyphs.
 * updateActivity runs once per refresh tick: it smooths the activity, sets knob and power-switch
 * colours only when they differ from what was last set, and repaints through the RepaintGate.
 * paint draws from a CardScene snapshot. setCardColours, lockCardColours and setBackdropBehind all
 * end in makeTextsLegible, so the title and captions keep their contrast against what lies behind
 * them.
 */
#include "ui/cards/VocalEffectCard.h"

#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/look/TitleFont.h"
#include "ui/popups/EffectEQPopup.h"
#include "ui/popups/EffectFXPopup.h"
#include "ui/widgets/PopupControls.h"

namespace nuvela::ui
{
namespace
{
const juce::String kMiddot = juce::String::fromUTF8(" \xc2\xb7 ");
const juce::Colour kSmartOn(0xff48a993u);
const juce::Colour kTitleShadow(0xff030916u);

// A toggle's off face is the palette edge and its on face is `on`. Each text colour goes through
// legibleOnFace against the face it sits on: textOff is adjusted for the edge, and the background
// colour is adjusted for `on`.
void colourSwitch(juce::Button& b, juce::Colour on, juce::Colour textOff)
{
    const auto& roles = palette();
    b.setColour(juce::TextButton::buttonColourId, roles.edge);
    b.setColour(juce::TextButton::buttonOnColourId, on);
    b.setColour(juce::TextButton::textColourOffId, legibleOnFace(textOff, roles.edge));
    b.setColour(juce::TextButton::textColourOnId, legibleOnFace(roles.background, on));
}

// Openers never toggle, so only the off face and the off text are set.
void colourOpener(juce::Button& b, juce::Colour textOff)
{
    b.setColour(juce::TextButton::buttonColourId, palette().edge);
    b.setColour(juce::TextButton::textColourOffId, legibleOnFace(textOff, palette().edge));
}
} // namespace

VocalEffectCard::VocalEffectCard(juce::AudioProcessorValueTreeState& parameters, const CardConfig& cardConfig)
    : tree(parameters), config(cardConfig), title(juce::String::fromUTF8(cardConfig.title)),
      signal(cardConfig.signal), knobRowTop(cardConfig.knobRowTop), labelOffset(cardConfig.labelOffset)
{
    const auto& roles = palette();
    // currentAccent starts at the accent; updateActivity later moves it between accentColour and
    // secondaryColour.
    accentColour = currentAccent = roles.accent;
    secondaryColour = roles.highlight;
    behindTitle = roles.background;
    titleColour = roles.highlight;
    setTitle(title);
    setComponentID(title);
    // Tab and screen readers walk a card's controls in reading order: the
    // buttons of the top row left to right, the style list, then the knobs.
    setFocusContainerType(FocusContainerType::focusContainer);
    // These top-row orders stay below the knobs' orders, which start at 6.
    fxPlus.setExplicitFocusOrder(1);
    power.setExplicitFocusOrder(2);
    smart.setExplicitFocusOrder(3);
    eqPlus.setExplicitFocusOrder(4);
    global.setExplicitFocusOrder(4);
    style.setExplicitFocusOrder(5);
    // Each attachment sets the button's state from the parameter as soon as it is made, and keeps
    // the two in step afterwards.
    const auto bind = [this](juce::Button& b, Param p)
    { return std::make_unique<juce::ButtonParameterAttachment>(parameterOf(tree, p), b); };

    // The power switch; the attachment comes before the handler, so binding runs none.
    power.setButtonText("OFF");
    power.setClickingTogglesState(true);
    power.setLookAndFeel(&feel);
    power.setTitle(title + kMiddot + "ENCENDIDO");
    power.setComponentID("power");
    colourSwitch(power, roles.highlight, roles.text);
    if (config.powerTooltip != nullptr)
        power.setTooltip(config.powerTooltip);
    powerAttachment = bind(power, config.power);
    // The attachment has already set the toggle state, so this call brings the starting text in
    // line with it.
    setPowerText();
    power.onClick = [this]
    {
        setPowerText();
        if (onPowerChanged)
            onPowerChanged(power.getToggleState());
    };
    addAndMakeVisible(power);

    eqPlus.setButtonText("EQ +");
    eqPlus.setTitle(title + kMiddot + "EQ +");
    eqPlus.setComponentID("eqPlus");
    colourOpener(eqPlus, roles.highlight);
    eqPlus.onClick = [this] { openEqPopup(); };
    addChildComponent(eqPlus);
    // EQ + appears only with the popup flag and both cut parameters present; openEqPopup tests the
    // cuts again before dereferencing them.
    eqPlus.setVisible(config.eqPopup && config.eqLowCut && config.eqHighCut);

    global.setButtonText("GLOBAL");
    global.setTitle(title + kMiddot + "GLOBAL");
    global.setComponentID("global");
    colourSwitch(global, roles.highlight, roles.text);
    addChildComponent(global);
    // GLOBAL is always a child, but it becomes a toggle, is bound to limiterGlobalOn and is shown
    // only when the config asks for it. Otherwise it stays hidden and unbound, though resized
    // still gives it bounds.
    if (config.globalButton)
    {
        global.setClickingTogglesState(true);
        globalAttachment = bind(global, Param::limiterGlobalOn);
        global.setVisible(true);
    }

    smart.setButtonText("SMART");
    smart.setTitle(title + kMiddot + "SMART");
    smart.setComponentID("smart");
    smart.setTooltip("Alterna entre el efecto manual y su modo adaptativo para voz.");
    colourSwitch(smart, kSmartOn, roles.text);
    addChildComponent(smart);
    // SMART follows the same rule with the config's adaptive parameter.
    if (config.adaptive)
    {
        smart.setClickingTogglesState(true);
        smartAttachment = bind(smart, *config.adaptive);
        smart.setVisible(true);
    }

    fxPlus.setButtonText("FX +");
    fxPlus.setTitle(title + kMiddot + "FX +");
    fxPlus.setComponentID("fxPlus");
    fxPlus.setTooltip("Estilo, ducking lateral, limite de volumen y recuperacion de la cola.");
    colourOpener(fxPlus, roles.highlight);
    fxPlus.onClick = [this] { openFxPopup(); };
    addChildComponent(fxPlus);
    // The same hasFxPopup test guards openFxPopup.
    fxPlus.setVisible(config.hasFxPopup());

    // The list is added only when both the flag and the style parameter are set.
    if (config.styleList && config.style)
    {
        style.setColour(juce::ComboBox::backgroundColourId, roles.panel);
        style.setColour(juce::ComboBox::textColourId, roles.text);
        style.setColour(juce::ComboBox::outlineColourId, roles.highlight);
        style.setTitle(title + kMiddot + "ESTILO");
        style.attach(tree, *config.style);
        addAndMakeVisible(style);
    }

    // Rows follow config order, so row i, its focus order 6 + i and rectangle i of
    // computeCardLayout all belong to config knob i.
    for (int i = 0; i < config.knobCount(); ++i)
    {
        const auto& k = config.knobs[static_cast<size_t>(i)];
        auto row = std::make_unique<Row>();
        row->param = k.param;
        const auto captionText = juce::String::fromUTF8(k.caption);
        setUpCaption(row->caption, captionText, 11.0f, roles.dimText);
        // The attachment is kept in the row so it lives exactly as long as its knob.
        row->attachment = setUpKnob(row->knob, tree, k.param, title + kMiddot + captionText, 66, 18);
        row->knob.setLookAndFeel(&feel);
        row->knob.setExplicitFocusOrder(6 + i);
        row->knob.setColour(juce::Slider::rotarySliderFillColourId, roles.accent);
        row->knob.setColour(juce::Slider::rotarySliderOutlineColourId, roles.edge);
        row->knob.setColour(juce::Slider::thumbColourId, roles.highlight);
        row->knob.setColour(juce::Slider::textBoxTextColourId, roles.text);
        row->knob.setColour(juce::Slider::textBoxBackgroundColourId, roles.panel);
        row->knob.setColour(juce::Slider::textBoxOutlineColourId, roles.edge);
        addAndMakeVisible(row->caption);
        addAndMakeVisible(row->knob);
        // Rows are heap-held so each label and slider keeps its address as the vector grows; they
        // were added as children by address.
        rows.push_back(std::move(row));
    }
}

VocalEffectCard::~VocalEffectCard()
{
    // The power switch and the knobs drop their pointer to the member look-and-feel here, so none
    // of them still refers to it when members are torn down.
    power.setLookAndFeel(nullptr);
    for (auto& row : rows)
        row->knob.setLookAndFeel(nullptr);
}

void VocalEffectCard::setPowerText()
{
    // The text follows the toggle state; it is set on clicks and on every tick.
    power.setButtonText(power.getToggleState() ? "ON" : "OFF");
}

void VocalEffectCard::openEqPopup()
{
    // A fresh popup is built on each click and handed to the launcher, anchored at eqPlus.
    if (config.eqLowCut && config.eqHighCut)
        popups.launch(std::make_unique<EffectEQPopup>(tree, *config.eqLowCut, *config.eqHighCut), eqPlus);
}

void VocalEffectCard::openFxPopup()
{
    // The optional ids below are dereferenced only once this test passes.
    if (!config.hasFxPopup())
        return;
    const EffectFXPopup::Ids ids{.style = *config.style,
                                 .duck = *config.duck,
                                 .ceiling = *config.ceiling,
                                 .tail = *config.tail,
                                 .mode = *config.mode,
                                 .duckSwitch = *config.duckOn,
                                 .wetLimiterSwitch = *config.wetLimiterOn};
    auto popup = std::make_unique<EffectFXPopup>(tree, ids, title);
    popup->setListLook(&feel); // its lists' menus in the palette, like the window's
    popups.launch(std::move(popup), fxPlus);
}

void VocalEffectCard::setCardColours(juce::Colour a, juce::Colour b, juce::Colour c)
{
    // Once colours are locked, the stored accent and secondary stay as lockCardColours left them,
    // while the controls below still take a, b and c.
    if (!coloursLocked)
    {
        accentColour = a;
        secondaryColour = b;
    }
    // This drops the value-driven blend until the next updateActivity.
    currentAccent = accentColour;
    // The knobs and the power switch are recoloured just below, so the next updateActivity must
    // reapply its own fill and face rather than trust the record.
    shownColours.valid = false;
    for (auto* button : {&power, &smart, &global})
        colourSwitch(*button, a, c);
    colourOpener(eqPlus, b);
    colourOpener(fxPlus, b);
    const auto& roles = palette();
    style.setColour(juce::ComboBox::backgroundColourId, roles.panel);
    style.setColour(juce::ComboBox::textColourId, roles.text);
    style.setColour(juce::ComboBox::outlineColourId, roles.highlight);
    for (auto& row : rows)
    {
        row->caption.setColour(juce::Label::textColourId, roles.dimText);
        row->knob.setColour(juce::Slider::rotarySliderFillColourId, a);
        row->knob.setColour(juce::Slider::thumbColourId, b);
        // The value text uses c, adjusted to stand out on the panel.
        row->knob.setColour(juce::Slider::textBoxTextColourId, legibleOn(c, {roles.panel}));
        row->knob.setColour(juce::Slider::textBoxBackgroundColourId, roles.panel);
        row->knob.setColour(juce::Slider::textBoxOutlineColourId, roles.edge);
    }
    style.setColour(juce::ComboBox::arrowColourId, roles.text);
    makeTextsLegible();
    repaint();
}

void VocalEffectCard::setBackdropBehind(juce::Colour title, const std::vector<juce::Colour>& captions)
{
    behindTitle = title;
    // The captions list may be shorter than the rows; makeTextsLegible uses behindTitle for the
    // captions it lacks.
    behindCaptions = captions;
    makeTextsLegible();
    repaint();
}

// The title and captions made to stand out from what they were last seen on.
void VocalEffectCard::makeTextsLegible()
{
    const auto& roles = palette();
    // The title is held to the large-text contrast level. Each caption uses its own backdrop when
    // one is given, otherwise the title's. For example, with two rows and one caption colour, row
    // 1 is judged against behindTitle.
    titleColour = legibleOn(roles.highlight, {behindTitle}, kLargeTextContrast);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->caption.setColour(
            juce::Label::textColourId,
            legibleOn(roles.dimText, {i < behindCaptions.size() ? behindCaptions[i] : behindTitle}));
}

juce::Rectangle<int> VocalEffectCard::getCaptionArea(int knob) const noexcept
{
    // knob must be in 0 .. knobCount() - 1; there is no range check.
    return rows[size_t(knob)]->caption.getBounds();
}

juce::Rectangle<int> VocalEffectCard::getTitleArea() const noexcept
{
    // This is the box of the glyphs laid out by the last resized, whitespace included; it is empty
    // before the first resize.
    return titleGlyphs.getBoundingBox(0, -1, true).getSmallestIntegerContainer();
}

void VocalEffectCard::lockCardColours(juce::Colour a, juce::Colour b)
{
    accentColour = currentAccent = a;
    secondaryColour = b;
    // From here on, setCardColours leaves accentColour and secondaryColour alone.
    coloursLocked = true;
    for (auto* button : {&power, &smart, &global})
    {
        button->setColour(juce::TextButton::buttonOnColourId, a);
        button->setColour(juce::TextButton::textColourOnId, legibleOn(palette().background, {a}));
    }
    makeTextsLegible();
    repaint();
}

void VocalEffectCard::updateActivity(float valueIn, float phaseIn, float activityIn, float extraIn)
{
    const auto& roles = palette();
    tickPhase = phaseIn;
    feel.phase = phaseIn;
    // One-pole smoothing keeps 88% of the old activity and adds 12% of the new. From 0 with a
    // steady input of 1, it reads 0.12, then 0.2256, then about 0.318.
    activity = juce::jlimit(0.0f, 1.0f, 0.88f * activity + 0.12f * activityIn);
    value = juce::jlimit(0.0f, 1.0f, valueIn);
    extra = juce::jlimit(0.0f, 18.0f, extraIn);
    // The blend runs from accent at value 0 to secondary at 1; at value 0.5 it is halfway.
    currentAccent = accentColour.interpolatedWith(secondaryColour, value);
    setPowerText();

    const bool on = power.getToggleState();
    // Phase is stepped to 0.001, activity and value to 1/1024, and extra to 0.01 dB. A change
    // smaller than its step may leave the key as it was, so the tick is not drawn.
    const auto key = ContentKey()
                         .add(tickPhase, 0.001)
                         .add(activity, 1.0 / 1024.0)
                         .add(value, 1.0 / 1024.0)
                         .add(extra, 0.01)
                         .add(on)
                         .value();
    // gate.changed runs first so the gate records every key, even when reduced motion is off and
    // every tick repaints.
    const bool redraw = gate.changed(key) || !onlyChangesRepaint;
    // Setting a colour looks its name up even when nothing changes, and this
    // runs for every card thirty times a second: only changes are set.
    const auto fill = currentAccent.interpolatedWith(roles.text, on ? 0.64f * activity : 0.0f);
    const auto face = on ? currentAccent : roles.edge, lit = currentAccent.withAlpha(1.0f);
    auto& shown = shownColours;
    // Knob colours are set only when the fill or the highlight differs from the last set, or after
    // setCardColours cleared the record.
    if (!shown.valid || fill != shown.fill || roles.highlight != shown.thumb)
        for (auto& row : rows)
        {
            row->knob.setColour(juce::Slider::rotarySliderFillColourId, fill);
            row->knob.setColour(juce::Slider::thumbColourId, roles.highlight);
        }
    if (!shown.valid || face != shown.face || lit != shown.lit)
    {
        power.setColour(juce::TextButton::buttonColourId, face);
        power.setColour(juce::TextButton::buttonOnColourId, lit);
        power.setColour(juce::TextButton::textColourOnId, legibleOnFace(roles.background, lit));
    }
    // The record stores what was just applied, so the next tick compares against it.
    shown = {fill, roles.highlight, face, lit, true};
    if (redraw)
    {
        for (auto& row : rows)
            row->knob.repaint(); // the leaves sway with the phase
        repaint();
    }
}

CardScene VocalEffectCard::scene() const noexcept
{
    CardScene s;
    s.width = static_cast<float>(getWidth());
    s.height = static_cast<float>(getHeight());
    // This is the scale kept from the last resized, so painting matches the layout.
    s.scale = scale;
    s.tickPhase = tickPhase;
    s.value = value;
    s.activity = activity;
    s.extra = extra;
    s.currentAccent = currentAccent;
    s.signal = signal;
    return s;
}

void VocalEffectCard::resized()
{
    const auto l = computeCardLayout(getWidth(), getHeight(), knobCount(), knobRowTop, labelOffset);
    // Kept for scene(), which paint uses.
    scale = l.scale;
    const auto r = [&l](float v) { return juce::roundToInt(l.scale * v); };
    titleGlyphs.clear();
    // The title box has r(18) of margin on each side, sits r(46) down and is r(32) tall, with one
    // line that may be squeezed to 78% width. At scale 0.78, that puts the box at x 14, y 36, with
    // height 25.
    titleGlyphs.addFittedText(titleFont(config.titleHeight * l.scale), title, static_cast<float>(r(18)),
                              static_cast<float>(r(46)), static_cast<float>(getWidth() - r(36)),
                              static_cast<float>(r(32)), juce::Justification::centred, 1, 0.78f);
    power.setBounds(l.power);
    style.setBounds(l.styleList);
    fxPlus.setBounds(l.fxButton);
    eqPlus.setBounds(l.eqButton);
    smart.setBounds(l.smartButton);
    global.setBounds(l.globalButton);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        rows[i]->caption.setBounds(l.captions[i]);
        rows[i]->knob.setBounds(l.knobs[i]);
    }
}

void VocalEffectCard::paint(juce::Graphics& g)
{
    const auto s = scene();
    {
        // The backdrop fills the rounded card itself; its moving lines are
        // clipped to the card's rectangle only (a rounded clip path would make
        // every fill go through a mask and cost several times as much), and
        // none of them reaches into the corners but the faint smoke.
        juce::Graphics::ScopedSaveState saved(g);
        // The ScopedSaveState confines this clip to the backdrop, so the frame and title below are
        // drawn unclipped.
        g.reduceClipRegion(getLocalBounds());
        drawCardBackdrop(g, s);
    }
    drawCardFrame(g, s);

    g.setColour(kTitleShadow.withAlpha(0.6f));
    // A shadow offset one pixel down at 60% alpha goes first, and the title is drawn over it at
    // 98%.
    titleGlyphs.draw(g, juce::AffineTransform::translation(0.0f, 1.0f));
    g.setColour(titleColour.withAlpha(0.98f));
    titleGlyphs.draw(g);

    // Drawn last, so the signal line sits above the title.
    drawSignalLine(g, s);
}

} // namespace nuvela::ui
