#include "model/section_geometry.h"

namespace quarn {

std::array<Quad, 26> LayerQuads{};
std::array<Segment, 3> BackfillSurface{};
std::array<Segment, 6> BackfillLayerLines{};
std::array<Segment, 3> PhreaticLines{};
Segment FrontSurface;
Segment FoundationSurface;
std::array<Segment, 5> FoundationLayerLines{};
Segment WaterSurface;
Point WaterTablePoint;
ViewWindowRecord ViewWindow;
double BatterCos = 1.0;
double BatterSin = 0.0;

}  // namespace quarn
