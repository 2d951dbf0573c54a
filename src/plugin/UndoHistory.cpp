#include "plugin/UndoHistory.h"

#include "plugin/VelmoraAudioProcessor.h"

namespace nuvela
{

UndoHistory::UndoHistory(VelmoraAudioProcessor& p) : processor(p)
{
    processor.addListener(this);
}

UndoHistory::~UndoHistory()
{
    cancelPendingUpdate();
    processor.removeListener(this);
}

bool UndoHistory::actionOpen() const
{
    if (explicitDepth > 0)
        return true;
    return std::any_of(gestureOpen.begin(), gestureOpen.end(), [](bool open) { return open; });
}

UndoHistory::Document UndoHistory::capture()
{
    return {captureSettings(processor), slots()};
}

void UndoHistory::takeClear()
{
    if (!clearDue.exchange(false))
        return;
    done.clear();
    undone.clear();
    pendingBefore.reset();
    gestureOpen.fill(false);
    lastMergeable = nullptr;
    updateRecording();
}

void UndoHistory::open()
{
    takeClear();
    if (applying)
        return;
    startPending();
    pendingQuick = false; // an action of its own, never merged
    ++explicitDepth;
    updateRecording();
}

void UndoHistory::startPending()
{
    if (pendingBefore)
        return;
    pendingBefore = capture();
    pendingQuick = true;
    for (auto& w : written)
        w = false;
}

void UndoHistory::updateRecording()
{
    // Writes count inside an Action, and after a gesture until the step
    // closes (what the same click goes on to write, as the master switch's
    // restored switches); never during a drag, when only the dragged
    // parameter is the user's.
    const bool gesture = std::any_of(gestureOpen.begin(), gestureOpen.end(), [](bool open) { return open; });
    recordingWrites = explicitDepth > 0 || (pendingBefore.has_value() && !gesture);
}

void UndoHistory::close()
{
    if (applying || explicitDepth == 0)
        return;
    if (--explicitDepth == 0)
        triggerAsyncUpdate();
    updateRecording();
}

void UndoHistory::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    // The editor's gestures; any other thread's are no user's edit here.
    if (!juce::isPositiveAndBelow(index, kNumParameters) || !juce::MessageManager::existsAndIsCurrentThread())
        return;
    takeClear();
    if (applying || gestureOpen[size_t(index)])
        return;
    startPending();
    gestureOpen[size_t(index)] = true;
    gestureStart[size_t(index)] = juce::Time::getMillisecondCounterHiRes();
    written[size_t(index)] = true;
    updateRecording();
}

void UndoHistory::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    if (!juce::isPositiveAndBelow(index, kNumParameters) || !juce::MessageManager::existsAndIsCurrentThread())
        return;
    if (applying || !gestureOpen[size_t(index)])
        return;
    gestureOpen[size_t(index)] = false;
    if (juce::Time::getMillisecondCounterHiRes() - gestureStart[size_t(index)] > kQuickGestureMs)
        pendingQuick = false; // a drag: a step of its own
    if (!actionOpen())
        triggerAsyncUpdate();
    updateRecording();
}

void UndoHistory::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float)
{
    // Any thread, the audio thread included (hosts' automation): atomics only.
    // Only the editor's own writes inside an action count.
    if (recordingWrites.load() && juce::isPositiveAndBelow(index, kNumParameters) &&
        juce::MessageManager::existsAndIsCurrentThread())
        written[size_t(index)] = true;
}

void UndoHistory::handleAsyncUpdate()
{
    commitPending();
}

void UndoHistory::commitPending()
{
    takeClear();
    if (!pendingBefore || actionOpen())
        return;
    Step step{{}, std::move(*pendingBefore), capture()};
    pendingBefore.reset();
    updateRecording();
    for (int i = 0; i < kNumParameters; ++i)
        if (written[size_t(i)] && !isAppearanceParameter(i) &&
            step.before.settings.values[size_t(i)] != step.after.settings.values[size_t(i)])
            step.parameters.push_back(i);
    const bool changed = !step.parameters.empty() ||
                         step.before.settings.chainId != step.after.settings.chainId ||
                         step.before.settings.properties != step.after.settings.properties ||
                         !(step.before.slots == step.after.slots);
    if (!changed)
        return;

    // Quick gestures on one parameter in a row (the notches of a wheel turn,
    // an arrow key held on a knob) are one step, as the user sees one turn.
    const double now = juce::Time::getMillisecondCounterHiRes();
    const bool quick = pendingQuick && step.parameters.size() == 1 &&
                       step.before.settings.chainId == step.after.settings.chainId &&
                       step.before.settings.properties == step.after.settings.properties &&
                       step.before.slots == step.after.slots;
    bool mergeable = quick;
    if (quick && !done.empty() && lastMergeable == &done.back() &&
        done.back().parameters == step.parameters && now - lastCommit < kMergeWithinMs)
    {
        auto& last = done.back();
        last.after = std::move(step.after);
        const int p = last.parameters.front();
        if (last.before.settings.values[size_t(p)] == last.after.settings.values[size_t(p)])
        {
            done.pop_back(); // turned back to where it was: nothing to undo
            mergeable = false;
        }
    }
    else
    {
        done.push_back(std::move(step));
        while (done.size() > size_t(kMaxSteps))
            done.pop_front();
    }
    undone.clear();
    lastMergeable = mergeable && !done.empty() ? &done.back() : nullptr;
    lastCommit = now;
}

void UndoHistory::apply(const Step& step, const Document& target)
{
    const juce::ScopedValueSetter<bool> quiet(applying, true);
    applySettings(processor, target.settings, step.parameters,
                  step.before.settings.properties != step.after.settings.properties);
    if (step.before.settings.chainId != step.after.settings.chainId)
        processor.selectedPresetId = target.settings.chainId;
    if (!(step.before.slots == step.after.slots))
        restoreSlots(target.slots);
}

bool UndoHistory::canUndo()
{
    return undoSteps() > 0;
}

bool UndoHistory::canRedo()
{
    takeClear();
    return !undone.empty();
}

int UndoHistory::undoSteps()
{
    takeClear();
    return static_cast<int>(done.size());
}

bool UndoHistory::undo()
{
    commitPending();
    if (actionOpen() || done.empty())
        return false;
    auto step = std::move(done.back());
    done.pop_back();
    apply(step, step.before);
    undone.push_back(std::move(step));
    lastMergeable = nullptr;
    return true;
}

bool UndoHistory::redo()
{
    commitPending();
    if (actionOpen() || undone.empty())
        return false;
    auto step = std::move(undone.back());
    undone.pop_back();
    apply(step, step.after);
    done.push_back(std::move(step));
    lastMergeable = nullptr;
    return true;
}

void UndoHistory::clear()
{
    // Taken on the message thread at its next use: a host may restore its
    // state from any thread, and the message thread may be writing.
    clearDue = true;
}

void UndoHistory::switchSlots()
{
    if (applying)
        return;
    {
        const Action action(*this);
        auto shown = captureSettings(processor);
        auto next = slots();
        const auto target = next.other.value_or(shown);
        applySettings(processor, target);
        next.other = std::move(shown);
        next.shown = 1 - next.shown;
        restoreSlots(std::move(next));
    }
    commitPending(); // nothing else belongs to this step
}

void UndoHistory::copyShownToOther()
{
    if (applying)
        return;
    {
        const Action action(*this);
        auto next = slots();
        next.other = captureSettings(processor);
        restoreSlots(std::move(next));
    }
    commitPending();
}

ComparisonSlots UndoHistory::slots() const
{
    const juce::SpinLock::ScopedLockType sl(slotsLock);
    return comparison;
}

int UndoHistory::shownSlot() const
{
    const juce::SpinLock::ScopedLockType sl(slotsLock);
    return comparison.shown;
}

void UndoHistory::restoreSlots(ComparisonSlots restored)
{
    const juce::SpinLock::ScopedLockType sl(slotsLock);
    comparison = std::move(restored);
}

} // namespace nuvela
