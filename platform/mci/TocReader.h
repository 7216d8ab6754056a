#pragma once

#include "platform/mci/TocLexer.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>

class CdrdaoImage;

// Reads the tokens of a cdrdao table of contents into a CdrdaoImage: the
// header, then each TRACK with its pieces, PREGAP/START and INDEX marks.
// Every fault is reported with the sheet's name and line; the first one wins.
class TocReader
{
public:
    TocReader(const QList<TocToken> &tokens, const QString &tocPath, CdrdaoImage *image)
        : m_t(tokens)
        , m_sheetName(QFileInfo(tocPath).fileName())
        , m_folder(QFileInfo(tocPath).absoluteDir())
        , m_image(image)
    {
    }

    bool read();
    QString error() const { return m_error; }

private:
    // One track while it is read. Audio pieces given in samples ("cut" mode)
    // and pieces given in bytes are not mixed, as cdrdao refuses that too.
    struct Track
    {
        bool audio = true;
        int blockBytes = 2352;
        int line = 0;
        int units = -1;    // -1 none yet, 1 samples, 0 bytes
        qint64 length = 0; // in samples or bytes
        qint64 start = -1; // frames before index 1, -1 when not given
        int startLine = 0;
        bool anyPiece = false;
        qint64 discStart = 0; // frame of the track's first sector
        int indexes = 0;
    };

    const TocToken &peek(int ahead = 0) const { return m_t.at(qMin<qsizetype>(m_pos + ahead, m_t.size() - 1)); }
    const TocToken &next()
    {
        const TocToken &t = peek();
        if (m_pos < m_t.size() - 1)
            ++m_pos;
        return t;
    }
    bool isWord(const char *w, int ahead = 0) const
    {
        return peek(ahead).kind == TocToken::Word && peek(ahead).text == w;
    }
    bool isPunct(char c) const { return peek().kind == TocToken::Punct && peek().text.at(0) == c; }
    bool fail(int line, const QString &what)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1, line %2: %3").arg(m_sheetName).arg(line).arg(what);
        return false;
    }
    bool failHere(const QString &what) { return fail(peek().line, what); }
    bool unexpected()
    {
        const TocToken &t = peek();
        switch (t.kind) {
        case TocToken::End: return failHere(QStringLiteral("the sheet ends too early"));
        case TocToken::Number: return failHere(QStringLiteral("unexpected number %1").arg(QString::fromUtf8(t.text)));
        case TocToken::Text: return failHere(QStringLiteral("unexpected quoted text"));
        case TocToken::Punct: return failHere(QStringLiteral("unexpected \"%1\"").arg(QString::fromUtf8(t.text)));
        case TocToken::Word: break;
        }
        return failHere(QStringLiteral("unknown word \"%1\"").arg(QString::fromUtf8(t.text.left(40))));
    }

    bool number(qint64 *value);
    bool msfAhead() const
    {
        return peek().kind == TocToken::Number && peek(1).kind == TocToken::Punct && peek(1).text == ":";
    }
    bool msf(qint64 *frames);
    bool samples(qint64 *value);
    bool dataLength(int blockBytes, qint64 *bytes);
    bool text(QByteArray *value);
    bool skipCdText();
    bool header();
    bool track();
    bool piece(Track &track);
    bool addLength(Track &track, int units, qint64 amount, int line);
    qint64 frames(const Track &track) const;
    int openFile(const QByteArray &name, int line);

    const QList<TocToken> &m_t;
    qsizetype m_pos = 0;
    QString m_sheetName;
    QDir m_folder;
    CdrdaoImage *m_image;
    QString m_error;
    qint64 m_cursor = 150;
    QHash<QString, int> m_openFiles;
};
