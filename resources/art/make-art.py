#!/usr/bin/env python3
"""Draws the installer's pictures: the header bitmap (48x48, 24-bit, on white), the same at
96x96 for screens at 192 dpi (256 colours, drawn scaled down for 120 and 144 dpi) and the
program icon (32-bit with alpha at 48, 32, 24 and 16 pixels, 256 colours at 32 and 16 pixels,
PNG-compressed with alpha at 64 and 256 pixels for Explorer's larger views).

A glossy blue disc with a white arrow pointing down. Pure Python, no imaging library: every
pixel is supersampled and the files are written byte by byte.

    python3 resources/art/make-art.py [output-folder]   (default: the folder of this script)
"""
import math
import os
import struct
import sys
import zlib

SAMPLES = 8  # per axis, per pixel


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def over(dst, colour, alpha):
    """Composites a straight colour with coverage alpha over a premultiplied RGBA value."""
    r, g, b, a = dst
    k = 1.0 - alpha
    return (colour[0] * alpha + r * k, colour[1] * alpha + g * k, colour[2] * alpha + b * k, alpha + a * k)


class Design:
    """Geometry of one picture size; the arrow is snapped to whole pixels so that small sizes
    stay crisp."""

    def __init__(self, size, shadow):
        self.size = size
        self.shadow = shadow
        if shadow:
            self.cx, self.cy, self.r = size / 2.0, size / 2.0 - size / 24.0, size * 0.44
        else:
            self.cx, self.cy, self.r = size / 2.0, size / 2.0, size / 2.0 - 0.5
        r, cx, cy = self.r, self.cx, self.cy
        self.shaft_half = max(1.5, round(r * 0.2))
        self.head_half = math.floor(r * 0.6 + 0.5)
        self.shaft_top = round(cy - r * 0.6)
        self.head_base = round(cy + r * 0.02)
        self.apex = self.head_base + self.head_half if size <= 16 else round(cy + r * 0.66)
        self.rim = max(0.7, r / 14.0)

    def in_arrow(self, x, y):
        cx = self.cx
        if self.shaft_top <= y < self.head_base and abs(x - cx) <= self.shaft_half:
            return True
        if self.head_base <= y < self.apex:
            if self.size <= 16:
                # One pixel narrower per row on each side: a stepped head that stays sharp.
                half = self.head_half - math.floor(y - self.head_base)
            else:
                half = self.head_half * (self.apex - y) / (self.apex - self.head_base)
            return abs(x - cx) <= half
        return False

    def sample(self, x, y):
        """Premultiplied RGBA (0..1) at a point, from the bottom layer up."""
        px = (0.0, 0.0, 0.0, 0.0)
        cx, cy, r = self.cx, self.cy, self.r
        if self.shadow:
            sx, sy, rx, ry = cx, cy + r * 0.98, r * 0.8, r * 0.16
            q = ((x - sx) / rx) ** 2 + ((y - sy) / ry) ** 2
            if q < 1.0:
                px = over(px, (0.0, 0.05, 0.15), 0.45 * (1.0 - q) ** 1.5)
        d = math.hypot(x - cx, y - cy)
        if d > r:
            return px
        t = clamp01((y - (cy - r)) / (2.0 * r))
        colour = lerp((0.02, 0.29, 0.74), (0.20, 0.62, 0.98), t)
        glow = math.exp(-(((x - cx) / (0.75 * r)) ** 2 + ((y - (cy + 0.8 * r)) / (0.5 * r)) ** 2))
        colour = lerp(colour, (0.55, 0.85, 1.0), 0.55 * glow)
        colour = lerp(colour, (0.0, 0.16, 0.45), 0.6 * (d / r) ** 6)
        if d > r - self.rim:
            colour = (0.0, 0.17, 0.47)
        px = over(px, colour, 1.0)
        # A soft shade under the arrow lifts it off the disc.
        if self.in_arrow(x, y - max(0.8, r * 0.07)):
            px = over(px, (0.0, 0.1, 0.3), 0.35)
        if self.in_arrow(x, y):
            px = over(px, (1.0, 1.0, 1.0), 1.0)
        # Gloss: a bright ellipse over the upper half, fading downwards.
        gx, gy, grx, gry = cx, cy - 0.42 * r, 0.8 * r, 0.52 * r
        if ((x - gx) / grx) ** 2 + ((y - gy) / gry) ** 2 < 1.0:
            fade = clamp01((y - (gy - gry)) / (2.0 * gry))
            px = over(px, (1.0, 1.0, 1.0), 0.7 * (1.0 - fade) ** 1.3 + 0.1)
        return px


def render(design, samples=SAMPLES):
    """Rows top-down of straight (non-premultiplied) RGBA bytes."""
    n = design.size
    step = 1.0 / samples
    rows = []
    for py in range(n):
        row = []
        for px in range(n):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    v = design.sample(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    for i in range(4):
                        acc[i] += v[i]
            count = samples * samples
            a = acc[3] / count
            if a < 1.0 / 255.0:
                row.append((0, 0, 0, 0))
                continue
            rgb = [min(255, round(acc[i] / count / a * 255.0)) for i in range(3)]
            row.append((rgb[0], rgb[1], rgb[2], min(255, round(a * 255.0))))
        rows.append(row)
    return rows


def on_white(rows):
    def blend(p):
        a = p[3] / 255.0
        return tuple(round(c * a + 255.0 * (1.0 - a)) for c in p[:3])
    return [[blend(p) for p in row] for row in rows]


def bitmap_file(rows):
    """A 24-bit BMP file (bottom-up rows, padded to four bytes)."""
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def and_mask(rows, opaque):
    w = len(rows[0])
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if not opaque(p):
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return out


def icon_image_32(rows):
    n = len(rows)
    info = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    return info + xor + and_mask(rows, lambda p: p[3] > 0)


def median_cut(colours, count):
    """Up to count palette colours for a list of (r, g, b) or (r, g, b, a)."""
    boxes = [list(colours)]
    while len(boxes) < count:
        best, best_range, best_channel = None, 0, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for ch in range(len(box[0])):
                values = [c[ch] for c in box]
                spread = max(values) - min(values)
                if spread > best_range:
                    best, best_range, best_channel = i, spread, ch
        if best is None:
            break
        box = sorted(boxes.pop(best), key=lambda c: c[best_channel])
        half = len(box) // 2
        boxes += [box[:half], box[half:]]
    return [tuple(round(sum(c[ch] for c in box) / len(box)) for ch in range(len(box[0]))) for box in boxes if box]


def icon_image_8(rows):
    """256 colours with a one-bit mask. A pixel counts as opaque only when well over half covered,
    so that the rim keeps no single-pixel bumps."""
    n = len(rows)
    opaque = lambda p: p[3] >= 160
    colours = [p[:3] for row in rows for p in row if opaque(p)]
    palette = [(0, 0, 0)] + median_cut(colours, 255)
    palette += [(0, 0, 0)] * (256 - len(palette))
    nearest = {}

    def index_of(c):
        if c not in nearest:
            nearest[c] = min(range(1, 256), key=lambda i: sum((a - b) ** 2 for a, b in zip(c, palette[i])))
        return nearest[c]

    info = struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, 8, 0, 0, 0, 0, 256, 0)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    stride = (n + 3) & ~3
    xor = bytearray()
    for row in reversed(rows):
        line = bytes(index_of(p[:3]) if opaque(p) else 0 for p in row)
        xor += line + bytes(stride - n)
    return info + table + xor + and_mask(rows, opaque)


def png_file(rows):
    """A 256-colour PNG with alpha in its palette: a quarter of an RGBA one's size, which keeps
    the installer small; at these sizes the palette's steps do not show."""
    h, w = len(rows), len(rows[0])
    palette = median_cut(sorted(set(rows[y][x] for y in range(h) for x in range(w))), 256)
    nearest = {}

    def index_of(c):
        if c not in nearest:
            nearest[c] = min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(c, palette[i])))
        return nearest[c]
    raw = bytearray()
    for row in rows:
        raw += b'\0' + bytes(index_of(p) for p in row)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 3, 0, 0, 0)) +
            chunk(b'PLTE', b''.join(bytes(p[:3]) for p in palette)) + chunk(b'tRNS', bytes(p[3] for p in palette)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def rle8_row(line):
    """One row in BI_RLE8: runs of one index as (count, index), other stretches of at least three
    pixels literally (0, count, pixels, padded to a word), then the end of the line."""
    out, i, n = bytearray(), 0, len(line)
    while i < n:
        run = 1
        while i + run < n and run < 255 and line[i + run] == line[i]:
            run += 1
        if run >= 2:
            out += bytes((run, line[i]))
            i += run
            continue
        end = i + 1  # a literal stretch: up to the next run of two
        while end < n and end - i < 255 and not (end + 1 < n and line[end] == line[end + 1]):
            end += 1
        if end - i < 3:
            out += b''.join(bytes((1, v)) for v in line[i:end])
        else:
            out += bytes((0, end - i)) + line[i:end] + (b'\0' if (end - i) % 2 else b'')
        i = end
    return out + b'\0\0'


def bitmap_file_8(rows):
    """A 256-colour BMP file of opaque rows, run-length encoded (BI_RLE8): the white around the
    disc costs next to nothing."""
    h, w = len(rows), len(rows[0])
    # The page's white has an entry of its own: averaged into a box of near-whites it would show
    # as a grey square around the disc.
    white = (255, 255, 255)
    palette = [white] + median_cut(sorted(set(p[:3] for row in rows for p in row) - {white}), 255)
    palette += [(0, 0, 0)] * (256 - len(palette))
    nearest = {}

    def index_of(c):
        if c not in nearest:
            nearest[c] = min(range(256), key=lambda i: sum((a - b) ** 2 for a, b in zip(c, palette[i])))
        return nearest[c]
    pixels = bytearray()
    for row in reversed(rows):
        pixels += rle8_row(bytes(index_of(p[:3]) for p in row))
    pixels += b'\0\1'  # end of the bitmap
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 1, len(pixels), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(table)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + info + table + pixels


def icon_file(images):
    """images: list of (size, bit count, image bytes)."""
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    directory, data = bytearray(), bytearray()
    for size, bits, image in images:
        directory += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, bits, len(image), offset)
        offset += len(image)
        data += image
    return head + directory + data


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    pictures = {size: render(Design(size, shadow=size >= 48)) for size in (48, 32, 24, 16)}
    # The large ones with fewer samples a pixel: their pixels are small parts of the disc already.
    pictures.update({size: render(Design(size, shadow=True), 4) for size in (64, 96, 256)})
    with open(os.path.join(out, 'header.bmp'), 'wb') as f:
        f.write(bitmap_file(on_white(pictures[48])))
    with open(os.path.join(out, 'header-96.bmp'), 'wb') as f:
        f.write(bitmap_file_8(on_white(pictures[96])))
    # The first five as they always were; the new sizes after them.
    images = [(32, 8, icon_image_8(pictures[32])), (16, 8, icon_image_8(pictures[16]))]
    images += [(size, 32, icon_image_32(pictures[size])) for size in (48, 32, 16, 24)]
    images += [(size, 32, png_file(pictures[size])) for size in (64, 256)]
    with open(os.path.join(out, 'program.ico'), 'wb') as f:
        f.write(icon_file(images))


if __name__ == '__main__':
    main()
