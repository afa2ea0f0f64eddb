#!/usr/bin/env python3
"""Builds the skin catalogue: turns the designs of skin_designs.py into ".SHE" skins and writes
them as byte arrays into one C++ source. Run by the build; its output is never checked in.

Usage: make_skin_catalogue.py OUTPUT.cpp
"""
import colorsys
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skin_designs import DERIVED, NAMED  # noqa: E402

SKIN_COUNT = 33
ROLES = ["window", "text", "base", "base_text", "button", "button_hover", "button_down",
         "button_text", "border", "accent", "accent_text", "menu_bar", "menu_bar_text", "menu",
         "menu_text", "link", "disabled_text"]
GRADIENT_TARGETS = ["window", "button", "button_hover", "button_down", "menu_bar"]
MIN_CONTRAST = 4.5  # what 12-pixel captions need to stay easy to read

TAG_NAME, TAG_COLOURS, TAG_GRADIENT, TAG_SHAPE, TAG_TILE = 1, 2, 3, 4, 5


# --- colours -------------------------------------------------------------------------------------

def parse(text):
    text = text.lstrip("#")
    r, g, b = (int(text[i:i + 2], 16) for i in (0, 2, 4))
    a = int(text[6:8], 16) if len(text) == 8 else 255
    return (r, g, b, a)


def hsl(hue, saturation, lightness):
    r, g, b = colorsys.hls_to_rgb((hue % 360) / 360.0, max(0.0, min(1.0, lightness)),
                                  max(0.0, min(1.0, saturation)))
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)


def luminance(c):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in c[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def readable_under(background, text):
    """Moves a background away from its text colour until the text reads well on it."""
    toward = BLACK if luminance(text) > 0.5 else WHITE
    step = 0
    while contrast(background, text) < MIN_CONTRAST + 0.1 and step < 40:
        background = mix(background, toward, 0.05)
        step += 1
    return background


# --- fills: a colour, a top-to-bottom pair, or a list of (position, colour) stops ---------------

def stops_of(fill):
    if isinstance(fill, str):
        return [(0, parse(fill))]
    if isinstance(fill, tuple) and len(fill) == 4 and all(isinstance(x, int) for x in fill):
        return [(0, fill)]
    if isinstance(fill, tuple) and len(fill) == 2 and all(isinstance(x, str) for x in fill):
        return [(0, parse(fill[0])), (255, parse(fill[1]))]
    return [(pos, parse(c) if isinstance(c, str) else c) for pos, c in fill]


def middle(stops):
    if len(stops) == 1:
        return stops[0][1]
    return mix(stops[0][1], stops[-1][1], 0.5)


def map_stops(stops, f):
    return [(pos, f(c)) for pos, c in stops]


# --- tiles: small repeating motifs laid faintly over the window ----------------------------------

def tile_pattern(kind):
    if kind == "dots":
        size = 16
        return size, size, [[1 if (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 5.5 else 0
                             for x in range(size)] for y in range(size)]
    if kind == "leaves":
        size = 32
        rows = [[0] * size for _ in range(size)]
        for cx, cy, turn in ((8, 9, 1), (24, 24, -1)):
            for y in range(size):
                for x in range(size):
                    u = ((x - cx) + turn * (y - cy)) / math.sqrt(2)
                    v = ((y - cy) - turn * (x - cx)) / math.sqrt(2)
                    if (u / 6.0) ** 2 + (v / 2.6) ** 2 <= 1.0:
                        rows[y][x] = 1
        return size, size, rows
    if kind == "fret":  # 回: a square inside a square
        size = 24
        def on(x, y):
            outer = (x in (2, 21) and 2 <= y <= 21) or (y in (2, 21) and 2 <= x <= 21)
            inner = (x in (8, 15) and 8 <= y <= 15) or (y in (8, 15) and 8 <= x <= 15)
            return 1 if outer or inner else 0
        return size, size, [[on(x, y) for x in range(size)] for y in range(size)]
    if kind == "carbon":
        size = 4
        return size, size, [[1 if (x // 2 + y // 2) % 2 == 0 and (x + y) % 2 == 0 else 0
                             for x in range(size)] for y in range(size)]
    if kind == "grid":
        size = 16
        return size, size, [[1 if x == 0 or y == 0 else 0 for x in range(size)]
                            for y in range(size)]
    if kind == "stripes":
        size = 12
        return size, size, [[1 if (x + y) % size < 2 else 0 for x in range(size)]
                            for y in range(size)]
    if kind == "waves":
        width, height = 32, 12
        rows = [[0] * width for _ in range(height)]
        for x in range(width):
            y = round(5.5 + 3 * math.sin(2 * math.pi * x / width))
            rows[y][x] = 1
        return width, height, rows
    if kind == "checks":
        size = 20
        return size, size, [[1 if (x < 10) != (y < 10) else 0 for x in range(size)]
                            for y in range(size)]
    if kind == "stars":
        size = 40
        rows = [[0] * size for _ in range(size)]
        for cx, cy in ((6, 7), (27, 15), (14, 31), (35, 34)):
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                rows[cy + dy][cx + dx] = 1
        return size, size, rows
    raise ValueError("unknown tile " + kind)


# --- designs -------------------------------------------------------------------------------------

def complete(design):
    """Fills in what a hand-made design leaves out."""
    d = dict(design)
    accent = parse(d["accent"])
    if "button_hover" not in d:
        d["button_hover"] = map_stops(stops_of(d["button"]), lambda c: mix(c, accent, 0.14))
    if "button_down" not in d:
        down = map_stops(stops_of(d["button"]), lambda c: mix(c, BLACK, 0.10))
        d["button_down"] = [(255 - pos, c) for pos, c in reversed(down)]
    if "disabled_text" not in d:
        d["disabled_text"] = mix(parse(d["text"]), middle(stops_of(d["window"])), 0.5)
    return d


def derive(number, name, hue, sat, mode, radius, glossy, tile):
    s = sat
    d = {"name": "%s (%d)" % (name, number)}
    if mode == "dark":
        d.update(window=[(0, hsl(hue, s * 0.35, 0.15)), (255, hsl(hue, s * 0.35, 0.085))],
                 text=hsl(hue, 0.25, 0.92),
                 button=[(0, hsl(hue, s * 0.3, 0.27)), (255, hsl(hue, s * 0.3, 0.18))],
                 button_text=hsl(hue, 0.2, 0.96), border=hsl(hue, s * 0.3, 0.38),
                 accent=hsl(hue, max(s, 0.6), 0.62), accent_text=hsl(hue, 0.5, 0.08),
                 base=hsl(hue, s * 0.25, 0.17), base_text=hsl(hue, 0.15, 0.95),
                 menu_bar=[(0, hsl(hue, s * 0.35, 0.07)), (255, hsl(hue, s * 0.35, 0.04))],
                 menu=hsl(hue, s * 0.3, 0.13), link=hsl(hue, 0.8, 0.74))
        d["menu_bar_text"] = d["menu_text"] = d["text"]
        motif = ("#ffffff", 0.04)
    else:
        text = hsl(hue, s * 0.6, 0.17)
        d.update(text=text, border=hsl(hue, s * 0.45, 0.62),
                 accent=readable_under(hsl(hue, s, 0.38), WHITE), accent_text=WHITE,
                 base=hsl(hue, s * 0.2, 0.995), base_text=hsl(hue, 0.3, 0.12),
                 menu=hsl(hue, s * 0.3, 0.985), menu_text=text, menu_bar_text=WHITE,
                 link=readable_under(hsl(hue, 0.85, 0.34), WHITE))
        d["menu_bar"] = [(0, readable_under(hsl(hue, s * 0.85, 0.34), WHITE)),
                         (255, readable_under(hsl(hue, s * 0.85, 0.27), WHITE))]
        if mode == "vivid":
            d["window"] = [(0, hsl(hue, s * 0.4, 0.97)), (255, hsl(hue, s * 0.45, 0.925))]
            top, bottom = hsl(hue, s, 0.47), hsl(hue, s, 0.37)
            d["button_text"] = WHITE
            d["border"] = hsl(hue, s, 0.26)
        else:
            d["window"] = [(0, hsl(hue, s * 0.55, 0.965)), (255, hsl(hue, s * 0.5, 0.915))]
            top, bottom = hsl(hue, s * 0.3, 0.995), hsl(hue, s * 0.55, 0.89)
            d["button_text"] = hsl(hue, s * 0.7, 0.2)
        if glossy:
            d["button"] = [(0, mix(top, WHITE, 0.35)), (120, mix(top, bottom, 0.3)),
                           (128, bottom), (255, mix(top, bottom, 0.5))]
        else:
            d["button"] = [(0, top), (255, bottom)]
        d["button"] = map_stops(d["button"], lambda c: readable_under(c, d["button_text"]))
        motif = (d["accent"], 0.07)
    d["shape"] = (radius, min(radius, 4), 1)
    if tile:
        d["tile"] = (tile,) + motif
    accent = d["accent"]
    d["button_hover"] = map_stops(
        d["button"], lambda c: readable_under(mix(c, accent, 0.16), d["button_text"]))
    d["button_down"] = [(255 - pos, readable_under(mix(c, BLACK, 0.12), d["button_text"]))
                        for pos, c in reversed(d["button"])]
    d["disabled_text"] = mix(d["text"], d["window"][0][1], 0.5)
    return d


def colour(value):
    return parse(value) if isinstance(value, str) else value


def check_legible(number, d, fills, tile_colour):
    pairs = [("text", f) for f in fills["window"]] + \
        [("button_text", f) for key in ("button", "button_hover", "button_down") for f in fills[key]] + \
        [("menu_bar_text", f) for f in fills["menu_bar"]] + \
        [("accent_text", colour(d["accent"])), ("base_text", colour(d["base"])),
         ("menu_text", colour(d["menu"]))]
    if tile_colour is not None:
        pairs.append(("text", tile_colour))
    for key, background in pairs:
        ratio = contrast(colour(d[key]), background)
        if ratio < MIN_CONTRAST:
            raise SystemExit("skin %d: %s on %s has contrast %.2f, below %.1f"
                             % (number, key, background, ratio, MIN_CONTRAST))


def encode(number, d):
    stop_lists = {key: [(pos, colour(c)) for pos, c in stops_of(d[key])]
                  for key in GRADIENT_TARGETS}
    fills = {key: [c for _, c in stops] for key, stops in stop_lists.items()}
    colours = [middle(stop_lists[role]) if role in GRADIENT_TARGETS else colour(d[role])
               for role in ROLES]

    sections = []
    name = d["name"].encode("utf-8")
    sections.append((TAG_NAME, name))
    sections.append((TAG_COLOURS, b"".join(bytes(c) for c in colours)))
    for target, key in enumerate(GRADIENT_TARGETS):
        stops = stop_lists[key]
        if len(stops) < 2:
            continue
        direction = d.get("window_direction", 0) if key == "window" else 0
        payload = bytes([target, direction, len(stops)])
        payload += b"".join(bytes([pos]) + bytes(c) for pos, c in stops)
        sections.append((TAG_GRADIENT, payload))
    shape = d.get("shape", (3, 2, 1))
    sections.append((TAG_SHAPE, bytes(shape)))
    tile_colour = None
    if "tile" in d:
        kind, motif, alpha = d["tile"]
        motif = colour(motif)
        width, height, rows = tile_pattern(kind)
        ink = motif[:3] + (round(alpha * 255),)
        payload = struct.pack("<BHHB", 0, width, height, 2) + bytes((0, 0, 0, 0)) + bytes(ink)
        payload += bytes(v for row in rows for v in row)
        sections.append((TAG_TILE, payload))
        tile_colour = mix(colours[0], motif[:3] + (255,), alpha)

    check_legible(number, d, fills, tile_colour)

    out = struct.pack("<4sHH", b".SHE", 1, len(sections))
    for tag, payload in sections:
        if len(payload) > 0xFFFF:
            raise SystemExit("skin %d: section %d too long" % (number, tag))
        out += struct.pack("<BBH", tag, 0, len(payload)) + payload
    return out


def designs():
    result = {number: complete(design) for number, design in NAMED.items()}
    for row in DERIVED:
        result[row[0]] = derive(*row)
    if sorted(result) != list(range(1, SKIN_COUNT + 1)):
        raise SystemExit("the catalogue must number its skins 1 to %d" % SKIN_COUNT)
    return result


def write_cpp(path, skins):
    lines = ["// Generated by skins/make_skin_catalogue.py from skins/skin_designs.py.",
             '#include "skins/skin_catalogue.h"', "", "namespace pavolin {", "namespace {", ""]
    for number in range(1, SKIN_COUNT + 1):
        data = skins[number]
        lines.append("const std::uint8_t kSkin%d[%d] = {" % (number, len(data)))
        for i in range(0, len(data), 20):
            lines.append("  " + ",".join("0x%02x" % b for b in data[i:i + 20]) + ",")
        lines.append("};")
    lines.append("")
    lines.append("const ByteView kEntries[kSkinCount] = {")
    for number in range(1, SKIN_COUNT + 1):
        lines.append("  {kSkin%d, sizeof kSkin%d}," % (number, number))
    lines += ["};", "", "}  // namespace", "",
              "ByteView SkinCatalogueEntry(int n) {",
              "  if (n < 1 || n > kSkinCount) return {};",
              "  return kEntries[n - 1];",
              "}", "", "}  // namespace pavolin", ""]
    text = "\n".join(lines)
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path + ".part", "w") as f:
        f.write(text)
    os.replace(path + ".part", path)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    skins = {number: encode(number, d) for number, d in designs().items()}
    if len(set(skins.values())) != SKIN_COUNT:
        raise SystemExit("two skins of the catalogue are the same")
    write_cpp(sys.argv[1], skins)


if __name__ == "__main__":
    main()
