// The compound document container of the binary spreadsheet file: a 512-byte header, the
// sector allocation table, one directory sector (the root and the one stream) and the stream's
// sectors. The stream is at least 4096 bytes long, so the container needs no mini stream.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "products/xls/biff8_writer.h"
#include "products/xls/little_endian.h"

namespace quarn::xls {

namespace {

constexpr size_t kSector = 512;
constexpr size_t kEntriesPerFatSector = kSector / 4;
constexpr size_t kHeaderFatSlots = 109;
constexpr size_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFF, kEndOfChain = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD,
                        kNoStream = 0xFFFFFFFF;


// A directory entry of 128 bytes.
void PutEntry(std::string& out, const std::u16string& name, unsigned type, std::uint32_t child,
              std::uint32_t start, std::uint32_t size) {
    const size_t begin = out.size();
    for (char16_t c : name) Put16(out, c);
    out.resize(begin + 64, '\0');  // the name with its terminating zero, padded
    Put16(out, name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2));
    Put8(out, type);  // 0 unused, 2 stream, 5 root
    Put8(out, type == 0 ? 0 : 1);  // black in the red-black tree
    Put32(out, kNoStream);  // left sibling
    Put32(out, kNoStream);  // right sibling
    Put32(out, child);
    out.append(16, '\0');  // class id
    Put32(out, 0);         // state bits
    out.append(16, '\0');  // creation and modification times
    Put32(out, start);
    Put32(out, size);
    Put32(out, 0);  // high half of the size (version 3: zero)
}

std::u16string Ascii16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

std::string CompoundFile(const std::string& streamName, const std::string& stream) {
    if (stream.size() < kMiniStreamCutoff)
        throw std::invalid_argument("stream shorter than the mini stream cutoff");
    const size_t streamSectors = (stream.size() + kSector - 1) / kSector;
    // FAT sectors cover themselves, the directory sector and the stream.
    size_t fatSectors = 1;
    while (fatSectors * kEntriesPerFatSector < fatSectors + 1 + streamSectors) ++fatSectors;
    if (fatSectors > kHeaderFatSlots) throw std::length_error("workbook too large");
    const auto directorySector = static_cast<std::uint32_t>(fatSectors);
    const auto firstStreamSector = static_cast<std::uint32_t>(fatSectors + 1);

    std::string out;
    out += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');  // class id
    Put16(out, 0x003E);    // minor version
    Put16(out, 0x0003);    // major version 3
    Put16(out, 0xFFFE);    // little-endian
    Put16(out, 9);         // 512-byte sectors
    Put16(out, 6);         // 64-byte mini sectors
    out.append(6, '\0');
    Put32(out, 0);  // directory sectors (zero in version 3)
    Put32(out, static_cast<std::uint32_t>(fatSectors));
    Put32(out, directorySector);
    Put32(out, 0);  // transaction signature
    Put32(out, kMiniStreamCutoff);
    Put32(out, kEndOfChain);  // no mini FAT
    Put32(out, 0);
    Put32(out, kEndOfChain);  // no extra FAT allocation sectors
    Put32(out, 0);
    for (size_t i = 0; i < kHeaderFatSlots; ++i)
        Put32(out, i < fatSectors ? static_cast<std::uint32_t>(i) : kFree);

    std::string fat;
    for (size_t i = 0; i < fatSectors; ++i) Put32(fat, kFatSector);
    Put32(fat, kEndOfChain);  // the directory
    for (size_t i = 0; i < streamSectors; ++i)
        Put32(fat, i + 1 < streamSectors ? static_cast<std::uint32_t>(firstStreamSector + i + 1) : kEndOfChain);
    while (fat.size() < fatSectors * kSector) Put32(fat, kFree);
    out += fat;

    std::string directory;
    PutEntry(directory, u"Root Entry", 5, 1, kEndOfChain, 0);
    PutEntry(directory, Ascii16(streamName), 2, kNoStream, firstStreamSector,
             static_cast<std::uint32_t>(stream.size()));
    while (directory.size() < kSector) PutEntry(directory, u"", 0, kNoStream, 0, 0);
    out += directory;

    out += stream;
    out.resize(kSector * (1 + fatSectors + 1 + streamSectors), '\0');
    return out;
}

}  // namespace quarn::xls
