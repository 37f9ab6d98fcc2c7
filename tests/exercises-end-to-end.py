#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The map exercises in the real program, clicked through on a private Xvfb display.

Usage: exercises-end-to-end.py PROGRAM

Run it under its own session bus (dbus-run-session). The program is started with
the sample list, as a file manager starts it, and F5 opens "Ćwiczenia na mapie".

- "Gdzie leży?", three towns: a click on the town's place (where its coordinates
  fall on the screen, by the projection file and the voivodeships' boxes on the
  AT-SPI bus), one inside another voivodeship (found by the map's own hit test),
  and one 30 km from the town inside its voivodeship: "Dobrze!", "Źle — …" with the
  town's voivodeship green and the one clicked red, "Blisko — …"; each with its
  distance; "Dalej" asks the next town.
- "Które miasta?", three features: nothing marked, then the dot of every town that
  has the feature, then those and one more, each checked with "Sprawdź": the
  towns missed are ringed in red, the ones found filled green, the one marked
  wrongly crossed in red, and the count agrees with the sample list.
- The learning record then holds the six answers, each of its exercise's kind.

No window manager runs on the display: xdotool gives the focus, as one would.
Exit code 77 (skipped) when Xvfb, xdotool, ImageMagick's import, the Python AT-SPI
bindings or Pillow are missing.
"""

import csv
import math
import os
import subprocess
import sys

# The shared module is read from the source folder, which is to stay as it is.
sys.dont_write_bytecode = True
import end_to_end as e2e  # noqa: E402
from end_to_end import (FEATURES, Program, check, find, read_cities,  # noqa: E402
                        sample_list, wait_for, xdotool)

KEY_F5 = 0xFFC2
RIGHT = (0, 128, 0)
WRONG = (204, 0, 0)
# More pixels than the legend's squares and a dot's ring have: a filled voivodeship.
FILLED = 700
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data", "map")


def located_towns(cities):
    """The sample list's towns whose place the program knows: name to its voivodeship,
    features, latitude and longitude."""
    with open(os.path.join(DATA, "miasta-wspolrzedne.csv"), encoding="utf-8",
              newline="") as table:
        known = {(row["name"], row["voivodeship"]): (float(row["latitude"]),
                                                     float(row["longitude"]))
                 for row in csv.DictReader(table, delimiter=";")}
    return {name: (voivodeship, features, *known[name, voivodeship])
            for name, (voivodeship, features) in cities.items() if (name, voivodeship) in known}


def find_where(root, role, accept):
    for node in e2e.descendants(root):
        if node.getRoleName() == role and accept(node.name):
            return node
    return None


def extents(node):
    box = node.queryComponent().getExtents(e2e.pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def click_at(x, y):
    check(xdotool("mousemove", str(x), str(y), "click", "1").returncode == 0,
          f"xdotool could not click at {x}, {y}")


def click_on(node):
    x, y, width, height = extents(node)
    click_at(x + width // 2, y + height // 2)


def screen(root, area):
    """The area of the screen as a Pillow image."""
    from PIL import Image
    shot = os.path.join(root, "screen.png")
    subprocess.run(["import", "-window", "root", shot], check=True, timeout=e2e.TIMEOUT)
    x, y, width, height = area
    return Image.open(shot).convert("RGB").crop((x, y, x + width, y + height))


def count(image, colour):
    return sum(pixel == colour for pixel in image.getdata())


def point_inside(voivodeships, name):
    """A point of the screen inside the voivodeship, as the map itself finds it: the
    middle of the points of a grid over its box that the map says are in it."""
    item = next(item for item in voivodeships if item.name == name)
    x, y, width, height = extents(item)
    component = voivodeships.queryComponent()
    inside = []
    for row in range(1, 16):
        for column in range(1, 16):
            px, py = x + width * column // 16, y + height * row // 16
            hit = component.getAccessibleAtPoint(px, py, e2e.pyatspi.DESKTOP_COORDS)
            if hit is not None and hit.name == name:
                inside.append((px, py))
    check(inside, f"no point of {name}'s box is in it on the map")
    return min(inside, key=lambda p: sum((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 for q in inside))


def picture_boxes():
    """Each voivodeship's box on the map's picture, from the outlines' points."""
    boxes, name = {}, None
    with open(os.path.join(DATA, "wojewodztwa.txt"), encoding="utf-8") as outlines:
        for line in outlines:
            words = line.split()
            if words[:1] == ["voivodeship"]:
                name = line.split(" ", 1)[1].strip()
            elif name and words[:1] and words[0] in ("M", "C", "L"):
                numbers = list(map(float, words[1:]))
                box = boxes.setdefault(name, [float("inf"), float("inf"), -float("inf"),
                                              -float("inf")])
                for x, y in zip(numbers[::2], numbers[1::2]):
                    box[:] = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return boxes


def line_through(pairs):
    """The least-squares a, b of screen = a + b * picture over the pairs."""
    n = len(pairs)
    mean_p = sum(p for p, _ in pairs) / n
    mean_s = sum(s for _, s in pairs) / n
    b = sum((p - mean_p) * (s - mean_s) for p, s in pairs) / sum((p - mean_p) ** 2 for p, _ in pairs)
    return mean_s - b * mean_p, b


class ScreenMap:
    """Where a place of the ground lies on the screen: the projection file takes it to
    the picture, and the voivodeships' boxes on the bus against their boxes on the
    picture give the picture's place on the screen."""

    def __init__(self, voivodeships):
        pictured = picture_boxes()
        xs, ys = [], []
        for item in voivodeships:
            x, y, width, height = extents(item)
            left, top, right, bottom = pictured[item.name]
            xs += [(left, x), (right, x + width)]
            ys += [(top, y), (bottom, y + height)]
        self.x, self.y = line_through(xs), line_through(ys)
        with open(os.path.join(DATA, "odwzorowanie.txt"), encoding="utf-8") as fit:
            self.fit = {words[0]: float(words[1]) for words in map(str.split, fit)
                        if len(words) == 2 and not words[0].startswith("#")}

    def point(self, latitude, longitude):
        f = self.fit
        u = (longitude - f["lon0"]) * math.cos(math.radians(latitude))
        px = f["x0"] + f["x_u"] * u + f["x_v"] * latitude
        py = f["y0"] + f["y_u"] * u + f["y_v"] * latitude
        return round(self.x[0] + self.x[1] * px), round(self.y[0] + self.y[1] * py)


def walked(latitude, longitude, kilometres, bearing):
    """The place kilometres away along the bearing, on a sphere of the mean radius."""
    d = kilometres / 6371.0088
    lat, lon, theta = map(math.radians, (latitude, longitude, bearing))
    lat2 = math.asin(math.sin(lat) * math.cos(d) + math.cos(lat) * math.sin(d) * math.cos(theta))
    lon2 = lon + math.atan2(math.sin(theta) * math.sin(d) * math.cos(lat),
                            math.cos(d) - math.sin(lat) * math.sin(lat2))
    return math.degrees(lat2), math.degrees(lon2)


def voivodeship_at(voivodeships, point):
    hit = voivodeships.queryComponent().getAccessibleAtPoint(*point, e2e.pyatspi.DESKTOP_COORDS)
    return hit.name if hit is not None else None


def record_lines(root, kind):
    path = os.path.join(root, "data", "Grodomat", "postepy.txt")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as record:
        return [line.split("\t") for line in record.read().splitlines()[1:]
                if line.startswith("3\t") and f"\t{kind}\t" in line]


def run(program, root, processes):
    sample = sample_list(program)
    cities = read_cities(sample)
    located = located_towns(cities)

    # Settings and the learning record of its own, in the run's folder.
    grodomat = Program(processes, program, {"XDG_CONFIG_HOME": os.path.join(root, "config"),
                                            "XDG_DATA_HOME": os.path.join(root, "data")},
                       arguments=[sample])
    window = grodomat.frame()
    main_window = grodomat.wait_window("the window on the display")
    wait_for("the keyboard on the lesson's voivodeship box", lambda: e2e.focused(window))
    e2e.press(KEY_F5)
    grodomat.wait_window("the exercises' window on the display", [main_window])
    app = grodomat.application()
    exercises = wait_for("the exercises on the bus",
                         lambda: find(app, "frame", "Ćwiczenia na mapie"))
    voivodeships = wait_for("the exercises' map", lambda: find(exercises, "list", "Mapa Polski"))
    map_area = extents(voivodeships)
    next_button = find(exercises, "push button", "Dalej")
    print("F5 opened the exercises")

    # "Gdzie leży?": on the town, inside another voivodeship, 30 km off inside its own.
    ground = ScreenMap(list(voivodeships))
    for turn in range(3):
        question = wait_for("a town asked", lambda: find_where(
            exercises, "label", lambda name: name.startswith("Gdzie leży ") and name.endswith("?")))
        town = question.name.removeprefix("Gdzie leży ").removesuffix("?")
        check(town in located, f"\"{town}\" is asked, but its place is not known")
        right, _, latitude, longitude = located[town]
        if turn == 0:
            target, expected = ground.point(latitude, longitude), "Dobrze!"
        elif turn == 1:
            clicked = next(name for name in ("mazowieckie", "lubelskie", "podlaskie")
                           if name != right)
            target, expected = point_inside(voivodeships, clicked), f"Źle — {town}: województwo"
        else:
            around = [ground.point(*walked(latitude, longitude, 30, bearing))
                      for bearing in range(0, 360, 30)]
            inside = [point for point in around if voivodeship_at(voivodeships, point) == right]
            check(inside, f"no place 30 km from {town} lies in {right} on the map")
            target, expected = inside[0], f"Blisko — to województwo {right}, ale "
        click_at(*target)
        verdict = wait_for("the verdict", lambda: find_where(
            exercises, "label", lambda name: name.startswith(("Dobrze!", "Blisko", "Źle"))))
        check(verdict.name.startswith(expected),
              f"a click at {target} about {town} was judged \"{verdict.name}\", not \"{expected}…\"")
        check("od Twojego kliknięcia" in verdict.name, f"no distance told: \"{verdict.name}\"")
        if turn == 1:
            wait_for("the town's voivodeship green and the one clicked red",
                     lambda: (lambda image: count(image, RIGHT) > FILLED and count(
                         image, WRONG) > FILLED)(screen(root, map_area)))
        else:
            shown = wait_for("the town's voivodeship green", lambda: (lambda image: image if count(
                image, RIGHT) > FILLED else None)(screen(root, map_area)))
            check(count(shown, WRONG) < FILLED, "a voivodeship is red after a click in the right one")
        print(f"Gdzie leży {town}? clicked at {target}: {verdict.name}")
        click_on(next_button)
        wait_for("the next town", lambda: find_where(
            exercises, "label", lambda name: name.startswith(("Dobrze!", "Blisko", "Źle"))) is None)

    # "Które miasta?": nothing marked, every town that has the feature, and those and
    # one more; each town's dot clicked where its place falls on the screen.
    click_on(find(exercises, "radio button", "Które miasta?"))
    check_button = find(exercises, "push button", "Sprawdź")
    for turn in range(3):
        question = wait_for("a feature asked", lambda: find_where(
            exercises, "label", lambda name: name.startswith("Zaznacz miasta, w których jest: ")))
        feature = FEATURES.index(question.name.removeprefix("Zaznacz miasta, w których jest: "))
        # The map is smaller beside the list of towns: its place is found again.
        ground = ScreenMap(list(voivodeships))
        map_area = extents(voivodeships)
        having = [name for name, town in located.items() if feature in town[1]]
        others = [name for name, town in located.items() if feature not in town[1]]
        # The extra town lies far from the others, so that its dot is not theirs.
        extra = max(others, key=lambda name: min(
            abs(located[name][2] - located[other][2]) + abs(located[name][3] - located[other][3])
            for other in located if other != name))
        marked = [[], having, having + [extra]][turn]
        for name in marked:
            click_at(*ground.point(*located[name][2:]))
        click_on(check_button)
        verdict = wait_for("the verdict", lambda: find_where(
            exercises, "label", lambda name: name.startswith(("Dobrze!", "Źle."))))
        if turn == 0:
            check(f"0 z {len(having)}; pominięto: " in verdict.name,
                  f"nothing marked for {FEATURES[feature]}: \"{verdict.name}\"")
        else:
            check(f"{len(having)} z {len(having)}" in verdict.name and
                  "pominięto" not in verdict.name,
                  f"{len(marked)} towns marked for {FEATURES[feature]}: \"{verdict.name}\"")
        if turn == 2:
            check(f"niepotrzebnie: {extra}" in verdict.name,
                  f"{extra} marked wrongly for {FEATURES[feature]}: \"{verdict.name}\"")
        # Drawn once the verdict is written: the missed ringed and the wrongly marked
        # crossed in red, the found filled green.
        wanted = [(WRONG, "the towns missed ringed in red")] if turn == 0 else \
            [(RIGHT, "the towns found filled green")] + \
            ([(WRONG, "the town marked wrongly crossed in red")] if turn == 2 else [])
        for colour, what in wanted:
            wait_for(what, lambda: count(screen(root, map_area), colour) > 30)
        print(f"{len(marked)} marked for {FEATURES[feature]}: {verdict.name}")
        click_on(next_button)
        wait_for("the next feature", lambda: find_where(
            exercises, "label", lambda name: name.startswith(("Dobrze!", "Źle."))) is None)

    places = wait_for("three answers of \"Gdzie leży?\" in the record",
                      lambda: (lambda lines: lines if len(lines) == 3 else None)(
                          record_lines(root, "gdzie leży")))
    check([line[7] for line in places] == ["1", "0", "0"],
          f"the record's verdicts of \"Gdzie leży?\": {[line[7] for line in places]}")
    wait_for("three answers of \"Które miasta?\" in the record",
             lambda: len(record_lines(root, "które miasta")) == 3)
    print("six answers in the record, each of its exercise's kind")

    grodomat.process.terminate()
    grodomat.process.wait(timeout=e2e.TIMEOUT)


def main():
    return e2e.drive("exercises_end_to_end", run, prefix="grodomat-exercises-",
                     tools=("import",), modules=("PIL",))


if __name__ == "__main__":
    sys.exit(main())
