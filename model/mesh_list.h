// The mesh list: the optional "mesh.dat" beside the program naming the meshes (rows of
// MeshTable, 1..21) that the wall setup offers, and the one preselected for a new project.
//
// The file holds decimal integers separated by blanks or line breaks. A number equal to the one
// stored just before it is not stored again and marks the default; otherwise the first number
// is the default. Numbers outside 1..21 are ignored, and so is everything after the 21st
// choice, so a long or mistyped list can never overflow the choices or point past the table.
// The last number counts whether or not a line break follows it.
#pragma once

#include <string>
#include <string_view>

#include "model/project.h"

namespace quarn {

/// The mesh list file's name in the program folder.
inline constexpr const char* MeshListFileName = "mesh.dat";
/// The default offered when there is no usable list.
inline constexpr int FallbackDefaultMesh = 9;

struct MeshListResult {
    bool ok = false;           // false: the text holds a non-number or yields no choice
    std::string problem;       // why not, when not ok
    MeshChoiceList choices;    // valid only when ok
    int defaultIndex = FallbackDefaultMesh;
};

/// Reads the choices from the file's text (see above).
MeshListResult ParseMeshList(std::string_view text);

/// All 21 meshes, default 9: what is offered without a usable list.
void OfferAllMeshes();

/// The start-up step: reads `path` into MeshChoices and DefaultMeshIndex. Without the file all
/// meshes are offered silently; a file that cannot be read, holds a non-number or yields no
/// choice is reported (naming the file) and all meshes are offered, and start-up goes on.
void ReadMeshListFile(const std::string& path);

}  // namespace quarn
