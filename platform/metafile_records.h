// What the enhanced and the Windows metafile writers share over libUEMF: colours, pen styles,
// the pattern bitmap, the object handling (create, select, delete the one replaced), the state
// records, and the end of a file (the library's finish, the check that every byte reached the
// disk, the rename). Used only by emf_writer.cpp and wmf_writer.cpp.
#pragma once

#include <uemf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/metafile.h"
#include "platform/replacing_file.h"

namespace quarn::metafile_detail {

U_COLORREF ColorRef(Color color);
std::uint16_t PenStyleOf(PenStyle style);

/// The character height of a font of `points` at `dpi`, negative (a character height rather
/// than a cell height).
int FontHeightPixels(int points, int dpi);

/// The brush pattern as a 24-bit device-independent bitmap (header and pixels).
struct PatternBitmap {
    explicit PatternBitmap(const BrushPattern& pattern);
    ~PatternBitmap();
    PatternBitmap(const PatternBitmap&) = delete;
    PatternBitmap& operator=(const PatternBitmap&) = delete;
    std::vector<unsigned char> bits;
    PU_BITMAPINFO info = nullptr;
};

/// The records of both formats that set state, built by each format's own routines.
class RecordSink : public MetafileSink {
public:
    /// Stores a record built by libUEMF (and frees it); false when it is null or not stored.
    bool append(char* record);

    bool selectPen(const Pen& pen) override;
    bool selectBrush(const Brush& brush) override;
    bool selectFont(const Font& font) override;
    bool setInverting(bool invert) override;
    bool setTextBackground(bool opaque, Color color) override;
    bool setTextColor(Color color) override;

protected:
    virtual bool store(char* record) = 0;
    virtual char* createPen(std::uint32_t& handle, const Pen& pen) = 0;
    /// A brush of a U_BS_ style (solid, hatched or null) in `color`.
    virtual char* createBrush(std::uint32_t& handle, std::uint16_t style, Color color,
                              std::uint16_t hatch) = 0;
    virtual char* createPatternBrush(std::uint32_t& handle, const PatternBitmap& pattern) = 0;
    virtual char* createFont(std::uint32_t& handle, const Font& font) = 0;
    virtual char* selectRecord(std::uint32_t handle) = 0;
    virtual char* deleteRecord(std::uint32_t& handle) = 0;
    virtual char* rop2Record(std::uint16_t mode) = 0;
    virtual char* backgroundColorRecord(U_COLORREF color) = 0;
    virtual char* backgroundModeRecord(std::uint16_t mode) = 0;
    virtual char* textColorRecord(U_COLORREF color) = 0;

private:
    bool replace(std::uint32_t& current, std::uint32_t created, char* createRecord);
    std::uint32_t pen_ = 0;
    std::uint32_t brush_ = 0;
    std::uint32_t font_ = 0;
};

/// After the library's finish (its result and the errno it left): true when the temporary file
/// holds all `expected` bytes (the library does not check its close, where a full disk shows)
/// and was renamed over the target; otherwise false with the system's reason.
bool CompleteFile(int finished, int err, std::size_t expected, ReplacingFile& out,
                  std::string& reason);

}  // namespace quarn::metafile_detail
