#!/usr/bin/env python3
"""Writes damaged variants of the generated presentations for scripts/torture.sh.

    torture-variants.py MEDIA_DIR OUT_DIR [PER_KIND] [--kinds K,...] [--sources S,...]
    torture-variants.py --fixtures SOURCE OUT_DIR

Each variant is named SOURCE--KIND-N.wmv; OUT_DIR/variants.txt lists them with their kind and
what was changed. The field kinds (header-duration, header-size, header-count, header-markers, packet-length,
payload-object-size, packet-random) change one field of the header or of a packet at a time
and are all written, whatever PER_KIND says; the other kinds are sampled PER_KIND at a time.
--fixtures writes the damaged presentations the tests use (make-media.sh, at build time).
Deterministic: the same sources and PER_KIND give the same variants."""
import os
import random
import struct
import sys

from asf_layout import (AUDIO_MEDIA, EXT_STREAM_PROPS, FILE_PROPS, HEADER_EXT, MARKER,
                        STREAM_PROPS, VIDEO_MEDIA, Layout, header_objects, put)
from header_fixtures import header_fixtures

SOURCES = ['sample-video1.wmv', 'audio-only.wma', 'one-video.wmv']


def field(code):
    return {0: 0, 1: 1, 2: 2, 3: 4}[code & 3]


def first_payload(data, at):
    """Offsets of the first payload's stream-number byte and of its length field (or None)."""
    p = at
    if data[p] & 0x80:
        p += 1 + (data[p] & 0x0F)
    lt, pf = data[p], data[p + 1]
    p += 2
    p += field(lt >> 5) + field(lt >> 1) + field(lt >> 3) + 6
    multiple = lt & 1
    length_type = 0
    if multiple:
        length_type = data[p] >> 6
        p += 1
    stream = p
    p += 1 + field(pf >> 4) + field(pf >> 2)
    rep_type = field(pf)
    rep = int.from_bytes(data[p:p + rep_type], 'little') if rep_type else 0
    p += rep_type + rep
    length = p if multiple and field(length_type) else None
    return stream, length, field(length_type)


def variants(name, data, per_kind, rng):
    lay = Layout(data)
    header_end = lay.header[0] + lay.header[1]
    pick = lambda seq: seq if len(seq) <= per_kind else sorted(rng.sample(seq, per_kind))

    # Header bytes overwritten: 20 bytes of 0xFF spread over the header object.
    for off in pick(list(range(40, header_end - 20, 37))):
        d = bytearray(data)
        d[off:off + 20] = b'\xff' * 20
        yield 'header-bytes', d
    # Sizes of the header's child objects changed.
    sizes = [(c, s) for c in lay.children for s in ('zero', 'minus1', 'plus1', 'huge')]
    for child, how in pick(sizes):
        d = bytearray(data)
        size = child[1]
        new = {'zero': 0, 'minus1': size - 1, 'plus1': size + 1, 'huge': 0xFFFFFFFFFFFF}[how]
        struct.pack_into('<Q', d, child[0] + 16, new)
        yield 'object-size', d
    # Sizes of the top-level objects changed.
    for obj, new in pick([(o, n) for o in lay.top for n in (0, o[1] - 7, o[1] * 2)]):
        d = bytearray(data)
        struct.pack_into('<Q', d, obj[0] + 16, new)
        yield 'object-size', d
    # The header's child count changed.
    for count in (0, len(lay.children) - 1, len(lay.children) + 1, 0xFFFFFFFF):
        d = bytearray(data)
        struct.pack_into('<I', d, lay.header[0] + 24, count)
        yield 'object-count', d
    # Truncation at every object boundary, then inside packets.
    bounds = sorted({o[0] for o in lay.top} | {c[0] for c in lay.children} |
                    {header_end, lay.data_obj[0] + 50})
    for cut in pick([b for b in bounds if 0 < b < len(data)]):
        yield 'truncate-boundary', bytearray(data[:cut])
    inside = [p + k for p in lay.packets[:40] for k in (1, 7, lay.packet_size // 2)]
    for cut in pick(inside):
        yield 'truncate-packet', bytearray(data[:cut])
    # Packets duplicated, swapped and dropped (the counts in the data object stay as they were).
    n = len(lay.packets)
    size = lay.packet_size

    def packet(i):
        return data[lay.packets[i]:lay.packets[i] + size]
    base = lay.packets[0]
    tail_at = lay.packets[-1] + size
    for i in pick(list(range(min(n, 60)))):
        body = b''.join(packet(k) + (packet(k) if k == i else b'') for k in range(n))
        yield 'packet-duplicated', bytearray(data[:base] + body + data[tail_at:])
    for i in pick(list(range(min(n - 1, 60)))):
        order = list(range(n))
        order[i], order[i + 1] = order[i + 1], order[i]
        body = b''.join(packet(k) for k in order)
        yield 'packet-swapped', bytearray(data[:base] + body + data[tail_at:])
    for i in pick(list(range(min(n, 60)))):
        body = b''.join(packet(k) for k in range(n) if k != i)
        yield 'packet-dropped', bytearray(data[:base] + body + data[tail_at:])
    # Payload lengths and stream numbers changed in the first packets.
    for i in pick(list(range(min(n, 40)))):
        stream, length, width = first_payload(data, lay.packets[i])
        d = bytearray(data)
        d[stream] = (d[stream] & 0x80) | (9 if i % 2 else 0)
        yield 'stream-number', d
        if length is not None:
            d = bytearray(data)
            value = [0, 1, size * 2, 0xFFFF][i % 4] & ((1 << (8 * width)) - 1)
            d[length:length + width] = value.to_bytes(width, 'little')
            yield 'payload-length', d
    # A valid header with a garbage data object.
    for seed in range(min(per_kind, 3)):
        g = random.Random(seed)
        body = bytes(g.getrandbits(8) for _ in range(lay.data_obj[1] - 50))
        d = bytearray(data)
        d[lay.data_obj[0] + 50:lay.data_obj[0] + lay.data_obj[1]] = body
        yield 'garbage-data', d


TEN_DAYS = 10 * 86400 * 10000000


def sound_format(data):
    """Offset of the audio stream's WAVEFORMATEX in its stream properties object, or None."""
    lay = Layout(data)
    for at, _, _ in (o for o in lay.children if o[2] == STREAM_PROPS):
        if data[at + 24:at + 40] == AUDIO_MEDIA:
            return at + 78
    return None


def width(code):
    return field(code)


def packet_fields(data, at, size):
    """The fields of the packet at `at`: (offset, width) of its packet length and padding
    length (width 0 when absent), and per payload the offsets of its stream byte, its object
    size (None for compressed payloads) and (offset, width) of its length (width 0 when the
    packet holds one payload). None when the packet cannot be walked."""
    try:
        p = at
        if data[p] & 0x80:
            p += 1 + (data[p] & 0x0F)
        lt, pf = data[p], data[p + 1]
        p += 2
        length = (p, width(lt >> 5))
        p += width(lt >> 5) + width(lt >> 1)
        padding = (p, width(lt >> 3))
        p += width(lt >> 3) + 6
        multiple = lt & 1
        count, length_type = 1, 0
        if multiple:
            count, length_type = data[p] & 0x3F, data[p] >> 6
            p += 1
        payloads = []
        for _ in range(count):
            stream = p
            p += 1 + width(pf >> 4) + width(pf >> 2)
            rep = int.from_bytes(data[p:p + width(pf)], 'little') if width(pf) else 0
            p += width(pf)
            object_size = p if rep >= 8 else None
            p += rep
            if multiple:
                n = int.from_bytes(data[p:p + width(length_type)], 'little')
                payload_length = (p, width(length_type))
                p += width(length_type)
            else:
                n = at + size - p
                payload_length = (p, 0)
            if p + n > at + size:
                return None
            payloads.append({'stream': stream, 'object_size': object_size,
                             'length': payload_length, 'data': p})
            p += n
        return {'length': length, 'padding': padding, 'payloads': payloads}
    except IndexError:
        return None


def send_time(data, at):
    """The send time (ms) of the packet at `at`."""
    p = at
    if data[p] & 0x80:
        p += 1 + (data[p] & 0x0F)
    lt = data[p]
    p += 2 + width(lt >> 5) + width(lt >> 1) + width(lt >> 3)
    return struct.unpack_from('<I', data, p)[0]


def field_variants(data):
    """One field changed at a time: (kind, what, bytes)."""
    lay = Layout(data)
    props = next(o for o in lay.children if o[2] == FILE_PROPS)[0]
    play = struct.unpack_from('<Q', data, props + 64)[0]
    send = struct.unpack_from('<Q', data, props + 72)[0]
    preroll_ms = struct.unpack_from('<Q', data, props + 80)[0]
    preroll = preroll_ms * 10000
    count = struct.unpack_from('<Q', data, props + 56)[0]
    size = lay.packet_size
    # The header's durations.
    for what, value in [('play 0', 0), ('play 1', 1), ('play = preroll', preroll),
                        ('play - 10 s', play - 100000000), ('play + 10 s', play + 100000000),
                        ('play 10 days', preroll + TEN_DAYS), ('play 2^63 - 1', 2**63 - 1),
                        ('play 2^64 - 1', 2**64 - 1)]:
        yield 'header-duration', what, put(data, props + 64, '<Q', value)
    d = bytearray(data)
    d[props + 70] = 0xF5
    yield 'header-duration', 'play byte 6 = 0xF5 (218 years)', d
    for what, value in [('send 0', 0), ('send 10 days', TEN_DAYS), ('send 2^64 - 1', 2**64 - 1)]:
        yield 'header-duration', what, put(data, props + 72, '<Q', value)
    for what, value in [('preroll 0', 0), ('preroll = play', play // 10000),
                        ('preroll 2^32', 2**32), ('preroll 2^64 - 1', 2**64 - 1)]:
        yield 'header-duration', what, put(data, props + 80, '<Q', value)
    # The header's sizes.
    for what, value in [('file size 0', 0), ('file size 1', 1), ('file size 2^64 - 1', 2**64 - 1)]:
        yield 'header-size', what, put(data, props + 40, '<Q', value)
    for name, off in (('min', 92), ('max', 96)):
        for what, value in [('0', 0), ('-1', size - 1), ('+1', size + 1), ('2^32 - 1', 2**32 - 1)]:
            yield 'header-size', 'packet %s %s' % (name, what), put(data, props + off, '<I', value)
    for what, value in [('both 0', 0), ('both 2 MB', 2 << 20), ('both 17', 17)]:
        d = put(data, props + 92, '<I', value)
        yield 'header-size', 'packet ' + what, put(d, props + 96, '<I', value)
    for what, value in [('max bitrate 0', 0), ('max bitrate 2^32 - 1', 2**32 - 1)]:
        yield 'header-size', what, put(data, props + 100, '<I', value)
    for k, (at, _, _) in enumerate(o for o in lay.children if o[2] == STREAM_PROPS):
        typed = struct.unpack_from('<I', data, at + 64)[0]
        for what, value in [('0', 0), ('+1', typed + 1), ('2^32 - 1', 2**32 - 1)]:
            yield 'header-size', 'stream %d type data %s' % (k, what), \
                put(data, at + 64, '<I', value)
        yield 'header-size', 'stream %d error data 2^32 - 1' % k, \
            put(data, at + 68, '<I', 2**32 - 1)
    for k, (at, _, _) in enumerate(o for o in header_objects(lay) if o[2] == EXT_STREAM_PROPS):
        for what, value in [('0', 0), ('1', 1), ('7 MB', 7 << 20), ('2^32 - 1', 2**32 - 1)]:
            yield 'header-size', 'ext stream %d max object %s' % (k, what), \
                put(data, at + 24 + 40, '<I', value)
    data_at = lay.data_obj[0]
    for what, value in [('data size 50', 50), ('data size - 1 packet', lay.data_obj[1] - size),
                        ('data size 2^64 - 1', 2**64 - 1)]:
        yield 'header-size', what, put(data, data_at + 16, '<Q', value)
    # The counts.
    for what, value in [('0', 0), ('1', 1), ('- 1', count - 1), ('+ 1', count + 1),
                        ('x 2', count * 2), ('2^64 - 1', 2**64 - 1)]:
        yield 'header-count', 'packets ' + what, put(data, props + 56, '<Q', value)
    for what, value in [('0', 0), ('+ 1', count + 1), ('2^64 - 1', 2**64 - 1)]:
        yield 'header-count', 'data packets ' + what, put(data, data_at + 40, '<Q', value)
    for what, value in [('0', 0), ('- 1', len(lay.children) - 1), ('+ 1', len(lay.children) + 1),
                        ('2^32 - 1', 2**32 - 1)]:
        yield 'header-count', 'header objects ' + what, \
            put(data, lay.header[0] + 24, '<I', value)
    # Packets early, in the middle and late: their lengths and their payloads' object sizes.
    n = len(lay.packets)
    places = sorted({0, n // 2, n * 9 // 10})
    for i in places:
        at = lay.packets[i]
        f = packet_fields(data, at, size)
        if f is None:
            continue
        where = 'packet %d' % i
        off, w = f['length']
        if w:
            for what, value in [('0', 0), ('1', 1), ('-1', size - 1), ('+1', size + 1),
                                ('max', 2**32 - 1)]:
                d = bytearray(data)
                d[off:off + w] = (value & ((1 << (8 * w)) - 1)).to_bytes(w, 'little')
                yield 'packet-length', '%s length %s' % (where, what), d
        off, w = f['padding']
        if w:
            for what, value in [('size', size), ('max', 2**32 - 1)]:
                d = bytearray(data)
                d[off:off + w] = (value & ((1 << (8 * w)) - 1)).to_bytes(w, 'little')
                yield 'packet-length', '%s padding %s' % (where, what), d
        for k, pl in enumerate(f['payloads'][:3]):
            off, w = pl['length']
            if w:
                for what, value in [('0', 0), ('1', 1), ('x 2 packet', size * 2),
                                    ('max', 2**32 - 1)]:
                    d = bytearray(data)
                    d[off:off + w] = (value & ((1 << (8 * w)) - 1)).to_bytes(w, 'little')
                    yield 'packet-length', '%s payload %d length %s' % (where, k, what), d
            off = pl['object_size']
            if off is None:
                continue
            real = struct.unpack_from('<I', data, off)[0]
            d = bytearray(data)
            d[off + 2] = 0x6D
            yield 'payload-object-size', '%s payload %d object %d -> %d' % (
                where, k, real, struct.unpack_from('<I', d, off)[0]), d
            for what, value in [('0', 0), ('1', 1), ('-1', real - 1), ('+1', real + 1),
                                ('2^32 - 1', 2**32 - 1)]:
                yield 'payload-object-size', '%s payload %d object %s' % (where, k, what), \
                    put(data, off, '<I', value)
    # The marker list: its count, its name length, an entry's length and time.
    marker = next((o[0] for o in lay.children if o[2] == MARKER), None)
    if marker is not None:
        entries = marker_entries(data, marker)
        for what, value in [('0xFFFFFFFF', 0xFFFFFFFF), ('+ 3', len(entries) + 3)]:
            yield 'header-markers', 'marker count ' + what, put(data, marker + 40, '<I', value)
        yield 'header-markers', 'marker name length 0xFFFF', put(data, marker + 46, '<H', 0xFFFF)
        if entries:
            at = entries[len(entries) // 2]
            yield 'header-markers', 'marker entry length 0xFFFF', put(data, at + 16, '<H', 0xFFFF)
            yield 'header-markers', 'marker time 2^64 - 1', put(data, at + 8, '<Q', 2**64 - 1)
    # 4 KB of random bytes over three packets.
    for share in (20, 50, 80):
        i = n * share // 100
        if i + 3 > n:
            continue
        d = bytearray(data)
        start = lay.packets[i] + size - 200
        g = random.Random(share)
        d[start:start + 4096] = bytes(g.getrandbits(8) for _ in range(4096))
        yield 'packet-random', '4096 bytes at packet %d + %d' % (i, size - 200), d


FIELD_KINDS = ['header-duration', 'header-size', 'header-count', 'header-markers',
               'packet-length', 'payload-object-size', 'packet-random']


def fixtures(source, out):
    """The damaged presentations of the tests, made from the two-video sample (and one from the
    sound-only one beside it)."""
    data = open(source, 'rb').read()
    lay = Layout(data)
    props = next(o for o in lay.children if o[2] == FILE_PROPS)[0]
    play = struct.unpack_from('<Q', data, props + 64)[0]
    preroll = struct.unpack_from('<Q', data, props + 80)[0] * 10000
    made = {}
    # One byte of the play duration: 218 years.
    d = bytearray(data)
    d[props + 70] = 0xF5
    made['damaged-duration-years.wmv'] = d
    made['damaged-duration-days.wmv'] = put(data, props + 64, '<Q', preroll + TEN_DAYS)
    # A header that declares 10 s more than its data holds.
    made['damaged-duration-longer.wmv'] = put(data, props + 64, '<Q', play + 100000000)
    # One byte of a late packet's audio object size: 371 bytes claim 7 MB.
    n = len(lay.packets)
    for i in range(n * 8 // 10, n):
        f = packet_fields(data, lay.packets[i], lay.packet_size)
        audio = [pl for pl in (f['payloads'] if f else [])
                 if data[pl['stream']] & 0x7F == 1 and pl['object_size'] is not None]
        if audio:
            d = bytearray(data)
            d[audio[0]['object_size'] + 2] = 0x6D
            made['damaged-object-size.wmv'] = d
            break
    # Cut after the packets sent up to 11.3 s: its last camera pictures lie among the ones
    # ffmpeg draws from 9 s to 12 s for the tests.
    for at in lay.packets:
        if send_time(data, at) > 11300:
            made['damaged-cut-11s.wmv'] = bytearray(data[:at])
            break
    # 4 KB of random bytes over three packets, 40 % into the data.
    i = n * 4 // 10
    d = bytearray(data)
    start = lay.packets[i] + lay.packet_size - 200
    d[start:start + 4096] = bytes(random.Random(68).getrandbits(8) for _ in range(4096))
    made['damaged-packets.wmv'] = d
    # One byte of the sound's format (WAVEFORMATEX): its channel count 0, 255 or 129, the size
    # of its extra data (the codec's own settings) 0, 11 or 255. The videos are whole.
    wave = sound_format(data)
    for channels in (0, 0xFF, 0x81):
        made['damaged-sound-channels-%d.wmv' % channels] = put(data, wave + 2, '<B', channels)
    made['damaged-sound-extra-size.wmv'] = put(data, wave + 16, '<B', 0)
    # The same size byte made larger than the extra data the format holds: 11 and 255.
    for size in (11, 0xFF):
        made['damaged-sound-extra-size-%d.wmv' % size] = put(data, wave + 16, '<B', size)
    # A presentation of sound alone whose format is damaged the same way: nothing can play.
    alone = os.path.join(os.path.dirname(source), 'audio-only.wma')
    if os.path.exists(alone):
        sound = open(alone, 'rb').read()
        made['damaged-sound-only.wma'] = put(sound, sound_format(sound) + 2, '<B', 0)
    lecture = os.path.join(os.path.dirname(source), 'screen-recording.wmv')
    if os.path.exists(lecture):
        made.update(lecture_fixtures(open(lecture, 'rb').read()))
    # A video alone, without sound, whose picture size is damaged: nothing else can play.
    alone = os.path.join(os.path.dirname(source), 'codec-wmv1.wmv')
    if os.path.exists(alone):
        video = open(alone, 'rb').read()
        made['damaged-picture-size-alone.wmv'] = picture_size(video, video_stream(video), 0)
    for name, d in made.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(d)


YEAR = 365 * 86400 * 10000000


def marker_entries(data, at):
    """Offsets of the entries of the marker object at `at`."""
    count = struct.unpack_from('<I', data, at + 40)[0]
    p = at + 48 + struct.unpack_from('<H', data, at + 46)[0]
    found = []
    for _ in range(count):
        found.append(p)
        p += 18 + struct.unpack_from('<H', data, p + 16)[0]
    return found




def video_stream(data):
    """Offset of the first video stream's properties object."""
    return next(o[0] for o in Layout(data).children
                if o[2] == STREAM_PROPS and data[o[0] + 24:o[0] + 40] == VIDEO_MEDIA)


def picture_size(data, stream, size):
    """A copy with the stream's picture size, in its encoded size and in its bitmap header,
    made size by size."""
    d = bytearray(data)
    for off in (78, 82, 93, 97):
        struct.pack_into('<I', d, stream + off, size)
    return d


def lecture_fixtures(data):
    """The 40-s lecture (five markers; sound 1, camera 2, screen 3) damaged in its marker
    list, its duration, its streams' numbers and its camera's picture size, and in the rest
    of its header (header_fixtures.py)."""
    lay = Layout(data)
    props = next(o for o in lay.children if o[2] == FILE_PROPS)[0]
    preroll = struct.unpack_from('<Q', data, props + 80)[0] * 10000
    marker = next(o for o in lay.children if o[2] == MARKER)[0]
    entries = marker_entries(data, marker)
    made = {}
    # The marker list alone damaged: its count all ones, or above the entries it holds; the
    # length of its name past the object; the third entry's length past the object.
    made['damaged-markers-count-max.wmv'] = put(data, marker + 40, '<I', 0xFFFFFFFF)
    made['damaged-markers-count-above.wmv'] = put(data, marker + 40, '<I', len(entries) + 3)
    made['damaged-markers-name-length.wmv'] = put(data, marker + 46, '<H', 0xFFFF)
    made['damaged-markers-entry-length.wmv'] = put(data, entries[2] + 16, '<H', 0xFFFF)
    # The last three markers at 2^63 - 1, 2^64 - 1 and a year.
    d = bytearray(data)
    for at, time in zip(entries[2:], (2**63 - 1, 2**64 - 1, preroll + YEAR)):
        struct.pack_into('<Q', d, at + 8, time)
    made['damaged-markers-times.wmv'] = d
    # The duration the header declares: 2^63 - 1.
    made['damaged-duration-max.wmv'] = put(data, props + 64, '<Q', 2**63 - 1)
    # The screen (stream 3) renumbered 5 in the header: no packet carries its number.
    d = bytearray(data)
    for at, _, guid in header_objects(lay):
        if guid == STREAM_PROPS and d[at + 72] & 0x7F == 3:
            d[at + 72] = (d[at + 72] & 0x80) | 5
        elif guid == EXT_STREAM_PROPS and struct.unpack_from('<H', d, at + 72)[0] == 3:
            struct.pack_into('<H', d, at + 72, 5)
    made['damaged-screen-renumbered.wmv'] = d
    # The camera's picture size, in the stream's encoded size and in its bitmap header:
    # 2^31 - 1 square, and 0 by 0.
    camera = next(o[0] for o in lay.children
                  if o[2] == STREAM_PROPS and data[o[0] + 72] & 0x7F == 2)
    for name, size in (('max', 2**31 - 1), ('zero', 0)):
        made['damaged-picture-size-%s.wmv' % name] = picture_size(data, camera, size)
    made.update(unreadable_data(data))
    made.update(stream_damage(data))
    # The duration the header declares: 5 s of the 40, and none.
    made['damaged-duration-short.wmv'] = put(data, props + 64, '<Q', preroll + 5 * 10000000)
    made['damaged-duration-zero.wmv'] = put(data, props + 64, '<Q', 0)
    # The size of the marker list (30 bytes, shorter than its own fields, or 2^40) and of the
    # header extension (0, 2^40): the header's size still bounds them.
    for what, size in (('30', 30), ('huge', 2**40)):
        made['damaged-marker-size-%s.wmv' % what] = put(data, marker + 16, '<Q', size)
    extension = next(o[0] for o in lay.children if o[2] == HEADER_EXT)
    for what, size in (('0', 0), ('huge', 2**40)):
        made['damaged-extension-size-%s.wmv' % what] = put(data, extension + 16, '<Q', size)
    made.update(header_fixtures(data))
    return made


def unreadable_data(data):
    """The lecture with no packet that can be read, each in another way: every packet zeroed
    or all ones, every payload carrying stream number 9, the packet size the header gives
    halved; and the data object's size 60 (no whole packet by it), whose packets the file
    properties' count still gives."""
    lay = Layout(data)
    props = next(o for o in lay.children if o[2] == FILE_PROPS)[0]
    size = lay.packet_size
    made = {}
    first, end = lay.packets[0], lay.packets[-1] + size
    for name, fill in (('zero', 0), ('ff', 0xFF)):
        d = bytearray(data)
        d[first:end] = bytes([fill]) * (end - first)
        made['damaged-data-%s.wmv' % name] = d
    d = bytearray(data)
    for at in lay.packets:
        for payload in (packet_fields(data, at, size) or {'payloads': []})['payloads']:
            d[payload['stream']] = (d[payload['stream']] & 0x80) | 9
    made['damaged-data-streams.wmv'] = d
    made['damaged-data-size-60.wmv'] = put(data, lay.data_obj[0] + 16, '<Q', 60)
    d = put(data, props + 92, '<I', size // 2)
    made['damaged-data-packet-size.wmv'] = put(d, props + 96, '<I', size // 2)
    return made


def stream_damage(data):
    """The lecture with one stream that cannot be read: the screen's video labelled WMV3 (its
    data is WMV2), its format data size 0 or 65535, its bitmap header size 2^31, its number 0
    or the camera's; the camera's type-specific length 2^31; the sound's error-correction
    length 2^32 - 1; and no packet carrying the sound's number. The other streams are whole."""
    lay = Layout(data)
    streams = {data[o[0] + 72] & 0x7F: o[0] for o in lay.children if o[2] == STREAM_PROPS}
    sound, camera, screen = streams[1], streams[2], streams[3]
    made = {}
    d = bytearray(data)
    assert d[screen + 105:screen + 109] == b'WMV2'
    d[screen + 105:screen + 109] = b'WMV3'
    made['damaged-screen-labelled-wmv3.wmv'] = d
    for what, value in (('0', 0), ('max', 0xFFFF)):
        made['damaged-screen-format-size-%s.wmv' % what] = put(data, screen + 87, '<H', value)
    made['damaged-screen-bitmap-size.wmv'] = put(data, screen + 89, '<I', 2**31)
    made['damaged-screen-number-0.wmv'] = put(data, screen + 72, '<B', data[screen + 72] & 0x80)
    made['damaged-screen-number-twice.wmv'] = put(data, screen + 72, '<B',
                                                  (data[screen + 72] & 0x80) | 2)
    made['damaged-camera-type-length.wmv'] = put(data, camera + 64, '<I', 2**31)
    made['damaged-sound-error-length.wmv'] = put(data, sound + 68, '<I', 2**32 - 1)
    d = bytearray(data)
    for at, _, guid in header_objects(lay):
        if guid == STREAM_PROPS and d[at + 72] & 0x7F == 1:
            d[at + 72] = (d[at + 72] & 0x80) | 5
        elif guid == EXT_STREAM_PROPS and struct.unpack_from('<H', d, at + 72)[0] == 1:
            struct.pack_into('<H', d, at + 72, 5)
    made['damaged-sound-renumbered.wmv'] = d
    return made


def main():
    args = sys.argv[1:]
    if args and args[0] == '--fixtures':
        fixtures(args[1], args[2])
        return
    kinds = None
    sources = SOURCES
    rest = []
    while args:
        a = args.pop(0)
        if a == '--kinds':
            kinds = set(args.pop(0).split(','))
        elif a == '--sources':
            sources = args.pop(0).split(',')
        else:
            rest.append(a)
    media, out = rest[0], rest[1]
    per_kind = int(rest[2]) if len(rest) > 2 else 4
    os.makedirs(out, exist_ok=True)
    rng = random.Random(36)
    lines = []
    for source in sources:
        data = open(os.path.join(media, source), 'rb').read()
        counts = {}
        found = [(kind, '-', d) for kind, d in variants(source, data, per_kind, rng)]
        found += list(field_variants(data))
        for kind, what, d in found:
            if kinds is not None and kind not in kinds:
                continue
            counts[kind] = counts.get(kind, 0) + 1
            name = '%s--%s-%d.wmv' % (os.path.splitext(source)[0], kind, counts[kind])
            with open(os.path.join(out, name), 'wb') as f:
                f.write(d)
            lines.append('%s %s %s\n' % (kind, name, what.replace(' ', '_')))
    with open(os.path.join(out, 'variants.txt'), 'w') as f:
        f.writelines(lines)
    print('torture: %d variants in %s' % (len(lines), out))


if __name__ == '__main__':
    main()
