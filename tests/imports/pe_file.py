"""pe_file.py: the headers and sections of a 32-bit PE file, for the checks beside it."""
import struct
import sys
from collections import namedtuple

# size: the larger of the sizes in memory and in the file
Section = namedtuple("Section", "name rva size raw_offset raw_size flags")


class PeFile:
    def __init__(self, path):
        self.path = path
        self.data = data = open(path, "rb").read()
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            sys.exit(f"{path}: not a PE file")
        sections_count = struct.unpack_from("<H", data, pe + 6)[0]
        optional_size = struct.unpack_from("<H", data, pe + 20)[0]
        self.characteristics = struct.unpack_from("<H", data, pe + 22)[0]
        self.optional = optional = pe + 24
        if struct.unpack_from("<H", data, optional)[0] != 0x10B:
            sys.exit(f"{path}: not a 32-bit PE file")
        self.image_base = struct.unpack_from("<I", data, optional + 28)[0]
        self.sections = []
        for i in range(sections_count):
            entry = optional + optional_size + 40 * i
            name = data[entry:entry + 8].rstrip(b"\0").decode("ascii", "replace")
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", data, entry + 8)
            flags = struct.unpack_from("<I", data, entry + 36)[0]
            self.sections.append(Section(name, rva, max(virtual_size, raw_size), raw_offset, raw_size, flags))

    def field(self, offset, layout):
        """A value of the optional header, at its offset there."""
        return struct.unpack_from(layout, self.data, self.optional + offset)

    def directory(self, index):
        """The address and size of a data directory."""
        return self.field(96 + index * 8, "<II")

    def section_of(self, rva):
        return next((s for s in self.sections if s.rva <= rva < s.rva + s.size), None)

    def offset(self, rva):
        """The file offset of an address, or None where the file holds no byte of it."""
        section = self.section_of(rva)
        if section is None or rva - section.rva >= section.raw_size:
            return None
        return section.raw_offset + rva - section.rva

    def text(self, rva):
        """The NUL-terminated ASCII text at an address."""
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")
