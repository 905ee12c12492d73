"""The text that is measured: 64 MiB of JavaScript in UTF-8, about a million lines, 40% of them Japanese."""

import random

SIZE = 64 << 20
HITS = 100_000
HIT, REPLACEMENT = "legacyValue", "presentSetting"
LAST_LINE = "// finis_2000z"

WORDS = """buffer count cursor data entry field flag index item key length limit line list margin name node offset
option owner page path query range record result row size source state table target total user value width""".split()
PHRASES = """設定ファイルを 読み込む 書き出す 前に 後で 文字列の 長さを 確認する 場合は エラーを 返します。 この関数は 引数が
空のとき 何もしない。 画面の 表示を 更新して 利用者に 通知する 必要がある。 検索結果を 一覧に 追加し、 古い データを 削除する
ための 処理 ここで 初期化""".split()
CODE = [
    "var {name} = {name}({number}, {word});",
    "if ({name} > {number} && !{word}) {{",
    "}}",
    "return {word}.{name}[{number}];",
    "function {name}({word}, {word}_{word}) {{",
    "{word}_{word} = '{word}' + {name};",
    "for (var i = 0; i < {name}; i++) {{",
    '{name}("{word} {word}", {word}_{number});',
    "{name}.{word} += {number}; // {word} {word}",
]
JAPANESE = ["// {phrases}", "// {phrases}", "/* {phrases} */", "/** @param {word} {phrases} */", '{word}("{phrases}");']


class Fields:
    """Gives a fresh value each time that a template names a field."""

    def __init__(self, chance):
        self.chance = chance

    def __getitem__(self, field):
        if field == "word":
            return self.chance.choice(WORDS)
        if field == "name":
            return self["word"] + self["word"].title()
        if field == "number":
            return self.chance.randrange(2000)
        return "".join(self.chance.choices(PHRASES, k=self.chance.randint(4, 9)))


def code_line(chance, fields, template=None):
    """An indented line of the corpus, with its newline: a statement, or a comment or call in Japanese."""
    template = template or chance.choice(JAPANESE if chance.random() < 0.4 / 0.9 else CODE)
    return "    " * chance.randint(1, 4) + template.format_map(fields) + "\n"


def make_text():
    """Always the same text. It has no backslash or tilde, on which the converters for Shift_JIS disagree."""
    chance = random.Random(1)
    fields = Fields(chance)
    lines, size = [], 0
    while size < SIZE:
        hit = len(lines) % 10 == 0 and len(lines) < 10 * HITS
        lines.append(code_line(chance, fields, "{word}.{name} = " + HIT + ";" if hit else None))
        size += len(lines[-1].encode())
    text = "".join(lines) + LAST_LINE + "\n"
    assert text.count(HIT) == HITS
    return text


# Long lines: a minified bundle, and prose in Arabic and in Devanagari, each one line among short ones.
KEYWORDS = "void typeof new delete".split()
OPERATORS = "+ - * % === !== == != < > <= >= && || & | ^ << >> >>> ??".split()
REGULAR_EXPRESSIONS = [
    r"/^\s+|\s+$/g", r"/[A-Z]/g", r"/^(?:[a-z0-9-]+\.)+[a-z]{2,}$/i", r"/\d{1,3}(?=(\d{3})+(?!\d))/g", r"/[&<>\"']/g",
    r"/^#?([a-f\d]{2})([a-f\d]{2})([a-f\d]{2})$/i", r"/\s+/", r"/^[\w.+-]+@[\w-]+\.[\w.]+$/", r"/%[sdj%]/g",
]
ARABIC = """في من على إلى عن مع هذا هذه الذي التي كان يكون قال العالم الكتاب المدينة البيت الطريق الناس الوقت اليوم
الليل الماء الشمس القمر العلم المدرسة الطالب المعلم اللغة العربية كتب قرأ ذهب جاء رأى عرف جميل كبير صغير جديد قديم
كثير قليل بعد قبل حتى لكن ثم أن لا لم لن قد كل بين عند حول المستقبل الحكومة الاقتصاد""".split()
DEVANAGARI = """और का की के में है हैं से को पर यह वह एक भी नहीं तो कि लिए साथ बाद पहले भारत क्षेत्र
प्रधान मंत्री स्वतंत्र विद्यालय कार्यक्रम अध्यक्ष राष्ट्रीय संस्कृति विज्ञान प्रकाश शिक्षा परिवर्तन
द्वारा उत्तर पश्चिम सम्मान ज्ञान पत्र श्रम स्थान व्यक्ति प्रश्न संख्या अन्य इस्तेमाल त्योहार ग्रन्थ""".split()
# Each script's words, its comma, the ends of its sentences, and its digits.
PROSE = {
    "arabic": (ARABIC, "،", ".؟!", "٠١٢٣٤٥٦٧٨٩"),
    "devanagari": (DEVANAGARI, ",", "।?", "०१२३४५६७८९"),
}


class Bundle:
    """Minified JavaScript: short mangled names, the property names of WORDS, literals of every kind, no spaces."""

    def __init__(self, chance):
        self.chance = chance

    def name(self):
        letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_$"
        return self.chance.choice(letters) + self.chance.choice(["", "", *letters, *"0123456789"])

    def literal(self):
        kind, chance = self.chance.randrange(6), self.chance
        if kind == 0:
            return str(chance.randrange(10 ** chance.randint(1, 6)))
        if kind == 1:
            return chance.choice([f"0x{chance.randrange(1 << 16):x}", f"{chance.random():.3f}"[1:], "1e3", "!0", "!1"])
        if kind == 2:
            words = chance.choices(WORDS, k=chance.randint(1, 3))
            return chance.choice("\"'").join(["", chance.choice(" -_.:").join(words), ""])
        if kind == 3:
            return chance.choice(["null", "void 0", "this", "[]", "{}"])
        return self.name() if kind == 4 else f"{self.name()}.{chance.choice(WORDS)}"

    def expression(self, depth=0):
        chance = self.chance
        kind = chance.randrange(8 if depth < 3 else 2)
        if kind < 2:
            return self.literal()
        if kind == 2:
            return f"{self.expression(depth + 1)}{chance.choice(OPERATORS)}{self.expression(depth + 1)}"
        if kind == 3:
            arguments = ",".join(self.expression(depth + 1) for _ in range(chance.randint(0, 3)))
            return f"{self.name()}.{chance.choice(WORDS)}({arguments})"
        if kind == 4:
            pattern, method = chance.choice(REGULAR_EXPRESSIONS), chance.choice(["replace", "split", "match"])
            return f"{self.name()}.{method}({pattern},{self.literal()})"
        if kind == 5:
            return f"{self.expression(depth + 1)}?{self.expression(depth + 1)}:{self.expression(depth + 1)}"
        if kind == 6:
            return f"{chance.choice(KEYWORDS)} {self.name()}"
        return "{" + ",".join(f"{chance.choice(WORDS)}:{self.expression(depth + 1)}" for _ in range(2)) + "}"

    def statement(self, depth=0):
        chance = self.chance
        kind = chance.randrange(7 if depth < 2 else 3)
        if kind == 0:
            return "var " + ",".join(f"{self.name()}={self.expression()}" for _ in range(chance.randint(1, 3)))
        if kind == 1:
            return f"{self.name()}.{chance.choice(WORDS)}={self.expression()}"
        if kind == 2:
            return f"{self.name()}({self.expression()})"
        body = ";".join(self.statement(depth + 1) for _ in range(chance.randint(1, 4)))
        if kind == 3:
            parameters = ",".join(self.name() for _ in range(chance.randint(0, 3)))
            return f"function {self.name()}({parameters}){{{body};return {self.expression()}}}"
        if kind == 4:
            return f"if({self.expression()}){{{body}}}else{{{self.statement(depth + 1)}}}"
        if kind == 5:
            i = self.name()
            return f"for(var {i}=0;{i}<{self.name()}.length;{i}++){{{body}}}"
        return f"try{{{body}}}catch({self.name()}){{throw {self.name()}}}"


def minified_javascript(size, seed=2):
    """At least `size` characters of statements, all ASCII, in one line."""
    bundle, parts, length = Bundle(random.Random(seed)), ['!function(e,t){"use strict";'], 0
    while length < size:
        parts.append(bundle.statement() + ";")
        length += len(parts[-1])
    return "".join(parts) + "}(window,document);"


def prose(script, size, seed=3):
    """At least `size` characters of sentences in one line, in "arabic" or "devanagari"."""
    words, comma, ends, digits = PROSE[script]
    chance, sentences, length = random.Random(seed), [], 0
    while length < size:
        sentence = []
        for _ in range(chance.randint(5, 14)):
            word = chance.choice(words) if chance.random() > 0.05 else "".join(chance.choices(digits, k=4))
            sentence.append(word + (comma if chance.random() < 0.1 else ""))
        sentences.append(" ".join(sentence).rstrip(comma) + chance.choice(ends))
        length += len(sentences[-1]) + 1
    return " ".join(sentences)


def short_lines(script, count, seed=4):
    """Ordinary lines: of code, or of a few sentences in that script."""
    chance = random.Random(seed)
    if script == "javascript":
        fields = Fields(chance)
        return [code_line(chance, fields).rstrip("\n") for _ in range(count)]
    return [prose(script, chance.randint(30, 70), chance.randrange(1 << 30)) for _ in range(count)]


def ordinary_text(size, seed=5):
    """About `size` bytes of the corpus's lines, of ordinary length."""
    chance = random.Random(seed)
    fields, lines, length = Fields(chance), [], 0
    while length < size:
        lines.append(code_line(chance, fields))
        length += len(lines[-1].encode())
    return "".join(lines)
