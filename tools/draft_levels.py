#!/usr/bin/env python3
"""Writes a draft map for every level of the catalogue that has no map yet: the level controller,
a floor, the figure and the goal (`goal_last` in a chapter's fifth level), with the level's
rocket stock where it has one and the touch layout's view. Every draft is won by the same proof, tests/proofs/draft.txt. Maps that exist are left
alone, so a level once designed is never overwritten.

    tools/draft_levels.py            write the missing drafts into rooms/levels/
"""
import json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOMS = os.path.join(HERE, "..", "rooms")

CATALOGUE = [
    ["lvl1", "thingsjump", "dbljump", "oneplatform", "twoplatform"],
    ["forwardbackeasy", "forwardback", "things_that_shoot", "nofallplatform", "shootbuilding"],
    ["shootbuildingoneptfive", "shtbuildingtwo", "upbckfrth", "steelsteps", "things_that_go_boom"],
    ["killwall", "twowalls", "what_goes_up", "steelbldng", "shootTesting"],
    ["chain", "platsi", "platsii", "paris", "buildbridge"],
    ["Ts", "pokey", "killpokey", "KillManyPokey", "AvoidPokey"],
    ["Boucei", "bounceUP1", "mixitup", "boucetrack", "killbouncebuilding"],
    ["bncclimb", "pillars", "wiseman", "stacked", "ontheleft"],
    ["firetunnel", "ihateme", "lifeinsurance", "bullseye", "donthateme"],
    ["zigzag", "odetopyramid", "stairs", "ithatemetoo", "besmart"],
    ["whatsthat", "lefttoo", "bothbots", "robotchain", "robotfriend"],
    ["avoid", "doublehunt", "finallyhelp", "noshotsplease", "bouncetokill"],
    ["theyfall", "yestheydo", "killerbridge", "thinkthink", "upandover"],
    ["killtherobot", "hurryup", "thinktwo", "itsalltiming", "killsave"],
    ["gettingtricky", "thatwasweird", "nicelevelbrom", "easierthanthree", "easiestofbunch"],
    ["bouncethat", "upturnup", "fivefallingstairs", "looksfamiliar", "robotsonbottom"],
    ["hellolava", "morelava", "evenmore", "lavahard", "lavanspikesrus"],
    ["lavainteractions", "waitforit", "lavaandbots", "tothetopnow", "crazyevents"],
    ["thedeadzone", "dztwo", "dzthree", "dzfour", "dzfive"],
    ["zzz1", "zzz2", "zzz3", "zzz4", "zzz5"],
] + [["zzz%d_%d" % (c, l) for l in range(1, 6)] for c in range(21, 29)] + [["zzz30_1"]]

STOCKS = {"lvl1": 0, "things_that_shoot": 1, "shootbuildingoneptfive": 2, "paris": 3, "killpokey": 10,
          "donthateme": 5, "zzz26_1": 20, "zzz27_3": 30, "zzz28_4": 16}


# On phones, held upright, the view shows the room's full height and a part of its width, and
# scrolls sideways with the camera target.
TOUCH_VIEW = [{"name": "view_w", "type": "int", "value": 450}, {"name": "view_h", "type": "int", "value": 600},
              {"name": "port_w", "type": "int", "value": 600}, {"name": "port_h", "type": "int", "value": 800},
              {"name": "view_follow", "type": "string", "value": "followme"},
              {"name": "view_hborder", "type": "int", "value": 225}, {"name": "view_vborder", "type": "int", "value": 0}]


def tiles():
    """kind -> (gid, width, height, origin x, origin y), from the kinds tileset and the sprite manifests."""
    tileset = json.load(open(os.path.join(ROOMS, "kinds.tsj")))
    origins = {}
    for name in os.listdir(os.path.join(ROOMS, "art")):
        if name.endswith(".json"):
            for sprite, entry in json.load(open(os.path.join(ROOMS, "art", name))).items():
                origins[entry["file"]] = entry["origin"]
    out = {}
    for t in tileset["tiles"]:
        ox, oy = origins[os.path.basename(t["image"])]
        out[t["type"]] = (1 + t["id"], t["imagewidth"], t["imageheight"], ox, oy)
    return out


def draft(name, last, stock, tile):
    objects = []

    def add(kind, x, y):
        gid, w, h, ox, oy = tile[kind]
        objects.append({"id": len(objects) + 1, "gid": gid, "name": "", "type": "", "x": x - ox, "y": y - oy + h,
                        "width": w, "height": h, "rotation": 0, "visible": True})

    objects.append({"id": 1, "name": "", "type": "control", "class": "control", "x": 0, "y": 0, "width": 0,
                    "height": 0, "rotation": 0, "visible": True, "point": True})
    for x in range(0, 800, 16):
        add("platform", x, 552)
    add("legs", 96, 538)
    add("goal_last" if last else "goal", 304, 536)
    props = [{"name": "rockets", "type": "int", "value": stock}] if stock is not None else []
    props += TOUCH_VIEW
    return {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "right-down", "width": 100, "height": 75, "tilewidth": 8, "tileheight": 8,
            "infinite": False, "backgroundcolor": "#3b4a6b", "nextlayerid": 2, "nextobjectid": len(objects) + 1,
            "properties": props, "tilesets": [{"firstgid": 1, "source": "../kinds.tsj"}],
            "layers": [{"type": "objectgroup", "name": "entities", "id": 1, "visible": True, "opacity": 1,
                        "x": 0, "y": 0, "draworder": "index", "objects": objects}]}


def main():
    tile = tiles()
    written = 0
    for chapter in CATALOGUE:
        for level, name in enumerate(chapter, 1):
            path = os.path.join(ROOMS, "levels", name + ".tmj")
            if os.path.exists(path):
                continue
            with open(path, "w") as f:
                json.dump(draft(name, level == 5, STOCKS.get(name), tile), f, indent=1)
                f.write("\n")
            written += 1
    print("wrote %d drafts" % written)


if __name__ == "__main__":
    sys.exit(main())
