#!/usr/bin/env python3
"""The game binary seen from outside: a script that aims and jumps, read back through dump
lines frame by frame; the faults (a bad map, a bad script line, an unknown room) that end
the run with status 1 and a message; recordings of mouse and pad replayed; settings kept for
the next start."""
import os, sys, tempfile

from blackbox import check, finish, run

HERE = os.path.dirname(os.path.abspath(__file__))
JUMP_MAP = os.path.join(HERE, "fixtures", "jump.tmj")


def legs(dump):
    return next(e for e in dump["entities"] if e["kind"] == "legs")


# The body stands on a floor (top y 300) at (400, 285); prediction is on, as on a first start.
p, d = run("""
mouse 400 100
step 2
press left
step 1
dump            # a press on the ground only aims
release left
step 1
dump            # the release jumps: 11 up, then one frame of gravity
step 5
press left
step 1
dump            # the second jump, not counted
release left
step 60
dump            # landed again
""", "--room", JUMP_MAP)
check("the jump script runs", p.returncode == 0 and len(d) == 4, (p.returncode, p.stderr))
if len(d) == 4:
    aim, jump, second, landed = d
    check("frames are counted", [x["frame"] for x in d] == [3, 4, 10, 70], [x["frame"] for x in d])
    check("aiming does not jump", aim["globals"]["jumps"] == 0 and legs(aim)["vars"]["touch"] == 1, legs(aim))
    j = legs(jump)
    check("the release makes a counted ground jump",
          jump["globals"]["jumps"] == 1 and j["vars"] == {"dive": 0, "maxjump": 11, "click": 0, "touch": 0}
          and abs(j["vspeed"] + 10.5) < 1e-9 and abs(j["y"] - (285 - 10.5)) < 1.0, j)
    check("the stale-aim timer starts at the release", j["timers"][0] == 60000, j["timers"])
    s = legs(second)
    check("the second jump is weaker and not counted",
          second["globals"]["jumps"] == 1 and s["vars"]["dive"] == 1 and abs((s["hspeed"] ** 2 + s["vspeed"] ** 2) ** 0.5 - 6.6) < 0.6, s)
    l = legs(landed)
    check("it lands again, touch 1, dive kept", l["vars"]["touch"] == 1 and l["vars"]["dive"] == 1 and 299 < l["y"] + 15 <= 300, l)
    names = [(s["name"], s["op"]) for s in aim["sounds"]]
    check("the level fades both menu tracks at its start",
          names == [("menumusic", "fade"), ("menumusicnotloop", "fade")] and aim["sounds"][0]["volume"] == 0, aim["sounds"])
    music = [(s["name"], s["op"]) for s in landed["sounds"] if "music" in s["name"]]
    check("and stops them 60 frames in, for the level's own loop",
          music == [("menumusic", "stop"), ("menumusicnotloop", "stop"), ("levelmusic", "loop")], landed["sounds"])
    check("the landing is heard", ("land_sfx", "play") in [(s["name"], s["op"]) for s in landed["sounds"]], landed["sounds"])

p, d = run("step 1\nset jumps 3\nset laser c_red\ndump\n", "--room", "lvl1")
check("set writes numbers and texts", p.returncode == 0 and d and d[0]["globals"]["jumps"] == 3 and d[0]["globals"]["laser"] == "c_red", p.stderr)

p, _ = run("step 1\nstep\n", "--room", JUMP_MAP)
check("a bad script line stops the run with its number", p.returncode == 1 and ":2:" in p.stderr, p.stderr)
p, _ = run("step 1\nset nosuchvalue 3\n", "--room", JUMP_MAP)
check("setting an unknown store value names the line", p.returncode == 1 and ":2:" in p.stderr, p.stderr)
p, _ = run("step 1\n", "--room", os.path.join(HERE, "fixtures", "unknown_kind.tmj"))
check("a bad map names its file and object", p.returncode == 1 and "unknown_kind.tmj: object 7" in p.stderr, p.stderr)
p, _ = run("step 1\n", "--room", "no_such_room")
check("an unknown room ends with status 1", p.returncode == 1 and "no_such_room" in p.stderr, p.stderr)

# Numbers on the command line are refused out of range, not held at the bound; a long value is
# repeated shortened.
for option in ("--seed", "--frames"):
    p, _ = run("step 1\n", option, str(2 ** 64))
    check(option + " beyond its range is refused", p.returncode == 1 and option in p.stderr
          and "is not a whole number" in p.stderr, (p.returncode, p.stderr))
p, _ = run("step 1\n", "--room", "x" * 100000)
check("a 100 kB room name is repeated shortened", p.returncode == 1 and len(p.stderr) < 200 and "x" * 80 + "..." in p.stderr,
      p.stderr[:300])

# A recording replays to the same state.
d0 = tempfile.mkdtemp()
rec = os.path.join(d0, "rec.txt")
p, first = run("mouse 500 100\nstep 3\npress left\nstep 20\nrelease left\nstep 40\ndump\n", "--room", "lvl1", "--record", rec)
p2, again = run(open(rec).read() + "dump\n", "--room", "lvl1")
check("a recorded run replays to the same state", p.returncode == 0 and p2.returncode == 0 and first and again
      and first[0]["entities"] == again[0]["entities"] and first[0]["frame"] == again[0]["frame"], (p.stderr, p2.stderr))

# The pad and the new keys in scripts: a recording of them replays to the same state.
pad_script = ("step 40\nstick left 1 -0.5\nstep 30\nstick left 0 0\nstick right 0.3 -0.9\nstep 1\n"
              "pad press a\nstep 1\npad release a\nstep 20\npad press rb\nkey m\nstep 1\npad release rb\n"
              "focus lost\nstep 2\nfocus gained\nkey r\nstep 5\ndump\n")
p, first = run(pad_script + "", "--room", "lvl1", "--record", rec)
p2, again = run(open(rec).read() + "dump\n", "--room", "lvl1")
check("a recorded pad run replays to the same state", p.returncode == 0 and p2.returncode == 0 and first and again
      and first[0]["entities"] == again[0]["entities"] and first[0]["globals"] == again[0]["globals"], (p.stderr, p2.stderr))
check("the recording keeps the pad, the keys and the focus",
      all(l in open(rec).read() for l in ["stick left 1 -0.5", "pad press a", "pad release rb", "key m", "key r", "focus lost"]))
for bad in ["pad press x", "pad hold a", "pad a", "stick middle 0 0", "stick left 2 0", "stick left 0", "key q",
            "focus away"]:
    p, _ = run("step 1\n" + bad + "\n", "--room", JUMP_MAP)
    check("a bad line '%s' stops the run with its number" % bad, p.returncode == 1 and ":2:" in p.stderr, p.stderr)

# Settings chosen on the card hold at the next start: the touch layout is the one seen from outside.
save = os.path.join(tempfile.mkdtemp(), "save")
# The gear, the touch layout's switch, then Done.
card = "".join("mouse %d %d\npress left\nstep 1\nrelease left\nstep 1\n" % xy for xy in [(740, 540), (514, 398), (400, 464)])
p, d = run("step 1\n" + card + "dump\n", "--room", "menu", save=save)
check("the card turns the touch layout on", p.returncode == 0 and d and d[0]["globals"]["os"] == "other", p.stderr)
p, d = run("step 1\ndump\n", save=save)
check("the next start plays the touch layout", p.returncode == 0 and d and d[0]["globals"]["os"] == "ios"
      and d[0]["room"] == "menu_ios", (p.stderr, d and d[0]["room"]))
p, d = run("step 1\ndump\n", "--os", "windows", save=save)
check("--os still decides first", p.returncode == 0 and d and d[0]["globals"]["os"] == "windows", p.stderr)

finish()
