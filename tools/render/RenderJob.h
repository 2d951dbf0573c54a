#pragma once

#include "RenderOptions.h"

#include <functional>
#include <ostream>

namespace nuvela::render
{

// One render as the command line asks for it: reads the input (and the
// Reference), applies the settings (and the fit), writes the output and any
// extras, and prints its summary on `out` and its notes on `err`. Throws a
// RenderError, having written nothing, for what the user must fix. Needs the
// framework initialised; any thread may run it, each render with its own
// processor. progress receives 0..1.
void renderFile(const RenderOptions& options, std::ostream& out, std::ostream& err,
                const std::function<void(double)>& progress);

} // namespace nuvela::render
