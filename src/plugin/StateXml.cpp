#include "plugin/StateXml.h"

#include "plugin/Identity.h"
#include "plugin/NumberText.h"

#include <cmath>
#include <map>

namespace nuvela
{
namespace
{
constexpr int kMaximumDepth = 32; // a state is two levels deep

// A conservative scan for what the framework's XML parser mishandles:
// nesting deeper than any state (its parser recurses per level), and a
// processing instruction after the leading declaration (followed by text
// inside an element, it sends the parser into an endless loop), and
// incomplete entities. Start tags
// deepen, end tags and self-closing tags do not. Quotes are deliberately not
// tracked: '<' is never legal inside an attribute value, and the parser's own
// reading of broken quotes differs from any simple scan. Entities must be
// complete: the parser reads an unterminated one at the end of the text past
// the end of its buffer.
bool isWellFormedEntity(juce::CharPointer_UTF8 p) // p just after '&'
{
    const bool numeric = *p == '#';
    if (numeric)
        ++p;
    const bool hex = numeric && (*p == 'x' || *p == 'X');
    if (hex)
        ++p;
    int length = 0;
    for (; length < 12 && !p.isEmpty() && *p != ';'; ++p, ++length)
    {
        const auto c = *p;
        const bool ok = hex       ? juce::CharacterFunctions::getHexDigitValue(c) >= 0
                        : numeric ? juce::CharacterFunctions::isDigit(c)
                                  : juce::CharacterFunctions::isLetterOrDigit(c);
        if (!ok)
            return false;
    }
    return length > 0 && *p == ';';
}

bool isUnsafeForParser(const juce::String& text, int depthLimit)
{
    for (auto p = text.getCharPointer(); !p.isEmpty();)
        if (*p++ == '&' && !isWellFormedEntity(p))
            return true;

    int depth = 0;
    bool seenElement = false;
    auto p = text.getCharPointer();
    while (!p.isEmpty())
    {
        if (*p++ != '<')
            continue;
        const auto kind = *p;
        if (kind == '/')
        {
            --depth;
            continue;
        }
        if (kind == '?' && seenElement)
            return true;
        if (kind == '?' || kind == '!')
            continue;
        seenElement = true;
        juce::juce_wchar previous = 0;
        while (!p.isEmpty() && *p != '>' && *p != '<')
            previous = *p++;
        if (previous != '/' && ++depth > depthLimit)
            return true;
    }
    return false;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseStateXml(const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes > size_t(std::numeric_limits<int>::max()))
        return nullptr;
    if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark(utf8))
    {
        utf8 += 3;
        numBytes -= 3;
    }
    if (!juce::CharPointer_UTF8::isValidString(utf8, int(numBytes)))
        return nullptr;

    const auto text = juce::String::fromUTF8(utf8, int(numBytes));
    if (text.isEmpty() || isUnsafeForParser(text, kMaximumDepth))
        return nullptr;
    auto xml = juce::parseXML(text);
    if (xml == nullptr || !xml->hasTagName(identity::kStateType))
        return nullptr;
    return xml;
}

std::unique_ptr<juce::XmlElement> decodeStateBlock(const void* data, int sizeInBytes)
{
    // Same layout as AudioProcessor::copyXmlToBinary writes.
    constexpr juce::uint32 magic = 0x21324356;
    if (data == nullptr || sizeInBytes <= 8)
        return nullptr;
    const auto* bytes = static_cast<const char*>(data);
    if (juce::ByteOrder::littleEndianInt(bytes) != magic)
        return nullptr;
    const auto length = static_cast<int>(juce::ByteOrder::littleEndianInt(bytes + 4));
    if (length <= 0)
        return nullptr;
    return parseStateXml(bytes + 8, size_t(std::min(sizeInBytes - 8, length)));
}

int dropUnreadableValues(juce::ValueTree& state)
{
    static const juce::Identifier value("value");
    int dropped = 0;
    for (auto child : state)
        if (child.hasProperty(value) && !storedNumber(child[value].toString()))
        {
            child.removeProperty(value, nullptr);
            ++dropped;
        }
    return dropped;
}

void completeParameterValues(juce::ValueTree& state,
                             const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    static const juce::Identifier param("PARAM"), id("id"), value("value");
    // The framework binds a parameter to the last child carrying its id.
    std::map<juce::String, juce::ValueTree> children;
    for (auto child : state)
        if (child.hasProperty(id))
            children[child[id].toString()] = child;

    for (auto* p : parameters)
    {
        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*>(p);
        if (ranged == nullptr)
            continue;
        auto& child = children[ranged->paramID];
        if (!child.isValid())
        {
            child = juce::ValueTree(param);
            child.setProperty(id, ranged->paramID, nullptr);
            state.appendChild(child, nullptr);
        }
        if (!child.hasProperty(value))
            child.setProperty(value, ranged->convertFrom0to1(ranged->getDefaultValue()), nullptr);
    }
}

} // namespace nuvela
