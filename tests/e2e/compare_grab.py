#!/usr/bin/env python3
"""Compares a grab of the window (binary PPM, as xwdtopnm writes it) with the program's own PNG
of the same screen: the window must show each picture pixel as a block of whole pixels, the
same factor for every block, the picture centred where the window is larger.

compare_grab.py GRAB.ppm PICTURE.png [--scale SX SY] prints the factors found and exits 0 when
every pixel matches, else prints the first differences and exits 1. Without --scale the
factors are the largest whole numbers that fit.

For a terminal that shows the picture as an image from its top left corner: --lines N compares
only the picture's first N lines; --margin M looks for the picture at each offset up to M
pixels from the grab's top left (a terminal's border) instead of centred; --sixel compares
the picture's colours as sixel's colour registers (percentages) carry them. --tolerance N lets
each colour component differ by up to N (a display with fewer bits a colour: 16-bit is 5, 6
and 5 bits, read back to 8 bits).

PICTURE may also be a PPM of the PNG's pixels, which compare_grab.py --decode PICTURE.png OUT.ppm
writes: a test that grabs again and again reads the PNG once."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit(f"{path}: only 8-bit binary PPM is read here")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def through_percent(component):
    """A colour component after a sixel colour register: a percentage, read back to 0-255."""
    percent = (component * 100 + 127) // 255
    return (percent * 255 + 50) // 100


def same_colour(got, want, tolerance):
    if tolerance == 0 or len(got) != len(want):
        return got == want
    return all(abs(g - w) <= tolerance for g, w in zip(got, want))


def differences_at(grab, grab_w, picture, left, top, scale_x, scale_y, report, tolerance=0):
    width, height, channels, rows = picture
    differences = 0
    for y in range(height):
        row = rows[y]
        wanted = [bytes(row[x * channels:x * channels + 3]) for x in range(width)]
        scaled = b"".join(colour * scale_x for colour in wanted)
        for dy in range(scale_y):
            at = ((top + y * scale_y + dy) * grab_w + left) * 3
            line = grab[at:at + len(scaled)]
            if line == scaled or (tolerance and same_colour(line, scaled, tolerance)):
                continue  # the whole line of blocks is right: the usual case, seen at once
            for x in range(width):
                for dx in range(scale_x):
                    got = line[(x * scale_x + dx) * 3:(x * scale_x + dx) * 3 + 3]
                    if not same_colour(got, wanted[x], tolerance):
                        differences += 1
                        if not report:
                            return differences  # one is enough to rule the place out
                        if differences <= 5:
                            print(f"pixel {x},{y} (window {left + x * scale_x + dx},"
                                  f"{top + y * scale_y + dy}): window {got.hex()}, "
                                  f"picture {wanted[x].hex()}")
    return differences


def read_picture(path):
    if not path.endswith(".ppm"):
        return read_png(path)
    width, height, data = read_ppm(path)
    stride = width * 3
    return width, height, 3, [data[y * stride:(y + 1) * stride] for y in range(height)]


def decode(picture_path, out_path):
    width, height, channels, rows = read_png(picture_path)
    with open(out_path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height))
        for row in rows:
            out.write(bytes(row[x * channels + c] for x in range(width) for c in range(3)))
    return 0


def main():
    if sys.argv[1] == "--decode":
        return decode(sys.argv[2], sys.argv[3])
    grab_path, picture_path = sys.argv[1], sys.argv[2]
    options = sys.argv[3:]

    def value(name, count=1):
        if name not in options:
            return None
        at = options.index(name) + 1
        return [int(v) for v in options[at:at + count]]

    grab_w, grab_h, grab = read_ppm(grab_path)
    width, height, channels, rows = read_picture(picture_path)
    if value("--lines"):
        height = min(height, value("--lines")[0])
    if "--sixel" in options:
        rows = [bytes(through_percent(b) for b in row) for row in rows]
    if value("--scale", 2):
        scale_x, scale_y = value("--scale", 2)
    else:
        scale_x, scale_y = grab_w // width, grab_h // height
    if scale_x < 1 or scale_y < 1 or width * scale_x > grab_w or height * scale_y > grab_h:
        raise SystemExit(f"the grab ({grab_w} x {grab_h}) is smaller than the picture"
                         f" ({width} x {height} at {scale_x} x {scale_y})")
    picture = (width, height, channels, rows)
    tolerance = value("--tolerance")[0] if value("--tolerance") else 0
    if value("--margin"):
        margin = value("--margin")[0]
        places = [(left, top) for top in range(margin + 1) for left in range(margin + 1)]
    else:
        places = [((grab_w - width * scale_x) // 2, (grab_h - height * scale_y) // 2)]
    for left, top in places:
        if differences_at(grab, grab_w, picture, left, top, scale_x, scale_y, False,
                          tolerance) == 0:
            print(f"picture {width} x {height}, window {grab_w} x {grab_h}, "
                  f"factors {scale_x} x {scale_y}, at {left},{top}")
            return 0
    left, top = places[0]
    print(f"picture {width} x {height}, window {grab_w} x {grab_h}, "
          f"factors {scale_x} x {scale_y}, not found; at {left},{top}:")
    differences = differences_at(grab, grab_w, picture, left, top, scale_x, scale_y, True,
                                 tolerance)
    print(f"{differences} window pixels differ")
    return 1


if __name__ == "__main__":
    sys.exit(main())
