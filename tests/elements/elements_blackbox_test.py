#!/usr/bin/env python3
"""The level elements seen from outside: a room with lava and robots run twice with the same
seed ends in the same dump (and with another seed in another), and the demonstration room
opens with every element and plays on."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from blackbox import check, finish, run

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LAVA_AND_ROBOTS = os.path.join(ROOT, "tests", "fixtures", "elements", "lava_and_robots.tmj")
DEMO = os.path.join(ROOT, "rooms", "levels", "elements_demo.tmj")


script = "mouse 400 100\nstep 900\ndump\n"
p1, a = run(script, "--room", LAVA_AND_ROBOTS, "--seed", "11")
p2, b = run(script, "--room", LAVA_AND_ROBOTS, "--seed", "11")
p3, c = run(script, "--room", LAVA_AND_ROBOTS, "--seed", "12")
check("the lava and robots room runs", all(p.returncode == 0 for p in (p1, p2, p3)) and a and b and c,
      (p1.returncode, p1.stderr))
if a and b and c:
    kinds = {e["kind"] for e in a[0]["entities"]}
    check("drops and rocks are in play", {"lava", "killerbot_up_down", "killerbot_left_right"} <= kinds, kinds)
    check("the same seed gives the same final dump", a == b)
    check("another seed gives another", a != c)

p, d = run("step 1\ndump\nstep 600\ndump\n", "--room", DEMO)
check("the demonstration room opens and plays", p.returncode == 0 and len(d) == 2, (p.returncode, p.stderr))
if len(d) == 2:
    first = d[0]
    kinds = {e["kind"] for e in first["entities"]}
    want = {"platform", "steel", "tnt", "fallBlock", "touchfall", "death", "death_updown", "death_leftright",
            "bounceup", "bounceside", "lava_spawn", "killerbot_up_down", "killerbot_left_right", "legs", "goal"}
    check("it holds every element", want <= kinds, want - kinds)
    check("it is at full pace", first["speed"] == 60, first["speed"])

finish()
