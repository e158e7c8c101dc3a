#!/usr/bin/env python3
"""Runs clang-tidy on each file named on standard input, one file a run, skipping those whose
result is known: a clean result is kept in a cache under a key made of the file's preprocessed
source (its comments kept, since NOLINT lives in them), its compile command, .clang-tidy and
clang-tidy's version. Paths under the source folder count as relative, so worktrees and fresh
clones of the same sources share the cache. Only clean results are kept: a file with findings is
analysed again on every run, and its findings printed.
  tidy_cached.py BUILD_DIR [--extra-arg=ARG...] < FILES   exit 1 when any file has findings
Each --extra-arg goes to clang-tidy, and its argument to the compile commands that make the key.
The cache: $QV_LINT_CACHE, else $XDG_CACHE_HOME/qvmouse-lint, else ~/.cache/qvmouse-lint;
QV_LINT_CACHE=off analyses every file. QV_LINT_JOBS sets how many run at once (the cores).
Entries not used for 30 days are removed.
"""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import shlex
import subprocess
import sys
import tempfile
import time

TIDY_ARGUMENTS = ["--quiet"]
KEEP_DAYS = 30


def cache_folder():
    chosen = os.environ.get("QV_LINT_CACHE", "")
    if chosen == "off":
        return None
    if chosen:
        return pathlib.Path(chosen)
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return pathlib.Path(base) / "qvmouse-lint"


def compile_commands(build_dir):
    """Each source file's compile commands, as (folder, arguments) pairs."""
    commands = {}
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as database:
        for entry in json.load(database):
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            commands.setdefault(path, []).append((entry["directory"], arguments))
    return commands


def preprocessing(arguments):
    """The compile command made to print its preprocessed source, comments and all."""
    command = []
    skip = False
    for argument in arguments:
        if skip:
            skip = False
        elif argument == "-o":
            skip = True
        elif argument != "-c" and not argument.startswith("-o"):
            command.append(argument)
    return command + ["-E", "-CC", "-o", "-"]


def common_key(options):
    """What every file's key holds: the tool's version and the arguments it is given."""
    digest = hashlib.sha256(json.dumps(options).encode())
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True)
    digest.update(version.stdout)
    digest.update(json.dumps(TIDY_ARGUMENTS).encode())
    return digest.hexdigest()


def configurations(root, path):
    """The .clang-tidy files clang-tidy reads for the file: those of its folder and the folders
    above it, up to the source folder."""
    found = []
    folder = pathlib.Path(path).parent
    while True:
        config = folder / ".clang-tidy"
        if config.is_file():
            name = os.path.relpath(config, root)
            found.append(name.encode() + b"\0" + config.read_bytes())
        if folder == root or folder == folder.parent:
            return found
        folder = folder.parent


def preprocessed(folder, arguments, extra):
    """The source as clang-tidy's own compiler sees it (its macros differ from gcc's), or as the
    build's compiler does where clang's driver refuses the command; none when neither can."""
    for compiler in ("clang++", arguments[0]):
        result = subprocess.run([compiler, *preprocessing(arguments + extra)[1:]], cwd=folder,
                                capture_output=True)
        if result.returncode == 0:
            return result.stdout
    return None


def file_key(root, common, path, commands, extra):
    """The file's key, the size of its preprocessed source and the commands that analyse it:
    two commands that make the same source (a file built into two modules) are one analysis.
    No key when it does not preprocess (clang-tidy then says why)."""
    digest = hashlib.sha256(common.encode())
    for config in configurations(root, path):
        digest.update(config)
    size = 0
    sources = set()
    kept = []
    for folder, arguments in commands:
        source = preprocessed(folder, arguments, extra)
        if source is None:
            return None, 0, commands
        source = source.replace(str(root).encode(), b".")
        if source in sources:
            continue
        sources.add(source)
        kept.append((folder, arguments))
        digest.update(json.dumps([folder, arguments]).replace(str(root), ".").encode())
        digest.update(source)
        size += len(source)
    return digest.hexdigest(), size, kept


def tidy(database, options, path):
    result = subprocess.run(["clang-tidy", "-p", database, *TIDY_ARGUMENTS, *options, path],
                            capture_output=True, text=True)
    lines = [line for line in (result.stdout + result.stderr).splitlines()
             if not line.endswith("warnings generated.") and
             not line.endswith("warning generated.")]
    return result.returncode == 0, "\n".join(lines)


def write_database(folder, commands):
    entries = [{"directory": directory, "file": path, "arguments": arguments}
               for path, kept in commands.items() for directory, arguments in kept]
    with open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8") as out:
        json.dump(entries, out)


def forget_old(cache):
    limit = time.time() - KEEP_DAYS * 86400
    for entry in cache.glob("*/*"):
        try:
            if entry.stat().st_mtime < limit:
                entry.unlink()
        except OSError:
            pass


def main():
    build_dir = os.path.realpath(sys.argv[1])
    options = sys.argv[2:]
    extra = [option.split("=", 1)[1] for option in options if option.startswith("--extra-arg=")]
    root = pathlib.Path.cwd().resolve()
    files = [line.strip() for line in sys.stdin if line.strip()]
    commands = compile_commands(build_dir)
    cache = cache_folder()
    jobs = int(os.environ.get("QV_LINT_JOBS") or os.cpu_count() or 1)
    common = common_key(options)

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        def keyed(name):
            path = os.path.realpath(name)
            if path not in commands:
                return name, path, None, 0, []
            return (name, path, *file_key(root, common, path, commands[path], extra))

        keys = list(pool.map(keyed, files))
        hits = []
        misses = []
        for name, path, key, size, kept in keys:
            commands[path] = kept or commands.get(path, [])
            entry = cache / key[:2] / key if cache is not None and key else None
            if entry is not None and entry.exists():
                os.utime(entry)
                hits.append(name)
            else:
                misses.append((size, name, entry))
        # The largest first, so that no long run is left working alone at the end.
        misses.sort(key=lambda miss: -miss[0])
        failed = 0
        with tempfile.TemporaryDirectory() as database:
            write_database(database, commands)
            results = pool.map(lambda miss: (miss, tidy(database, options, miss[1])), misses)
            for (_, name, entry), (clean, output) in results:
                if not clean:
                    failed += 1
                    print(output or name + ": clang-tidy failed", flush=True)
                elif entry is not None:
                    entry.parent.mkdir(parents=True, exist_ok=True)
                    entry.touch()
    if cache is not None:
        forget_old(cache)
    print(f"lint: clang-tidy: {len(misses)} files analysed, {len(hits)} from the cache"
          f"{'' if cache is None else ' (' + str(cache) + ')'}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
