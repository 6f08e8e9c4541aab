/*
 * Turns the text of the mesh list into the choices the program offers and the mesh preselected
 * among them. ReadMeshListFile checks the path, reads the bytes and hands them to ParseMeshList,
 * which writes no shared state; only an accepted result is stored in MeshChoices and
 * DefaultMeshIndex. The other outcomes go through OfferAllMeshes, so the two are set together
 * either way.
 */
#include "model/mesh_list.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/host.h"

namespace quarn {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

// Example: "3 7 7 12" stores 3 as choice and default, stores 7, takes the second 7 as the new
// default and stores 12, giving the choices 3, 7, 12 with default 7. Only the last stored choice
// is compared, so "3 7 3" keeps 3 twice.
MeshListResult ParseMeshList(std::string_view text) {
    MeshListResult result;
    int count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        if (pos >= text.size()) break;
        size_t end = pos;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        const std::string_view word = text.substr(pos, end - pos);
        pos = end;
        long long value = 0;
        const char* first = word.data();
        // std::from_chars takes no plus sign, so one is stepped over; a lone "+" then leaves
        // nothing to parse and counts as a non-number.
        if (!word.empty() && word.front() == '+') ++first;
        const auto [ptr, ec] = std::from_chars(first, word.data() + word.size(), value);
        if (ec == std::errc::result_out_of_range) continue;  // a number, far outside 1..21
        if (ec != std::errc() || ptr != word.data() + word.size() || first == word.data() + word.size()) {
            result.problem = "\"" + std::string(word) + "\" is not a number";
            return result;
        }
        if (value < 1 || value > MeshCount) continue;
        if (count == MeshCount) break;  // the choices are full: the rest is ignored
        const int v = static_cast<int>(value);
        if (count == 0) {
            result.choices.index[0] = v;
            count = 1;
            result.defaultIndex = v;
        } else if (v == result.choices.index[static_cast<size_t>(count - 1)]) {
            result.defaultIndex = v;
        } else {
            result.choices.index[static_cast<size_t>(count)] = v;
            ++count;
        }
    }
    if (count == 0) {
        result.problem = "it names no mesh between 1 and " + std::to_string(MeshCount);
        result.defaultIndex = FallbackDefaultMesh;
        return result;
    }
    result.choices.count = count;
    result.ok = true;
    return result;
}

void OfferAllMeshes() {
    MeshChoices = MeshChoiceList{};
    for (int i = 0; i < MeshCount; ++i) MeshChoices.index[static_cast<size_t>(i)] = i + 1;
    MeshChoices.count = MeshCount;
    DefaultMeshIndex = FallbackDefaultMesh;
}

void ReadMeshListFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        OfferAllMeshes();
        return;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    // Streaming an empty file sets the fail bit of bytes, not of file, so it reaches ParseMeshList
    // and is reported as naming no mesh.
    if (file) bytes << file.rdbuf();
    std::string problem;
    if (!file || file.bad()) {
        problem = "it cannot be read";
    } else {
        const MeshListResult read = ParseMeshList(bytes.str());
        if (read.ok) {
            MeshChoices = read.choices;
            DefaultMeshIndex = read.defaultIndex;
            return;
        }
        problem = read.problem;
    }
    OfferAllMeshes();
    HostNotify("The mesh list " + path + " is not used: " + problem +
                   ". All meshes are offered, with mesh " + std::to_string(FallbackDefaultMesh) +
                   " as the default.",
               MessageIcon::Warning);
}

}  // namespace quarn
