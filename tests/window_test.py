#!/usr/bin/env python3
"""Starts the real game binary in a window under Xvfb in the first level, takes a screenshot,
and checks that the picture shows the level: the window's size, and many colours rather than
one flat fill."""
import os, struct, subprocess, sys, tempfile, zlib
from collections import Counter

BINARY = sys.argv[1]


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "expected 8-bit RGB or RGBA"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, [tuple(r[x * bpp:x * bpp + 3]) for r in rows for x in range(width)]


d = tempfile.mkdtemp()
shot = os.path.join(d, "lvl1.png")
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
p = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", BINARY, "--room", "lvl1", "--frames", "60",
                    "--screenshot", shot, "--save-dir", os.path.join(d, "save")], capture_output=True, text=True,
                   timeout=120, env=env)
ok = p.returncode == 0 and os.path.exists(shot)
print(("pass  " if ok else "FAIL  ") + "the game runs in a window and saves a screenshot", "" if ok else p.stderr[-500:])
if not ok:
    print("0 passed, 1 failed")
    sys.exit(1)
width, height, pixels = read_png(shot)
counts = Counter(pixels)
commonest = counts.most_common(1)[0][1] / len(pixels)
checks = [("the window is 800x600", (width, height) == (800, 600), (width, height)),
          ("the picture is not one flat colour", len(counts) > 50 and commonest < 0.99, (len(counts), commonest)),
          ("the level's background shows", counts[(0x3b, 0x4a, 0x6b)] > len(pixels) // 4, counts.most_common(3))]
for name, good, detail in checks:
    print(("pass  " if good else "FAIL  ") + name + ("" if good else "  -- %s" % (detail,)))
passed = 1 + sum(1 for _, g, _ in checks if g)
print("%d passed, %d failed" % (passed, 1 + len(checks) - passed))
sys.exit(0 if passed == 1 + len(checks) else 1)
