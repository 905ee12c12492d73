// The fixed set-up that colours and completes JavaScript.
#pragma once

namespace tessaline::viewers {

class TextViewer;

/// Gives the viewer's document its partitions and identifier syntax, unless it has them from another viewer; the
/// presentation its styles and hyperlinks; and the viewer a content assistant.
void setUpJavaScript(TextViewer& viewer);

} // namespace tessaline::viewers
