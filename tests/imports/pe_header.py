#!/usr/bin/env python3
"""pe_header.py PROGRAM: what the header of a 32-bit PE program lacks, one line each.

A shipped program is relocatable with ASLR (DYNAMIC_BASE, and its base relocations kept),
runs with DEP (NX_COMPAT) and no section both writable and executable, has no SE handler
(NO_SEH: the x86 image has no SafeSEH table, so every handler it registered would be
refused), is Terminal Server aware, and names Windows 7 (6.1) as its minimum OS and
subsystem version. Prints nothing for a program that has all of it.
"""
import struct
import sys

DYNAMIC_BASE, NX_COMPAT, NO_SEH, TERMINAL_SERVER_AWARE = 0x0040, 0x0100, 0x0400, 0x8000
RELOCS_STRIPPED = 0x0001
BASE_RELOCATION_DIRECTORY = 5
MEM_EXECUTE, MEM_WRITE = 0x20000000, 0x80000000
MINIMUM = (6, 1)


def problems(path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        return ["is no PE file"]
    sections_count = struct.unpack_from("<H", data, pe + 6)[0]
    characteristics = struct.unpack_from("<H", data, pe + 22)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x10B:
        return ["is no 32-bit PE file"]
    os_version = struct.unpack_from("<HH", data, optional + 40)
    subsystem_version = struct.unpack_from("<HH", data, optional + 48)
    dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
    relocations_size = struct.unpack_from("<I", data, optional + 96 + BASE_RELOCATION_DIRECTORY * 8 + 4)[0]

    found = []
    for flag, name in ((DYNAMIC_BASE, "DYNAMIC_BASE (ASLR)"), (NX_COMPAT, "NX_COMPAT (DEP)"),
                       (NO_SEH, "NO_SEH"), (TERMINAL_SERVER_AWARE, "TERMINAL_SERVER_AWARE")):
        if not dll_characteristics & flag:
            found.append(f"lacks {name}")
    if characteristics & RELOCS_STRIPPED or relocations_size == 0:
        found.append("has no base relocations, so ASLR cannot move it")
    if tuple(os_version) != MINIMUM:
        found.append("names OS version %d.%d, not %d.%d" % (*os_version, *MINIMUM))
    if tuple(subsystem_version) != MINIMUM:
        found.append("names subsystem version %d.%d, not %d.%d" % (*subsystem_version, *MINIMUM))
    for i in range(sections_count):
        entry = optional + optional_size + 40 * i
        name = data[entry:entry + 8].rstrip(b"\0").decode("ascii", "replace")
        flags = struct.unpack_from("<I", data, entry + 36)[0]
        if flags & MEM_EXECUTE and flags & MEM_WRITE:
            found.append(f"has section {name} both writable and executable")
    return found


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for problem in problems(sys.argv[1]):
        print(problem)
