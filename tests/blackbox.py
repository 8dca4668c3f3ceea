"""What the black-box checks share: running the game binary headless on a script, and noting
checks in the "pass"/"FAIL" form with a closing tally."""
import json, os, subprocess, sys, tempfile

BINARY = sys.argv[1]
results = []


def check(name, ok, detail=""):
    print(("pass  " if ok else "FAIL  ") + name + ("" if ok else "  -- " + str(detail)))
    results.append(bool(ok))


def run(script, *args, save=None):
    """Runs the script headless in the save folder, or a fresh one; returns the process and its dump lines, parsed."""
    d = tempfile.mkdtemp()
    path = os.path.join(d, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    p = subprocess.run([BINARY, "--headless", "--save-dir", save or os.path.join(d, "save"), "--script", path, *args],
                       capture_output=True, text=True, timeout=60)
    return p, [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]


def finish():
    print("%d passed, %d failed" % (results.count(True), results.count(False)))
    sys.exit(0 if all(results) else 1)
