// nuvela-screenshot: opens the editor without a person at the screen and
// saves what it shows as a PNG.
#ifdef __linux__
#include "WindowManagerAtoms.h"
#endif
#include "ContactSheet.h"
#include "MessagePump.h"
#ifdef NUVELA_SCREENSHOT_FEED
#include "AudioFeed.h"
#include "VoiceFitRun.h"
#endif
#include "FindComponent.h"
#include "editor/AppearanceSettings.h"
#include "editor/Page.h"
#include "editor/VelmoraEditor.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <iostream>
#include <optional>

namespace
{
// Printed to stderr whenever parse rejects the arguments, and main then exits with status 2.
const char* kUsage =
    "usage: nuvela-screenshot OUT.png [--page N] [--palette K] [--animation K] [--open eq|fx [--card TITLE]] "
    "[--feed VOICE.wav [--reference REF.wav] [--at SECONDS] [--fit-at SECONDS]] [--set id=value]... "
    "[--focus ID] [--press ID]... [--window]\n"
    "  --page N       0, 2, 3, 4, 5, 6 or 7 (default 0, EFECTOS)\n"
    "  --palette K    palette 0..8 (default 0)\n"
    "  --animation K  background animation 0..9 (default 0)\n"
    "  --open eq|fx   open a card's \"EQ +\" or \"FX +\" popup first (the DELAY card on page 0)\n"
    "  --card TITLE   with --open: the card of that title (e.g. DE-ESSER)\n"
    "  --focus ID     give the keyboard to the control of that component ID (e.g. saturationDrive;\n"
    "                 needs --window)\n"
    "  --feed FILE    run FILE through the plug-in first, the editor refreshed on the audio's\n"
    "                 clock (30 times per second of audio); the shot shows its last moment\n"
    "  --reference F  an instrumental on the Reference input while feeding\n"
    "  --at SECONDS   with --feed: shoot at that moment of the file instead of its end\n"
    "  --fit-at S     with --feed: press \"AJUSTAR A MI VOZ\" at that moment of the file\n"
    "  --set id=value set a parameter (plain units) once the editor is open; may be repeated\n"
    "  --press ID     then click the button of that component ID (e.g. compare, undo); may be repeated\n"
    "  --window       open a real window on the display first (needs X, e.g. Xvfb)\n"
    "  --contact-sheet scenes|palettes|pages   instead: the nine scenes, the nine palettes, or every\n"
    "                 page in palettes 0, 2 and 5, side by side\n";

// The parsed command line; empty strings, empty files and negative times mean the option was not
// given.
struct Options
{
    juce::File output;
    int page = 0;
    int palette = 0;
    int animation = 0;
    bool window = false;
    juce::String open;  // "", "eq" or "fx"
    juce::String card;  // with open: the card's title; empty: the page's DELAY card or first
    juce::String focus; // component ID of the control to focus
    juce::File feed, reference;
    juce::StringArray settings; // id=value
    juce::StringArray presses;  // component IDs of buttons to click
    juce::String sheet;         // "", "scenes" or "palettes"
    // parse accepts only digits and dots here, so a negative value means only that the option was
    // absent.
    double at = -1.0;           // seconds into the feed; negative: its end
    double fitAt = -1.0;        // seconds into the feed of the fit button's press; negative: none
};

// Accepts a non-empty string of decimal digits whose value lies in lo..hi. A sign, a space or an
// empty string gives nullopt.
std::optional<int> integerArgument(const juce::String& text, int lo, int hi)
{
    if (!text.containsOnly("0123456789") || text.isEmpty())
        return std::nullopt;
    const int v = text.getIntValue();
    return v >= lo && v <= hi ? std::optional<int>(v) : std::nullopt;
}

// Returns nullopt on any unknown option, any missing or malformed value, a second bare argument,
// or a combination that breaks the rules checked after the loop.
std::optional<Options> parse(const juce::StringArray& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Consumes the next argument only when there is one. A flag at the end of the line
        // therefore yields nullopt, and the check after the branches rejects it.
        const auto number = [&](int lo, int hi)
        { return i + 1 < args.size() ? integerArgument(args[++i], lo, hi) : std::nullopt; };
        std::optional<int> value;
        if (arg == "--page")
        {
            value = number(0, 7);
            // A number within 0..7 is still rejected when no page has it, so a later
            // pageFromNumber on o.page always finds one.
            if (value && !nuvela::editor::pageFromNumber(*value))
                value.reset();
            if (value)
                o.page = *value;
        }
        else if (arg == "--palette")
            o.palette = (value = number(0, 8)).value_or(0);
        else if (arg == "--animation")
            o.animation = (value = number(0, 9)).value_or(0);
        else if (arg == "--open")
        {
            if (i + 1 >= args.size() || (args[i + 1] != "eq" && args[i + 1] != "fx"))
                return std::nullopt;
            o.open = args[++i];
            continue;
        }
        else if (arg == "--card" || arg == "--focus")
        {
            if (i + 1 >= args.size())
                return std::nullopt;
            (arg == "--card" ? o.card : o.focus) = args[++i];
            continue;
        }
        else if (arg == "--at" || arg == "--fit-at")
        {
            if (i + 1 >= args.size() || !args[i + 1].containsOnly("0123456789.") || args[i + 1].isEmpty())
                return std::nullopt;
            (arg == "--at" ? o.at : o.fitAt) = args[++i].getDoubleValue();
            continue;
        }
        else if (arg == "--feed" || arg == "--reference")
        {
            if (i + 1 >= args.size())
                return std::nullopt;
            (arg == "--feed" ? o.feed : o.reference) =
                juce::File::getCurrentWorkingDirectory().getChildFile(args[++i]);
            continue;
        }
        else if (arg == "--contact-sheet")
        {
            if (i + 1 >= args.size() ||
                (args[i + 1] != "scenes" && args[i + 1] != "palettes" && args[i + 1] != "pages"))
                return std::nullopt;
            o.sheet = args[++i];
            continue;
        }
        else if (arg == "--press")
        {
            if (i + 1 >= args.size())
                return std::nullopt;
            o.presses.add(args[++i]);
            continue;
        }
        else if (arg == "--set")
        {
            if (i + 1 >= args.size() || !args[i + 1].containsChar('='))
                return std::nullopt;
            o.settings.add(args[++i]);
            continue;
        }
        else if (arg == "--window")
        {
            o.window = true;
            continue;
        }
        else if (!arg.startsWith("--") && o.output == juce::File())
        {
            o.output = juce::File::getCurrentWorkingDirectory().getChildFile(arg);
            continue;
        }
        else
            return std::nullopt;
        // Only --page, --palette and --animation get here, because every other branch continues;
        // they fail when their number is absent or out of range.
        if (!value)
            return std::nullopt;
    }
    // --card needs --open, --focus needs --window, and --reference, --at and --fit-at each need
    // --feed.
    if (o.output == juce::File() || (o.card.isNotEmpty() && o.open.isEmpty()) ||
        (o.focus.isNotEmpty() && !o.window) ||
        ((o.reference != juce::File() || o.at >= 0.0 || o.fitAt >= 0.0) && o.feed == juce::File()))
        return std::nullopt;
#ifndef NUVELA_SCREENSHOT_FEED
    // A build without the audio feed rejects --feed here instead of ignoring it.
    if (o.feed != juce::File())
        return std::nullopt;
#endif
    return o;
}

// Clicks the popup button of the card titled `card` on the page or, with no
// title, of the page's first card that has it, the DELAY card when it is
// shown; false when no such card on the page has one.
bool openPopup(nuvela::editor::VelmoraEditor& editor, const juce::String& which, const juce::String& card)
{
    // When a title is given, the last visible button whose card title matches, ignoring case,
    // wins. When none is given, the first visible one is taken, and any later DELAY card replaces
    // it.
    auto& cards = editor.getPage(editor.getCurrentPage()).cards();
    juce::Button* target = nullptr;
    for (int i = 0; i < cards.size(); ++i)
    {
        auto& button = which == "eq" ? cards[i].eqButton() : cards[i].fxButton();
        if (!button.isVisible())
            continue;
        if (card.isNotEmpty() ? cards[i].getTitle().equalsIgnoreCase(card)
                              : target == nullptr || cards.idOf(i) == nuvela::editor::CardId::delay)
            target = &button;
    }
    if (target == nullptr)
        return false;
    target->triggerClick();
    pump::runPendingMessages();
    return true;
}

// The PNG goes to a temporary file next to the target and then replaces it, so a failed write
// leaves any earlier file in place.
bool writePng(const juce::Image& image, const juce::File& file)
{
    juce::TemporaryFile temporary(file);
    {
        // The inner scope closes the stream before the temporary is moved over the target.
        juce::FileOutputStream stream(temporary.getFile());
        juce::PNGImageFormat png;
        if (!stream.openedOk() || !png.writeImageToStream(image, stream))
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));
    const auto options = parse(args);
    if (!options)
    {
        std::cerr << kUsage;
        return 2;
    }

#ifdef __linux__
    std::optional<WindowManagerAtoms> atoms; // before the framework first talks to X
    if (options->window)
        atoms.emplace();
#endif
    juce::ScopedJuceInitialiser_GUI framework;
    // The same rejection as a bad parse is not used here: a missing display exits with 1, and
    // usage errors exit with 2.
    if (options->window && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        std::cerr << "nuvela-screenshot: no display to open a window on\n";
        return 1;
    }
    int result = 0;
    {
        // The appearance choice comes from a scratch folder, so the user's own
        // palette file is neither read nor rewritten.
        juce::TemporaryFile scratch;
        const auto appearance = scratch.getFile();
        appearance.createDirectory();
        appearance.getChildFile(nuvela::editor::kThemeFileName)
            .replaceWithText(juce::String(options->palette));
        appearance.getChildFile(nuvela::editor::kAnimationFileName)
            .replaceWithText(juce::String(options->animation));

        nuvela::VelmoraAudioProcessor processor;
        // The processor is prepared at 48 kHz with blocks of 512 before any editor is made on it.
        processor.prepareToPlay(48000.0, 512);
        if (options->sheet.isNotEmpty())
        {
            const auto sheet =
                screenshot::contactSheet(options->sheet == "scenes"     ? screenshot::SheetKind::scenes
                                         : options->sheet == "palettes" ? screenshot::SheetKind::palettes
                                                                        : screenshot::SheetKind::pages,
                                         processor, appearance);
            result = writePng(sheet, options->output) ? 0 : 1;
            std::cout << options->sheet << " -> " << options->output.getFullPathName() << "\n";
        }
        else
        {
            nuvela::editor::VelmoraEditor editor(processor, appearance);
            for (const auto& setting : options->settings)
            {
                // The id is the text before the first '=' and the value the text after it, both
                // trimmed. For saturationDrive=6, 6 is read in plain units and mapped into 0..1
                // through the parameter's own range.
                auto* p = processor.parameters.getParameter(
                    setting.upToFirstOccurrenceOf("=", false, false).trim());
                if (p == nullptr)
                {
                    std::cerr << "nuvela-screenshot: unknown parameter in --set " << setting << "\n";
                    return 2;
                }
                const auto text = setting.fromFirstOccurrenceOf("=", false, false).trim();
                p->setValueNotifyingHost(p->convertTo0to1(text.getFloatValue()));
            }
            // Parse only ever stores a page number that pageFromNumber accepts, so the dereference
            // finds a page.
            editor.showPage(*nuvela::editor::pageFromNumber(options->page));
            if (options->window)
            {
                editor.addToDesktop(0);
                editor.setVisible(true);
            }
            // Three ticks, each followed by the queued messages, let the new page settle before
            // any press or shot.
            for (int tick = 0; tick < 3; ++tick)
            {
                editor.timerCallback();
                pump::runPendingMessages();
            }
            for (const auto& id : options->presses)
            {
                auto* button = dynamic_cast<juce::Button*>(findComponentWithID(editor, id));
                if (button == nullptr)
                {
                    std::cerr << "nuvela-screenshot: no button " << id << " on page " << options->page
                              << "\n";
                    return 2;
                }
                button->triggerClick();
                pump::runPendingMessages();
                editor.timerCallback();
                pump::runPendingMessages();
            }
            juce::Image shot;
            // Kept as a lambda so the feed can take the shot at its chosen moment, while the other
            // paths call it directly.
            const auto shoot = [&]
            { shot = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f); };
            // Collects the focus and popup failures as well as the feed's. Once one is set, every
            // later step is skipped.
            juce::String feedError;
            if (options->focus.isNotEmpty())
            {
                if (auto* control = findComponentWithID(editor, options->focus))
                {
                    control->grabKeyboardFocus();
                    pump::runPendingMessages();
                }
                else
                    feedError = "no control " + options->focus + " on page " + juce::String(options->page);
            }
            // openPopup is called only inside this condition. When it succeeds, control falls
            // through to the feed or the plain shot, so a popup can be open while feeding.
            if (feedError.isEmpty() && options->open.isNotEmpty() &&
                !openPopup(editor, options->open, options->card))
                feedError = "no card on page " + juce::String(options->page) + " has that popup";
#ifdef NUVELA_SCREENSHOT_FEED
            else if (feedError.isEmpty() && options->feed != juce::File())
            {
                // -1 stands for no press when --fit-at was not given.
                const int fitTick = options->fitAt >= 0.0 ? nuvela::render::pressTickFor(options->fitAt) : -1;
                feedError = screenshot::feedAudio(
                    processor, options->feed, options->reference, options->at,
                    [&](int tick)
                    {
                        // The fit button is clicked before this tick's refresh, so the same frame
                        // already reflects the press.
                        if (tick == fitTick)
                            if (auto* fit =
                                    dynamic_cast<juce::Button*>(findComponentWithID(editor, "fitButton")))
                            {
                                fit->triggerClick();
                                pump::runPendingMessages();
                            }
                        editor.timerCallback();
                    },
                    shoot);
            }
#endif
            else if (feedError.isEmpty())
                shoot();
            if (feedError.isNotEmpty())
            {
                std::cerr << "nuvela-screenshot: " << feedError << "\n";
                result = 1;
            }
            else if (!writePng(shot, options->output))
            {
                std::cerr << "nuvela-screenshot: cannot write " << options->output.getFullPathName() << "\n";
                result = 1;
            }
            else
                std::cout << "editor page " << options->page << ", palette " << options->palette << " -> "
                          << options->output.getFullPathName() << " (" << editor.getWidth() << " x "
                          << editor.getHeight() << ")\n";
            if (options->window)
                editor.removeFromDesktop();
        }
        // Removes the scratch folder, together with the theme and animation files written into it.
        appearance.deleteRecursively();
    }
    return result;
}
