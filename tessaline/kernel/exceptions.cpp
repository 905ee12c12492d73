#include "tessaline/kernel/exceptions.hpp"

#include <sstream>

namespace tessaline::kernel {

namespace {

template <typename Place>
std::string describe(const char* before, const Place& place, const char* after) {
    std::ostringstream text;
    text << before << place << after;
    return text.str();
}

} // namespace

BadPositionException::BadPositionException(const Position& position)
    : invalid_argument(describe("the position ", position, " is outside of the document.")), position_(position) {}

BadRegionException::BadRegionException(const Region& region)
    : invalid_argument(describe("the region ", region, ") intersects with the outside of the document.")),
      region_(region) {}

} // namespace tessaline::kernel
