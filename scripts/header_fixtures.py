"""The 40-s lecture (sound 1, camera 2, screen 3, five markers) damaged in its header where no
stream's own object is (its description, extended description, metadata, codec list, the
extension's size of what it holds; objects the writer did not write: an object of its own
between the header and the data, the screen's extended stream properties with a damaged name
count or given twice, the camera's with a damaged time per frame, a bit rate list counting
65535), in a stream object's size or number, or in the data object's identifier or size.
For make-media.sh through torture-variants.py --fixtures."""
import struct

from asf_layout import (BITRATES, CODEC_LIST, CONTENT_DESC, EXT_CONTENT_DESC,
                        EXT_STREAM_PROPS, FILE_PROPS, HEADER_EXT, METADATA, STREAM_PROPS,
                        Layout, header_objects, put)


def _object(guid, body):
    return guid + struct.pack('<Q', 24 + len(body)) + body


def _text(s):
    return (s + '\0').encode('utf-16-le')


def _stream_details(number, name, name_count=1, per_frame=5000000):
    """Extended stream properties of a stream shown twice a second (or per_frame apart, in
    100 ns), with its name."""
    body = struct.pack('<QQ8IHHQHH', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, number, 0, per_frame,
                       name_count, 0)
    text = _text(name)
    body += struct.pack('<HH', 0, len(text)) + text
    return _object(EXT_STREAM_PROPS, body)


def _file_size(d, lay):
    """The file properties' file size set to the copy's."""
    props = next(o[0] for o in lay.children if o[2] == FILE_PROPS)
    return put(d, props + 40, '<Q', len(d))


def _with_header_size(d, lay, grown):
    """The header grown by `grown` bytes."""
    return _file_size(put(d, lay.header[0] + 16, '<Q', lay.header[1] + grown), lay)


def _into_header(data, obj):
    """A copy with obj as the header's last object."""
    lay = Layout(data)
    end = lay.header[0] + lay.header[1]
    d = bytearray(data[:end] + obj + data[end:])
    d = put(d, lay.header[0] + 24, '<I', struct.unpack_from('<I', d, lay.header[0] + 24)[0] + 1)
    return _with_header_size(d, lay, len(obj))


def _into_extension(data, objs):
    """A copy with objs at the end of the header extension."""
    lay = Layout(data)
    at, size, _ = next(o for o in lay.children if o[2] == HEADER_EXT)
    d = bytearray(data[:at + size] + objs + data[at + size:])
    d = put(d, at + 16, '<Q', size + len(objs))
    d = put(d, at + 42, '<I', size - 46 + len(objs))
    return _with_header_size(d, lay, len(objs))


def header_fixtures(data):
    lay = Layout(data)
    first = {}
    for at, _, guid in header_objects(lay):
        first.setdefault(guid, at)
    camera = next(at for at, _, guid in lay.children
                  if guid == STREAM_PROPS and data[at + 72] & 0x7F == 2)
    made = {}
    # A length of each describing object past its object: the title's, the first descriptor
    # name's, the first metadata record's data, the first codec name's.
    made['damaged-desc-title-length.wmv'] = put(data, first[CONTENT_DESC] + 24, '<H', 0xFFFF)
    made['damaged-desc-name-length.wmv'] = put(data, first[EXT_CONTENT_DESC] + 26, '<H', 0xFFFF)
    made['damaged-desc-metadata-length.wmv'] = put(data, first[METADATA] + 34, '<I',
                                                   0xFFFFFFFF)
    made['damaged-desc-codec-name.wmv'] = put(data, first[CODEC_LIST] + 46, '<H', 0xFFFF)
    # The extension's size of what it holds: 0.
    made['damaged-desc-extension-data-size.wmv'] = put(data, first[HEADER_EXT] + 42, '<I', 0)
    # An object of its own between the header and the data.
    end = lay.header[0] + lay.header[1]
    between = _object(bytes(range(16)), bytes(40))
    made['damaged-obj-before-data.wmv'] = _file_size(data[:end] + between + data[end:], lay)
    # The screen's extended stream properties, its name count 65535; given twice.
    made['damaged-obj-details-name-count.wmv'] = _into_extension(
        data, _stream_details(3, 'Slides', name_count=0xFFFF))
    made['damaged-obj-details-twice.wmv'] = _into_extension(
        data, _stream_details(3, 'Slides') + _stream_details(3, 'Screen'))
    # A bit rate list counting 65535 records, three there.
    rates = struct.pack('<H', 0xFFFF) + b''.join(struct.pack('<HI', n, 64000 if n == 1 else
                                                             300000) for n in (1, 2, 3))
    made['damaged-obj-bitrate-count.wmv'] = _into_header(data, _object(BITRATES, rates))
    # The data object where the header ends, every packet whole: one byte of its identifier
    # changed; its size's third byte 0 (most packets beyond it); its size 16 bytes short (the
    # last packet beyond it).
    data_at = lay.data_obj[0]
    made['damaged-data-identifier.wmv'] = put(data, data_at + 5, '<B', data[data_at + 5] ^ 0xFF)
    size = struct.unpack_from('<Q', data, data_at + 16)[0]
    made['damaged-data-size-lowered.wmv'] = put(data, data_at + 16, '<Q', size & ~0xFF0000)
    made['damaged-data-size-short.wmv'] = put(data, data_at + 16, '<Q', size - 16)
    # The camera's extended stream properties, its time per frame's high byte damaged: 14,600
    # years a picture.
    made['damaged-obj-camera-frame-time.wmv'] = _into_extension(
        data, _stream_details(2, 'Camera', per_frame=0x40 << 56))
    # The camera's size one byte off (133 to 389): it would take in the screen's object; the
    # camera given the screen's number.
    made['damaged-obj-camera-size.wmv'] = put(data, camera + 17, '<B', data[camera + 17] + 1)
    made['damaged-obj-camera-numbered-3.wmv'] = put(data, camera + 72, '<B',
                                                    (data[camera + 72] & 0x80) | 3)
    return made
