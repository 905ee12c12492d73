/*
 * Puts argument checks in front of an encoder's virtual conversions and builds whole-string
 * conversion on top of them. The pointer overloads check their ranges and hand over to
 * doFromUnicode or doToUnicode; the string overloads and canEncode run through convertWhole, which
 * calls the pointer overloads again for as long as the output runs out. A whole conversion changes
 * the encoder's flags while it runs, so one encoder must not serve two of them at once.
 */
#include "tessaline/encoding/encoder.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/text/utf16.hpp"

#include <optional>

namespace tessaline::encoding {

namespace {

template <typename To, typename From>
void checkRanges(const To* to, const To* toEnd, const From* from, const From* fromEnd) {
    if (!to || !toEnd || !from || !fromEnd)
        throw NullPointerException("");
    if (to > toEnd)
        throw std::invalid_argument("to > toEnd");
    if (from > fromEnd)
        throw std::invalid_argument("from > fromEnd");
}

template <typename To, typename From>
using Converter = Encoder::Result (Encoder::*)(To*, To*, To*&, const From*, const From*, const From*&);

/// Converts all of a range into a string that grows as needed; nothing if the conversion fails.
template <typename Output, typename To, typename From>
std::optional<Output> convertWhole(Encoder& encoder, Converter<To, From> convert, const From* from, std::size_t length,
                                   std::size_t expansion) {
    // checkRanges rejects null even for an empty range, and an empty view may hold a null pointer,
    // so a local unit lends its address.
    const From nothing{};
    if (length == 0)
        from = &nothing;
    const From* const fromEnd = from + length;
    const int beginning = encoder.flags() & Encoder::BEGINNING_OF_BUFFER;

    Output output;
    Encoder::Result result;
    do {
        const std::size_t written = output.size();
        // Room is added behind what is already written: 5 units at an expansion of 3 give 5 * 3 +
        // 9 = 24 more per round. The constant leaves room even when length is 0, where a byte
        // order mark may still be due.
        output.resize(written + length * expansion + Encoder::MINIMUM_OUTPUT_SIZE);
        To* const first = reinterpret_cast<To*>(output.data());
        To* toNext;
        // from goes in by value and comes back as fromNext, so the next round starts at the first
        // unread unit.
        result = (encoder.*convert)(first + written, first + output.size(), toNext, from, fromEnd, from);
        output.resize(toNext - first);
        // With the bit still set, a later round would write a second byte order mark, or look for
        // one in mid-text.
        encoder.setFlags(encoder.flags() & ~Encoder::BEGINNING_OF_BUFFER);
    } while (result == Encoder::INSUFFICIENT_BUFFER);
    encoder.setFlags(encoder.flags() | beginning);

    if (result != Encoder::COMPLETED)
        return std::nullopt;
    return output;
}

std::optional<std::string> encodeWhole(Encoder& encoder, StringView text) {
    encoder.resetEncodingState();
    return convertWhole<std::string, Byte, Char>(encoder, &Encoder::fromUnicode, text.data(), text.size(),
                                                 encoder.properties().maximumNativeBytes());
}

} // namespace

Encoder& Encoder::setFlags(int newFlags) {
    // Throws before storing, so a rejected value leaves the old flags in force.
    if (newFlags & ~(BEGINNING_OF_BUFFER | END_OF_BUFFER | UNICODE_BYTE_ORDER_MARK))
        throw UnknownValueException("newFlags");
    flags_ = newFlags;
    return *this;
}

Encoder& Encoder::setSubstitutionPolicy(SubstitutionPolicy newPolicy) {
    if (newPolicy < DONT_SUBSTITUTE || newPolicy > IGNORE_UNMAPPABLE_CHARACTERS)
        throw UnknownValueException("newPolicy");
    policy_ = newPolicy;
    return *this;
}

Encoder::Result Encoder::fromUnicode(Byte* to, Byte* toEnd, Byte*& toNext, const Char* from, const Char* fromEnd,
                                     const Char*& fromNext) {
    checkRanges(to, toEnd, from, fromEnd);
    toNext = nullptr;
    fromNext = nullptr;
    return doFromUnicode(to, toEnd, toNext, from, fromEnd, fromNext);
}

Encoder::Result Encoder::toUnicode(Char* to, Char* toEnd, Char*& toNext, const Byte* from, const Byte* fromEnd,
                                   const Byte*& fromNext) {
    checkRanges(to, toEnd, from, fromEnd);
    toNext = nullptr;
    fromNext = nullptr;
    return doToUnicode(to, toEnd, toNext, from, fromEnd, fromNext);
}

std::string Encoder::fromUnicode(StringView text) {
    return encodeWhole(*this, text).value_or("");
}

String Encoder::toUnicode(std::string_view bytes) {
    return convertWhole<String, Char, Byte>(*this, &Encoder::toUnicode, reinterpret_cast<const Byte*>(bytes.data()),
                                            bytes.size(), properties().maximumUCSLength())
        .value_or(L"");
}

bool Encoder::canEncode(const Char* first, const Char* last) {
    if (!first)
        throw NullPointerException("first");
    if (!last)
        throw NullPointerException("last");
    if (first > last)
        throw std::invalid_argument("first > last");
    // An empty result still counts as success here. Under a policy that replaces or ignores, an
    // unmappable character does not fail the conversion, so the answer is then true for it.
    return encodeWhole(*this, StringView(first, last)).has_value();
}

bool Encoder::canEncode(CodePoint c) {
    if (!text::utf16::isScalarValue(c))
        throw std::invalid_argument("the code point is not a scalar value.");
    // A code point above U+FFFF fills both units, and the range then ends at units + 2.
    Char units[2];
    return canEncode(units, units + text::utf16::encode(c, units));
}

} // namespace tessaline::encoding
