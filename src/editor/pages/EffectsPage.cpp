/*
 * Builds the effects page: six module cards in a three-by-two grid and a footer with the chain
 * list, save and load buttons and a status line. Picking a chain stores its id in the processor
 * and applies that chain's parameters as one undo step. tick keeps the list in step with the
 * stored id. Saving and loading use asynchronous file choosers whose callbacks reach the page
 * through a SafePointer, so a page destroyed while a dialog is open is not called. completeSave
 * and completeLoad then write or read the file and report the outcome in the status line.
 */
#include "editor/pages/EffectsPage.h"

#include "chains/ChainFiles.h"
#include "chains/FactoryChains.h"
#include "editor/EditorColours.h"
#include "plugin/VelmoraAudioProcessor.h"
#include "ui/look/Contrast.h"
#include "ui/look/Palette.h"

namespace nuvela::editor
{
namespace
{
// The chain-file dialogs open in the user's documents folder, or the home
// folder where there is none: a folder that does not exist would be taken
// for a file name and offered as the name to save under.
juce::File startFolder()
{
    // Documents first, then home; each is checked with isDirectory because a special location need
    // not exist on disk.
    for (auto place : {juce::File::userDocumentsDirectory, juce::File::userHomeDirectory})
        if (const auto folder = juce::File::getSpecialLocation(place); folder.isDirectory())
            return folder;
    // Used only when neither folder exists.
    return juce::File::getCurrentWorkingDirectory();
}
} // namespace

EffectsPage::EffectsPage(PageContext& pageContext) : EditorPage(kPage, pageContext)
{
    auto& processor = context.processor;
    chainCaption.setText("CADENA", juce::dontSendNotification);
    chainCaption.setFont(juce::Font(15.0f, juce::Font::bold));
    chainCaption.setComponentID("chainCaption");
    addAndMakeVisible(chainCaption);

    // The custom entry comes first, then factory chains 1 to kNumFactoryChains under the ids
    // chainIdOf gives them.
    chainList.addItem("Personalizado", chains::kCustomChainId);
    for (int n = 1; n <= chains::kNumFactoryChains; ++n)
        chainList.addItem(chains::factoryChainName(n), chains::chainIdOf(n));
    // Starts on the processor's stored id without notification, so opening the editor does not
    // apply a chain again.
    chainList.setSelectedId(processor.selectedPresetId.load(), juce::dontSendNotification);
    chainList.setComponentID("chainList");
    chainList.setLookAndFeel(&context.windowLook); // its menu in the palette's colours
    chainList.setTitle("CADENA");
    chainList.onChange = [this]
    {
        // The selected id is clamped into the chain id range, so an id below it becomes
        // kCustomChainId and one above it kLastChainId.
        const int id = juce::jlimit(chains::kCustomChainId, chains::kLastChainId, chainList.getSelectedId());
        // The Action spans the id store and the parameter writes, so one undo restores both.
        const UndoHistory::Action step(context.processor.history);
        context.processor.selectedPresetId.store(id);
        // id - 1 turns the list's id into the index applyFactoryChain takes; the custom entry goes
        // through the same call.
        chains::applyFactoryChain(context.processor.parameters, id - 1);
    };
    addAndMakeVisible(chainList);

    chainStatus.setFont(juce::Font(11.5f, juce::Font::bold));
    chainStatus.setJustificationType(juce::Justification::centredLeft);
    chainStatus.setComponentID("chainStatus");
    addAndMakeVisible(chainStatus);

    saveButton.setButtonText("GUARDAR");
    loadButton.setButtonText("CARGAR");
    saveButton.setComponentID("save");
    loadButton.setComponentID("load");
    saveButton.onClick = [this] { saveChainFile(); };
    loadButton.onClick = [this] { loadChainFile(); };
    addAndMakeVisible(saveButton);
    addAndMakeVisible(loadButton);
}

void EffectsPage::tick(float phase)
{
    EditorPage::tick(phase);
    const int id = context.processor.selectedPresetId.load();
    // Changes the list only when the stored id differs and its menu is not open, so a pick in
    // progress is not overwritten. There is no notification, so following an undo, A/B or host
    // change does not apply the chain again.
    if (chainList.getSelectedId() != id && !chainList.isPopupActive())
        chainList.setSelectedId(id, juce::dontSendNotification);
}

juce::Rectangle<int> EffectsPage::footerControlsInWindow() const
{
    const auto l = layout(scale());
    // The union of the four footer controls; the status line below them is left out.
    return l.chainCaption.getUnion(l.chainList).getUnion(l.saveButton).getUnion(l.loadButton);
}

EffectsPage::Layout EffectsPage::layout(const DesignScale& u) noexcept
{
    Layout l;
    const int M = u.margin();
    const int gap = u(14);
    // Three columns share the width left after two margins and two gaps. If M were 20 and gap 14
    // in a width of 1000, each card would be (1000 - 40 - 28) / 3 = 310 after integer division.
    const int cardWidth = (u.width - 2 * M - 2 * gap) / 3;
    const int cardHeight = u(258);
    for (int i = 0; i < 6; ++i)
    {
        // Cards 0 to 2 fill the first row and 3 to 5 the second, u(12) apart vertically.
        const int row = i / 3, column = i % 3;
        l.cards[static_cast<size_t>(i)] = {M + column * (gap + cardWidth),
                                           u(153) + row * (u(12) + cardHeight), cardWidth, cardHeight};
    }

    // The footer row sits u(59) above the window's bottom, so it follows the window's height.
    const int footerY = u.height - u(59);
    l.chainCaption = {u(42), footerY, u(78), u(28)};
    l.chainList = {u(122), footerY, u(300), u(32)};
    l.saveButton = {u(434), footerY, u(104), u(32)};
    l.loadButton = {u(546), footerY, u(104), u(32)};
    // Runs from the caption's left to the load button's right, from one pixel below the button to
    // two above the window's bottom; max keeps the height from going negative in a short window.
    l.chainStatus = {u(42), l.loadButton.getBottom() + 1, l.loadButton.getRight() - u(42),
                     std::max(0, u.height - l.loadButton.getBottom() - 2)};
    return l;
}

void EffectsPage::resized()
{
    const auto l = layout(scale());
    for (int i = 0; i < cards().size(); ++i)
        cards()[i].setBounds(inPage(l.cards[static_cast<size_t>(i)]));
    chainCaption.setBounds(inPage(l.chainCaption));
    chainList.setBounds(inPage(l.chainList));
    saveButton.setBounds(inPage(l.saveButton));
    loadButton.setBounds(inPage(l.loadButton));
    chainStatus.setBounds(inPage(l.chainStatus));
}

void EffectsPage::applyPalette()
{
    EditorPage::applyPalette();
    const auto& roles = ui::palette();
    chainCaption.setColour(juce::Label::textColourId, textOnBands());
    // Made legible over both the panel and the deep accent colours.
    chainStatus.setColour(juce::Label::textColourId,
                          ui::legibleOn(roles.text, {roles.panel, roles.deepAccent}));
    colourTextButton(saveButton, roles, roles.highlight);
    colourTextButton(loadButton, roles, roles.highlight);
    colourList(chainList, roles);
}

void EffectsPage::saveChainFile()
{
    // Kept in a member so the chooser stays alive while its asynchronous dialog is open; starting
    // another dialog replaces it.
    fileChooser = std::make_unique<juce::FileChooser>("Guardar preset de NUVELA ROZER EVE", startFolder(),
                                                      "*.nuvelaPreset", nativeDialogs);
    fileChooser->launchAsync(
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
            juce::FileBrowserComponent::warnAboutOverwriting,
        [safe = juce::Component::SafePointer<EffectsPage>(this)](const juce::FileChooser& c)
        {
            // The SafePointer turns null if the page was destroyed while the dialog was open, and
            // the result is then dropped.
            if (safe != nullptr)
                safe->completeSave(c.getResult());
        });
}

void EffectsPage::loadChainFile()
{
    fileChooser = std::make_unique<juce::FileChooser>("Cargar preset de NUVELA ROZER EVE", startFolder(),
                                                      "*.nuvelaPreset", nativeDialogs);
    fileChooser->launchAsync(
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [safe = juce::Component::SafePointer<EffectsPage>(this)](const juce::FileChooser& c)
        {
            if (safe != nullptr)
                safe->completeLoad(c.getResult());
        });
}

void EffectsPage::completeSave(const juce::File& chosen)
{
    // A cancelled dialog gives an empty File, and nothing is written.
    if (chosen == juce::File())
        return;
    const auto target = chains::withChainFileExtension(chosen);
    // The dialog asked before replacing the name it was given; a name that
    // gains the extension here may still name a file the user has.
    if (target != chosen && target.existsAsFile())
    {
        const auto options = juce::MessageBoxOptions()
                                 .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                 .withTitle("Guardar preset de NUVELA ROZER EVE")
                                 .withMessage("Ya existe " + target.getFileName() +
                                              juce::String::fromUTF8(". \xc2\xbfReemplazarlo?"))
                                 .withButton("REEMPLAZAR")
                                 .withButton("CANCELAR")
                                 .withAssociatedComponent(this);
        // Asynchronous: target is written later, only for result 1 and only if the page still
        // exists; any other result leaves the file alone.
        juce::AlertWindow::showAsync(
            options,
            [safe = juce::Component::SafePointer<EffectsPage>(this), target](int button)
            {
                if (safe != nullptr && button == 1)
                    safe->writeChainFile(target);
            });
        // Returns at once; any write happens in the callback.
        return;
    }
    // Reached when adding the extension left the name unchanged or the extended name names no
    // existing file.
    writeChainFile(target);
}

// Success is reported by file name and failure by full path, so the user sees which folder failed.
void EffectsPage::writeChainFile(const juce::File& target)
{
    // A failed write leaves an existing file as it was; the user must know it.
    if (chains::saveChainFile(context.processor, target))
        chainStatus.setText("Cadena guardada: " + target.getFileName(), juce::dontSendNotification);
    else
        chainStatus.setText("No se pudo guardar la cadena en " + target.getFullPathName() +
                                ". Nada se ha escrito; elige otra carpeta.",
                            juce::dontSendNotification);
}

void EffectsPage::completeLoad(const juce::File& chosen)
{
    if (chosen == juce::File())
        return;
    // Opened before the load, so the loaded values and the list's switch to the custom entry below
    // form one undo step. A failed load returns inside it.
    const UndoHistory::Action step(context.processor.history); // the file and the list's entry
    const auto loaded = chains::loadChainFile(context.processor, chosen);
    // A load that fails converts to false; the status then names the file.
    if (!loaded)
    {
        chainStatus.setText("No se pudo cargar " + chosen.getFileName() +
                                ": no es un archivo de cadena de NUVELA. Nada ha cambiado.",
                            juce::dontSendNotification);
        return;
    }
    // If the selection changes, sendNotificationSync runs onChange at once, inside this undo step.
    // onChange stores the custom id and passes it to applyFactoryChain.
    chainList.setSelectedId(chains::kCustomChainId, juce::sendNotificationSync);
    auto message = "Cadena cargada: " + chosen.getFileName();
    // Values in the file that were not numbers are counted: 1 adds the singular note, 3 adds the
    // plural note with the count 3, and 0 adds nothing.
    if (loaded.ignoredValues == 1)
        message << juce::String::fromUTF8(
            " \xc2\xb7 1 valor no num\xc3\xa9rico ignorado (queda por defecto)");
    else if (loaded.ignoredValues > 1)
        message << juce::String::fromUTF8(" \xc2\xb7 ") << loaded.ignoredValues
                << juce::String::fromUTF8(" valores no num\xc3\xa9ricos ignorados (quedan por defecto)");
    chainStatus.setText(message, juce::dontSendNotification);
}

} // namespace nuvela::editor
