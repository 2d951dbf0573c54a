#include "editor/VelmoraEditor.h"

#include "chains/FactoryChains.h"
#include "editor/EditorLayout.h"
#include "editor/EditorPages.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/BackgroundScene.h"
#include "ui/Contrast.h"
#include "ui/Palette.h"
#include "ui/PopupControls.h"
#include "ui/TitleFont.h"

#include <utility>

namespace nuvela::editor
{
namespace
{
// The texts of the editor's three toggles.
struct OnOffTexts
{
    const char* on;
    const char* off;
};
constexpr OnOffTexts kPowerTexts{"PLUGIN ON", "PLUGIN OFF"};
constexpr OnOffTexts kEqGlobalTexts{"EQ GLOBAL ON", "EQ GLOBAL OFF"};
constexpr OnOffTexts kDynamicEqTexts{"EQ DINAMICO ON", "EQ DINAMICO OFF"};

void setOnOffText(juce::Button& button, OnOffTexts texts)
{
    button.setButtonText(button.getToggleState() ? texts.on : texts.off);
}
} // namespace

VelmoraEditor::VelmoraEditor(VelmoraAudioProcessor& owner, const juce::File& folder)
    : juce::AudioProcessorEditor(owner), processor(owner), cards(owner.parameters),
      eqGraph(owner, owner.parameters), limiterGraph(owner.published, owner.parameters),
      analysisMonitor(owner.published), analysisGraph(owner.published, owner.parameters),
      voiceFit(owner.parameters, owner.published, fitButton, recommendationButtons, statusLabel,
               [this] { showPage(currentPage); }),
      appearanceFolder(folder), outputGainValue(ui::rawValueOf(owner.parameters, Param::outputGain))
{
    titleLabel.setText("NUVELA ROZER EVE", juce::dontSendNotification);
    makerLabel.setText("KALVESTRA", juce::dontSendNotification);
    versionLabel.setText("v2.4.0 VANTU", juce::dontSendNotification);

    setSize(800, 600);
    setOpaque(true); // paint fills the whole window: nothing behind it needs drawing
    setResizable(false, false);

    buildHeader();
    cards.addTo(*this);
    for (juce::Component* graph :
         std::initializer_list<juce::Component*>{&eqGraph, &limiterGraph, &analysisMonitor, &analysisGraph})
        addChildComponent(graph);
    buildChainFooter();
    buildPageControls();

    if (!processor.stateRestored.load())
        chains::applyFactoryChain(processor.parameters, 1);

    for (size_t i = 0; i < kTabs.size(); ++i)
    {
        auto& tab = tabButtons[i];
        tab.setButtonText(kTabs[i].text);
        tab.setComponentID(juce::String("tab.") + kTabs[i].text);
        tab.setClickingTogglesState(true);
        tab.setLookAndFeel(&tabLook);
        tab.onClick = [this, page = kTabs[i].page] { showPage(page); };
        addAndMakeVisible(tab);
    }

    // A toggle bound to its parameter (the attachment first, so binding runs
    // no handler) whose click handler shows on or off.
    const auto bindToggle = [this](juce::TextButton& button, const char* id, Param p, OnOffTexts texts,
                                   std::unique_ptr<juce::ButtonParameterAttachment>& attachment)
    {
        button.setClickingTogglesState(true);
        button.setComponentID(id);
        attachment = std::make_unique<juce::ButtonParameterAttachment>(
            ui::parameterOf(processor.parameters, p), button);
        button.onClick = [&button, texts] { setOnOffText(button, texts); };
    };

    eqGlobalButton.setButtonText(kEqGlobalTexts.on); // until the first tick
    bindToggle(eqGlobalButton, "eqGlobal", Param::masterEQOn, kEqGlobalTexts, eqGlobalAttachment);
    addChildComponent(eqGlobalButton);

    dynamicEqButton.setButtonText(kDynamicEqTexts.off);
    bindToggle(dynamicEqButton, "dynamicEq", Param::dynamicEQOn, kDynamicEqTexts, dynamicEqAttachment);
    addChildComponent(dynamicEqButton);

    const auto setUpDynamicSlider = [this](ui::ParameterSlider& slider, Param p, const char* id,
                                           const char* tooltip,
                                           std::unique_ptr<juce::SliderParameterAttachment>& attachment)
    {
        slider.setTitle(juce::String::fromUTF8(tooltip));
        slider.setAccessibleUnit(ui::unitOf(p));
        slider.setWantsKeyboardFocus(true);
        slider.setSliderStyle(juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle(juce::Slider::TextBoxRight, false, 45, 17);
        slider.setTooltip(juce::String::fromUTF8(tooltip));
        slider.setComponentID(id);
        attachment = std::make_unique<juce::SliderParameterAttachment>(
            ui::parameterOf(processor.parameters, p), slider);
        addChildComponent(slider);
    };
    setUpDynamicSlider(dynamicThresholdSlider, Param::dynamicEQThreshold, "dynamicThreshold",
                       "EQ dinamico: umbral en dB", dynamicThresholdAttachment);
    setUpDynamicSlider(dynamicRangeSlider, Param::dynamicEQRange, "dynamicRange",
                       "EQ dinamico: reduccion maxima en dB", dynamicRangeAttachment);

    buildAppearanceButtons();

    bindToggle(powerButton, "power", Param::masterPowerOn, kPowerTexts, powerAttachment);
    addAndMakeVisible(powerButton);
    setOnOffText(powerButton, kPowerTexts);

    const auto& parameters = processor.parameters;
    applyTheme(readAppearanceIndex(appearanceFolder, kThemeFileName,
                                   juce::roundToInt(parameters.getRawParameterValue("uiThemeIndex")->load()),
                                   ui::kNumPalettes - 1));
    applyAnimation(
        readAppearanceIndex(appearanceFolder, kAnimationFileName,
                            juce::roundToInt(parameters.getRawParameterValue("uiAnimationIndex")->load()),
                            kNumAnimations - 1),
        false);

    showPage(kEffectsPage);
    startTimer(1000 / 30);
}

VelmoraEditor::~VelmoraEditor()
{
    stopTimer();
    for (auto& tab : tabButtons)
        tab.setLookAndFeel(nullptr);
}

void VelmoraEditor::buildHeader()
{
    titleLabel.setJustificationType(juce::Justification::centred);
    makerLabel.setJustificationType(juce::Justification::centredLeft);
    versionLabel.setJustificationType(juce::Justification::centredRight);
    setTitleFont(38.0f * static_cast<float>(getWidth()) / 1024.0f);
    makerLabel.setFont(juce::Font(12.0f, juce::Font::bold));
    versionLabel.setFont(juce::Font(11.0f, juce::Font::bold));
    titleLabel.setComponentID("title");
    makerLabel.setComponentID("maker");
    versionLabel.setComponentID("version");
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(makerLabel);
    addAndMakeVisible(versionLabel);

    outputKnob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    outputKnob.setTextBoxStyle(juce::Slider::TextBoxBelow, false, 104, 22);
    outputKnob.setTextValueSuffix(" dB");
    outputKnob.setTooltip(juce::String::fromUTF8("SALIDA \xc2\xb7 Nivel final de la voz en decibelios"));
    outputKnob.setLookAndFeel(&lookAndFeel);
    outputKnob.setComponentID("outputKnob");
    outputKnob.setTitle("SALIDA");
    outputKnob.setWantsKeyboardFocus(true);
    outputGainAttachment = std::make_unique<juce::SliderParameterAttachment>(
        ui::parameterOf(processor.parameters, Param::outputGain), outputKnob);
    addAndMakeVisible(outputKnob);

    outputModeList.addItem("NEUTRO", 1);
    outputModeList.addItem("MONO", 2);
    outputModeList.addItem("STEREO", 3);
    outputModeList.setTooltip(juce::String::fromUTF8(
        "Salida general: conserva el campo, centra en mono o mantiene el est\xc3\xa9reo."));
    outputModeList.setComponentID("outputModeList");
    outputModeList.setLookAndFeel(&lookAndFeel);
    outputModeList.setTitle("MODO DE SALIDA");
    outputModeAttachment = std::make_unique<juce::ComboBoxParameterAttachment>(
        ui::parameterOf(processor.parameters, Param::outputChannelMode), outputModeList);
    addAndMakeVisible(outputModeList);
}

void VelmoraEditor::buildPageControls()
{
    statusLabel.setJustificationType(juce::Justification::centred);
    statusLabel.setFont(juce::Font(15.0f, juce::Font::bold));
    statusLabel.setComponentID("status");
    addAndMakeVisible(statusLabel);

    fitButton.onClick = [this] { startVoiceFit(); };
    fitButton.setTitle("AJUSTAR A MI VOZ");
    fitButton.setComponentID("fitButton");
    addChildComponent(fitButton);

    // Labelled with the variants when a voice fit completes.
    for (size_t i = 0; i < recommendationButtons.size(); ++i)
    {
        recommendationButtons[i].setComponentID("recommendation" + juce::String(static_cast<int>(i)));
        addChildComponent(recommendationButtons[i]);
    }

    saveButton.setButtonText("GUARDAR");
    loadButton.setButtonText("CARGAR");
    saveButton.setComponentID("save");
    loadButton.setComponentID("load");
    saveButton.onClick = [this] { saveChainFile(); };
    loadButton.onClick = [this] { loadChainFile(); };
    addAndMakeVisible(saveButton);
    addAndMakeVisible(loadButton);
}

void VelmoraEditor::setTitleFont(float height)
{
    titleLabel.setFont(ui::titleFont(height));
}

void VelmoraEditor::paint(juce::Graphics& g)
{
    ui::paintBackground(g, getWidth(), getHeight(),
                        {animationPhase, themeIndex, animationIndex, currentPage,
                         outputGainValue->load(std::memory_order_relaxed)},
                        &sceneBands);
}

void VelmoraEditor::showPage(int page)
{
    currentPage = page;
    colourTabs();

    const auto visible = visibilityFor(page, voiceFit.hasResult());
    for (auto& button : recommendationButtons)
        button.setVisible(visible.recommendationButtons);
    statusLabel.setVisible(visible.fitControls);
    fitButton.setVisible(visible.fitControls);
    cards.showPage(page);
    limiterGraph.setVisible(visible.limiterGraph);
    analysisMonitor.setVisible(visible.analysisMonitor);
    analysisGraph.setVisible(visible.analysisGraph);
    analysisGraph.showMasterCurve = page == kMasterPage;
    analysisGraph.repaint();
    for (juce::Component* c : std::initializer_list<juce::Component*>{
             &eqGraph, &eqGlobalButton, &dynamicEqButton, &dynamicThresholdSlider, &dynamicRangeSlider})
        c->setVisible(visible.eqControls);
    for (juce::Component* c : std::initializer_list<juce::Component*>{&chainCaption, &chainList, &saveButton,
                                                                      &loadButton, &chainStatus})
        c->setVisible(visible.chainFooter);

    resized();
    sampleBackdropForCards();
    backdropSampleDue = true; // again once the cards have had a tick's values
    repaint();
}

void VelmoraEditor::sampleBackdropForCards()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    // The window as it shows now, cards included: their own translucent
    // backdrops are part of what their texts sit on.
    juce::Image picture(juce::Image::RGB, getWidth(), getHeight(), false, juce::SoftwareImageType());
    {
        juce::Graphics g(picture);
        paintEntireComponent(g, false);
    }
    cards.sampleBackdrop(picture, *this);
}

void VelmoraEditor::colourTabs()
{
    const auto& roles = ui::palette();
    for (size_t i = 0; i < kTabs.size(); ++i)
    {
        auto& tab = tabButtons[i];
        const bool lit = kTabs[i].page == currentPage;
        const auto litColour = kTabs[i].page == kIntelligencePage ? ui::violetAccent() : roles.highlight;
        tab.setToggleState(lit, juce::dontSendNotification);
        tab.setColour(juce::TextButton::buttonOnColourId, litColour);
        tab.setColour(juce::TextButton::buttonColourId, lit ? litColour : roles.edge);
        tab.setColour(juce::TextButton::textColourOffId, lit ? ui::legibleOn(roles.background, {litColour})
                                                             : ui::legibleOn(roles.text, {roles.edge}));
        tab.setColour(juce::TextButton::textColourOnId, ui::legibleOn(roles.background, {litColour}));
    }
}

void VelmoraEditor::resized()
{
    const auto l = computeEditorLayout(getWidth(), getHeight(), currentPage, voiceFit.hasResult());

    setTitleFont(l.titleFontHeight);
    makerLabel.setFont(juce::Font(l.makerFontHeight, juce::Font::bold));
    versionLabel.setFont(juce::Font(l.versionFontHeight, juce::Font::bold));
    paletteButton.setButtonText(paletteButtonText());
    animationButton.setButtonText(animationButtonText());

    titleLabel.setBounds(l.title);
    makerLabel.setBounds(l.maker);
    versionLabel.setBounds(l.version);
    paletteButton.setBounds(l.paletteButton);
    animationButton.setBounds(l.animationButton);
    outputKnob.setBounds(l.outputKnob);
    powerButton.setBounds(l.powerButton);
    for (size_t i = 0; i < tabButtons.size(); ++i)
        tabButtons[i].setBounds(l.tabs[i]);
    outputModeList.setBounds(l.outputModeList);

    chainCaption.setBounds(l.chainCaption);
    chainList.setBounds(l.chainList);
    saveButton.setBounds(l.saveButton);
    loadButton.setBounds(l.loadButton);
    chainStatus.setBounds(l.chainStatus);

    eqGraph.setBounds(l.eqGraph);
    eqGlobalButton.setBounds(l.eqGlobalButton);
    dynamicEqButton.setBounds(l.dynamicEqButton);
    dynamicThresholdSlider.setBounds(l.dynamicThresholdSlider);
    dynamicRangeSlider.setBounds(l.dynamicRangeSlider);
    statusLabel.setBounds(l.statusLabel);
    fitButton.setBounds(l.fitButton);
    cards.layOut(l);
    limiterGraph.setBounds(l.limiterGraph);
    analysisMonitor.setBounds(l.analysisMonitor);
    analysisGraph.compact = l.analysisGraphCompact;
    analysisGraph.repaint();
    analysisGraph.setBounds(l.analysisGraph);
    if (currentPage == kAnalyserPage)
        for (size_t j = 0; j < recommendationButtons.size(); ++j)
            recommendationButtons[j].setBounds(l.recommendationButtons[j]);
}

void VelmoraEditor::startVoiceFit()
{
    voiceFit.startVoiceFit(animationPhase);
}

void VelmoraEditor::applyVoiceVariant(int index)
{
    voiceFit.applyVoiceVariant(index);
}

void VelmoraEditor::refreshToggleTexts()
{
    const auto& roles = ui::palette();
    const bool on = powerButton.getToggleState();
    powerButton.setColour(juce::TextButton::buttonColourId, on ? roles.highlight : roles.edge);
    powerButton.setColour(juce::TextButton::buttonOnColourId, roles.highlight);
    setOnOffText(powerButton, kPowerTexts);
    setOnOffText(eqGlobalButton, kEqGlobalTexts);
    setOnOffText(dynamicEqButton, kDynamicEqTexts);
}

void VelmoraEditor::timerCallback()
{
    animationPhase = std::fmod(animationPhase + 0.9f, static_cast<float>(getWidth()) + 320.0f);
    refreshToggleTexts();
    lookAndFeel.phase = animationPhase;
    outputKnob.repaint();

    voiceFit.voiceFitTick();
    cards.updateActivity(animationPhase, processor.published);
    if (std::exchange(backdropSampleDue, false))
        sampleBackdropForCards();
    limiterGraph.pushHistory();
    limiterGraph.repaint();
    analysisGraph.pushHistory();
    eqGraph.refresh();
    analysisMonitor.repaint();
    analysisGraph.repaint();
    fitButton.busy = voiceFit.running();
    fitButton.busyPhase = animationPhase;
    fitButton.progress = voiceFit.progress();
    fitButton.repaint();

    // The pages with live drawings below the header repaint whole; the
    // others only the header band where the scene moves (their cards and
    // graphs repaint themselves above).
    if (repaintsWholeWindow(currentPage))
        repaint();
    else
        repaint(0, 0, getWidth(), kHeaderBandHeight);
}

} // namespace nuvela::editor
