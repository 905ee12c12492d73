// The settings of the text searcher: where Migemo is, and the find and replace histories.
#pragma once

namespace rudik::win32 {
class Profile;
}

namespace tessaline::searcher {
class TextSearcher;
}

namespace korvo {

void loadSearchSettings(const rudik::win32::Profile& profile, tessaline::searcher::TextSearcher& searcher);
void saveSearchSettings(rudik::win32::Profile& profile, const tessaline::searcher::TextSearcher& searcher);

} // namespace korvo
