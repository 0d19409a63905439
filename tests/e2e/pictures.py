"""What a window shows of its declared layout, read from a screenshot, for either runtime at any
scale: its picture at its place, the right way up and at its scaled size; the icons the window
manager was handed (_NET_WM_ICON), each the right way up; each label's lines one below another;
and, at scale 1, each centred single line centred to the pixel.

    pictures.py FACTS SCREENSHOT WINDOW CLIENT-X CLIENT-Y SCALE XID LABELS...

FACTS is what layout_facts printed; CLIENT-X and CLIENT-Y are where the window's declared client
area (below any menu bar) stands in the screenshot; LABELS are NAME=COUNT, the lines a label's
caption takes, and centred:NAME for a centred label of one line whose ink is the same whatever
the day, as the ink of a line's first and last characters decides where it seems to stand. Prints one line for each fault and ends with status 1 where there is any.
"""

import subprocess
import sys

SOURCES = sys.path[0] + "/../.."
faults = []


def fault(text):
    faults.append(text)
    print("FAIL: " + text, file=sys.stderr)


def pixels(args, channels, width):
    """The pixels ImageMagick makes of ARGS, a picture WIDTH wide, as rows of tuples."""
    out = subprocess.run(["convert", *args, "-depth", "8", ("rgba:-" if channels == 4 else "rgb:-")],
                         check=True, stdout=subprocess.PIPE).stdout
    flat = [tuple(out[i:i + channels]) for i in range(0, len(out), channels)]
    return [flat[i:i + width] for i in range(0, len(flat), width)]


def crop(shot, x, y, w, h):
    return pixels([shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage"], 3, w)


def difference(a, b, where=lambda x, y: True):
    """The mean difference of two pictures of one size, per channel, over the pixels chosen."""
    total = count = 0
    for y, (row_a, row_b) in enumerate(zip(a, b)):
        for x, (pa, pb) in enumerate(zip(row_a, row_b)):
            if where(x, y):
                total += sum(abs(p - q) for p, q in zip(pa[:3], pb[:3])) / 3
                count += 1
    return total / count if count else 0.0


def same_way_up(what, shown, source_args, where=lambda x, y: True, channels=3):
    """SHOWN against the source as drawn, upside down and mirrored: it must be much nearer the
    first, and near it."""
    diffs = {}
    for turn in ("", "-flip", "-flop"):
        source = pixels([*source_args] + ([turn] if turn else []), channels, len(shown[0]))
        mask = where if channels == 3 else (lambda x, y, s=source: s[y][x][3] == 255 and where(x, y))
        diffs[turn or "as drawn"] = difference(shown, source, mask)
    right = diffs["as drawn"]
    wrong = min(diffs["-flip"], diffs["-flop"])
    if not (right < 24 and right * 2 < wrong):
        fault(f"{what} is not its source the right way up: differences {diffs}")


def inked(pixel, background):
    """Whether the pixel is far from the background: ink, not its edge's blend."""
    return sum(abs(p - q) for p, q in zip(pixel, background)) > 180


def rows_with_ink(picture, background):
    """The rows that hold ink."""
    return [y for y, row in enumerate(picture) if any(inked(px, background) for px in row)]


def bands(rows):
    """Runs of consecutive rows, as (first, last)."""
    runs = []
    for y in rows:
        if runs and y == runs[-1][1] + 1:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    return runs


def main():
    facts_path, shot, window, cx, cy, scale, xid = sys.argv[1:8]
    cx, cy, scale = int(cx), int(cy), float(scale)
    lines = dict(arg.split("=") for arg in sys.argv[8:] if "=" in arg)
    centred = {arg[len("centred:"):] for arg in sys.argv[8:] if arg.startswith("centred:")}
    device = lambda twips: round(twips / 15 * scale)
    facts = [line.split() for line in open(facts_path)]
    declared = next(f for f in facts if f[0] == "window" and f[1] == window)
    client_w, client_h, picture = device(int(declared[2])), device(int(declared[3])), declared[4]
    labels = {f[2]: f for f in facts if f[0] == "label" and f[1] == window}
    # Each label's rectangle, cut to the client area, which it may overhang.
    rects = {}
    for f in labels.values():
        lx, ly = max(device(int(f[3])), 0), max(device(int(f[4])), 0)
        rects[f[2]] = (lx, ly, min(device(int(f[3]) + int(f[5])), client_w) - lx,
                       min(device(int(f[4]) + int(f[6])), client_h) - ly)

    if picture != "-":
        size = subprocess.run(["identify", "-format", "%w %h", f"{SOURCES}/{picture}"], check=True,
                              stdout=subprocess.PIPE, text=True).stdout.split()
        w, h = round(int(size[0]) * scale), round(int(size[1]) * scale)
        shown = crop(shot, cx, cy, min(w, client_w), min(h, client_h))
        uncovered = lambda x, y: not any(
            lx <= x < lx + lw and ly <= y < ly + lh for lx, ly, lw, lh in rects.values())
        same_way_up(f"{window}'s picture at scale {scale}", shown,
                    [f"{SOURCES}/{picture}", "-resize", f"{w}x{h}!", "-crop",
                     f"{min(w, client_w)}x{min(h, client_h)}+0+0", "+repage"], uncovered)

    # The icons as the window manager reads them: width, height, then ARGB pixels, for each size.
    prop = subprocess.run(["xprop", "-id", xid, "-notype", "32c", "_NET_WM_ICON"], check=True,
                          stdout=subprocess.PIPE, text=True).stdout
    numbers = [int(n) for n in prop.partition("=")[2].replace(",", " ").split()]
    given = {}
    while len(numbers) >= 2:
        iw, ih = numbers[0], numbers[1]
        data = numbers[2:2 + iw * ih]
        numbers = numbers[2 + iw * ih:]
        given[iw] = [[((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24)
                      for v in data[y * iw:(y + 1) * iw]] for y in range(ih)]
    if not given:
        fault(f"{window} handed the window manager no icon")
    sources = {int(f[2]): f[3] for f in facts if f[0] == "icon" and f[1] == window}
    for iw, icon in given.items():
        nearest = min(sources, key=lambda s: abs(s - iw))
        same_way_up(f"{window}'s {iw}x{iw} icon", icon,
                    [sources[nearest], "-background", "none", "-resize", f"{iw}x{iw}!"],
                    channels=4)

    # Each label's ink, row by row: as many bands as the caption has lines, each one line lower
    # than the last, within the label.
    for name, count in lines.items():
        lx, ly, lw, lh = rects[name]
        picture_rows = crop(shot, cx + lx, cy + ly, lw, lh)
        background = picture_rows[0][0]
        runs = bands(rows_with_ink(picture_rows, background))
        em = float(labels[name][8]) * 96 / 72 * scale
        if len(runs) != int(count):
            fault(f"{window}'s {name} shows {len(runs)} lines of ink (rows {runs}), not {count}")
        for (top1, _), (top2, _) in zip(runs, runs[1:]):
            if not 0.8 * em <= top2 - top1 <= 1.8 * em:
                fault(f"{window}'s {name}: a line stands {top2 - top1} pixels below the last, "
                      f"not about one line of {em:.0f}")
        if scale == 1 and name in centred and runs:
            if labels[name][7] != "centre":
                fault(f"{window}'s {name} is not declared centred")
            else:
                columns = [x for row in picture_rows for x, px in enumerate(row)
                           if inked(px, background)]
                left, right = min(columns), lw - 1 - max(columns)
                if abs(left - right) > 1:
                    fault(f"{window}'s {name} is not centred to the pixel: {left} pixels of room "
                          f"at the left, {right} at the right")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
