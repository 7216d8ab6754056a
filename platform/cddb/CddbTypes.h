#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a CDDB lookup sends and gets back. Texts are Unicode; the protocol's
// encoding (level 6, UTF-8, with a Windows-1252 fallback line by line for old
// entries) stays in the parsers.

// A disc as the query names it: its disc id, the start of every track as an
// absolute frame address (75 a second, the two-second lead-in included) and the
// disc's length in whole seconds of the lead-out address.
struct CddbToc
{
    QString discId; // eight hexadecimal digits
    QList<int> frameOffsets;
    int discSeconds = 0;
};

// One entry a query offered: its category, disc id and "Artist / Title" line.
struct CddbMatch
{
    QString category;
    QString discId;
    QString title;

    bool operator==(const CddbMatch &) const = default;
};

// A disc's data as an xmcd entry holds it.
struct CddbDisc
{
    QString category;
    QString discId;
    QString artist;
    QString title;
    QString year;
    QString genre;        // the free genre text (DGENRE), not the category
    QString extendedData; // EXTD
    QStringList trackTitles;
    QStringList trackExtendedData;
    QList<int> frameOffsets; // from the entry's comment block, when given
    int discSeconds = 0;
    int revision = -1; // -1: none given

    bool operator==(const CddbDisc &) const = default;
};

// Why a request gave no answer. Kinds are told apart by value, never by text.
struct CddbError
{
    enum class Kind
    {
        None,
        NoConnection, // no connection could be opened: refused, host unknown, network unreachable
        Transfer,     // a connection was opened but the exchange broke: cut off, TLS, redirects, not HTTP
        Timeout,      // no complete reply within the time allowed
        Server,       // the server refused with a CDDB or HTTP error; text is its own
        BadReply,     // the reply broke the protocol or a bound
        TooLarge,     // the reply body passed the size bound
        Cancelled,
        Busy,          // a request was still running
        InvalidRequest // the request's own values were unusable (no server, bad disc id)
    };
    Kind kind = Kind::None;
    int code = 0; // the server's reply code (CDDB or HTTP), 0 when none
    QString text;

    bool ok() const { return kind == Kind::None; }
};

struct CddbQueryResult
{
    CddbError error;
    // Empty when the server knows no entry for the disc (202).
    QList<CddbMatch> matches;
    // True for exact matches (200, 210); false for close ones (211), which the
    // user confirms even when only one is offered.
    bool exact = false;
};

struct CddbReadResult
{
    CddbError error;
    CddbDisc disc;
};

struct CddbSubmitResult
{
    CddbError error;
    QString serverText; // the server's acceptance line
};
