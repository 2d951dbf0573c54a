/*
 * Renders one editor per tile and packs the shots into a single grid image, with a caption under
 * each. sheetOf picks the tiles and the tile size; then, tile by tile, contactSheet rewrites the
 * theme and animation files in the shared appearance folder, builds a fresh editor on that folder,
 * advances it by timer ticks and scales its snapshot into the tile's cell.
 */
#include "ContactSheet.h"

#include "editor/AppearanceSettings.h"
#include "editor/Page.h"
#include "editor/VelmoraEditor.h"
#include "ui/look/Palette.h"

namespace screenshot
{
namespace
{
struct Tile
{
    int theme, animation;
    nuvela::editor::Page page;
    juce::String caption;
};

struct Sheet
{
    std::vector<Tile> tiles;
    int columns, tileWidth, tileHeight;
};

Sheet sheetOf(SheetKind kind)
{
    using nuvela::editor::Page;
    // Scenes and palettes both give nine 400 x 300 tiles in three columns. The pages sheet puts
    // one palette per row and one page per column, at 320 x 240.
    Sheet sheet{{}, 3, 400, 300};
    if (kind == SheetKind::pages)
    {
        sheet = {{}, int(nuvela::editor::kPages.size()), 320, 240};
        for (int theme : {0, 2, 5})
            for (const auto& spec : nuvela::editor::kPages)
                sheet.tiles.push_back({theme, 0, spec.page,
                                       juce::String(nuvela::ui::kPaletteTable[size_t(theme)].name) +
                                           juce::String::fromUTF8(" \xc2\xb7 ") +
                                           juce::String(nuvela::editor::pageNumber(spec.page)) + " " +
                                           spec.tab});
        return sheet;
    }
    // Scenes keep palette 0 on the harmonics page and step the animation through 1..9. Palettes
    // keep animation 0 on the effects page and step the palette through 0..8.
    for (int i = 0; i < 9; ++i)
        sheet.tiles.push_back(
            kind == SheetKind::scenes
                ? Tile{0, i + 1, Page::harmonics,
                       juce::String(i + 1) + ". " + nuvela::editor::kAnimationNames[size_t(i + 1)]}
                : Tile{i, 0, Page::effects,
                       juce::String(i + 1) + ". " + nuvela::ui::kPaletteTable[size_t(i)].name});
    return sheet;
}

constexpr int kCaption = 22;
} // namespace

juce::Image contactSheet(SheetKind kind, nuvela::VelmoraAudioProcessor& processor,
                         const juce::File& appearance)
{
    const auto layout = sheetOf(kind);
    // Division rounded up: 9 tiles in 3 columns give (9 + 2) / 3 = 3 rows, so the scenes sheet is
    // 1200 x 3 * (300 + 22) = 966 pixels.
    const int rows = (int(layout.tiles.size()) + layout.columns - 1) / layout.columns;
    juce::Image sheet(juce::Image::RGB, layout.columns * layout.tileWidth,
                      rows * (layout.tileHeight + kCaption), true);
    juce::Graphics sheetGraphics(sheet);
    sheetGraphics.fillAll(juce::Colour(0xff202020u));
    for (size_t i = 0; i < layout.tiles.size(); ++i)
    {
        const auto& tile = layout.tiles[i];
        // Written before the editor is built on this folder, so each editor starts from this
        // tile's choices.
        appearance.getChildFile(nuvela::editor::kThemeFileName).replaceWithText(juce::String(tile.theme));
        appearance.getChildFile(nuvela::editor::kAnimationFileName)
            .replaceWithText(juce::String(tile.animation));
        nuvela::editor::VelmoraEditor editor(processor, appearance);
        editor.showPage(tile.page);
        // 8 s of motion, so the creatures are under way. No messages run
        // while the editor is open, so its own timer adds no tick of its own
        // and the sheet is the same on every run.
        for (int tick = 0; tick < 240; ++tick)
            editor.timerCallback();
        const auto shot = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
        // Row-major placement: with 3 columns of 400 and a row pitch of 322, tile 4 lands at x =
        // 400, y = 322.
        const int x = int(i) % layout.columns * layout.tileWidth,
                  y = int(i) / layout.columns * (layout.tileHeight + kCaption);
        sheetGraphics.drawImage(shot, x, y, layout.tileWidth, layout.tileHeight, 0, 0, shot.getWidth(),
                                shot.getHeight());
        sheetGraphics.setColour(juce::Colours::white);
        sheetGraphics.setFont(juce::Font(15.0f, juce::Font::bold));
        sheetGraphics.drawText(tile.caption, x, y + layout.tileHeight, layout.tileWidth, kCaption,
                               juce::Justification::centred);
    }
    return sheet;
}

} // namespace screenshot
