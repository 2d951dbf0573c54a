// A monkey on the editor: thousands of random mouse and keyboard events
// through the window's own event path (clicks, drags, wheel, double-clicks,
// typed text, Tab, Escape, tab switches), on every page, its popups and
// menus and the EQ graph, while another thread processes audio. Afterwards
// every parameter must hold a finite value inside its range, the audio thread
// must not have allocated, and closing the editor must leave nothing behind.
//
// The seed and the number of events come from NUVELA_MONKEY_SEED and
// NUVELA_MONKEY_EVENTS (defaults below); a failure prints the seed, so
//   NUVELA_MONKEY_SEED=1234 build/tests/nuvela_tests --gtest_filter='EditorMonkey.*'
// repeats it.
#include "AudioThread.h"
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Used when NUVELA_MONKEY_SEED is unset or empty. Every random choice the monkey and the audio
// noise make derive from the seed.
constexpr juce::int64 kDefaultSeed = 20261213;
constexpr int kDefaultEvents = 4000;

// Falls back only on empty text. A set but non-numeric value parses through getLargeIntValue (for
// example to 0) instead of using the fallback.
juce::int64 environmentNumber(const char* name, juce::int64 fallback)
{
    const auto text = juce::SystemStats::getEnvironmentVariable(name, {});
    return text.isNotEmpty() ? text.getLargeIntValue() : fallback;
}

// What a user might type into any box.
const char* const kTexts[] = {"abc",
                              "",
                              "3,7",
                              "3.7",
                              "-1e9",
                              "1e9",
                              "nan",
                              "inf",
                              "-inf",
                              "0",
                              "-0",
                              "12 dB",
                              "99999999999999999999",
                              "5000.0",
                              "  ",
                              "--",
                              "1..2",
                              "\xc3\xb1"};

// Drives the window through its peer, as the operating system would.
class Monkey
{
public:
    // All of step's choices come from random, so one seed replays the same sequence of actions;
    // event timestamps start from the current clock.
    Monkey(juce::Component& editorWindow, juce::int64 seed) : window(editorWindow), random(seed) {}

    void step()
    {
        // Out of 100: 30 single clicks, 10 double clicks, 18 drags, 12 wheel turns, 12 typed
        // texts, 6 Tabs (half with Shift), 5 Escapes, 3 up or down arrows, and 4 clicks on the tab
        // row.
        const int choice = random.nextInt(100);
        if (choice < 30)
            click(target(), 1);
        else if (choice < 40)
            click(target(), 2);
        else if (choice < 58)
            drag(target());
        else if (choice < 70)
            wheel(target());
        else if (choice < 82)
            type(kTexts[random.nextInt(int(std::size(kTexts)))]);
        else if (choice < 88)
            key(juce::KeyPress(juce::KeyPress::tabKey,
                               random.nextBool() ? juce::ModifierKeys::shiftModifier : 0, 0));
        else if (choice < 93)
            key(juce::KeyPress(juce::KeyPress::escapeKey));
        else if (choice < 96)
            key(juce::KeyPress(random.nextBool() ? juce::KeyPress::upKey : juce::KeyPress::downKey));
        else
            click(tabPoint(), 1);
    }

private:
    // Half the time a point on a control that shows (small buttons are hard
    // to hit at random), otherwise anywhere in the window.
    juce::Point<float> target()
    {
        if (random.nextBool())
        {
            std::vector<juce::Component*> controls;
            collect(window, controls);
            if (!controls.empty())
            {
                // An index in 0 to size minus 1, so any collected control can be picked.
                auto* c = controls[size_t(random.nextInt(int(controls.size())))];
                // Converts the control's own bounds into window coordinates, because the peer
                // takes window positions.
                const auto area = window.getLocalArea(c, c->getLocalBounds()).toFloat();
                return {area.getX() + random.nextFloat() * area.getWidth(),
                        area.getY() + random.nextFloat() * area.getHeight()};
            }
        }
        // Retries until the point misses the save and load buttons. This ends as long as some of
        // the window lies outside them.
        for (;;)
        {
            const juce::Point<float> p{random.nextFloat() * float(window.getWidth()),
                                       random.nextFloat() * float(window.getHeight())};
            auto* hit = window.getComponentAt(p);
            if (hit == nullptr || !isFileButton(*hit))
                return p;
        }
    }

    // The chain file buttons open the system's file dialogs: not the monkey's business.
    static bool isFileButton(const juce::Component& c)
    {
        return c.getComponentID() == "save" || c.getComponentID() == "load";
    }

    // x spans 168 to 658, from the EFECTOS tab's left edge to the MASTER tab's right edge at 659.
    // y 93 lies inside the tabs' 82 to 105 band.
    juce::Point<float> tabPoint()
    {
        // The tab row, in window pixels at 800 x 600.
        return {168.0f + random.nextFloat() * 490.0f, 93.0f};
    }

    // Only visible, enabled, non-empty children count. A file button is skipped along with
    // everything inside it, since continue also skips the recursion. Focusable children, buttons
    // and leaves are collected, and every shown container is still searched.
    static void collect(juce::Component& c, std::vector<juce::Component*>& out)
    {
        for (auto* child : c.getChildren())
            if (child->isVisible() && child->isEnabled() && !child->getBounds().isEmpty())
            {
                if (isFileButton(*child))
                    continue;
                if (child->getWantsKeyboardFocus() || dynamic_cast<juce::Button*>(child) != nullptr ||
                    child->getNumChildComponents() == 0)
                    out.push_back(child);
                collect(*child, out);
            }
    }

    // Needs the window on the desktop, so the test adds it before building the monkey.
    juce::ComponentPeer& peer() { return *window.getPeer(); }

    void mouse(juce::Point<float> at, juce::ModifierKeys mods)
    {
        // Each event is 1 to 40 ms after the last, so timestamps only ever increase.
        time += 1 + random.nextInt(40);
        // Set before dispatch so code that reads the current modifiers sees the same buttons as
        // the event.
        juce::ModifierKeys::currentModifiers = mods;
        peer().handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
    }

    // A move with no button first, then times press and release pairs at one point. The right
    // button is used once in 8 clicks.
    void click(juce::Point<float> at, int times)
    {
        const juce::ModifierKeys button(random.nextInt(8) == 0 ? juce::ModifierKeys::rightButtonModifier
                                                               : juce::ModifierKeys::leftButtonModifier);
        mouse(at, {});
        for (int i = 0; i < times; ++i)
        {
            mouse(at, button);
            mouse(at, {});
        }
        pump::runPendingMessages();
    }

    // Press, then 2 to 13 moves of up to 30 px each way on both axes, then release where the drag
    // ended. The end point may fall outside the window.
    void drag(juce::Point<float> from)
    {
        const juce::ModifierKeys left(juce::ModifierKeys::leftButtonModifier);
        mouse(from, {});
        mouse(from, left);
        auto at = from;
        for (int i = 0, n = 2 + random.nextInt(12); i < n; ++i)
        {
            at += {random.nextFloat() * 60.0f - 30.0f, random.nextFloat() * 60.0f - 30.0f};
            mouse(at, left);
        }
        mouse(at, {});
        pump::runPendingMessages();
    }

    void wheel(juce::Point<float> at)
    {
        mouse(at, {});
        juce::MouseWheelDetails w{};
        // deltaY lies in -1 to 1. A quarter of the time deltaX copies it, giving a diagonal
        // scroll.
        w.deltaY = (random.nextFloat() - 0.5f) * 2.0f;
        w.deltaX = random.nextInt(4) == 0 ? w.deltaY : 0.0f;
        time += 5;
        peer().handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, at, time, w);
        pump::runPendingMessages();
    }

    void type(const char* utf8)
    {
        // Each character is sent as a key press with no key code, only its text character.
        for (auto character : juce::String::fromUTF8(utf8))
            key(juce::KeyPress(0, 0, character));
        // The text is then committed with Return three times in four, or cancelled with Escape.
        key(juce::KeyPress(random.nextInt(4) == 0 ? juce::KeyPress::escapeKey : juce::KeyPress::returnKey));
    }

    void key(const juce::KeyPress& k)
    {
        juce::ModifierKeys::currentModifiers = k.getModifiers();
        peer().handleKeyPress(k);
        // Cleared afterwards so a Shift from Shift+Tab does not stay set for later mouse events.
        juce::ModifierKeys::currentModifiers = {};
        pump::runPendingMessages();
    }

    juce::Component& window;
    juce::Random random;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

TEST(EditorMonkey, RandomEventsOnEveryPageLeaveEveryParameterValid)
{
    ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr)
        << "the monkey needs a display (the test command runs under xvfb-run)";
    // Read once. The noise generator below shares the seed, so a failing run replays from it.
    const auto seed = environmentNumber("NUVELA_MONKEY_SEED", kDefaultSeed);
    const auto events = int(environmentNumber("NUVELA_MONKEY_EVENTS", kDefaultEvents));
    // Adds the seed to every failure message, giving the exact command line to repeat the run.
    SCOPED_TRACE("NUVELA_MONKEY_SEED=" + std::to_string(seed));

    ScratchFolder appearance;
    ProcessorHarness h(2, 2, 48000.0, 256);
    auto& processor = *h.processor;
    juce::Random noise(seed);
    AudioThread audio(h, 256,
                      [&noise](juce::AudioBuffer<float>& block, long n)
                      {
                          // A sine whose phase repeats every 97 blocks, plus noise of at most 0.05
                          // either way.
                          for (int c = 0; c < block.getNumChannels(); ++c)
                              for (int i = 0; i < block.getNumSamples(); ++i)
                                  block.setSample(c, i,
                                                  0.4f * std::sin(0.013f * float(i + 256 * (n % 97))) +
                                                      0.1f * (noise.nextFloat() - 0.5f));
                      });

    // Counted before the editor exists, so any popup or menu window still alive after it closes
    // shows up in the comparison below.
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    {
        nuvela::editor::VelmoraEditor editor(processor, appearance.folder);
        // Gives the editor a peer, which Monkey sends every event through.
        editor.addToDesktop(0);
        editor.setVisible(true);
        Monkey monkey(editor, seed);
        for (int i = 0; i < events; ++i)
        {
            monkey.step();
            // The timer runs on every third event, interleaving meter and curve updates with the
            // input.
            if (i % 3 == 0)
                editor.timerCallback();
        }
        // Whatever the monkey left open closes with the window.
        juce::PopupMenu::dismissAllActiveMenus();
        pump::runPendingMessages();
        editor.removeFromDesktop();
    }
    // Lets messages posted while the editor closed, such as deferred deletions, run before windows
    // are counted.
    pump::runMessagesFor(100);
    audio.stop();

    EXPECT_GT(audio.blocks(), 0);
    EXPECT_EQ(audio.allocations(), 0);
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore)
        << "a window outlived the editor";
    // Each parameter is checked three ways: the host's normalised value, its plain value through
    // the range, and the raw atomic the audio thread reads.
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p);
        ASSERT_NE(ranged, nullptr);
        const float normalised = ranged->getValue();
        const float plain = ranged->convertFrom0to1(normalised);
        const auto& range = ranged->getNormalisableRange();
        EXPECT_TRUE(std::isfinite(normalised) && normalised >= 0.0f && normalised <= 1.0f)
            << ranged->getParameterID() << " = " << normalised;
        EXPECT_TRUE(std::isfinite(plain) && plain >= range.start && plain <= range.end)
            << ranged->getParameterID() << " = " << plain;
        // This is the value the processor reads while processing, so it too must lie inside the
        // parameter's range.
        const float raw = processor.parameters.getRawParameterValue(ranged->getParameterID())->load();
        EXPECT_TRUE(std::isfinite(raw) && raw >= range.start && raw <= range.end)
            << ranged->getParameterID() << " reads " << raw;
    }
    EXPECT_TRUE(std::isfinite(processor.published.inputLevel.load()));
}
