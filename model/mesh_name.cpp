/*
 * Looks up a mesh's table text by its index.
 */
#include "model/mesh_name.h"

#include <cstddef>

#include "model/project.h"

namespace quarn {

std::string MeshTypeName(int meshIndex) {
    if (meshIndex < 1 || meshIndex > MeshCount) return {};
    const char* text = MeshTable[static_cast<std::size_t>(meshIndex)].text;
    // Building a std::string from a null pointer is undefined.
    return text ? std::string(text) : std::string();
}

}  // namespace quarn
