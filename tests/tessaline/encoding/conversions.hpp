// Drives an encoder through a text in pieces, as a stream would, and finds what it can write.
#pragma once

#include "tessaline/encoding/encoder.hpp"
#include "tessaline/text/utf_iterators.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace tessaline::encoding::test {

template <typename Text>
struct Outcome {
    Text output;
    Encoder::Result result = Encoder::COMPLETED;
    std::size_t unread = 0;
    bool byteOrderMark = false;

    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& o, std::ostream* out) {
        *out << testing::PrintToString(std::tuple(o.output, o.result, o.unread, o.byteOrderMark));
    }
};

struct Options {
    Encoder::SubstitutionPolicy policy = Encoder::DONT_SUBSTITUTE;
    bool byteOrderMark = false;
    std::size_t inputSize = 1 << 16;
    std::size_t outputSize = 1 << 12;
};

/// Both buffers of every call are allocated to the exact size, so that the sanitizers see any access beyond them.
template <typename To, typename From, typename Output>
Outcome<Output> convertInPieces(std::string_view encoding, const auto& input, const Options& options, auto convert) {
    const auto encoder = Encoder::createByName(encoding);
    encoder->setSubstitutionPolicy(options.policy).setFlags(options.byteOrderMark * Encoder::UNICODE_BYTE_ORDER_MARK);
    Outcome<Output> outcome;
    std::size_t read = 0, offered = 0, room = options.outputSize;
    for (bool ending = false;;) {
        // The end is announced in a call of its own, after the last piece has been offered without it.
        if (outcome.result == Encoder::COMPLETED) {
            ending = offered == input.size();
            offered = std::min(offered + options.inputSize, input.size());
        }
        const bool beginning = read == 0 && outcome.output.empty();
        encoder->setFlags((encoder->flags() & Encoder::UNICODE_BYTE_ORDER_MARK) |
                          beginning * Encoder::BEGINNING_OF_BUFFER | ending * Encoder::END_OF_BUFFER);
        const auto from = std::make_unique<From[]>(offered - read);
        std::copy(input.begin() + read, input.begin() + offered, from.get());
        std::vector<To> to(room);
        To* toNext;
        const From* fromNext;
        outcome.result =
            convert(*encoder, to.data(), to.data() + room, toNext, from.get(), from.get() + (offered - read), fromNext);
        outcome.output.append(to.data(), toNext);
        read += fromNext - from.get();

        if (outcome.result == Encoder::INSUFFICIENT_BUFFER) {
            room = toNext == to.data() ? room + 1 : options.outputSize;
            if (room > std::max(options.outputSize, Encoder::MINIMUM_OUTPUT_SIZE))
                throw std::logic_error("the encoder makes no progress");
        } else if (outcome.result != Encoder::COMPLETED || ending) {
            outcome.unread = input.size() - read;
            outcome.byteOrderMark = encoder->flags() & Encoder::UNICODE_BYTE_ORDER_MARK;
            return outcome;
        }
    }
}

inline Outcome<std::string> encode(std::string_view encoding, StringView text, const Options& options = {}) {
    return convertInPieces<Byte, Char, std::string>(encoding, text, options, [](Encoder& encoder, auto&&... arguments) {
        return encoder.fromUnicode(arguments...);
    });
}

inline Outcome<String> decode(std::string_view encoding, std::string_view bytes, const Options& options = {}) {
    return convertInPieces<Char, Byte, String>(encoding, bytes, options, [](Encoder& encoder, auto&&... arguments) {
        return encoder.toUnicode(arguments...);
    });
}

/// What comes back of the characters below a limit that an encoding can write. U+FFFD and the Armenian ligatures are
/// not tried, since some encodings write them one way only.
inline std::vector<CodePoint> repertoireOf(std::string_view encoding, CodePoint limit) {
    static std::map<CodePoint, String> textsByLimit;
    String& all = textsByLimit[limit];
    for (CodePoint c = all.empty() ? 0 : limit; c < limit; ++c) {
        if (!text::utf16::isSurrogate(c) && c != 0xFFFD && c != 0x587 && (c < 0xFB13 || c > 0xFB17))
            text::utf16::append(all, c);
    }
    const auto encoder = Encoder::createByName(encoding);
    const std::string bytes = encoder->setSubstitutionPolicy(Encoder::IGNORE_UNMAPPABLE_CHARACTERS).fromUnicode(all);
    const String survivors = encoder->setSubstitutionPolicy(Encoder::DONT_SUBSTITUTE).toUnicode(bytes);
    EXPECT_TRUE(encoder->fromUnicode(survivors) == bytes);
    const text::UTF16To32Iterator characters(survivors);
    return {characters.begin(), characters.end()};
}

} // namespace tessaline::encoding::test
