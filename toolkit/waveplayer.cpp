#include "toolkit/waveplayer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace tk {

namespace {

using Clock = std::chrono::steady_clock;

// How long past the sound's own length the device may take before we give up on it.
constexpr auto kStallMargin = std::chrono::seconds(2);
// Latency asked of the device: the size of its buffer.
constexpr unsigned kLatencyUs = 100000;

quint16 le16(QByteArrayView b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 le32(QByteArrayView b, qsizetype at)
{
    return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16;
}

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM after its first two bytes, which hold the format tag 1.
constexpr char kPcmGuidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";

bool readFmt(QByteArrayView body, WaveFormat &f)
{
    if (body.size() < 16)
        return false;
    quint16 tag = le16(body, 0);
    if (tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the subformat GUID.
        if (body.size() < 40 || le16(body, 16) < 22 || le16(body, 24) != kFormatPcm
            || body.sliced(26, 14) != QByteArrayView(kPcmGuidTail, 14))
            return false;
    } else if (tag != kFormatPcm) {
        return false;
    }
    f.channels = le16(body, 2);
    quint32 rate = le32(body, 4);
    f.blockAlign = le16(body, 12);
    f.bitsPerSample = le16(body, 14);
    if (f.channels != 1 && f.channels != 2)
        return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
        return false;
    if (rate < 1000 || rate > 384000)
        return false;
    f.sampleRate = int(rate);
    return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

void silentAlsaError(const char *, int, const char *, int, const char *, ...) {}

struct PcmCloser
{
    void operator()(snd_pcm_t *pcm) const { snd_pcm_close(pcm); }
};

int msUntil(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Writes every frame in non-blocking mode, waiting for room; gives up at the deadline.
bool writeAll(snd_pcm_t *pcm, const WaveFormat &f, Clock::time_point deadline)
{
    const char *data = f.samples.data();
    auto frames = snd_pcm_uframes_t(f.samples.size() / f.blockAlign);
    while (frames > 0) {
        int ms = msUntil(deadline);
        if (ms == 0)
            return false; // the device stalled
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, data, frames);
        if (n == -EAGAIN || n == 0) {
            n = snd_pcm_wait(pcm, ms); // 1: room, 0: timed out, < 0: error
            if (n >= 0)
                continue;
        }
        if (n < 0) {
            // An underrun or a signal can be mended; anything else ends the sound.
            if ((n == -EPIPE || n == -EINTR) && snd_pcm_recover(pcm, int(n), 1) == 0)
                continue;
            return false;
        }
        data += n * f.blockAlign;
        frames -= snd_pcm_uframes_t(n);
    }
    return true;
}

// Waits, in non-blocking mode, until the device has played what it holds.
bool drain(snd_pcm_t *pcm, Clock::time_point deadline)
{
    int err;
    while ((err = snd_pcm_drain(pcm)) == -EAGAIN && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return err == 0;
}

} // namespace

std::optional<WaveFormat> parseWave(QByteArrayView image)
{
    if (image.size() < 12 || image.first(4) != "RIFF" || image.sliced(8, 4) != "WAVE")
        return std::nullopt;
    quint32 riffSize = le32(image, 4);
    if (riffSize < 4 || riffSize > quint64(image.size()) - 8)
        return std::nullopt;
    const qsizetype end = 8 + qsizetype(riffSize);

    std::optional<WaveFormat> fmt;
    std::optional<QByteArrayView> data;
    for (qsizetype at = 12; at + 8 <= end;) {
        QByteArrayView id = image.sliced(at, 4);
        quint32 size = le32(image, at + 4);
        if (size > quint64(end - at - 8))
            return std::nullopt;
        QByteArrayView body = image.sliced(at + 8, size);
        if (id == "fmt " && !fmt) {
            WaveFormat f;
            if (!readFmt(body, f))
                return std::nullopt;
            fmt = f;
        } else if (id == "data" && !data) {
            data = body;
        }
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (!fmt || !data)
        return std::nullopt;
    fmt->samples = data->first(data->size() - data->size() % fmt->blockAlign);
    return fmt;
}

bool playWave(QByteArrayView image)
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(silentAlsaError); });

    std::optional<WaveFormat> f = parseWave(image);
    if (!f)
        return false;

    snd_pcm_t *raw = nullptr;
    // Non-blocking, so that an absent device or server answers at once.
    if (snd_pcm_open(&raw, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return false;
    std::unique_ptr<snd_pcm_t, PcmCloser> pcm(raw);

    snd_pcm_format_t format = f->bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm.get(), format, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(f->channels),
                           unsigned(f->sampleRate), 1, kLatencyUs)
        < 0)
        return false;

    auto frames = f->samples.size() / f->blockAlign;
    auto length = std::chrono::microseconds(frames * 1000000 / f->sampleRate + kLatencyUs);
    Clock::time_point deadline = Clock::now() + length + kStallMargin;
    return writeAll(pcm.get(), *f, deadline) && drain(pcm.get(), deadline);
}

} // namespace tk
