#include "model/project_info.h"

namespace quarn {

ProjectInfoRecord ProjectInfo;
StandardSelectionRecord StandardSelection;

}  // namespace quarn
