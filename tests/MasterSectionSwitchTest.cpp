// The MASTER PRINCIPAL card's switch: it stores the module switches, turns
// the vocal modules off and the master chain on, and puts them back.
#include "chains/MasterSectionSwitch.h"
#include "EditorTestSupport.h"
#include "chains/FactoryChains.h"
#include "editor/CardTable.h"

#include <gtest/gtest.h>

using nuvela::Param;
using nuvela::parameterId;
using nuvela::chains::kMasterSectionSwitches;

namespace
{
// Editor fixture whose helpers drive the master card's power button and read the switch parameters
// and the restore store kept in the parameter state tree.
struct MasterFixture : EditorFixture
{
    // As after a project load: opening the editor applies no factory chain.
    MasterFixture() { processor.stateRestored = true; }

    juce::TextButton& masterPower() { return editor->getCard(nuvela::editor::CardId::master).powerButton(); }
    void click()
    {
        // The button's click is delivered through the message queue, so pending messages are run
        // before any parameter is read.
        masterPower().triggerClick();
        runPendingMessages();
    }
    void write(Param p, float v) { nuvela::writeParameter(processor.parameters, p, v); }
    // Switch parameters are read as booleans by comparing the raw value against 0.5.
    bool on(Param p) { return processor.parameters.getRawParameterValue(parameterId(p))->load() > 0.5f; }
    // A pattern with some of each: every third switch on.
    void setPattern()
    {
        // Indices 0, 3, 6 and so on are switched on and the rest off, so a restore that misses any
        // single entry breaks the pattern.
        for (size_t i = 0; i < kMasterSectionSwitches.size(); ++i)
            write(kMasterSectionSwitches[i], i % 3 == 0 ? 1.0f : 0.0f);
    }
    void expectPattern()
    {
        for (size_t i = 0; i < kMasterSectionSwitches.size(); ++i)
            EXPECT_EQ(on(kMasterSectionSwitches[i]), i % 3 == 0) << parameterId(kMasterSectionSwitches[i]);
    }
    // Counts the state-tree properties named with the "masterRestore" prefix, which is where the
    // switch keeps the stored states while the section is on.
    int storeProperties()
    {
        int n = 0;
        for (int i = 0; i < processor.parameters.state.getNumProperties(); ++i)
            n += processor.parameters.state.getPropertyName(i).toString().startsWith("masterRestore");
        return n;
    }
};
} // namespace

TEST_F(MasterFixture, OnThenOffRestoresAllNineteenAndLeavesNoStore)
{
    open();
    setPattern();
    write(Param::eqBand2On, 0.0f);
    click();
    EXPECT_TRUE(on(Param::soloMasterOn));
    EXPECT_EQ(masterPower().getButtonText(), "ON");
    // With the section on, only list entries from index 16 onward are expected on; every earlier
    // entry is off whatever the pattern held.
    for (size_t i = 0; i < kMasterSectionSwitches.size(); ++i)
        EXPECT_EQ(on(kMasterSectionSwitches[i]), i >= 16) << parameterId(kMasterSectionSwitches[i]);
    EXPECT_EQ(storeProperties(), 20);
    EXPECT_FALSE(on(Param::eqBand2On)) << "band switches are never touched";

    // A vocal module switched on by hand meanwhile goes back to its stored state.
    write(Param::compressorOn, 1.0f);
    // The second click puts back the stored pattern, overriding the hand-set compressor, and
    // removes every restore property.
    click();
    EXPECT_EQ(masterPower().getButtonText(), "OFF");
    expectPattern();
    EXPECT_EQ(storeProperties(), 0);
}

TEST_F(MasterFixture, OffWithoutAStoreChangesNothingAndConstructionRunsNoHandler)
{
    // The parameter is written before any editor exists, so nothing runs the switch and no store
    // is written.
    write(Param::soloMasterOn, 1.0f); // on before any editor exists
    setPattern();
    open();
    EXPECT_EQ(storeProperties(), 0) << "opening the editor ran the switch";
    expectPattern();
    // Clicking off with no store only clears the parameter and leaves the module switches as they
    // were.
    click();
    EXPECT_FALSE(on(Param::soloMasterOn));
    EXPECT_EQ(masterPower().getButtonText(), "OFF");
    expectPattern();
}

TEST_F(MasterFixture, AutomationActsLikeAClickButOnlyOnAChangeAndOnlyWithAnEditor)
{
    setPattern();
    write(Param::soloMasterOn, 1.0f); // no editor: nothing but the parameter
    expectPattern();
    write(Param::soloMasterOn, 0.0f);

    open();
    // Once an editor exists, a parameter write behaves like a click: the vocal cleanup stage turns
    // off and the multiband limiter turns on.
    write(Param::soloMasterOn, 1.0f);
    EXPECT_EQ(masterPower().getButtonText(), "ON");
    EXPECT_FALSE(on(Param::highPassOn));
    EXPECT_TRUE(on(Param::multibandLimiterOn));

    // The same value again runs nothing: the store keeps what it held.
    write(Param::delayOn, 1.0f);
    // The value is unchanged, so the store is not taken again and does not pick up the delay
    // switch written just before.
    write(Param::soloMasterOn, 1.0f);
    EXPECT_FALSE(bool(processor.parameters.state.getProperty("masterRestore_delayOn")));

    write(Param::soloMasterOn, 0.0f);
    expectPattern();
}

TEST_F(MasterFixture, AProjectSavedWithTheSectionOnRestoresTheOldSwitchesWhenReopened)
{
    open();
    setPattern();
    click();
    juce::MemoryBlock project;
    // The saved state carries the restore store, so the reopened editor's button shows on and its
    // click brings back the pattern.
    processor.getStateInformation(project);
    editor.reset();

    nuvela::VelmoraAudioProcessor reopened;
    reopened.setStateInformation(project.getData(), static_cast<int>(project.getSize()));
    nuvela::editor::VelmoraEditor reopenedEditor(reopened, appearance.folder);
    EXPECT_TRUE(reopenedEditor.getCard(nuvela::editor::CardId::master).powerButton().getToggleState());
    reopenedEditor.getCard(nuvela::editor::CardId::master).powerButton().triggerClick();
    runPendingMessages();
    for (size_t i = 0; i < kMasterSectionSwitches.size(); ++i)
        EXPECT_EQ(reopened.parameters.getRawParameterValue(parameterId(kMasterSectionSwitches[i]))->load() >
                      0.5f,
                  i % 3 == 0);
}

TEST_F(MasterFixture, AChainChosenWhileTheSectionIsOnComesBackWhenItGoesOff)
{
    open();
    setPattern();
    click();
    // A factory chain applied while the section is on replaces what the next click restores; a
    // separate processor with the same chain gives the expected switches.
    nuvela::chains::applyFactoryChain(processor.parameters, 5);
    nuvela::VelmoraAudioProcessor reference;
    nuvela::chains::applyFactoryChain(reference.parameters, 5);
    click();
    for (auto p : {Param::highPassOn, Param::compressorOn, Param::deEsserOn, Param::saturationOn,
                   Param::delayOn, Param::reverbOn, Param::exciterOn, Param::masterEQOn})
        EXPECT_EQ(on(p), reference.parameters.getRawParameterValue(parameterId(p))->load() > 0.5f)
            << parameterId(p);
}
