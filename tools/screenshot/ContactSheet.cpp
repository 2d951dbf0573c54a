#include "ContactSheet.h"

#include "editor/AppearanceSettings.h"
#include "editor/Page.h"
#include "editor/VelmoraEditor.h"
#include "ui/look/Palette.h"

namespace screenshot
{
namespace
{
constexpr int kTileWidth = 400, kTileHeight = 300, kCaption = 22;
} // namespace

juce::Image contactSheet(SheetKind kind, nuvela::VelmoraAudioProcessor& processor,
                         const juce::File& appearance)
{
    juce::Image sheet(juce::Image::RGB, 3 * kTileWidth, 3 * (kTileHeight + kCaption), true);
    juce::Graphics sheetGraphics(sheet);
    sheetGraphics.fillAll(juce::Colour(0xff202020u));
    for (int i = 0; i < 9; ++i)
    {
        const bool scenes = kind == SheetKind::scenes;
        appearance.getChildFile(nuvela::editor::kThemeFileName)
            .replaceWithText(scenes ? "0" : juce::String(i));
        appearance.getChildFile(nuvela::editor::kAnimationFileName)
            .replaceWithText(scenes ? juce::String(i + 1) : "0");
        nuvela::editor::VelmoraEditor editor(processor, appearance);
        editor.showPage(scenes ? nuvela::editor::Page::harmonics : nuvela::editor::Page::effects);
        // 8 s of motion, so the creatures are under way. No messages run
        // while the editor is open, so its own timer adds no tick of its own
        // and the sheet is the same on every run.
        for (int tick = 0; tick < 240; ++tick)
            editor.timerCallback();
        const auto shot = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
        const int x = (i % 3) * kTileWidth, y = (i / 3) * (kTileHeight + kCaption);
        sheetGraphics.drawImage(shot, x, y, kTileWidth, kTileHeight, 0, 0, shot.getWidth(), shot.getHeight());
        sheetGraphics.setColour(juce::Colours::white);
        sheetGraphics.setFont(juce::Font(15.0f, juce::Font::bold));
        const juce::String name = scenes ? juce::String(nuvela::editor::kAnimationNames[size_t(i + 1)])
                                         : juce::String(nuvela::ui::kPaletteTable[size_t(i)].name);
        sheetGraphics.drawText(juce::String(i + 1) + ". " + name, x, y + kTileHeight, kTileWidth, kCaption,
                               juce::Justification::centred);
    }
    return sheet;
}

} // namespace screenshot
