// Plays a disc image through ALSA for a long time (ten minutes unless told) and
// checks, several times a second, that the position the cdaudio layer reports
// ("status <drive> position" in milliseconds) stays within one CD frame of the
// samples the sound device has played, and that the device never runs dry.
//
//   build/bench/playback_soak [--seconds 600] [--device null] [--image disc.cue]
//
// Without --image it writes a disc image of one-minute tone tracks as long as
// the run. scripts/playback-soak runs it with every core loaded. Prints the
// figures and exits non-zero when a check failed.
#include "platform/mci/AlsaAudioOutput.h"
#include "platform/mci/MciService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

namespace {

constexpr double FrameMs = 1000.0 / 75; // one CD frame
constexpr int SamplesPerFrame = 588;

// The outputs of the run, kept alive for the checks even after the layer closed them.
struct Outputs
{
    std::mutex mutex;
    QList<std::shared_ptr<AlsaAudioOutput>> all;

    std::shared_ptr<AlsaAudioOutput> current()
    {
        std::lock_guard lock(mutex);
        return all.isEmpty() ? nullptr : all.constLast();
    }
    int underruns()
    {
        std::lock_guard lock(mutex);
        int sum = 0;
        for (const auto &o : std::as_const(all))
            sum += o->underruns();
        return sum;
    }
};

class SharedOutput : public AudioOutput
{
public:
    explicit SharedOutput(std::shared_ptr<AlsaAudioOutput> inner)
        : m_inner(std::move(inner))
    {
    }
    bool open(QString *error) override { return m_inner->open(error); }
    void write(const char *pcm, qint64 frames, const std::atomic<bool> &cancel) override
    {
        m_inner->write(pcm, frames, cancel);
    }
    void finish(const std::atomic<bool> &cancel) override { m_inner->finish(cancel); }
    qint64 playedFrames() const override { return m_inner->playedFrames(); }
    void interrupt() override { m_inner->interrupt(); }
    void close() override { m_inner->close(); }

private:
    std::shared_ptr<AlsaAudioOutput> m_inner;
};

// A CUE/BIN image of one-minute tracks of a quiet tone, `seconds` long.
QString writeImage(const QString &folder, int seconds)
{
    const QString bin = folder + QStringLiteral("/soak.bin");
    QFile data(bin);
    if (!data.open(QIODevice::WriteOnly))
        return QString();
    QByteArray second(44100 * 4, Qt::Uninitialized);
    for (int i = 0; i < 44100; ++i) {
        const qint16 v = qint16(800 * std::sin(2 * M_PI * 440 * i / 44100.0));
        qToLittleEndian(v, second.data() + i * 4);
        qToLittleEndian(v, second.data() + i * 4 + 2);
    }
    for (int s = 0; s < seconds; ++s)
        data.write(second);
    data.close();
    QString cue = QStringLiteral("FILE \"soak.bin\" BINARY\n");
    for (int t = 0; t * 60 < seconds; ++t)
        cue += QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2:00:00\n")
                   .arg(t + 1, 2, 10, QLatin1Char('0'))
                   .arg(t, 2, 10, QLatin1Char('0'));
    QFile sheet(folder + QStringLiteral("/soak.cue"));
    if (!sheet.open(QIODevice::WriteOnly))
        return QString();
    sheet.write(cue.toUtf8());
    return sheet.fileName();
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * (values.size() - 1) + 0.5)));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 600;
    QString device = QStringLiteral("null");
    QString image;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--seconds"))
            seconds = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--device"))
            device = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--image"))
            image = args.at(i + 1);
    }
    QTemporaryDir folder;
    if (image.isEmpty())
        image = writeImage(folder.path(), seconds + 5);
    if (image.isEmpty()) {
        std::fprintf(stderr, "cannot write the disc image\n");
        return 2;
    }

    Outputs outputs;
    MciService mci(nullptr, [&] {
        auto inner = std::make_shared<AlsaAudioOutput>(device);
        {
            std::lock_guard lock(outputs.mutex);
            outputs.all.append(inner);
        }
        return std::make_unique<SharedOutput>(inner);
    });
    const QList<DriveInfo> drives = mci.scanDrives({image}, false);
    if (drives.isEmpty()) {
        std::fprintf(stderr, "no drive for %s\n", qPrintable(image));
        return 2;
    }
    const QString d = drives.first().name;
    QString reply;
    auto send = [&](const QString &command) {
        reply.clear();
        const int rc = mci.sendString(command, &reply);
        if (rc != 0)
            std::fprintf(stderr, "%s: %s\n", qPrintable(command), qPrintable(MciService::errorText(rc)));
        return rc == 0;
    };
    if (!send(QStringLiteral("open ") + d + QStringLiteral(" type cdaudio wait")) ||
        !send(QStringLiteral("set ") + d + QStringLiteral(" time format milliseconds wait")) ||
        !send(QStringLiteral("status ") + d + QStringLiteral(" position wait")))
        return 2;
    const double startMs = reply.toDouble();
    if (!send(QStringLiteral("play ") + d))
        return 2;
    const std::shared_ptr<AlsaAudioOutput> out = outputs.current();
    if (!out) {
        std::fprintf(stderr, "no sound output was made\n");
        return 2;
    }
    std::printf("device \"%s\"%s, image %s, %d s\n", qPrintable(device),
                out->clockPaced() ? " (takes samples unpaced: paced by the clock)" : "", qPrintable(image), seconds);

    QList<double> errors; // CD frames between the reported position and the samples played
    QList<double> drift;  // ms the samples played lag behind the wall clock
    QElapsedTimer wall;
    wall.start();
    int beyond = 0;
    while (wall.elapsed() < qint64(seconds) * 1000) {
        QThread::msleep(200);
        const qint64 before = out->playedFrames();
        if (!send(QStringLiteral("status ") + d + QStringLiteral(" position wait")))
            break;
        const qint64 after = out->playedFrames();
        const double position = reply.toDouble() - startMs;
        const double lowMs = double(before) * 1000 / 44100;
        const double highMs = double(after) * 1000 / 44100;
        // The layer reports whole frames: a position one frame behind the samples is exact.
        const double error = position < lowMs - FrameMs ? (lowMs - FrameMs - position) / FrameMs
                             : position > highMs        ? (position - highMs) / FrameMs
                                                        : 0.0;
        errors.append(error);
        if (error > 1.0)
            ++beyond;
        drift.append(double(wall.elapsed()) - highMs);
        if (before / SamplesPerFrame == 0 && wall.elapsed() > 5000) {
            std::fprintf(stderr, "nothing is played\n");
            break;
        }
    }
    send(QStringLiteral("stop ") + d + QStringLiteral(" wait"));
    const int underruns = outputs.underruns();
    send(QStringLiteral("close ") + d + QStringLiteral(" wait"));

    std::printf("samples checked:      %lld over %.1f s\n", qlonglong(errors.size()), wall.elapsed() / 1000.0);
    std::printf("underruns:            %d\n", underruns);
    std::printf("position error (CD frames beyond the one frame of rounding): median %.3f, p99 %.3f, max %.3f; "
                "%d samples beyond one frame\n",
                percentile(errors, 0.5), percentile(errors, 0.99), percentile(errors, 1.0), beyond);
    std::printf("played behind the wall clock (ms):     min %.1f, median %.1f, p99 %.1f, max %.1f\n",
                percentile(drift, 0.0), percentile(drift, 0.5), percentile(drift, 0.99), percentile(drift, 1.0));
    const bool ok = underruns == 0 && beyond == 0 && !errors.isEmpty();
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
