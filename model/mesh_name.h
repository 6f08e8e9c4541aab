// The name a report prints for the wall's mesh: the mesh table's text of the index itself.
#pragma once

#include <string>

namespace quarn {

/// The MeshTable text of a mesh index (1..MeshCount), so the printed mesh is always the one the
/// analyses used; any other index (0, negative, above the table) gives an empty text rather
/// than the name of some other mesh.
std::string MeshTypeName(int meshIndex);

}  // namespace quarn
