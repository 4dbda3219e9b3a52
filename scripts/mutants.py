#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Mutants of the program, made mechanically, each built and run alone.

Every line of app/, sheet/, settings/ and exercises/ (but the picture tool)
is read token by token, strings and comments skipped, and each place where
one of the usual operators applies gives one mutant:

  ror     a relational or equality operator changed (< <=, > >=, == !=)
  lcr     && for || and back
  cond    a condition of if or while negated, made always true or false
  stmt    a call or a statement removed
  const   a number moved by one, true for false, a unit of time changed
          (1000 for 1, milliseconds for seconds, 5ms for 5s)
  ret     a returned value replaced by a default-made one
  swap    two neighbouring arguments, or the two sides of - or /, swapped
  field   one control or field used for its neighbour (Edit65 for Edit66,
          answerField(n) for answerField(n + 1))

Arid lines make none: preprocessor lines, logging, Qt's macros, static
asserts, plain declarations and comments. Of the mutants of one line, one is
run, chosen by the line's text (--every-operator runs them all, about twice
as many). The tests that can see a mutant
are chosen by coverage: a build with --coverage runs each test of the labels
fast and x11 alone and records the lines it executes. A mutant on a line that
no test executes survives without being built; the others are built
incrementally in one of several copies of the tree, and their tests run as
CTest runs them, the quickest first, until one fails. A mutant that does not
compile is counted apart; a test that runs out of time kills its mutant.

Survivors are matched against tests/equivalent-mutants.txt; the script exits
non-zero when any other survives.

    python3 scripts/mutants.py [--jobs J] [--sample N --seed S]
                               [--changed-since REF] [--file PATH]...
                               [--every-operator] [--list]
"""

import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ("app", "sheet", "settings", "exercises")
EXCLUDED = {"app/pictures/makepictures.cpp"}
LABELS = {"fast", "x11"}

# ---------------------------------------------------------------- lexing

TOKEN = re.compile(r"""
    (?P<ws>[ \t\r\f\v]+|\n)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<rawstring>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<number>(?:0[xX][0-9a-fA-F']+|0[bB][01']+|(?:\d[\d']*\.?[\d']*|\.\d[\d']*)(?:[eE][+-]?\d+)?)[A-Za-z_]*)
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<punct>::|->\*?|\+\+|--|<<=|>>=|<=>|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%&|^!=<>]=|\.\.\.|[{}()\[\];:,.?~!%^&*+\-=<>|/#\\])
""", re.X | re.S)


class Tok:
    __slots__ = ("kind", "text", "start", "end", "line")

    def __init__(self, kind, text, start, end, line):
        self.kind, self.text, self.start, self.end, self.line = kind, text, start, end, line

    def __repr__(self):
        return f"{self.kind}:{self.text}@{self.line}"


def lex(text):
    """Tokens of the code and, by line, what kind of line each is."""
    tokens, comment_lines, preproc_lines = [], set(), set()
    pos, line, n = 0, 1, len(text)
    line_start = True
    in_preproc = False
    while pos < n:
        m = TOKEN.match(text, pos)
        if not m:
            # Anything the lexer does not know is one character of code.
            kind, value = "punct", text[pos]
            end = pos + 1
        else:
            kind, value, end = m.lastgroup, m.group(0), m.end()
            if kind == "delim":
                kind = "rawstring"
        if kind == "ws":
            if value == "\n":
                if not (in_preproc and tokens_end_with_backslash(text, pos)):
                    in_preproc = False
                line += 1
                line_start = True
            pos = end
            continue
        if kind == "comment":
            for k in range(line, line + value.count("\n") + 1):
                comment_lines.add(k)
            line += value.count("\n")
            pos = end
            continue
        if value == "#" and line_start:
            in_preproc = True
        if in_preproc:
            for k in range(line, line + value.count("\n") + 1):
                preproc_lines.add(k)
        else:
            tokens.append(Tok("string" if kind == "rawstring" else kind, value, pos, end, line))
        line += value.count("\n")
        line_start = False
        pos = end
    return tokens, comment_lines, preproc_lines


def tokens_end_with_backslash(text, newline):
    k = newline - 1
    while k >= 0 and text[k] in " \t\r":
        k -= 1
    return k >= 0 and text[k] == "\\"


# ---------------------------------------------------------------- arid lines

LOGGING = {"qDebug", "qInfo", "qWarning", "qCritical", "qFatal", "qCDebug", "qCInfo", "qCWarning",
           "qCCritical", "Q_LOGGING_CATEGORY", "Q_DECLARE_LOGGING_CATEGORY", "qPrintable"}
DECL_KEYWORDS = {"class", "struct", "union", "enum", "namespace", "using", "typedef", "friend", "template",
                 "public", "private", "protected", "signals", "slots", "Q_SIGNALS", "Q_SLOTS", "extern"}
TYPE_WORDS = {"const", "constexpr", "static", "inline", "virtual", "explicit", "mutable", "volatile",
              "unsigned", "signed", "long", "short", "int", "char", "bool", "double", "float", "void",
              "auto", "typename", "std", "override", "final", "noexcept", "nodiscard"}


def is_macro(name):
    return name.startswith("Q_") or name in {"static_assert", "assert", "Q_ASSERT", "Q_ASSERT_X",
                                              "Q_UNUSED", "Q_UNREACHABLE"}


def arid_reason(line_tokens):
    """Why a line of code makes no mutants, or None."""
    texts = [t.text for t in line_tokens]
    if any(t in LOGGING for t in texts):
        return "logging"
    if any(is_macro(t) for t in texts if line_tokens and t == texts[0]) or (texts and is_macro(texts[0])):
        return "macro or static assert"
    if texts and texts[0] in DECL_KEYWORDS and "(" not in texts and "=" not in texts:
        return "type declaration"
    if texts and texts[0] in {"enum", "class", "struct", "namespace"}:
        return "type declaration"
    if is_plain_declaration(texts):
        return "plain declaration"
    return None


def is_plain_declaration(texts):
    """A declaration without a value, or of a function without its body:
    `QLabel *Label65;`, `int count_{};`, `void setX(int x) const;`."""
    if not texts or texts[-1] != ";":
        return False
    body = [t for t in texts[:-1] if not t.startswith(('"', "'"))]
    if not body or body[0] in {"return", "delete", "throw", "break", "continue", "goto"}:
        return False
    if any(t in {"=", "+=", "-=", "*=", "/=", "++", "--", "<<", ">>", "->", "."} for t in body):
        # `= default`, `= delete` and `= 0` still declare only.
        return len(body) >= 3 and body[-2] == "=" and body[-1] in {"default", "delete", "0"} and \
            body[-3] in {")", "const", "override", "final", "noexcept"}
    # Something of a type followed by a name: the name may end in () for a
    # function declaration, or in {} for a value made by default.
    words = [t for t in body if re.fullmatch(r"[A-Za-z_]\w*", t)]
    if len(words) < 2:
        return False
    if "(" in body:
        # A call `foo(a, b);` has one name before its parenthesis (perhaps
        # qualified, `colors::setColor`); a declaration of a function has a
        # type and a name, and each parameter a type and perhaps a name. An
        # object made from values, `QFont font(family);`, is no plain
        # declaration.
        k = body.index("(")
        before = re.findall(r"[A-Za-z_][\w:]*", re.sub(r"\s*::\s*", "::", " ".join(body[:k])))
        if len(before) < 2 or any(t in {"new", "delete", "emit", "Q_EMIT", "return", "throw", "else"}
                                  for t in before) or any(t in {".", "->"} for t in body[:k]):
            return False
        close = k + (matching([Tok("punct", t, 0, 0, 0) for t in body[k:]], 0, "(", ")") or 0)
        params = " ".join(body[k + 1:close])
        if not params.strip() or params.strip() == "void":
            return True
        for param in params.split(","):
            words = re.findall(r"[A-Za-z_]\w*", param.split("=")[0])
            if len(words) < 2 and not (words and re.search(r"[&*]", param)):
                return False
        return True
    if "{" in body and body[body.index("{") + 1] != "}":
        return False
    return all(t in {"*", "&", "&&", "::", "<", ">", ",", "{", "}", "[", "]"} or re.fullmatch(r"\w+", t)
               for t in body)


# ---------------------------------------------------------------- mutants

class Mutant:
    __slots__ = ("file", "line", "op", "edits", "original", "mutated", "id", "key", "last_line", "nth")

    def __init__(self, file, op, edits):
        self.file, self.op, self.edits = file, op, sorted(edits)
        self.id = ""
        self.nth = 1

    def describe(self, text):
        first = min(s for s, _, _ in self.edits)
        last = max(e for _, e, _ in self.edits)
        a = text.rfind("\n", 0, first) + 1
        b = text.find("\n", last)
        b = len(text) if b < 0 else b
        region = text[a:b]
        out = region
        for s, e, r in sorted(self.edits, reverse=True):
            out = out[: s - a] + r + out[e - a:]
        self.line = text.count("\n", 0, first) + 1
        self.last_line = self.line + region.count("\n")
        self.original, self.mutated = region, out
        self.key = key_of(self.file, self.op, region, out)

    def number(self, nth):
        """The same change of the same text made again further down the
        file (two equal lines) is a mutant of its own: its key ends with
        which one it is, counted from the top."""
        self.nth = nth
        self.key = self.key[:4] + (nth,)

    def apply(self, text):
        for s, e, r in sorted(self.edits, reverse=True):
            text = text[:s] + r + text[e:]
        return text


def squash(text):
    return " ".join(text.split())


def key_of(path, op, original, mutated, nth=1):
    return (path, op, squash(original), squash(mutated), int(nth))


def number_repeats(mutants_):
    """Numbers the mutants that share their file, operator, line text and
    change, in the order they stand in their file."""
    seen = collections.Counter()
    for m in mutants_:
        seen[m.key[:4]] += 1
        m.number(seen[m.key[:4]])


def matching(tokens, i, open_, close):
    """Index of the bracket that closes tokens[i]."""
    depth = 0
    for k in range(i, len(tokens)):
        if tokens[k].text == open_:
            depth += 1
        elif tokens[k].text == close:
            depth -= 1
            if depth == 0:
                return k
    return None


def template_brackets(tokens):
    """Indices of < and > that open or close template arguments."""
    skip = set()
    for i, t in enumerate(tokens):
        if t.text != "<" or i == 0:
            continue
        prev = tokens[i - 1]
        if prev.text == "template" or prev.text == "operator":
            pass
        elif prev.kind != "ident":
            continue
        depth, k = 0, i
        while k < len(tokens) and k < i + 40:
            x = tokens[k].text
            if x == "<":
                depth += 1
            elif x == ">":
                depth -= 1
            elif x == ">>":
                depth -= 2
            elif not (tokens[k].kind in {"ident", "number"} or x in {"::", ",", "*", "&", "&&", "(", ")"}):
                break
            if depth <= 0:
                skip.add(i)
                skip.add(k)
                break
            k += 1
    return skip


CONTROL = {"if", "while", "for", "switch", "catch"}
NOT_STATEMENTS = {"return", "break", "continue", "case", "default", "goto", "using", "typedef", "static",
                  "const", "constexpr", "auto", "class", "struct", "enum", "namespace", "template",
                  "throw", "co_return", "co_yield", "public", "private", "protected", "static_assert"}
ASSIGN = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="}


def is_declaration(stmt):
    """`Type name ...`, `Type *name = ...`, `ns::Type<int> name{...}`."""
    k, n = 0, len(stmt)
    if k < n and stmt[k].kind == "ident":
        k += 1
        while k + 1 < n and stmt[k].text == "::" and stmt[k + 1].kind == "ident":
            k += 2
        if k < n and stmt[k].text == "<":
            depth = 0
            while k < n:
                if stmt[k].text == "<":
                    depth += 1
                elif stmt[k].text == ">":
                    depth -= 1
                elif stmt[k].text == ">>":
                    depth -= 2
                k += 1
                if depth <= 0:
                    break
        while k < n and stmt[k].text in {"*", "&", "&&", "const"}:
            k += 1
        return k < n and stmt[k].kind == "ident" and k + 1 < n and \
            stmt[k + 1].text in {"=", "(", "{", ";", "[", ",", ":"}
    return False


def statements(tokens):
    """The simple statements in function bodies, as token index ranges."""
    found = []

    def group_end(i):
        pairs = {"(": ")", "[": "]", "{": "}"}
        return matching(tokens, i, tokens[i].text, pairs[tokens[i].text])

    def code_block(i, j):
        # tokens[i:j] is the inside of a body.
        k = i
        while k < j:
            t = tokens[k]
            if t.text == "{":
                e = group_end(k) or j
                code_block(k + 1, e)
                k = e + 1
            elif t.text in {";", "}"} or t.text in {"else", "do", "try"}:
                k += 1
            elif t.text in CONTROL:
                if k + 1 < j and tokens[k + 1].text == "constexpr":
                    k += 1
                if k + 1 < j and tokens[k + 1].text == "(":
                    k = (group_end(k + 1) or j) + 1
                else:
                    k += 1
            elif t.text in {"case", "default"}:
                while k < j and tokens[k].text != ":":
                    k += 1
                k += 1
            else:
                # One statement, to its semicolon; lambdas inside it are
                # bodies of their own.
                s = k
                while k < j and tokens[k].text != ";":
                    if tokens[k].text in {"(", "["}:
                        e = group_end(k) or j
                        lambdas(k + 1, e)
                        k = e + 1
                    elif tokens[k].text == "{":
                        e = group_end(k) or j
                        if tokens[k - 1].text in {")", "]", "mutable"}:
                            code_block(k + 1, e)
                        k = e + 1
                    elif tokens[k].text == "}":
                        break
                    else:
                        k += 1
                if k < j and tokens[k].text == ";":
                    found.append((s, k))
                k += 1

    def lambdas(i, j):
        k = i
        while k < j:
            if tokens[k].text == "{" and tokens[k - 1].text in {")", "]", "mutable"}:
                e = group_end(k) or j
                code_block(k + 1, e)
                k = e + 1
            else:
                k += 1

    def scope(i, j):
        # File, namespace or class level: find the bodies.
        k = i
        while k < j:
            t = tokens[k]
            if t.text == "{":
                e = group_end(k) or j
                back = k - 1
                while back >= i and tokens[back].text in {"const", "override", "final", "noexcept", "mutable"}:
                    back -= 1
                head = [x.text for x in tokens[max(i, k - 12):k]]
                if tokens[back].text == ")" and not {"class", "struct", "enum"} & set(head[-3:]):
                    code_block(k + 1, e)
                elif any(w in head for w in ("namespace", "class", "struct", "extern")) and \
                        "=" not in head[-2:]:
                    scope(k + 1, e)
                k = e + 1
            else:
                k += 1

    scope(0, len(tokens))
    return found


def int_value(text):
    m = re.fullmatch(r"(\d+)([uUlL]*)", text.replace("'", ""))
    if not m:
        return None
    return int(m.group(1)), m.group(2)


def mutants_of(path, text, project_idents, index_functions):
    tokens, comment_lines, preproc_lines = lex(text)
    by_line = collections.defaultdict(list)
    for t in tokens:
        by_line[t.line].append(t)
    arid = {}
    for line in preproc_lines:
        arid[line] = "preprocessor"
    for line, toks in by_line.items():
        if line in arid:
            continue
        reason = arid_reason(toks)
        if reason:
            arid[line] = reason
    for line in comment_lines:
        if line not in by_line and line not in arid:
            arid[line] = "comment"
    # A statement that spans lines is arid when its first line is.
    out = []

    def add(op, *edits):
        m = Mutant(path, op, edits)
        lines = {tokens_line(s) for s, _, _ in edits}
        if not lines & arid.keys():
            out.append(m)

    def tokens_line(offset):
        return text.count("\n", 0, offset) + 1

    template = template_brackets(tokens)
    n = len(tokens)
    for i, t in enumerate(tokens):
        x = t.text
        prev = tokens[i - 1].text if i else ""
        nxt = tokens[i + 1].text if i + 1 < n else ""
        if t.kind == "punct":
            if x in {"<", ">", "<=", ">="} and i not in template and prev != "operator":
                add("ror", (t.start, t.end, {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}[x]))
            elif x in {"==", "!="} and prev != "operator":
                add("ror", (t.start, t.end, "!=" if x == "==" else "=="))
            elif x in {"&&", "||"}:
                # && after a type is a reference: `Handler &&handler`.
                if x == "&&" and (nxt in {")", ",", "..."} or
                                  (i + 2 < n and tokens[i + 1].kind == "ident" and
                                   tokens[i + 2].text in {")", ",", "="} and
                                   tokens[i - 1].kind == "ident" and i >= 2 and
                                   tokens[i - 2].text in {"(", ",", "const"})):
                    continue
                add("lcr", (t.start, t.end, "||" if x == "&&" else "&&"))
            elif x in {"-", "/"} and i >= 1 and i + 1 < n:
                swap_operands(tokens, i, add)
        elif t.kind == "number":
            if prev == "[" or (prev == "(" and i >= 2 and tokens[i - 2].text == "operator"):
                continue
            v = int_value(x)
            if v is not None:
                value, suffix = v
                # A thousand is a second in milliseconds: it becomes one.
                moved = 1 if value == 1000 else value + 1
                add("const", (t.start, t.end, f"{moved}{suffix}"))
            else:
                m = re.fullmatch(r"(\d+)(ms|s|min|h)", x)
                if m:
                    other = {"ms": "s", "s": "ms", "min": "s", "h": "min"}[m.group(2)]
                    add("const", (t.start, t.end, m.group(1) + other))
                elif re.fullmatch(r"\d+\.\d*|\d*\.\d+", x):
                    value = float(x)
                    add("const", (t.start, t.end, repr(value + 1)))
        elif t.kind == "ident":
            if x in {"true", "false"}:
                add("const", (t.start, t.end, "false" if x == "true" else "true"))
            elif x in {"milliseconds", "seconds"} and prev in {"::", "<", "("}:
                add("const", (t.start, t.end, "seconds" if x == "milliseconds" else "milliseconds"))
            elif x in {"if", "while"} and nxt == "(" and prev != "#":
                condition(tokens, i, add, loop=(x == "while"))
            elif x == "return" and nxt != ";":
                end = i + 1
                depth = 0
                while end < n and not (tokens[end].text == ";" and depth == 0):
                    depth += tokens[end].text in "([{" and 1 or 0
                    depth -= tokens[end].text in ")]}" and 1 or 0
                    end += 1
                value = "".join(tok.text for tok in tokens[i + 1:end])
                # A value made by default already is what {} makes.
                if value not in {"{}", "0", "nullptr", "false", "true", "-1", "*this", "this", "std::nullopt"} \
                        and not re.fullmatch(r"[\w:]+(\(\)|\{\})", value):
                    add("ret", (tokens[i + 1].start, tokens[end - 1].end, "{}"))
            else:
                m = re.fullmatch(r"([A-Za-z_]+?)(\d+)", x)
                if m and prev not in {".", "->"} or (m and prev in {"->"} and False):
                    base, number = m.group(1), int(m.group(2))
                    # The next of its kind, or the one before for the last.
                    # A control made on this line is left alone: the other
                    # would be made twice and this one not at all.
                    made_here = nxt == "=" and (i == 0 or tokens[i - 1].text in {";", "{", "}"})
                    for other in (number + 1, number - 1):
                        if f"{base}{other}" in project_idents and not made_here:
                            add("field", (t.start, t.end, f"{base}{other}"))
                            break
                if x in index_functions and nxt == "(" and prev not in {"::"}:
                    close = matching(tokens, i + 1, "(", ")")
                    if close and close > i + 2 and "," not in {tok.text for tok in tokens[i + 2:close]}:
                        inner = tokens[i + 2:close]
                        if not (len(inner) >= 2 and inner[0].kind == "ident" and inner[1].kind == "ident"):
                            add("field", (tokens[close].start, tokens[close].start, " + 1"))
        if x == "(" and i >= 1 and tokens[i - 1].kind == "ident" and tokens[i - 1].text not in CONTROL | {
                "return", "sizeof", "decltype", "static_cast", "alignof"}:
            swap_arguments(tokens, i, add)

    for s, e in statements(tokens):
        stmt = tokens[s:e]
        if not stmt or stmt[0].text in NOT_STATEMENTS or is_declaration(stmt):
            continue
        texts = {tok.text for tok in stmt}
        if "(" in texts or texts & ASSIGN or texts & {"++", "--"}:
            add("stmt", (stmt[0].start, tokens[e].end, ";"))
    seen, unique = set(), []
    for m in out:
        sig = (m.op, tuple(m.edits))
        if sig not in seen:
            seen.add(sig)
            m.describe(text)
            if squash(m.original) != squash(m.mutated):
                unique.append(m)
    unique.sort(key=lambda m: (m.edits[0][0], m.op, m.edits))
    arid_counts = collections.Counter(arid.values())
    return unique, arid_counts, arid


def atom_end(tokens, i, limit):
    """The end (exclusive) of a simple operand starting at i: a name with
    members, or a number; None if tokens[i] starts something else."""
    n = min(len(tokens), limit)
    if i >= n:
        return None
    if tokens[i].kind == "number":
        return i + 1
    if tokens[i].kind != "ident" or tokens[i].text in {"new", "this", "return", "const", "auto"}:
        return None
    k = i + 1
    while k + 1 < n and tokens[k].text in {".", "->", "::"} and tokens[k + 1].kind == "ident":
        k += 2
    if k + 1 < n and tokens[k].text == "(" and tokens[k + 1].text == ")":
        k += 2
    return k


def swap_arguments(tokens, i, add):
    # The parameters of a function being declared or defined are not
    # arguments: `void rule(Step &out, ...)`, `EditField::EditField(...)`.
    if i >= 2 and ((tokens[i - 2].kind == "ident" and tokens[i - 2].text not in {
            "return", "else", "case", "new", "throw", "co_return", "co_await"}) or
            tokens[i - 2].text in {"*", "&", "~"} or
            (i >= 3 and tokens[i - 2].text == "::" and tokens[i - 3].text == tokens[i - 1].text)):
        return
    close = matching(tokens, i, "(", ")")
    if close is None or close == i + 1:
        return
    args, depth, start = [], 0, i + 1
    for k in range(i + 1, close + 1):
        x = tokens[k].text
        if x in {"(", "[", "{"}:
            depth += 1
        elif x in {")", "]", "}"}:
            if k == close:
                args.append((start, k))
            depth -= 1
        elif x == "," and depth == 0:
            args.append((start, k))
            start = k + 1
    simple = [atom_end(tokens, a, b) == b for a, b in args]
    for k in range(len(args) - 1):
        (a1, b1), (a2, b2) = args[k], args[k + 1]
        if not (simple[k] and simple[k + 1]):
            continue
        t1 = "".join(t.text for t in tokens[a1:b1])
        t2 = "".join(t.text for t in tokens[a2:b2])
        if t1 == t2 or (tokens[a1].kind == "number" and tokens[a2].kind == "number"):
            continue
        s1, e1 = tokens[a1].start, tokens[b1 - 1].end
        s2, e2 = tokens[a2].start, tokens[b2 - 1].end
        add("swap", (s1, e1, t2), (s2, e2, t1))


def swap_operands(tokens, i, add):
    prev = tokens[i - 1]
    if not (prev.kind in {"ident", "number"} or prev.text in {")"}):
        return
    # The left operand: a name (with members) or a number just before.
    k = i - 1
    if prev.text == ")":
        return
    while k >= 2 and tokens[k - 1].text in {".", "->", "::"} and tokens[k - 2].kind == "ident":
        k -= 2
    before = tokens[k - 1].text if k >= 1 else ""
    if before in {"*", "/", "%", "-", "+", ".", "->", "::", "!", "~", "&", "<<", ">>"} or \
            k >= 1 and tokens[k - 1].kind == "ident" and tokens[k - 1].text != "return":
        return
    end = atom_end(tokens, i + 1, len(tokens))
    if end is None or (end < len(tokens) and tokens[end].text in {"*", "/", "%", "(", "[", ".", "->", "::"}):
        return
    left = "".join(t.text for t in tokens[k:i])
    right = "".join(t.text for t in tokens[i + 1:end])
    if left == right or (tokens[k].kind == "number" and tokens[i + 1].kind == "number"):
        return
    add("swap", (tokens[k].start, tokens[i - 1].end, right), (tokens[i + 1].start, tokens[end - 1].end, left))


def condition(tokens, i, add, loop):
    close = matching(tokens, i + 1, "(", ")")
    if close is None or close == i + 2:
        return
    inner = tokens[i + 2:close]
    texts = [t.text for t in inner]
    if ";" in texts or is_declaration(inner) or (texts and texts[0] in {"auto", "const"}):
        return
    if loop and i >= 1 and tokens[i - 1].text == "}":
        # The while of do ... while.
        pass
    # Negating a condition would be caught wherever making it always true
    # or always false is: the two are made instead.
    a, b = inner[0].start, inner[-1].end
    if not loop:
        add("cond", (a, b, "true"))
    add("cond", (a, b, "false"))


def source_files():
    files = []
    listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", *FOLDERS],
                            cwd=ROOT, capture_output=True, text=True, check=True).stdout.split()
    for p in sorted(set(listed)):
        if p.endswith((".cpp", ".h")) and p not in EXCLUDED and (ROOT / p).is_file():
            files.append(p)
    return files


def index_functions_of(texts):
    """Functions that take a row or an index: `answerField(int row)`."""
    names = set()
    for text in texts:
        names.update(re.findall(r"\b([a-z]\w*)\s*\(\s*(?:int|qsizetype|qint32)\s+(?:row|index|i|n)\s*\)", text))
    return names


def one_per_line(mutants_):
    """At most one mutant of each line, as Google's mutation testing makes
    them: which one is chosen by the line's text, so that it stays the same
    while the line moves."""
    lines = collections.OrderedDict()
    for m in mutants_:
        lines.setdefault((m.file, m.line), []).append(m)
    kept = []
    for (path, _), ms in lines.items():
        digest = hashlib.sha256(f"{path}\0{squash(ms[0].original)}".encode()).digest()
        kept.append(ms[int.from_bytes(digest[:4], "big") % len(ms)])
    return kept


def generate(root, files):
    texts = {f: (root / f).read_text() for f in files}
    idents = set()
    for text in texts.values():
        idents.update(re.findall(r"\b[A-Za-z_]\w*\b", strip_strings(text)))
    index_functions = index_functions_of(texts.values())
    everything, arid_by_file, arid_lines = [], {}, {}
    for f in files:
        ms, arid_counts, arid = mutants_of(f, texts[f], idents, index_functions)
        number_repeats(ms)
        everything += ms
        arid_by_file[f] = arid_counts
        arid_lines[f] = arid
    for n, m in enumerate(everything, 1):
        m.id = f"M{n:04d}"
    return everything, arid_by_file, arid_lines


def strip_strings(text):
    tokens, _, _ = lex(text)
    return " ".join(t.text for t in tokens if t.kind == "ident")


# ---------------------------------------------------------------- equivalents

def read_equivalents(path):
    """Each entry: `file | operator | original | mutant` on one line, the
    reason on the next, indented. A | inside a part is written \\|. Where
    the same change of the same text is made again further down the file,
    `| N` after the mutant names the Nth of them; without it, the first."""
    entries = {}
    if not path.is_file():
        return entries
    lines = path.read_text().splitlines()
    k = 0
    while k < len(lines):
        line = lines[k]
        k += 1
        if not line.strip() or line.lstrip().startswith("#") or line[0].isspace():
            continue
        parts = [p.strip().replace("\\|", "|") for p in re.split(r"(?<!\\) \| ", line, 4)]
        reason = lines[k].strip() if k < len(lines) and lines[k][:1].isspace() else ""
        if len(parts) not in (4, 5) or (len(parts) == 5 and not parts[4].isdigit()) or not reason:
            raise SystemExit(f"{path}:{k}: expected 'file | operator | original | mutant [| N]' and a reason "
                             "below")
        entries[key_of(*parts)] = reason
    return entries


def equivalent_line(m):
    esc = lambda s: squash(s).replace("|", "\\|").replace("\\\\|", "\\|")
    return f"{m.file} | {m.op} | {esc(m.original)} | {esc(m.mutated)}" + (f" | {m.nth}" if m.nth > 1 else "")


# ---------------------------------------------------------------- changed lines

def changed_lines(ref):
    diff = subprocess.run(["git", "diff", "-U0", "--no-color", ref, "--", *FOLDERS], cwd=ROOT,
                          capture_output=True, text=True, check=True).stdout
    touched = collections.defaultdict(set)
    current = None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            current = line[6:] if line.startswith("+++ b/") else None
        elif line.startswith("@@") and current:
            m = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", line)
            start, count = int(m.group(1)), int(m.group(2) if m.group(2) is not None else 1)
            touched[current].update(range(start, start + count))
    # Files git does not know yet are new in full.
    for p in subprocess.run(["git", "ls-files", "--others", "--exclude-standard", "--", *FOLDERS], cwd=ROOT,
                            capture_output=True, text=True).stdout.split():
        if (ROOT / p).is_file():
            touched[p].update(range(1, (ROOT / p).read_text().count("\n") + 2))
    return touched


# ---------------------------------------------------------------- running

def log(*args):
    print(*args, flush=True)


def run(cmd, cwd=None, timeout=None, env=None):
    """Runs a command in a session of its own, so that a timeout ends
    everything it started (a virtual X server too)."""
    p = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         errors="replace", start_new_session=True, env=env)
    try:
        out, _ = p.communicate(timeout=timeout)
        return p.returncode, out, False
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, _ = p.communicate()
        return -9, out, True


def sync_tree(dest):
    """Copies the checkout (with changes not yet committed) into dest,
    writing only the files that differ, so that a build there stays
    incremental."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                            capture_output=True, check=True).stdout.decode().split("\0")
    for p in listed:
        if not p or not (ROOT / p).is_file():
            continue
        src, dst = ROOT / p, dest / p
        data = src.read_bytes()
        if dst.is_file() and dst.read_bytes() == data:
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        dst.write_bytes(data)
        shutil.copymode(src, dst)


def configure(src, build, extra=()):
    rc, out, _ = run(["cmake", "-S", str(src), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                      "-DCIFRATOR_WERROR=OFF", "-DCIFRATOR_DESKTOP_TESTS=ON", *extra])
    return rc, out


def ctest_tests(build):
    """The tests of the labels fast and x11, with the files they run that
    the build makes."""
    rc, out, _ = run(["ctest", "--show-only=json-v1"], cwd=build)
    if rc != 0:
        raise SystemExit(f"ctest --show-only failed in {build}:\n{out}")
    data = json.loads(out[out.index("{"):])
    tests = {}
    for t in data["tests"]:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        labels = set(props.get("LABELS", []))
        if not labels & LABELS:
            continue
        outputs = []
        for arg in t.get("command", []):
            p = Path(arg)
            try:
                rel = p.resolve().relative_to(build.resolve())
            except (ValueError, OSError):
                continue
            outputs.append(str(rel))
        tests[t["name"]] = {"outputs": outputs, "timeout": float(props.get("TIMEOUT", 1500))}
    return tests


def ctest_regex(name):
    return "^" + re.sub(r"([\\.^$|()\[\]{}*+?])", r"\\\1", name) + "$"


def run_test(build, name, timeout, env=None):
    """One test as CTest runs it; a virtual X server that could not start
    (two started at once can take the same display) is tried again."""
    for attempt in range(3):
        rc, out, timed_out = run(["ctest", "-R", ctest_regex(name), "--output-on-failure"], cwd=build,
                                 timeout=timeout, env=env)
        if timed_out:
            return "timeout", out
        if "No tests were found" in out:
            return "missing", out
        if rc != 0 and re.search(r"Xvfb failed to start|xvfb-run: error|cannot open display|"
                                 r"Server is already active", out):
            time.sleep(1 + attempt)
            continue
        return ("passed" if rc == 0 else "failed"), out
    return "failed", out


def run_tests(build, names, timeouts, jobs):
    """Several tests side by side, each as CTest runs it and under its own
    time limit, no new one started once one has failed. A test that fails
    is run once more, so that a failure of the loaded machine's timing does
    not count as a kill: a mutant fails twice."""
    failed, stop = [], threading.Event()

    def one(name):
        if stop.is_set():
            return
        for _ in range(2):
            status, _ = run_test(build, name, timeouts[name])
            if status == "passed":
                return
            if status == "timeout":
                break
        failed.append(f"{name}{' (timed out)' if status == 'timeout' else ''}")
        stop.set()

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(one, names))
    return ("failed", ", ".join(failed)) if failed else ("passed", "")


def gcov_lines(cov_build, src):
    """Line counts of the program's sources from gcov's JSON, for every
    object of the program (not of the tests); an object the test did not
    run counts nothing."""
    cov_build = cov_build.resolve()
    notes = sorted(str(p) for p in cov_build.rglob("*.gcno")
                   if not p.relative_to(cov_build).parts[0] == "tests")
    rc, out, _ = run(["gcov", "--json-format", "--stdout", *notes], cwd=cov_build)
    if rc != 0 and '"files"' not in out:
        raise SystemExit(f"gcov failed:\n{out[-3000:]}")
    decoder, pos, lines = json.JSONDecoder(), 0, {}
    prefix = str(src.resolve()) + "/"
    while True:
        start = out.find('{"', pos)
        if start < 0:
            break
        data, pos = decoder.raw_decode(out, start)
        for f in data.get("files", []):
            name = str(Path(cov_build, f["file"]).resolve()) if not os.path.isabs(f["file"]) else f["file"]
            if not name.startswith(prefix):
                continue
            name = name[len(prefix):]
            if not name.startswith(tuple(d + "/" for d in FOLDERS)):
                continue
            entry = lines.setdefault(name, {})
            for ln in f["lines"]:
                entry[ln["line_number"]] = max(entry.get(ln["line_number"], 0), ln["count"])
    return lines


def source_hash(root):
    h = hashlib.sha256(FLUSH_ON_TERM.encode())
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=root,
                            capture_output=True, check=True).stdout.decode().split("\0")
    for p in sorted(listed):
        # What is judged equivalent changes no mutant's fate.
        if p and (root / p).is_file() and not p.startswith(("bench/", "debian/", "scripts/")) \
                and p != "tests/equivalent-mutants.txt":
            h.update(p.encode() + b"\0" + (root / p).read_bytes())
    return h.hexdigest()[:16]


# A program that a test ends from outside (a screen reader's walk of the
# window ends it with SIGTERM) would leave no coverage behind: preloaded into
# the tests' processes, this ends such a program by exit(), which writes its
# coverage. Only the programs of the coverage build are touched.
FLUSH_ON_TERM = r"""
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
static void finish(int sig) { exit(128 + sig); }
__attribute__((constructor)) static void install(void)
{
    const char *build = getenv("CIFRATOR_COVERAGE_BUILD");
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (!build || n <= 0)
        return;
    self[n] = 0;
    if (strncmp(self, build, strlen(build)) == 0)
        signal(SIGTERM, finish);
}
"""


def flush_library(work):
    source, library = work / "flush-on-term.c", work / "flush-on-term.so"
    source.write_text(FLUSH_ON_TERM)
    rc, out, _ = run(["cc", "-shared", "-fPIC", "-O2", "-o", str(library), str(source)])
    if rc != 0:
        raise SystemExit(f"coverage: could not build {library}:\n{out}")
    return library


def collect_coverage(work, jobs, then):
    """Per test, the lines of the program it executes (cached by the
    contents of the tree). `then` is called once the coverage build is done."""
    digest = source_hash(ROOT)
    cache = work / f"coverage-{digest}.json"
    if cache.is_file():
        log(f"coverage: reusing {cache}")
        result = json.loads(cache.read_text())
        result["prepared"] = then()
        return result
    src, build = work / "coverage" / "src", work / "coverage" / "build"
    src.mkdir(parents=True, exist_ok=True)
    sync_tree(src)
    rc, out = configure(src, build, ["-DCMAKE_CXX_FLAGS=--coverage", "-DCMAKE_EXE_LINKER_FLAGS=--coverage"])
    if rc != 0:
        raise SystemExit(f"coverage: configure failed:\n{out[-3000:]}")
    # CTest names the command of a test only once its program is built.
    log("coverage: building with --coverage")
    rc, out, _ = run(["cmake", "--build", str(build), "--parallel", str(jobs)])
    if rc != 0:
        raise SystemExit(f"coverage: build failed:\n{out[-3000:]}")
    tests = ctest_tests(build)
    prepared = then()
    env = dict(os.environ, LD_PRELOAD=str(flush_library(work)), CIFRATOR_COVERAGE_BUILD=str(build.resolve()) + "/")
    result = {"tests": {}, "lines": {}}
    for name in sorted(tests):
        for gcda in build.rglob("*.gcda"):
            gcda.unlink()
        began = time.monotonic()
        status, out = run_test(build, name, tests[name]["timeout"], env)
        took = time.monotonic() - began
        lines = gcov_lines(build, src)
        executed = {f: sorted(l for l, c in ls.items() if c > 0) for f, ls in lines.items()}
        instrumented = {f: sorted(ls) for f, ls in lines.items()}
        result["tests"][name] = {"status": status, "seconds": round(took, 1),
                                 "runs": bool(tests[name]["outputs"])}
        result["lines"][name] = executed
        for f, ls in instrumented.items():
            known = set(result.setdefault("instrumented", {}).get(f, []))
            result["instrumented"][f] = sorted(known | set(ls))
        log(f"coverage: {name}: {status} in {took:.0f}s, "
            f"{sum(len(v) for v in executed.values())} lines executed")
        if status != "passed":
            log(out[-4000:])
    cache.write_text(json.dumps(result))
    result["prepared"] = prepared
    return result


class Worker:
    def __init__(self, work, k, build_jobs):
        self.root = work / f"w{k}"
        self.src, self.build = self.root / "src", self.root / "build"
        self.build_jobs = build_jobs
        self.test_jobs = 3
        self.tests = None
        self.ready = False
        self.error = None

    def prepare(self):
        self.src.mkdir(parents=True, exist_ok=True)
        sync_tree(self.src)
        # Without debugging information a mutant compiles and links in
        # about half the time.
        rc, out = configure(self.src, self.build, ["-DCMAKE_CXX_FLAGS_DEBUG=-O0"])
        if rc != 0:
            self.error = out
            return
        rc, out, _ = run(["cmake", "--build", str(self.build), "--parallel", str(self.build_jobs)])
        if rc != 0:
            self.error = out
            return
        self.tests = ctest_tests(self.build)
        self.ready = True

    def build_for(self, names):
        targets = sorted({o for t in names for o in self.tests[t]["outputs"]})
        if not targets:
            return 0, ""
        rc, out, _ = run(["cmake", "--build", str(self.build), "--parallel", str(self.build_jobs),
                          "--target", *targets], timeout=900)
        return rc, out

    def try_mutant(self, m, chosen, timeouts):
        path = self.src / m.file
        original = path.read_text()
        try:
            path.write_text(m.apply(original))
            # The program of the quickest test is built and run first: most
            # mutants fail there and link nothing more. The other tests'
            # programs are then built at once and the tests run side by side.
            first, rest = chosen[0], chosen[1:]
            rc, out = self.build_for([first])
            if rc != 0:
                return "not built", "", out
            status, out = run_test(self.build, first, timeouts[first])
            if status in {"failed", "timeout"}:
                return "killed", f"{first}{' (timed out)' if status == 'timeout' else ''}", ""
            if not rest:
                return "survived", "", ""
            rc, out = self.build_for(rest)
            if rc != 0:
                return "not built", "", out
            status, by = run_tests(self.build, rest, timeouts, self.test_jobs)
            if status != "passed":
                return "killed", by, ""
            return "survived", "", ""
        finally:
            path.write_text(original)


def tests_for(m, coverage, usable):
    """The tests that execute a line of the mutant; None when none does.
    A line no test's coverage knows (a constant, a declaration of a value
    outside a function) is seen by every test that executes its file."""
    lines = set(range(m.line, m.last_line + 1))
    instrumented = set(coverage.get("instrumented", {}).get(m.file, []))
    chosen = []
    known = lines & instrumented
    # A test whose program is ended from outside (a screen reader's walk
    # of the window) leaves no coverage behind; it runs wherever another
    # test sees the mutant.
    blind = [name for name in usable if not any(coverage["lines"][name].values())
             and coverage["tests"][name].get("runs")]
    for name in usable:
        if name in blind:
            continue
        executed = set(coverage["lines"][name].get(m.file, []))
        if known:
            if executed & known:
                chosen.append(name)
        elif executed or m.file.endswith(".h"):
            chosen.append(name)
    if not chosen and not known and not instrumented:
        # A file of which nothing at all is instrumented: every test.
        chosen = list(usable)
    if chosen:
        chosen += blind
        chosen.sort(key=usable.index)
    return chosen or None


def install_missing():
    """gcovr and ninja, from Debian, when they are not there yet."""
    missing = [package for program, package in (("gcovr", "gcovr"), ("ninja", "ninja-build"))
               if not shutil.which(program)]
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "--no-install-recommends", *missing], check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--jobs", type=int, default=5, help="mutants built and run at once (default 5)")
    ap.add_argument("--build-jobs", type=int, default=2, help="compiler processes per mutant (default 2)")
    ap.add_argument("--sample", type=int, help="run only N mutants drawn at random")
    ap.add_argument("--seed", type=int, default=1, help="seed of --sample (default 1)")
    ap.add_argument("--changed-since", metavar="REF", help="only the lines git diff REF adds or changes")
    ap.add_argument("--file", action="append", default=[], help="only this source file (may be repeated)")
    ap.add_argument("--every-operator", action="store_true",
                    help="every mutant of a line, not one chosen by the line's text")
    ap.add_argument("--list", action="store_true", help="print the mutants and the arid lines, build nothing")
    ap.add_argument("--work", type=Path, default=ROOT / "build-mutants",
                    help="where the copies and their builds are kept between runs (default build-mutants)")
    ap.add_argument("--equivalents", type=Path, default=ROOT / "tests" / "equivalent-mutants.txt")
    ap.add_argument("--survivors", type=Path, help="also write the survivors to this file")
    ap.add_argument("--minutes", type=float, help="start no mutant after this many minutes")
    ap.add_argument("--fresh", action="store_true", help="judge again the mutants an earlier run of the "
                    "same tree judged")
    args = ap.parse_args()
    began = time.monotonic()

    files = source_files()
    if args.file:
        wanted = {os.path.relpath(Path(f).resolve(), ROOT) for f in args.file}
        files = [f for f in files if f in wanted]
        if not files:
            raise SystemExit(f"none of {args.file} is a source file of {', '.join(FOLDERS)}")
    everything, arid_by_file, arid_lines = generate(ROOT, files)
    chosen = everything if args.every_operator else one_per_line(everything)
    if args.changed_since:
        touched = changed_lines(args.changed_since)
        chosen = [m for m in chosen if touched.get(m.file, set()) & set(range(m.line, m.last_line + 1))]
        arid_by_file = {f: collections.Counter(r for l, r in arid_lines[f].items() if l in touched.get(f, ()))
                        for f in files}
    if args.sample is not None and args.sample < len(chosen):
        picked = set(id(m) for m in random.Random(args.seed).sample(chosen, args.sample))
        chosen = [m for m in chosen if id(m) in picked]
    equivalents = read_equivalents(args.equivalents)

    if args.list:
        for m in chosen:
            log(f"{m.id} {m.file}:{m.line} {m.op}")
            for ln in m.original.splitlines():
                log(f"    - {ln.strip()}")
            for ln in m.mutated.splitlines():
                log(f"    + {ln.strip()}")
        arid_total = collections.Counter()
        for c in arid_by_file.values():
            arid_total.update(c)
        log(f"{len(chosen)} mutants; arid lines skipped: {sum(arid_total.values())} "
            f"({', '.join(f'{k} {v}' for k, v in sorted(arid_total.items()))})")
        return 0

    install_missing()
    log(f"mutants: {len(chosen)} of {len(everything)} in {len(files)} files"
        + ("" if args.every_operator else ", one for each line"))
    args.work.mkdir(parents=True, exist_ok=True)
    workers = [Worker(args.work, k, args.build_jobs) for k in range(1, args.jobs + 1)]
    # The copies are built while the tests run for coverage, no more of them
    # at once than keeps about eight compilers busy.
    cores = max(args.build_jobs, min(8, args.jobs * args.build_jobs))
    with concurrent.futures.ThreadPoolExecutor(max(1, cores // args.build_jobs)) as pool:
        coverage = collect_coverage(args.work, cores, lambda: [pool.submit(w.prepare) for w in workers])
        for p in coverage.pop("prepared"):
            p.result()
    broken = [w for w in workers if not w.ready]
    for w in broken:
        log(f"worker {w.root}: could not be built:\n{(w.error or '')[-3000:]}")
    workers = [w for w in workers if w.ready]
    if not workers:
        return 2
    failing = [t for t, s in coverage["tests"].items() if s["status"] != "passed"]
    if failing:
        log(f"the unchanged tree fails {', '.join(failing)}: these cannot judge mutants")
    usable = sorted((t for t in coverage["tests"] if t not in failing and t in workers[0].tests),
                    key=lambda t: (coverage["tests"][t]["seconds"], t))
    timeouts = {t: min(workers[0].tests[t]["timeout"], max(60.0, 4 * coverage["tests"][t]["seconds"] + 30))
                for t in usable}
    log(f"setup done in {time.monotonic() - began:.0f}s; tests: " +
        ", ".join(f"{t} {coverage['tests'][t]['seconds']:.0f}s" for t in usable))

    # What each mutant came to is kept by the contents of the tree, so that
    # a run that was stopped goes on where it was.
    results = {}
    record = args.work / f"results-{source_hash(ROOT)}.jsonl"
    earlier = {}
    if record.is_file() and not args.fresh:
        for line in record.read_text().splitlines():
            try:
                entry = json.loads(line)
            except ValueError:
                continue
            earlier[tuple(entry["key"])] = (entry["status"], entry["by"])
    lock = threading.Lock()
    queue = []
    for m in chosen:
        tests = tests_for(m, coverage, usable)
        if tests is None:
            results[m.id] = ("survived", "no test executes it")
        elif m.key in earlier:
            results[m.id] = earlier[m.key]
        else:
            queue.append((m, tests))
    # Mutants are taken in an order spread over the whole program, so that
    # a run cut short by --minutes has judged a fair part of every folder.
    queue.sort(key=lambda mt: hashlib.sha256(repr(mt[0].key).encode()).digest())
    queue = collections.deque(queue)
    log(f"{sum(1 for r in results.values() if r[1] == 'no test executes it')} mutants lie on lines no test "
        f"executes; {len(results) - sum(1 for r in results.values() if r[1] == 'no test executes it')} "
        f"were judged by an earlier run of this tree; {len(queue)} to build")
    deadline = began + args.minutes * 60 if args.minutes is not None else None
    done = [0]
    total = len(queue)

    def work(w):
        while True:
            with lock:
                if not queue or (deadline and time.monotonic() > deadline):
                    return
                m, tests = queue.popleft()
            status, by, out = w.try_mutant(m, tests, timeouts)
            with lock:
                results[m.id] = (status, by)
                with record.open("a") as f:
                    f.write(json.dumps({"key": m.key, "status": status, "by": by}) + "\n")
                done[0] += 1
                elapsed = time.monotonic() - began
                log(f"[{done[0]}/{total} {elapsed / 60:.0f}min] {m.id} {m.file}:{m.line} {m.op}: {status}"
                    + (f" by {by}" if by else ""))
                if status == "survived":
                    log(f"    - {squash(m.original)}\n    + {squash(m.mutated)}")

    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        for f in [pool.submit(work, w) for w in workers]:
            f.result()

    # The report.
    summary = collections.OrderedDict((d, collections.Counter()) for d in FOLDERS)
    survivors, listed_equivalent = [], []
    for m in chosen:
        status, by = results.get(m.id, ("not run", ""))
        folder = summary[m.file.split("/")[0]]
        folder["made"] += 1
        if status == "survived":
            if m.key in equivalents:
                folder["equivalent"] += 1
                listed_equivalent.append(m)
            else:
                folder["surviving"] += 1
                survivors.append((m, by))
        else:
            folder[status] += 1
    for f, counts in arid_by_file.items():
        summary[f.split("/")[0]]["arid"] += sum(counts.values())
    lines = []
    for m, by in survivors:
        lines.append(f"{m.file}:{m.line}: {m.id} {m.op}" + (f" ({by})" if by else ""))
        lines += [f"    - {ln.strip()}" for ln in m.original.splitlines()]
        lines += [f"    + {ln.strip()}" for ln in m.mutated.splitlines()]
        lines.append(f"    key: {equivalent_line(m)}")
    log("")
    log("survivors:" if survivors else "no survivors outside the list of equivalent mutants")
    for ln in lines:
        log(ln)
    if args.survivors:
        args.survivors.write_text("\n".join(lines) + "\n")
    used = {m.key for m in listed_equivalent}
    if not args.sample and not args.changed_since and not args.file:
        for key in equivalents:
            if key not in used:
                log(f"listed as equivalent but no longer made or no longer surviving: {' | '.join(key)}")
    log("")
    log(f"{'folder':<10} {'made':>5} {'killed':>6} {'not built':>9} {'equivalent':>10} {'surviving':>9} "
        f"{'not run':>7} {'arid lines':>10}")
    totals = collections.Counter()
    for folder, c in summary.items():
        totals.update(c)
        log(f"{folder:<10} {c['made']:>5} {c['killed']:>6} {c['not built']:>9} {c['equivalent']:>10} "
            f"{c['surviving']:>9} {c['not run']:>7} {c['arid']:>10}")
    c = totals
    log(f"{'all':<10} {c['made']:>5} {c['killed']:>6} {c['not built']:>9} {c['equivalent']:>10} "
        f"{c['surviving']:>9} {c['not run']:>7} {c['arid']:>10}")
    arid_total = collections.Counter()
    for counts in arid_by_file.values():
        arid_total.update(counts)
    log(f"arid lines skipped: {sum(arid_total.values())} "
        f"({', '.join(f'{k} {v}' for k, v in sorted(arid_total.items()))})")
    log(f"time: {(time.monotonic() - began) / 60:.1f} minutes")
    if c["not run"]:
        log(f"{c['not run']} mutants not run in the {args.minutes} minutes given; a run of the same tree "
            "goes on with them")
    return 1 if survivors or c["not run"] else 0


if __name__ == "__main__":
    sys.exit(main())
