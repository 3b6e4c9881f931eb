"""The ASF objects the damage scripts find their way by (torture-variants.py,
header_fixtures.py): the objects' GUIDs, the walk over a container's objects, the layout of a
whole file, and a copy with one field set."""
import struct

HEADER = bytes.fromhex('3026b2758e66cf11a6d900aa0062ce6c')
DATA = bytes.fromhex('3626b2758e66cf11a6d900aa0062ce6c')
FILE_PROPS = bytes.fromhex('a1dcab8c47a9cf118ee400c00c205365')
STREAM_PROPS = bytes.fromhex('9107dcb7b7a9cf118ee600c00c205365')
HEADER_EXT = bytes.fromhex('b503bf5f2ea9cf118ee300c00c205365')
EXT_STREAM_PROPS = bytes.fromhex('cba5e61472c632438399a96952065b5a')
MARKER = bytes.fromhex('01cd87f451a9cf118ee600c00c205365')
CONTENT_DESC = bytes.fromhex('3326b2758e66cf11a6d900aa0062ce6c')
EXT_CONTENT_DESC = bytes.fromhex('40a4d0d207e3d21197f000a0c95ea850')
METADATA = bytes.fromhex('eacbf8c5af5b77488467aa8c44fa4cca')
CODEC_LIST = bytes.fromhex('4052d1861d31d011a3a400a0c90348f6')
BITRATES = bytes.fromhex('ce75f87b8d46d1118d82006097c9a2b2')
AUDIO_MEDIA = bytes.fromhex('409e69f84d5bcf11a8fd00805f5c442b')
VIDEO_MEDIA = bytes.fromhex('c0ef19bc4d5bcf11a8fd00805f5c442b')


def objects(data, start, end):
    """(offset, size, guid) of the objects in data[start:end] as far as they can be walked."""
    out = []
    at = start
    while at + 24 <= end:
        size = struct.unpack_from('<Q', data, at + 16)[0]
        if size < 24 or at + size > end:
            break
        out.append((at, size, data[at:at + 16]))
        at += size
    return out


class Layout:
    def __init__(self, data):
        self.data = data
        self.top = objects(data, 0, len(data))
        self.header = next(o for o in self.top if o[2] == HEADER)
        self.children = objects(data, self.header[0] + 30, self.header[0] + self.header[1])
        self.data_obj = next(o for o in self.top if o[2] == DATA)
        props = next(o for o in self.children if o[2] == FILE_PROPS)
        self.packet_size = struct.unpack_from('<I', data, props[0] + 92)[0]
        first = self.data_obj[0] + 50
        end = self.data_obj[0] + self.data_obj[1]
        self.packets = list(range(first, end - self.packet_size + 1, self.packet_size))


def header_objects(lay):
    """The header's child objects and the header extension's, as (offset, size, guid)."""
    out = list(lay.children)
    for child in lay.children:
        if child[2] == HEADER_EXT:
            out += objects(lay.data, child[0] + 46, child[0] + child[1])
    return out


def put(data, offset, fmt, value):
    d = bytearray(data)
    struct.pack_into(fmt, d, offset, value & ((1 << (8 * struct.calcsize(fmt))) - 1))
    return d
