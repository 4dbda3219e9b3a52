# SPDX-License-Identifier: GPL-3.0-or-later
"""The mutant generator on a small source: each operator makes the mutants
it should, and arid lines, strings and comments make none."""

import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "scripts"))
import mutants  # noqa: E402


class Generator(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        text = (HERE / "fixture.cpp").read_text()
        idents = set(mutants.strip_strings(text).split())
        made, cls.arid_counts, cls.arid = mutants.mutants_of(
            "fixture.cpp", text, idents, mutants.index_functions_of([text]))
        cls.made = {(m.op, mutants.squash(m.original), mutants.squash(m.mutated)) for m in made}
        cls.lines = {m.line for m in made}
        cls.text = text

    def line_of(self, fragment):
        return next(n for n, line in enumerate(self.text.splitlines(), 1) if fragment in line)

    def assertMade(self, op, original, mutated):
        self.assertIn((op, original, mutated), self.made)

    def test_operators(self):
        cond = "if (value < low && low != 0)"
        self.assertMade("ror", cond, "if (value <= low && low != 0)")
        self.assertMade("ror", cond, "if (value < low && low == 0)")
        self.assertMade("lcr", cond, "if (value < low || low != 0)")
        self.assertMade("cond", cond, "if (true)")
        self.assertMade("cond", cond, "if (false)")
        self.assertMade("cond", "while (ms > 0)", "while (false)")
        self.assertMade("ret", "return value - low;", "return {};")
        self.assertMade("swap", "return value - low;", "return low - value;")
        self.assertMade("stmt", "--ms;", ";")
        self.assertMade("stmt", "answerField(ms)->show();", ";")
        self.assertMade("field", "answerField(ms)->show();", "answerField(ms + 1)->show();")
        self.assertMade("field", "Label76->setText(QString::number(ms / 1000));",
                        "Label75->setText(QString::number(ms / 1000));")
        self.assertMade("const", "Label76->setText(QString::number(ms / 1000));",
                        "Label76->setText(QString::number(ms / 1));")
        self.assertMade("const", "startTimer(std::chrono::milliseconds(250));",
                        "startTimer(std::chrono::seconds(250));")
        self.assertMade("const", "startTimer(std::chrono::milliseconds(250));",
                        "startTimer(std::chrono::milliseconds(251));")
        self.assertMade("lcr", "return a.size() == 1 || b;", "return a.size() == 1 && b;")

    def test_arid_lines_make_nothing(self):
        for fragment in ("#include", "#define", "Q_OBJECT", "QLabel *Label75;", "answerField(int row) const;",
                         "static_assert", "qDebug()", "int kept;", "// What"):
            line = self.line_of(fragment)
            self.assertIn(line, self.arid, fragment)
            self.assertNotIn(line, self.lines, fragment)
        self.assertEqual(self.arid_counts["preprocessor"], 2)
        self.assertEqual(self.arid_counts["logging"], 1)

    def test_strings_templates_and_references_make_nothing(self):
        self.assertNotIn(self.line_of('"a < b && c"'), self.lines)
        for op, original, mutated in self.made:
            self.assertNotIn("template <=", mutated)
            self.assertNotIn("std::vector<=", mutated)
            self.assertNotIn("T ||b", mutated)

    def test_equal_lines_are_mutants_of_their_own(self):
        made, _, _ = mutants.mutants_of("fixture.cpp", self.text, set(mutants.strip_strings(self.text).split()),
                                        mutants.index_functions_of([self.text]))
        mutants.number_repeats(made)
        hides = [m for m in made if m.op == "stmt" and mutants.squash(m.original) == "Label75->hide();"]
        self.assertEqual([m.line for m in hides], [self.line_of("Label75->hide();"), self.line_of("Label75->hide();") + 1])
        self.assertNotEqual(hides[0].key, hides[1].key)
        # An equivalent listed without a number is the first of them; "| 2"
        # names the second.
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        listed = Path(folder.name) / "equivalents.txt"
        listed.write_text(f"{mutants.equivalent_line(hides[0])}\n    first\n"
                          f"{mutants.equivalent_line(hides[1])}\n    second\n")
        self.assertNotIn("| 2", mutants.equivalent_line(hides[0]))
        entries = mutants.read_equivalents(listed)
        self.assertEqual([entries[m.key] for m in hides], ["first", "second"])

    def test_one_per_line_stays_while_lines_move(self):
        def chosen(text):
            made, _, _ = mutants.mutants_of("fixture.cpp", text, set(mutants.strip_strings(text).split()),
                                            mutants.index_functions_of([text]))
            return {(m.op, mutants.squash(m.mutated)) for m in mutants.one_per_line(made)}

        self.assertEqual(chosen(self.text), chosen("\n\n" + self.text))


if __name__ == "__main__":
    unittest.main()
