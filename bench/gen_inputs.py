#!/usr/bin/env python3
"""Writes the inputs of the speed benchmark into a folder.

Every class is written twice, in the same words: once as a marked Vellicor
source with backtick directives, once as the equivalent C preprocessor input
(#ifdef/#define/#include), so that `cpp -P -traditional-cpp` can be timed on
the same text. The texts are deterministic for a given seed.

Layout below the root folder (the preprocessor runs with the root as its
working folder, so every project path is relative to it):

  project/             3000 classes, one file each, about 12 MB in all
    Bench.upc            settings, 20 global namespaces, a few functions
    classes/preprocessor/*.uc
    inc/BenchCommon.uci  the header every class embeds
  single12/ single24/ single48/ single48lf/ (the 48 MB file with LF line ends)
                       one file each, made of the same classes one after another
                       (the shared header embedded once, at the top)
  cpp/                 the C preprocessor twins: prelude.h, project/*.uc,
                       single12.uc ..., inc/BenchCommon.uci

Run as a program it generates into the folder given on the command line and
prints what it wrote.
"""

import json
import os
import random
import sys

MB = 1000 * 1000
EOL = "\r\n"

PROJECT_FILES = 3000
PROJECT_BYTES = 12 * MB
SINGLE_SIZES_MB = (12, 24, 48)
DEFAULT_SEED = 20090826

# Global variables of the project file: (name, value). The C twin gets one
# #define for each; GAME_COOP stands for the text comparison GAME_MODE==Coop.
GLOBALS = [
    ("BUILD_VERSION", "227"),
    ("GAME_MODE", "Coop"),
    ("USE_STATS", "1"),
    ("MAX_PLAYERS", "16"),
    ("NETMODE", "Listen"),
]

# Global namespaces: a name in the code is replaced by the package it stands for.
NAMESPACES = [
    ("WEAPONS_NS", "BenchWeapons"),
    ("PICKUPS_NS", "BenchPickups"),
    ("HUD_NS", "BenchHUD"),
    ("AI_NS", "BenchAI"),
    ("EFFECTS_NS", "BenchEffects"),
    ("SOUNDS_NS", "BenchSounds"),
    ("TEXTURES_NS", "BenchTextures"),
    ("MESHES_NS", "BenchMeshes"),
    ("GAME_NS", "BenchGame"),
    ("PLAYER_NS", "BenchPlayer"),
    ("MENU_NS", "BenchMenu"),
    ("NET_NS", "BenchNet"),
    ("STATS_NS", "BenchStats"),
    ("VEHICLE_NS", "BenchVehicles"),
    ("MUTATOR_NS", "BenchMutators"),
    ("DECO_NS", "BenchDecorations"),
    ("TRIGGER_NS", "BenchTriggers"),
    ("PROJ_NS", "BenchProjectiles"),
    ("INV_NS", "BenchInventory"),
    ("OWNER_CLASS_NS", "__CLASS__"),
]

# Project functions: (declaration, Vellicor body, C macro body).
FUNCTIONS = [
    ("VLOGF(msg)", "if (bDebugLog) Log(msg)", "if (bDebugLog) Log(msg)"),
    ("VCLAMP(v,lo,hi)", "v = Clamp(v, lo, hi)", "v = Clamp(v, lo, hi)"),
    ("VCHECK(obj)", "if (obj == None) return", "if (obj == None) return"),
    ("VTRACE()", 'Log("trace: __CLASS__")', 'Log("trace: " __FILE__)'),
]

# Header that every class embeds (processed, so its directives run too).
COMMON_UCC = [
    "// Declarations shared by every benchmark class.",
    "`ifdef(USE_STATS)",
    "var int StatCounter;",
    "var float StatTime;",
    "`endif",
    "var bool bDebugLog;",
    "var string LastMessage;",
]
COMMON_CPP = [
    "// Declarations shared by every benchmark class.",
    "#ifdef USE_STATS",
    "var int StatCounter;",
    "var float StatTime;",
    "#endif",
    "var bool bDebugLog;",
    "var string LastMessage;",
]

# The line that embeds the header, in both forms.
HEADER_EMBED_UCC = b"`include(inc/BenchCommon.uci,true)" + EOL.encode()
HEADER_EMBED_CPP = b"#include \"inc/BenchCommon.uci\"" + EOL.encode()

PARENTS = ["Actor", "Pawn", "Weapon", "Pickup", "Info", "Projectile", "Effects",
           "Decoration", "Mutator", "GameInfo", "HUD", "Triggers"]
TYPES = ["int", "float", "bool", "string", "name", "vector", "rotator", "byte"]
VARS = ["Health", "Armor", "Ammo", "Speed", "Damage", "Radius", "Count", "Timer",
        "Score", "Charge", "Delay", "Range", "Level", "Weight", "Energy", "Kills"]
OBJECTS = ["Other", "Instigator", "Owner", "Target", "Enemy", "Victim", "Item", "Shooter"]
CALLS = ["PlaySound(FireSound, SLOT_Misc, 1.0)", "SetTimer(0.5, false)",
         "GotoState('Active')", "SetCollision(true, true, true)",
         "Spawn(class'SpriteSmokePuff',,, Location)", "SetPhysics(PHYS_Falling)",
         "TakeDamage(Damage, Instigator, Location, vect(0,0,0), 'Burned')",
         "Destroy()", "BroadcastMessage(\"Round over\")", "SetBase(None)"]
FUNC_NAMES = ["PostBeginPlay", "Tick", "Timer", "Touch", "Destroyed", "Fire",
              "AltFire", "Reset", "Landed", "HitWall", "Bump", "Trigger",
              "UnTrigger", "Killed", "Score", "Respawn", "Explode", "Notify"]
WORDS = ["check", "whether", "the", "owner", "is", "still", "alive", "before",
         "we", "spawn", "anything", "new", "this", "keeps", "replication", "cheap",
         "note", "that", "timer", "runs", "on", "server", "only", "update",
         "count", "when", "player", "leaves", "touch", "fine", "again", "later"]
# Comments are English: now and then one word with an apostrophe.
CONTRACTIONS = ["don't", "it's", "can't", "isn't", "owner's", "player's", "we're", "won't"]

# Local definitions that the classes make and test.
LOCAL_DEFINES = [
    ("`define(USE_LOGGING)", "#define USE_LOGGING"),
    ("`define(MAX_AMMO,200)", "#define MAX_AMMO 200"),
    ("`define(RESPAWN_TIME,5)", "#define RESPAWN_TIME 5"),
    ("`define(FAST_PATH)", "#define FAST_PATH"),
]


def defined_name(define):
    """The name a local definition defines: "MAX_AMMO" of "`define(MAX_AMMO,200)"."""
    return define[len("`define("):].rstrip(")").split(",")[0]


# Names an `ifdef tests: undefined, local, or global.
TESTED_NAMES = ["DEBUG", "USE_LOGGING", "USE_STATS", "FAST_PATH", "NETMODE", "PROFILE"]


class ClassText:
    """One class being written: its Vellicor lines and its C twin."""

    def __init__(self):
        self.ucc = []
        self.cpp = []
        self.stats = {"lines": 0, "directive_lines": 0, "macro_lines": 0,
                      "namespace_lines": 0, "function_calls": 0}
        self.bytes = 0
        # Local names defined so far: a class never defines one twice, as a
        # second definition would have no effect.
        self.defined = set()

    def pair(self, ucc, cpp):
        self.ucc.append(ucc)
        self.cpp.append(cpp)
        self.bytes += len(ucc) + 2
        self.stats["lines"] += 1
        if "`" in ucc:
            self.stats["directive_lines"] += 1

    def both(self, line):
        self.pair(line, line)

    def texts(self):
        return EOL.join(self.ucc) + EOL, EOL.join(self.cpp) + EOL


class ClassWriter:
    """Writes UnrealScript-like classes with a directive on about one line in twenty."""

    DIRECTIVE_SHARE = 0.05

    def __init__(self, rng):
        self.rng = rng

    # Small pieces -------------------------------------------------------

    def comment_words(self):
        r = self.rng
        words = [r.choice(WORDS) for _ in range(r.randint(3, 9))]
        if r.random() < 0.15:
            words.insert(r.randrange(len(words) + 1), r.choice(CONTRACTIONS))
        return " ".join(words)

    def statement(self, c, ind):
        """One ordinary code line (or a few), chosen like real script code."""
        r = self.rng
        k = r.random()
        v = r.choice(VARS)
        if k < 0.22:
            c.both(f"{ind}{v} = {v} {r.choice('+-*')} {r.randint(1, 250)};")
        elif k < 0.32:
            c.both(f"{ind}log(\"{r.choice(FUNC_NAMES)}: {v} is now\" @ {v});")
        elif k < 0.42:
            c.both(f"{ind}// {self.comment_words().capitalize()}.")
        elif k < 0.55:
            c.both(f"{ind}{r.choice(CALLS)};")
        elif k < 0.63:
            c.both(f"{ind}if ({r.choice(OBJECTS)} != None && {v} > {r.randint(0, 99)})")
            c.both(f"{ind}\t{r.choice(VARS)} += {r.randint(1, 9)};")
        elif k < 0.70:
            c.both(f"{ind}for (i = 0; i < {r.randint(2, 32)}; i++)")
            c.both(f"{ind}{{")
            c.both(f"{ind}\t{v} += i * {r.randint(1, 5)};")
            c.both(f"{ind}}}")
        elif k < 0.76:
            c.both(f"{ind}LastMessage = \"{self.comment_words()}\" $ string({v});")
        elif k < 0.80:
            c.both(f"{ind}/* {self.comment_words()}")
            c.both(f"{ind}   {self.comment_words()} */")
        elif k < 0.88:
            c.both(f"{ind}{r.choice(OBJECTS)}.{v} = FMax({v}, {r.randint(1, 99)}.0);")
        elif k < 0.93:
            c.both("")
        else:
            c.both(f"{ind}bDebugLog = {r.choice(['true', 'false'])};")

    def macro_line(self, c, ind):
        r = self.rng
        k = r.random()
        c.stats["macro_lines"] += 1
        if k < 0.45:
            c.pair(f"{ind}log(\"__CLASS__: reached line\" @ __LINE__);",
                   f"{ind}log(__FILE__ \": reached line\" @ __LINE__);")
        elif k < 0.80:
            c.pair(f"{ind}LastMessage = \"__FILE__\";", f"{ind}LastMessage = __FILE__;")
        elif k < 0.95:
            c.pair(f"{ind}Count = __TOTAL_LINES__ - __RELATIVE_LINE__;",
                   f"{ind}Count = __LINE__ - __LINE__;")
        else:
            c.pair(f"{ind}LastMessage = \"built __DATE__\";", f"{ind}LastMessage = __DATE__;")

    def namespace_line(self, c, ind):
        r = self.rng
        name, _ = r.choice(NAMESPACES[:-1])
        c.stats["namespace_lines"] += 1
        if r.random() < 0.5:
            c.both(f"{ind}InventoryType = class'{name}.{r.choice(VARS)}Item';")
        else:
            c.both(f"{ind}Spawned = Spawn(class<Actor>(DynamicLoadObject(\"{name}.{r.choice(VARS)}\", "
                   f"class'Class')));")

    def function_call(self, c, ind):
        r = self.rng
        c.stats["function_calls"] += 1
        k = r.randrange(4)
        if k == 0:
            line = f"VLOGF(\"{r.choice(FUNC_NAMES)} called\");"
        elif k == 1:
            line = f"VCLAMP({r.choice(VARS)},0,{r.randint(10, 500)});"
        elif k == 2:
            line = f"VCHECK({r.choice(OBJECTS)});"
        else:
            line = "VTRACE();"
        c.both(ind + line)

    def branch(self, c, ind):
        for _ in range(self.rng.randint(1, 3)):
            self.statement(c, ind)

    def directive(self, c, ind):
        """One directive construct: a block, a definition, an inline write or a message."""
        r = self.rng
        k = r.random()
        if k < 0.30:
            name = r.choice(TESTED_NAMES)
            c.pair(f"`ifdef({name})", f"#ifdef {name}")
            self.branch(c, ind)
            if r.random() < 0.6:
                c.pair("`else", "#else")
                self.branch(c, ind)
            c.pair("`endif", "#endif")
        elif k < 0.40:
            name = r.choice(TESTED_NAMES)
            c.pair(f"`ifndef({name})", f"#ifndef {name}")
            self.branch(c, ind)
            c.pair("`endif", "#endif")
        elif k < 0.52:
            c.pair(f"`if(BUILD_VERSION>={r.choice([200, 227, 300])})",
                   "#if BUILD_VERSION>=227")
            self.branch(c, ind)
            c.pair("`else if(GAME_MODE==Coop)", "#elif defined(GAME_COOP)")
            self.branch(c, ind)
            c.pair("`else", "#else")
            self.branch(c, ind)
            c.pair("`endif", "#endif")
        elif k < 0.72:
            v = r.choice(VARS)
            name = r.choice(["MAX_AMMO", "RESPAWN_TIME", "BUILD_VERSION", "MAX_PLAYERS"])
            c.pair(f"{ind}{v} = `write({name});", f"{ind}{v} = {name};")
        elif k < 0.80:
            c.pair(f"{ind}bStats = `write(USE_STATS?true:false);", f"{ind}bStats = USE_STATS_BOOL;")
        elif k < 0.92:
            fresh = [d for d in LOCAL_DEFINES if defined_name(d[0]) not in c.defined]
            if fresh:
                self.define(c, *r.choice(fresh))
            else:
                c.pair(f"{ind}bStats = `write(USE_STATS?true:false);", f"{ind}bStats = USE_STATS_BOOL;")
        elif k < 0.96:
            c.pair(f"`log({r.choice(FUNC_NAMES)} needs a review)", f"// log: {r.choice(FUNC_NAMES)}")
        else:
            c.pair("`undef(FAST_PATH)", "#undef FAST_PATH")
            c.defined.discard("FAST_PATH")

    def define(self, c, ucc, cpp):
        c.pair(ucc, cpp)
        c.defined.add(defined_name(ucc))

    # Whole class --------------------------------------------------------

    def body_line(self, c, ind):
        """Code with the occasional directive, macro, namespace or function call."""
        r = self.rng
        if c.stats["directive_lines"] < self.DIRECTIVE_SHARE * c.stats["lines"] - r.random() * 2:
            self.directive(c, ind)
            return
        k = r.random()
        if k < 0.025:
            self.macro_line(c, ind)
        elif k < 0.050:
            self.namespace_line(c, ind)
        elif k < 0.065:
            self.function_call(c, ind)
        else:
            self.statement(c, ind)

    def write_class(self, name, target_bytes):
        r = self.rng
        c = ClassText()
        c.pair("`process", "// process")
        c.both("//" + "=" * 77)
        c.both(f"// {name}: {self.comment_words()}.")
        c.both("//" + "=" * 77)
        c.both(f"class {name} extends {r.choice(PARENTS)};")
        c.pair(HEADER_EMBED_UCC.decode().rstrip(), HEADER_EMBED_CPP.decode().rstrip())
        for ucc, cpp in r.sample(LOCAL_DEFINES, r.randint(1, 3)):
            self.define(c, ucc, cpp)
        c.both("")
        for _ in range(r.randint(3, 10)):
            c.both(f"var{r.choice(['', '()'])} {r.choice(TYPES)} {r.choice(VARS)}{r.randint(0, 99)};")
        c.both("")
        while c.bytes < target_bytes - 200:
            c.both(f"// {self.comment_words().capitalize()}.")
            c.both(f"function {r.choice(FUNC_NAMES)}({r.choice(['', 'Actor Other', 'float DeltaTime'])})")
            c.both("{")
            c.both("\tlocal int i;")
            for _ in range(r.randint(6, 30)):
                self.body_line(c, "\t")
            c.both("}")
            c.both("")
        # The class's own names end with it: the single files hold one
        # class after the other in one text.
        for name in sorted(c.defined):
            c.pair(f"`undef({name})", f"#undef {name}")
        c.both("defaultproperties")
        c.both("{")
        c.both(f"\tHealth={r.randint(1, 200)}")
        c.both(f"\tbDebugLog={r.choice(['True', 'False'])}")
        c.both("}")
        return c


def project_file(path_from_root):
    """The ".upc" of a benchmark project: default settings, globals, namespaces, functions."""
    lines = ["[project]", f"path={path_from_root}", "debug=false", "clean=false",
             "make=false", "input=classes/preprocessor", "output=classes", "", "[globals]"]
    lines += [f"{n}={v}" for n, v in GLOBALS]
    lines += ["", "[namespace]"]
    lines += [f"{n}={v}" for n, v in NAMESPACES]
    lines += ["", "[functions]"]
    lines += [f"{d}={body}" for d, body, _ in FUNCTIONS]
    return EOL.join(lines) + EOL


def cpp_prelude():
    """The C twin of the project file, passed to cpp with -include."""
    lines = ["/* Definitions of the benchmark project. */"]
    lines += [f"#define {n} {v}" for n, v in GLOBALS]
    lines += ["#define GAME_COOP", "#define USE_STATS_BOOL true"]
    lines += [f"#define {n} {v}" for n, v in NAMESPACES[:-1]]
    lines += [f"#define {d} {cpp}" for d, _, cpp in FUNCTIONS]
    return "\n".join(lines) + "\n"


def write_bytes(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode("latin-1"))


def write_project_tree(root, name):
    """Project file, include file and empty folders of one benchmark project."""
    base = os.path.join(root, name)
    write_bytes(os.path.join(base, "Bench.upc"), project_file(name))
    write_bytes(os.path.join(base, "inc", "BenchCommon.uci"), EOL.join(COMMON_UCC) + EOL)
    os.makedirs(os.path.join(base, "classes", "preprocessor"), exist_ok=True)
    return base


def generate(root, seed=DEFAULT_SEED):
    """Writes every input below root; returns a description of the cases."""
    rng = random.Random(seed)
    writer = ClassWriter(rng)
    totals = {"lines": 0, "directive_lines": 0, "macro_lines": 0,
              "namespace_lines": 0, "function_calls": 0}

    write_bytes(os.path.join(root, "cpp", "prelude.h"), cpp_prelude())
    write_bytes(os.path.join(root, "cpp", "inc", "BenchCommon.uci"), EOL.join(COMMON_CPP) + EOL)

    project = write_project_tree(root, "project")
    singles = []
    for size in SINGLE_SIZES_MB:
        base = write_project_tree(root, f"single{size}")
        ucc_path = os.path.join(base, "classes", "preprocessor", f"BenchAll{size}.uc")
        cpp_path = os.path.join(root, "cpp", f"single{size}.uc")
        singles.append({"size": size, "ucc": open(ucc_path, "wb"), "cpp": open(cpp_path, "wb"),
                        "bytes": 0, "ucc_path": ucc_path, "cpp_path": cpp_path})

    largest = max(SINGLE_SIZES_MB) * MB
    project_bytes = 0
    project_largest = 0
    index = 0
    while singles[-1]["bytes"] < largest:
        name = f"BenchClass{index:05d}"
        if index < PROJECT_FILES:
            # Sizes vary around the average that brings the project to its total.
            remaining = PROJECT_BYTES - project_bytes
            mean = remaining / (PROJECT_FILES - index)
        else:
            mean = PROJECT_BYTES / PROJECT_FILES
        target = int(mean * rng.uniform(0.25, 1.75))
        c = writer.write_class(name, target)
        ucc, cpp = c.texts()
        ucc_b, cpp_b = ucc.encode("latin-1"), cpp.encode("latin-1")
        if index < PROJECT_FILES:
            write_bytes(os.path.join(project, "classes", "preprocessor", name + ".uc"), ucc)
            write_bytes(os.path.join(root, "cpp", "project", name + ".uc"), cpp)
            project_bytes += len(ucc_b)
            project_largest = max(project_largest, len(ucc_b))
            for k in totals:
                totals[k] += c.stats[k]
        if index > 0:
            # A single file embeds the shared header once, at its top, as one
            # class file would; it is not pulled in again for every class.
            ucc_b = ucc_b.replace(HEADER_EMBED_UCC, b"", 1)
            cpp_b = cpp_b.replace(HEADER_EMBED_CPP, b"", 1)
        for s in singles:
            if s["bytes"] < s["size"] * MB:
                s["ucc"].write(ucc_b)
                s["cpp"].write(cpp_b)
                s["bytes"] += len(ucc_b)
        index += 1

    cases = [{"name": f"project {PROJECT_FILES} files", "dir": "project", "files": PROJECT_FILES,
              "bytes": project_bytes, "largest": project_largest,
              "input": os.path.join(project, "classes", "preprocessor"),
              "cpp_inputs": [os.path.join(root, "cpp", "project", f"BenchClass{i:05d}.uc")
                             for i in range(PROJECT_FILES)]}]
    for s in singles:
        s["ucc"].close()
        s["cpp"].close()
        cases.append({"name": f"single file {s['size']} MB", "dir": f"single{s['size']}", "files": 1,
                      "bytes": s["bytes"], "largest": s["bytes"], "size_mb": s["size"],
                      "input": os.path.dirname(s["ucc_path"]), "cpp_inputs": [s["cpp_path"]]})
    cases.append(lf_twin(root, singles[-1]))
    return {"root": root, "seed": seed, "cases": cases, "project_stats": totals}


def lf_twin(root, single):
    """The largest single file again with LF line ends: it must cost what its CR LF twin costs."""
    base = write_project_tree(root, f"single{single['size']}lf")
    path = os.path.join(base, "classes", "preprocessor", f"BenchAll{single['size']}Lf.uc")
    size = 0
    # In pieces, so that the runs after it do not inherit a large generator
    # (the peak memory of a run counts what it was forked from).
    with open(single["ucc_path"], "rb") as src, open(path, "wb") as dst:
        carry = b""
        while True:
            piece = src.read(1 << 20)
            if not piece:
                break
            piece = carry + piece
            # A CR at the end of a piece may begin the next piece's CR LF.
            carry = b"\r" if piece.endswith(b"\r") else b""
            out = piece[:len(piece) - len(carry)].replace(b"\r\n", b"\n")
            dst.write(out)
            size += len(out)
        dst.write(carry)
        size += len(carry)
    return {"name": f"single file {single['size']} MB LF", "dir": f"single{single['size']}lf", "files": 1,
            "bytes": size, "largest": size, "lf_twin_of": f"single{single['size']}",
            "input": os.path.dirname(path), "cpp_inputs": []}


def main(argv):
    if len(argv) < 2:
        print("usage: gen_inputs.py <folder> [seed]", file=sys.stderr)
        return 2
    seed = int(argv[2]) if len(argv) > 2 else DEFAULT_SEED
    info = generate(os.path.abspath(argv[1]), seed)
    for case in info["cases"]:
        case.pop("cpp_inputs")
    json.dump(info, sys.stdout, indent=2)
    print()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
