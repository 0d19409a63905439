#!/usr/bin/env python3
"""The Windows resources, from the resource script compiled with windres into a .res file, or
read from the resource section of the built executable: the icon group and its images, the
version block with its fixed part, its two blocks in order and every string in order, the banner
and the manifest. Of an executable also its machine, its subsystem and the DLLs it loads.
Exits 77 (skipped) only where windres is missing."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 10, 14, 16, 24
# Windows' own DLLs; the executable needs no other.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "ole32.dll", "msvcrt.dll"}
EXPECTED_STRINGS = [
    ("Comments", "Free Rudizer Fro Vizuzaz Software"),
    ("CompanyName", "Vizuzaz Software"),
    ("LegalCopyright", "Copyright (C) 2002 Vizuzaz Software"),
    ("LegalTrademarks", "Vizuzaz Software"),
    ("ProductName", "Rudizer"),
    ("FileVersion", "1.00"),
    ("ProductVersion", "1.00"),
    ("InternalName", "Viduza"),
    ("OriginalFilename", "Viduza.exe"),
]

passed = failed = 0


def check(what, actual, expected):
    global passed, failed
    if actual == expected:
        passed += 1
    else:
        failed += 1
        print(f"FAIL: {what}: {actual!r} != {expected!r}")


def align4(n):
    return (n + 3) & ~3


def read_id(data, pos):
    """A resource type or name: 0xFFFF and a number, or a zero-ended UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def resources(data):
    pos, out = 0, []
    while pos < len(data):
        size, header = struct.unpack_from("<II", data, pos)
        rtype, p = read_id(data, pos + 8)
        name, p = read_id(data, p)
        p = align4(p)
        _, _, lang, _, _ = struct.unpack_from("<IHHII", data, p)
        body = data[pos + header : pos + header + size]
        if size or rtype or name:
            out.append((rtype, name, lang, body))
        pos = align4(pos + header + size)
    return out


def pe_resources(image):
    """The resource section of a PE executable as (type, name, language, body) entries, and the
    executable's machine, subsystem and imported DLLs."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    assert image[pe : pe + 4] == b"PE\0\0", "not a PE executable"
    machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", image, pe + 4)
    opt = pe + 24
    magic = struct.unpack_from("<H", image, opt)[0]
    subsystem = struct.unpack_from("<H", image, opt + 68)[0]
    directories = opt + (96 if magic == 0x10B else 112)
    table = [struct.unpack_from("<8sIIII", image, opt + optional_size + 40 * i) for i in range(sections)]

    def offset(rva):
        for _, vsize, vaddr, rsize, raw in table:
            if vaddr <= rva < vaddr + max(vsize, rsize):
                return raw + rva - vaddr
        raise ValueError(f"RVA {rva:#x} in no section")

    import_rva = struct.unpack_from("<I", image, directories + 8)[0]
    dlls = []
    p = offset(import_rva) if import_rva else None
    while p is not None:
        name_rva = struct.unpack_from("<I", image, p + 12)[0]
        if name_rva == 0:
            break
        n = offset(name_rva)
        dlls.append(image[n : image.index(b"\0", n)].decode().lower())
        p += 20

    base = offset(struct.unpack_from("<I", image, directories + 16)[0])

    def entries(at):
        named, numbered = struct.unpack_from("<HH", image, at + 12)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", image, at + 16 + 8 * i)
            if ident & 0x80000000:
                n = base + (ident & 0x7FFFFFFF)
                (length,) = struct.unpack_from("<H", image, n)
                ident = image[n + 2 : n + 2 + 2 * length].decode("utf-16-le")
            yield ident, target

    out = []
    for rtype, types in entries(base):
        for name, names in entries(base + (types & 0x7FFFFFFF)):
            for lang, data in entries(base + (names & 0x7FFFFFFF)):
                rva, size = struct.unpack_from("<II", image, base + data)
                out.append((rtype, name, lang, image[offset(rva) : offset(rva) + size]))
    return out, machine, subsystem, dlls


def version_node(data, pos):
    """One node of the version tree: (key, value bytes, value text, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, pos)
    end = pos + 6
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    key = data[pos + 6 : end].decode("utf-16-le")
    p = align4(end + 2)
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[p : p + value_size]
    p = align4(p + value_size)
    children = []
    while p < pos + length:
        child, next_p = version_node(data, p)
        children.append(child)
        p = align4(next_p)
    text = value.decode("utf-16-le").rstrip("\0") if kind == 1 else None
    return (key, value, text, children), pos + length


def main():
    windres, source, ico_dir = sys.argv[1:4]
    if source.endswith(".exe"):
        with open(source, "rb") as f:
            entries, machine, subsystem, dlls = pe_resources(f.read())
        check("machine", machine, 0x8664 if "x86_64" in windres else 0x14C)
        check("subsystem: windowed, no console", subsystem, 2)
        check("only Windows' own DLLs", sorted(set(dlls) - SYSTEM_DLLS), [])
    else:
        if shutil.which(windres) is None:
            print(f"SKIP: {windres} is missing (Debian's binutils-mingw-w64-i686 has it)")
            return 77
        with tempfile.TemporaryDirectory() as tmp:
            res = os.path.join(tmp, "rudizer.res")
            subprocess.run([windres, "--preprocessor=cpp", "-O", "res", "-i", source, "-o", res],
                           check=True)
            with open(res, "rb") as f:
                entries = resources(f.read())

    # The order of resources in the file carries no meaning; windres sorts them by type.
    check("resources", sorted((t, str(n), l) for t, n, l, _ in entries),
          [(RT_ICON, "30001", 0x0409), (RT_ICON, "30002", 0x0409),
           (RT_RCDATA, "ABOUT_BANNER_JPG", 0x0409), (RT_GROUP_ICON, "1", 0x0409),
           (RT_VERSION, "1", 0x0409), (RT_MANIFEST, "1", 0x0409)])
    by_key = {(t, n): body for t, n, _, body in entries}

    group = by_key.get((RT_GROUP_ICON, 1), b"")
    check("icon group header", struct.unpack_from("<HHH", group, 0), (0, 1, 2))
    for i, (size, ident) in enumerate([(32, 30001), (16, 30002)]):
        w, h, colours, _, planes, bits, nbytes, rid = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        check(f"group entry {i}", (w, h, colours, planes, bits, rid), (size, size, 16, 1, 4, ident))
        image = by_key.get((RT_ICON, ident), b"")
        check(f"image {ident} size in the group", nbytes, len(image))
        hdr = struct.unpack_from("<IiiHHI", image, 0)
        check(f"image {ident} bitmap header", hdr, (40, size, 2 * size, 1, 4, 0))
        colour_bytes = ((size * 4 + 31) // 32) * 4 * size
        mask_bytes = ((size + 31) // 32) * 4 * size
        check(f"image {ident} length", len(image), 40 + 16 * 4 + colour_bytes + mask_bytes)
        with open(os.path.join(ico_dir, f"icon-{ident}.bin"), "rb") as f:
            check(f"image {ident} carried as made", image, f.read())

    (key, fixed, _, blocks), _ = version_node(by_key.get((RT_VERSION, 1), b""), 0)
    check("version root", key, "VS_VERSION_INFO")
    fields = struct.unpack("<13I", fixed)
    check("fixed part", fields, (0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0x3F, 0,
                                 0x4, 0x1, 0, 0, 0))
    check("blocks, in order", [b[0] for b in blocks], ["VarFileInfo", "StringFileInfo"])
    translation = blocks[0][3][0]
    check("translation", (translation[0], struct.unpack("<HH", translation[1])),
          ("Translation", (0x0409, 1200)))
    tables = blocks[1][3]
    check("string tables", [t[0] for t in tables], ["040904B0"])
    check("strings, in order", [(s[0], s[2]) for s in tables[0][3]], EXPECTED_STRINGS)

    banner = by_key.get((RT_RCDATA, "ABOUT_BANNER_JPG"), b"")
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "about", "banner.jpg"), "rb") as f:
        check("the banner carried as committed", banner, f.read())
    manifest = by_key.get((RT_MANIFEST, 1), b"").decode("utf-8", "replace")
    for needed in ("Microsoft.Windows.Common-Controls", 'version="6.0.0.0"', "PerMonitorV2"):
        check(f"the manifest asks for {needed}", needed in manifest, True)

    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
