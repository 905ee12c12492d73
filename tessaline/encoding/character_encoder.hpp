// The loop that every encoder shares, so that each need only say how one character is converted.
#pragma once

#include "tessaline/encoding/conversion.hpp"

namespace tessaline::encoding::implementation {

/// Derived offers `Step encode(Encoding&)` and `Step decode(Decoding&)`, which are called while input remains, and may
/// hide the public defaults below. A step changes the encoder's state only if it answers GO_ON.
template <typename Derived>
class CharacterEncoder : public Encoder {
public:
    static constexpr std::string_view BYTE_ORDER_MARK = "";

    explicit CharacterEncoder(const IEncodingProperties& properties) : properties_(properties) {}

    const IEncodingProperties& properties() const final { return properties_; }

    /// Called when the whole text has been read, perhaps more than once.
    Step finishEncoding(Encoding&) { return GO_ON; }
    void finishDecoding() {}

private:
    // Flattening lets the conversion's pointers live in registers.
    [[gnu::flatten]] Result doFromUnicode(Byte* to, Byte* toEnd, Byte*& toNext, const Char* from, const Char* fromEnd,
                                          const Char*& fromNext) final {
        Encoding c{
            {from, fromEnd, to, toEnd, has(END_OF_BUFFER), substitutionPolicy(), properties_.substitutionCharacter()}};
        Step step = GO_ON;
        if (has(BEGINNING_OF_BUFFER) && has(UNICODE_BYTE_ORDER_MARK))
            step = c.convertBytes(Derived::BYTE_ORDER_MARK, 0);
        while (step == GO_ON && c.available() > 0)
            step = derived().encode(c);
        if (step == GO_ON && c.endsText)
            step = derived().finishEncoding(c);
        toNext = c.to;
        fromNext = c.from;
        return step.value_or(COMPLETED);
    }

    [[gnu::flatten]] Result doToUnicode(Char* to, Char* toEnd, Char*& toNext, const Byte* from, const Byte* fromEnd,
                                        const Byte*& fromNext) final {
        Decoding c{{from, fromEnd, to, toEnd, has(END_OF_BUFFER), substitutionPolicy(), REPLACEMENT_CHARACTER}};
        Step step = has(BEGINNING_OF_BUFFER) ? readByteOrderMark(c) : GO_ON;
        while (step == GO_ON && c.available() > 0)
            step = derived().decode(c);
        if (step == GO_ON && c.endsText)
            derived().finishDecoding();
        toNext = c.to;
        fromNext = c.from;
        return step.value_or(COMPLETED);
    }

    /// A mark that is cut short needs no care here: decode() holds it back like any other cut character.
    Step readByteOrderMark(Decoding& c) {
        constexpr std::string_view mark = Derived::BYTE_ORDER_MARK;
        const bool found = !mark.empty() && c.startsWith(mark);
        setFlags(found ? flags() | UNICODE_BYTE_ORDER_MARK : flags() & ~UNICODE_BYTE_ORDER_MARK);
        return c.skip(found ? mark.size() : 0);
    }

    bool has(Flag flag) const { return (flags() & flag) != 0; }
    Derived& derived() { return static_cast<Derived&>(*this); }

    const IEncodingProperties& properties_;
};

} // namespace tessaline::encoding::implementation
