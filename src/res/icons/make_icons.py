#!/usr/bin/env python3
"""Draws the program icon: a rounded tile split into four panes, one per
notation, with a shift arrow across it. Writes tavrino.ico (48x48 and 32x32 in
256 colours, 16x16 in 16 colours), and PNGs and raw RGBA images of 16 to 256
pixels. Run it from this folder to redraw them; nothing but the standard
library is needed."""
import struct
import zlib

# One palette serves all sizes; it fits the 16-colour image as well.
PALETTE = [
    (0, 0, 0), (255, 255, 255), (31, 58, 104), (66, 133, 214),   # 0 black, 1 white, 2 frame, 3 decimal
    (236, 135, 52), (76, 175, 96), (204, 76, 132), (250, 220, 90),  # 4 hex, 5 binary, 6 text, 7 arrow
] + [(0, 0, 0)] * 8
TRANSPARENT = None


def draw(size):
    """Returns rows of palette indices, None where the icon is transparent."""
    s = size / 48.0
    px = [[TRANSPARENT] * size for _ in range(size)]
    radius = 7 * s
    lo, hi = 1 * s, size - 1 * s
    for y in range(size):
        for x in range(size):
            cx, cy = x + 0.5, y + 0.5
            if not (lo <= cx <= hi and lo <= cy <= hi):
                continue
            # rounded corners
            dx = max(lo + radius - cx, 0, cx - (hi - radius))
            dy = max(lo + radius - cy, 0, cy - (hi - radius))
            if dx * dx + dy * dy > radius * radius:
                continue
            edge = min(cx - lo, hi - cx, cy - lo, hi - cy)
            if edge < 2.5 * s or dx * dx + dy * dy > (radius - 2.5 * s) ** 2:
                px[y][x] = 2
                continue
            mid = size / 2.0
            if abs(cx - mid) < 1.2 * s or abs(cy - mid) < 1.2 * s:
                px[y][x] = 1
                continue
            pane = (1 if cx > mid else 0) + (2 if cy > mid else 0)
            px[y][x] = (3, 4, 5, 6)[pane]
    # a double-headed arrow along the middle line
    mid = size // 2
    head = max(2, int(round(6 * s)))
    for x in range(int(8 * s), size - int(8 * s)):
        for t in (-1, 0):
            px[mid + t][x] = 7
    for k in range(head):
        for t in range(-k - 1, k + 1):
            for base in (int(8 * s) + k, size - int(8 * s) - 1 - k):
                y = mid + t
                if 0 <= y < size:
                    px[y][base] = 7
    return px


def rgba(px):
    return b"".join(bytes((0, 0, 0, 0)) if i is None else bytes(PALETTE[i] + (255,)) for row in px for i in row)


def png(px):
    size = len(px)
    raw = b""
    for row in px:
        raw += b"\x00" + b"".join(
            bytes((0, 0, 0, 0)) if i is None else bytes(PALETTE[i] + (255,)) for i in row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(px, bits):
    size = len(px)
    colours = 1 << bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, 0, 0, 0, colours, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in (PALETTE + [(0, 0, 0)] * colours)[:colours])
    xor = b""
    mask = b""
    for row in reversed(px):  # bottom-up
        if bits == 8:
            line = bytes(0 if i is None else i for i in row)
        else:
            vals = [0 if i is None else i for i in row]
            line = bytes((vals[k] << 4) | vals[k + 1] for k in range(0, size, 2))
        xor += line + b"\x00" * (-len(line) % 4)
        m = 0
        mline = b""
        for k, i in enumerate(row):
            m = (m << 1) | (1 if i is None else 0)
            if k % 8 == 7:
                mline += bytes((m,))
                m = 0
        mask += mline + b"\x00" * (-len(mline) % 4)
    return header + palette + xor + mask


def ico(images):
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for size, bits in images:
        blob = dib(draw(size), bits)
        out += struct.pack("<BBBBHHII", size, size, 16 if bits == 4 else 0, 0, 1, bits, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b"".join(blobs)


if __name__ == "__main__":
    with open("tavrino.ico", "wb") as f:
        f.write(ico([(48, 8), (32, 8), (16, 4)]))
    # The Linux program and the desktop also use larger images for high-DPI screens.
    for size in (16, 32, 48, 64, 128, 256):
        with open(f"tavrino-{size}.png", "wb") as f:
            f.write(png(draw(size)))
        # The same image as raw RGBA rows, which the program shows without an
        # image decoder.
        with open(f"tavrino-{size}.rgba", "wb") as f:
            f.write(rgba(draw(size)))
