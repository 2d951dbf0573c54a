// GUARDAR and CARGAR as a user meets them: the framework's dialogs driven
// through posted clicks, where they open, and saving over a file that exists.
#include "EditorTestSupport.h"
#include "editor/pages/EffectsPage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
template <typename T> T* findOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* found = dynamic_cast<T*>(desktop.getComponent(i)))
            return found;
    return nullptr;
}

template <typename T> T* findInside(juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* deeper = findInside<T>(*child))
            return deeper;
    }
    return nullptr;
}

juce::Button* buttonInside(juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*>(child);
            button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* deeper = buttonInside(*child, text))
            return deeper;
    }
    return nullptr;
}

// A home folder of its own for the test, so the dialogs' start is known.
struct ScopedHome
{
    explicit ScopedHome(const juce::File& folder) : previous(std::getenv("HOME"))
    {
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedHome() { setenv("HOME", previous.toRawUTF8(), 1); }
    const juce::String previous;
};

struct DialogFixture : EditorFixture
{
    void SetUp() override
    {
        ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
            << "needs a display (the test command runs under xvfb-run)";
        open();
        editor->addToDesktop(0);
        editor->setVisible(true);
        page().useFrameworkDialogs();
    }
    void TearDown() override
    {
        editor.reset();
        pump::runMessagesFor(100); // the dialogs go with the window
    }
    nuvela::editor::EffectsPage& page() { return editor->getPage<nuvela::editor::EffectsPage>(); }

    juce::FileBrowserComponent& openDialog(const char* button)
    {
        dynamic_cast<juce::Button&>(child(button)).triggerClick();
        pump::runMessagesFor(200);
        auto* box = findOnDesktop<juce::FileChooserDialogBox>();
        if (box == nullptr)
            throw std::runtime_error("no dialog opened");
        auto* browser = findInside<juce::FileBrowserComponent>(*box);
        if (browser == nullptr)
            throw std::runtime_error("the dialog holds no file browser");
        return *browser;
    }
    void click(juce::Component& window, const juce::String& text)
    {
        auto* button = buttonInside(window, text);
        if (button == nullptr)
            throw std::runtime_error(("no button " + text).toStdString());
        button->triggerClick();
        pump::runMessagesFor(200);
    }
    juce::String status() { return dynamic_cast<juce::Label&>(child("chainStatus")).getText(); }
};
} // namespace

// Both dialogs open in the documents folder, or the home folder where there
// is none, never with a folder's name offered as the file name.
TEST_F(DialogFixture, DialogsStartInAFolderThatExistsWithNoName)
{
    ScratchFolder home;
    ScopedHome scopedHome(home.folder);
    for (const bool documentsExist : {false, true})
    {
        if (documentsExist)
            (home / "Documents").createDirectory();
        const auto expected = documentsExist ? home / "Documents" : home.folder;
        for (const char* button : {"save", "load"})
        {
            auto& browser = openDialog(button);
            EXPECT_EQ(browser.getRoot(), expected) << button;
            EXPECT_EQ(browser.getSelectedFile(0), expected) << button << ": a name is offered";
            click(*findOnDesktop<juce::FileChooserDialogBox>(), "Cancel");
            EXPECT_EQ(findOnDesktop<juce::FileChooserDialogBox>(), nullptr);
        }
    }
    EXPECT_TRUE(home.folder.findChildFiles(juce::File::findFiles, true).isEmpty()) << "nothing written";
}

// Saving over a chain file asks first: cancelled, the file keeps every byte;
// confirmed, the chain replaces it. Also where the name only gains the
// extension after the dialog (the dialog saw "voz", the file is voz.nuvelaPreset).
TEST_F(DialogFixture, SavingOverAFileAsksFirst)
{
    ScratchFolder folder;
    const auto target = folder / "voz.nuvelaPreset";
    for (const char* typed : {"voz.nuvelaPreset", "voz"})
        for (const char* answer : {"Cancel", "Overwrite"})
        {
            SCOPED_TRACE(juce::String(typed) + ", " + answer);
            target.replaceWithText("mine");
            auto& browser = openDialog("save");
            browser.setRoot(folder.folder);
            browser.setFileName(typed);
            click(*findOnDesktop<juce::FileChooserDialogBox>(), "Save");
            auto* question = findOnDesktop<juce::AlertWindow>();
            ASSERT_NE(question, nullptr) << "no question before replacing";
            EXPECT_EQ(target.loadFileAsString(), "mine");
            // Our own question speaks Spanish; the framework's dialog asks in its own words.
            const bool ours = juce::String(typed) == "voz";
            click(*question, ours ? (juce::String(answer) == "Cancel" ? "CANCELAR" : "REEMPLAZAR") : answer);
            if (auto* box = findOnDesktop<juce::FileChooserDialogBox>())
                click(*box, "Cancel"); // the framework's dialog stays open after a "Cancel"
            if (juce::String(answer) == "Cancel")
                EXPECT_EQ(target.loadFileAsString(), "mine");
            else
            {
                EXPECT_TRUE(target.loadFileAsString().contains("<PARAMETERS")) << target.loadFileAsString();
                EXPECT_EQ(status(), "Cadena guardada: voz.nuvelaPreset");
            }
        }
    EXPECT_EQ(folder.folder.findChildFiles(juce::File::findFiles, false).size(), 1)
        << "one file, no leftovers";
}

// A chain file with values that are no number loads, and the status line
// says how many were ignored.
TEST_F(DialogFixture, LoadingAFileWithUnreadableValuesSaysHowMany)
{
    ScratchFolder folder;
    const auto file = folder / "raro.nuvelaPreset";
    file.replaceWithText("<PARAMETERS><PARAM id=\"compressorThreshold\" value=\"abc\"/>"
                         "<PARAM id=\"outputGain\" value=\"-3\"/></PARAMETERS>");
    page().completeLoad(file);
    EXPECT_EQ(status(), juce::String::fromUTF8("Cadena cargada: raro.nuvelaPreset \xc2\xb7 1 valor no "
                                               "num\xc3\xa9rico ignorado (queda por defecto)"));
    file.replaceWithText("<PARAMETERS><PARAM id=\"compressorThreshold\" value=\"abc\"/>"
                         "<PARAM id=\"outputGain\" value=\"\"/></PARAMETERS>");
    page().completeLoad(file);
    EXPECT_TRUE(status().contains(juce::String::fromUTF8("2 valores no num\xc3\xa9ricos ignorados")))
        << status();
    file.replaceWithText("<PARAMETERS><PARAM id=\"outputGain\" value=\"-3\"/></PARAMETERS>");
    page().completeLoad(file);
    EXPECT_EQ(status(), "Cadena cargada: raro.nuvelaPreset");
}
