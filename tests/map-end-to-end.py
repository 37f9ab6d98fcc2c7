#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The map window in the real program, on a private Xvfb display.

Usage: map-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). The test loads the sample
list, opens the map with F2, clicks a voivodeship other than the question's on
the map, which chooses it in the Test page's voivodeship box, answers with Enter
and photographs the screen: in the map window the right voivodeship is green and
the chosen one red. It reads the announcement of the verdict from the map on the
AT-SPI bus, and after the next question finds the verdict kept, with its caption.
No window manager runs on the display: xdotool gives the focus, as one would.
Exit code 77 (skipped) when Xvfb, xdotool, ImageMagick's import, the Python
AT-SPI bindings or Pillow are missing.
"""

import os
import subprocess
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (KEY_RETURN, RECORD_SIZE, check, find, press,  # noqa: E402
                        question, read_cities, sample_list, text_of, wait_for, xdotool)

KEY_F2 = 0xFFBF
RIGHT = (0, 128, 0)
WRONG = (204, 0, 0)
# The legend's two small squares are of these colours too; a filled voivodeship
# is far more than this.
LEGEND_PIXELS = 200
# Voivodeships whose outlines hold the middle of their bounding boxes, so that a
# click there lands inside them.
CLICKABLE = ["mazowieckie", "lubelskie"]


def window_geometry(window_id):
    """(x, y, width, height) of a window on the display."""
    shape = {}
    for line in xdotool("getwindowgeometry", "--shell", window_id).stdout.splitlines():
        key, _, value = line.partition("=")
        shape[key] = int(value) if value.isdigit() else value
    return shape["X"], shape["Y"], shape["WIDTH"], shape["HEIGHT"]


def colours_in(root, area):
    """How many pixels of the area of the screen have the right and the wrong colour."""
    from PIL import Image
    shot = os.path.join(root, "screen.png")
    subprocess.run(["import", "-window", "root", shot], check=True, timeout=e2e.TIMEOUT)
    x, y, width, height = area
    pixels = Image.open(shot).convert("RGB").crop((x, y, x + width, y + height)).getdata()
    return sum(p == RIGHT for p in pixels), sum(p == WRONG for p in pixels)


def click_on(item):
    """Clicks the middle of an accessible item's extents on the screen."""
    extents = item.queryComponent().getExtents(e2e.pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    check(xdotool("mousemove", str(x), str(y), "click", "1").returncode == 0,
          f"xdotool could not click at {x}, {y}")


def run(program, root, processes):
    sample = sample_list(program)
    cities = read_cities(sample)
    count = os.path.getsize(sample) // RECORD_SIZE

    grodomat, window, main_window = e2e.start_with_own_settings(processes, program, root)
    grodomat.load_sample_by_keyboard(window, main_window, count)

    press(KEY_F2)
    map_window = grodomat.wait_window("the map window on the display", [main_window])
    app = grodomat.application()
    map_frame = wait_for("the map on the bus", lambda: find(app, "frame", "Mapa Polski"))
    voivodeships = wait_for("the map's voivodeships",
                            lambda: find(map_frame, "list", "Mapa Polski"))
    names = [item.name for item in voivodeships]
    check(len(names) == 16, f"the map lists {len(names)} voivodeships")
    area = window_geometry(map_window)
    green, red = colours_in(root, area)
    check(green < LEGEND_PIXELS and red < LEGEND_PIXELS, "the map gives the open question away")
    print("opened with F2: 16 voivodeships, nothing filled")

    _, city = question(window, cities)
    right = cities[city][0]
    chosen = next(name for name in CLICKABLE if name != right)
    click_on(next(item for item in voivodeships if item.name == chosen))
    box = find(window, "combo box", "Województwo")
    wait_for(f"\"{chosen}\" chosen by the click",
             lambda: text_of(find(box, "text")) == chosen)
    print(f"clicked {chosen}: chosen in the voivodeship box")

    # The choice hands the keyboard to the box, where Enter answers.
    wait_for("the keyboard in the voivodeship box", lambda: e2e.focused(window) == box)
    press(KEY_RETURN)
    wait_for("the verdict", lambda: find(window, "text", "Komentarz:") and
             text_of(find(window, "text", "Komentarz:")) == "Beznadziejnie...")
    announced = (f"Poprzednie pytanie: {city} — źle; właściwe województwo: {right}, "
                 f"wybrane błędnie: {chosen}")
    wait_for(f"the map to announce \"{announced}\"",
             lambda: voivodeships.description == announced)
    filled = LEGEND_PIXELS + 500
    green, red = wait_for("both colours on the map",
                          lambda: (lambda g, r: (g, r) if g > filled and r > filled else None)(
                              *colours_in(root, area)))
    print(f"answered: {right} green ({green} pixels), {chosen} red ({red} pixels)")

    caption = f"Poprzednie pytanie: {city} — źle"
    wait_for(f"the caption \"{caption}\"", lambda: find(map_frame, "label", caption))

    press(KEY_RETURN)  # the next question
    wait_for("the next question's empty voivodeship box", lambda: text_of(find(box, "text")) == "")
    check(find(map_frame, "label", caption), "the next question took the verdict's caption")
    kept = colours_in(root, area)
    check(kept[0] > filled and kept[1] > filled, f"the next question changed the map: {kept}")
    print("the next question keeps the verdict and its caption on the map")


def main():
    return e2e.drive("map_end_to_end", run, prefix="grodomat-map-", tools=("import",),
                     modules=("PIL",))


if __name__ == "__main__":
    sys.exit(main())
