/*
 * Builds and lays out the analyser page: the live monitor, the round fit button, a status line,
 * the full analysis graph and ten recommendation buttons that stay hidden until a fit has a
 * result. VoiceFitControls does the fit's work. This page hands it the last tick's phase on a
 * click and calls its tick from feed. It is told through fitResultChanged when the buttons should
 * show, which lays the page out again and then calls onLayoutChanged. Each tick copies the fit's
 * running state and progress into the fit button for drawing.
 */
#include "editor/pages/AnalyserPage.h"

#include "editor/EditorColours.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/look/Contrast.h"

namespace nuvela::editor
{

AnalyserPage::AnalyserPage(PageContext& pageContext)
    : EditorPage(kPage, pageContext), monitor(pageContext.processor.published),
      fitControls(pageContext.processor, fitButton, recommendationButtons, statusLabel,
                  [this] { fitResultChanged(); })
{
    addAndMakeVisible(monitor);
    // false asks for the full graph, not the compact strip.
    addAnalysisGraph(false);

    statusLabel.setJustificationType(juce::Justification::centred);
    statusLabel.setFont(juce::Font(15.0f, juce::Font::bold));
    statusLabel.setComponentID("status");
    addAndMakeVisible(statusLabel);

    fitButton.onClick = [this] { startVoiceFit(); };
    fitButton.setTitle("AJUSTAR A MI VOZ");
    fitButton.setComponentID("fitButton");
    addAndMakeVisible(fitButton);

    // Labelled with the variants when a voice fit completes.
    for (size_t i = 0; i < recommendationButtons.size(); ++i)
    {
        recommendationButtons[i].setComponentID("recommendation" + juce::String(static_cast<int>(i)));
        // Added hidden; fitResultChanged shows them once the fit has a result.
        addChildComponent(recommendationButtons[i]);
    }
}

AnalyserPage::Layout AnalyserPage::layout(const DesignScale& u, bool hasFitResult) noexcept
{
    Layout l;
    const int M = u.margin();
    l.analysisMonitor = {M, u(158), u.fullWidth(), u(100)};
    // Centred: half the window width minus half the button's width.
    l.fitButton = {u.width / 2 - u(104) / 2, u(274), u(104), u(104)};
    l.statusLabel = {u(100), u(379), u.width - u(200), u(26)};
    // Five buttons per row share the width after four u(8) gaps and u(48) for the sides. Index j
    // goes to column j % 5 and row j / 5, so j = 7 is column 2 of the second row, u(40) lower than
    // the first.
    const int recommendationWidth = (u.width - 4 * u(8) - u(48)) / 5;
    for (int j = 0; j < 10; ++j)
        l.recommendationButtons[static_cast<size_t>(j)] = {
            M + (j % 5) * (recommendationWidth + u(8)), u(565) + (j / 5) * u(40), recommendationWidth, u(34)};
    // Once the ten variants take the space below, the large view keeps its
    // spectrum and scales and leaves out its level strip.
    l.analysisGraphLevelStrip = !hasFitResult;
    l.analysisGraph = {M, u(410), u.fullWidth(), hasFitResult ? u(145) : u(270)};
    return l;
}

void AnalyserPage::resized()
{
    // The layout depends on whether a fit result exists, so this must run again whenever that
    // changes.
    const auto l = layout(scale(), fitControls.hasResult());
    monitor.setBounds(inPage(l.analysisMonitor));
    fitButton.setBounds(inPage(l.fitButton));
    statusLabel.setBounds(inPage(l.statusLabel));
    auto& graph = *analysisGraph();
    graph.levelStrip = l.analysisGraphLevelStrip;
    graph.repaint();
    graph.setBounds(inPage(l.analysisGraph));
    for (size_t j = 0; j < recommendationButtons.size(); ++j)
        recommendationButtons[j].setBounds(inPage(l.recommendationButtons[j]));
}

void AnalyserPage::fitResultChanged()
{
    for (auto& button : recommendationButtons)
        button.setVisible(fitControls.hasResult());
    // Laid out before onLayoutChanged runs, so its caller sees the new bounds.
    resized();
    if (onLayoutChanged)
        onLayoutChanged();
}

void AnalyserPage::applyPalette()
{
    EditorPage::applyPalette();
    const auto& roles = ui::palette();
    statusLabel.setColour(juce::Label::textColourId, ui::legibleOn(roles.dimText, {roles.background}));
    for (auto& button : recommendationButtons)
        colourTextButton(button, roles, ui::violetAccent());
    fitButton.setColour(juce::TextButton::buttonColourId, roles.deepAccent);
    fitButton.setColour(juce::TextButton::buttonOnColourId, roles.accent);
    fitButton.setColour(juce::TextButton::textColourOffId, ui::legibleOn(roles.text, {roles.deepAccent}));
}

void AnalyserPage::startVoiceFit()
{
    fitControls.startVoiceFit(phase);
}

void AnalyserPage::applyVoiceVariant(int index)
{
    fitControls.applyVoiceVariant(index);
}

void AnalyserPage::feed()
{
    fitControls.voiceFitTick();
}

void AnalyserPage::tick(float tickPhase)
{
    // Stored first so that a fit started by a click between ticks begins its busy arc at the last
    // tick's phase.
    phase = tickPhase;
    EditorPage::tick(tickPhase);
    // A hidden page skips its monitor and fit button; the base tick has already updated the cards.
    if (!isVisible())
        return;
    monitor.refresh(motionReduced);
    // The busy flag follows the measurement on every visible tick, which is what clears it after
    // the fit finishes.
    fitButton.busy = fitControls.running();
    fitButton.busyPhase = tickPhase;
    fitButton.progress = fitControls.progress();
    fitButton.refresh(motionReduced);
}

} // namespace nuvela::editor
