/*
 * Runs both sheet readers on arbitrary bytes and checks that whatever they build holds together.
 * readSheet() hands the bytes to a reader with a sheet path inside a shared folder of prepared
 * data files, so names such as a.bin resolve there. consistent() then validates any image built
 * and reads sample sectors from each track. A false result makes the fuzz entry points abort.
 */
#include "platform/mci/fuzz/SheetFuzz.h"

#include "platform/mci/CdDrive.h"
#include "platform/mci/CdrdaoImage.h"
#include "platform/mci/CueImage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdlib>
#include <memory>

namespace {

// The data files every input may name, made once per process and removed when it ends.
const QTemporaryDir &dataFolder()
{
    // Because it is a function-local static, the folder and its files are built on first use and
    // shared by all later inputs. Any failure aborts, since no input could be tested without them.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            std::abort();
        auto write = [&made](const char *name, const QByteArray &bytes) {
            QFile file(made->filePath(QLatin1String(name)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
        };
        QByteArray pcm(300 * CdDrive::SectorBytes, '\0');
        // Fills the 300 sectors with i*31 mod 251, a byte pattern that is not constant; byte 10,
        // for example, holds 59.
        for (qsizetype i = 0; i < pcm.size(); ++i)
            pcm[i] = char(i * 31 % 251);
        write("a.bin", pcm);
        write("b.raw", pcm.left(1234567));
        QByteArray wave = "RIFF";
        char b[4];
        qToLittleEndian<quint32>(quint32(36 + 200 * 2352), b);
        wave.append(b, 4);
        wave += QByteArray("WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0data", 32);
        // The data chunk holds the first 200 sectors of the same pattern.
        qToLittleEndian<quint32>(quint32(200 * 2352), b);
        wave.append(b, 4);
        write("a.wav", wave + pcm.left(200 * 2352));
        return made;
    }();
    return *dir;
}

bool consistent(const DiscImage *image)
{
    if (!image)
        return true;
    const DiscLayout &disc = image->layout();
    QString why;
    // A lead-out beyond SheetImage::MaxFrames means the readers' length limit was not kept.
    if (!disc.validate(&why) || disc.leadOut > SheetImage::MaxFrames)
        return false;
    // The first, the last and a middle sector of every track can be read.
    QByteArray buffer(2 * CdDrive::SectorBytes, '\0');
    for (int t = 1; t <= disc.trackCount(); ++t) {
        const int start = disc.trackStart(t);
        const int end = disc.trackEnd(t);
        // Example: a track from frame 150 to 1150 is read at 150, 650 and 1149.
        for (int frame : {start, (start + end) / 2, end - 1}) {
            if (!const_cast<DiscImage *>(image)->readAudio(frame, 1, buffer.data()))
                return false;
        }
    }
    // Nothing may be read past the lead-out.
    return !const_cast<DiscImage *>(image)->readAudio(disc.leadOut - 1, 2, buffer.data());
}

template<typename Reader>
bool readSheet(const std::uint8_t *data, std::size_t size, const char *name)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    const auto image = Reader::fromText(text, dataFolder().filePath(QLatin1String(name)), &why);
    // A refused sheet is acceptable as long as it gives a reason, and consistent() accepts the
    // null image.
    if (!image && why.isEmpty())
        return false; // a refusal always says why
    return consistent(image.get());
}

} // namespace

namespace SheetFuzz {

bool cueSheet(const std::uint8_t *data, std::size_t size)
{
    return readSheet<CueImage>(data, size, "fuzz.cue");
}

bool tocSheet(const std::uint8_t *data, std::size_t size)
{
    return readSheet<CdrdaoImage>(data, size, "fuzz.toc");
}

} // namespace SheetFuzz
