#pragma once

// The drum sound's player: a WAVE image in memory, played synchronously through ALSA.

#include <QByteArrayView>

#include <optional>

namespace tk {

struct WaveFormat
{
    int channels = 0;        // 1 or 2
    int bitsPerSample = 0;   // 8 (unsigned) or 16 (signed, little-endian)
    int sampleRate = 0;      // frames a second
    int blockAlign = 0;      // bytes a frame
    QByteArrayView samples;  // the data chunk cut to whole frames; points into the image
};

// Checks a RIFF WAVE image: every chunk inside the RIFF size and that inside the image, a PCM
// "fmt " chunk (plain or WAVE_FORMAT_EXTENSIBLE) of 1 or 2 channels, 8 or 16 bits, 1000 to
// 384000 frames a second and a matching block align, and a "data" chunk. Anything else gives
// no format.
std::optional<WaveFormat> parseWave(QByteArrayView image);

// Plays the image on the PCM device "default" and returns when the sound has ended, true
// when it played. Returns false at once for an image that parseWave refuses and when no
// device can be opened or set up. Runs on the calling thread and handles no events; it
// gives up when the device stalls, so it never takes much longer than the sound itself.
bool playWave(QByteArrayView image);

} // namespace tk
