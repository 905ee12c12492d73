// Recognises URIs in text, in the internationalised form of RFC 3987.
#pragma once

#include "tessaline/rules/word_set.hpp"

#include <memory>
#include <optional>
#include <set>

namespace tessaline::rules {

/// Accepts every well-formed scheme until it is given a list.
class URIDetector {
public:
    /// The detector of the schemes registered with IANA, in lower case.
    static std::shared_ptr<const URIDetector> defaultIANAURIDetector();

    /// The length of the URI that begins the text; 0 when none does.
    std::size_t detect(StringView text) const;
    /// The first URI in the text, as a part of it.
    std::optional<StringView> search(StringView text) const;

    /// Throws `std::invalid_argument`, and keeps the old list, unless there are names and all are well-formed.
    void setSchemes(const std::set<String>& schemes, bool caseInsensitive = false);
    void setSchemes(StringView schemes, Char separator, bool caseInsensitive = false);

private:
    std::optional<WordSet> schemes_;
};

} // namespace tessaline::rules
