// Palettes and the per-user appearance files.
#include "EditorTestSupport.h"
#include "editor/AppearanceSettings.h"
#include "ui/look/Palette.h"

#include <gtest/gtest.h>

namespace ui = nuvela::ui;
using nuvela::editor::readAppearanceIndex;

TEST(Palettes, TableRowsAndStartUpRoles)
{
    // Spot values typed from the table, one per role and both ends.
    EXPECT_STREQ(ui::kPaletteTable[0].name, "Cielo y oro");
    EXPECT_EQ(ui::kPaletteTable[0].accent, 0xff3edcffu);
    EXPECT_EQ(ui::kPaletteTable[2].background, 0xffe9edf0u);
    EXPECT_EQ(ui::kPaletteTable[2].text, 0xff11161bu);
    EXPECT_EQ(ui::kPaletteTable[5].deepAccent, 0xff0b3c27u);
    EXPECT_EQ(ui::kPaletteTable[7].highlight, 0xff9df5ffu);
    EXPECT_EQ(ui::kPaletteTable[8].edge, 0xff646b77u);
    EXPECT_EQ(ui::kPaletteTable[8].dimText, 0xff8d939bu);
    EXPECT_EQ(ui::kPaletteTable[1].panel, 0xff15101eu);
    EXPECT_STREQ(ui::kPaletteTable[8].name, "Negro total");
    // The start-up palette is its own set of colours, apart from the table rows.
    EXPECT_EQ(ui::kStartupPalette.edge, 0xff26334cu);
    EXPECT_EQ(ui::kStartupPalette.highlight, 0xffc6a15au);
    EXPECT_EQ(ui::violetAccent(), juce::Colour(0xffa966f3));
    EXPECT_EQ(ui::violetSoft(), juce::Colour(0xffd3a7ff));

    // Only palette 2 is light.
    for (int i = 0; i < ui::kNumPalettes; ++i)
        EXPECT_EQ(juce::Colour(ui::kPaletteTable[size_t(i)].background).getPerceivedBrightness() > 0.5f,
                  i == 2);
}

TEST(Palettes, SelectingClampsTheIndex)
{
    struct Case
    {
        int index, row;
    };
    // Indexes outside 0..8 go to the nearest end: -3 gives row 0 and 12 gives row 8. selectPalette
    // returns the row it used, and palette() then hands out that row's colours.
    for (const auto c : {Case{-3, 0}, Case{0, 0}, Case{4, 4}, Case{8, 8}, Case{12, 8}})
    {
        EXPECT_EQ(ui::selectPalette(c.index), c.row);
        // palette() reflects the last selection, which is global state shared by every later test.
        EXPECT_EQ(ui::palette().accent, juce::Colour(ui::kPaletteTable[size_t(c.row)].accent));
        EXPECT_EQ(ui::palette().dimText, juce::Colour(ui::kPaletteTable[size_t(c.row)].dimText));
    }
}

TEST(AppearanceFiles, ReadingTheStoredIndex)
{
    ScratchFolder folder;
    struct Case
    {
        const char* content; // nullptr: no file
        int expected;
    };
    // Fallback 3, palettes 0..8.
    const Case cases[] = {{nullptr, 3}, {"5", 5},    {"12", 8}, {"-3", 0},          {"abc", 0},
                          {"", 0},      {" 7\n", 7}, {"6x", 6}, {"99999999999", 8}, {"+2", 2}};
    for (const auto& c : cases)
    {
        const auto file = folder / "theme.txt";
        // Deleting first makes sure each case starts without the previous case's file.
        file.deleteFile();
        if (c.content != nullptr)
            file.replaceWithText(c.content);
        // Arguments: folder, file name, fallback, highest allowed index.
        EXPECT_EQ(readAppearanceIndex(folder.folder, "theme.txt", 3, 8), c.expected)
            << (c.content ? c.content : "(none)");
    }
    // A folder of that name is not a file.
    (folder / "animation.txt").createDirectory();
    // A directory with the file's name counts as no file, so the fallback 4 comes back.
    EXPECT_EQ(readAppearanceIndex(folder.folder, "animation.txt", 4, 9), 4);
}

TEST(AppearanceFiles, DefaultFolderIsUnderTheUserApplicationData)
{
    const auto expected = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
                              .getChildFile("Kalvestra/Nuvela Rozer Eve");
    EXPECT_EQ(nuvela::editor::defaultAppearanceFolder(), expected);
}

TEST_F(EditorFixture, ThemeFileWinsOverTheProjectAndIsRewritten)
{
    (appearance / "theme.txt").replaceWithText("5");
    // The project holds 2 while the file says 5.
    processor.parameters.getParameter("uiThemeIndex")
        ->setValueNotifyingHost(processor.parameters.getParameterRange("uiThemeIndex").convertTo0to1(2.0f));
    open();
    // The file's 5 wins. The parameter is rewritten to 5, and both the palette and the title's
    // text colour come from row 5.
    EXPECT_EQ(editor->getThemeIndex(), 5);
    EXPECT_EQ(plain("uiThemeIndex"), 5.0f);
    EXPECT_EQ(ui::palette().background, juce::Colour(ui::kPaletteTable[5].background));
    EXPECT_EQ(dynamic_cast<juce::Label&>(child("title")).findColour(juce::Label::textColourId),
              juce::Colour(ui::kPaletteTable[5].highlight));
}

TEST_F(EditorFixture, WithoutFilesTheProjectDecidesAndOnlyThePaletteIsStored)
{
    auto& tree = processor.parameters;
    tree.getParameter("uiThemeIndex")
        ->setValueNotifyingHost(tree.getParameterRange("uiThemeIndex").convertTo0to1(3));
    tree.getParameter("uiAnimationIndex")
        ->setValueNotifyingHost(tree.getParameterRange("uiAnimationIndex").convertTo0to1(6));
    open();
    EXPECT_EQ(editor->getThemeIndex(), 3);
    EXPECT_EQ(editor->getAnimationIndex(), 6);
    // On open only the theme file is written, holding the project's value; no animation file is
    // created.
    EXPECT_EQ((appearance / "theme.txt").loadFileAsString(), "3");
    EXPECT_FALSE((appearance / "animation.txt").exists());

    // Choosing from the menus stores at once; a second editor then opens with the choice.
    editor->applyTheme(12);
    editor->applyAnimation(-1, true);
    EXPECT_EQ((appearance / "theme.txt").loadFileAsString(), "8");
    EXPECT_EQ((appearance / "animation.txt").loadFileAsString(), "0");
    EXPECT_EQ(plain("uiThemeIndex"), 8.0f);
    EXPECT_EQ(plain("uiAnimationIndex"), 0.0f);

    // A separate processor whose parameters were never set: the second editor takes 8 and 0 from
    // the files alone.
    nuvela::VelmoraAudioProcessor otherProject;
    nuvela::editor::VelmoraEditor second(otherProject, appearance.folder);
    EXPECT_EQ(second.getThemeIndex(), 8);
    EXPECT_EQ(second.getAnimationIndex(), 0);
}

TEST_F(EditorFixture, AnUnwritableFolderStillAppliesThePalette)
{
    const auto blocked = appearance / "blocked";
    // A plain file stands where the parent folder would be, so nothing can be written beneath it.
    blocked.replaceWithText("a file where the folder should be");
    processor.parameters.getParameter("uiThemeIndex")->setValueNotifyingHost(0.0f);
    nuvela::editor::VelmoraEditor e(processor, blocked.getChildFile("Nuvela Rozer Eve"));
    // Writing fails, but the index, the parameter and the palette still change.
    e.applyTheme(6);
    EXPECT_EQ(e.getThemeIndex(), 6);
    EXPECT_EQ(plain("uiThemeIndex"), 6.0f);
    EXPECT_EQ(ui::palette().accent, juce::Colour(ui::kPaletteTable[6].accent));
}

TEST_F(EditorFixture, ChainFileRoundTripThroughTheEditor)
{
    open();
    auto& tree = processor.parameters;
    // 0.8 is saved into the chain and checked again after loading.
    tree.getParameter("reverbMix")->setValueNotifyingHost(0.8f);
    const auto status = [this] { return dynamic_cast<juce::Label&>(child("chainStatus")).getText(); };
    editor->getPage<nuvela::editor::EffectsPage>().completeSave(appearance / "voz");
    // completeSave adds the .nuvelaPreset extension to the chosen name.
    ASSERT_TRUE((appearance / "voz.nuvelaPreset").existsAsFile());
    EXPECT_EQ(status(), "Cadena guardada: voz.nuvelaPreset");
    // An empty File stands for a cancelled dialog: nothing is written and the status keeps its
    // earlier text.
    editor->getPage<nuvela::editor::EffectsPage>().completeSave(
        juce::File()); // a cancelled dialog writes nothing
    EXPECT_EQ(status(), "Cadena guardada: voz.nuvelaPreset");

    // A save that fails says so, and an existing file keeps its content. (A
    // name of 250 characters is legal, the temporary beside it is not: the
    // write fails for every user, root too.)
    const auto kept = (appearance / "voz.nuvelaPreset").loadFileAsString();
    // 237 characters plus the 13 of ".nuvelaPreset" make 250.
    const auto longName =
        appearance.folder.getChildFile(juce::String::repeatedString("v", 237) + ".nuvelaPreset");
    {
        juce::FileOutputStream out(longName); // written in place: a temporary beside it could not be
        ASSERT_TRUE(out.openedOk() && out.writeText("mine", false, false, nullptr));
    }
    editor->getPage<nuvela::editor::EffectsPage>().completeSave(longName);
    EXPECT_TRUE(status().startsWith("No se pudo guardar la cadena en ")) << status();
    // The failed save leaves the file's earlier content in place.
    EXPECT_EQ(longName.loadFileAsString(), "mine");
    editor->getPage<nuvela::editor::EffectsPage>().completeSave(
        (appearance / "no-such-folder").getChildFile("voz"));
    EXPECT_TRUE(status().startsWith("No se pudo guardar la cadena en ")) << status();
    // The save into a missing folder fails as well and leaves voz.nuvelaPreset untouched.
    EXPECT_EQ((appearance / "voz.nuvelaPreset").loadFileAsString(), kept);
    longName.deleteFile();

    // 0.1 differs from the saved 0.8, so the later load can be seen.
    tree.getParameter("reverbMix")->setValueNotifyingHost(0.1f);
    // Cleared here so that only the loads below can set it.
    processor.stateRestored = false;
    editor->getPage<nuvela::editor::EffectsPage>().completeLoad(appearance / "missing.nuvelaPreset");
    EXPECT_FALSE(processor.stateRestored.load());
    EXPECT_TRUE(status().startsWith("No se pudo cargar missing.nuvelaPreset")) << status();

    // A successful load restores 0.8, raises stateRestored and selects id 1 in both the list and
    // the processor.
    editor->getPage<nuvela::editor::EffectsPage>().completeLoad(appearance / "voz.nuvelaPreset");
    EXPECT_FLOAT_EQ(tree.getParameter("reverbMix")->getValue(), 0.8f);
    EXPECT_TRUE(processor.stateRestored.load());
    EXPECT_EQ(dynamic_cast<juce::ComboBox&>(child("chainList")).getSelectedId(), 1);
    EXPECT_EQ(processor.selectedPresetId.load(), 1);
}

// Opening an editor stores the palette it applied, but tells the host only
// when that changes the project's value.
TEST_F(EditorFixture, OpeningSendsAPaletteEditOnlyWhenTheValueChanges)
{
    // Counts only notifications for the theme parameter.
    struct Counter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override
        {
            if (index == themeParameter)
                ++edits;
        }
        void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
        int themeParameter = -1;
        int edits = 0;
    } counter;
    counter.themeParameter = processor.parameters.getParameter("uiThemeIndex")->getParameterIndex();
    processor.addListener(&counter);

    open(); // no file, the project holds 0: nothing to tell
    EXPECT_EQ(counter.edits, 0);
    // Destroying the editor makes each open() build a new one.
    editor.reset();

    (appearance / "theme.txt").replaceWithText("4");
    open();
    EXPECT_EQ(counter.edits, 1);
    EXPECT_EQ(plain("uiThemeIndex"), 4.0f);
    editor.reset();
    processor.removeListener(&counter);
}

// The "✦" choice redraws the window's scene: its header differs from scene to scene.
TEST_F(EditorFixture, ChoosingAnAnimationChangesTheScene)
{
    open();
    // Paints the editor's top 800×145 pixels, samples every third pixel and hashes them, so two
    // headers compare by a single number.
    const auto header = [this]
    {
        juce::Image image(juce::Image::RGB, 800, 145, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        editor->paint(g);
        juce::MemoryOutputStream bytes;
        for (int y = 0; y < 145; y += 3)
            for (int x = 0; x < 800; x += 3)
                bytes.writeInt(int(image.getPixelAt(x, y).getARGB()));
        return juce::String::toHexString(bytes.getData(), int(bytes.getDataSize()), 0).hashCode64();
    };
    editor->applyAnimation(4, true); // "Ovnis"
    const auto saucers = header();
    editor->applyAnimation(9, true); // "Notas musicales"
    EXPECT_NE(header(), saucers);
    // With false instead of true, scene 4 gives the same header, so the picture follows the index
    // alone.
    editor->applyAnimation(4, false);
    EXPECT_EQ(header(), saucers);
}

// The host may close the window while a chain file dialog is still open:
// the dialog goes with it and nothing is written.
TEST_F(EditorFixture, ClosingTheWindowWithAChainFileDialogOpenIsSafe)
{
    ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
        << "needs a display (the test command runs under xvfb-run)";
    auto& desktop = juce::Desktop::getInstance();
    for (const char* button : {"save", "load"})
    {
        // Counted before each round, so the checks are relative to the windows already on screen.
        const int windows = desktop.getNumComponents();
        open();
        editor->addToDesktop(0);
        editor->setVisible(true);
        dynamic_cast<juce::Button&>(child(button)).triggerClick();
        pump::runMessagesFor(300);
        // Two more desktop components: the editor's window and its file dialog.
        EXPECT_EQ(desktop.getNumComponents(), windows + 2) << button << ": the window and its dialog";
        editor.reset();
        pump::runMessagesFor(300);
        // Destroying the editor must take the dialog down with it.
        EXPECT_EQ(desktop.getNumComponents(), windows) << button;
    }
    // Neither dialog may have written a chain file anywhere under the documents folder.
    EXPECT_EQ(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory)
                  .findChildFiles(juce::File::findFiles, true, "*.nuvelaPreset")
                  .size(),
              0);
}
