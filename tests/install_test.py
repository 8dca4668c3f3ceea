#!/usr/bin/env python3
"""The game as a desktop installs it: `cmake --install` into a folder, where the game finds its own
rooms and sounds and runs; the desktop entry and the metainfo pass their validators; the icons
come in every size; and the .deb unpacked into a bare root runs headless too.
Arguments: GAME CMAKE CPACK BUILD_DIR."""
import os, shutil, struct, subprocess, sys, tempfile

from blackbox import check, finish

GAME = os.path.abspath(sys.argv[1])
CMAKE, CPACK = sys.argv[2:4]
BUILD = os.path.abspath(sys.argv[4])
APP = "com.quillogames.Quillo"


def play(binary, save):
    """A few frames headless, from a folder that is neither the build nor the source."""
    return subprocess.run([binary, "--headless", "--frames", "30", "--room", "lvl1", "--save-dir", save],
                          capture_output=True, text=True, timeout=60, cwd=tempfile.gettempdir())


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


prefix = tempfile.mkdtemp()
p = subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], capture_output=True, text=True)
check("cmake --install succeeds", p.returncode == 0, p.stderr[-500:])
share = os.path.join(prefix, "share")
for part in ["bin/quillo", "share/quillo/rooms/rooms.json", "share/quillo/rooms/levels/lvl1.tmj",
             "share/quillo/sounds/menumusic.wav", "share/applications/%s.desktop" % APP,
             "share/metainfo/%s.metainfo.xml" % APP, "share/icons/hicolor/scalable/apps/%s.svg" % APP,
             "share/quillo/screenshots/level.png"]:
    check("installed: " + part, os.path.isfile(os.path.join(prefix, part)))
for size in [32, 64, 128, 256]:
    icon = os.path.join(share, "icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP))
    check("the %d pixel icon is a PNG of that size" % size, os.path.isfile(icon) and png_size(icon) == (size, size))

p = play(os.path.join(prefix, "bin/quillo"), os.path.join(prefix, "save"))
check("the installed game runs", p.returncode == 0, p.stderr[-500:])
# It reads the installed rooms, not the source folder's: without its font table it says so by path.
fonts = os.path.join(share, "quillo/rooms/fonts.json")
os.rename(fonts, fonts + ".away")
p = play(os.path.join(prefix, "bin/quillo"), os.path.join(prefix, "save"))
check("the installed game reads its installed rooms", p.returncode == 1 and fonts in p.stderr, p.stderr[-300:])
os.rename(fonts + ".away", fonts)
p = play(GAME, os.path.join(prefix, "save2"))
check("the game still runs from the build folder", p.returncode == 0, p.stderr[-500:])

p = subprocess.run(["desktop-file-validate", os.path.join(share, "applications/%s.desktop" % APP)],
                   capture_output=True, text=True)
check("desktop-file-validate passes", p.returncode == 0 and not p.stdout.strip(), p.stdout + p.stderr)
p = subprocess.run(["appstreamcli", "validate", "--no-net", os.path.join(share, "metainfo/%s.metainfo.xml" % APP)],
                   capture_output=True, text=True)
check("appstreamcli validate passes", p.returncode == 0, p.stdout + p.stderr)

out = tempfile.mkdtemp()
p = subprocess.run([CPACK, "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", out],
                   capture_output=True, text=True, timeout=300)
debs = [f for f in os.listdir(out) if f.endswith(".deb")]
check("cpack makes one .deb", p.returncode == 0 and len(debs) == 1, p.stdout[-500:] + p.stderr[-500:])
if debs:
    root = tempfile.mkdtemp()
    p = subprocess.run(["dpkg-deb", "-x", os.path.join(out, debs[0]), root], capture_output=True, text=True)
    check("dpkg-deb unpacks it", p.returncode == 0, p.stderr)
    p = subprocess.run(["dpkg-deb", "-f", os.path.join(out, debs[0]), "Depends"], capture_output=True, text=True)
    check("the package depends on SDL and the fonts", "libsdl2-2.0-0" in p.stdout and "fonts-crosextra-carlito" in p.stdout,
          p.stdout)
    p = play(os.path.join(root, "usr/bin/quillo"), os.path.join(root, "save"))
    check("the unpacked game runs headless", p.returncode == 0, p.stderr[-500:])
    shutil.rmtree(root)
shutil.rmtree(out)
shutil.rmtree(prefix)
finish()
