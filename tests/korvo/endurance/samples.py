"""The monkey's texts and patterns."""

PIECES = [
    *["a", "word", "wordy", "function", "identifier_1", "if", "0x1F", "3.14", "U+3042", "1F600", "ß", "İ", "ﬃ"],
    *[" ", " ", "  ", "\t", "\u3000", "\xa0", ";", ",", ".", "&", "%1", "\0", "\x1b", "\x7f", "\ufffd", "\uffff"],
    *["(", ")", "{", "}", "[", "]", "/*", "*/", "/**", "//", '"', "'", "\\", "@param", "gopher://example.org/a?b "],
    *["\n", "\n", "\n", "\n", "\n\n", "\r\n", "\r\n", "\r", "\x85", "\u2028", "\u2029"],
    "long " * 40,
    *["日本語", "けんさく", "ｶﾞ", "한글", "\u1112\u1161\u11ab", "ภาษาไทย", "น้ำ", "हिन्दी", "Ελληνικά", "Tiếng Việt"],
    *["שלום", "العربية", "١٢٣", "\u202e", "\u202b", "\u202c", "\u200d", "\u200f", "e\u0301", "\u0301", "\ufe0f"],
    *["\U0001f600", "\U00020bb7", "\U0001d11e", "葛\U000e0100", "\ud83d", "\ude00"],
]

# The editor's name, and Python's.
ENCODINGS = [("UTF-8", "utf-8")] * 3 + [("UTF-16LE", "utf-16-le"), ("UTF-32BE", "utf-32-be"), ("ISO-8859-1", "latin-1")]

PATTERNS = [
    *["a", "word", "WORD", " ", "日本", "kensaku", "ss", "é", "\U0001f600", "\ude00", "שלום", ""],
    *[r"\w+", r"(\w)(\w)", r"\s*", "^", "$", r"\b", ".", ".*", r"\n", r"[^a]", r"a|", r"(?<=a).", r"\p{Lu}", r"\X"],
    *["(", "[a", "*", "\\", r"\p{no}", r"(.*)*x"],
]

REPLACEMENTS = ["", "x", "word", "$0$0", "$2$1", "$9", "\\", r"\n", "\r\n", "\U0001f600"]


def random_text(random, pieces):
    return "".join(random.choices(PIECES, k=pieces))
