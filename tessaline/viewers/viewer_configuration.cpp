/*
 * Asks Windows whether typing hides the mouse cursor; a failed query leaves the option off.
 */
#include "tessaline/viewers/viewer_configuration.hpp"

#include "rudik/win32/windows.hpp"

namespace tessaline::viewers {

TextViewerConfiguration::TextViewerConfiguration() {
    BOOL vanishes = FALSE;
    vanishesCursor = SystemParametersInfoW(SPI_GETMOUSEVANISH, 0, &vanishes, 0) && vanishes;
}

} // namespace tessaline::viewers
