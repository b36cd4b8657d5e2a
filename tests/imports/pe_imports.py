#!/usr/bin/env python3
"""pe_imports.py PROGRAM: the functions a 32-bit PE program imports, one "dll function" line
each (the DLL in lower case; "dll #N" for one imported by ordinal N), read from its import
directory. objdump lists them too, but in another layout in each binutils release.
"""
import struct
import sys

IMPORT_DIRECTORY = 1
BY_ORDINAL = 0x80000000


def imports(path):
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a PE file")
    sections_count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x10B:
        sys.exit(f"{path}: not a 32-bit PE file")
    directory = struct.unpack_from("<I", data, optional + 96 + IMPORT_DIRECTORY * 8)[0]
    sections = []
    for i in range(sections_count):
        entry = optional + optional_size + 40 * i
        virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", data, entry + 8)
        sections.append((rva, max(virtual_size, raw_size), raw_offset))

    def offset(rva):
        for start, size, raw in sections:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit(f"{path}: address {rva:#x} lies in no section")

    def text(rva):
        start = offset(rva)
        return data[start:data.index(b"\0", start)].decode("ascii")

    found = []
    descriptor = offset(directory) if directory else None
    while descriptor is not None:
        names, _, _, name, addresses = struct.unpack_from("<5I", data, descriptor)
        if name == 0:
            break
        dll = text(name).lower()
        thunk = offset(names or addresses)
        while True:
            value = struct.unpack_from("<I", data, thunk)[0]
            if value == 0:
                break
            found.append((dll, f"#{value & 0xFFFF}" if value & BY_ORDINAL else text(value + 2)))
            thunk += 4
        descriptor += 20
    return found


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for dll, function in imports(sys.argv[1]):
        print(dll, function)
