#pragma once

#include "MessagePump.h"
#include "editor/VelmoraEditor.h"
#include "plugin/VelmoraAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

using pump::runPendingMessages;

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
        auto* c = editor->findChildWithID(id);
        if (c == nullptr)
            throw std::runtime_error(("no child " + id).toStdString());
        return *c;
    }

    float plain(const char* id) { return processor.parameters.getRawParameterValue(id)->load(); }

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
