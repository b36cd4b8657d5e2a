#!/usr/bin/env python3
"""pe_imports.py PROGRAM: the functions a 32-bit PE program imports, one "dll function" line
each (the DLL in lower case; "dll #N" for one imported by ordinal N), read from its import
directory. objdump lists them too, but in another layout in each binutils release.
"""
import struct
import sys

from pe_file import PeFile

IMPORT_DIRECTORY = 1
BY_ORDINAL = 0x80000000


def imports(path):
    pe = PeFile(path)
    found = []
    directory = pe.directory(IMPORT_DIRECTORY)[0]
    descriptor = pe.offset(directory) if directory else None
    while descriptor is not None:
        names, _, _, name, addresses = struct.unpack_from("<5I", pe.data, descriptor)
        if name == 0:
            break
        dll = pe.text(name).lower()
        thunk = pe.offset(names or addresses)
        while True:
            value = struct.unpack_from("<I", pe.data, thunk)[0]
            if value == 0:
                break
            found.append((dll, f"#{value & 0xFFFF}" if value & BY_ORDINAL else pe.text(value + 2)))
            thunk += 4
        descriptor += 20
    return found


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for dll, function in imports(sys.argv[1]):
        print(dll, function)
