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


def make_text():
    """Always the same text. It has no backslash or tilde, on which the converters for Shift_JIS disagree."""
    chance = random.Random(1)
    fields = Fields(chance)
    lines, size = [], 0
    while size < SIZE:
        if len(lines) % 10 == 0 and len(lines) < 10 * HITS:
            template = "{word}.{name} = " + HIT + ";"
        else:
            template = chance.choice(JAPANESE if chance.random() < 0.4 / 0.9 else CODE)
        lines.append("    " * chance.randint(1, 4) + template.format_map(fields) + "\n")
        size += len(lines[-1].encode())
    text = "".join(lines) + LAST_LINE + "\n"
    assert text.count(HIT) == HITS
    return text
