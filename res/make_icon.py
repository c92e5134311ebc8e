#!/usr/bin/env python3
"""Writes Orvane.ico: a small spectrum on a dark plot, in four images
(16 x 16 and 32 x 32 in 16 colours, 32 x 32 and 48 x 48 in 256 colours).
    python3 res/make_icon.py res/Orvane.ico"""
import math
import struct
import sys

# The 16 colours every display has; the 16-colour images draw with these.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def spectrum(x):
    """Level at x in 0..1, as a height in 0..1: a noise floor with three peaks."""
    floor = 0.12 + 0.04 * math.sin(23.0 * x) * math.cos(7.0 * x)
    peaks = 0.78 * math.exp(-((x - 0.22) / 0.035) ** 2) + 0.55 * math.exp(-((x - 0.47) / 0.03) ** 2) \
        + 0.32 * math.exp(-((x - 0.71) / 0.03) ** 2)
    return min(0.95, floor + peaks * (1.0 - 0.4 * x))


def picture(size):
    """Per pixel (row 0 at the top): 'bg', 'frame', 'grid', ('fill', t) or 'line'."""
    pix = [['bg'] * size for _ in range(size)]
    edge = max(1, size // 16)
    inner = size - 2 * edge
    grid_step = max(4, size // 4)
    for y in range(size):
        for x in range(size):
            if x < edge or y < edge or x >= size - edge or y >= size - edge:
                pix[y][x] = 'frame'
            elif (x - edge) % grid_step == grid_step - 1 or (y - edge) % grid_step == grid_step - 1:
                pix[y][x] = 'grid'
    heights = [spectrum((x - edge + 0.5) / inner) for x in range(edge, size - edge)]
    bottom = size - edge - 1
    for i, h in enumerate(heights):
        x = edge + i
        top = bottom - int(round(h * (inner - 1)))
        for y in range(top + 1, bottom + 1):
            pix[y][x] = ('fill', (bottom - y) / max(1, inner - 1))
        # The line joins this column's top to the previous one's.
        prev = bottom - int(round(heights[i - 1] * (inner - 1))) if i else top
        for y in range(min(top, prev), max(top, prev) + 1):
            pix[y][x] = 'line'
    return pix


def colour_16(p):
    if p == 'bg':
        return 0
    if p == 'frame':
        return 8
    if p == 'grid':
        return 2
    if p == 'line':
        return 11
    return 10 if p[1] > 0.45 else 2


def palette_256():
    pal = list(VGA)
    # 64 fill shades from dark green through yellow to orange, then a grey ramp.
    for k in range(64):
        t = k / 63.0
        pal.append((int(40 + 215 * t), int(110 + 120 * (1 - abs(2 * t - 1))), int(20 * (1 - t))))
    for k in range(256 - len(pal)):
        g = int(255 * k / max(1, 256 - 80 - 1))
        pal.append((g, g, g))
    return pal[:256]


def colour_256(p):
    if p == 'bg':
        return 16 + 64 + 8      # a very dark grey
    if p == 'frame':
        return 16 + 64 + 90
    if p == 'grid':
        return 16 + 64 + 40
    if p == 'line':
        return 15
    return 16 + min(63, int(p[1] * 63.0 * 1.4))


def image(size, bits):
    pix = picture(size)
    if bits == 4:
        pal, index = VGA, colour_16
    else:
        pal, index = palette_256(), colour_256
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, bits, 0, 0, 0, 0, len(pal), 0)
    colours = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in pal)
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        values = [index(p) for p in pix[y]]
        if bits == 4:
            row = bytes((values[i] << 4) | values[i + 1] for i in range(0, size, 2))
        else:
            row = bytes(values)
        rows.append(row + b'\0' * (-len(row) % 4))
    mask_row = b'\0' * (((size + 31) // 32) * 4)  # every pixel opaque
    return header + colours + b''.join(rows) + mask_row * size


def main(path):
    images = [(16, 4), (32, 4), (32, 8), (48, 8)]
    data = [image(s, b) for s, b in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (s, b), d in zip(images, data):
        out += struct.pack('<BBBBHHII', s, s, 16 if b == 4 else 0, 0, 1, b, len(d), offset)
        offset += len(d)
    out += b''.join(data)
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'Orvane.ico')
