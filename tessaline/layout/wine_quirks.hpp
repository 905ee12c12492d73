// Keeps from Wine's shaping service the runs that it mishandles. On Windows nothing here has any effect.
#pragma once

namespace tessaline::layout {

struct Run;
struct ShapedLine;

/// How many glyphs to add at each end of those to be placed: Wine looks for the base of a mark beyond the ends.
int spareGlyphsForPlacing();

/// May shorten a run that is about to be added to `line`, or change its script.
void avoidWineQuirks(const ShapedLine& line, Run& run);

} // namespace tessaline::layout
