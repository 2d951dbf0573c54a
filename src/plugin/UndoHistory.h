#pragma once

#include "plugin/SettingsSnapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <vector>

namespace nuvela
{
class VelmoraAudioProcessor;

// The A/B comparison: which slot is shown, and the settings of the other
// one (none until the user first switches or copies: B starts as A).
struct ComparisonSlots
{
    int shown = 0; // 0 = A, 1 = B
    std::optional<SettingsSnapshot> other;

    bool operator==(const ComparisonSlots& o) const { return shown == o.shown && other == o.other; }
};

// The user's edits as undoable steps, and the A/B slots. One step per user
// action: a gesture on a control, or an action the editor wraps in an
// `Action` (a chain, a chain file, a fit, the master switch, A/B); the quick
// gestures of one wheel turn or held key on one control are one step. What
// happens within one message-loop callback is one step, so a switch and the
// switches its click restores land together. A step holds only what the
// action itself wrote (parameters it took a gesture on, or wrote from the
// message thread inside an Action or after its gesture): host automation is
// not recorded and never undone.
// Message thread, except where said (gestures from other threads are
// ignored).
class UndoHistory : private juce::AudioProcessorListener, private juce::AsyncUpdater
{
public:
    static constexpr int kMaxSteps = 100;

    explicit UndoHistory(VelmoraAudioProcessor& processor);
    ~UndoHistory() override;

    // Wraps a user action that writes parameters without gestures.
    class Action
    {
    public:
        explicit Action(UndoHistory& h) : history(h) { history.open(); }
        ~Action() { history.close(); }

    private:
        UndoHistory& history;
        JUCE_DECLARE_NON_COPYABLE(Action)
    };

    bool canUndo();
    bool canRedo();
    int undoSteps();
    // Each returns false when there is nothing to do or an action is open
    // (a drag in progress).
    bool undo();
    bool redo();
    // The project changed beneath the history (a host state restore): any
    // thread but the audio thread.
    void clear();
    // Closes the step of the callback that just ran, without waiting for the
    // message loop.
    void commitPending();

    // A/B: flip to the other slot (one step); copy the shown slot into the
    // other (one step).
    void switchSlots();
    void copyShownToOther();
    // Any thread but the audio thread (the host saves and restores them).
    ComparisonSlots slots() const;
    int shownSlot() const;                       // 0 = A, 1 = B
    void restoreSlots(ComparisonSlots restored); // from a state: not a step

private:
    struct Document
    {
        SettingsSnapshot settings;
        ComparisonSlots slots;
    };
    struct Step
    {
        std::vector<int> parameters; // what the action wrote
        Document before, after;
    };

    void open();
    void close();
    Document capture();
    void apply(const Step& step, const Document& target);
    void handleAsyncUpdate() override;
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;
    bool actionOpen() const;
    void takeClear();
    void startPending();
    void updateRecording();

    // A gesture that ends within this time of its start (a wheel notch, a
    // key, a click) is quick; quick steps on the same parameter within the
    // merge time of each other are one.
    static constexpr double kQuickGestureMs = 60.0, kMergeWithinMs = 500.0;

    VelmoraAudioProcessor& processor;
    mutable juce::SpinLock slotsLock; // held only to copy the slots
    ComparisonSlots comparison;
    std::atomic<bool> clearDue{false};
    // The rest is the message thread's alone: no lock, so that writing
    // parameters (whose gestures call back here under the framework's own
    // locks) never meets one of ours in the other order.
    std::deque<Step> done, undone;
    std::optional<Document> pendingBefore; // an action open or just closed
    std::array<bool, kNumParameters> gestureOpen{};
    std::array<double, kNumParameters> gestureStart{};
    bool pendingQuick = false;
    const Step* lastMergeable = nullptr; // the quick step the next quick one may join
    double lastCommit = 0.0;
    int explicitDepth = 0;
    bool applying = false; // an undo or redo writing: not a new step
    std::array<std::atomic<bool>, kNumParameters> written{};
    std::atomic<bool> recordingWrites{false};
};

} // namespace nuvela
