// Every text of the window stands out from what is behind it, in all nine
// palettes and on every page: WCAG contrast of at least 3:1, measured on the
// rendered window (the median of the pixels a text sits on) or, for a text
// on a face of known colour, against that colour.
#include "ui/look/Contrast.h"
#include "DrawnTexts.h"
#include "EditorTestSupport.h"
#include "ui/look/Palette.h"
#include "ui/widgets/GlyphButton.h"

#include <gtest/gtest.h>

#include <algorithm>

using nuvela::ui::contrastRatio;
using nuvela::ui::relativeLuminance;

namespace
{
// The median luminance of the rendered pixels under an area (the text covers
// the smaller part of its box, so the median is what is behind it).
float medianLuminance(const juce::Image& image, juce::Rectangle<int> area)
{
    // Clipping to the picture keeps every read inside the bitmap. An area wholly outside the
    // picture becomes empty and falls through to the zero return below.
    area = area.getIntersection(image.getBounds());
    std::vector<float> l;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            l.push_back(relativeLuminance(pixels.getPixelColour(x, y)));
    // An empty area reports luminance 0, the luminance of black, so a text with no pixels under it
    // is compared against black.
    if (l.empty())
        return 0.0f;
    // nth_element puts the value a full sort would put at index size/2 there, without sorting the
    // rest. For an even count this is the upper of the two middle values, not their average: for
    // 0.1, 0.2, 0.8 and 0.9 it returns 0.8.
    std::nth_element(l.begin(), l.begin() + long(l.size() / 2), l.end());
    return l[l.size() / 2];
}

// This is the WCAG ratio taken from two relative luminances, in either order. For example, 1.0 and
// 0.0 give 1.05 / 0.05 = 21.
float ratioOfLuminances(float a, float b)
{
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// One measured text: a description used only in the failure message, and its contrast ratio.
struct Finding
{
    juce::String what;
    float ratio;
};

// Gathers descendants depth-first, each parent before its children. A hidden component is skipped
// together with its whole subtree, and the starting component itself is never added.
void collect(juce::Component& c, std::vector<juce::Component*>& out)
{
    for (auto* child : c.getChildren())
        if (child->isVisible())
        {
            out.push_back(child);
            collect(*child, out);
        }
}

// The texts of the shown components under root (the whole window when it is
// the editor, whose cards' painted titles are measured too).
std::vector<Finding> measure(nuvela::editor::VelmoraEditor& editor, const juce::Image& image,
                             juce::Component* root = nullptr)
{
    std::vector<Finding> found;
    std::vector<juce::Component*> shown;
    // Without a root the walk starts at the editor, so it covers the whole window.
    collect(root != nullptr ? *root : editor, shown);
    for (auto* c : shown)
    {
        // Bounds are converted into editor coordinates because the picture is painted from the
        // editor. Components of zero size have no pixels to measure and are skipped.
        const auto area = editor.getLocalArea(c, c->getLocalBounds());
        if (area.isEmpty())
            continue;
        if (auto* button = dynamic_cast<juce::TextButton*>(c))
        {
            // Buttons without a caption draw no text, so they give no finding.
            if (button->getButtonText().isEmpty())
                continue;
            // The toggle state chooses between the on and off face and text colour pairs, so a lit
            // button is judged by the colours it shows.
            const bool on = button->getToggleState();
            auto face = button->findColour(on ? juce::TextButton::buttonOnColourId
                                              : juce::TextButton::buttonColourId);
            const auto text =
                button->findColour(on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
            // An opaque face is the known background, so the ratio is computed against it
            // directly. A translucent face shows what lies beneath, so the text is compared with
            // the median luminance of the painted pixels under the button.
            found.push_back({"button '" + button->getButtonText() + "'",
                             face.isOpaque()
                                 ? contrastRatio(text, face)
                                 : ratioOfLuminances(relativeLuminance(text), medianLuminance(image, area))});
        }
        else if (auto* list = dynamic_cast<juce::ComboBox*>(c))
            found.push_back({"list '" + list->getText() + "'",
                             contrastRatio(list->findColour(juce::ComboBox::textColourId),
                                           list->findColour(juce::ComboBox::backgroundColourId))});
        else if (auto* label = dynamic_cast<juce::Label*>(c))
        {
            // Labels holding only whitespace draw nothing legible and are skipped.
            if (label->getText().trim().isEmpty())
                continue;
            const auto text = label->findColour(juce::Label::textColourId);
            const auto back = label->findColour(juce::Label::backgroundColourId);
            // The description carries the text colour and the measured background luminance, so a
            // failure message shows both sides of the ratio.
            found.push_back({"label '" + label->getText() + "' " + text.toString() + " on " +
                                 juce::String(medianLuminance(image, area)),
                             back.isOpaque()
                                 ? contrastRatio(text, back)
                                 : ratioOfLuminances(relativeLuminance(text), medianLuminance(image, area))});
        }
    }
    // Card titles are painted by the cards rather than held in child components, so they are
    // measured from each card's title area. The loop's root == nullptr condition limits this to
    // whole-window runs, so a popup measurement leaves the cards out.
    auto& cards = editor.getPage(editor.getCurrentPage()).cards();
    for (int i = 0; i < cards.size() && root == nullptr; ++i)
    {
        // The title area is in card coordinates and is converted into the editor's before the
        // pixels under it are read.
        const auto area = editor.getLocalArea(&cards[i], cards[i].getTitleArea());
        found.push_back(
            {"card title '" + cards[i].getCardTitle() + "'",
             ratioOfLuminances(relativeLuminance(cards[i].getTitleColour()), medianLuminance(image, area))});
    }
    return found;
}
} // namespace

TEST(Contrast, WcagRatioOfKnownPairs)
{
    EXPECT_NEAR(contrastRatio(juce::Colours::black, juce::Colours::white), 21.0f, 1e-3f);
    EXPECT_NEAR(contrastRatio(juce::Colours::white, juce::Colours::white), 1.0f, 1e-6f);
    // #767676 on white is the classic 4.54:1.
    EXPECT_NEAR(contrastRatio(juce::Colour(0xff767676u), juce::Colours::white), 4.54f, 0.01f);
    // Amber on near-white fails and is darkened until it passes, against both backgrounds given.
    const juce::Colour amber(0xffffb800u), paper(0xffe9edf0u), blue(0xffd9e8ffu);
    EXPECT_LT(contrastRatio(amber, paper), 2.0f);
    // legibleOn is given both backgrounds and must return one colour that reaches 3:1 against
    // each.
    const auto fixed = nuvela::ui::legibleOn(amber, {paper, blue});
    EXPECT_GE(contrastRatio(fixed, paper), 3.0f);
    EXPECT_GE(contrastRatio(fixed, blue), 3.0f);
    // A lower luminance than the amber shows the colour was darkened to pass, not lightened.
    EXPECT_LT(relativeLuminance(fixed), relativeLuminance(amber));
    // A colour that already stands out is kept.
    EXPECT_EQ(nuvela::ui::legibleOn(juce::Colours::black, {paper}), juce::Colours::black);
}

TEST_F(EditorFixture, EveryTextStandsOutInEveryPaletteOnEveryPage)
{
    open();
    // The final true clears the picture to transparent before the first paint.
    juce::Image image(juce::Image::ARGB, 800, 600, true, juce::SoftwareImageType());
    int measured = 0;
    onEveryPage({0, 1, 2, 3, 4, 5, 6, 7, 8},
                [&](int palette, int page)
                {
                    {
                        // The Graphics lives in its own scope, so drawing is finished before
                        // measure reads the pixels.
                        juce::Graphics g(image);
                        editor->paintEntireComponent(g, false);
                    }
                    for (const auto& f : measure(*editor, image))
                    {
                        ++measured;
                        EXPECT_GE(f.ratio, 3.0f)
                            << "palette " << palette << " ("
                            << nuvela::ui::kPaletteTable[size_t(palette)].name << "), page " << page << ": "
                            << f.what << " at " << f.ratio << ":1";
                    }
                });
    // The count covers every finding across all palettes and pages. Requiring more than 9 × 7 × 10
    // = 630 keeps a walk that found almost no texts from passing with nothing checked.
    EXPECT_GT(measured, 9 * 7 * 10);
}

// The DELAY card's "EQ +" and "FX +" popups, open over the window, in every palette.
TEST_F(EditorFixture, PopupTextsStandOutInEveryPalette)
{
    open();
    juce::Image image(juce::Image::ARGB, 800, 600, true, juce::SoftwareImageType());
    for (int palette = 0; palette < nuvela::ui::kNumPalettes; ++palette)
    {
        editor->applyTheme(palette);
        editor->showPage(pageNo(0));
        auto& delay = editor->getCard(nuvela::editor::CardId::delay);
        for (auto* opener : {&delay.eqButton(), &delay.fxButton()})
        {
            // The popup opens through the message loop, so pending messages are run before looking
            // for the call-out box.
            opener->triggerClick();
            runPendingMessages();
            auto* box = openCallOutBox(*editor);
            // ASSERT ends the test here, because the steps below would dereference a missing box.
            ASSERT_NE(box, nullptr);
            {
                juce::Graphics g(image);
                editor->paintEntireComponent(g, false);
            }
            // Passing the box as root limits the walk to the popup's own components and skips the
            // card titles.
            for (const auto& f : measure(*editor, image, box))
                EXPECT_GE(f.ratio, 3.0f) << "palette " << palette << ", " << opener->getButtonText()
                                         << " popup: " << f.what << " at " << f.ratio << ":1";
            // The box is dismissed and messages are pumped, so the next opener's lookup finds only
            // its own box.
            box->dismiss();
            runPendingMessages();
        }
    }
}

// Every text as drawn (labels, buttons, lists, graph scales, painted titles and
// markers), on the finished picture: 3:1 at 12 px and above, 4.5:1 below.
namespace
{
// This works like medianLuminance but returns the median pixel's colour itself. An empty area
// yields opaque black.
juce::Colour medianColourUnder(const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection(image.getBounds());
    std::vector<std::pair<float, juce::Colour>> seen;
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = pixels.getPixelColour(x, y);
            seen.emplace_back(relativeLuminance(c), c);
        }
    if (seen.empty())
        return juce::Colours::black;
    // Pixels are ranked by luminance alone, and the comparator looks only at the first of each
    // pair. For an even count the upper middle pixel is returned.
    auto middle = seen.begin() + long(seen.size() / 2);
    std::nth_element(seen.begin(), middle, seen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return middle->second;
}

// The measured ratio of a drawn text and the minimum it must reach.
struct DrawnContrast
{
    float ratio, required;
};

DrawnContrast contrastOfDrawn(const DrawnText& t, const juce::Image& picture)
{
    // Forcing the background opaque, then laying the text colour over it, gives the colour the
    // text actually ends up as. A translucent text is therefore judged by its blended colour,
    // which has lower contrast.
    const auto behind = medianColourUnder(picture, t.box.getSmallestIntegerContainer()).withAlpha(1.0f);
    // Heights below 11.5 px need 4.5:1, and heights of 11.5 px and above need 3:1. So an 11.4 px
    // text needs 4.5 and an 11.5 px text needs 3.
    return {contrastRatio(behind.overlaidWith(t.colour), behind), t.height < 11.5f ? 4.5f : 3.0f};
}

juce::String describe(const DrawnText& t, const DrawnContrast& c)
{
    return "'" + t.text + "' (" + juce::String(t.height, 1) + " px at " + t.box.toNearestInt().toString() +
           ", " + t.colour.toDisplayString(true) + ") at " + juce::String(c.ratio, 2) + ":1, needs " +
           juce::String(c.required, 1);
}

// Paints the window once, noting every text but leaving it out of the
// picture, which then shows what each text is drawn on.
std::vector<DrawnText> paintNotingTexts(juce::Component& window, juce::Image& picture)
{
    // Clearing first stops the previous page's pixels from showing through transparent parts of
    // this paint.
    picture.clear(picture.getBounds());
    // In left_out mode the recorder notes each text without drawing it, so the pixels inside a
    // text's box are its background alone.
    TextRecorder recorder(picture, TextRecorder::Texts::left_out);
    {
        juce::Graphics g(recorder);
        window.paintEntireComponent(g, false);
    }
    return recorder.texts();
}
} // namespace

TEST_F(EditorFixture, EveryDrawnTextIsLegibleInEveryPaletteOnEveryPage)
{
    open();
    juce::Image picture(juce::Image::ARGB, 800, 600, true, juce::SoftwareImageType());
    size_t measured = 0;
    onEveryPage({0, 1, 2, 3, 4, 5, 6, 7, 8},
                [&](int palette, int page)
                {
                    const auto texts = paintNotingTexts(*editor, picture);
                    measured += texts.size();
                    for (const auto& t : texts)
                    {
                        const auto c = contrastOfDrawn(t, picture);
                        EXPECT_GE(c.ratio, c.required)
                            << "palette " << palette << ", page " << page << ": " << describe(t, c);
                    }
                });
    // At least 9 × 7 × 20 = 1260 drawn texts must be seen overall, so a recorder that notes
    // nothing cannot pass.
    EXPECT_GT(measured, size_t(9 * 7 * 20));
}

// Every card's popups, in every palette, with the TECHO WET marker in both of
// its states: the texts measured on what the popup draws under them.
TEST_F(EditorFixture, EveryPopupsDrawnTextsAreLegibleInEveryPalette)
{
    open();
    juce::Image picture(juce::Image::ARGB, 800, 600, true, juce::SoftwareImageType());
    int popups = 0;
    for (int palette = 0; palette < nuvela::ui::kNumPalettes; ++palette)
    {
        editor->applyTheme(palette);
        for (const auto& row : nuvela::editor::kCards)
        {
            editor->showPage(row.page);
            auto& card = editor->getCard(row.id);
            for (auto* opener : {&card.eqButton(), &card.fxButton()})
            {
                // Only openers currently on screen are exercised, because some cards do not show
                // both.
                if (!shown(*opener))
                    continue;
                opener->triggerClick();
                runPendingMessages();
                auto* box = openCallOutBox(*editor);
                ASSERT_NE(box, nullptr);
                // The wet limiter toggle is looked up by ID, trying the reverb's and then the
                // delay's. Popups with neither get a null pointer.
                auto* wetLimiter = findComponentWithID(*box, "reverbWetLimiterOn");
                if (wetLimiter == nullptr)
                    wetLimiter = findComponentWithID(*box, "delayWetLimiterOn");
                // With a toggle, both states are painted and measured. Without one, only the first
                // pass runs, because the "on" pass is skipped.
                for (bool limiterOn : {false, true})
                {
                    // A synchronous notification lets the popup update its marker before the paint
                    // below.
                    if (auto* toggle = dynamic_cast<juce::Button*>(wetLimiter))
                        toggle->setToggleState(limiterOn, juce::sendNotificationSync);
                    else if (limiterOn)
                        continue;
                    // Only the picture this paint leaves behind is needed here; the popup's own
                    // texts come from textsDrawnBy.
                    paintNotingTexts(*editor, picture);
                    const auto texts = textsDrawnBy(*box, *editor);
                    // More than three texts per popup guards against measuring an empty or
                    // unpainted box.
                    EXPECT_GT(texts.size(), 3u);
                    for (const auto& t : texts)
                    {
                        const auto c = contrastOfDrawn(t, picture);
                        EXPECT_GE(c.ratio, c.required)
                            << "palette " << palette << ", " << row.card.title << " "
                            << opener->getButtonText() << (limiterOn ? " (wet limiter on)" : "") << ": "
                            << describe(t, c);
                    }
                }
                box->dismiss();
                runPendingMessages();
                ++popups;
            }
        }
    }
    // 72 popups are 9 palettes with 8 shown openers in each.
    EXPECT_EQ(popups, 9 * 8);
}
