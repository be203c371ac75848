#!/usr/bin/env python3
"""Cuts a rendered music clip at its loop point: python3 loopclip.py CLIP.mid IN.wav OUT.wav.
The loop point is where the MIDI file's tracks end (the score's loop length). What the synthesiser
rendered past it (the reverb and the release of the last notes) is mixed into the start, so the
clip played over and over sounds as the music does going round: no fade, no silence, no click.
Prints the loop length in seconds."""
import array
import struct
import sys
import wave


def midi_loop_seconds(data):
    """The end of the longest track, in seconds (the file's first tempo holds throughout)."""
    if data[:4] != b"MThd":
        raise ValueError("not a MIDI file")
    division = struct.unpack(">H", data[12:14])[0]
    if division & 0x8000:
        raise ValueError("SMPTE time is not used by the clips")
    pos, end, tempo = 8 + struct.unpack(">I", data[4:8])[0], 0, 500000
    while pos + 8 <= len(data):
        kind, size = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        body, pos = data[pos + 8:pos + 8 + size], pos + 8 + size
        if kind != b"MTrk":
            continue
        i, tick, status = 0, 0, 0
        while i < len(body):
            delta = 0
            while True:
                b = body[i]
                i += 1
                delta = (delta << 7) | (b & 0x7F)
                if not b & 0x80:
                    break
            tick += delta
            if body[i] & 0x80:
                status = body[i]
                i += 1
            if status == 0xFF:
                meta, length = body[i], body[i + 1]
                if meta == 0x51:
                    tempo = int.from_bytes(body[i + 2:i + 5], "big")
                i += 2 + length
                if meta == 0x2F:
                    break
            elif status in (0xF0, 0xF7):
                length = 0
                while True:
                    b = body[i]
                    i += 1
                    length = (length << 7) | (b & 0x7F)
                    if not b & 0x80:
                        break
                i += length
            else:
                i += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        end = max(end, tick)
    return end / division * tempo / 1e6


def main():
    mid, src, dst = sys.argv[1:4]
    with open(mid, "rb") as f:
        seconds = midi_loop_seconds(f.read())
    with wave.open(src, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        if width != 2:
            raise SystemExit(f"{src}: 16-bit samples expected")
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    loop = round(seconds * rate) * channels
    if loop <= 0:
        raise SystemExit(f"{mid}: the loop is empty")
    if len(samples) < loop:
        samples.extend([0] * (loop - len(samples)))
    out = samples[:loop]
    tail = samples[loop:]
    for i in range(min(len(tail), loop)):
        out[i] = max(-32768, min(32767, out[i] + tail[i]))
    if sys.byteorder == "big":
        out.byteswap()
    with wave.open(dst, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(out.tobytes())
    print(f"{seconds:.6f}")


if __name__ == "__main__":
    main()
