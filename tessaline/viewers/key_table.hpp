// The keys that a text viewer knows by itself, without any script.
#pragma once

namespace tessaline::viewers {

class TextViewer;

/// Does what the table says for a virtual key. Answers whether the key is in it, even when its command refuses.
bool handleKey(TextViewer& viewer, unsigned key, bool ctrl, bool shift, bool alt);

} // namespace tessaline::viewers
