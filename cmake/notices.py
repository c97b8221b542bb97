#!/usr/bin/env python3
"""The notices of what a program of zerodiag holds beside its own code, from
the list packaging/parts.ini and what the linker took (its map, or its trace):

  notices.py LIST PROGRAM --version V --licence LICENSE --format FORMAT
             --output FILE [--map MAP]... [--input FILE]... [--own DIR]...
             [--node-modules DIR]

  FORMAT  text     NOTICE: the parts, then each one's notices, for a tarball
          windows  the licence, then the notices (LICENSE.txt of the ZIP)
          page     the licence and the notices as an HTML comment
          about    one line of HTML that names the version and the parts

Every file the linker took from outside the folders --own gives must belong
to a part that LIST names for PROGRAM, and every part named must have given
something: otherwise it says what differs and exits 1.

  notices.py LIST --artefacts VERSION   each artefact's name and its program
  notices.py LIST --names ARTEFACT [--short]   the names of the parts it holds
"""
import argparse
import configparser
import fnmatch
import json
import os
import re
import subprocess
import sys

# No __pycache__ of the import below in the source tree.
sys.dont_write_bytecode = True
from notices_text import about, notices, short_name  # noqa: E402


def read_list(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    with open(path, encoding="utf-8") as file:
        parser.read_file(file)
    return parser


def program_parts(parts, program):
    return parts[f"program {program}"].get("parts", "").split()


# A path in a map: GNU ld's "LOAD path" and "archive(member)", lld's
# "archive(member):(section)" and "object:(section)", wasm-ld's --trace lines.
MAP_PATH = re.compile(r"(?<![^\s(])(/[^\s():]+\.(?:a|o))(\()?")
# The objects that GCC's link-time optimiser writes are the program's own code.
LTO_OBJECT = re.compile(r"\.ltrans\d*\.ltrans\.o$")


def linked_files(maps):
    """The archives of which some member went in, and the objects that did."""
    held = set()
    for path in maps:
        with open(path, encoding="utf-8", errors="replace") as file:
            for found in MAP_PATH.finditer(file.read()):
                name, member = found.group(1), found.group(2)
                if LTO_OBJECT.search(name):
                    continue
                if name.endswith(".o") or member:
                    held.add(os.path.realpath(name))
    return sorted(held)


def debian_owner(path):
    result = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if result.returncode != 0:
        return None
    return result.stdout.split(":", 1)[0].split(",")[0].strip()


def npm_owner(path, node_modules):
    """The npm package whose folder holds path, and its version."""
    folder = os.path.dirname(path)
    while folder.startswith(node_modules + os.sep):
        manifest = os.path.join(folder, "package.json")
        if os.path.exists(manifest):
            with open(manifest, encoding="utf-8") as file:
                meta = json.load(file)
            return meta["name"], meta.get("version", ""), folder
        folder = os.path.dirname(folder)
    return None


def debian_source(package):
    result = subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}", package],
                            capture_output=True, text=True, check=True)
    return result.stdout.strip()


class Held:
    """A part as this program holds it: which files, from which package."""

    def __init__(self, name, section):
        self.name = name
        self.section = section
        self.files = set()
        self.origin = None
        self.copyright = None
        self.shown = None


def match_parts(parts, wanted, inputs, own, node_modules):
    held = {name: Held(name, parts[f"part {name}"]) for name in wanted}
    others = [name[len("part "):] for name in parts.sections() if name.startswith("part ")]
    errors = []
    for path in inputs:
        npm = npm_owner(path, node_modules) if node_modules else None
        if not npm and any(path == f or path.startswith(f + os.sep) for f in own):
            continue
        owner = npm[0] if npm else debian_owner(path)
        if owner is None:
            errors.append(f"{path} belongs to no Debian or npm package")
            continue
        matched = False
        for name in others:
            section = parts[f"part {name}"]
            if npm:
                fits = section.get("npm") == owner
            else:
                fits = any(fnmatch.fnmatch(owner, p) for p in section.get("packages", "").split())
                files = section.get("files", "").split()
                fits = fits and (not files or os.path.basename(path) in files)
            if not fits:
                continue
            matched = True
            if name not in held:
                errors.append(f"{path} (of {owner}) is part {name}, which the list does not "
                              "name for this program")
                continue
            part = held[name]
            part.files.add(os.path.basename(path))
            if npm:
                part.origin = f"npm's {owner} {npm[1]}"
                part.copyright = os.path.join(npm[2], "LICENSE")
                part.shown = f"node_modules/{owner}/LICENSE"
            else:
                part.origin = f"the Debian package {owner} (source: {debian_source(owner)})"
                part.copyright = part.shown = f"/usr/share/doc/{owner}/copyright"
        if not matched:
            errors.append(f"{path} (of {owner}) is of no part in the list")
    for part in held.values():
        if not part.files:
            errors.append(f"the list names {part.name} for this program, but nothing of it went in")
    return [held[name] for name in wanted], errors


def main():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("list")
    arguments.add_argument("program", nargs="?")
    arguments.add_argument("--artefacts", metavar="VERSION")
    arguments.add_argument("--names", metavar="ARTEFACT")
    arguments.add_argument("--short", action="store_true")
    arguments.add_argument("--version")
    arguments.add_argument("--licence")
    arguments.add_argument("--format", choices=["text", "windows", "page", "about"])
    arguments.add_argument("--output")
    arguments.add_argument("--map", action="append", default=[])
    arguments.add_argument("--input", action="append", default=[])
    arguments.add_argument("--own", action="append", default=[])
    arguments.add_argument("--node-modules")
    options = arguments.parse_args()
    parts = read_list(options.list)

    if options.artefacts:
        for name, program in parts["artefacts"].items():
            print(name.replace("VERSION", options.artefacts), program)
        return 0
    if options.names:
        for pattern, program in parts["artefacts"].items():
            if fnmatch.fnmatch(options.names, pattern.replace("VERSION", "*")):
                for name in program_parts(parts, program):
                    section = parts[f"part {name}"]
                    print(short_name(section) if options.short else section["name"])
                return 0
        sys.exit(f"notices.py: {options.names} is no artefact of {options.list}")

    inputs = linked_files(options.map) + [os.path.realpath(p) for p in options.input]
    own = [os.path.realpath(folder) for folder in options.own]
    node_modules = os.path.realpath(options.node_modules) if options.node_modules else None
    held, errors = match_parts(parts, program_parts(parts, options.program), inputs, own,
                               node_modules)
    if errors:
        for error in errors:
            print(f"notices.py: {options.program}: {error} ({options.list})", file=sys.stderr)
        return 1

    with open(options.licence, encoding="utf-8") as file:
        licence = file.read().rstrip()
    if options.format == "text":
        out = notices(held, options.program, options.version)
    elif options.format == "windows":
        out = f"{licence}\n\n\n{notices(held, options.program, options.version)}"
    elif options.format == "page":
        # A comment ends at the first "-->" (or "--!>"): none may stand inside.
        body = f"{licence}\n\n\n{notices(held, options.program, options.version)}"
        body = re.sub(r"--(!?>)", r"- -\1", body).replace("<!--", "<! --")
        out = f"<!--\n{body}-->"
    else:
        out = about(held, options.version)
    with open(options.output, "w", encoding="utf-8", newline="\n") as file:
        file.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
