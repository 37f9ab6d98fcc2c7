# SPDX-License-Identifier: GPL-3.0-or-later
"""Traces the 16 voivodeships of KGeography's map of Poland into smooth outlines
and writes them, under the program's own names, in the map's outline format:

    size WIDTH HEIGHT
    voivodeship NAME
    colour R G B        the region's colour in the source picture
    label X Y           the inside point farthest from the outline, for the name
    M X Y / L X Y / C X1 Y1 X2 Y2 X Y / Z    the path, in pixels of the picture

Usage: make-map-outlines.py PICTURE KGM CITIES_JSON SAMPLE_CSV CITY_HEADER OUTPUT SOURCE_NOTE
"""

import os
import re
import subprocess
import sys
import tempfile

import numpy

import map_sources

# Specks smaller than this many pixels are dropped by the tracer.
TURD_SIZE = 10


def trace(mask, folder):
    """The mask's outline as potrace draws it: SVG path data and the transform."""
    height, width = mask.shape
    bitmap = os.path.join(folder, "mask.pbm")
    with open(bitmap, "wb") as file:
        file.write(b"P4\n%d %d\n" % (width, height))
        file.write(numpy.packbits(mask, axis=1).tobytes())
    svg = subprocess.run(["potrace", "-b", "svg", "-t", str(TURD_SIZE), "-o", "-", bitmap],
                         check=True, capture_output=True, text=True).stdout
    transform = re.search(r'translate\(([-\d.]+),([-\d.]+)\) scale\(([-\d.]+),([-\d.]+)\)', svg)
    dx, dy, sx, sy = (float(v) for v in transform.groups())
    paths = re.findall(r'<path d="([^"]*)"', svg)
    return " ".join(paths), (dx, dy, sx, sy)


def absolute_commands(path_data, transform):
    """potrace's relative path commands as absolute M, L, C and Z in picture pixels."""
    dx, dy, sx, sy = transform
    tokens = re.findall(r"[MmLlCcZz]|-?\d+(?:\.\d+)?", path_data)
    commands = []
    x = y = start_x = start_y = 0.0
    command = None
    i = 0

    def picture(px, py):
        return (dx + sx * px, dy + sy * py)

    while i < len(tokens):
        if tokens[i] in "MmLlCcZz":
            command = tokens[i]
            i += 1
            if command in "Zz":
                commands.append(("Z", ()))
                x, y = start_x, start_y
                continue
        count = 6 if command in "Cc" else 2
        values = [float(v) for v in tokens[i:i + count]]
        i += count
        relative = command.islower()
        points = []
        for k in range(0, count, 2):
            px, py = values[k], values[k + 1]
            if relative:
                px, py = px + x, py + y
            points.append((px, py))
        x, y = points[-1]
        if command in "Mm":
            start_x, start_y = x, y
            commands.append(("M", [picture(*points[0])]))
            command = "l" if relative else "L"  # further pairs are lines
        elif command in "Ll":
            commands.append(("L", [picture(*points[0])]))
        else:
            commands.append(("C", [picture(*p) for p in points]))
    return commands


def label_point(mask):
    """The inside pixel farthest from the outline; the first such in reading order."""
    depth = map_sources.distance_outside(~mask, 80)
    y, x = numpy.unravel_index(numpy.argmax(depth), depth.shape)
    return x + 0.5, y + 0.5


def number(value):
    text = f"{value:.1f}"
    return "0.0" if text == "-0.0" else text


def main(picture, kgm, cities_json, sample_csv, city_header, output, source_note):
    voivodeships = map_sources.program_voivodeships(city_header)
    places = map_sources.polish_places(cities_json)
    admin1 = map_sources.admin1_voivodeships(
        places, map_sources.sample_towns(sample_csv), voivodeships)
    divisions = map_sources.map_divisions(kgm)
    named = map_sources.division_voivodeships(divisions, places, admin1)
    colours = [rgb for _, _, rgb in divisions]
    labels = map_sources.labelled_picture(picture, colours)
    height, width = labels.shape

    lines = [
        "# The outlines of Poland's 16 voivodeships, in pixels of the picture they were traced from.",
        "# Made by scripts/make-map-outlines.sh; do not edit by hand.",
        f"# Source: {source_note}",
        f"size {width} {height}",
    ]
    region_of = {named[name]: number for number, (name, _, _) in enumerate(divisions)}
    with tempfile.TemporaryDirectory() as folder:
        for voivodeship in voivodeships:
            region = region_of[voivodeship]
            mask = labels == region
            label_x, label_y = label_point(mask)
            lines.append(f"voivodeship {voivodeship}")
            lines.append("colour {} {} {}".format(*colours[region]))
            lines.append(f"label {number(label_x)} {number(label_y)}")
            for command, points in absolute_commands(*trace(mask, folder)):
                coordinates = " ".join(f"{number(px)} {number(py)}" for px, py in points)
                lines.append(f"{command} {coordinates}".rstrip())
    with open(output, "w", encoding="utf-8", newline="\n") as file:
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:])
