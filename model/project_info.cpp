/*
 * Defines the per-thread project texts and standard selection, each thread starting from defaults.
 */
#include "model/project_info.h"

namespace quarn {

thread_local ProjectInfoRecord ProjectInfo;
thread_local StandardSelectionRecord StandardSelection;

}  // namespace quarn
