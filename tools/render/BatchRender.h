#pragma once

#include "RenderOptions.h"

#include <functional>
#include <ostream>

namespace nuvela::render
{

// --out-dir: renders every input into the folder under its own name (as
// .wav), `jobs` files at a time (one per core when 0), each with its own
// processor and the same settings. A file's summary is printed when it is
// done; a file that fails is named with its one-line reason and the others
// go on. Returns 1 when any file failed, else 0. progress receives the
// batch's 0..1 from the calling thread.
int renderBatch(const RenderOptions& options, std::ostream& out, std::ostream& err,
                const std::function<void(double)>& progress);

} // namespace nuvela::render
