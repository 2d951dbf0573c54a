/*
 * Runs the plugin window: a header with title, output controls and power button, a row of page
 * tabs, one page component per page spec, and an animated or still background scene behind them.
 * Pages are built in kPages order so a page's row there finds its component. A timer of about 30
 * ticks a second pushes published levels, then feeds and ticks every page. It samples the window
 * for the cards when due and repaints the whole window or only the header band. showPage, resized
 * and sampleBackdropForCards keep tabs, layout and card text colours in step with the current
 * page.
 */
#include "editor/VelmoraEditor.h"

#include "chains/FactoryChains.h"
#include "editor/HeaderLayout.h"
#include "editor/OnOffToggle.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"
#include "ui/look/TitleFont.h"
#include "ui/scene/BackgroundScene.h"
#include "ui/widgets/PopupControls.h"

#include <utility>

namespace nuvela::editor
{
namespace
{
constexpr OnOffTexts kPowerTexts{"PLUGIN ON", "PLUGIN OFF"};

// Builds the page class for each page; nullptr comes back only for a Page value outside the
// switch.
std::unique_ptr<EditorPage> makePage(Page page, PageContext& context)
{
    switch (page)
    {
    case Page::effects:
        return std::make_unique<EffectsPage>(context);
    case Page::eq:
        return std::make_unique<EqPage>(context);
    case Page::limiter:
        return std::make_unique<LimiterPage>(context);
    case Page::harmonics:
        return std::make_unique<HarmonicsPage>(context);
    case Page::intelligence:
        return std::make_unique<IntelligencePage>(context);
    case Page::analyser:
        return std::make_unique<AnalyserPage>(context);
    case Page::master:
        return std::make_unique<MasterPage>(context);
    }
    return nullptr;
}
} // namespace

VelmoraEditor::VelmoraEditor(VelmoraAudioProcessor& owner, const juce::File& folder)
    : juce::AudioProcessorEditor(owner), processor(owner),
      levels(owner.published), pageContext{owner, levels, lookAndFeel}, historyRow(owner.history),
      appearanceFolder(folder), outputGainValue(ui::rawValueOf(owner.parameters, Param::outputGain))
{
    titleLabel.setText("NUVELA ROZER EVE", juce::dontSendNotification);
    makerLabel.setText("KALVESTRA", juce::dontSendNotification);
    versionLabel.setText("v2.4.0 VANTU", juce::dontSendNotification);

    // The size is set before buildHeader, whose title font scales with the width: 38 × 800 / 1024
    // ≈ 29.7.
    setSize(800, 600);
    setOpaque(true); // paint fills the whole window: nothing behind it needs drawing
    setResizable(false, false);

    buildHeader();
    // Pages are added hidden and in kPages order, which getPage's index lookup depends on.
    for (const auto& spec : kPages)
    {
        pages.push_back(makePage(spec.page, pageContext));
        addChildComponent(*pages.back());
    }
    // On a layout change the analyser's cards are sampled now and again after the next tick, once
    // their displays have updated.
    getPage<AnalyserPage>().onLayoutChanged = [this]
    {
        sampleBackdropForCards();
        backdropSampleDue = true;
        repaint();
    };

    // Only a session with no restored state starts from factory chain 1.
    if (!processor.stateRestored.load())
        chains::applyFactoryChain(processor.parameters, 1);

    buildTabs();
    buildAppearanceButtons();
    addAndMakeVisible(historyRow);
    // Clicks on the window's backdrop give it the keyboard, for the undo keys.
    setWantsKeyboardFocus(true);

    // Binding runs no click handler, so the caption is set once by hand below.
    powerAttachment =
        bindToggle(powerButton, processor.parameters, "power", Param::masterPowerOn, kPowerTexts);
    addAndMakeVisible(powerButton);
    setOnOffText(powerButton, kPowerTexts);

    const auto& parameters = processor.parameters;
    // Each index is read from the appearance folder, with the parameter's rounded value as
    // fallback and the last palette or animation as the highest index.
    applyTheme(readAppearanceIndex(appearanceFolder, kThemeFileName,
                                   juce::roundToInt(parameters.getRawParameterValue("uiThemeIndex")->load()),
                                   ui::kNumPalettes - 1));
    applyAnimation(
        readAppearanceIndex(appearanceFolder, kAnimationFileName,
                            juce::roundToInt(parameters.getRawParameterValue("uiAnimationIndex")->load()),
                            kNumAnimations - 1),
        false);

    // The value was just read from the folder, so false writes nothing back.
    setReducedMotion(readReducedMotion(appearanceFolder), false);
    showPage(Page::effects);
    // 1000 / 30 is 33 ms in integer maths, about 30 ticks a second.
    startTimer(1000 / 30);
}

VelmoraEditor::~VelmoraEditor()
{
    // Stopping the timer first keeps timerCallback from running during teardown; the tabs drop
    // tabLook so no button still refers to it when it goes.
    stopTimer();
    for (auto& tab : tabButtons)
        tab.setLookAndFeel(nullptr);
}

EditorPage& VelmoraEditor::getPage(Page page) noexcept
{
    return *pages[pageIndex(page)];
}

ui::VocalEffectCard& VelmoraEditor::getCard(CardId id) noexcept
{
    // Looks the card up on the page its table row names; find returns null if it is not there, so
    // the id must belong to a card on that page.
    return *getPage(cardRow(id).page).cards().find(id);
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

void VelmoraEditor::buildTabs()
{
    for (size_t i = 0; i < kPages.size(); ++i)
    {
        auto& tab = tabButtons[i];
        tab.setButtonText(kPages[i].tab);
        tab.setComponentID(juce::String("tab.") + kPages[i].tab);
        tab.setClickingTogglesState(true);
        tab.setLookAndFeel(&tabLook);
        // Each tab captures its page, so a click shows that page; showPage then sets every tab's
        // toggle state itself.
        tab.onClick = [this, page = kPages[i].page] { showPage(page); };
        addAndMakeVisible(tab);
    }
}

void VelmoraEditor::setTitleFont(float height)
{
    titleLabel.setFont(ui::titleFont(height));
}

namespace
{
// Where a label's text stands inside it, in its parent's coordinates.
juce::Rectangle<float> textArea(juce::Label& label)
{
    // Takes the label's box minus its border, then a text box of the string's width and the font
    // height, each capped at that box. The label's justification places the text box: centred text
    // 120 wide in a box 200 wide starts 40 in.
    const auto inside =
        label.getLookAndFeel().getLabelBorderSize(label).subtractedFrom(label.getBounds()).toFloat();
    const auto font = label.getFont();
    const juce::Rectangle<float> text(std::min(inside.getWidth(), font.getStringWidthFloat(label.getText())),
                                      std::min(inside.getHeight(), font.getHeight()));
    return label.getJustificationType().appliedToRectangle(text, inside);
}
} // namespace

ui::SceneState VelmoraEditor::sceneState()
{
    const auto& spec = pageSpec(currentPage);
    // Scales window pixels to 1024-wide design units: at 800 pixels the factor is 1.28. max keeps
    // a zero width from dividing by zero.
    const auto toDesign = juce::AffineTransform::scale(1024.0f / static_cast<float>(std::max(getWidth(), 1)));
    ui::SceneState scene{.phase = animationPhase,
                         .themeIndex = themeIndex,
                         .animationIndex = animationIndex,
                         .backdrop = spec.backdrop,
                         .footerTop = spec.footerTop,
                         .outputGainDb = outputGainValue->load(std::memory_order_relaxed)};
    scene.headerTexts = {textArea(titleLabel).transformedBy(toDesign),
                         textArea(makerLabel).transformedBy(toDesign),
                         textArea(versionLabel).transformedBy(toDesign)};
    // With no pages the footer controls are left unset.
    if (!pages.empty())
        scene.footerControls = getPage(currentPage)
                                   .footerControlsInWindow()
                                   .getUnion(historyRow.getBounds())
                                   .toFloat()
                                   .transformedBy(toDesign);
    return scene;
}

void VelmoraEditor::paint(juce::Graphics& g)
{
    // Reduced motion draws the still scene; otherwise the animated background is drawn, and
    // sceneBands is handed to it.
    if (reducedMotion)
        stillScene.paint(g, getWidth(), getHeight(), sceneState());
    else
        ui::paintBackground(g, getWidth(), getHeight(), sceneState(), &sceneBands);
}

void VelmoraEditor::showPage(Page page)
{
    // currentPage is set first because colourTabs and every later step read it.
    currentPage = page;
    colourTabs();
    for (auto& p : pages)
        p->setVisible(p->page() == page);
    getPage(page).shown();

    // resized lays the shown page out before its backdrop is sampled; the flag repeats the sample
    // on the next tick, once the cards show their values.
    resized();
    sampleBackdropForCards();
    backdropSampleDue = true; // again once the cards have had a tick's values
    repaint();
}

void VelmoraEditor::sampleBackdropForCards()
{
    // A hidden window is not sampled; the flag hands the job to the next tick that finds it shown.
    if (hiddenOnScreen()) // once it shows again
    {
        backdropSampleDue = true;
        return;
    }
    if (getWidth() <= 0 || getHeight() <= 0 || pages.empty() || !getPage(currentPage).isVisible())
        return;
    // The window as it shows now, cards included: their own translucent
    // backdrops are part of what their texts sit on.
    juce::Image picture(juce::Image::RGB, getWidth(), getHeight(), false, juce::SoftwareImageType());
    {
        juce::Graphics g(picture);
        paintEntireComponent(g, false);
    }
    getPage(currentPage).sampleBackdrop(picture, *this);
}

void VelmoraEditor::colourTabs()
{
    const auto& roles = ui::palette();
    for (size_t i = 0; i < kPages.size(); ++i)
    {
        auto& tab = tabButtons[i];
        const bool lit = kPages[i].page == currentPage;
        // A violetTab lights in violet, and each text colour is picked to read against whichever
        // face the tab shows.
        const auto litColour = kPages[i].violetTab ? ui::violetAccent() : roles.highlight;
        tab.setToggleState(lit, juce::dontSendNotification);
        tab.setColour(juce::TextButton::buttonOnColourId, litColour);
        tab.setColour(juce::TextButton::buttonColourId, lit ? litColour : roles.edge);
        tab.setColour(juce::TextButton::textColourOffId, lit ? ui::legibleOnFace(roles.background, litColour)
                                                             : ui::legibleOnFace(roles.text, roles.edge));
        tab.setColour(juce::TextButton::textColourOnId, ui::legibleOnFace(roles.background, litColour));
    }
}

void VelmoraEditor::resized()
{
    const auto l = computeHeaderLayout(getWidth(), getHeight());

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
    // Tabs get their bounds first, then tabLook fits them together as a set.
    std::vector<juce::TextButton*> tabs;
    for (size_t i = 0; i < tabButtons.size(); ++i)
    {
        tabButtons[i].setBounds(l.tabs[i]);
        tabs.push_back(&tabButtons[i]);
    }
    tabLook.fitTogether(tabs);
    outputModeList.setBounds(l.outputModeList);

    // Every page fills the window below the header top; max(0, …) keeps a short window from giving
    // a negative height.
    const int top = EditorPage::topInWindow(getWidth());
    for (auto& p : pages)
        p->setBounds(0, top, getWidth(), std::max(0, getHeight() - top));
    historyRow.setBounds(HistoryButtons::boundsInWindow(getWidth(), getHeight()));
}

void VelmoraEditor::timerCallback()
{
    // The phase advances 0.9 per tick and wraps at the width plus 320: at 800 wide it wraps at
    // 1120, after about 1244 ticks or 41 seconds. Reduced motion holds it still.
    if (!reducedMotion)
        animationPhase = std::fmod(animationPhase + 0.9f, static_cast<float>(getWidth()) + 320.0f);
    const auto& roles = ui::palette();
    const bool on = powerButton.getToggleState();
    // The power colours and caption are set on every tick, so a palette change or a parameter
    // change made elsewhere shows within a tick.
    powerButton.setColour(juce::TextButton::buttonColourId, on ? roles.highlight : roles.edge);
    powerButton.setColour(juce::TextButton::buttonOnColourId, roles.highlight);
    setOnOffText(powerButton, kPowerTexts);
    lookAndFeel.phase = animationPhase;

    // First every page takes in what was published (a voice fit that
    // completes writes its parameters here), then every display follows.
    levels.push();
    for (auto& p : pages)
        p->feed();
    historyRow.refresh();
    // Hidden or minimised: the fit and the histories went on above, and
    // nothing is drawn until the window shows again.
    if (hiddenOnScreen())
        return;
    if (!reducedMotion)
        outputKnob.repaint(); // its leaves sway
    for (auto& p : pages)
        p->tick(animationPhase);
    // exchange clears the flag as it reads it, so one request gives one sample.
    if (std::exchange(backdropSampleDue, false))
        sampleBackdropForCards();

    const int headerBottom = designToPixels(ui::kHeaderBandBottom, getWidth());
    if (reducedMotion)
    {
        // The still scene changes only where the output gain grows the vines.
        const auto vines = ui::ContentKey().add(ui::vineGrowth(outputGainValue->load()), 0.001).value();
        // The header band repaints only when this key differs from the last one the gate saw.
        if (headerGate.changed(vines))
            repaint(0, 0, getWidth(), headerBottom);
    }
    // The pages with live drawings below the header repaint whole; the
    // others only the header band where the scene moves (their cards and
    // graphs repaint themselves).
    else if (pageSpec(currentPage).repaintsWholeWindow)
        repaint();
    else
        repaint(0, 0, getWidth(), headerBottom);
}

// Command+Z undoes, and Command+Shift+Z or Command+Y redoes. Other keys return false so other
// handlers get them.
bool VelmoraEditor::keyPressed(const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
    if (key == juce::KeyPress('z', command, 0))
        historyRow.undo();
    else if (key == juce::KeyPress('z', command | shift, 0) || key == juce::KeyPress('y', command, 0))
        historyRow.redo();
    else
        return false;
    return true;
}

void VelmoraEditor::setReducedMotion(bool reduced, bool persist)
{
    reducedMotion = reduced;
    // Forgetting the gate's last key makes the next reduced-motion tick repaint the header band.
    headerGate.forget();
    for (auto& p : pages)
        p->setReducedMotion(reduced);
    if (persist)
        storeReducedMotion(appearanceFolder, reduced); // a failed write leaves the choice to this window
    repaint();
}

} // namespace nuvela::editor
