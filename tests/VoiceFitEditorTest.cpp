// "AJUSTAR A MI VOZ" in the editor, driven by posted clicks and refresh
// ticks, and the same fit from the command-line renderer's code.
#include "AudioFiles.h"
#include "EditorTestSupport.h"
#include "TickFeed.h"
#include "VoiceFitRun.h"
#include "chains/FactoryChains.h"
#include "editor/Page.h"

#include <gtest/gtest.h>

using nuvela::fit::VoiceFit;

namespace
{
const juce::String kDot = juce::String::fromUTF8(" \xc2\xb7 ");

// The editor on the ANALIZADOR page with its 30 Hz timer stopped: the test
// runs the refresh ticks itself, so that pumping the message loop for a
// click never adds one.
struct FitFixture : EditorFixture
{
    void SetUp() override
    {
        open();
        stopRefreshTimer(*editor);
        editor->showPage(nuvela::editor::Page::analyser);
    }

    static void stopRefreshTimer(nuvela::editor::VelmoraEditor& e)
    {
        ((juce::Timer*)&e)->stopTimer(); // a private base: reached as the framework reaches it
    }

    void click(const juce::String& id)
    {
        dynamic_cast<juce::Button&>(child(id)).triggerClick();
        runPendingMessages();
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            editor->timerCallback();
    }
    juce::String status() { return dynamic_cast<juce::Label&>(child("status")).getText(); }
    juce::TextButton& recommendation(int i)
    {
        return dynamic_cast<juce::TextButton&>(child("recommendation" + juce::String(i)));
    }
    nuvela::ui::CircularActionButton& fitButton()
    {
        return dynamic_cast<nuvela::ui::CircularActionButton&>(child("fitButton"));
    }

    // A bright, sibilant voice as the analysis publishes it.
    void publishBrightVoice()
    {
        auto& p = processor.published;
        p.inputLevel = -18.0f;
        p.bassLevel = -32.0f;
        p.sibilanceLevel = -10.0f;
        p.phraseVariation = -4.0f;
        p.referenceLevel = -90.0f;
        const float bands[10] = {-40, -40, -30, -30, -30, -24, -24, -24, -20, -20};
        for (size_t i = 0; i < 10; ++i)
            p.inputBandLevels[i] = bands[i];
    }

    std::vector<float> allValues()
    {
        std::vector<float> v;
        for (auto* p : processor.getParameters())
            v.push_back(p->getValue());
        return v;
    }
};
} // namespace

TEST_F(FitFixture, ClickMeasuresNinetyTicksThenWritesTheBaseFitAndOffersTenVariants)
{
    publishBrightVoice();
    const int tallGraph = editor->getPage<nuvela::editor::AnalyserPage>().analysisGraph()->getHeight();
    const float chainHighPass = plain("highPassFreq");
    click("fitButton");
    EXPECT_EQ(status(),
              "Analizando voz durante 3 s. Opcional: enruta la instrumental a Reference/Sidechain.");
    EXPECT_EQ(fitButton().getButtonText(), "ANALIZANDO\nVOZ...");

    ticks(1);
    EXPECT_EQ(status(), "Escuchando y analizando tu voz en vivo... 2%");
    EXPECT_TRUE(fitButton().busy);
    EXPECT_NEAR(fitButton().progress, 1.0f / 90.0f, 1e-6f);
    ticks(88);
    EXPECT_EQ(status(), "Escuchando y analizando tu voz en vivo... 99%");
    EXPECT_FALSE(shown(recommendation(0)));
    EXPECT_EQ(plain("highPassFreq"), chainHighPass); // nothing written yet

    ticks(1); // the 90th completes it, with no 100 % message
    EXPECT_EQ(status(), "Analisis completado: 10 cadenas adaptadas al nivel y espectro promedio de tu voz. "
                        "Enruta la instrumental a Reference/Sidechain para comparar niveles.");
    EXPECT_EQ(fitButton().getButtonText(), "AJUSTAR\nA MI VOZ");
    EXPECT_FALSE(fitButton().busy);
    // The graph makes room for the variants: still the large view, its
    // spectrum and scales, without the level strip.
    const auto& graph = *editor->getPage<nuvela::editor::AnalyserPage>().analysisGraph();
    EXPECT_LT(graph.getHeight(), tallGraph);
    EXPECT_FALSE(graph.compact);
    EXPECT_FALSE(graph.levelStrip);

    const char* labels[10] = {"RECOMENDADO",
                              "GRAVES -10 dB",
                              "SIBILANCIA 8 dB",
                              "DINAMICA 4 dB",
                              "CALIDEZ NATURAL",
                              "PRESENCIA 6 dB",
                              "AIRE 4 dB",
                              "BALANCE DE ESPECTRO",
                              "VOZ CERCANA \xc2\xb7 MEDIDA",
                              "VOZ ABIERTA \xc2\xb7 MEDIDA"};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_TRUE(shown(recommendation(i))) << i;
        EXPECT_EQ(recommendation(i).getButtonText(),
                  "VOZ " + juce::String(i + 1) + kDot + juce::String::fromUTF8(labels[i]));
        EXPECT_EQ(recommendation(i).getTooltip(),
                  "Cadena calculada para este analisis. Nivel -18.0 dBFS; graves -10.0 dB; presencia 6.0 dB; "
                  "aire 4.0 dB; sibilancia 8.0 dB; variacion 4.0 dB.");
    }

    // The base fit, as the host sees it (each parameter's own step applied).
    EXPECT_EQ(plain("highPassFreq"), 83.0f);
    EXPECT_NEAR(plain("compressorThreshold"), -19.8f, 1e-4f);
    EXPECT_EQ(plain("deEsserAmount"), 10.0f);
    EXPECT_NEAR(plain("phraseTarget"), -20.0f, 1e-4f);
    EXPECT_NEAR(plain("phraseMaxGain"), 6.2f, 1e-4f);
    EXPECT_NEAR(plain("smartSSensitivity"), 0.008f, 1e-6f);
    for (const char* on : {"highPassOn", "compressorOn", "deEsserOn", "smartSOn", "phraseLevelOn"})
        EXPECT_EQ(plain(on), 1.0f) << on;

    // "VOZ 5": the warm variant, 1.5 dB warmer and 4 Hz lower than the recommendation.
    click("recommendation4");
    EXPECT_EQ(status(), juce::String::fromUTF8("C\xc3\x81LIDA aplicada con ajustes calculados para tu voz."));
    EXPECT_EQ(plain("highPassFreq"), 74.0f);         // 78.24 - 4
    EXPECT_NEAR(plain("voiceWarmth"), 0.8f, 1e-4f);  // -0.666 + 1.5, in steps of 0.1
    EXPECT_NEAR(plain("eqBand4Gain"), -0.5f, 1e-4f); // 0.45 x -0.5 - 0.25 (a harsh voice)
    EXPECT_EQ(plain("voiceCharacterOn"), 1.0f);

    // Other pages hide the buttons; the result stays for the page's return.
    editor->showPage(nuvela::editor::Page::effects);
    EXPECT_FALSE(shown(recommendation(0)));
    editor->showPage(nuvela::editor::Page::analyser);
    EXPECT_TRUE(shown(recommendation(9)));
}

TEST_F(FitFixture, SilenceIsRefusedAndAPressRestartsOnAnyPage)
{
    const auto before = allValues();
    processor.published.inputLevel = -90.0f;
    click("fitButton");
    EXPECT_EQ(status(), "No detecto voz. Reproduce una frase y vuelve a pulsar.");
    EXPECT_FALSE(editor->getPage<nuvela::editor::AnalyserPage>().voiceFit().running());
    EXPECT_EQ(fitButton().getButtonText(), "AJUSTAR\nA MI VOZ");
    ticks(100);
    EXPECT_EQ(allValues(), before);

    // The measurement goes on while another page is shown.
    publishBrightVoice();
    click("fitButton");
    editor->showPage(nuvela::editor::Page::eq);
    ticks(60);
    EXPECT_EQ(editor->getPage<nuvela::editor::AnalyserPage>().voiceFit().ticksLeft(), 30);
    // Pressed again: 90 ticks from there, and the first press's ticks forgotten.
    editor->showPage(nuvela::editor::Page::analyser);
    click("fitButton");
    EXPECT_EQ(editor->getPage<nuvela::editor::AnalyserPage>().voiceFit().ticksLeft(), 90);
    editor->showPage(nuvela::editor::Page::master);
    ticks(89);
    EXPECT_FALSE(editor->getPage<nuvela::editor::AnalyserPage>().voiceFit().hasResult());
    ticks(1);
    EXPECT_TRUE(editor->getPage<nuvela::editor::AnalyserPage>().voiceFit().hasResult());
    EXPECT_FALSE(shown(recommendation(0))); // not on this page
    editor->showPage(nuvela::editor::Page::analyser);
    EXPECT_TRUE(shown(recommendation(0)));

    // A new measurement takes the old result away until it ends.
    click("fitButton");
    EXPECT_FALSE(shown(recommendation(0)));
    const auto mid = allValues();
    click("recommendation0"); // hidden, but a stray click must do nothing
    EXPECT_EQ(allValues(), mid);
}

TEST_F(FitFixture, ClosingTheEditorMidMeasurementWritesNothing)
{
    publishBrightVoice();
    const auto before = allValues();
    click("fitButton");
    ticks(89);
    editor.reset();
    EXPECT_EQ(allValues(), before);

    // The next window starts with no result and its idle message.
    open();
    stopRefreshTimer(*editor);
    editor->showPage(nuvela::editor::Page::analyser);
    EXPECT_FALSE(editor->getPage<nuvela::editor::AnalyserPage>().voiceFit().running());
    EXPECT_FALSE(shown(recommendation(0)));
    EXPECT_EQ(status(), "Reproduce tu voz en el DAW y pulsa AJUSTAR A MI VOZ.");
}

// The renderer's --fit and the editor's button, fed the same audio with the
// editor's ticks on the audio's clock, write the same values, bit for bit:
// the demo voice alone, and with an instrumental on the Reference.
TEST(VoiceFitParity, RendererAndEditorWriteTheSameParameters)
{
    const auto demo = nuvela::render::readAudioFile(juce::File(NUVELA_DEMO_VOICE), "demo");
    const double rate = demo.sampleRate;
    juce::AudioBuffer<float> instrumental(2, demo.samples.getNumSamples());
    juce::Random random(7);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < instrumental.getNumSamples(); ++i)
            instrumental.setSample(ch, i,
                                   0.1f * (random.nextFloat() - 0.5f) + 0.2f * std::sin(float(i) * 0.0172f));

    for (const bool withReference : {false, true})
    {
        SCOPED_TRACE(withReference);
        const juce::AudioBuffer<float> reference = withReference ? instrumental : juce::AudioBuffer<float>();
        constexpr int kVariant = 3;

        // The renderer's way: a measuring processor, the writes into another.
        nuvela::VelmoraAudioProcessor measuring, rendered;
        nuvela::chains::applyFactoryChain(measuring.parameters, 1);
        nuvela::chains::applyFactoryChain(rendered.parameters, 1);
        const auto run = nuvela::render::measureVoiceFit(measuring, demo.samples, reference, rate, 512, 0.0);
        ASSERT_EQ(run.outcome, nuvela::render::OfflineVoiceFit::Outcome::fitted);
        EXPECT_EQ(run.fit.measures().hasInstrumental(), withReference);
        nuvela::fit::applyParameterWrites(rendered.parameters, run.fit.baseFit());
        nuvela::fit::applyParameterWrites(rendered.parameters, run.fit.variant(kVariant));

        // The editor's way: clicks between ticks, ticks on the audio's clock.
        ScratchFolder appearance;
        nuvela::VelmoraAudioProcessor live;
        nuvela::editor::VelmoraEditor editor(live, appearance.folder);
        FitFixture::stopRefreshTimer(editor);
        editor.showPage(nuvela::editor::Page::analyser);
        nuvela::render::feedWithTicks(
            live, demo.samples, reference, rate, 512,
            [&](int tick)
            {
                if (tick == run.pressTick)
                {
                    dynamic_cast<juce::Button*>(findComponentWithID(editor, "fitButton"))->triggerClick();
                    runPendingMessages();
                }
                editor.timerCallback();
                return !editor.getPage<nuvela::editor::AnalyserPage>().voiceFit().hasResult();
            });
        ASSERT_TRUE(editor.getPage<nuvela::editor::AnalyserPage>().voiceFit().hasResult());
        dynamic_cast<juce::Button*>(findComponentWithID(editor, "recommendation" + juce::String(kVariant)))
            ->triggerClick();
        runPendingMessages();

        const auto& ours = rendered.getParameters();
        const auto& theirs = live.getParameters();
        ASSERT_EQ(ours.size(), theirs.size());
        for (int i = 0; i < ours.size(); ++i)
            EXPECT_EQ(ours[i]->getValue(), theirs[i]->getValue()) << ours[i]->getName(64);
        EXPECT_EQ(std::memcmp(&run.fit.measures(),
                              &editor.getPage<nuvela::editor::AnalyserPage>().voiceFit().measures(),
                              sizeof(nuvela::fit::VoiceFitMeasures)),
                  0);
    }
}
