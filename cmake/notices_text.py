"""The texts of the notices that cmake/notices.py writes: for each part of
the program its name, licence and the files it gave, then its notices as its
package gives them (of a machine-readable Debian copyright file, only the
paragraphs that cover the part), then the full texts of the licences they
refer to but do not hold."""
import os
import re
import sys
import textwrap

COMMON_LICENSES = "/usr/share/common-licenses"
RULE = "=" * 78


def paragraphs(text):
    return [p for p in re.split(r"\n[ \t]*\n", text.strip("\n")) if p.strip()]


def field(paragraph, name):
    found = re.search(rf"^{name}:[ \t]*(.*(?:\n[ \t].*)*)", paragraph, re.MULTILINE | re.IGNORECASE)
    return found.group(1) if found else None


def licence_names(value):
    first = value.split("\n", 1)[0].strip()
    names = {first}
    for name in re.split(r"\s+(?:or|and)\s+|,\s*", first):
        names.add(name.strip())
        names.add(re.sub(r"\s+with\s+.*$", "", name.strip()))
    return names


def copyright_text(path, wanted):
    """The whole file, or, of a machine-readable one, the Files paragraphs
    that wanted names ("*", or folders ending in "/") and the stand-alone
    License paragraphs that they refer to."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    if not wanted:
        return text.rstrip("\n")
    kept, names = [], set()
    every = paragraphs(text)
    for paragraph in every:
        files = field(paragraph, "Files")
        if files is None:
            continue
        patterns = files.split()
        if any(p == w or (w.endswith("/") and p.startswith(w)) for p in patterns for w in wanted):
            kept.append(paragraph)
            licence = field(paragraph, "License")
            if licence:
                names |= licence_names(licence)
    for paragraph in every:
        licence = field(paragraph, "License")
        if field(paragraph, "Files") is None and licence and licence.split("\n", 1)[0].strip() in names:
            kept.append(paragraph)
    if not kept:
        sys.exit(f"notices.py: {path} has no paragraph for {' '.join(wanted)}")
    return "\n\n".join(kept)


def heading(title, *lines):
    return "\n".join([RULE, title, *lines, RULE])


def files_held(files):
    return ", ".join(sorted(files))


def notices(held, program, version):
    """The parts, each one's notices, and the full licence texts they need."""
    what = "This page" if program == "page" else "The program zerodiag"
    lines = [f"zerodiag {version}: the notices of the parts it holds", ""]
    lines.append(f"{what} holds, beside zerodiag's own code (MIT License), parts of")
    lines.append("the following, each under its own licence:")
    lines.append("")
    for part in held:
        item = (f"- {part.section['name']} ({part.section['licence']}), from {part.origin}: "
                f"{files_held(part.files)}")
        lines.append(textwrap.fill(item, width=78, subsequent_indent="  ", break_on_hyphens=False))
    texts = []
    for part in held:
        for text in part.section.get("texts", "").split():
            if text not in texts:
                texts.append(text)
    if texts:
        lines.append("")
        lines.append("The notices of each follow, as its package gives them; then the full texts")
        lines.append(f"of the licences they refer to in {COMMON_LICENSES}: {', '.join(texts)}.")
    out = "\n".join(lines)
    for part in held:
        body = copyright_text(part.copyright, part.section.get("copyright", "").split())
        out += f"\n\n{heading(part.section['name'], f'from {part.origin},', part.shown)}"
        out += f"\n\n{body}"
    for text in texts:
        path = os.path.join(COMMON_LICENSES, text)
        with open(path, encoding="utf-8") as file:
            out += f"\n\n{heading(text, path)}\n\n{file.read().rstrip()}"
    return out + "\n"


def short_name(section):
    return section.get("short", section["name"])


def html(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def about(held, version):
    names = [f"{short_name(part.section)} ({part.section['licence']})" for part in held]
    listed = ", ".join(names[:-1]) + " and " + names[-1] if len(names) > 1 else "".join(names)
    return (f'zerodiag <span id="version">{html(version)}</span>, MIT License. This page also '
            f"holds {html(listed)}, whose notices are in the comment at the top of its source.")
