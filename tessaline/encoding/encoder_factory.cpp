/*
 * Stores the descriptive data of an encoding, with the name standing in for an empty display name.
 */
#include "tessaline/encoding/encoder_factory.hpp"

#include <utility>

namespace tessaline::encoding::implementation {

// The fallback reads name_ because the parameter has been moved from by then; this relies on name_
// being declared before displayName_.
EncoderFactoryBase::EncoderFactoryBase(std::string name, MIBenum mib, std::string displayName,
                                       std::size_t maximumNativeBytes, std::size_t maximumUCSLength,
                                       std::string aliases, Byte substitutionCharacter)
    : name_(std::move(name)),
      displayName_(displayName.empty() ? name_ : std::move(displayName)),
      aliases_(std::move(aliases)),
      maximumNativeBytes_(maximumNativeBytes),
      maximumUCSLength_(maximumUCSLength),
      mib_(mib),
      substitutionCharacter_(substitutionCharacter) {}

} // namespace tessaline::encoding::implementation
