#pragma once
// Memory freed after large work (an import, a restore, a report over a large book) stays with the
// C library's heaps, one per thread that worked, unless it is handed back: the process would keep
// its peak size for the rest of the run. Called after every command; it only trims when the heaps
// hold much more free memory than the program uses at rest.
namespace brakvo::host {

void giTilbakeLedigMinne();

}  // namespace brakvo::host
