// Guessing the encoding of a text from its first bytes, and the registry of the detectors that do so.
#pragma once

#include "tessaline/encoding/encoder_factory.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaline::encoding {

class EncodingDetector {
public:
    /// An encoding's number and name. The name finds it even when the number is MIB_OTHER.
    using Guess = std::pair<MIBenum, std::string>;

    EncodingDetector(const EncodingDetector&) = delete;
    EncodingDetector& operator=(const EncodingDetector&) = delete;
    virtual ~EncodingDetector() = default;

    const std::string& name() const { return name_; }

    /// convertibleBytes receives the number of leading bytes that the guess explains; a character that the end of the
    /// range cuts counts as explained. The range's pointers may not be null, even when it is empty.
    Guess detect(const Byte* first, const Byte* last, std::ptrdiff_t* convertibleBytes = nullptr) const;

    static void addDetector(std::unique_ptr<EncodingDetector> newDetector);
    /// Matches by compareEncodingNames; null if there is none.
    static EncodingDetector* findByName(std::string_view name);
    /// Appends every detector's name, in registry order.
    static void availableNames(std::vector<std::string>& names);

protected:
    explicit EncodingDetector(std::string name) : name_(std::move(name)) {}

private:
    /// convertibleBytes is never null.
    virtual Guess doDetect(const Byte* first, const Byte* last, std::ptrdiff_t* convertibleBytes) const = 0;

    std::string name_;
};

} // namespace tessaline::encoding
