#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <deque>

// The component under root (root included) with this component ID that is
// nearest to root, breadth first: a window's own "power" switch before a
// card's, or nullptr.
inline juce::Component* findComponentWithID(juce::Component& root, const juce::String& id)
{
    std::deque<juce::Component*> queue{&root};
    while (!queue.empty())
    {
        auto* c = queue.front();
        queue.pop_front();
        if (c->getComponentID() == id)
            return c;
        for (auto* child : c->getChildren())
            queue.push_back(child);
    }
    return nullptr;
}
