#pragma once

#include "RenderOptions.h"

namespace nuvela::render
{

// Throws a RenderError, before anything is read or written, when a file the
// renderer would write (the output, --save-preset, --analysis, --eq-curve) is
// one of the files it reads (the input, --reference, a --preset): the same
// path, another spelling of it, or a symbolic or hard link to it. Writing
// would destroy the user's recording or preset.
void refuseOutputsThatAreInputs(const RenderOptions& options);

// True when both names lead to one existing file.
bool isSameFile(const juce::File& a, const juce::File& b);

} // namespace nuvela::render
