#pragma once

#include "editor/VoiceFitControls.h"
#include "editor/pages/EditorPage.h"
#include "ui/graphs/VoiceAnalysisGraph.h"
#include "ui/graphs/VoiceAnalysisMonitor.h"
#include "ui/widgets/CircularActionButton.h"
#include "ui/widgets/RecommendationButton.h"
#include "ui/widgets/StatusLine.h"

#include <array>
#include <functional>

namespace nuvela::editor
{

// "ANALIZADOR": the voice monitor, the fit button with its status line, the
// analysis graph and, once a voice fit has completed, its ten variants (the
// graph then leaves out its level strip to make room for them).
class AnalyserPage : public EditorPage
{
public:
    static constexpr Page kPage = Page::analyser;
    explicit AnalyserPage(PageContext& context);

    void resized() override;
    void applyPalette() override;
    void feed() override;
    void tick(float phase) override;

    // Runs when the variants come or go and the page has laid itself out again.
    std::function<void()> onLayoutChanged;

    // "AJUSTAR A MI VOZ" and the ten "VOZ n" buttons.
    void startVoiceFit();
    void applyVoiceVariant(int index);
    const fit::VoiceFit& voiceFit() const noexcept { return fitControls.voiceFit(); }

    ui::VoiceAnalysisMonitor& analysisMonitor() noexcept { return monitor; }

    struct Layout
    {
        juce::Rectangle<int> analysisMonitor, fitButton, statusLabel, analysisGraph;
        std::array<juce::Rectangle<int>, 10> recommendationButtons;
        bool analysisGraphLevelStrip = true;
    };
    static Layout layout(const DesignScale& u, bool hasFitResult) noexcept;

private:
    void fitResultChanged();

    ui::VoiceAnalysisMonitor monitor;
    ui::StatusLine statusLabel;
    ui::CircularActionButton fitButton;
    std::array<ui::RecommendationButton, 10> recommendationButtons;
    VoiceFitControls fitControls; // after the buttons and the status line it drives
    float phase = 0.0f;           // the last tick's, where a fit's busy arc starts
};

} // namespace nuvela::editor
