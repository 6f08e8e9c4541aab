#include "ui/section/section_export_dxf.h"

#include <cerrno>

#include "formats/dxf.h"
#include "model/results.h"
#include "model/section_geometry.h"
#include "platform/replacing_file.h"
#include "ui/section/section_drawing.h"

namespace quarn {

namespace {

// DXF mode lasts exactly as long as the export: also when a write fails half-way.
struct DxfModeScope {
    DxfModeScope() { DxfMode = true; }
    ~DxfModeScope() { DxfMode = false; }
};

}  // namespace

int ExportDxf(const std::string& fileName) {
    DxfModeScope mode;
    ReplacingFile out(fileName);
    if (!out.create()) return out.error();
    if (const int code = DxfBegin(out.temporaryPath())) return code;
    try {
        DxfOpenFile guard;
        DxfLayerTable(5);
        DxfLayer("WALL", 7, 0);
        DxfLayer("BACKFILL", 1, 0);
        DxfLayer("FOUNDATION", 3, 0);
        DxfLayer("LOADS", 2, 0);
        DxfLayer("WATER", 5, 1);
        DxfBeginEntities();
        // A wall without a valid base draws nothing: the file then has an empty entities
        // section, which is still a complete drawing.
        (void)DrawSectionAsView(nullptr, Zoom, YPan, XPan);
        DxfEnd();
    } catch (const DxfIoError& e) {
        return e.code().value() != 0 ? e.code().value() : EIO;
    }
    if (!out.commit()) return out.error();
    return 0;
}

}  // namespace quarn
