#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"
#include "tessaline/encoding/single_byte_tables.hpp"

namespace tessaline::encoding::implementation {

namespace {

/// Each vowel, followed by its forms with the tone marks in the order of TONE_MARKS.
constexpr StringView VOWELS[] = {L"AÁÀẢÃẠ", L"aáàảãạ", L"ĂẮẰẲẴẶ", L"ăắằẳẵặ", L"ÂẤẦẨẪẬ", L"âấầẩẫậ",
                                 L"EÉÈẺẼẸ", L"eéèẻẽẹ", L"ÊẾỀỂỄỆ", L"êếềểễệ", L"IÍÌỈĨỊ", L"iíìỉĩị",
                                 L"OÓÒỎÕỌ", L"oóòỏõọ", L"ÔỐỒỔỖỘ", L"ôốồổỗộ", L"ƠỚỜỞỠỢ", L"ơớờởỡợ",
                                 L"UÚÙỦŨỤ", L"uúùủũụ", L"ƯỨỪỬỮỰ", L"ưứừửữự", L"YÝỲỶỸỴ", L"yýỳỷỹỵ"};
constexpr std::string_view TONE_MARKS = "'`?~.";

/// A letter, a mark that changes its quality, and the outcome. The first spelling of a letter is the one written.
constexpr StringView QUALITIES[] = {L"A(Ă", L"a(ă", L"A^Â", L"a^â", L"E^Ê", L"e^ê", L"O^Ô", L"o^ô",
                                    L"O+Ơ", L"o+ơ", L"U+Ư", L"u+ư", L"DDĐ", L"DdĐ", L"dDĐ", L"ddđ"};

constexpr char ESCAPE = '\\';

/// How VIQR spells the characters of VISCII. A letter is named by its byte in VISCII.
class Orthography {
public:
    static const Orthography& instance() {
        static const Orthography orthography;
        return orthography;
    }

    std::optional<Byte> letterOf(CodePoint c) const {
        const unsigned letter = letters_[c];
        return letter != 0 || c == 0 ? std::optional<Byte>(letter) : std::nullopt;
    }

    std::string_view spellingOf(Byte letter) const { return spellings_[letter]; }
    bool takesMarks(Byte letter) const { return takesMarks_[letter]; }
    /// The letter with a mark added; 0 if the mark does not apply.
    Byte compose(Byte letter, Byte mark) const { return mark < 0x80 ? compositions_[letter][mark] : 0; }

private:
    Orthography() {
        for (unsigned letter = 0; letter < spellings_.size(); ++letter) {
            if (sbcs::VISCII[letter] < 0x80)
                spellings_[letter] = static_cast<char>(letter);
        }
        for (const StringView quality : QUALITIES)
            add(quality[0], static_cast<char>(quality[1]), quality[2]);
        for (const StringView forms : VOWELS) {
            for (std::size_t tone = 0; tone < TONE_MARKS.size(); ++tone)
                add(forms[0], TONE_MARKS[tone], forms[tone + 1]);
        }
    }

    void add(Char base, char mark, Char outcome) {
        const Byte letter = letters_[base], composed = letters_[outcome];
        takesMarks_[letter] = true;
        compositions_[letter][mark] = composed;
        if (spellings_[composed].empty())
            spellings_[composed] = spellings_[letter] + mark;
    }

    ReverseTable letters_{sbcs::VISCII};
    std::array<std::string, 256> spellings_;
    std::array<bool, 256> takesMarks_{};
    std::array<std::array<Byte, 0x80>, 256> compositions_{};
};

/// RFC 1456.
class VIQREncoder final : public CharacterEncoder<VIQREncoder> {
public:
    using CharacterEncoder::CharacterEncoder;

    void resetDecodingState() override { mode_ = Mode::ALWAYS; }
    void resetEncodingState() override { previous_ = 0; }

    Step encode(Encoding& c) {
        const auto found = orthography_.letterOf(c[0]);
        if (!found && c.policy != REPLACE_UNMAPPABLE_CHARACTERS)
            return c.unmappable(1);
        const Byte letter = found.value_or(c.substitute);
        const std::string_view spelling = orthography_.spellingOf(letter);
        const bool escaped = letter == ESCAPE || orthography_.compose(previous_, spelling[0]) != 0;
        if (c.room() < spelling.size() + escaped)
            return INSUFFICIENT_BUFFER;
        if (escaped)
            c.convert(0, ESCAPE);
        previous_ = letter;
        return c.convertBytes(spelling, 1);
    }

    Step finishEncoding(Encoding&) {
        previous_ = 0;
        return GO_ON;
    }

    Step decode(Decoding& c) {
        if (c[0] >= 0x80)
            return UNMAPPABLE_CHARACTER;
        if (c[0] != ESCAPE)
            return decodeLetter(c, 0, mode_ == Mode::ALWAYS);
        if (c.available() < 2)
            return c.endsText ? c.convert(1, ESCAPE) : COMPLETED;
        if (c[1] >= 0x80)
            return c.skip(1);
        if (const std::size_t mode = MODE_LETTERS.find(static_cast<char>(c[1])); mode != MODE_LETTERS.npos) {
            mode_ = static_cast<Mode>(mode / 2);
            return c.skip(2);
        }
        return decodeLetter(c, 1, mode_ != Mode::NEVER);
    }

private:
    /// When a letter takes the marks that follow it; in the order of the letters that switch to each after an escape.
    enum class Mode { NEVER, AFTER_ESCAPE, ALWAYS };
    static constexpr std::string_view MODE_LETTERS = "LlMmVv";

    Step decodeLetter(Decoding& c, std::size_t offset, bool composing) const {
        Byte letter = c[offset];
        std::size_t length = offset + 1;
        if (!composing || !orthography_.takesMarks(letter))
            return c.convert(length, letter);
        for (; orthography_.takesMarks(letter); ++length) {
            if (c.awaits(length + 1))
                return COMPLETED;
            const Byte composed = length < c.available() ? orthography_.compose(letter, c[length]) : 0;
            if (composed == 0)
                break;
            letter = composed;
        }
        return c.convert(length, sbcs::VISCII[letter]);
    }

    const Orthography& orthography_ = Orthography::instance();
    Mode mode_ = Mode::ALWAYS;
    Byte previous_ = 0; ///< The letter last written, which the next must not join by accident.
};

} // namespace

std::unique_ptr<Encoder> createVIQR(const IEncodingProperties& properties) {
    return std::make_unique<VIQREncoder>(properties);
}

} // namespace tessaline::encoding::implementation
