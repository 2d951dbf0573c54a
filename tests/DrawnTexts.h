#pragma once

// What a paint really drew as text: a software renderer that also notes each
// glyph (its ink box on the image, colour, size and character), grouped into
// the runs a reader sees as one text. Every text counts, whoever draws it: a
// label, a button, a graph's painted scale, a popup's marker.
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

struct DrawnText
{
    juce::String text;
    juce::Rectangle<float> box; // ink bounds on the image, clipped to what showed
    juce::Colour colour;        // as set, alpha included
    float height = 0;           // font height on the image, in pixels
    float baseline = 0;
};

class TextRecorder : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    // Without the texts, the picture shows what lies behind each of them.
    enum class Texts
    {
        drawn,
        left_out
    };

    explicit TextRecorder(const juce::Image& target, Texts texts = Texts::drawn)
        : juce::LowLevelGraphicsSoftwareRenderer(target), drawTexts(texts == Texts::drawn)
    {
    }

    void drawGlyph(int glyph, const juce::AffineTransform& t) override
    {
        note(glyph, t);
        if (drawTexts)
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph(glyph, t);
    }

    // The texts drawn, in drawing order: glyphs of one colour and size on one
    // baseline, each starting at most half a letter height after the last.
    // A text drawn again over itself later (a shadow under its title, say)
    // counts once, as the one on top.
    std::vector<DrawnText> texts() const
    {
        std::vector<DrawnText> shown;
        for (size_t i = 0; i < runs.size(); ++i)
        {
            bool covered = false;
            for (size_t j = i + 1; j < runs.size() && !covered; ++j)
                covered = runs[j].text == runs[i].text &&
                          runs[j].box.getIntersection(runs[i].box).getWidth() > 0.5f * runs[i].box.getWidth();
            if (!covered)
                shown.push_back(runs[i]);
        }
        return shown;
    }

private:
    void note(int glyph, const juce::AffineTransform& t)
    {
        auto& state = *stack;
        if (state.clip == nullptr || !state.fillType.isColour())
            return;
        const auto& font = state.font;
        const float h = font.getHeight();
        juce::Path outline;
        font.getTypefacePtr()->getOutlineForGlyph(glyph, outline);
        const auto toImage = state.transform.getTransformWith(
            juce::AffineTransform::scale(h * font.getHorizontalScale(), h).followedBy(t));
        auto box = outline.getBoundsTransformed(toImage);
        const auto shown = box.getIntersection(state.clip->getClipBounds().toFloat());
        if (shown.isEmpty())
            return;
        float x = 0, baseline = 0;
        toImage.transformPoint(x, baseline);
        const float pixelHeight = h * std::abs(toImage.mat11 / (h * font.getHorizontalScale()));
        const auto colour = state.fillType.colour.withMultipliedAlpha(state.transparencyLayerAlpha);
        const auto character = characterOf(font, glyph);

        if (!runs.empty())
        {
            auto& last = runs.back();
            const float gap = shown.getX() - last.box.getRight();
            if (last.colour == colour && std::abs(last.height - pixelHeight) < 0.01f &&
                std::abs(last.baseline - baseline) < 0.5f && gap > -0.5f * pixelHeight &&
                gap < 0.5f * pixelHeight)
            {
                if (gap > 0.2f * pixelHeight)
                    last.text << " ";
                last.text << character;
                last.box = last.box.getUnion(shown);
                return;
            }
        }
        runs.push_back({juce::String::charToString(character), shown, colour, pixelHeight, baseline});
    }

    // The character a glyph shows, for messages (from the few the editor uses).
    juce::juce_wchar characterOf(const juce::Font& font, int glyph)
    {
        auto& table = characters[font.getTypefaceName() + font.getTypefaceStyle()];
        if (table.empty())
        {
            const auto alphabet = juce::String::fromUTF8(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:;-+%/()[]'\"!?#&*<>=_"
                "\xc2\xb7\xe2\x80\x94\xe2\x86\x92\xe2\x9c\xa6\xc3\xa1\xc3\xa9\xc3\xad\xc3\xb3\xc3\xba\xc3\xb1"
                "\xc2\xbf\xc2\xa1\xe2\x88\x92");
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            for (auto c : alphabet)
            {
                glyphs.clearQuick();
                offsets.clearQuick();
                font.getTypefacePtr()->getGlyphPositions(juce::String::charToString(c), glyphs, offsets);
                if (!glyphs.isEmpty())
                    table.emplace(glyphs[0], c);
            }
        }
        const auto found = table.find(glyph);
        return found != table.end() ? found->second : juce::juce_wchar('?');
    }

    const bool drawTexts;
    std::vector<DrawnText> runs;
    std::map<juce::String, std::map<int, juce::juce_wchar>> characters;
};

// The texts drawn when c (and its children) paints onto an image of the
// window, at c's place in it.
inline std::vector<DrawnText> textsDrawnBy(juce::Component& c, juce::Component& window)
{
    juce::Image scratch(juce::Image::ARGB, std::max(window.getWidth(), 1), std::max(window.getHeight(), 1),
                        true, juce::SoftwareImageType());
    TextRecorder recorder(scratch);
    {
        juce::Graphics g(recorder);
        g.setOrigin(window.getLocalPoint(&c, juce::Point<int>()));
        c.paintEntireComponent(g, false);
    }
    return recorder.texts();
}
