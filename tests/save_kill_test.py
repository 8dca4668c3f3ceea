#!/usr/bin/env python3
"""Crash safety of saves, from outside: the game saves in a loop (the level select's arrows,
left and right in turn) and is killed with SIGKILL at random moments once it is saving; after
every kill the save file must be whole, the old contents or the new, never empty or torn.
Four games in parallel, each with a folder of its own on disk, 200 kills in all."""
import os, random, signal, subprocess, sys, tempfile, threading, time

from blackbox import BINARY, check, finish

KILLS, WORKERS = 200, 4
CLICKS = "mouse 558 87\npress left\nstep 1\nrelease left\nstep 1\nmouse 242 87\npress left\nstep 1\nrelease left\nstep 1\n"
EXPECTED = {"LevelMax": {"ch%dmax" % n: "0" for n in range(1, 31)},
            "LevelScore": {"ch%d_%d" % (n, m): "0" for n in range(1, 31) for m in range(1, 6)},
            "User": {"laser": "c_lime", "destroyerMode": "false", "manyrockets": "false", "mohawk": "false",
                     "bfroon": "false", "cfroon": "false", "jumpaim": "1"}}


def whole(text):
    """Whether the text is a save file as the game writes it; only the chapter shown changes."""
    if not text.endswith("\n"):
        return False
    sections, current = {}, None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key] = value
        elif line.strip():
            return False
    user = dict(sections.get("User", {}))
    if not user.pop("lastchapter", "").isdigit():
        return False
    return {**sections, "User": user} == EXPECTED


def inode(path):
    try:
        return os.stat(path).st_ino
    except FileNotFoundError:
        return None


def worker(kills, faults, leftovers):
    folder = tempfile.mkdtemp(dir=os.environ.get("TMPDIR", "/tmp"))
    script = os.path.join(folder, "loop.txt")
    with open(script, "w") as f:
        f.write("room normalmode\nstep 2\n" + CLICKS * 100000)
    save = os.path.join(folder, "save", "QuilloSaveData.ini")
    for _ in range(kills):
        before = inode(save)
        p = subprocess.Popen([BINARY, "--headless", "--save-dir", os.path.dirname(save), "--script", script],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.time() + 30
        while inode(save) == before and p.poll() is None and time.time() < deadline:
            time.sleep(0.001)  # until a save of this run has landed: the loop is running
        time.sleep(random.uniform(0, 0.02))
        p.send_signal(signal.SIGKILL)
        p.wait()
        try:
            with open(save) as f:
                text = f.read()
        except FileNotFoundError:
            text = ""
        if not whole(text):
            faults.append(text[:200] or "(no file)")
        if os.path.exists(save + ".new"):
            leftovers.append(1)


faults, leftovers = [], []
threads = [threading.Thread(target=worker, args=(KILLS // WORKERS, faults, leftovers)) for _ in range(WORKERS)]
for t in threads:
    t.start()
for t in threads:
    t.join()
print("%d kills, %d of them during a save (a temporary file left), %d torn files" % (KILLS, len(leftovers), len(faults)))
check("every kill leaves the save file whole", not faults, faults[:3])
finish()
