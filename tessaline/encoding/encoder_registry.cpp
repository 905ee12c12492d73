/*
 * Holds the list of encoder factories and makes encoders from it by name, number or position. The
 * list starts with the built-in factories and grows through addFactory. Lookups by name or number
 * walk it in order and take the first match, so an earlier factory wins over a later one that
 * answers to the same name or number. A failed lookup gives a null factory, which createWith turns
 * into a null encoder.
 */
#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/encoder.hpp"

#include <algorithm>
#include <locale>

namespace tessaline::encoding {

namespace {

/// Walks over the characters of an encoding's name that count in a comparison.
class NameCursor {
public:
    explicit NameCursor(std::string_view name) : rest_(name) {}

    bool atEnd() const { return rest_.empty(); }
    char current() const { return std::tolower(rest_.front(), std::locale::classic()); }

    /// Steps over the current character if it is punctuation or a leading zero.
    bool skip() {
        // A zero counts only straight after a digit: "ISO-08859" drops its 0 and equals
        // "ISO-8859", while the 0 in "10" stays. The cursor may not be at its end here.
        if (current() == '0' ? afterDigit_ : std::isalnum(current(), std::locale::classic()))
            return false;
        afterDigit_ = false;
        rest_.remove_prefix(1);
        return true;
    }

    void advance() {
        afterDigit_ = std::isdigit(current(), std::locale::classic());
        rest_.remove_prefix(1);
    }

private:
    std::string_view rest_;
    bool afterDigit_ = false;
};

bool answersTo(const IEncodingProperties& encoding, std::string_view name) {
    // Without aliases the string ends in '|', and the loop stops after the name. Empty pieces are
    // passed over, as they would equal an empty name.
    const std::string names = encoding.name() + '|' + encoding.aliases();
    for (std::size_t first = 0, last; first < names.size(); first = last + 1) {
        last = std::min(names.find('|', first), names.size());
        if (last > first && compareEncodingNames(name, std::string_view(names).substr(first, last - first)) == 0)
            return true;
    }
    return false;
}

std::vector<EncoderFactory*>& registry() {
    // Filled on the first call. The list borrows its pointers; ownership stays with what
    // builtInFactories returns.
    static std::vector<EncoderFactory*> factories = [] {
        std::vector<EncoderFactory*> builtIn;
        for (const auto& factory : implementation::builtInFactories())
            builtIn.push_back(factory.get());
        return builtIn;
    }();
    return factories;
}

EncoderFactory* findFactory(auto predicate) {
    const auto found = std::ranges::find_if(registry(), predicate);
    return found != registry().end() ? *found : nullptr;
}

std::unique_ptr<Encoder> createWith(const EncoderFactory* factory) {
    return factory ? factory->create() : nullptr;
}

} // namespace

int compareEncodingNames(std::string_view first, std::string_view second) {
    NameCursor left(first), right(second);
    while (!left.atEnd() && !right.atEnd()) {
        // After one skip both ends are tested again, since current() needs a character to look at.
        if (left.skip() || right.skip())
            continue;
        if (left.current() != right.current())
            return left.current() - right.current();
        left.advance();
        right.advance();
    }
    // The name with characters left over is the greater: "UTF-16" against "UTF-16LE" gives -1.
    return !left.atEnd() ? 1 : !right.atEnd() ? -1 : 0;
}

const std::vector<EncoderFactory*>& Encoder::factoryRegistry() {
    return registry();
}

void Encoder::addFactory(EncoderFactory& factory) {
    // Only the address is stored, so the factory must outlive its use through the list. Appending
    // keeps earlier positions but can invalidate iterators into the list.
    registry().push_back(&factory);
}

EncoderFactory* Encoder::findFactoryByMIBenum(MIBenum mib) {
    // The numbers below that of US-ASCII mean "other" and "unknown".
    if (mib < MIB_US_ASCII)
        return nullptr;
    return findFactory([&](const EncoderFactory* factory) { return factory->mibEnum() == mib; });
}

EncoderFactory* Encoder::findFactoryByName(std::string_view name) {
    return findFactory([&](const EncoderFactory* factory) { return answersTo(*factory, name); });
}

std::unique_ptr<Encoder> Encoder::createByMIBenum(MIBenum mib) {
    return createWith(findFactoryByMIBenum(mib));
}

std::unique_ptr<Encoder> Encoder::createByName(std::string_view name) {
    return createWith(findFactoryByName(name));
}

std::unique_ptr<Encoder> Encoder::createByRegistryIndex(std::size_t position) {
    return createWith(position < registry().size() ? registry()[position] : nullptr);
}

bool Encoder::isSupported(std::string_view name) {
    return findFactoryByName(name) != nullptr;
}

Encoder& Encoder::defaultEncoder() {
    // Made once and shared by all callers. The list must hold a factory numbered MIB_UTF_8 by the
    // first call, since the result is dereferenced.
    static const std::unique_ptr<Encoder> encoder = createByMIBenum(MIB_UTF_8);
    return *encoder;
}

} // namespace tessaline::encoding
