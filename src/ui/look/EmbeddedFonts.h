#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace nuvela::ui
{

// The typefaces every text of the editor, its popups, menus and tooltips and
// the render report is drawn with: DejaVu Sans (regular and bold) and DejaVu
// Serif (the titles), compiled into the binary from Debian's
// fonts-dejavu-core, so the letters are the same on every machine and text
// draws even where the system offers no font at all.
//
// The framework finds a font's typeface through the process's default look,
// so once installed this is that default look (a plain V4 look apart from
// its typefaces) until the framework shuts down. The faces are made once:
// every window after the first draws with the glyphs already cached.
class EmbeddedFonts : public juce::LookAndFeel_V4, private juce::DeletedAtShutdown
{
public:
    // Makes the embedded faces the ones every text finds, from now on.
    static void install();

    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    static constexpr const char* kSerifName = "DejaVu Serif";
    static constexpr const char* kSansName = "DejaVu Sans";

    EmbeddedFonts();
    ~EmbeddedFonts() override;
    JUCE_DECLARE_SINGLETON(EmbeddedFonts, false)

private:
    juce::Typeface::Ptr sans, sansBold, serif, serifBold;
};

// A member that installs the faces as it is made: put it before the members
// of a class that draw or measure text.
struct EmbeddedFontsInstalled
{
    EmbeddedFontsInstalled() { EmbeddedFonts::install(); }
};

} // namespace nuvela::ui
