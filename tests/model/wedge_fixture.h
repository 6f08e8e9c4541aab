// The earth thrust tests' walls: records set in code, and the geometry from the section drawing
// when it is built in (drawn headless at the reference view), else built by hand.
#pragma once

#include <gtest/gtest.h>

#include "wedge_walls.h"

#if __has_include("ui/section/section_drawing.h")
#include "ui/section/section_drawing.h"
#define QUARN_WEDGE_TESTS_DRAWN 1
#endif

namespace quarn::testing {

/// The geometry the analyses read, from the section drawing when it is built in.
inline void BuildGeometry() {
#ifdef QUARN_WEDGE_TESTS_DRAWN
    ASSERT_FALSE(BuildAnalysisGeometry());
#else
    BuildGeometryByHand();
#endif
}

}  // namespace quarn::testing
