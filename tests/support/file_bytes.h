// For tests: a whole file as bytes, and bytes as a whole file. Header-only.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quarn::testing_support {

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

}  // namespace quarn::testing_support
