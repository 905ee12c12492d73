#!/usr/bin/env python3
"""Generates tessaline/text/tables/ from the Unicode Character Database.

Usage: generate_unicode_tables.py UCD_FOLDER
"""

import re
import sys
import textwrap
from pathlib import Path

VERSION = "5.1.0"
CODE_POINTS = 0x110000
OUTPUT = Path(__file__).resolve().parent.parent / "tessaline" / "text" / "tables"

# Property values are numbered in these orders, from these numbers on.
FIRST_CATEGORY, FIRST_BLOCK, FIRST_SCRIPT, FIRST_BINARY_PROPERTY = 1, 39, 211, 296
CATEGORIES = """Lu Ll Lt Lm Lo Mn Mc Me Nd Nl No Pc Pd Ps Pe Pi Pf Po Sm Sc Sk So Zs Zl Zp Cc Cf Cs Co Cn
    L LC M N P S Z C""".split()
SCRIPTS = """Unknown Common Latin Greek Cyrillic Armenian Hebrew Arabic Syriac Thaana Devanagari Bengali Gurmukhi
    Gujarati Oriya Tamil Telugu Kannada Malayalam Sinhala Thai Lao Tibetan Myanmar Georgian Hangul Ethiopic Cherokee
    Canadian_Aboriginal Ogham Runic Khmer Mongolian Hiragana Katakana Bopomofo Han Yi Old_Italic Gothic Deseret
    Inherited Tagalog Hanunoo Buhid Tagbanwa Limbu Tai_Le Linear_B Ugaritic Shavian Osmanya Cypriot Braille Buginese
    Coptic New_Tai_Lue Glagolitic Tifinagh Syloti_Nagri Old_Persian Kharoshthi Balinese Cuneiform Phoenician Phags_Pa
    Nko Sundanese Lepcha Ol_Chiki Vai Saurashtra Kayah_Li Rejang Lycian Carian Lydian Cham
    Katakana_Or_Hiragana""".split()
BINARY_PROPERTIES = """Alphabetic ASCII_Hex_Digit Bidi_Control Bidi_Mirrored Composition_Exclusion Dash
    Default_Ignorable_Code_Point Deprecated Diacritic Expands_On_NFC Expands_On_NFD Expands_On_NFKC Expands_On_NFKD
    Extender Full_Composition_Exclusion Grapheme_Base Grapheme_Extend Hex_Digit Hyphen ID_Continue ID_Start Ideographic
    IDS_Binary_Operator IDS_Trinary_Operator Join_Control Logical_Order_Exception Lowercase Math
    Noncharacter_Code_Point Other_Alphabetic Other_Default_Ignorable_Code_Point Other_Grapheme_Extend Other_ID_Continue
    Other_ID_Start Other_Lowercase Other_Math Other_Uppercase Pattern_Syntax Pattern_White_Space Quotation_Mark Radical
    Soft_Dotted STerm Terminal_Punctuation Unified_Ideograph Uppercase Variation_Selector White_Space XID_Continue
    XID_Start""".split()


def records(path):
    """The fields of each line, without comments."""
    lines = (line.partition("#")[0].strip() for line in path.read_text(encoding="latin-1").splitlines())
    return [[field.strip() for field in line.split(";")] for line in lines if line]


def ranges(path):
    """(first, last, value) for each line of a file whose first field is a code point or a range."""
    result = []
    for span, value in records(path):
        first, _, last = span.partition("..")
        result.append((int(first, 16), int(last or first, 16), value))
    return result


def category_ranges(path):
    result = []
    for code, name, category, *_ in records(path):
        first = result.pop()[0] if name.endswith(", Last>") else int(code, 16)
        result.append((first, int(code, 16), category))
    return result


def loose(name):
    return re.sub("[ _-]", "", name).lower()


def identifier(name):
    return re.sub("[ -]", "_", name).upper()


def table(element_type, name, rows):
    # A no-break space keeps each row on one line.
    text = " ".join("{%s}," % ",\u00a0".join(map(str, row)) for row in rows)
    body = textwrap.fill(text, 120, initial_indent="    ", subsequent_indent="    ").replace("\u00a0", " ")
    return f"constexpr {element_type} {name}[] = {{\n{body}\n}};\n"


def run_table(name, spans, numbers, default):
    values = [numbers[default]] * CODE_POINTS
    for first, last, value in spans:
        values[first : last + 1] = [numbers[value]] * (last + 1 - first)
    return table("Run", name, [(f"0x{c:X}", v) for c, v in enumerate(values) if c == 0 or v != values[c - 1]])


def name_table(name, alias_lists, numbers):
    """Gives all the aliases in a list the number that one of them has."""
    known = {loose(value): number for value, number in numbers.items()}
    entries = {}
    for aliases in alias_lists:
        names = [loose(alias) for alias in aliases if alias != "n/a"]
        for number in {known[n] for n in names if n in known}:
            entries.update(dict.fromkeys(names, number))
    return table("Name", name, [(f'L"{n}"', number) for n, number in sorted(entries.items())])


def binary_property_tables(spans):
    merged = {}
    for first, last, name in sorted(spans):
        found = merged.setdefault(name, [])
        if found and found[-1][1] + 1 == first:
            first = found.pop()[0]
        found.append((first, last))
    tables = [
        table("Range", identifier(name) + "_RANGES", [(f"0x{a:X}", f"0x{b:X}") for a, b in merged[name]])
        for name in BINARY_PROPERTIES
        if name in merged
    ]
    index = "".join(f"    {identifier(n) + '_RANGES' if n in merged else '{}'},\n" for n in BINARY_PROPERTIES)
    return tables + [f"constexpr std::span<const Range> BINARY_PROPERTY_RANGES[] = {{\n{index}}};\n"]


def folding_tables(path):
    def rows(status):
        return [["0x" + c for c in [r[0], *r[2].split()]] for r in records(path) if r[1] == status]

    full = [(c, "{%s}" % ",\u00a0".join(folding)) for c, *folding in rows("F")]
    return [
        table("Folding", "COMMON_FOLDINGS", rows("C")),
        table("Folding", "SIMPLE_FOLDINGS", rows("S")),
        table("FullFolding", "FULL_FOLDINGS", full),
    ]


def write(name, parts):
    header = f"// Generated by tools/{Path(__file__).name} from the Unicode Character Database {VERSION}.\n"
    (OUTPUT / name).write_text("\n".join([header, *parts]), encoding="ascii", newline="\n")


def number_values(file_name, names, first, spell=str):
    """Writes the enumerators of a property and answers the number of each value."""
    numbers = {name: first + i for i, name in enumerate(names)}
    lines = "".join(f"{identifier(spell(name))} = {number},\n" for name, number in numbers.items())
    write(file_name, [f"{lines}FIRST_VALUE = {first},\nLAST_VALUE = {first + len(names) - 1}\n"])
    return numbers


def main(ucd):
    aliases = {}
    for name, *values in records(ucd / "PropertyValueAliases.txt"):
        aliases.setdefault(name, []).append(values)
    category_names = {values[0]: values[1] for values in aliases["gc"]}
    block_spans = ranges(ucd / "Blocks.txt")

    categories = number_values("general_category_values.inc", CATEGORIES, FIRST_CATEGORY, category_names.get)
    blocks = number_values("block_values.inc", ["No_Block"] + [span[2] for span in block_spans], FIRST_BLOCK)
    scripts = number_values("script_values.inc", SCRIPTS, FIRST_SCRIPT)
    binaries = number_values("binary_property_values.inc", BINARY_PROPERTIES, FIRST_BINARY_PROPERTY)

    write(
        "properties.inc",
        [
            run_table("GENERAL_CATEGORY_RUNS", category_ranges(ucd / "UnicodeData.txt"), categories, "Cn"),
            run_table("BLOCK_RUNS", block_spans, blocks, "No_Block"),
            run_table("SCRIPT_RUNS", ranges(ucd / "Scripts.txt"), scripts, "Unknown"),
            *binary_property_tables(ranges(ucd / "PropList.txt")),
        ],
    )
    write(
        "property_names.inc",
        [
            name_table("GENERAL_CATEGORY_NAMES", aliases["gc"] + [[g, g + "&"] for g in "LMNPSZC"], categories),
            name_table("BLOCK_NAMES", aliases["blk"], blocks),
            name_table("SCRIPT_NAMES", aliases["sc"], scripts),
            name_table("BINARY_PROPERTY_NAMES", records(ucd / "PropertyAliases.txt"), binaries),
        ],
    )
    write("case_folding.inc", folding_tables(ucd / "CaseFolding.txt"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(Path(sys.argv[1]))
