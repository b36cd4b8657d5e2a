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

from pe_file import PeFile

DYNAMIC_BASE, NX_COMPAT, NO_SEH, TERMINAL_SERVER_AWARE = 0x0040, 0x0100, 0x0400, 0x8000
RELOCS_STRIPPED = 0x0001
BASE_RELOCATION_DIRECTORY = 5
MEM_EXECUTE, MEM_WRITE = 0x20000000, 0x80000000
MINIMUM = (6, 1)


def problems(path):
    pe = PeFile(path)
    os_version = pe.field(40, "<HH")
    subsystem_version = pe.field(48, "<HH")
    dll_characteristics = pe.field(70, "<H")[0]
    relocations_size = pe.directory(BASE_RELOCATION_DIRECTORY)[1]

    found = []
    for flag, name in ((DYNAMIC_BASE, "DYNAMIC_BASE (ASLR)"), (NX_COMPAT, "NX_COMPAT (DEP)"),
                       (NO_SEH, "NO_SEH"), (TERMINAL_SERVER_AWARE, "TERMINAL_SERVER_AWARE")):
        if not dll_characteristics & flag:
            found.append(f"lacks {name}")
    if pe.characteristics & RELOCS_STRIPPED or relocations_size == 0:
        found.append("has no base relocations, so ASLR cannot move it")
    if tuple(os_version) != MINIMUM:
        found.append("names OS version %d.%d, not %d.%d" % (*os_version, *MINIMUM))
    if tuple(subsystem_version) != MINIMUM:
        found.append("names subsystem version %d.%d, not %d.%d" % (*subsystem_version, *MINIMUM))
    for section in pe.sections:
        if section.flags & MEM_EXECUTE and section.flags & MEM_WRITE:
            found.append(f"has section {section.name} both writable and executable")
    return found


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for problem in problems(sys.argv[1]):
        print(problem)
