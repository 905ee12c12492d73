/*
 * Provides the built-in encodings as one array of factories, created on the first call of
 * builtInFactories() and shared by all later ones. A row gives a factory its names, MIB number
 * and, except for Basic Latin, substitution byte, plus the part that sets its kind apart: a mask,
 * a byte table or a maker function. create() hands that part to the function that builds the
 * encoder, together with the factory itself as the encoding's properties. The factory classes add
 * no other state, so a new encoding of a known kind needs just a row.
 */
#include "tessaline/encoding/built_in_encodings.hpp"

#include "tessaline/encoding/single_byte_tables.hpp"

namespace tessaline::encoding::implementation {

namespace sbcs {
namespace {

// Serves the encodings that a table with one character per byte describes in full, so the rows
// differ in data only.
class SingleByteEncoderFactory final : public EncoderFactoryBase {
public:
    // The first 1 is the maximum number of native bytes, which MultiByteEncoderFactory leaves to
    // its rows. The base class takes the aliases before the substitution byte, the other way round
    // from this constructor.
    SingleByteEncoderFactory(const char* name, MIBenum mib, const char* displayName, const ByteTable& table,
                             Byte substitutionCharacter, const char* aliases)
        : EncoderFactoryBase(name, mib, displayName, 1, 1, aliases, substitutionCharacter), table_(table) {}

    // Each call gives the caller an encoder of its own, built from the same table.
    std::unique_ptr<Encoder> create() const override { return createSingleByteEncoder(*this, table_); }

private:
    // Only refers to the table, which has to outlive the factory. As the factories are static, a
    // row must name a table with static storage and never a temporary.
    const ByteTable& table_;
};

} // namespace
} // namespace sbcs

namespace {

// US-ASCII and ISO-8859-1 need no table, since their bytes equal the code points. The mask tells
// the two apart: 0x7F leaves seven bits, 0xFF all eight.
class BasicLatinEncoderFactory final : public EncoderFactoryBase {
public:
    // The substitution byte is fixed at 0x1A, so these rows do not give one, unlike those of the
    // other two kinds.
    BasicLatinEncoderFactory(const char* name, MIBenum mib, const char* displayName, Byte mask, const char* aliases)
        : EncoderFactoryBase(name, mib, displayName, 1, 1, aliases, 0x1A), mask_(mask) {}

    std::unique_ptr<Encoder> create() const override { return createBasicLatinEncoder(*this, mask_); }

private:
    Byte mask_;
};

// Serves the encodings that need conversion code of their own. That includes some that are decoded
// byte by byte: the ARMSCII sets have plain byte tables, but encode a ligature as two bytes, which
// the fixed maximum of SingleByteEncoderFactory does not allow for.
class MultiByteEncoderFactory final : public EncoderFactoryBase {
public:
    // `maximumNativeBytes` has to match what the maker's encoder can put out: 2 for the ARMSCII
    // sets because of their ligatures, 4 for UTF-8 because of its longest sequence.
    MultiByteEncoderFactory(const char* name, MIBenum mib, const char* displayName, EncoderMaker& make,
                            std::size_t maximumNativeBytes, Byte substitutionCharacter, const char* aliases)
        : EncoderFactoryBase(name, mib, displayName, maximumNativeBytes, 1, aliases, substitutionCharacter),
          make_(make) {}

    // The factory passes itself as the properties, so the same maker signature fits every row.
    std::unique_ptr<Encoder> create() const override { return make_(*this); }

private:
    // A reference to a function and not a pointer, so a row cannot leave it null.
    EncoderMaker& make_;
};

using Factory = std::unique_ptr<EncoderFactory>;

// Like the two helpers after it, returns the common base type, so that factories of different
// classes fit into one array. Aliases have no default here; both rows give some.
Factory basicLatin(const char* name, MIBenum mib, const char* displayName, Byte mask, const char* aliases) {
    return std::make_unique<BasicLatinEncoderFactory>(name, mib, displayName, mask, aliases);
}

// The aliases come last so that a row without any can leave them out, which gives an empty string.
// Several are written as one string with bars between them, as in cp864|csIBM864.
Factory singleByte(const char* name, MIBenum mib, const char* displayName, const ByteTable& table, Byte substitute,
                   const char* aliases = "") {
    // make_unique forwards the table as a reference, so the factory refers to the table named in
    // the row and not to a copy.
    return std::make_unique<sbcs::SingleByteEncoderFactory>(name, mib, displayName, table, substitute, aliases);
}

// Mind the order of the two numbers: the maximum first, then the substitution byte. Both are plain
// integers in the rows, so 2, 0x1A written the wrong way round would still compile and give a
// maximum of 26.
Factory multiByte(const char* name, MIBenum mib, const char* displayName, EncoderMaker& make, std::size_t maximumBytes,
                  Byte substitute, const char* aliases = "") {
    return std::make_unique<MultiByteEncoderFactory>(name, mib, displayName, make, maximumBytes, substitute, aliases);
}

} // namespace

// The span only views the factories. They stay in place until static objects are destroyed at
// exit, so a caller may keep pointers to them but must not delete them.
std::span<const Factory> builtInFactories() {
    // A local static is built when control first gets here, so even another static initializer
    // finds the list complete, and simultaneous first calls wait for one another. It is an array
    // because a std::vector could not be filled from this list: its elements would have to be
    // copied, which unique_ptr forbids. Many rows share MIB_OTHER, so that number does not
    // identify an encoding, and a display name may be empty, as it is for US-ASCII.
    static const Factory factories[] = {
        // Basic Latin
        basicLatin("US-ASCII", 3, "", 0x7F,
                   "ANSI_X3.4-1968|iso-ir-6|ANSI_X3.4-1986|ISO_646.irv:1991|ASCII|ISO646-US|us|IBM367|cp367"),
        basicLatin("ISO-8859-1", 4, "Western (ISO 8859-1)", 0xFF,
                   "iso-ir-100|ISO_8859-1|latin1|l1|IBM819|CP819|csISOLatin1"),
        // Arabic
        singleByte("ISO-8859-6", 9, "Arabic (ISO 8859-6)", sbcs::ISO_8859_6, 0x1A,
                   "iso-ir-127|ISO_8859-6|ECMA-114|ASMO-708|arabic|csISOLatinArabic"),
        singleByte("IBM864", 2051, "Arabic (IBM864)", sbcs::IBM_864, 0x7F, "cp864|csIBM864"),
        singleByte("IBM16804", MIB_OTHER, "Arabic (IBM16804 (IBM420 + Euro))", sbcs::IBM_16804, 0x3F,
                   "ibm-16804|ibm-16804_X110-1999"),
        singleByte("windows-1256", 2256, "Arabic (windows-1256)", sbcs::WINDOWS_1256, 0x3F),
        singleByte("IBM425", MIB_OTHER, "Arabic (IBM425)", sbcs::IBM_425, 0x3F, "ibm-425|ibm-425_P101-2000"),
        singleByte("IBM1046", MIB_OTHER, "Arabic (IBM1046)", sbcs::IBM_1046, 0x1A, "ibm-1046|ibm-1046_X110-1999"),
        singleByte("IBM9056", MIB_OTHER, "Arabic (IBM9056)", sbcs::IBM_9056, 0x7F, "ibm-9056|ibm-9056_P100-1995"),
        singleByte("IBM9238", MIB_OTHER, "Arabic (IBM9238)", sbcs::IBM_9238, 0x1A, "ibm-9238|ibm-9238_X110-1999"),
        // Armenian
        multiByte("ARMSCII-8", MIB_OTHER, "Armenian (ARMSCII-8)", createARMSCII8, 2, 0x1A),
        multiByte("ARMSCII-7", MIB_OTHER, "Armenian (ARMSCII-7)", createARMSCII7, 2, 0x1A),
        multiByte("ARMSCII-8A", MIB_OTHER, "Armenian (ARMSCII-8A)", createARMSCII8A, 2, 0x1A),
        // Cyrillic
        singleByte("ISO-8859-5", 8, "Cyrillic (ISO 8859-5)", sbcs::ISO_8859_5, 0x1A,
                   "iso-ir-144|ISO_8859-5|cyrillic|csISOLatinCyrillic"),
        singleByte("KOI8-R", 2084, "Cyrillic (KOI8-R)", sbcs::KOI8_R, 0x1A, "csKOI8R"),
        singleByte("KOI8-U", 2088, "Cyrillic/Ukrainian (KOI8-U)", sbcs::KOI8_U, 0x1A),
        singleByte("IBM808", MIB_OTHER, "Cyrillic/Russian (IBM808 (IBM866 + Euro))", sbcs::IBM_808, 0x7F),
        singleByte("IBM848", MIB_OTHER, "Cyrillic/Ukraine (IBM848 (IBM1125 + Euro))", sbcs::IBM_848, 0x7F),
        singleByte("IBM849", MIB_OTHER, "Cyrillic/Belarus (IBM849 (IBM1131 + Euro))", sbcs::IBM_849, 0x7F),
        singleByte("IBM872", MIB_OTHER, "Cyrillic (IBM872 (IBM855 + Euro))", sbcs::IBM_872, 0x7F),
        singleByte("IBM1154", MIB_OTHER, "Cyrillic/Multilingual (IBM1154)", sbcs::IBM_1154, 0x3F),
        singleByte("IBM1158", MIB_OTHER, "Cyrillic/Ukraine (EBCDIC (IBM1123 + Euro))", sbcs::IBM_1158, 0x3F),
        singleByte("windows-1251", 2251, "Cyrillic (windows-1251)", sbcs::WINDOWS_1251, 0x3F),
        // Greek
        singleByte("ISO-8859-7", 10, "Greek (ISO 8859-7)", sbcs::ISO_8859_7, 0x1A,
                   "iso-ir-126|ISO_8859-7|ELOT_928|ECMA-118|greek|greek8|csISOLatinGreek"),
        singleByte("IBM737", MIB_OTHER, "Greek (IBM737)", sbcs::IBM_737, 0x7F),
        singleByte("windows-1253", 2253, "Greek (windows-1253)", sbcs::WINDOWS_1253, 0x3F),
        singleByte("IBM9061", MIB_OTHER, "Greek (IBM9061)", sbcs::IBM_9061, 0x7F),
        // Hebrew
        singleByte("ISO-8859-8", 11, "Hebrew (ISO 8859-8)", sbcs::ISO_8859_8, 0x1A,
                   "iso-ir-138|ISO_8859-8|hebrew|csISOLatinHebrew"),
        singleByte("IBM867", MIB_OTHER, "Hebrew (IBM867)", sbcs::IBM_867, 0x7F),
        singleByte("IBM12712", MIB_OTHER, "Hebrew (IBM12712)", sbcs::IBM_12712, 0x3F),
        singleByte("windows-1255", 2255, "Hebrew (windows-1255)", sbcs::WINDOWS_1255, 0x3F),
        singleByte("IBM4899", MIB_OTHER, "Hebrew (IBM4899)", sbcs::IBM_4899, 0x3F),
        singleByte("IBM4952", MIB_OTHER, "Hebrew (IBM4952)", sbcs::IBM_4952, 0x7F),
        singleByte("IBM9048", MIB_OTHER, "Hebrew (IBM9048)", sbcs::IBM_9048, 0x7F),
        // Irish
        singleByte("I.S. 434", MIB_OTHER, "Irish (I.S. 434)", sbcs::IS_434, 0x1A),
        // Japanese
        multiByte("Shift_JIS", 17, "Japanese (Shift_JIS)", createShiftJIS, 2, 0x3F, "MS_Kanji|csShiftJIS"),
        multiByte("Shift_JIS-2004", MIB_OTHER, "Japanese (Shift_JIS-2004)", createShiftJIS2004, 2, 0x3F),
        multiByte("EUC-JP", 18, "Japanese (EUC-JP)", createEUCJP, 3, 0x3F,
                  "Extended_UNIX_Code_Packed_Format_for_Japanese|csEUCPkdFmtJapanese"),
        multiByte("EUC-JIS-2004", MIB_OTHER, "Japanese (EUC-JIS-2004)", createEUCJIS2004, 3, 0x3F),
        multiByte("ISO-2022-JP", 39, "Japanese (ISO-2022-JP)", createISO2022JP, 8, 0x3F, "csISO2022JP"),
        multiByte("ISO-2022-JP-2", 40, "Japanese (ISO-2022-JP-2)", createISO2022JP2, 9, 0x3F, "csISO2022JP2"),
        multiByte("ISO-2022-JP-2004", MIB_OTHER, "Japanese (ISO-2022-JP-2004)", createISO2022JP2004, 9, 0x3F),
        multiByte("ISO-2022-JP-1", MIB_OTHER, "Japanese (ISO-2022-JP-1)", createISO2022JP1, 9, 0x3F),
        multiByte("ISO-2022-JP-2004-Strict", MIB_OTHER, "Japanese (ISO-2022-JP-2004-Strict)", createISO2022JP2004Strict,
                  9, 0x3F),
        multiByte("ISO-2022-JP-2004-Compatible", MIB_OTHER, "Japanese (ISO-2022-JP-2004-Compatible)",
                  createISO2022JP2004Compatible, 9, 0x3F),
        // Korean
        multiByte("UHC", 36, "Korean (UHC)", createUHC, 2, 0x3F,
                  "KS_C_5601-1987|iso-ir-149|KS_C_5601-1989|KSC_5601|korean|csKSC56011987"),
        multiByte("EUC-KR", 38, "Korean (EUC-KR)", createEUCKR, 2, 0x1A, "csEUCKR"),
        multiByte("ISO-2022-KR", 37, "Korean (ISO-2022-KR)", createISO2022KR, 7, 0x1A, "csISO2022KR"),
        // Lao
        singleByte("IBM1132", MIB_OTHER, "Lao (EBCDIC)", sbcs::IBM_1132, 0x3F),
        singleByte("IBM1133", MIB_OTHER, "Lao (IBM1133)", sbcs::IBM_1133, 0x1A),
        singleByte("MuleLao-1", MIB_OTHER, "Lao (MuleLao-1)", sbcs::MULELAO_1, 0x1A),
        // Latin
        singleByte("ISO-8859-2", 5, "Central (ISO 8859-2)", sbcs::ISO_8859_2, 0x1A,
                   "iso-ir-101|ISO_8859-2|latin2|l2|csISOLatin2"),
        singleByte("ISO-8859-3", 6, "Southern (ISO 8859-3)", sbcs::ISO_8859_3, 0x1A,
                   "iso-ir-109|ISO_8859-3|latin3|l3|csISOLatin3"),
        singleByte("ISO-8859-4", 7, "Baltic (ISO 8859-4)", sbcs::ISO_8859_4, 0x1A,
                   "iso-ir-110|ISO_8859-4|latin4|l4|csISOLatin4"),
        singleByte("ISO-8859-9", 12, "Turkish (ISO 8859-9)", sbcs::ISO_8859_9, 0x1A,
                   "iso-ir-148|ISO_8859-9|latin5|l5|csISOLatin5"),
        singleByte("ISO-8859-10", 13, "Northern (ISO 8859-10)", sbcs::ISO_8859_10, 0x1A,
                   "iso-ir-157|l6|ISO_8859-10:1992|csISOLatin6|latin6"),
        singleByte("ISO-8859-13", 109, "Baltic (ISO 8859-13)", sbcs::ISO_8859_13, 0x1A),
        singleByte("ISO-8859-14", 110, "Celtic (ISO 8859-14)", sbcs::ISO_8859_14, 0x1A,
                   "iso-ir-199|ISO_8859-14:1998|ISO_8859-14|latin8|iso-celtic|l8"),
        singleByte("ISO-8859-15", 111, "Western (ISO 8859-15)", sbcs::ISO_8859_15, 0x1A, "ISO_8859-15|Latin-9"),
        singleByte("ISO-8859-16", 112, "Romanian (ISO 8859-16)", sbcs::ISO_8859_16, 0x1A,
                   "iso-ir-226|ISO_8859-16:2001|ISO_8859-16|latin10|l10"),
        // Thai
        singleByte("ISO-8859-11", MIB_OTHER, "Thai (ISO 8859-11)", sbcs::ISO_8859_11, 0x1A),
        singleByte("TIS-620", 2259, "Thai (TIS 620-2533)", sbcs::TIS_620, 0x1A),
        singleByte("IBM874", MIB_OTHER, "Thai (IBM874)", sbcs::IBM_874, 0x7F),
        singleByte("IBM1160", MIB_OTHER, "Thai (EBCDIC)", sbcs::IBM_1160, 0x3F),
        singleByte("IBM1162", MIB_OTHER, "Thai (IBM1162)", sbcs::IBM_1162, 0x1A),
        singleByte("windows-874", MIB_OTHER, "Thai (windows-874)", sbcs::WINDOWS_874, 0x3F),
        singleByte("IBM1161", MIB_OTHER, "Thai (IBM1161)", sbcs::IBM_1161, 0x3F),
        // Miscellaneous
        singleByte("Nextstep", MIB_OTHER, "", sbcs::NEXTSTEP, 0x1A),
        singleByte("Atarist ST/TT", MIB_OTHER, "", sbcs::ATARI_ST, 0x1A),
        // Unicode
        multiByte("UTF-8", 106, "Unicode (UTF-8)", createUTF8, 4, 0x1A),
        multiByte("UTF-16LE", 1014, "Unicode (UTF-16LE)", createUTF16LE, 2, 0x1A),
        multiByte("UTF-16BE", 1013, "Unicode (UTF-16BE)", createUTF16BE, 2, 0x1A),
        multiByte("UTF-7", 1012, "Unicode (UTF-7)", createUTF7, 8, 0x1A),
        multiByte("UTF-32LE", 1019, "Unicode (UTF-32LE)", createUTF32LE, 4, 0x1A),
        multiByte("UTF-32BE", 1018, "Unicode (UTF-32BE)", createUTF32BE, 4, 0x1A),
        multiByte("UTF-5", MIB_OTHER, "Unicode (UTF-5)", createUTF5, 6, 0x1A),
        // Vietnamese
        singleByte("VISCII", 2082, "Vietnamese (VISCII)", sbcs::VISCII, 0x1A, "csVISCII"),
        multiByte("VIQR", 2083, "Vietnamese (VIQR)", createVIQR, 3, 0x1A, "csVIQR"),
        singleByte("TCVN", MIB_OTHER, "Vietnamese (TCVN)", sbcs::TCVN, 0x1A),
        singleByte("IBM1164", MIB_OTHER, "Vietnamese (EBCDIC Viet Nam (IBM1130 + Euro))", sbcs::IBM_1164, 0x3F),
        singleByte("IBM1165", MIB_OTHER, "Vietnamese (EBCDIC)", sbcs::IBM_1165, 0x3F),
        singleByte("windows-1258", 2258, "Vietnamese (Windows)", sbcs::WINDOWS_1258, 0x3F),
        singleByte("VPS", MIB_OTHER, "Vietnamese (VPS)", sbcs::VPS, 0x1A),
        singleByte("IBM1163", MIB_OTHER, "Vietnamese (IBM1163)", sbcs::IBM_1163, 0x1A),
    };
    // The array converts to a span along with its length, so adding a row leaves no count to be
    // updated.
    return factories;
}

} // namespace tessaline::encoding::implementation
