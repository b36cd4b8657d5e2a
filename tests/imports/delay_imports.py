#!/usr/bin/env python3
"""delay_imports.py PROGRAM: one line per delay-import table of a 32-bit PE file.

Each line names the DLL, the section that holds the table's address slots (which the
delay-load helper writes at the first call), their address, and whether that section is
writable: "gdiplus.dll .idata 0x46f4a4 read-only". A table is found through the delay-import
directory, or, where the linker left that empty (dlltool's delay-load libraries), by its
descriptor anywhere in the image: RVA-based attributes, the name of a DLL, and a module
handle, address table and name table inside the image.
"""
import struct
import sys

from pe_file import PeFile

WRITABLE = 0x80000000
DELAY_IMPORT_DIRECTORY = 13


def main(path):
    pe = PeFile(path)
    data = pe.data
    image_base = pe.image_base
    directory_rva = pe.directory(DELAY_IMPORT_DIRECTORY)[0]
    # name, address, size in memory, file offset, size in the file, flags
    sections = pe.sections
    section_of = pe.section_of
    file_offset = pe.offset

    def dll_name(rva):
        start = file_offset(rva)
        if start is None:
            return None
        end = data.find(b"\0", start, start + 64)
        name = data[start:end]
        if end < 0 or len(name) < 5 or not all(32 < c < 127 for c in name):
            return None
        name = name.decode("ascii").lower()
        return name if name.endswith((".dll", ".ocx", ".drv")) else None

    # attributes, DLL name, module handle, address table, name table, bound, unload, time
    def descriptor(offset):
        fields = struct.unpack_from("<8I", data, offset)
        if fields[0] != 1 or any(section_of(rva) is None for rva in fields[2:5]):
            return None
        name = dll_name(fields[1])
        return (name, fields[3]) if name else None

    found = {}
    if directory_rva:
        offset = file_offset(directory_rva)
        while offset is not None and offset + 32 <= len(data) and any(struct.unpack_from("<8I", data, offset)):
            table = descriptor(offset)
            if table:
                found[table] = True
            offset += 32
    for _, _, _, raw_offset, raw_size, _ in sections:
        end = raw_offset + raw_size - 31
        offset = data.find(b"\x01\0\0\0", raw_offset, end)
        while offset >= 0:
            if (offset - raw_offset) % 4 == 0:
                table = descriptor(offset)
                if table:
                    found[table] = True
            offset = data.find(b"\x01\0\0\0", offset + 1, end)

    for dll, table_rva in found:
        section = section_of(table_rva)
        access = "writable" if section[5] & WRITABLE else "read-only"
        print(f"{dll} {section[0]} {image_base + table_rva:#x} {access}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
