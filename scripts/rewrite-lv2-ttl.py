#!/usr/bin/env python3
"""Rewrites the Turtle files that JUCE 7.0.5 writes into an LV2 bundle, so that hosts and
lv2_validate read them right. Run after JUCE's own TTL step:

    python3 scripts/rewrite-lv2-ttl.py <path to Trelvo.lv2>

What changes (everything else is written back as it was):
  dsp.ttl, each lv2:Parameter:
    - pg:group and lv2:portProperty go (the schema allows both on ports only);
    - an enumerated parameter's scale points, which JUCE writes on 0..1, are written in the
      parameter's own units (min + v * (max - min), whole numbers), and its range becomes
      atom:Bool (two states on 0..1) or atom:Int (a list of whole numbers): hosts then show
      switches and integer controls instead of ramps. JUCE's wrapper takes Bool and Int atoms
      on input and scales them from the parameter's own units, as it does floats.
  dsp.ttl, the plug-in: also a lv2:MIDIPlugin, and a doap:Project (what the doap:maintainer and
    doap:release it carries are defined on); the empty foaf:homepage <> and foaf:mbox <>
    (which resolve to the file's own path) go.
  ui.ttl: ui:noUserResize is no extension data and opts:interface no feature; both go from
    those lists.
  manifest.ttl: a preset without a name goes.

The files are parsed statement by statement (the Turtle JUCE writes: prefixes, one statement per
subject, nested blank nodes). Anything unexpected stops the rewrite with an error and leaves the
files untouched, so the build fails instead of shipping broken metadata. Running it again on
rewritten files changes nothing.
"""

from fractions import Fraction
import os
import re
import sys

LV2 = "http://lv2plug.in/ns/lv2core#"
ATOM = "http://lv2plug.in/ns/ext/atom#"
DOAP = "http://usefulinc.com/ns/doap#"
FOAF = "http://xmlns.com/foaf/0.1/"
PG = "http://lv2plug.in/ns/ext/port-groups#"
PSET = "http://lv2plug.in/ns/ext/presets#"
RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#"
RDFS = "http://www.w3.org/2000/01/rdf-schema#"
UI = "http://lv2plug.in/ns/extensions/ui#"
OPTS = "http://lv2plug.in/ns/ext/options#"
RDF_TYPE = RDF + "type"


class RewriteError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Reading: tokens, then statements.

TOKEN = re.compile(
    r"""
      (?P<space>\s+)
    | (?P<comment>\#[^\n]*)
    | (?P<iri><[^<>"{}|^`\\\s]*>)
    | (?P<string>"(?:[^"\\\n]|\\.)*")
    | (?P<datatype>\^\^)
    | (?P<lang>@[a-zA-Z]+(?:-[a-zA-Z0-9]+)*)
    | (?P<number>[+-]?(?:\d+(?:\.\d+)?|\.\d+)(?:[eE][+-]?\d+)?)
    | (?P<punct>[\[\],;.])
    | (?P<pname>[A-Za-z][\w.-]*:[\w.-]*|:[\w.-]*)
    | (?P<word>[A-Za-z]\w*)
    """,
    re.VERBOSE,
)


def tokenize(text, name):
    tokens = []
    pos = 0
    line = 1
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if m is None:
            raise RewriteError(f"{name}:{line}: cannot read {text[pos:pos + 30]!r}")
        kind = m.lastgroup
        value = m.group()
        # A prefixed name never ends in "." (that dot ends the statement).
        if kind == "pname":
            value = value.rstrip(".")
        if kind not in ("space", "comment"):
            tokens.append((kind, value, line))
        line += value.count("\n")
        pos += len(value)
    return tokens


class Term:
    """An IRI, prefixed name or literal, kept as written; `iri` is the expanded IRI (or None)."""

    def __init__(self, text, iri=None):
        self.text = text
        self.iri = iri

    def number(self):
        try:
            return float(self.text)
        except ValueError:
            return None

    def literal(self):
        """The lexical form of a plain string literal, or None."""
        m = re.fullmatch(r'"((?:[^"\\]|\\.)*)"', self.text)
        return m.group(1) if m else None


class Node:
    """A subject's or blank node's properties: an ordered list of [predicate Term, [objects]]."""

    def __init__(self, props=None):
        self.props = props or []

    def values(self, iri):
        return [obj for pred, objs in self.props if pred.iri == iri for obj in objs]

    def one(self, iri, what):
        found = self.values(iri)
        if len(found) != 1:
            raise RewriteError(f"{what}: expected one <{iri}>, found {len(found)}")
        return found[0]

    def types(self):
        return [t.iri for t in self.values(RDF_TYPE)]

    def drop(self, iri):
        self.props = [p for p in self.props if p[0].iri != iri]

    def drop_objects(self, iri, object_iri):
        for prop in self.props:
            if prop[0].iri == iri:
                prop[1] = [o for o in prop[1] if not (isinstance(o, Term) and o.iri == object_iri)]
        self.props = [p for p in self.props if p[1]]


class Statement(Node):
    def __init__(self, subject, props):
        super().__init__(props)
        self.subject = subject


class Document:
    def __init__(self, name, prefixes, items):
        self.name = name
        self.prefixes = prefixes  # prefix -> IRI
        self.items = items  # ("prefix", text) or ("statement", Statement)

    def statements(self):
        return [s for kind, s in self.items if kind == "statement"]

    def remove(self, statement):
        self.items = [item for item in self.items if item[1] is not statement]

    def term(self, iri):
        """The shortest way this document can write `iri`."""
        for prefix, base in self.prefixes.items():
            local = iri[len(base):]
            if iri.startswith(base) and re.fullmatch(r"[\w-]*", local):
                return Term(f"{prefix}:{local}", iri)
        return Term(f"<{iri}>", iri)


class Parser:
    def __init__(self, tokens, name):
        self.tokens = tokens
        self.pos = 0
        self.name = name
        self.prefixes = {}

    def fail(self, message):
        line = self.tokens[min(self.pos, len(self.tokens) - 1)][2] if self.tokens else 0
        raise RewriteError(f"{self.name}:{line}: {message}")

    def peek(self):
        return self.tokens[self.pos] if self.pos < len(self.tokens) else (None, None, 0)

    def take(self, kind=None, value=None):
        token = self.peek()
        if token[0] is None:
            self.fail("unexpected end of file")
        if (kind and token[0] != kind) or (value and token[1] != value):
            self.fail(f"expected {value or kind}, found {token[1]!r}")
        self.pos += 1
        return token

    def expand(self, kind, text):
        if kind == "iri":
            return text[1:-1]
        prefix, local = text.split(":", 1)
        if prefix not in self.prefixes:
            self.fail(f"unknown prefix {prefix!r}")
        return self.prefixes[prefix] + local

    def document(self):
        items = []
        while self.peek()[0] is not None:
            kind, value, _ = self.peek()
            if kind == "lang" and value != "@prefix":
                self.fail(f"unexpected directive {value!r}")
            if kind == "lang":
                self.take()
                prefix = self.take("pname")[1]
                if not prefix.endswith(":"):
                    self.fail(f"bad prefix {prefix!r}")
                iri = self.take("iri")[1]
                self.take("punct", ".")
                self.prefixes[prefix[:-1]] = iri[1:-1]
                items.append(("prefix", f"@prefix {prefix} {iri} ."))
                continue
            subject = self.iri_term()
            props = self.properties(closing=".")
            self.take("punct", ".")
            items.append(("statement", Statement(subject, props)))
        return Document(self.name, dict(self.prefixes), items)

    def iri_term(self):
        kind, value, _ = self.take()
        if kind not in ("iri", "pname"):
            self.fail(f"expected an IRI, found {value!r}")
        return Term(value, self.expand(kind, value))

    def properties(self, closing):
        props = []
        while True:
            kind, value, _ = self.peek()
            if kind == "punct" and value == closing:
                break
            if kind == "word" and value == "a":
                self.take()
                predicate = Term("a", RDF_TYPE)
            else:
                predicate = self.iri_term()
            objects = [self.object()]
            while self.peek()[1] == ",":
                self.take()
                objects.append(self.object())
            props.append([predicate, objects])
            if self.peek()[1] != ";":
                break
            while self.peek()[1] == ";":
                self.take()
        if not props:
            self.fail("a statement without properties")
        return props

    def object(self):
        kind, value, _ = self.peek()
        if kind == "punct" and value == "[":
            self.take()
            node = Node(self.properties(closing="]"))
            self.take("punct", "]")
            return node
        if kind in ("iri", "pname"):
            return self.iri_term()
        if kind == "number":
            self.take()
            return Term(value)
        if kind == "word" and value in ("true", "false"):
            self.take()
            return Term(value)
        if kind == "string":
            self.take()
            text = value
            if self.peek()[0] == "datatype":
                self.take()
                text += "^^" + self.iri_term().text
            elif self.peek()[0] == "lang":
                text += self.take()[1]
            return Term(text)
        self.fail(f"expected an object, found {value!r}")


def read_document(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    name = os.path.basename(path)
    return Parser(tokenize(text, name), name).document()


# ---------------------------------------------------------------------------------------------
# Writing, in the layout JUCE uses: one property per line, object lists and blank nodes indented.


def write_object(obj, depth):
    if isinstance(obj, Term):
        return obj.text
    inner = "\t" * (depth + 1)
    lines = [inner + write_property(pred, objs, depth + 1) for pred, objs in obj.props]
    return "[\n" + " ;\n".join(lines) + " ;\n" + "\t" * depth + "]"


def write_property(pred, objs, depth):
    if all(isinstance(o, Node) for o in objs):
        return pred.text + " " + ", ".join(write_object(o, depth) for o in objs)
    one_line = pred.text + " " + " , ".join(write_object(o, depth) for o in objs)
    if len(objs) == 1 or (all(isinstance(o, Term) for o in objs) and len(one_line) <= 72):
        return one_line
    indent = "\t" * (depth + 1)
    return pred.text + "\n" + " ,\n".join(indent + write_object(o, depth + 1) for o in objs)


def write_document(doc):
    out = []
    prefixes = [text for kind, text in doc.items if kind == "prefix"]
    if prefixes:
        out.append("\n".join(prefixes) + "\n\n")
    for statement in doc.statements():
        lines = ["\t" + write_property(pred, objs, 1) for pred, objs in statement.props]
        out.append(statement.subject.text + "\n" + " ;\n".join(lines) + " .\n\n")
    return "".join(out).rstrip("\n") + "\n"


# ---------------------------------------------------------------------------------------------
# The rewrite.


def whole(value, what):
    nearest = round(value)
    if abs(value - nearest) > 1e-6:
        raise RewriteError(f"{what}: {value} is not a whole number")
    return int(nearest)


def number_of(node, iri, what):
    value = node.one(iri, what)
    if not isinstance(value, Term) or value.number() is None:
        raise RewriteError(f"{what}: <{iri}> is not a number")
    return value.number()


def set_number(node, iri, value):
    for prop in node.props:
        if prop[0].iri == iri:
            prop[1] = [Term(str(value))]


def rewrite_parameter(doc, param):
    what = f"{doc.name}: parameter {param.subject.text}"
    param.drop(PG + "group")
    if any(not isinstance(p, Term) for p in param.values(LV2 + "portProperty")):
        raise RewriteError(f"{what}: unexpected port property")
    properties = [p.iri for p in param.values(LV2 + "portProperty")]
    param.drop(LV2 + "portProperty")

    range_term = param.one(RDFS + "range", what)
    minimum = number_of(param, LV2 + "minimum", what)
    maximum = number_of(param, LV2 + "maximum", what)
    default = number_of(param, LV2 + "default", what)
    if not minimum < maximum or not minimum <= default <= maximum:
        raise RewriteError(f"{what}: default {default} outside {minimum}..{maximum}")
    points = param.values(LV2 + "scalePoint")
    if any(not isinstance(p, Node) for p in points):
        raise RewriteError(f"{what}: a scale point is not a blank node")

    if range_term.iri in (ATOM + "Int", ATOM + "Bool"):
        # Already rewritten: the points must already be in the parameter's own units.
        if properties:
            raise RewriteError(f"{what}: a typed range beside port properties")
        for value in (minimum, maximum, default):
            whole(value, what)
        for point in points:
            value = whole(number_of(point, RDF + "value", what), what)
            if not minimum <= value <= maximum:
                raise RewriteError(f"{what}: scale point {value} outside {minimum}..{maximum}")
        return
    if range_term.iri != ATOM + "Float":
        raise RewriteError(f"{what}: unexpected range {range_term.text}")

    enumerated = LV2 + "enumeration" in properties
    unknown = set(properties) - {LV2 + "enumeration", LV2 + "toggled"}
    if unknown:
        raise RewriteError(f"{what}: unexpected port properties {sorted(unknown)}")
    if not points:
        if enumerated:
            raise RewriteError(f"{what}: enumerated without scale points")
        return
    if not enumerated or len(points) < 2:
        raise RewriteError(f"{what}: scale points on a parameter that is not a list")

    # JUCE writes point i of n at v = i / (n - 1) on 0..1, rounded to six digits; in the
    # parameter's units that is min + v * (max - min), computed exactly from i.
    low, high = whole(minimum, what), whole(maximum, what)
    values = []
    for index, point in enumerate(points):
        v = number_of(point, RDF + "value", what)
        exact = Fraction(index, len(points) - 1)
        if abs(v - float(exact)) > 1e-5:
            raise RewriteError(f"{what}: scale point {index} at {v}, not at {float(exact):.6g} of 0..1")
        point.one(RDFS + "label", what)
        value = low + exact * (high - low)
        if value.denominator != 1:
            raise RewriteError(f"{what}: scale point {index} is {float(value):.6g}, not a whole number")
        values.append(int(value))
    if values[0] != minimum or values[-1] != maximum or len(set(values)) != len(values):
        raise RewriteError(f"{what}: scale points {values} do not list {minimum}..{maximum}")
    for point, value in zip(points, values):
        set_number(point, RDF + "value", value)

    two_state = len(points) == 2 and minimum == 0 and maximum == 1
    for iri in (LV2 + "minimum", LV2 + "maximum", LV2 + "default"):
        set_number(param, iri, whole(number_of(param, iri, what), what))
    for prop in param.props:
        if prop[0].iri == RDFS + "range":
            prop[1] = [doc.term(ATOM + ("Bool" if two_state else "Int"))]


def rewrite_plugin(doc, plugin):
    what = f"{doc.name}: plug-in {plugin.subject.text}"
    types = plugin.types()
    if LV2 + "Plugin" not in types:
        raise RewriteError(f"{what}: not typed lv2:Plugin")
    for prop in plugin.props:
        if prop[0].iri == RDF_TYPE:
            for extra in (LV2 + "MIDIPlugin", DOAP + "Project"):
                if extra not in types:
                    prop[1].append(doc.term(extra))
            break
    plugin.one(DOAP + "name", what)
    for maintainer in plugin.values(DOAP + "maintainer"):
        if not isinstance(maintainer, Node):
            continue
        for link in (FOAF + "homepage", FOAF + "mbox"):
            maintainer.drop_objects(link, "")


def rewrite_dsp(doc, plugin_uri):
    plugins = []
    for statement in doc.statements():
        types = statement.types()
        if LV2 + "Parameter" in types:
            rewrite_parameter(doc, statement)
        elif statement.subject.iri == plugin_uri:
            plugins.append(statement)
    if len(plugins) != 1:
        raise RewriteError(f"{doc.name}: expected the plug-in <{plugin_uri}> once, found {len(plugins)}")
    if not any(LV2 + "Parameter" in s.types() for s in doc.statements()):
        raise RewriteError(f"{doc.name}: no lv2:Parameter found")
    rewrite_plugin(doc, plugins[0])


def rewrite_ui(doc):
    uis = [s for s in doc.statements() if s.values(LV2 + "extensionData")]
    if len(uis) != 1:
        raise RewriteError(f"{doc.name}: expected one UI with extension data, found {len(uis)}")
    uis[0].drop_objects(LV2 + "extensionData", UI + "noUserResize")
    uis[0].drop_objects(LV2 + "optionalFeature", OPTS + "interface")


def rewrite_manifest(doc):
    plugins = [s for s in doc.statements() if LV2 + "Plugin" in s.types()]
    if len(plugins) != 1:
        raise RewriteError(f"{doc.name}: expected one lv2:Plugin, found {len(plugins)}")
    for statement in doc.statements():
        if PSET + "Preset" in statement.types():
            labels = [t.literal() for t in statement.values(RDFS + "label") if isinstance(t, Term)]
            if not any(labels):
                doc.remove(statement)
    return plugins[0].subject.iri


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: rewrite-lv2-ttl.py <LV2 bundle folder>", file=sys.stderr)
        return 2
    bundle = argv[1]
    try:
        manifest = read_document(os.path.join(bundle, "manifest.ttl"))
        dsp = read_document(os.path.join(bundle, "dsp.ttl"))
        plugin_uri = rewrite_manifest(manifest)
        rewrite_dsp(dsp, plugin_uri)
        documents = [manifest, dsp]
        if os.path.exists(os.path.join(bundle, "ui.ttl")):
            ui = read_document(os.path.join(bundle, "ui.ttl"))
            rewrite_ui(ui)
            documents.append(ui)
    except (RewriteError, OSError) as error:
        print(f"rewrite-lv2-ttl: {bundle}: {error}", file=sys.stderr)
        return 1
    # Every file is read and rewritten before the first one is replaced.
    for doc in documents:
        path = os.path.join(bundle, doc.name)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(write_document(doc))
        os.replace(path + ".tmp", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
