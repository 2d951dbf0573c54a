#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

namespace nuvela::render
{

// --list-params: a header line, then one line per parameter in the order
// hosts list them, tab-separated: identifier, name, minimum, maximum, step,
// default, unit and (for lists and switches) the choices joined by "|".
void writeParameterList(std::ostream& out);

// The identifiers nearest to a mistyped one (fewest edits, case ignored),
// nearest first, for the error that names them.
juce::StringArray closestParameterIds(const juce::String& id, int howMany = 3);

} // namespace nuvela::render
