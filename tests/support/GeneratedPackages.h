#pragma once
// Package files made from a seed for the round-trip, limit and fault tests:
// books, pages, parts of every kind, groups, text with styles, pictures and
// an embedded font, written as the reader expects them. The same seed makes
// the same file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zarto::test {

struct PackageShape {
    int books = 1;
    int pages = 2;
    int partsPerPage = 6;
    // Groups nested around one cell with text on the first page (0: none),
    // and around nothing but an empty group.
    int cellNesting = 0;
    int groupNesting = 0;
    // The bytes of the one picture's entry, "PNG" first (0: no picture).
    size_t pictureBytes = 0;
    // The bytes of the embedded font "fonts/Emb.ttf" that the text uses,
    // face name "Emb Face" on its first line (0: none).
    size_t fontBytes = 0;
};

// The face name the generated font's bytes begin with.
inline constexpr const char* kGeneratedFace = "Emb Face";

using GeneratedEntries = std::vector<std::pair<std::string, std::string>>;
GeneratedEntries generatedPackage(uint32_t seed, const PackageShape& shape);

// Writes them as a deflated zip; false when libzip refused.
bool writeGeneratedPackage(const std::filesystem::path& file, const GeneratedEntries& entries);

// The entries of a zip file by name with their inflated bytes, read with
// libzip directly; empty for a file that is no zip or has a damaged entry.
std::vector<std::pair<std::string, std::string>> zipEntries(const std::filesystem::path& file);

}  // namespace zarto::test
