#!/usr/bin/env python3
"""Trims a rendered cue sound: python3 soundclip.py IN.wav OUT.wav. The synthesiser renders
seconds of silence after a short sound; the clip ends 60 ms after the last sample above 1 % of
its peak, with a 20 ms fade so it stops without a click."""
import array
import sys
import wave


def main():
    src, dst = sys.argv[1], sys.argv[2]
    with wave.open(src) as w:
        params = w.getparams()
        samples = array.array("h", w.readframes(w.getnframes()))
    channels, rate = params.nchannels, params.framerate
    peak = max((abs(s) for s in samples), default=0)
    loud = [i for i, s in enumerate(samples) if abs(s) > peak * 0.01]
    frames = min(len(samples) // channels, (loud[-1] // channels if loud else 0) + int(0.06 * rate))
    out = samples[:frames * channels]
    fade = min(frames, int(0.02 * rate))
    for f in range(frames - fade, frames):
        k = (frames - f) / fade
        for c in range(channels):
            out[f * channels + c] = int(out[f * channels + c] * k)
    with wave.open(dst, "wb") as w:
        w.setparams(params)
        w.writeframes(out.tobytes())


if __name__ == "__main__":
    main()
