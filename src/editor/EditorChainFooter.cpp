// The first page's footer: the factory chain list and the chain files.
#include "editor/VelmoraEditor.h"

#include "chains/ChainFiles.h"
#include "chains/FactoryChains.h"
#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela::editor
{
namespace
{
// The factory chains take list ids 2 to 40 (chain n gets id n + 1), after the custom entry's id 1;
// onChange clamps to the same range.
constexpr int kFactoryChains = 39;
constexpr int kCustomChainId = 1; // "Personalizado"

// Both file choosers open in this folder.
juce::File documentsFolder()
{
    return juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
}
} // namespace

void VelmoraEditor::buildChainFooter()
{
    chainCaption.setText("CADENA", juce::dontSendNotification);
    chainCaption.setFont(juce::Font(15.0f, juce::Font::bold));
    chainCaption.setComponentID("chainCaption");
    addAndMakeVisible(chainCaption);

    chainList.addItem("Personalizado", kCustomChainId);
    for (int n = 1; n <= kFactoryChains; ++n)
        chainList.addItem(chains::factoryChainName(n), n + 1);
    // The stored id is shown without a notification, so opening the editor does not apply a chain
    // again.
    chainList.setSelectedId(processor.selectedPresetId.load(), juce::dontSendNotification);
    chainList.setComponentID("chainList");
    chainList.setLookAndFeel(&lookAndFeel); // its menu in the palette's colours
    chainList.setTitle("CADENA");
    chainList.onChange = [this]
    {
        // An id of 0 (nothing selected) clamps to 1; the chain index passed on is the id minus
        // one, so id 1 gives 0 and chain n gives n.
        const int id = juce::jlimit(1, kFactoryChains + 1, chainList.getSelectedId());
        processor.selectedPresetId.store(id);
        chains::applyFactoryChain(processor.parameters, id - 1);
    };
    addAndMakeVisible(chainList);

    chainStatus.setFont(juce::Font(11.5f, juce::Font::bold));
    chainStatus.setJustificationType(juce::Justification::centredLeft);
    chainStatus.setComponentID("chainStatus");
    addAndMakeVisible(chainStatus);
}

void VelmoraEditor::saveChainFile()
{
    // The chooser is kept in a member because an async chooser must stay alive until its callback
    // runs; a later save or load replaces it.
    fileChooser = std::make_unique<juce::FileChooser>("Guardar preset de NUVELA ROZER EVE", documentsFolder(),
                                                      "*.nuvelaPreset", true);
    fileChooser->launchAsync(
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
        [safe = juce::Component::SafePointer<VelmoraEditor>(this)](const juce::FileChooser& c)
        {
            // The editor may be gone by the time the user picks a file; the SafePointer then reads
            // null and nothing happens.
            if (safe != nullptr)
                safe->completeSave(c.getResult());
        });
}

void VelmoraEditor::loadChainFile()
{
    fileChooser = std::make_unique<juce::FileChooser>("Cargar preset de NUVELA ROZER EVE", documentsFolder(),
                                                      "*.nuvelaPreset", true);
    fileChooser->launchAsync(
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
        [safe = juce::Component::SafePointer<VelmoraEditor>(this)](const juce::FileChooser& c)
        {
            if (safe != nullptr)
                safe->completeLoad(c.getResult());
        });
}

void VelmoraEditor::completeSave(const juce::File& chosen)
{
    // A cancelled chooser gives an empty File, which changes nothing, not even the status line.
    if (chosen == juce::File())
        return;
    // A failed write leaves an existing file as it was; the user must know it.
    const auto target = chains::withChainFileExtension(chosen);
    // The status names target, the chosen file with the chain extension applied.
    if (chains::saveChainFile(processor, chosen))
        chainStatus.setText("Cadena guardada: " + target.getFileName(), juce::dontSendNotification);
    else
        chainStatus.setText("No se pudo guardar la cadena en " + target.getFullPathName() +
                                ". Nada se ha escrito; elige otra carpeta.",
                            juce::dontSendNotification);
}

void VelmoraEditor::completeLoad(const juce::File& chosen)
{
    if (chosen == juce::File())
        return;
    // On failure the list and selectedPresetId stay as they were; only the status line changes.
    if (!chains::loadChainFile(processor, chosen))
    {
        chainStatus.setText("No se pudo cargar " + chosen.getFileName() +
                                ": no es un archivo de cadena de NUVELA. Nada ha cambiado.",
                            juce::dontSendNotification);
        return;
    }
    // The sync notification runs chainList.onChange before the next line, so selectedPresetId
    // becomes kCustomChainId at once.
    chainList.setSelectedId(kCustomChainId, juce::sendNotificationSync);
    chainStatus.setText("Cadena cargada: " + chosen.getFileName(), juce::dontSendNotification);
}

} // namespace nuvela::editor
