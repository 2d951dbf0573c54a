// Undo, redo and the A/B slots: each kind of user action as a user makes it
// (posted mouse events and keys through the window's peer and the message
// loop), what is not a step (automation, host restores), the history's
// limit, the slots in saved states and while audio plays.
#include "AudioThread.h"
#include "DrawnTexts.h"
#include "EditorTestSupport.h"
#include "ProcessorHarness.h"
#include "StateTestSupport.h"
#include "chains/ChainFiles.h"
#include "chains/FactoryChains.h"
#include "chains/MasterSectionSwitch.h"
#include "editor/CardTable.h"
#include "editor/pages/EffectsPage.h"
#include "editor/pages/EqPage.h"
#include "plugin/SettingsSnapshot.h"
#include "plugin/StateXml.h"
#include "ui/graphs/MasterEQGraph.h"
#include "ui/widgets/ExciterStyleList.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using nuvela::Param;
using nuvela::editor::CardId;
using Values = std::vector<float>;

Values allValues(nuvela::VelmoraAudioProcessor& p)
{
    Values v;
    for (auto* parameter : p.getParameters())
        v.push_back(parameter->getValue());
    return v;
}

// Every parameter but the appearance the same, to float precision; the
// first differences named.
testing::AssertionResult sameSettings(const Values& actual, const Values& expected)
{
    juce::String differences;
    int count = 0;
    for (size_t i = 0; i < actual.size(); ++i)
        if (!nuvela::isAppearanceParameter(int(i)) && std::abs(actual[i] - expected[i]) > 1e-6f &&
            ++count <= 4)
            differences << nuvela::parameterId(Param(i)) << " " << actual[i] << " instead of " << expected[i]
                        << "; ";
    if (count == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << count << " differ: " << differences;
}

juce::NamedValueSet stateProperties(nuvela::VelmoraAudioProcessor& p)
{
    return nuvela::propertiesOf(p.parameters.state);
}

// The editor in a window on the display, its refresh timer stopped (the
// test runs ticks itself), driven through the window's peer.
struct HistoryWindow : EditorFixture
{
    void SetUp() override
    {
        ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
            << "needs a display (the test command runs under xvfb-run)";
        processor.stateRestored = true; // the chain list starts where the test puts it
        open();
        ((juce::Timer*)editor.get())->stopTimer(); // a private base: reached as the framework reaches it
        editor->addToDesktop(0);
        editor->setVisible(true);
        editor->toFront(true);
        pump::runMessagesFor(200);
    }
    void TearDown() override
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    juce::ComponentPeer& peer() { return *editor->getPeer(); }

    void mouse(juce::Point<float> at, juce::ModifierKeys mods)
    {
        time += 30;
        juce::ModifierKeys::currentModifiers = mods;
        peer().handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
        juce::ModifierKeys::currentModifiers = {};
    }
    juce::Point<float> centreOf(juce::Component& c)
    {
        return editor->getLocalArea(&c, c.getLocalBounds()).getCentre().toFloat();
    }
    void click(juce::Component& c, int clicks = 1)
    {
        const auto at = centreOf(c);
        mouse(at, {});
        for (int i = 0; i < clicks; ++i)
        {
            mouse(at, kLeft);
            mouse(at, {});
        }
        runPendingMessages();
    }
    void drag(juce::Component& c, float dy)
    {
        const auto at = centreOf(c);
        mouse(at, {});
        mouse(at, kLeft);
        for (int i = 1; i <= 5; ++i)
            mouse(at.translated(0.0f, dy * float(i) / 5.0f), kLeft);
        mouse(at.translated(0.0f, dy), {});
        runPendingMessages();
    }
    void wheel(juce::Component& c)
    {
        time += 30;
        juce::MouseWheelDetails w{0.0f, 0.25f, false, false, false};
        peer().handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, centreOf(c), time, w);
        runPendingMessages();
    }
    void press(const juce::KeyPress& key)
    {
        juce::ModifierKeys::currentModifiers = key.getModifiers();
        peer().handleKeyPress(key);
        juce::ModifierKeys::currentModifiers = {};
        runPendingMessages();
    }
    void type(const juce::String& text)
    {
        for (auto c : text)
            press(juce::KeyPress(0, {}, c));
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            editor->timerCallback();
        runPendingMessages();
    }
    nuvela::editor::HistoryButtons& row() { return editor->historyButtons(); }
    int steps() { return processor.history.undoSteps(); }

    const juce::ModifierKeys kLeft{juce::ModifierKeys::leftButtonModifier};
    juce::int64 time = juce::Time::currentTimeMillis();
};

struct UserAction
{
    const char* name;
    std::function<void(HistoryWindow&)> perform;
    std::function<void(HistoryWindow&)> prepare = [](HistoryWindow&) {};
};

// A chain file holding factory chain 12, saved by another instance.
juce::File chainFileWithChain12(const ScratchFolder& folder)
{
    nuvela::VelmoraAudioProcessor other;
    nuvela::chains::applyFactoryChain(other.parameters, 12);
    auto file = folder / "doce.nuvelaPreset";
    EXPECT_TRUE(nuvela::chains::saveChainFile(other, file));
    return file;
}
} // namespace

// Each kind of user action, made as the user makes it, is exactly one step:
// the undo button brings every parameter, the chain entry and the state's
// properties back, the redo button brings the action's result back.
TEST_F(HistoryWindow, EachKindOfUserActionIsOneStepUndoneAndRedoneExactly)
{
    ScratchFolder files;
    const auto chainFile = chainFileWithChain12(files);
    using nuvela::editor::Page;
    const UserAction actions[] = {
        {"knob drag",
         [](HistoryWindow& w) { w.drag(w.editor->getCard(CardId::compressor).knob(0), -60.0f); }},
        {"typed value",
         [](HistoryWindow& w)
         {
             auto& knob = w.editor->getCard(CardId::delay).knob(1);
             knob.showTextBox();
             w.press(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
             w.type("37");
             w.press(juce::KeyPress(juce::KeyPress::returnKey));
         }},
        {"wheel", [](HistoryWindow& w) { w.wheel(w.editor->getCard(CardId::reverb).knob(0)); }},
        {"power switch",
         [](HistoryWindow& w) { w.click(w.editor->getCard(CardId::saturation).powerButton()); }},
        {"chain from the list",
         [](HistoryWindow& w)
         {
             auto& list = dynamic_cast<juce::ComboBox&>(w.child("chainList"));
             list.setSelectedId(nuvela::chains::chainIdOf(7),
                                juce::sendNotificationSync); // the menu's choice
             runPendingMessages();
         }},
        {"chain file",
         [&chainFile](HistoryWindow& w)
         {
             w.editor->getPage<nuvela::editor::EffectsPage>().completeLoad(chainFile); // the dialog's answer
             runPendingMessages();
         }},
        {"exciter style",
         [](HistoryWindow& w)
         {
             w.editor->showPage(Page::harmonics);
             auto* list = findOfType<nuvela::ui::ExciterStyleList>(*w.editor);
             // Two styles on, as the menu picks it.
             list->setSelectedItemIndex((list->getSelectedItemIndex() + 2) % 5, juce::sendNotificationSync);
             runPendingMessages();
         }},
        {"EQ band added by double-click",
         [](HistoryWindow& w)
         {
             w.editor->showPage(Page::eq);
             auto& graph = w.editor->getPage<nuvela::editor::EqPage>().eqGraph();
             const auto spot = graph.getLocalBounds().toFloat().getRelativePoint(0.8f, 0.3f);
             const auto at = w.editor->getLocalPoint(&graph, spot);
             w.mouse(at, {});
             for (int i = 0; i < 2; ++i)
             {
                 w.mouse(at, w.kLeft);
                 w.mouse(at, {});
             }
             runPendingMessages();
         }},
        {"master section on",
         [](HistoryWindow& w)
         {
             w.editor->showPage(Page::master);
             w.click(w.editor->getCard(CardId::master).powerButton());
         }},
        {"A/B switch to a changed B", [](HistoryWindow& w) { w.click(w.row().compareButton); },
         [](HistoryWindow& w)
         {
             w.processor.history.switchSlots();
             w.set("delayMix", 61.0f); // B differs from A
             w.processor.history.switchSlots();
         }},

    };

    for (const auto& action : actions)
    {
        SCOPED_TRACE(action.name);
        editor->showPage(nuvela::editor::Page::effects);
        action.prepare(*this);
        ticks(2);
        const auto before = allValues(processor);
        const auto beforeProperties = stateProperties(processor);
        const int beforeChain = processor.selectedPresetId.load();
        const int stepsBefore = steps();

        action.perform(*this);
        ticks(1);
        const auto after = allValues(processor);
        const auto afterProperties = stateProperties(processor);
        const int afterChain = processor.selectedPresetId.load();
        ASSERT_FALSE(sameSettings(after, before)) << "the action changed nothing";
        EXPECT_EQ(steps(), stepsBefore + 1) << "one step";
        ticks(1);
        ASSERT_TRUE(row().undoButton.isEnabled());

        click(row().undoButton);
        EXPECT_TRUE(sameSettings(allValues(processor), before));
        EXPECT_EQ(stateProperties(processor), beforeProperties);
        EXPECT_EQ(processor.selectedPresetId.load(), beforeChain);
        ticks(1);
        ASSERT_TRUE(row().redoButton.isEnabled());

        click(row().redoButton);
        EXPECT_TRUE(sameSettings(allValues(processor), after));
        EXPECT_EQ(stateProperties(processor), afterProperties);
        EXPECT_EQ(processor.selectedPresetId.load(), afterChain);
        ticks(1);
        EXPECT_FALSE(row().redoButton.isEnabled());
    }
}

// The keys, with the window holding the keyboard: Ctrl+Z undoes, Ctrl+Shift+Z
// and Ctrl+Y redo; the buttons show what there is to do. A new action after
// an undo drops what could have been redone.
TEST_F(HistoryWindow, KeysUndoAndRedoAndButtonsShowWhatIsLeft)
{
    ticks(1);
    EXPECT_FALSE(row().undoButton.isEnabled());
    EXPECT_FALSE(row().redoButton.isEnabled());

    const auto v0 = allValues(processor);
    drag(editor->getCard(CardId::compressor).knob(1), -40.0f);
    const auto v1 = allValues(processor);
    drag(editor->getCard(CardId::compressor).knob(2), -40.0f);
    const auto v2 = allValues(processor);
    ASSERT_EQ(steps(), 2);

    editor->grabKeyboardFocus(); // a click on the backdrop does this
    const auto command = juce::ModifierKeys::commandModifier, shift = juce::ModifierKeys::shiftModifier;
    press(juce::KeyPress('z', command, 0));
    EXPECT_TRUE(sameSettings(allValues(processor), v1));
    press(juce::KeyPress('z', command, 0));
    EXPECT_TRUE(sameSettings(allValues(processor), v0));
    ticks(1);
    EXPECT_FALSE(row().undoButton.isEnabled());
    EXPECT_TRUE(row().redoButton.isEnabled());
    press(juce::KeyPress('z', command | shift, 0));
    EXPECT_TRUE(sameSettings(allValues(processor), v1));
    press(juce::KeyPress('y', command, 0));
    EXPECT_TRUE(sameSettings(allValues(processor), v2));

    press(juce::KeyPress('z', command, 0));
    drag(editor->getCard(CardId::delay).knob(0), -30.0f); // a new branch
    ticks(1);
    EXPECT_FALSE(row().redoButton.isEnabled());
    EXPECT_EQ(steps(), 2);
}

// A wheel turn (several notches, each its own gesture) is one step, as is an
// arrow key held on a knob; a drag after it is another. Turned back to where
// it was, it leaves nothing to undo.
TEST_F(HistoryWindow, AWheelTurnOrAHeldKeyIsOneStep)
{
    auto& knob = editor->getCard(CardId::saturation).knob(0); // DRIVE, 0 .. 12
    set("saturationDrive", 6.0f);                             // room both ways
    const auto v0 = allValues(processor);
    for (int notch = 0; notch < 5; ++notch)
        wheel(knob);
    const auto turned = allValues(processor);
    ASSERT_FALSE(sameSettings(turned, v0));
    EXPECT_EQ(steps(), 1);

    knob.grabKeyboardFocus();
    runPendingMessages();
    ASSERT_TRUE(knob.hasKeyboardFocus(false));
    for (int key = 0; key < 6; ++key)
        press(juce::KeyPress(juce::KeyPress::upKey));
    ASSERT_FALSE(sameSettings(allValues(processor), turned));
    EXPECT_EQ(steps(), 1) << "the keys on the same knob, right after the wheel, join its step";
    for (int key = 0; key < 6; ++key)
        press(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_TRUE(sameSettings(allValues(processor), turned));

    processor.history.undo();
    EXPECT_TRUE(sameSettings(allValues(processor), v0));
    EXPECT_EQ(steps(), 0);

    for (int notch = 0; notch < 3; ++notch)
        wheel(knob);
    juce::Thread::sleep(600); // a pause ends the turn
    const auto afterFirstTurn = allValues(processor);
    press(juce::KeyPress(juce::KeyPress::upKey));
    EXPECT_EQ(steps(), 2);

    // Back and forth: the second run of keys cancels itself and goes; a key
    // after it is a step of its own, never part of the first turn.
    press(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(steps(), 1);
    press(juce::KeyPress(juce::KeyPress::downKey));
    EXPECT_EQ(steps(), 2);
    processor.history.undo();
    EXPECT_TRUE(sameSettings(allValues(processor), afterFirstTurn));
}

// Turning the master section on and off: each undo brings back the switches
// and the store the click changed.
TEST_F(HistoryWindow, MasterSwitchIsUndoneWithWhatItRestored)
{
    editor->showPage(nuvela::editor::Page::master);
    auto& power = editor->getCard(CardId::master).powerButton();
    set("delayOn", 1.0f);
    set("reverbOn", 0.0f);
    const auto off = allValues(processor);
    click(power); // on: the vocal switches off, their values kept in the store
    const auto store = stateProperties(processor);
    ASSERT_EQ(plain("delayOn"), 0.0f);
    set("masterColorOn", 0.0f); // automation while the section is on
    click(power);               // off: the stored switches back
    ASSERT_EQ(plain("delayOn"), 1.0f);
    ASSERT_EQ(steps(), 2);
    ticks(1); // the buttons follow the history on the refresh tick

    click(row().undoButton);
    EXPECT_EQ(plain("soloMasterOn"), 1.0f);
    EXPECT_EQ(plain("delayOn"), 0.0f);
    EXPECT_EQ(stateProperties(processor), store);
    click(row().undoButton);
    EXPECT_TRUE(sameSettings(allValues(processor), off));
    EXPECT_EQ(stateProperties(processor).size(), 0);
    ticks(1);
    click(row().redoButton);
    EXPECT_EQ(stateProperties(processor), store);
    EXPECT_EQ(plain("delayOn"), 0.0f);
}

// The base fit written when the measurement ends, and a variant chosen, are
// one step each however many parameters they write.
TEST_F(HistoryWindow, AFitAndAFitVariantAreOneStepEach)
{
    editor->showPage(nuvela::editor::Page::analyser);
    auto& p = processor.published;
    p.inputLevel = -18.0f;
    p.bassLevel = -32.0f;
    p.sibilanceLevel = -10.0f;
    p.phraseVariation = -4.0f;
    p.referenceLevel = -90.0f;
    for (size_t i = 0; i < 10; ++i)
        p.inputBandLevels[i] = -30.0f + float(i);

    const auto beforeFit = allValues(processor);
    click(child("fitButton"));
    ticks(90);
    ASSERT_EQ(steps(), 1);
    const auto fitted = allValues(processor);
    ASSERT_FALSE(sameSettings(fitted, beforeFit));

    click(child("recommendation4"));
    ASSERT_EQ(steps(), 2);
    const auto variant = allValues(processor);
    ASSERT_FALSE(sameSettings(variant, fitted));
    ticks(1);

    click(row().undoButton);
    EXPECT_TRUE(sameSettings(allValues(processor), fitted));
    click(row().undoButton);
    EXPECT_TRUE(sameSettings(allValues(processor), beforeFit));
}

// Host automation is no step, and an undo leaves what it set alone (from
// the audio thread and from the message thread, as hosts send it).
TEST(UndoHistory, AutomationIsNoStepAndIsNeverUndone)
{
    juce::ScopedJuceInitialiser_GUI framework;
    nuvela::VelmoraAudioProcessor p;
    auto& history = p.history;
    auto* threshold = p.parameters.getParameter("compressorThreshold");
    auto* mix = p.parameters.getParameter("delayMix");
    auto* drive = p.parameters.getParameter("saturationDrive");
    const auto automate = [](juce::AudioProcessorParameter* parameter, float value)
    {
        parameter->setValue(value); // what the hosts' wrappers do, then they tell the listeners
        parameter->sendValueChangedMessageToListeners(value);
    };

    const float userBefore = threshold->getValue();
    threshold->beginChangeGesture();
    threshold->setValueNotifyingHost(0.3f);
    automate(mix, 0.9f); // during the user's drag
    threshold->endChangeGesture();
    std::thread([&] { automate(drive, 0.7f); }).join();
    history.commitPending();
    ASSERT_EQ(history.undoSteps(), 1);

    automate(mix, 0.2f);
    history.commitPending();
    EXPECT_EQ(history.undoSteps(), 1);

    ASSERT_TRUE(history.undo());
    EXPECT_FLOAT_EQ(threshold->getValue(), userBefore);
    EXPECT_FLOAT_EQ(mix->getValue(), 0.2f);
    EXPECT_FLOAT_EQ(drive->getValue(), 0.7f);
}

// At most 100 steps: the oldest go first. A host restore clears undo and
// redo alike (the project changed beneath them); the history lives with the
// processor, so closing and reopening the window keeps it.
TEST(UndoHistory, KeepsTheLastHundredStepsAndAHostRestoreClearsThem)
{
    juce::ScopedJuceInitialiser_GUI framework;
    nuvela::VelmoraAudioProcessor p;
    auto& history = p.history;
    // Two parameters in turn (quick gestures on one parameter in a row
    // would make one step).
    juce::AudioProcessorParameter* const knobs[] = {p.parameters.getParameter("delayMix"),
                                                    p.parameters.getParameter("reverbMix")};
    const auto value = [](int step) { return float(step % 7 + 1) / 10.0f; };
    for (int i = 1; i <= 105; ++i)
    {
        auto* knob = knobs[i % 2];
        knob->beginChangeGesture();
        knob->setValueNotifyingHost(value(i));
        knob->endChangeGesture();
        history.commitPending();
    }
    EXPECT_EQ(history.undoSteps(), 100);

    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_FLOAT_EQ(knobs[1]->getValue(), value(5)) << "back to the values after the 5th step";
    EXPECT_FLOAT_EQ(knobs[0]->getValue(), value(4));
    EXPECT_TRUE(history.canRedo());

    {
        ScratchFolder folder;
        nuvela::editor::VelmoraEditor window(p, folder.folder);
        window.timerCallback();
        EXPECT_TRUE(window.historyButtons().redoButton.isEnabled());
    }
    EXPECT_TRUE(history.redo());
    EXPECT_TRUE(history.canUndo());

    juce::MemoryBlock saved;
    p.getStateInformation(saved);
    p.setStateInformation(saved.getData(), int(saved.getSize()));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_FALSE(history.undo());
}

// A and B while a host's audio thread plays: switching gives each slot's own
// values back (B starts as a copy of A), copying makes them equal, nothing
// is lost, the audio thread allocates nothing, and a switch is one step.
TEST(ABComparison, SwitchingAndCopyingWhileAudioPlays)
{
    juce::ScopedJuceInitialiser_GUI framework;
    ProcessorHarness h;
    auto& p = *h.processor;
    auto& history = p.history;
    AudioThread audio(h, 256,
                      [](juce::AudioBuffer<float>& block, long n)
                      {
                          for (int ch = 0; ch < block.getNumChannels(); ++ch)
                              for (int i = 0; i < block.getNumSamples(); ++i)
                                  block.setSample(ch, i, 0.3f * std::sin(0.05f * float(n * 256 + i)));
                      });

    // Each switch lands while blocks are being processed.
    const auto blocksGoBy = [&audio](long n)
    {
        const long target = audio.blocks() + n;
        while (audio.blocks() < target)
            std::this_thread::yield();
    };
    blocksGoBy(2);
    h.set("compressorThreshold", -30.0f);
    const auto a = allValues(p);
    history.switchSlots(); // to B, a copy of A
    EXPECT_EQ(history.shownSlot(), 1);
    EXPECT_TRUE(sameSettings(allValues(p), a));
    h.set("compressorThreshold", -12.0f);
    h.set("delayStyle", 7.0f);
    p.selectedPresetId = 9;
    const auto b = allValues(p);

    for (int round = 0; round < 20; ++round)
    {
        history.switchSlots();
        blocksGoBy(1);
        ASSERT_TRUE(sameSettings(allValues(p), a)) << round;
        ASSERT_EQ(p.selectedPresetId.load(), 2);
        history.switchSlots();
        ASSERT_TRUE(sameSettings(allValues(p), b)) << round;
        ASSERT_EQ(p.selectedPresetId.load(), 9);
    }
    history.commitPending();

    history.copyShownToOther(); // B→A
    history.switchSlots();
    EXPECT_EQ(history.shownSlot(), 0);
    EXPECT_TRUE(sameSettings(allValues(p), b));

    history.undo(); // the switch
    EXPECT_EQ(history.shownSlot(), 1);
    history.undo(); // the copy
    history.switchSlots();
    EXPECT_TRUE(sameSettings(allValues(p), a)) << "A as it was before the copy";

    audio.stop();
    EXPECT_GT(audio.blocks(), 0);
#if !NUVELA_SANITIZER_BUILD
    EXPECT_EQ(audio.allocations(), 0);
#endif
    EXPECT_TRUE(allParametersLegal(p));
}

// A state with both slots comes back with both: the shown one live, the
// other one a switch away. A reader before A/B (the live-state path alone)
// takes the shown slot and ignores the other.
TEST(ABComparison, StateWithBothSlotsRoundTripsAndOldReadersIgnoreTheOther)
{
    juce::ScopedJuceInitialiser_GUI framework;
    nuvela::VelmoraAudioProcessor source;
    source.history.switchSlots(); // B
    nuvela::chains::applyFactoryChain(source.parameters, 20);
    source.selectedPresetId = nuvela::chains::chainIdOf(20);
    nuvela::writeParameter(source.parameters, Param::soloMasterOn, 1.0f);
    nuvela::chains::switchMasterSection(source.parameters, true);
    const auto b = allValues(source);
    const auto bProperties = stateProperties(source);
    source.history.switchSlots(); // back to A, B kept
    const auto a = allValues(source);
    juce::MemoryBlock saved;
    source.getStateInformation(saved);

    nuvela::VelmoraAudioProcessor target;
    target.setStateInformation(saved.getData(), int(saved.getSize()));
    EXPECT_EQ(target.history.shownSlot(), 0);
    EXPECT_TRUE(sameSettings(allValues(target), a));
    EXPECT_FALSE(target.parameters.state.getChildWithName("AB_COMPARISON").isValid())
        << "the slot is no part of the live state";
    target.history.switchSlots();
    EXPECT_TRUE(sameSettings(allValues(target), b));
    EXPECT_EQ(stateProperties(target), bProperties);
    EXPECT_EQ(target.selectedPresetId.load(), nuvela::chains::chainIdOf(20));

    nuvela::VelmoraAudioProcessor oldReader;
    const auto xml = nuvela::decodeStateBlock(saved.getData(), int(saved.getSize()));
    ASSERT_NE(xml, nullptr);
    ASSERT_NE(xml->getChildByName("AB_COMPARISON"), nullptr);
    oldReader.replaceStateFrom(*xml);
    EXPECT_TRUE(sameSettings(allValues(oldReader), a));
}

// A state block recorded by the version before A/B (factory chain 6, two
// values changed, the master section on) loads as it did: every value as
// written in it, its chain entry and store, slot A shown, no B; saving it
// again adds no slot.
TEST(ABComparison, StateRecordedBeforeABLoadsAsBefore)
{
    juce::ScopedJuceInitialiser_GUI framework;
    juce::MemoryBlock block;
    ASSERT_TRUE(juce::File(NUVELA_TEST_DATA "/state-before-ab-slots.bin").loadFileAsData(block));
    const auto xml = nuvela::decodeStateBlock(block.getData(), int(block.getSize()));
    ASSERT_NE(xml, nullptr);

    nuvela::VelmoraAudioProcessor p;
    p.setStateInformation(block.getData(), int(block.getSize()));
    int compared = 0;
    for (auto* child : xml->getChildWithTagNameIterator("PARAM"))
    {
        auto* parameter = p.parameters.getParameter(child->getStringAttribute("id"));
        ASSERT_NE(parameter, nullptr);
        EXPECT_NEAR(parameter->convertFrom0to1(parameter->getValue()), child->getDoubleAttribute("value"),
                    1e-4)
            << child->getStringAttribute("id");
        ++compared;
    }
    EXPECT_EQ(compared, nuvela::kNumParameters);
    EXPECT_EQ(p.selectedPresetId.load(), 7);
    EXPECT_FLOAT_EQ(p.parameters.getRawParameterValue("compressorThreshold")->load(), -31.5f);
    EXPECT_EQ(p.parameters.state.getProperty("masterRestore_delayOn").toString(), "1");
    EXPECT_EQ(p.history.shownSlot(), 0);
    EXPECT_FALSE(p.history.slots().other.has_value());

    juce::MemoryBlock again;
    p.getStateInformation(again);
    EXPECT_FALSE(again.toString().contains("AB_COMPARISON"));
}

// A with the master section off, B with it on, the window open (its master
// switch restores switches whenever the section's parameter changes):
// switching gives each slot exactly its own switches and store.
TEST_F(HistoryWindow, SlotsDifferingInTheMasterSectionSwitchExactly)
{
    editor->showPage(nuvela::editor::Page::master);
    set("delayOn", 1.0f);
    set("reverbOn", 0.0f);
    set("masterColorOn", 0.0f);
    const auto a = allValues(processor);
    click(row().compareButton); // B, a copy of A
    set("masterColorOn", 1.0f); // so B's store differs from A's switches
    click(editor->getCard(CardId::master).powerButton());
    set("reverbOn", 1.0f); // changed in B while the section is on
    const auto b = allValues(processor);
    const auto bStore = stateProperties(processor);
    ASSERT_EQ(plain("soloMasterOn"), 1.0f);

    for (int round = 0; round < 2; ++round)
    {
        click(row().compareButton);
        EXPECT_TRUE(sameSettings(allValues(processor), a)) << round;
        EXPECT_EQ(stateProperties(processor).size(), 0) << round;
        click(row().compareButton);
        EXPECT_TRUE(sameSettings(allValues(processor), b)) << round;
        EXPECT_EQ(stateProperties(processor), bStore) << round;
    }
}

// The footer's buttons cover no text and no control on any page, in three
// palettes, also with the fit's variants shown and a status line under the
// chain row.
TEST_F(EditorFixture, HistoryButtonsCoverNoTextOrControlOnAnyPage)
{
    open();
    auto& row = editor->historyButtons();
    dynamic_cast<juce::Label&>(child("chainStatus"))
        .setText("No se pudo guardar la cadena en /una/carpeta/muy/larga/que/no/existe/voz.nuvelaPreset. "
                 "Nada se ha escrito; elige otra carpeta.",
                 juce::dontSendNotification);
    const auto isPage = [this](juce::Component* c)
    { return dynamic_cast<nuvela::editor::EditorPage*>(c) != nullptr || c == editor.get(); };

    const auto check = [&](int palette, int page)
    {
        SCOPED_TRACE("palette " + std::to_string(palette) + ", page " + std::to_string(page));
        const auto area = boundsInWindow(row).expanded(2);
        std::function<void(juce::Component&)> walk = [&](juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (!child->isVisible() || child == &row)
                    continue;
                if (!isPage(child))
                {
                    EXPECT_FALSE(boundsInWindow(*child).intersects(area))
                        << child->getComponentID() << " " << typeid(*child).name();
                }
                walk(*child);
            }
        };
        walk(*editor);

        row.setVisible(false);
        for (const auto& text : textsDrawnBy(*editor, *editor))
            EXPECT_FALSE(text.box.intersects(area.toFloat())) << text.text;
        row.setVisible(true);
    };
    onEveryPage({0, 2, 5}, check);

    // The fit's ten variants on ANALIZADOR.
    auto& p = processor.published;
    p.inputLevel = -18.0f;
    for (size_t i = 0; i < 10; ++i)
        p.inputBandLevels[i] = -30.0f;
    editor->showPage(nuvela::editor::Page::analyser);
    dynamic_cast<juce::Button&>(child("fitButton")).triggerClick();
    runPendingMessages();
    for (int i = 0; i < 92; ++i)
        editor->timerCallback();
    ASSERT_TRUE(shown(child("recommendation9")));
    check(0, 6);
}
