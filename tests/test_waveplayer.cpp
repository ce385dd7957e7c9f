/*
 * Builds WAVE images in memory and checks how tk::parseWave() reads them and what tk::playWave()
 * sends to the sound device. No sound card is needed: a generated ALSA configuration sends the
 * default device's output to a file, which is compared byte for byte with the samples. The
 * configuration, capture and error output files share one temporary directory, and init() sets up
 * the configuration and removes the old capture before each case. Playing must also print nothing
 * to standard error, whether it succeeds or fails.
 */
#include "toolkit/waveplayer.h"

#include <QtTest>

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
QByteArray le16(quint16 v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    return QByteArray(b, 2);
}

QByteArray le32(quint32 v)
{
    return le16(quint16(v & 0xFFFF)) + le16(quint16(v >> 16));
}

QByteArray chunk(const char *id, const QByteArray &body)
{
    // The size field gives the body's length without the padding. A 3-byte body has size 3 but
    // takes 12 bytes in all: 8 of header, 3 of body and 1 of padding.
    QByteArray c = id + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

QByteArray riff(const QByteArray &chunks)
{
    // The RIFF size leaves out its own 8-byte header but counts the 4 bytes of "WAVE".
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

QByteArray fmtBody(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    // Bytes per frame: 2 channels of 16 bits give 4, and at 48000 frames per second a byte rate of
    // 192000.
    quint16 align = quint16(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

QByteArray wave(quint16 channels, quint32 rate, quint16 bits, const QByteArray &samples)
{
    return riff(chunk("fmt ", fmtBody(1, channels, rate, bits)) + chunk("data", samples));
}

// WAVE_FORMAT_EXTENSIBLE with the given first two bytes of the subformat GUID.
QByteArray extensibleFmt(quint16 subformat)
{
    // Contains zero bytes, so its length of 14 must be passed explicitly; otherwise the copy would
    // stop at the first one.
    static const char guidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
    // The 22 is the number of bytes that follow it: 2 for the valid bits, 4 for the channel mask,
    // 2 for the subformat and 14 for the tail.
    return fmtBody(0xFFFE, 2, 48000, 16) + le16(22) + le16(16) + le32(3) + le16(subformat)
        + QByteArray(guidTail, 14);
}

QByteArray withLe32(QByteArray image, int at, quint32 v)
{
    // `at` is a byte offset into the image. In what wave() builds, 4 is the RIFF size, 32 the
    // block align together with the bits per sample, and 40 the data size. The image is taken by
    // value, so the caller's stays intact.
    image.replace(at, 4, le32(v));
    return image;
}

// Bytes that differ from frame to frame, so that a lost or moved frame shows.
QByteArray pattern(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    // i * 7 alone would repeat every 256 bytes. The second term breaks that: byte 0 is 0, but byte
    // 256 is 1.
    for (int i = 0; i < n; ++i)
        b[i] = char(i * 7 + i / 251);
    return b;
}

// The default PCM is ALSA's file plugin in front of a null device: it writes what it is
// given, raw, to `capture`.
QByteArray fileConfig(const QString &capture)
{
    // The raw format adds no header, so the captured file holds the samples and nothing else.
    return "pcm.!default {\n"
           "    type file\n"
           "    slave { pcm { type null } }\n"
           "    file \"" + capture.toUtf8() + "\"\n"
           "    format \"raw\"\n"
           "}\n";
}

} // namespace

class TestWavePlayer : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString configPath, capturePath, stderrPath;

    // Makes ALSA read `text` as its whole configuration at its next call.
    void useConfig(const QByteArray &text)
    {
        QFile f(configPath);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(text), text.size());
        // Flushes the text to disk before ALSA opens the file by its path.
        f.close();
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(configPath));
        // Drops the configuration ALSA keeps in memory, so that the next use reads the new file
        // instead of the previous case's settings.
        snd_config_update_free_global();
    }

    // Plays the image with file descriptor 2 sent to a file; returns what came out there.
    QByteArray playQuietly(const QByteArray &image, bool &played)
    {
        // Text still buffered from earlier must go out before the descriptor is switched, or it
        // would be counted as output of playWave().
        std::fflush(stderr);
        int saved = ::dup(2);
        int fd = ::open(QFile::encodeName(stderrPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The returned text makes the caller's comparison with an empty result fail, so a failed
        // redirection cannot pass for silence.
        if (saved < 0 || fd < 0 || ::dup2(fd, 2) < 0)
            return "<stderr could not be captured>";
        ::close(fd);
        played = tk::playWave(image);
        // Pushes out whatever playing left in the buffer while descriptor 2 still leads to the
        // file.
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        QFile f(stderrPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : "<stderr could not be read>";
    }

    QByteArray captured()
    {
        QFile f(capturePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        configPath = dir.filePath("asound.conf");
        capturePath = dir.filePath("captured.raw");
        stderrPath = dir.filePath("stderr.txt");
    }

    // Every case starts on the file plugin; the no-device cases replace it.
    void init()
    {
        useConfig(fileConfig(capturePath));
        // A capture left by the previous case could otherwise pass for this one's, and play()
        // expects no file at all when an image is refused.
        QFile::remove(capturePath);
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QByteArray>("samples");

        const QByteArray stereo = wave(2, 48000, 16, pattern(400));
        const QByteArray fmt = chunk("fmt ", fmtBody(1, 2, 48000, 16));
        const QByteArray data = chunk("data", pattern(400));

        QTest::newRow("16-bit stereo") << stereo << true << 2 << 16 << 48000 << pattern(400);
        QTest::newRow("8-bit mono, odd size") << wave(1, 8000, 8, pattern(101)) << true << 1 << 8 << 8000
                                              << pattern(101);
        // The 3-byte chunk is followed by a padding byte, so fmt starts at offset 24. A reader
        // that forgets the padding looks for it at 23.
        QTest::newRow("odd chunk before fmt, padded")
            << riff(chunk("LIST", pattern(3)) + fmt + data) << true << 2 << 16 << 48000 << pattern(400);
        QTest::newRow("data before fmt") << riff(data + fmt) << true << 2 << 16 << 48000 << pattern(400);
        QTest::newRow("extensible PCM") << riff(chunk("fmt ", extensibleFmt(1)) + data) << true << 2 << 16
                                        << 48000 << pattern(400);
        // At 4 bytes per frame, 403 bytes hold 100 whole frames; the 3 left over are dropped,
        // which leaves 400.
        QTest::newRow("part of a frame at the end")
            << wave(2, 48000, 16, pattern(403)) << true << 2 << 16 << 48000 << pattern(400);

        // The zeros only fill the columns; parse() returns before reading them when an image is
        // invalid.
        auto bad = [](const char *name, const QByteArray &image) {
            QTest::newRow(name) << image << false << 0 << 0 << 0 << QByteArray();
        };
        bad("empty", QByteArray());
        bad("truncated header", stereo.left(10));
        bad("not WAVE", QByteArray(stereo).replace(8, 4, "AVI "));
        // size - 8 would be the correct value; one more reaches a byte past the end of the image.
        bad("RIFF size past the end", withLe32(stereo, 4, quint32(stereo.size() - 8 + 1)));
        // The chunk holds 400 bytes, so 402 goes two past the end while the RIFF size stays
        // correct.
        bad("chunk past the end", withLe32(stereo, 40, 402));
        // The data chunk is present in the bytes, but the RIFF size covers only the fmt chunk
        // before it.
        bad("data outside the RIFF size", riff(fmt) + data);
        bad("non-PCM format tag", wave(2, 48000, 16, pattern(400)).replace(20, 2, le16(3)));
        bad("extensible, float subformat", riff(chunk("fmt ", extensibleFmt(3)) + data));
        // 14 bytes end just before the bits per sample.
        bad("short fmt chunk", riff(chunk("fmt ", fmtBody(1, 2, 48000, 16).left(14)) + data));
        bad("no fmt chunk", riff(data));
        bad("no data chunk", riff(fmt));
        bad("zero channels", riff(chunk("fmt ", fmtBody(1, 0, 48000, 16)) + data));
        bad("three channels", riff(chunk("fmt ", fmtBody(1, 3, 48000, 16)) + data));
        bad("24 bits", riff(chunk("fmt ", fmtBody(1, 2, 48000, 24)) + data));
        bad("sample rate 0", riff(chunk("fmt ", fmtBody(1, 2, 0, 16)) + data));
        // Writes two 16-bit fields at once: block align 2 in the low half and 16 bits per sample
        // in the high half. Stereo at 16 bits needs a block align of 4.
        bad("wrong block align", withLe32(stereo, 32, 2 | 16 << 16));
    }

    void parse()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, valid);

        std::optional<tk::WaveFormat> f = tk::parseWave(image);
        QCOMPARE(f.has_value(), valid);
        if (!valid)
            return;
        QTEST(f->channels, "channels");
        QTEST(f->bitsPerSample, "bits");
        QTEST(f->sampleRate, "rate");
        QTEST(f->samples.toByteArray(), "samples");
        // The samples must be a view into the image and not a copy, so they are valid only as long
        // as the image's bytes are.
        QVERIFY(f->samples.data() >= image.constData()
                && f->samples.data() + f->samples.size() <= image.constData() + image.size());
    }

    void play_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("played");
        QTest::addColumn<QByteArray>("samples");

        // 192000 bytes at 4 bytes per frame are 48000 frames, one second.
        QTest::newRow("16-bit stereo, 1 s") << wave(2, 48000, 16, pattern(192000)) << true << pattern(192000);
        QTest::newRow("8-bit mono, odd frame count")
            << wave(1, 11025, 8, pattern(12345)) << true << pattern(12345);
        QTest::newRow("not a WAVE") << QByteArray("RIFF\4\0\0\0WAVE") << false << QByteArray();
    }

    void play()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, played);
        QFETCH(QByteArray, samples);

        bool result = false;
        QCOMPARE(playQuietly(image, result), QByteArray());
        QCOMPARE(result, played);
        if (!played) {
            // A refused image must not get as far as opening the device, which would create the
            // capture file.
            QVERIFY(!QFile::exists(capturePath));
            return;
        }
        QByteArray got = captured();
        QCOMPARE(got.size(), samples.size());
        QVERIFY(got == samples);
    }

    void drumSound()
    {
        QFile res(":/s_bombo.wav");
        QVERIFY(res.open(QIODevice::ReadOnly));
        const QByteArray image = res.readAll();
        if (image.isEmpty())
            QSKIP("resources/s_bombo.wav is still an empty placeholder; the drum sound is not made yet");

        std::optional<tk::WaveFormat> f = tk::parseWave(image);
        QVERIFY(f);
        QCOMPARE(f->channels, 2);
        QCOMPARE(f->bitsPerSample, 16);
        QCOMPARE(f->sampleRate, 48000);
        // 44615 frames of 4 bytes, about 0.93 seconds at 48000 per second.
        QCOMPARE(f->samples.size(), 178460);

        bool played = false;
        QCOMPARE(playQuietly(image, played), QByteArray());
        QVERIFY(played);
        QByteArray got = captured();
        QCOMPARE(got.size(), 178460);
        QVERIFY(got == f->samples.toByteArray());
    }

    void noDevice_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("card that does not exist") << QByteArray("pcm.!default { type hw card \"NoSuchCard\" }\n");
        QTest::newRow("card number that does not exist") << QByteArray("pcm.!default { type hw card 9 }\n");
        QTest::newRow("no default PCM") << QByteArray();
        QTest::newRow("broken configuration") << QByteArray("pcm.!default { type\n");
    }

    void noDevice()
    {
        QFETCH(QByteArray, config);
        // Replaces the file plugin that init() has just set up, before the clock starts, so only
        // the attempt to play is timed.
        useConfig(config);

        QElapsedTimer clock;
        clock.start();
        // Starts as true so that the check for false depends on what playWave() returned.
        bool played = true;
        QCOMPARE(playQuietly(wave(2, 48000, 16, pattern(192000)), played), QByteArray());
        qint64 ms = clock.elapsed();
        QVERIFY(!played);
        // The image lasts a full second, so a limit of half a second also catches a failure
        // reported only after waiting out the sound.
        QVERIFY2(ms < 500, qPrintable(QString("took %1 ms").arg(ms)));
    }
};

QTEST_MAIN(TestWavePlayer)
#include "test_waveplayer.moc"
