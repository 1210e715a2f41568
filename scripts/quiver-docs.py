#!/usr/bin/env python3
"""quiver-docs.py QUIVER OUTDIR: the manual page quiver.1 and the bash completion quiver.bash,
both made from what the built tool prints (`quiver help`, `quiver help COMMAND`, `--version`),
so that neither can say something the tool does not. The completion's file kinds are the one
thing added here; each names an option the help describes, or this script fails the build."""
import os
import re
import subprocess
import sys

NAME_LINE = "build, inspect and install Windows installers for icon libraries"

# A value kind: the words the option's help lists in parentheses, "(english, french, ...)".
WORDS = "words"
# What the values of options and the positional arguments are, for completion: file extensions,
# "dir" for folders, or WORDS. Options not named take values completion cannot guess.
VALUE_KINDS = {
    ("pack", "-o"): ["exe"], ("pack", "--output"): ["exe"], ("pack", "--stub"): ["exe"],
    ("pack", "--info"): ["txt"], ("pack", "--license"): ["txt"],
    ("info", "--language"): WORDS,
    ("preview", "-o"): ["png"],
    ("ico", "-o"): ["ico"], ("ico", "--output"): ["ico"],
}
POSITIONAL_KINDS = {
    "pack": [["ini", "dir"]],
    "info": [["exe"]],
    "verify": [["exe"]],
    "preview": [["exe"]],
    "install": [["exe"], ["dir"]],
    "ico": [["svg", "png", "ico"]],
}
# "  -o, --output FILE     text": the option, its value's placeholder in capitals, the text after
# two blanks (one is enough after a placeholder).
OPTION_LINE = re.compile(r"^  ((?:-[a-zA-Z], )?--?[a-z][a-z-]*)(?: ([A-Z][A-Za-z.]*))?(?:(?(2)\s+|\s{2,})(.*))?$")


def run(quiver, *args):
    return subprocess.run([quiver, *args], check=True, capture_output=True, text=True).stdout


def commands_of(usage):
    """(name, usage line, summary) of every command `quiver help` lists."""
    found = []
    for line in usage.splitlines():
        match = re.match(r"^  quiver ((\w+) .*?)\s{2,}(\S.*)$", line)
        if match and match.group(2) != "help":
            found.append((match.group(2), match.group(1), match.group(3)))
    return found


def options_of(help_text):
    """{option: takes a value} from the Options: section of a command's help."""
    options, inside = {}, False
    for line in help_text.splitlines():
        if not line.startswith(" "):
            inside = line == "Options:"
            continue
        match = OPTION_LINE.match(line) if inside else None
        if match:
            names = [name.strip() for name in match.group(1).split(",")]
            for name in names:
                options[name] = match.group(2) is not None
    return options


def listed_words(help_text, option):
    """The words in parentheses in the text of `option` in a command's help, continuation lines
    included."""
    text, inside = "", False
    for line in help_text.splitlines():
        match = OPTION_LINE.match(line)
        if match:
            inside = option in [name.strip() for name in match.group(1).split(",")]
            if inside:
                text = match.group(3) or ""
        elif inside and line.startswith("   "):
            text += " " + line.strip()
        else:
            inside = False
    words = re.search(r"\((\w+(?:, \w+)+)\)", text)
    if not words:
        sys.exit("quiver-docs: the help of %s lists no words in parentheses" % option)
    return words.group(1).split(", ")


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def roff_help(text):
    """A command's help as man(7) markup: paragraphs filled, option lists as tagged paragraphs,
    indented blocks (manifest samples, examples) kept line by line."""
    out, mode, options = [], None, False

    def close():
        nonlocal mode
        if mode == "literal":
            out.extend([".fi", ".RE"])
        mode = None

    for line in text.rstrip("\n").split("\n"):
        if line.startswith("usage: "):
            continue
        if not line.strip():
            close()
            continue
        if not line.startswith(" "):
            heading = re.match(r"^[A-Za-z.]+:$", line)
            if heading or mode != "para":
                close()
                out.append(".PP")
            if heading:
                options = line == "Options:"
                out.append("\\fB" + escape(line) + "\\fR")
                mode = "heading"
                continue
            mode = "para"
            out.append(escape(line))
            continue
        match = OPTION_LINE.match(line) if options else None
        if match:
            close()
            tag = match.group(1) + (" " + match.group(2) if match.group(2) else "")
            out.extend([".TP", "\\fB" + escape(tag) + "\\fR"])
            if match.group(3):
                out.append(escape(match.group(3)))
            mode = "option"
        elif mode == "option" and line.startswith("   "):
            out.append(escape(line.strip()))
        else:
            if mode != "literal":
                close()
                out.extend([".RS 2", ".nf"])
                mode = "literal"
            out.append(escape(line[2:]))
    close()
    return out


def man_page(version, usage, helps):
    commands = commands_of(usage)
    lines = [
        '.TH QUIVER 1 "" "quiver %s" "User Commands"' % version,
        ".SH NAME",
        "quiver \\- " + NAME_LINE,
        ".SH SYNOPSIS",
        ".nf",
    ]
    lines += ["\\fBquiver\\fR " + escape(usage_line) for _, usage_line, _ in commands]
    lines += ["\\fBquiver help\\fR [\\fICOMMAND\\fR]", "\\fBquiver \\-\\-version\\fR", ".fi", ".SH DESCRIPTION"]
    for name, _, summary in commands:
        lines += [".TP", "\\fB" + name + "\\fR", escape(summary)]
    lines += [".PP", "\\fBquiver help\\fR \\fICOMMAND\\fR and \\fBquiver\\fR \\fICOMMAND\\fR \\fB\\-\\-help\\fR "
              "print the section of this page on \\fICOMMAND\\fR."]
    lines.append(".SH COMMANDS")
    for name, usage_line, _ in commands:
        lines += ['.SS "quiver %s"' % name, ".B quiver " + escape(usage_line)]
        lines += roff_help(helps[name])
    lines += [".SH EXIT STATUS", "0 on success, 1 on failure (one line on standard error), 2 on bad usage."]
    return "\n".join(lines) + "\n"


def pattern(extension):
    return "*." + "".join("[%s%s]" % (c.lower(), c.upper()) if c.isalpha() else c for c in extension)


def file_kinds(kinds):
    return " ".join(k if k == "dir" else "'" + pattern(k) + "'" for k in kinds)


def bash_completion(usage, helps):
    commands = commands_of(usage)
    options = {name: options_of(helps[name]) for name, _, _ in commands}
    for (command, option) in VALUE_KINDS:
        if option not in options.get(command, {}):
            sys.exit("quiver-docs: quiver help %s does not describe %s" % (command, option))
    for command in POSITIONAL_KINDS:
        if command not in options:
            sys.exit("quiver-docs: quiver help does not list %s" % command)
    names = " ".join(name for name, _, _ in commands)
    out = [
        "# shellcheck shell=bash",
        "# bash completion for quiver, made from its help by quiver-docs.py",
        "# _quiver_files KIND...: files matching each KIND (a pattern), and folders to find them in.",
        "_quiver_files() {",
        "  local kind",
        "  mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")",
        "  for kind in \"$@\"; do",
        "    [[ $kind == dir ]] || mapfile -t -O \"${#COMPREPLY[@]}\" COMPREPLY < <(compgen -f -X \"!$kind\" -- \"$cur\")",
        "  done",
        "}",
        "_quiver_words() { mapfile -t COMPREPLY < <(compgen -W \"$1\" -- \"$cur\"); }",
        "_quiver() {",
        "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}",
        "  local command=${COMP_WORDS[1]} word position=0 i",
        "  if ((COMP_CWORD == 1)); then",
        "    _quiver_words \"%s help --version --help\"" % names,
        "    return",
        "  fi",
        "  if [[ $command == help ]]; then",
        "    ((COMP_CWORD == 2)) && _quiver_words \"%s\"" % names,
        "    return",
        "  fi",
        "  case \"$command $prev\" in",
    ]
    for command, _, _ in commands:
        for option, takes_value in sorted(options[command].items()):
            if not takes_value:
                continue
            kinds = VALUE_KINDS.get((command, option))
            if kinds is None:
                out.append("    \"%s %s\") return ;;" % (command, option))
            elif kinds == WORDS:
                words = " ".join(listed_words(helps[command], option))
                out.append("    \"%s %s\") _quiver_words \"%s\"; return ;;" % (command, option, words))
            else:
                out.append("    \"%s %s\") _quiver_files %s; return ;;" % (command, option, file_kinds(kinds)))
    out += ["  esac", "  if [[ $cur == -* ]]; then", "    case $command in"]
    for command, _, _ in commands:
        out.append("      %s) _quiver_words \"%s\" ;;" % (command, " ".join(sorted(options[command]))))
    out += ["    esac", "    return", "  fi",
            "  # Which positional argument this is: words before it that are neither options nor their values.",
            "  for ((i = 2; i < COMP_CWORD; i++)); do",
            "    word=${COMP_WORDS[i]}",
            "    if [[ $word == -* ]]; then",
            "      case \"$command $word\" in"]
    valued = ["%s %s" % (c, o) for c, _, _ in commands for o, v in sorted(options[c].items()) if v]
    out.append("        %s) ((i++)) ;;" % "|".join('"%s"' % v for v in valued))
    out += ["      esac", "      continue", "    fi", "    ((position++))", "  done", "  case $command in"]
    for command, kinds_list in POSITIONAL_KINDS.items():
        cases = []
        for index, kinds in enumerate(kinds_list):
            files = file_kinds(kinds)
            last = index == len(kinds_list) - 1
            cases.append("%s) _quiver_files %s ;;" % ("*" if last else str(index), files))
        out.append("    %s) case $position in %s esac ;;" % (command, " ".join(cases)))
    out += ["  esac", "}", "complete -o filenames -o bashdefault -F _quiver quiver"]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: quiver-docs.py QUIVER OUTDIR")
    quiver, outdir = sys.argv[1], sys.argv[2]
    version = run(quiver, "--version").split()[1]
    usage = run(quiver, "help")
    helps = {name: run(quiver, "help", name) for name, _, _ in commands_of(usage)}
    with open(os.path.join(outdir, "quiver.1"), "w", encoding="utf-8") as page:
        page.write(man_page(version, usage, helps))
    with open(os.path.join(outdir, "quiver.bash"), "w", encoding="utf-8") as script:
        script.write(bash_completion(usage, helps))


if __name__ == "__main__":
    main()
