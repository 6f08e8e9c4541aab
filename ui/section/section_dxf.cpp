/*
 * Passes one world-coordinate line on to the DXF writer, or does nothing in a build without DXF
 * support.
 */
#include "ui/section/section_internal.h"

#if QUARN_HAVE_DXF
#include "formats/dxf.h"
#endif

namespace quarn::section_detail {

void SectionDxfLine(const char* layer, double x1, double y1, double x2, double y2) {
#if QUARN_HAVE_DXF
    DxfLine(layer, x1, y1, x2, y2);
#else
    (void)layer, (void)x1, (void)y1, (void)x2, (void)y2;
#endif
}

}  // namespace quarn::section_detail
