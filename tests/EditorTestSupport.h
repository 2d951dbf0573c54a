#pragma once

#include "FindComponent.h"
#include "MessagePump.h"
#include "editor/Page.h"
#include "editor/VelmoraEditor.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

using pump::runPendingMessages;

// A page by the number it has always had (0, 2..7).
inline nuvela::editor::Page pageNo(int number)
{
    return nuvela::editor::pageFromNumber(number).value();
}

// The first component of type T under root (root included), depth first.
template <typename T> T* findOfType(juce::Component& root)
{
    if (auto* found = dynamic_cast<T*>(&root))
        return found;
    for (auto* child : root.getChildren())
        if (auto* found = findOfType<T>(*child))
            return found;
    return nullptr;
}

// The newest call-out box (a card's popup) open in the window, or nullptr.
inline juce::CallOutBox* openCallOutBox(juce::Component& window)
{
    for (int i = window.getNumChildComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(window.getChildComponent(i)))
            return box;
    return nullptr;
}

// A folder that is removed with everything in it.
struct ScratchFolder
{
    ScratchFolder() : folder(juce::File::createTempFile("nuvela-scratch")) { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }
    juce::File operator/(const char* name) const { return folder.getChildFile(name); }
    const juce::File folder;
};

// A processor and an editor on it, with the appearance files kept in a
// scratch folder instead of the user's own.
struct EditorFixture : testing::Test
{
    void open() { editor = std::make_unique<nuvela::editor::VelmoraEditor>(processor, appearance.folder); }

    juce::Component& child(const juce::String& id)
    {
        auto* c = findComponentWithID(*editor, id);
        if (c == nullptr)
            throw std::runtime_error(("no child " + id).toStdString());
        return *c;
    }

    // Whether c shows in the window: it and every parent up to the window are visible.
    bool shown(const juce::Component& c) const
    {
        for (auto* p = &c; p != nullptr && p != editor.get(); p = p->getParentComponent())
            if (!p->isVisible())
                return false;
        return true;
    }

    // c's bounds in the window's coordinates.
    juce::Rectangle<int> boundsInWindow(const juce::Component& c) const
    {
        return editor->getLocalArea(&c, c.getLocalBounds());
    }

    float plain(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }

    // Shows each page (0, 2..7) in each palette after three refresh ticks and
    // calls look(palette, page).
    template <typename Look> void onEveryPage(std::initializer_list<int> palettes, Look&& look)
    {
        for (int palette : palettes)
        {
            editor->applyTheme(palette);
            for (int page : {0, 2, 3, 4, 5, 6, 7})
            {
                editor->showPage(pageNo(page));
                for (int tick = 0; tick < 3; ++tick)
                    editor->timerCallback();
                look(palette, page);
            }
        }
    }

    // Writes a plain value the way the host does.
    void set(const char* id, float plainValue)
    {
        auto* p = processor.parameters.getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(plainValue));
    }

    ScratchFolder appearance;
    nuvela::VelmoraAudioProcessor processor;
    std::unique_ptr<nuvela::editor::VelmoraEditor> editor;
};
